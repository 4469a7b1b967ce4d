#pragma once

#include <array>
#include <string_view>

#include "runtime/messages/kernel_messages.hpp"

namespace quarion {

enum class ReadSeverity { kInformation = 1, kWarning = 2, kError = 3 };

/// The base of everything that reports while it reads a deck.
class NOXMsgManager {
 public:
  NOXMsgManager();
  NOXMsgManager(const NOXMsgManager&) = delete;
  NOXMsgManager& operator=(const NOXMsgManager&) = delete;
  virtual ~NOXMsgManager() = default;

  /// Reports a finished text. It may quote the deck, so it is never taken as a format.
  virtual void Display(ReadSeverity /*severity*/, std::string_view /*text*/) {}

  /// Displays a text of the global message section.
  template <typename... Arguments>
  void ShowMessage(ReadSeverity severity, int number, const Arguments&... arguments) {
    Display(severity, KernelMessage(MessageSection::kGlobal, number, arguments...)
                          .substr(0, kLongestShownMessage));
  }

  /// Whether the process has issued messages of this severity since the object was made.
  bool HasNewMessages(ReadSeverity severity) const;

 private:
  static constexpr std::size_t kLongestShownMessage = 511;

  std::array<int, 3> counts_at_start_;
};

}  // namespace quarion

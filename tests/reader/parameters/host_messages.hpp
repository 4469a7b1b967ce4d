#pragma once

#include <string>
#include <vector>

#include "runtime/host/reader_host.hpp"

namespace quarion {

/// Collects what is sent to the host, as "level: text | explanation", and " @file:line" where the
/// message has a place; from fresh entity counts on.
class HostMessages {
 public:
  HostMessages() {
    ResetEntityCounts();
    SetHostMessageHook([this](MessageLevel level, std::string_view text, std::string_view extra,
                              const MessagePlace& place) {
      std::string line = std::to_string(static_cast<int>(level)) + ": " + std::string(text) +
                         " | " + std::string(extra);
      if (!place.fileName.empty()) {
        line += " @" + std::string(place.fileName) + ":" + std::to_string(place.line);
      }
      lines_.push_back(std::move(line));
      return 0;
    });
  }
  ~HostMessages() { SetHostMessageHook(nullptr); }

  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace quarion

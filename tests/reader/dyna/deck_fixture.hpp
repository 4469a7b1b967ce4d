#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/dyna/messages/dyna_messages.hpp"
#include "reader/dyna/read_deck.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {

/// Reads LS-DYNA decks in a scratch directory, with the bundled descriptors.
class DynaDeck : public testing::Test {
 protected:
  DynaDeck() { UseBundledConfiguration(); }

  std::string Write(std::string_view name, std::string_view text) const {
    return directory_.Write(name, text);
  }

  /// Replaces the model and the messages. `options` is the line of a reader options file.
  DynaModel& ReadFile(const std::string& path, std::string_view options = {}) {
    std::vector<std::string> arguments;
    if (!options.empty()) arguments = {"-fedata", Write("options.txt", options)};
    GetDynaReaderMessages().clear();
    model_ = ReadDynaDeck(path, arguments);
    return *model_;
  }
  DynaModel& Read(std::string_view text, std::string_view options = {}) {
    return ReadFile(Write("deck.k", text), options);
  }

  /// The warnings and errors of the last read.
  static std::vector<zwReaderMessage> Messages() {
    const zwReaderMessageList& all = GetDynaReaderMessages();
    std::vector<zwReaderMessage> messages(all.begin(), all.end());
    std::erase_if(messages, [](const auto& m) { return m.level == MessageLevel::kInformation; });
    return messages;
  }
  static std::vector<std::uint32_t> MessageIds() {
    std::vector<std::uint32_t> ids;
    for (const zwReaderMessage& message : Messages()) ids.push_back(message.id);
    return ids;
  }

  ScratchDirectory directory_;
  std::unique_ptr<DynaModel> model_;
};

}  // namespace quarion::test

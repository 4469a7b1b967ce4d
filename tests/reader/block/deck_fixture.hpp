#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/block/read_deck.hpp"
#include "runtime/text/format.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {

/// One card of fields 10 columns wide. A real field is an empty one followed by its value.
template <class... Fields>
std::string Card(const Fields&... fields) {
  return (Printf("%10s", fields) + ...) + '\n';
}

/// The first six lines of a starter deck.
std::string Begin(int version = 2612);

/// Reads decks with a small set of descriptors of its own.
class DeckTest : public testing::Test {
 protected:
  DeckTest();

  /// Reads `text` as the file "main.qrn".
  BlockModel& ReadText(std::string_view text);
  /// Reads `keywords` between a header and /END; their first line is line 7.
  BlockModel& Read(const std::string& keywords) { return ReadText(Begin() + keywords + "/END\n"); }

  /// The numbered messages of the last read, each as "file:line id", the file without directory.
  static std::vector<std::string> Messages();
  /// Their texts, a line each.
  static std::string MessageTexts();

  std::vector<std::uint32_t> NodeIds() const;
  const NOXPreObject& Instance(int type, std::size_t index = 0) const {
    return *model_->keywords.Instances(type).at(index);
  }

  ScratchDirectory files_;
  std::unique_ptr<BlockModel> model_;
};

}  // namespace quarion::test

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "descriptor/model/fwd.hpp"

namespace quarion {

/// An id on a keyword line: a number, or "&name".
struct HeaderId {
  int value = 0;
  std::string parameter;
  /// The word, when it is refused: a number that no 32-bit id can hold, or one with text behind
  /// it ("1x", "1.5"). The value is then 0, and the keyword makes nothing.
  std::string refused;
};

/// What a keyword line such as "/MAT/LAW2/7/1" says.
struct ObjectHeader {
  int type = 0;
  std::string kernel_keyword;  ///< "/MATERIAL/MAT_LAW2": what the descriptor kernel calls it.
  std::string input_keyword;   ///< "/MAT/LAW2"
  HeaderId id;
  HeaderId unit_id;
  std::string title;  ///< Only decks before version 50 have titles on the keyword line.
  /// The words behind the id and the unit id, joined by '/', which the format gives no meaning:
  /// "7" of /MAT/LAW1/1/0/7. Empty for a deck before version 50, whose titles are such words.
  std::string unread_words;
};

/// The entity type of each keyword name, its words joined by '_'.
using KeywordTypes = std::map<std::string, int, std::less<>>;

/// Takes a keyword line apart; nothing when it names no kind of keyword.
std::optional<ObjectHeader> SplitObjectHeader(std::string_view line, int deck_version,
                                              const KeywordTypes& types);

/// In the current kernel; or null. Materials and properties of unknown laws get the descriptor and
/// the kernel keyword of unsupported ones, so that references to them still resolve.
const IDescriptor* FindDescriptorOfHeader(ObjectHeader& header);

}  // namespace quarion

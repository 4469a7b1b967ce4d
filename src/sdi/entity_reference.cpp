/*
 * Converts entity references, single or in lists, to text and back, and keeps lists compact. A
 * list holds one type for its rows and fills a type per row once some row differs; TypeAt hides
 * which of the two forms is in use, so comparing, storing and writing go through it.
 */
#include "sdi/entity_reference.hpp"

#include <limits>

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// The type and, if there is one, the subtype; a number counts before a name.
std::vector<FormatArgument> WordsOf(const sdiValueEntityType& type) {
  std::vector<FormatArgument> words;
  words.push_back(type.code() != 0 ? FormatArgument(type.code()) : type.keyword());
  // A subtype is left out when it has neither number nor name, so callers get one or two words.
  if (type.subtype_code() != 0) {
    words.emplace_back(type.subtype_code());
  } else if (!type.subtype_name().empty()) {
    words.emplace_back(type.subtype_name());
  }
  return words;
}

std::string Joined(const std::vector<FormatArgument>& words) {
  std::string text;
  for (const FormatArgument& word : words) {
    if (!text.empty()) text += ' ';
    text += word.kind == FormatArgument::Kind::kText ? std::string(word.text)
                                                     : std::to_string(word.integer);
  }
  return text;
}

std::optional<uint32_t> ParseNumber(std::string_view word) {
  const auto number = ParseInteger(word);
  return number ? std::optional(static_cast<uint32_t>(*number)) : std::nullopt;
}

sdiValueEntityType ParseType(std::string_view type, std::string_view subtype) {
  const auto subtype_code = ParseNumber(subtype);
  // A numeric subtype is passed on as a code alone, with its name cleared.
  if (subtype_code) subtype = {};
  if (const auto code = ParseNumber(type)) return {*code, subtype_code.value_or(0), subtype};
  return sdiValueEntityType(type, subtype_code.value_or(0), subtype);
}

}  // namespace

std::optional<std::string> sdiValueEntity::ToString(std::string_view format) const {
  if (type.empty()) return std::nullopt;
  std::vector<FormatArgument> words = WordsOf(type);
  // Without a format an id of 0 is dropped: type 12 with id 7 gives "12 7", with id 0 just "12". A
  // format gets the id even when it is 0.
  if (id != 0 || !format.empty()) words.emplace_back(id);
  return format.empty() ? Joined(words) : VPrintf(format, words);
}

std::optional<sdiValueEntity> sdiValueEntity::FromString(std::string_view text) {
  std::vector<std::string> words;
  kdSplitString(text, words, kWhiteSpace);
  // The third word is tried as the id before the second: "SET 4 7" is id 7 with subtype 4, while
  // "SET 4" is id 4 without a subtype. A single word gives nothing.
  for (const size_t id_word : {2, 1}) {
    if (id_word >= words.size()) continue;
    if (const auto id = ReadLeadingInteger(words[id_word])) {
      const std::string_view subtype = id_word == 2 ? words[1] : std::string_view();
      return sdiValueEntity(ParseType(words[0], subtype), static_cast<uint32_t>(id.value));
    }
  }
  return std::nullopt;
}

sdiValueEntityList::sdiValueEntityList(const std::vector<sdiValueEntity>& references) {
  // The ids must be in place before the types, because SetTypeAt ignores rows beyond them.
  ids.reserve(references.size());
  for (const sdiValueEntity& reference : references) ids.push_back(reference.id);
  if (references.empty()) return;
  type = references.front().type;
  for (size_t row = 1; row < references.size(); ++row) {
    if (references[row].type != type) SetTypeAt(row, references[row].type);
  }
}

bool sdiValueEntityList::operator==(const sdiValueEntityList& other) const {
  if (ids != other.ids || type != other.type) return false;
  // With equal list types and no row types the rows agree. Otherwise they are compared one by one,
  // since a filled list may still equal an unfilled one.
  if (types.empty() && other.types.empty()) return true;
  for (size_t row = 0; row < ids.size(); ++row) {
    if (TypeAt(row) != other.TypeAt(row)) return false;
  }
  return true;
}

const sdiValueEntityType& sdiValueEntityList::TypeAt(size_t index) const {
  // Rows without an entry of their own, and indexes past the end, take the list's type.
  return index < types.size() ? types[index] : type;
}

void sdiValueEntityList::SetTypeAt(size_t index, const sdiValueEntityType& row_type) {
  if (index >= ids.size() || row_type == TypeAt(index)) return;
  // The first row that differs gives the others an explicit copy of the list's type: with type A,
  // setting row 2 of three to B yields A, A, B.
  if (types.size() < ids.size()) types.resize(ids.size(), type);
  types[index] = row_type;
}

std::optional<sdiValueEntity> sdiValueEntityList::At(uint32_t index) const {
  if (index >= ids.size() || type.empty()) return std::nullopt;
  return sdiValueEntity(TypeAt(index), ids[index]);
}

bool sdiValueEntityList::Store(uint32_t index, const sdiValueEntity& reference) {
  // This index would need a row count that 32 bits cannot hold.
  if (index == std::numeric_limits<uint32_t>::max()) return false;
  if (type.empty()) type = reference.type;
  // Storing does not change a row's type; a mismatch is refused with the ids untouched. A list
  // without a type has just taken the reference's.
  if (TypeAt(index) != reference.type) return false;
  if (index >= ids.size()) {
    // Skipped rows get id 0: storing 9 at index 3 of a list holding 5 gives 5, 0, 0, 9. Row types,
    // where filled, grow along to keep one per id.
    ids.resize(size_t{index} + 1);
    if (!types.empty()) types.resize(ids.size(), type);
  }
  ids[index] = reference.id;
  return true;
}

std::optional<std::string> sdiValueEntityList::ToString() const {
  if (type.empty()) return std::nullopt;
  // Rows with types of their own are written as separate groups, such as "{A 1} {B 2}".
  if (!types.empty()) {
    std::string text;
    for (size_t row = 0; row < ids.size(); ++row) {
      std::vector<FormatArgument> words = WordsOf(TypeAt(row));
      words.emplace_back(ids[row]);
      if (!text.empty()) text += ' ';
      text += "{" + Joined(words) + "}";
    }
    return text;
  }
  const std::vector<FormatArgument> words = WordsOf(type);
  const std::string members = Joined({ids.begin(), ids.end()});
  // Braces keep a subtype apart from the ids: "{SET 4} {1 2}" against "NODE 1 2". Without a
  // subtype, a lone id of 0 leaves just the type.
  if (words.size() == 2) return "{" + Joined(words) + "} {" + members + "}";
  return members == "0" ? Joined(words) : Joined(words) + ' ' + members;
}

}  // namespace quarion

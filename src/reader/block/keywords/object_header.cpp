#include "reader/block/keywords/object_header.hpp"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Words = std::span<const std::string_view>;

constexpr int kFirstVersionWithTitleCards = 50;
constexpr int kFirstVersionWithUnitIds = 52;

/// Also a number too long for any integer, which is then no id but still no keyword word.
bool IsWholeNumber(std::string_view word) {
  if (ParseInteger(word)) return true;
  word = Trim(word);
  if (word.starts_with('-') || word.starts_with('+')) word.remove_prefix(1);
  return !word.empty() && std::ranges::all_of(word, IsDigit);
}

bool IsIdWord(std::string_view word) {
  return word.starts_with('&') || word.starts_with("-&") || IsWholeNumber(word);
}

/// "1x", "1.5" or "-2a": a word that no keyword name holds, but an id written wrong.
bool StartsAsNumber(std::string_view word) {
  word = Trim(word);
  if (word.starts_with('-') || word.starts_with('+')) word.remove_prefix(1);
  if (word.starts_with('.')) word.remove_prefix(1);
  return !word.empty() && IsDigit(word.front());
}

std::string Joined(Words words, char separator) {
  std::string text;
  for (const std::string_view word : words) text.append(word).push_back(separator);
  if (!text.empty()) text.pop_back();
  return text;
}

/// The starter takes ids as signed 32-bit integers, so one beyond 2147483647 would reach it
/// negative, and is refused, as is a negative one, which no entity has, and a number with text
/// behind it: "/PART/1x" is no part 1, nor "/PART/-3" a part 4294967293.
HeaderId ReadHeaderId(std::string_view word) {
  if (word.starts_with('&')) return {0, std::string(Trim(word.substr(1))), {}};
  // "-&NAME" is kept as "-NAME": the id is the opposite of the value.
  if (word.starts_with("-&")) return {0, "-" + std::string(Trim(word.substr(2))), {}};
  if (StartsAsNumber(word) && !IsWholeNumber(word)) return {0, {}, std::string(Trim(word))};
  const std::int64_t value = ReadLeadingInteger(word).value;
  if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
    return {0, {}, std::string(Trim(word))};
  }
  return {static_cast<int>(value), {}, {}};
}

/// The words of a keyword line, and what is known so far of their roles.
class HeaderWords {
 public:
  explicit HeaderWords(std::string_view line) : words_(Split(TrimRight(line), '/')) {
    if (!words_.empty()) words_.erase(words_.begin());
  }

  /// Finds the keyword among the first words; 0 when it is unknown.
  int FindType(const KeywordTypes& types) {
    if (words_.empty()) return 0;
    if (words_.size() > 1 && (words_[0] == "TABLE" || words_[0] == "ADMAS")) {
      id_position_ = 2;
      if (words_[0] == "TABLE") {
        key_ = Joined(First(2), '_');
        key_words_ = 2;
      }
    } else {
      const auto ends_name = [](std::string_view word) {
        return word.empty() || IsIdWord(word) || StartsAsNumber(word);
      };
      id_position_ = std::ranges::find_if(words_, ends_name) - words_.begin();
      key_ = Joined(First(id_position_), '_');
      key_words_ = id_position_;
    }
    auto entry = types.find(key_);
    if (entry == types.end()) {
      key_.clear();
      key_words_ = 0;
      entry = types.find(words_[0]);
    }
    return entry != types.end() && entry->second < type_code::kMax ? entry->second : 0;
  }

  /// Before version 50 the title follows the id, and may itself hold slashes.
  std::string PlaceOldId(int type) {
    const std::size_t count = words_.size();
    if (type == type_code::kMaterial || type == type_code::kProperty) {
      id_position_ = 2;
      if (type == type_code::kProperty) return {};
      return count > 4 ? Joined(Words(words_).subspan(3), ' ') : std::string(words_.back());
    }
    if (type == type_code::kComponent || type == type_code::kCurve) {
      if (count != 3) id_position_ = 1;
    } else if (type == type_code::kDamping && count == 3) {
      id_position_ = 1;
      return std::string(words_[2]);
    } else {
      id_position_ = count <= 2 ? 1
                                : std::find_if(words_.begin() + 1, words_.end() - 1, IsIdWord) -
                                      words_.begin();
    }
    return {};
  }

  void PlaceId(int type) {
    if (type == type_code::kSolverMass ||
        (type == type_code::kCurve && words_[0].starts_with("TABLE"))) {
      id_position_ = 2;
    } else if (words_.size() > 2 && id_position_ > 0) {
      const std::int64_t before = ParseInteger(words_[id_position_ - 1]).value_or(0);
      if (before > 0 && before < std::numeric_limits<int>::max()) --id_position_;
    }
  }

  /// The id for `offset` 0, the unit id for 1.
  HeaderId IdAt(std::size_t offset) const {
    const std::size_t position = id_position_ + offset;
    return position < words_.size() ? ReadHeaderId(words_[position]) : HeaderId{};
  }

  /// The words from the id's position plus `offset` on that are not blank.
  std::string WordsFrom(std::size_t offset) const {
    std::vector<std::string_view> words;
    for (std::size_t at = id_position_ + offset; at < words_.size(); ++at) {
      if (!Trim(words_[at]).empty()) words.push_back(Trim(words_[at]));
    }
    return Joined(words, '/');
  }

  void NameKeyword(ObjectHeader& header) const {
    const bool is_subobject = header.type == type_code::kSubobject;
    const bool has_subtypes = is_subobject || HasTypeWithChildren(header.type);
    if (!has_subtypes && words_[0] == "ADMESH" && id_position_ == 1) {
      header.input_keyword = "/PROP/ADMESH";
      return;
    }
    // A keyword of several words, such as /DAMP/FUNCT, keeps them all in a type without subtypes.
    const Words name = First(std::max<std::size_t>(has_subtypes ? id_position_ : key_words_, 1));
    const Words subtype = name.subspan(is_subobject || name.size() == 1 ? 0 : 1);
    header.input_keyword = "/" + Joined(name, '/');
    header.kernel_keyword =
        "/" + kdTypeName(header.type) + "/" + (key_.empty() ? Joined(subtype, '/') : key_);
  }

 private:
  Words First(std::size_t count) const {
    return Words(words_).first(std::min(count, words_.size()));
  }

  std::vector<std::string_view> words_;
  /// The keyword's words joined by '_'; empty when only its first word is known.
  std::string key_;
  /// How many words `key_` joins.
  std::size_t key_words_ = 0;
  std::size_t id_position_ = 0;
};

}  // namespace

std::optional<ObjectHeader> SplitObjectHeader(std::string_view line, int deck_version,
                                              const KeywordTypes& types) {
  HeaderWords words(line);
  ObjectHeader header;
  header.type = words.FindType(types);
  if (header.type <= 0) return std::nullopt;

  if (deck_version < kFirstVersionWithTitleCards) header.title = words.PlaceOldId(header.type);
  if (deck_version >= kFirstVersionWithUnitIds) {
    words.PlaceId(header.type);
    header.unit_id = words.IdAt(1);
  }
  header.id = words.IdAt(0);
  if (deck_version >= kFirstVersionWithTitleCards) {
    header.unread_words = words.WordsFrom(deck_version >= kFirstVersionWithUnitIds ? 2 : 1);
  }
  words.NameKeyword(header);
  return header;
}

const IDescriptor* FindDescriptorOfHeader(ObjectHeader& header) {
  const IDescriptor* descriptor = GetDescriptorOfKeyword(header.kernel_keyword);
  if (descriptor) return descriptor;
  if (header.type != type_code::kMaterial && header.type != type_code::kProperty) return nullptr;
  header.kernel_keyword =
      header.type == type_code::kMaterial ? "/MATERIAL/UNSUPPORTED" : "/PROPERTY/UNSUPPORTED";
  return GetDescriptorOfKeyword(header.kernel_keyword);
}

}  // namespace quarion

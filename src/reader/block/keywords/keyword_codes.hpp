#pragma once

#include <span>
#include <string_view>

// The tables of the keyword classifier.

namespace quarion {

/// How the last word of a row's path is compared. Unless it says "exact", case does not count.
enum class Match { kWord, kExactWord, kPrefix, kExactPrefix, kLeadingDigit, kNumber };

/// When a keyword has another code than its usual one.
struct CodeException {
  enum class When { kNever, kDeckBefore, kInputBefore, kInMainDeck, kInIncludeFile, kObsolete };

  When when = When::kNever;
  int version = 0;
  int code = 0;
};

/// The words of a keyword, joined by slashes, and their code. The longest path that matches wins,
/// and every path's beginning has a row too.
struct KeywordRow {
  std::string_view path;
  int code;
  Match match = Match::kWord;
  CodeException exception = {};
};

/// A first word that is classified as another one is.
struct KeywordSynonym {
  std::string_view word;
  std::string_view same_as;
};

std::span<const KeywordRow> StarterKeywords();
std::span<const KeywordSynonym> StarterSynonyms();

/// The keywords that may follow the END of an include file.
std::span<const KeywordRow> TrailerKeywords();

/// All are compared exactly.
std::span<const KeywordRow> EngineKeywords();

}  // namespace quarion

/*
 * Turns the words of a keyword line into a numeric code by walking a tree made from the keyword
 * tables. The trees are built once and kept for later calls. A line is read word by word, each
 * match leading to the branches under its path, until no longer path fits. The row found gives its
 * usual code or, where its exception applies to the version or the place of the line, the
 * exception's code. Engine keywords have a tree of their own, compared exactly, and their
 * exceptions are not consulted.
 */
#include "reader/block/keywords/keyword_classifier.hpp"

#include <boost/unordered/unordered_flat_map.hpp>
#include <vector>

#include "reader/block/keywords/keyword_codes.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

bool Matches(Match match, std::string_view pattern, std::string_view word) {
  switch (match) {
    case Match::kWord:
      return EqualsIgnoringCase(word, pattern);
    case Match::kExactWord:
      return word == pattern;
    case Match::kPrefix:
      return StartsWithIgnoringCase(word, pattern);
    case Match::kExactPrefix:
      return word.starts_with(pattern);
    case Match::kLeadingDigit:
      return !word.empty() && IsDigit(word.front());
    case Match::kNumber:
      return !str_has_non_numeric(word);
  }
  return false;
}

/// A table of keywords as a tree of words.
class KeywordTree {
 public:
  KeywordTree(std::span<const KeywordRow> rows, Match word_match,
              std::span<const KeywordSynonym> synonyms = {}) {
    for (const KeywordRow& row : rows) {
      // For LEVSET/SEG the last slash is at 6, so the word starts at 7 and the parent is LEVSET.
      // Without a slash, npos + 1 wraps to 0 and the word goes under the empty parent, where Find
      // starts.
      const std::size_t word_start = row.path.rfind('/') + 1;
      const std::string_view parent = row.path.substr(0, word_start == 0 ? 0 : word_start - 1);
      branches_[parent].push_back(
          {row.path.substr(word_start), row.match == Match::kWord ? word_match : row.match, &row});
    }
    for (const KeywordSynonym& synonym : synonyms) {
      // The synonym shares this row, so the words after it are looked up under the row's own path.
      // `same_as` must be the path of a row, since the row found is used as it is.
      const auto row = std::ranges::find(rows, synonym.same_as, &KeywordRow::path);
      branches_[""].push_back({synonym.word, word_match, &*row});
    }
    // Whole words go before patterns: TYPE1 is not just any TYPE.
    for (auto& [parent, branches] : branches_) std::ranges::stable_sort(branches, {}, &Branch::match);
  }

  /// The row of the longest path that the line's next words spell; null if there is none.
  const KeywordRow* Find(DeckLine& line) const {
    const KeywordRow* row = nullptr;
    while (const KeywordRow* longer = FindNextWord(row ? row->path : "", line)) row = longer;
    return row;
  }

 private:
  struct Branch {
    std::string_view word;
    Match match;
    const KeywordRow* row;
  };

  const KeywordRow* FindNextWord(std::string_view parent, DeckLine& line) const {
    const auto branches = branches_.find(parent);
    if (branches == branches_.end()) return nullptr;
    const std::size_t start = line.cursor();
    const std::string word = line.ReadKeywordToken();
    for (const Branch& branch : branches->second) {
      if (Matches(branch.match, branch.word, word)) return branch.row;
    }
    // The word that fitted nothing is given back, so the caller can still read it as an id or a
    // title.
    line.SetCursor(start);
    return nullptr;
  }

  boost::unordered_flat_map<std::string_view, std::vector<Branch>, StringHash> branches_;
};

bool Applies(const CodeException& exception, const ClassifierContext& context) {
  using When = CodeException::When;
  // Version limits are strict: an exception for versions before 50 applies to 49 but not to 50.
  switch (exception.when) {
    case When::kDeckBefore:
      return context.deck_version < exception.version;
    case When::kInputBefore:
      return context.input_version < exception.version;
    case When::kInMainDeck:
      return !context.is_included;
    case When::kInIncludeFile:
      return context.is_in_include_file;
    case When::kObsolete:
      return true;
    case When::kNever:
      break;
  }
  return false;
}

}  // namespace

int ClassifyBlockKeyword(DeckLine& line, const ClassifierContext& context,
                         std::string_view* obsolete) {
  if (line.text().starts_with("#TQPLOTELM")) return keyword_code::kPlotElement;
  if (!line.IsKeyword()) return keyword_code::kUnclassified;

  static const KeywordTree starter(StarterKeywords(), Match::kWord, StarterSynonyms());
  static const KeywordTree trailer(TrailerKeywords(), Match::kWord);
  // Both conditions are needed: behind an END outside an include file, the starter table still
  // serves.
  const bool is_trailer = context.end_reached && context.is_in_include_file;
  const KeywordRow* row = (is_trailer ? trailer : starter).Find(line);
  if (row == nullptr) return keyword_code::kUnclassified;

  // For any other row `obsolete` keeps its old value, so the caller has to clear it first.
  if (row->exception.when == CodeException::When::kObsolete && obsolete) *obsolete = row->path;
  return Applies(row->exception, context) ? row->exception.code : row->code;
}

int ClassifyEngineKeyword(DeckLine& line) {
  static const KeywordTree engine(EngineKeywords(), Match::kExactWord);
  const KeywordRow* row = engine.Find(line);
  return row ? row->code : keyword_code::kUnclassified;
}

}  // namespace quarion

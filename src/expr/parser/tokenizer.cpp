/*
 * Cuts the text into tokens from left to right, without backtracking. Run skips blanks and lets
 * TakeToken try the rules; the first that matches wins, and Append records the token and consumes
 * its text. What may match depends on the token before it and on open_, a stack of unclosed
 * constructs that must be empty at the end.
 */
#include <algorithm>
#include <utility>

#include "expr/parser/parser.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::ParserCore_NS {

class Parser::Tokenizer {
 public:
  Tokenizer(const Parser& parser, std::string_view text)
      : parser_(parser), text_(text), rest_(text) {
    // The cap keeps a long text from reserving one token per character.
    tokens_.reserve(std::min<std::size_t>(text.size(), 16));
  }

  TokenList Run() && {
    while (SkipBlanks()) {
      if (!TakeToken()) throw Error(kSyntaxError, Here());
    }
    if (open_.empty()) return std::move(tokens_);
    // The innermost open construct is reported: if both `(` and a later `[` are unclosed, the
    // error names `[`.
    const Token& opener = tokens_[open_.back()];
    throw Error(opener.rule->GetRole() == Role::kTrinary ? "Incomplete trinary operator"
                                                         : "Unmatched '" + opener.text + "'",
                opener.position);
  }

 private:
  Position Here() const { return static_cast<Position>(text_.size() - rest_.size()); }

  bool SkipBlanks() {
    while (!rest_.empty() && IsSpace(rest_.front())) rest_.remove_prefix(1);
    return !rest_.empty();
  }

  bool TakeToken() {
    const Rules& references = parser_.references_;
    const Rules& literals = parser_.literals_;
    // Names come first for a letter, so an operator spelled as a word is reached only when the
    // reference rules decline it; reserved words serve that purpose.
    if (IsLetter(rest_.front())) return Take(references) || TakePunctuation() || Take(literals);
    if (IsDigit(rest_.front())) return Take(literals) || TakePunctuation() || Take(references);
    return TakePunctuation() || Take(references) || Take(literals);
  }

  bool TakePunctuation() {
    // Closing is tried first, so text that could also start an operator or a group ends the open
    // construct.
    return TakeClose() || Take(parser_.operators_) || Take(parser_.groups_);
  }

  /// Only the innermost open construct can be closed.
  bool TakeClose() {
    if (open_.empty()) return false;
    const Rule* rule = tokens_[open_.back()].rule;
    const std::size_t length = rule->MatchClose(rest_);
    if (length == 0) return false;
    open_.pop_back();
    // The closing token carries its opener's rule, by which LastClosesGroup and the tree builder
    // recognise it.
    Append({rule, true, Here(), {}}, length);
    return true;
  }

  bool Take(const Rules& rules) {
    for (const auto& rule : rules) {
      // CanStartWith must hold before Match may be called. The role test separates equal
      // spellings: a `-` at the start of the text cannot be binary, so the search goes on to the
      // prefix rule.
      if (!rule->CanStartWith(rest_.front()) || !MayComeNext(rule->GetRole())) continue;
      std::string text;
      const std::size_t length = rule->Match(rest_, text);
      if (length == 0) continue;
      if (IsGroup(rule->GetRole()) || rule->GetRole() == Role::kTrinary) {
        // Taken before Append, so it is the index that the opener is about to get. An index stays
        // valid when tokens_ reallocates, a pointer would not.
        open_.push_back(tokens_.size());
      }
      Append({rule.get(), false, Here(), std::move(text)}, length);
      return true;
    }
    return false;
  }

  void Append(Token token, std::size_t length) {
    tokens_.push_back(std::move(token));
    rest_.remove_prefix(length);
  }

  static bool IsGroup(Role role) { return role == Role::kGroup || role == Role::kFollowingGroup; }

  bool LastIs(Role role) const {
    return !tokens_.empty() && tokens_.back().rule->GetRole() == role;
  }

  bool LastClosesGroup() const {
    return !tokens_.empty() && tokens_.back().is_closing && IsGroup(tokens_.back().rule->GetRole());
  }

  // Each case widens the one above: postfix operators need a reference or a closed group,
  // following groups also accept a literal, and binary and trinary operators also accept a postfix
  // operator. Other roles pass, so `a b` is cut into two tokens and refused only by the tree
  // builder.
  bool MayComeNext(Role role) const {
    switch (role) {
      case Role::kPostfix:
        return LastIs(Role::kReference) || LastClosesGroup();
      case Role::kFollowingGroup:
        return LastIs(Role::kLiteral) || MayComeNext(Role::kPostfix);
      case Role::kBinary:
      case Role::kTrinary:
        return LastIs(Role::kPostfix) || MayComeNext(Role::kFollowingGroup);
      default:
        return true;
    }
  }

  const Parser& parser_;
  std::string_view text_;
  std::string_view rest_;
  TokenList tokens_;
  std::vector<std::size_t>
      open_;  ///< Indexes of the tokens that still wait for their closing text.
};

TokenList Parser::Tokenize(std::string_view text) const { return Tokenizer(*this, text).Run(); }

}  // namespace quarion::ParserCore_NS

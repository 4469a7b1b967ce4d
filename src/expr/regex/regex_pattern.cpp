#include "expr/regex/regex_pattern.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_set.hpp>
#include <vector>

#include "expr/regex/regex_program.hpp"

namespace quarion {
namespace {

/// Backtracks over one text with a stack of its own. A choice that has failed at a place fails
/// there again, so once the search gets costly they are remembered, and no pattern takes
/// exponential time.
class Matcher {
 public:
  /// `^` matches at the start of `text` only when that is the start of the whole.
  Matcher(const RegexProgram& program, std::string_view text, bool at_start = true)
      : code_(program.instructions), text_(text), at_start_(at_start) {}

  /// The end of the match that begins at `start`.
  std::optional<std::size_t> MatchAt(std::size_t start) {
    choices_.assign(1, {0, start});
    for (std::size_t backtracks = 0; !choices_.empty(); ++backtracks) {
      remembering_ = remembering_ || backtracks > kFreeBacktracks;
      State state = choices_.back();
      choices_.pop_back();
      const bool matched = Run(state);
      reach_ = std::max(reach_, state.position);
      if (matched) {
        tried_.clear();
        return state.position;
      }
    }
    return std::nullopt;
  }

  /// The furthest position that any attempt has looked at.
  std::size_t reach() const { return reach_; }

 private:
  static constexpr std::size_t kFreeBacktracks = 256;

  struct State {
    std::size_t instruction;
    std::size_t position;
  };

  bool Run(State& state) {
    using enum RegexProgram::Operation;
    for (auto& [at, position] = state; at < code_.size();) {
      const RegexProgram::Instruction& instruction = code_[at];
      const std::size_t target = at + instruction.jump;
      ++at;
      switch (instruction.operation) {
        case kByte:
          if (position == text_.size()) return false;
          if (!instruction.bytes[static_cast<unsigned char>(text_[position])]) return false;
          ++position;
          break;
        case kAtStart:
          if (position != 0 || !at_start_) return false;
          break;
        case kAtEnd:
          if (position != text_.size()) return false;
          break;
        case kJump:
          at = target;
          break;
        case kTryNext:
        case kTryJump:
          if (remembering_ && !tried_.insert(position * (code_.size() + 1) + at).second)
            return false;
          choices_.push_back({target, position});
          if (instruction.operation == kTryJump) std::swap(at, choices_.back().instruction);
      }
    }
    return true;
  }

  const std::vector<RegexProgram::Instruction>& code_;
  const std::string_view text_;
  const bool at_start_;
  std::vector<State> choices_;
  std::size_t reach_ = 0;
  bool remembering_ = false;
  boost::unordered_flat_set<std::size_t> tried_;
};

}  // namespace

RegexPattern::RegexPattern(std::string_view pattern) {
  if (auto program = RegexCompile(pattern)) {
    program_ = std::make_shared<const RegexProgram>(std::move(*program));
  }
}

std::optional<RegexPattern::Match> RegexPattern::Search(std::string_view text, std::size_t start,
                                                        std::size_t end) const {
  if (!program_ || start > text.size()) return std::nullopt;
  Matcher matcher(*program_, text.substr(start));
  for (std::size_t position = start; position <= text.size() && position < end; ++position) {
    if (const auto stop = matcher.MatchAt(position - start)) {
      return Match{position, start + *stop - position};
    }
  }
  return std::nullopt;
}

std::optional<std::string> RegexPattern::ReplaceFirst(std::string_view text,
                                                      std::string_view replacement,
                                                      std::size_t start, std::size_t end) const {
  const std::optional<Match> match = Search(text, start, end);
  if (!match) return std::nullopt;
  return std::string(text).replace(match->position, match->length, replacement);
}

std::string RegexPattern::ReplaceAll(std::string_view text, std::string_view replacement) const {
  if (!program_) return std::string(text);
  if (!Search(replacement) && !Search("")) {
    if (auto result = ReplaceUntilNoneRemains(text, replacement)) return std::move(*result);
  }
  return ReplaceEachOnce(text, replacement);
}

// The text is `done` followed by `pending` from `next` on. After a replacement, the search goes
// back only to the first attempt that looked at what was replaced: the others would fail again.
std::optional<std::string> RegexPattern::ReplaceUntilNoneRemains(
    std::string_view text, std::string_view replacement) const {
  std::string done;
  std::vector<std::size_t> reaches;  // Of the attempts at or before each byte of `done`.
  std::string pending(text);
  std::size_t next = 0;

  for (std::size_t budget = 16 * text.size() + 4096; budget > 0; --budget) {
    const std::string_view rest = std::string_view(pending).substr(next);
    const std::size_t offset = done.size();
    Matcher matcher(*program_, rest, offset == 0);
    std::optional<std::size_t> stop;
    for (std::size_t i = 0; i < rest.size() && !(stop = matcher.MatchAt(i)); ++i) {
      done += rest[i];
      reaches.push_back(std::max(reaches.empty() ? 0 : reaches.back(), offset + matcher.reach()));
    }
    if (!stop) return done;

    const std::size_t resume = std::ranges::lower_bound(reaches, done.size()) - reaches.begin();
    const std::string again = done.substr(resume).append(replacement);
    done.resize(resume);
    reaches.resize(resume);
    next += *stop;
    if (next < again.size()) {
      const std::size_t room = pending.size() + again.size();
      pending.insert(0, room, '\0');
      next += room;
    }
    next -= again.size();
    again.copy(&pending[next], again.size());
  }
  return std::nullopt;
}

std::string RegexPattern::ReplaceEachOnce(std::string_view text,
                                          std::string_view replacement) const {
  std::string result;
  Matcher matcher(*program_, text);
  for (std::size_t position = 0; position <= text.size();) {
    const std::optional<std::size_t> stop = matcher.MatchAt(position);
    if (stop) result += replacement;
    if (stop > position) {
      position = *stop;
    } else {
      result += text.substr(position++, 1);
    }
  }
  return result;
}

}  // namespace quarion

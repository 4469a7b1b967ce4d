#include "expr/regex/regex_program.hpp"

#include <utility>

namespace quarion {
namespace {

using Instruction = RegexProgram::Instruction;
using enum RegexProgram::Operation;

constexpr int kMostGroups = 9;

struct InvalidPattern {};

struct Fragment {
  std::ptrdiff_t Size() const { return std::ssize(code); }
  void Append(const Fragment& other) {
    code.insert(code.end(), other.code.begin(), other.code.end());
  }
  void Prepend(const Instruction& instruction) { code.insert(code.begin(), instruction); }

  std::vector<Instruction> code;
  bool has_width = false;  ///< It cannot match the empty text.
};

constexpr bool IsRepetition(char c) { return c == '*' || c == '+' || c == '?'; }

class Compiler {
 public:
  explicit Compiler(std::string_view pattern) : rest_(pattern) {}

  RegexProgram Compile() {
    Fragment whole = Alternatives();
    if (!rest_.empty()) throw InvalidPattern();
    return {std::move(whole.code)};
  }

 private:
  char Take() {
    if (rest_.empty()) throw InvalidPattern();
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  bool Accept(char c) { return rest_.starts_with(c) && Take() == c; }

  Fragment Alternatives() {
    Fragment all = {.code = {}, .has_width = true};
    std::vector<std::ptrdiff_t> exits;
    for (bool more = true; more;) {
      const Fragment branch = Branch();
      more = Accept('|');
      if (more) all.code.push_back({kTryNext, branch.Size() + 2});
      all.Append(branch);
      all.has_width &= branch.has_width;
      if (!more) break;
      exits.push_back(all.Size());
      all.code.push_back({kJump});
    }
    for (std::ptrdiff_t exit : exits) all.code[exit].jump = all.Size() - exit;
    return all;
  }

  Fragment Branch() {
    Fragment branch;
    while (!rest_.empty() && rest_.front() != '|' && rest_.front() != ')') {
      const Fragment next = Repeated(Atom());
      branch.Append(next);
      branch.has_width |= next.has_width;
    }
    return branch;
  }

  Fragment Repeated(Fragment atom) {
    if (rest_.empty() || !IsRepetition(rest_.front())) return atom;
    const char repetition = Take();
    if (repetition != '?') {
      if (!atom.has_width) throw InvalidPattern();
      atom.code.push_back({kTryJump, -atom.Size()});
    }
    if (repetition != '+') {
      atom.Prepend({kTryNext, atom.Size() + 1});
      atom.has_width = false;
    }
    return atom;
  }

  Fragment Atom() {
    char c = Take();
    if (IsRepetition(c)) throw InvalidPattern();
    if (c == '^' || c == '$') return {{{c == '^' ? kAtStart : kAtEnd}}, false};
    if (c == '(') {
      if (++groups_ > kMostGroups) throw InvalidPattern();
      Fragment group = Alternatives();
      Take();  // Only ')' ends the alternatives early.
      return group;
    }
    std::bitset<256> bytes;
    if (c == '.') {
      bytes.set();
    } else if (c == '[') {
      bytes = Set();
    } else {
      bytes.set(static_cast<unsigned char>(c == '\\' ? Take() : c));
    }
    return {{{kByte, 0, bytes}}, true};
  }

  std::bitset<256> Set() {
    const bool negated = Accept('^');
    std::bitset<256> bytes;
    signed char previous = 0;
    do {
      signed char first = Take();
      signed char last = first;
      if (first == '-' && bytes.any() && !rest_.starts_with(']')) {
        first = previous;
        last = Take();
        if (first > last) throw InvalidPattern();
      }
      for (int c = first; c <= last; ++c) bytes.set(static_cast<unsigned char>(c));
      previous = last;
    } while (!Accept(']'));
    return negated ? ~bytes : bytes;
  }

  std::string_view rest_;
  int groups_ = 0;
};

}  // namespace

std::optional<RegexProgram> RegexCompile(std::string_view pattern) try {
  return Compiler(pattern).Compile();
} catch (const InvalidPattern&) {
  return std::nullopt;
}

}  // namespace quarion

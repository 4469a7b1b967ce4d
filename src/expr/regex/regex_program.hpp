#pragma once

#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

namespace quarion {

/// A compiled pattern. Running off its end is a match.
struct RegexProgram {
  enum class Operation {
    kByte,  ///< Takes one byte of `bytes`.
    kAtStart,
    kAtEnd,
    kJump,
    kTryNext,  ///< Goes on, and takes the jump only if that fails.
    kTryJump,  ///< Takes the jump, and goes on only if that fails.
  };

  struct Instruction {
    Operation operation;
    std::ptrdiff_t jump = 0;  ///< From this instruction.
    std::bitset<256> bytes = {};
  };

  std::vector<Instruction> instructions;
};

/// Nothing for an invalid pattern.
std::optional<RegexProgram> RegexCompile(std::string_view pattern);

}  // namespace quarion

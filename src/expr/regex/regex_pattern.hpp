#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quarion {

struct RegexProgram;

/// A regular expression over bytes: `^ $ . [set] [^set] (group) | * + ?`, and `\` before any
/// character for that character itself. The leftmost match wins; at one place, the first
/// alternative and the longest repetition that let the rest match. An invalid pattern never
/// matches.
class RegexPattern {
 public:
  static constexpr std::size_t kNoLimit = std::string_view::npos;

  struct Match {
    std::size_t position = 0;
    std::size_t length = 0;

    bool operator==(const Match&) const = default;
  };

  explicit RegexPattern(std::string_view pattern);

  /// The first match from `start` on (where `^` matches), unless it begins at or after `end`.
  std::optional<Match> Search(std::string_view text, std::size_t start = 0,
                              std::size_t end = kNoLimit) const;

  std::optional<std::string> ReplaceFirst(std::string_view text, std::string_view replacement,
                                          std::size_t start = 0, std::size_t end = kNoLimit) const;

  /// Replaces the first match until none remains, so a replacement can complete a new match. Where
  /// that would not end, each match of the original text is replaced once instead.
  std::string ReplaceAll(std::string_view text, std::string_view replacement) const;

 private:
  std::optional<std::string> ReplaceUntilNoneRemains(std::string_view text,
                                                     std::string_view replacement) const;
  std::string ReplaceEachOnce(std::string_view text, std::string_view replacement) const;

  std::shared_ptr<const RegexProgram> program_;  // Null for an invalid pattern.
};

}  // namespace quarion

/*
 * Turns the text that selects data into component names and request indexes, and words the
 * complaints when a call's arguments do not fit. Component lists are cut out of brace groups, and
 * a pair of request names is read as a range of ids that is looked up in an opened file. Parsing
 * and lookup report through their return values, so the caller decides what a miss means; the two
 * argument checks instead end the call through builtins::Fail. Nothing is kept between calls.
 */
#include "results/builtins/selection.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <numeric>

#include "expr/builtins/call_frame.hpp"
#include "results/core/vector_file_control.hpp"
#include "runtime/text/format.hpp"

namespace quarion::results {
namespace {

// Takes at most one blank from each end, so two leading blanks leave one. The second emptiness
// test matters for a name of a single blank, which the first step has already emptied.
std::string TrimOneBlank(std::string name) {
  if (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

/// The digits from the first one to the end, when they are all there is and fit 31 bits.
std::optional<std::uint32_t> TrailingId(std::string_view text) {
  // The text must contain a digit, or substr would throw; BuildRequestIdList checks that first.
  // "N1042" gives 1042, while "N10A2" gives nothing because the digits stop at the A.
  const std::size_t first = text.find_first_of("0123456789");
  const std::string_view digits = text.substr(first);
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size() ||
      id > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return id;
}

bool HasDigit(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

// Levenshtein distance in a single row: after pass i, row[j] is the distance between the first i
// characters of a and the first j of b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // Before the assignment row[j] is still the value of the previous pass, row[j - 1] is
      // already of this one, and diagonal saves the previous pass's row[j - 1].
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// "{X}, {Y}" gives X and Y; text outside the braces is dropped, and an unclosed group ends the
// list.
std::vector<std::string> ParseComponentList(std::string_view text, bool trim_blanks) {
  std::vector<std::string> names;
  std::string_view rest = text;
  for (;;) {
    const std::size_t open = rest.find('{');
    if (open == std::string_view::npos) break;
    const std::size_t close = rest.find('}', open + 1);
    if (close == std::string_view::npos) break;
    std::string name(rest.substr(open + 1, close - open - 1));
    names.push_back(trim_blanks ? TrimOneBlank(std::move(name)) : std::move(name));
    rest.remove_prefix(close + 1);
  }
  // Text without any brace is one name as a whole, while "{X" yields an empty list.
  if (names.empty() && !rest.empty() && rest.find('{') == std::string_view::npos) {
    names.emplace_back(trim_blanks ? TrimOneBlank(std::string(rest)) : std::string(rest));
  }
  return names;
}

IdListOutcome BuildRequestIdList(VectorFileControl& control, std::uint32_t dt,
                                 std::string_view start, std::string_view end,
                                 std::vector<std::uint32_t>& requests) {
  // Names without a number are not an error, only no id range.
  if (!HasDigit(start) || !HasDigit(end)) return IdListOutcome::kNotApplicable;
  const std::optional<std::uint32_t> a = TrailingId(start);
  const std::optional<std::uint32_t> b = TrailingId(end);
  if (!a || !b || *a > *b) return IdListOutcome::kFailed;
  const std::uint64_t span = std::uint64_t{*b} - *a + 1;
  const std::uint32_t n = control.GetNumRequests(dt);
  // Ids that the file lacks are skipped, and the outcome is kFilled even if none was found.
  // Results are appended to what requests already holds.
  if (span <= n) {
    for (std::uint64_t id = *a; id <= *b; ++id) {
      const std::uint32_t req = control.FindRequestById(dt, static_cast<std::uint32_t>(id));
      if (req != kNoIndex) requests.push_back(req);
    }
    return IdListOutcome::kFilled;
  }
  // A range wider than the file: walk the file's requests instead of every id of the range.
  std::map<std::uint32_t, std::uint32_t> in_range;
  for (std::uint32_t req = 0; req < n; ++req) {
    const std::uint32_t id = control.GetRequestId(dt, req);
    if (id >= *a && id <= *b && !in_range.contains(id)) {
      // The id is looked up again rather than taking req, so a repeated id gives the same request
      // as in the branch above. The map also yields ascending ids, as that branch does.
      in_range.emplace(id, control.FindRequestById(dt, id));
    }
  }
  for (const auto& [id, req] : in_range) {
    if (req != kNoIndex) requests.push_back(req);
  }
  return IdListOutcome::kFilled;
}

std::string SuggestNearestName(std::string_view wanted,
                               const std::vector<std::string>& candidates) {
  const std::string* best = nullptr;
  std::size_t best_distance = 0;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(wanted, candidate);
    // On a tie the earlier candidate stays; without candidates the answer is an empty string.
    if (best == nullptr || distance < best_distance) {
      best = &candidate;
      best_distance = distance;
    }
  }
  return best != nullptr ? *best : std::string();
}

void CheckArgumentCount(std::size_t count, std::size_t least, std::size_t most) {
  // A most of 0 means no upper limit.
  const bool fits = most != 0 ? count >= least && count <= most : count >= least;
  if (fits) return;
  std::string message = Printf("Invalid number of arguments, got %zu", count);
  message += most != 0 ? Printf(". Expecting minimum %zu and maximum %zu", least, most)
                       : Printf(". Expecting %zu", least);
  builtins::Fail(message);
}

void CheckArgumentType(bool holds, std::size_t number, std::string_view word) {
  if (!holds) {
    builtins::Fail(Printf("Argument %zu: type is incorrect. Expecting: %s", number,
                          std::string(word).c_str()));
  }
}

}  // namespace quarion::results

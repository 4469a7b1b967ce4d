/*
 * Takes printf-style formats apart from left to right, each step cutting what it has read off the
 * front. A cell that is no literal does so once, as it is built.
 */
#include "descriptor/format/cell.hpp"

#include <utility>

#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// Takes the characters of `set` off the front of `text`, and returns them.
std::string_view TakeAny(std::string_view& text, std::string_view set) {
  const std::string_view taken = text.substr(0, text.find_first_not_of(set));
  text.remove_prefix(taken.size());
  return taken;
}

int TakeNumber(std::string_view& text) { return LeadingInt(TakeAny(text, "0123456789")); }

}  // namespace

FieldFormat FieldFormat::Parse(std::string_view format) {
  FieldFormat field;
  if (!format.starts_with('%')) return field;
  format.remove_prefix(1);

  // Order matters, as each call sees only what is left: "%-20.12lg" gives left_aligned, width 20,
  // precision 12, drops the 'l' and ends on 'g'.
  field.left_aligned = Contains(TakeAny(format, "-+ #0"), "-");
  field.width = TakeNumber(format);
  if (!TakeAny(format, ".").empty()) field.precision = TakeNumber(format);
  TakeAny(format, "hlL");
  if (!format.empty()) field.conversion = format.front();
  return field;
}

Cell::Cell(CellKind kind, std::string text) : kind(kind), text(std::move(text)) {
  if (kind == CellKind::kLiteral) {
    // The parameter has been moved from by now, so the length comes from the member.
    field.width = static_cast<int>(this->text.size());
  } else {
    field = FieldFormat::Parse(this->text);
  }
}

}  // namespace quarion

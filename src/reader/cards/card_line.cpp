#include "reader/cards/card_line.hpp"

#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

struct FreeField {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

FreeField FindFreeField(std::string_view text) {
  const auto skip_blanks = [text](std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
  };
  FreeField field;
  field.begin = field.end = skip_blanks(0);
  // The commas and blanks of an inline expression "<...>" are its own.
  if (field.end < text.size() && text[field.end] == '<') {
    field.end = std::min(text.find('>', field.end), text.size());
  }
  while (field.end < text.size() && !IsSeparator(text[field.end])) ++field.end;
  field.next = skip_blanks(field.end);
  if (field.next < text.size() && text[field.next] == ',') ++field.next;
  return field;
}

}  // namespace

std::size_t NextFreeFieldOffset(std::string_view text) { return FindFreeField(text).next; }

Field CardLine::TakeFreeField() {
  const std::string_view rest = Rest();
  const FreeField field = FindFreeField(rest);
  // Blanks end the field, and no comma follows them: the next field shares its comma field.
  if (is_free_ && field.next < rest.size() && rest[field.next - 1] != ',') [[unlikely]]
    NoteParting(column_ + field.next, column_ + field.begin);
  column_ += field.next;
  if (IsBlankLine(rest.substr(field.next))) SkipRest();
  return {rest.substr(field.begin, field.end - field.begin), 0};
}

void CardLine::NoteParting(std::size_t at, std::size_t begin) {
  if (parted_at_ != kNoParting) return;
  parted_at_ = at;
  parting_begin_ = begin;
}

Field CardLine::TakeText() {
  const std::string_view rest = Rest();
  const std::size_t comma = std::min(rest.find(','), rest.size());
  column_ += comma < rest.size() ? comma + 1 : comma;
  if (IsBlankLine(rest.substr(std::min(comma + 1, rest.size())))) SkipRest();
  return {Trim(rest.substr(0, comma), " \t"), 0};
}

std::string_view CardLine::BlankPartedText() const {
  const std::string_view from = Slice(text_, parting_begin_);
  return Trim(from.substr(0, std::min(from.find(','), from.size())), " \t");
}

std::string DescribeFieldPartedByBlank(std::string_view text, std::string_view field) {
  std::size_t values = 0;
  for (std::size_t at = 0; (at = text.find_first_not_of(" \t", at)) != text.npos; ++values) {
    // An inline expression keeps its blanks.
    if (text[at] == '<') at = std::min(text.find('>', at), text.size());
    at = text.find_first_of(" \t", at);
  }
  return Printf("\"%s\" gives %zu values, and the second is read as %s", ShownInMessage(text),
                values, field);
}

bool RunsOnFromField(const CardLine& line) {
  const std::string_view text = line.text();
  const std::size_t column = line.column();
  return !line.is_free() && column > 0 && column < text.size() && !IsSeparator(text[column - 1]) &&
         !IsSeparator(text[column]);
}

std::string RestOfCutValue(std::string_view field) {
  if (field.empty()) return std::string(kRestOfCutValue);
  return Printf(", the rest of the value of %s, which is read without it", field);
}

std::string_view UnreadData(CardLine line) {
  constexpr int kPieceWidth = 10;
  // The rest of a value that the last column of its field cuts, as the 0 of "1.E20" whose field
  // reads 1.E2, changes what the field holds: it is data whatever it reads as.
  if (RunsOnFromField(line)) return line.Rest();
  while (!line.Rest().empty()) {
    const std::string_view rest = line.Rest();
    const std::string_view piece = line.Take(kPieceWidth).text;
    if (std::ranges::all_of(piece, IsSeparator)) continue;
    const LeadingNumber<double> number = ReadLeadingReal(piece);
    if (!number || number.value != 0) return rest;
  }
  return {};
}

}  // namespace quarion

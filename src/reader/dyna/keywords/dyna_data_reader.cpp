#include "reader/dyna/keywords/dyna_data_reader.hpp"

#include <algorithm>

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/keywords/key_reader.hpp"
#include "reader/dyna/lines/data_past_card.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

namespace {

/// The field of a fault's key, without the entity that its name ends with: "SECID" of
/// "SECID of *PART 1 (p)", so that the cards of a keyword count together.
std::string_view FieldKey(std::string_view name) { return name.substr(0, name.find(" of ")); }

}  // namespace

bool NOXDynaDataReader::OnTextAfterNumber(std::string_view name, std::string_view text,
                                          std::string_view /*ignored*/, bool is_real) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader) return false;
  // The instance, or the row, is left out: the conversion never sees what a field refused gives.
  const std::string shown = Printf("%s in field %s", ShownInMessage(text), name);
  reader->ReportFieldFault(is_real ? DynaMessage::kBadReal : DynaMessage::kBadInteger,
                           FieldKey(name), shown + std::string(RefusedFieldConsequence()),
                           MessageLevel::kError, current_named_id(), shown);
  return true;
}

bool NOXDynaDataReader::OnTextForNumber(std::string_view name, std::string_view text,
                                        std::string_view cause, bool is_real) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader) return false;
  const std::string shown = Printf("%s in field %s%s", ShownInMessage(text), name, cause);
  reader->ReportFieldFault(is_real ? DynaMessage::kBadReal : DynaMessage::kBadInteger,
                           Printf("%s%s", FieldKey(name), cause),
                           shown + std::string(RefusedFieldConsequence()), MessageLevel::kError,
                           current_named_id(), shown);
  return true;
}

namespace {

/// The kinds whose entities references name by id. One without an id would be given one that the
/// deck never had, or be taken for whatever names none.
constexpr int kKindsNamedById[] = {
    type_code::kComponent, type_code::kMaterial, type_code::kProperty, type_code::kStateEquation,
    type_code::kHourglass, type_code::kCurve,    type_code::kTable,    type_code::kSystem,
    type_code::kVector,    type_code::kBox,      type_code::kSets,
};

}  // namespace

std::uint32_t NOXDynaDataReader::ModelIdOf(const NOXPreObject& instance) const {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  return reader ? reader->ModelId(instance.GetId()) : instance.GetId();
}

bool NOXDynaDataReader::OnBlankId(std::string_view name, std::optional<std::int64_t> value) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader ||
      std::ranges::find(kKindsNamedById, reader->keyword_type()) == std::end(kKindsNamedById)) {
    return false;
  }
  AddDynaMessage(
      DynaMessage::kNoId, reader->Place(),
      value ? Printf("field %s holds %lld", name, *value) : Printf("field %s is blank", name));
  return true;
}

namespace {

/// EPS1 ... EPS8 and ES1 ... ES8: the pairs of a hardening law that a curve LCSS replaces.
bool IsHardeningPair(std::string_view field) {
  for (const std::string_view lead : {"EPS", "ES"}) {
    if (field.size() > lead.size() && field.starts_with(lead) &&
        std::ranges::all_of(field.substr(lead.size()),
                            [](char c) { return c >= '0' && c <= '9'; })) {
      return true;
    }
  }
  return false;
}

}  // namespace

void NOXDynaDataReader::OnLeftOutCard(std::span<const std::string> zeros,
                                      const NOXPreObject& instance) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader) return;
  // LS-DYNA reads no strain and stress pairs of a law that takes its hardening from LCSS: their
  // cards may then be left out, and nothing is lost.
  const bool has_hardening_curve = CurrentNumber("LCSS") != 0;
  std::string fields;
  for (const std::string& zero : zeros) {
    if (has_hardening_curve && IsHardeningPair(zero)) continue;
    fields.append(fields.empty() ? "" : ", ").append(zero);
  }
  if (fields.empty()) return;
  reader->ReportFieldFault(
      DynaMessage::kCardLeftOut, "left out " + fields,
      Printf("%s of %s", fields, NameInDeck(instance, reader->ModelId(instance.GetId()))),
      MessageLevel::kWarning, instance.GetId());
}

void NOXDynaDataReader::OnMixedLine(std::string_view line) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (reader) {
    reader->ReportFieldFault(DynaMessage::kMixedLine, "mixed", std::string(line),
                             MessageLevel::kWarning);
  }
}

void NOXDynaDataReader::OnFieldPartedByBlank(std::string_view name, std::string_view text) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (reader) {
    reader->ReportFieldFault(DynaMessage::kFieldPartedByBlank, FieldKey(name),
                             DescribeFieldPartedByBlank(text, "field " + std::string(name)),
                             MessageLevel::kWarning, current_instance_id());
  }
}

void NOXDynaDataReader::OnUnexpectedData(ReadText what, std::string_view keyword,
                                         const std::string& text) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader) return NOXIDataReader::OnUnexpectedData(what, keyword, text);
  reader->ReportUnexpectedData(what, text, current_instance_id());
}

void NOXDynaDataReader::OnLinePastCard(std::string_view line, std::size_t length,
                                       std::string_view field) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader) return;
  const std::string shown = DescribeDataPastCard(reader->Place().context1, line, length, field);
  // Told at the keyword's first such card, and counted there.
  if (!shown.empty()) {
    reader->ReportFieldFault(DynaMessage::kDataPastCard, "past", shown, MessageLevel::kWarning);
  }
}

}  // namespace quarion

#include "reader/block/keywords/block_data_reader.hpp"

#include <charconv>

#include "descriptor/format/attribute.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "reader/block/keywords/block_reader.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// The name that `text`, which follows an '&', begins with.
std::string_view LeadingName(std::string_view text) {
  return text.substr(0, text.find_first_of("$ &-"));
}

/// A real is written with the fewest digits that give it back exactly.
std::string ValueText(const Parameter& parameter) {
  if (parameter.type == ParameterType::kText) return parameter.text;
  if (parameter.IsInteger()) return std::to_string(parameter.GetIntValue());
  char digits[32];
  return {digits, std::to_chars(digits, std::end(digits), parameter.GetRealValue()).ptr};
}

/// The field of a fault's key, without the entity that its name ends with: "prop_ID" of
/// "prop_ID of /PART 1 (p)", so that the cards of a keyword count together.
std::string_view FieldKey(std::string_view name) { return name.substr(0, name.find(" of ")); }

}  // namespace

// A sub-model's offsets move its ids once the deck is read, as OffsetSubmodelEntities does: the
// messages of its cards name both ids.
std::uint32_t QuarionBlkDataReader::ModelIdOf(const NOXPreObject& instance) const {
  const auto* const reader = dynamic_cast<const QuarionBlkReader*>(&context());
  const IdOffsets* offsets = reader ? reader->id_offsets() : nullptr;
  std::uint32_t id = instance.GetId();
  // The collected sets of one id make up one set across all sub-models.
  if (!offsets || instance.GetInputFullType() == "/SET/COLLECT") return id;
  const int type = GetEntityTypeFromKeyword(instance.GetKernelFullType());
  ShiftReference(id, IdShift::Signed(SubmodelOffsetForType(*offsets, type), OffsetMode::kApply));
  return id;
}

std::unique_ptr<NOXIDataReader> QuarionBlkDataReader::Clone() const {
  return std::make_unique<QuarionBlkDataReader>(context(), syntax(), line_length(), mode());
}

std::optional<ParameterReference> QuarionBlkDataReader::ReadParameterField(Field field) {
  std::optional<ParameterReference> reference = NOXIDataReader::ReadParameterField(field);
  if (reference) {
    // On a keyword line the next word may follow.
    if (field.width == 0) reference->name = reference->name.substr(0, reference->name.find('/'));
    if (FindParameter(reference->name)) return reference;
    const std::string_view name = LeadingName(reference->name);
    const std::string_view rest = reference->name.substr(name.size());
    if (!name.empty()) return {{name, reference->negated, !rest.empty() && rest != "$"}};
  }
  if (field.width < 1 || !AllowsParameters()) return std::nullopt;
  for (std::size_t at = 0; (at = field.text.find('&', at)) != std::string_view::npos;) {
    const std::string_view name = LeadingName(field.text.substr(++at));
    if (!name.empty()) return {{.name = name, .embedded = true}};
  }
  return std::nullopt;
}

// A refused entry of a list is left out, as a blank one is, and the list keeps the others: the
// message says so, where a refused field of a card says what its default gives.
void QuarionBlkDataReader::ReportRefusedField(bool is_real, std::string_view key,
                                              const std::string& shown) {
  auto* const reader = dynamic_cast<QuarionBlkReader*>(&context());
  if (!reader) return;
  const BlockMessage id = is_real ? BlockMessage::kBadReal : BlockMessage::kBadInteger;
  if (!reads_list_entry()) {
    reader->ReportFieldFault(id, key, shown, MessageLevel::kError, current_model_id());
    return;
  }
  reader->ReportFieldFault(id, key, shown + ", an entry that is read as blank",
                           MessageLevel::kError, current_model_id(), shown + ", an entry");
}

// "7.85e-" is a number whose exponent is cut short, not 7.85 with text behind it: reading it as
// 7.85 would make the value a million times too large. Any other text behind a number is refused
// as well, as the mesh cards and the other format refuse it: "1.5x2" is no 1.5.
bool QuarionBlkDataReader::OnTextAfterNumber(std::string_view name, std::string_view text,
                                             std::string_view /*ignored*/, bool is_real) {
  if (!dynamic_cast<QuarionBlkReader*>(&context())) return false;
  ReportRefusedField(is_real, FieldKey(name), Printf("%s in field %s", ShownInMessage(text), name));
  return true;
}

bool QuarionBlkDataReader::OnTextForNumber(std::string_view name, std::string_view text,
                                           std::string_view cause, bool is_real) {
  if (!dynamic_cast<QuarionBlkReader*>(&context())) return false;
  ReportRefusedField(is_real, Printf("%s%s", FieldKey(name), cause),
                     Printf("%s in field %s%s", ShownInMessage(text), name, cause));
  return true;
}

bool QuarionBlkDataReader::OnUnknownParameter(std::string_view name, std::string_view field) {
  auto* const reader = dynamic_cast<QuarionBlkReader*>(&context());
  if (!reader) return false;
  if (field.empty()) {
    reader->Report(BlockMessage::kUnknownParameter, MessageLevel::kError, std::string(name));
    return true;
  }
  // Each parameter of each field is told once: a list may name it on every line.
  reader->ReportFieldFault(BlockMessage::kUnknownParameter,
                           Printf("%s in %s", name, FieldKey(field)),
                           Printf("%s in field %s", name, field), MessageLevel::kError,
                           current_model_id());
  return true;
}

void QuarionBlkDataReader::OnMixedLine(std::string_view line) {
  auto* const reader = dynamic_cast<QuarionBlkReader*>(&context());
  if (reader) {
    reader->ReportFieldFault(BlockMessage::kMixedLine, "mixed", std::string(line),
                             MessageLevel::kWarning);
  }
}

void QuarionBlkDataReader::OnFieldPartedByBlank(std::string_view name, std::string_view text) {
  auto* const reader = dynamic_cast<QuarionBlkReader*>(&context());
  if (reader) {
    reader->ReportFieldFault(BlockMessage::kFieldPartedByBlank, FieldKey(name),
                             DescribeFieldPartedByBlank(text, "field " + std::string(name)),
                             MessageLevel::kWarning, current_model_id());
  }
}

void QuarionBlkDataReader::OnUnexpectedData(ReadText what, std::string_view keyword,
                                            const std::string& text) {
  auto* const reader = dynamic_cast<QuarionBlkReader*>(&context());
  if (!reader) return NOXIDataReader::OnUnexpectedData(what, keyword, text);
  reader->ReportUnexpectedData(what, keyword, text, current_model_id());
}

void QuarionBlkDataReader::OnIncompleteKeyword(std::string_view keyword, const std::string& text) {
  auto* const reader = dynamic_cast<QuarionBlkReader*>(&context());
  if (!reader) return NOXIDataReader::OnIncompleteKeyword(keyword, text);
  reader->ReportIncompleteKeyword(keyword, text, current_model_id());
}

std::optional<std::string> QuarionBlkDataReader::SubstituteParameters(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; (at = text.find('&')) != std::string_view::npos;) {
    result += text.substr(0, at);
    text.remove_prefix(at + 1);
    const std::string_view name = LeadingName(text);
    if (name.empty()) {
      result += '&';
      continue;
    }
    const Parameter* parameter = FindParameter(name);
    if (!parameter) return std::nullopt;
    result += ValueText(*parameter);
    // The character that ends a name goes with it, unless it begins the next reference.
    text.remove_prefix(name.size());
    if (!text.starts_with('&')) text = Slice(text, 1);
  }
  return result += text;
}

}  // namespace quarion

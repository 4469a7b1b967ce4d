#include "reader/dyna/parameters/parameter_references.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "reader/dyna/read_state.hpp"
#include "reader/instance/parameter_id.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/messages/reader_messages.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

using Parameters = tqDynaParamEvaluationImplHandler;

bool IsInline(const DynaParameterField& field) { return field.text.starts_with('<'); }
bool IsNegated(const DynaParameterField& field) { return field.text.starts_with('-'); }
bool IsInteger(const DynaParameterField& field) { return field.type != DynaFieldType::kReal; }
bool CanWait(const DynaParameterField& field) {
  return !std::holds_alternative<std::monostate>(field.target);
}

/// What follows the "&", "-&" or "<".
std::string_view Name(const DynaParameterField& field) {
  return std::string_view(field.text).substr(IsNegated(field) ? 2 : 1);
}

bool IsValueKnown(Parameters& parameters, const DynaParameterField& field) {
  if (!IsInline(field)) return parameters.Resolve(Name(field), field.include_id) != nullptr;
  return !CanWait(field) || KnowsDynaInlineNames(parameters, Name(field), field.include_id);
}

MessagePlace PlaceOf(const DynaParameterField& field) {
  return {.fileName = field.path, .line = field.line_number, .copy = field.copy};
}

void ReportAt(const DynaParameterField& field, std::string_view text) {
  AddDynaMessageText(MessageLevel::kError, PlaceOf(field), text);
}

void WarnOfLostLink(const DynaParameterField& field) {
  SendHostMessageAt(
      MessageLevel::kWarning, PlaceOf(field),
      Printf("Parameter (%s) is not supported for %s field on line %u, for file %s.", field.text,
             IsInteger(field) ? "integer" : "real", field.line_number, field.path),
      "Parameter string will be replaced with actual value");
}

/// What a real parameter gives in an integer field without a link: at least 1.
double RoundOff(const DynaParameterField& field, double value) {
  const std::string start = Printf(
      "Non integer Parameter with name, %s, referred in integer field on line %u, for file "
      "%s.",
      field.text, field.line_number, field.path);
  const std::int32_t whole = TruncateToInt(value);
  if (whole >= 1) {
    SendHostMessageAt(
        MessageLevel::kWarning, PlaceOf(field),
        start + Printf(" Parameter value(%f) will be rounded off to int (%d) ", value, whole),
        "Parameter value will be rounded off to int ");
    return whole;
  }
  const bool is_id = field.type == DynaFieldType::kId;
  SendHostMessageAt(
      MessageLevel::kWarning, PlaceOf(field),
      start + Printf("%sParameter value(%f) will be rounded off to '1' ", is_id ? " " : "", value),
      is_id ? "Parameter value  will be rounded off to '1' "
            : "Parameter value will be rounded off to '1' ");
  return 1;
}

/// The fields of the cards read without a descriptor, as the deck names them.
struct DeckFieldName {
  std::uint32_t attribute_id;
  std::string_view attribute_name;
  std::string_view deck_name;
};

constexpr DeckFieldName kDeckFieldNames[] = {
    {0, "globalx", "X"},
    {0, "globaly", "Y"},
    {0, "globalz", "Z"},
    {0, "mass", "MASS"},
    {0, "collector", "PID"},
    {0, "massfactor", "FCTMAS"},
    {0, "timefactor", "FCTTIM"},
    {0, "lengthfactor", "FCTLEN"},
    {0, "incout1flag", "INCOUT1"},
    {0, "transformationid", "TRANID"},
    {702, "", "THIC1"},
    {703, "", "THIC2"},
    {704, "", "THIC3"},
    {705, "", "THIC4"},
    {706, "", "BETA"},
    {1662, "", "BETA"},
    {707, "", "A1"},
    {708, "", "A2"},
    {709, "", "A3"},
    {710, "", "D1"},
    {711, "", "D2"},
    {712, "", "D3"},
    {714, "", "S"},
    {715, "", "PF"},
    {716, "", "OFFSET"},
    {747, "", "VX"},
    {748, "", "VY"},
    {749, "", "VZ"},
    {3112, "", "PARM1"},
    {3113, "", "PARM2"},
    {3114, "", "PARM3"},
    {3115, "", "PARM4"},
    {3116, "", "PARM5"},
    {410, "", "VOL"},
    {411, "", "INER"},
    {114, "", "CID"},
    {154, "", "DOFN1"},
    {166, "", "DOFN2"},
    {145, "", "D1"},
    {146, "", "D2"},
    {147, "", "D3"},
    {179, "", "D4"},
    {194, "", "D5"},
    {196, "", "D6"},
    {150, "", "PID1"},
    {151, "", "PID2"},
    {3117, "", "RT1"},
    {3118, "", "RR1"},
    {3119, "", "RT2"},
    {3120, "", "RR2"},
    {3121, "", "LOCAL"},
    {2834, "", "SLEN"},
    {12413, "", "NEND"},
};

/// Empty for a field that the table does not know, which the attribute then names.
std::string_view DeckNameOf(const ParameterUse& use) {
  return DynaMeshFieldName(use.attribute_id, use.attribute_name.text());
}

/// Whether the value of a field that makes a record gives it its id, part or node; true for any
/// other field.
/// Whether a parameter that gives the field nothing is told as its record's refusal: a field
/// that gives the record a value of another kind is told as any field of its parameter is, and
/// its record is left out all the same.
bool TellsRecord(const DynaParameterField& field) {
  return field.record && field.record->field != DynaFieldRecord::Field::kValue;
}

bool GivesId(const DynaParameterField& field, std::optional<double> value) {
  using enum DynaFieldRecord::Field;
  if (!field.record) return true;
  if (!value) return false;
  switch (field.record->field) {
    case kOwnId:
    case kPart: return IsIdValue(*value);
    case kNode: return *value == 0 || IsIdValue(*value);
    case kValue: return true;
  }
  return false;
}

/// The fields that wait for the end of the read and name a parameter that the deck lacks: its one
/// message, at the first, names them all with the fields of keywords that name it. The first few
/// are kept and the rest counted, so a name that a million nodes give costs no more than twenty.
class UndeclaredFieldUses {
 public:
  /// A field, in deck order, that names `record`, which has no definition.
  void Add(Parameter& record, const DynaParameterField& field) {
    // A run of cards names one parameter: the last one is looked up once.
    if (&record != last_record_) {
      const auto [found, is_new] = uses_.try_emplace(&record);
      if (is_new)
        found->second.is_told_elsewhere =
            !record.message.empty() && !is_told_here_.contains(&record);
      last_record_ = &record;
      last_fields_ = &found->second;
    }
    AddTo(*last_fields_, field);
  }
  /// Called where a field made the record's message, which names that field.
  void MadeMessage(Parameter& record) { is_told_here_.insert(&record); }

  /// The fields of each name that has a message, which names them with the keywords' fields.
  DynaUndeclaredMeshFields Hand() {
    std::erase_if(uses_, [](const auto& use) { return use.first->message.empty(); });
    return std::move(uses_);
  }

 private:
  static void AddTo(DynaUndeclaredFields& fields, const DynaParameterField& field) {
    if (fields.count++ >= InstanceRoll::kNamed) return;
    fields.places.push_back({{field.include_id, field.line_number, 0, -1},
                             field.path,
                             field.label,
                             std::string(field.copy)});
  }

  DynaUndeclaredMeshFields uses_;
  const Parameter* last_record_ = nullptr;
  DynaUndeclaredFields* last_fields_ = nullptr;
  std::unordered_set<const Parameter*> is_told_here_;
};

/// Nothing when the name is no number, which is reported now or with the placeholders. A field
/// that makes a record tells for itself that its parameter is not declared; any other use of the
/// name is told by the placeholder, whichever came first. `links_to_come` counts the fields behind
/// this one that link alike: a name may be linked from a million cards, and its list of links
/// then grows once to hold them rather than doubling.
std::optional<double> Evaluate(Parameters& parameters, const DynaParameterField& field,
                               std::size_t links_to_come = 0,
                               UndeclaredFieldUses* undeclared = nullptr) {
  if (IsInline(field)) {
    std::string expression(Name(field));
    // An expression that fails gives a node or element none, as a parameter that fails does: the
    // record is left out, where it would stand at 0 there. Its error tells why, and that.
    const double value = parameters.EvaluateInlineExpression(
        expression, IsInteger(field), *field.use, field.include_id,
        field.label.empty() ? DeckNameOf(*field.use) : std::string_view(field.label),
        field.record ? kLeavesItsInstanceOut : std::string_view());
    if (field.record) {
      const Parameter* carrier = parameters.FindParameter(expression, field.include_id);
      if (carrier && (carrier->failed || !carrier->defined)) return std::nullopt;
    }
    return value;
  }

  Parameter* record = parameters.FindParameter(Name(field), field.include_id);
  if (!record) {
    record = &parameters.AddPlaceholder(Name(field), IsInteger(field));
    record->message.clear();
  }
  if (!record->defined && record->message.empty() && !TellsRecord(field)) {
    const std::string_view deck_name = field.use ? DeckNameOf(*field.use) : std::string_view();
    const std::string where =
        !field.label.empty() ? field.label
        : deck_name.empty()  ? Printf("%s field", IsInteger(field) ? "integer" : "real")
                             : Printf("%s field %s", IsInteger(field) ? "integer" : "real", deck_name);
    // A node or element that names it is left out; an include takes the field as blank.
    record->message = Printf(
        "Parameter with name %s, referred in %s on line %u for file %s, not found in the model%s.",
        Name(field), where, field.line_number, field.path,
        field.record ? kLeavesEachInstanceOut : std::string_view());
    parameters.PlaceRecord(*record, field.path, field.line_number, field.copy);
    if (undeclared) undeclared->MadeMessage(*record);
  }
  if (!record->defined && !TellsRecord(field) && undeclared) undeclared->Add(*record, field);
  std::optional<double> value;
  if (record->defined && record->IsNumber()) {
    parameters.Evaluate(*record, field.include_id);
    // One whose value was refused or failed has none, which its own error tells.
    if (!record->failed) value = IsNegated(field) ? 0.0 - record->value : record->value;
  } else if (record->defined) {
    ReportAt(field, Printf("Parameter (%s) is not a number", field.text));
  }

  if (!field.use) {
    if (value && IsInteger(field) && !record->IsInteger()) value = RoundOff(field, *value);
    // A name that nothing defines is told once, as such; there is no value to stand for it. A
    // record that the value leaves out is told as such.
    const bool is_refused = field.record && field.record->is_refused;
    if (record->defined && GivesId(field, value) && !is_refused) WarnOfLostLink(field);
    return value;
  }
  if (value && IsNegated(field)) {
    record = &parameters.DeriveNegatedParameter(record->name, IsInteger(field), *value,
                                                field.include_id);
  }
  std::vector<ParameterUse>& uses = record->uses;
  if (links_to_come != 0 && uses.size() == uses.capacity()) {
    uses.reserve(uses.size() + 1 + links_to_come);
  }
  uses.push_back(*field.use);
  return value;
}

/// A linked integer field takes the whole part of a value: told once for the field of all the
/// records of a keyword. One without a link tells it with the link that it loses.
void TellDroppedFraction(const DynaReadState& state, const DynaParameterField& field,
                         std::optional<double> value) {
  if (!value || !field.use || !IsInteger(field) || !DropsFraction(*value)) return;
  const ParameterUse& use = *field.use;
  state.field_faults.Tell(
      GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kFractionOfParameterDropped),
      PlaceOf(field),
      Printf("fraction %s %u %u %u %s", Name(field), use.entity_type, use.entity_sub_type,
             use.attribute_id, use.attribute_name.text()),
      Printf("%s %s%s, whose value %.15g gives %.15g",
             field.label.empty() ? "a field" : field.label.c_str(),
             IsInline(field) ? "holds " : "names parameter ",
             IsInline(field) ? field.text : std::string(Name(field)), *value, std::trunc(*value)),
      MessageLevel::kWarning);
}

/// Why the value of a field that makes a record gives it no id, part or node; empty when it gives
/// one.
std::string NoIdCause(Parameters& parameters, const DynaParameterField& field,
                      std::optional<double> value) {
  if (value) {
    return GivesId(field, value) ? std::string() : quarion::NoIdCause(*value);
  }
  if (IsInline(field)) return "which has no value";
  const Parameter* record = parameters.FindParameter(Name(field), field.include_id);
  return record && record->defined ? "which has no value" : "which is not declared";
}

/// A field that names a parameter without value keeps its default, told once for the field of all
/// the records of a keyword. One that gives a record its id, part or node tells it as the record's
/// refusal.
void TellParameterWithoutValue(const DynaReadState& state, Parameters& parameters,
                               const DynaParameterField& field, std::optional<double> value) {
  if (value || TellsRecord(field) || IsInline(field)) return;
  const Parameter* record = parameters.FindParameter(Name(field), field.include_id);
  if (!record || !record->defined || !record->failed) return;
  const std::string label = field.label.empty() ? "a field" : field.label;
  state.field_faults.Tell(
      GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kParameterWithoutValue),
      PlaceOf(field),
      field.use ? Printf("no value %s %u %u %u %s", Name(field), field.use->entity_type,
                         field.use->entity_sub_type, field.use->attribute_id,
                         field.use->attribute_name.text())
                : Printf("no value %s %s", Name(field), label),
      Printf("%s names parameter %s%s", label, Name(field),
             field.record ? kLeavesItsInstanceOut : std::string_view()),
      MessageLevel::kError);
}

/// A node or element that a parameter gives no id, part or node makes nothing: told at its card.
void TellRefusedRecord(const DynaParameterField& field, std::string_view keyword,
                       std::string_view cause) {
  const std::string subject =
      IsInline(field) ? "holds " + field.text : "names parameter " + std::string(Name(field));
  AddDynaMessage(
      DynaMessage::kRecordRefusedByParameter,
      {.context1 = keyword, .fileName = field.path, .line = field.line_number, .copy = field.copy},
      Printf("%s %s, %s", field.label.empty() ? "a field" : field.label.c_str(), subject, cause));
}

}  // namespace

std::string_view DynaMeshFieldName(std::uint32_t attribute_id, std::string_view attribute_name) {
  const auto known = std::ranges::find_if(kDeckFieldNames, [&](const DeckFieldName& field) {
    return attribute_name.empty()
               ? field.attribute_name.empty() && field.attribute_id == attribute_id
               : field.attribute_name == attribute_name;
  });
  return known == std::end(kDeckFieldNames) ? std::string_view() : known->deck_name;
}

std::optional<double> ResolveDynaParameterField(DynaReadState& state, DynaParameterField field) {
  const MessagePlace place = state.Place();
  field.include_id = state.include_id();
  field.line_number = place.line;
  field.path = place.fileName;
  field.label = state.field_label;
  if (state.field_record) {
    field.record = *state.field_record;
  } else if (state.mesh_record) [[unlikely]] {
    // Any other field of a node or element: a parameter that gives it no value leaves the record
    // out, as a field that the read refused does.
    field.record = *state.mesh_record;
    field.record->field = DynaFieldRecord::Field::kValue;
  }
  if (!IsValueKnown(state.model.parameters, field)) {
    state.late_fields.Add(field);
    return std::nullopt;
  }
  const std::optional<double> value = Evaluate(state.model.parameters, field);
  TellDroppedFraction(state, field, value);
  TellParameterWithoutValue(state, state.model.parameters, field, value);
  if (field.record) {
    const std::string cause = NoIdCause(state.model.parameters, field, value);
    // A card is told once, at the first field that refuses it.
    DynaFieldRecord& record = state.field_record ? *state.field_record : *state.mesh_record;
    if (!cause.empty() && !std::exchange(record.is_refused, true) && TellsRecord(field)) {
      TellRefusedRecord(field, state.keyword_name, cause);
    }
  }
  return value;
}

bool KnowsDynaInlineNames(Parameters& parameters, std::string_view expression,
                          std::uint32_t include_id) {
  // The name of a function is no parameter either, which only makes the field wait needlessly.
  return std::ranges::all_of(
      NamesInExpression(CleanExpression(expression, "&>"), kOperatorCharacters),
      [&](std::string_view name) { return parameters.Resolve(name, include_id) != nullptr; });
}

DynaUndeclaredMeshFields ResolveLateDynaFields(DynaReadState& state) {
  Parameters& parameters = state.model.parameters;
  const auto include_count = static_cast<std::uint32_t>(state.model.includes.size());
  UndeclaredFieldUses undeclared;
  // The records left out so far, by pool and position: each is told once.
  std::set<std::pair<decltype(DynaFieldRecord::leave_out), std::size_t>> left_out;
  DynaLateFields& late = state.late_fields;
  // The linked fields still to come, by their reference.
  std::vector<std::size_t> links_to_come(late.reference_count());
  for (std::size_t index = 0; index < late.size(); ++index) {
    if (late.is_linked(index)) ++links_to_come[late.reference_number(index)];
  }
  for (std::size_t index = 0; index < late.size(); ++index) {
    DynaParameterField field = late.Get(index);
    if (field.include_id != 0 && field.include_id <= state.model.includes.size()) {
      field.copy = state.model.includes[field.include_id - 1].copy;
    }
    std::size_t& to_come = links_to_come[late.reference_number(index)];
    if (field.use) --to_come;
    parameters.SetPlaceSource([&] {
      return Parameters::Place{field.line_number, field.path, include_count,
                               std::string(field.copy)};
    });
    const std::optional<double> value = Evaluate(parameters, field, to_come, &undeclared);
    TellDroppedFraction(state, field, value);
    TellParameterWithoutValue(state, parameters, field, value);
    if (field.record) {
      const std::string cause = NoIdCause(parameters, field, value);
      if (!cause.empty()) {
        if (left_out.emplace(field.record->leave_out, field.record->position).second) {
          if (TellsRecord(field)) TellRefusedRecord(field, {}, cause);
          field.record->leave_out(state.model.mesh, field.record->position);
        }
        continue;
      }
    }
    if (!value) continue;
    if (double* const* real = std::get_if<double*>(&field.target)) {
      **real = *value;
    } else if (std::int32_t* const* integer = std::get_if<std::int32_t*>(&field.target)) {
      **integer = TruncateToInt(*value);
    } else if (const PackedAxis* axis = std::get_if<PackedAxis>(&field.target)) {
      axis->position->Set(axis->axis, *value);
    } else {
      ReportAt(field, Printf("Parameter (%s) has to be defined before this field", field.text));
    }
    if (field.record && field.record->field == DynaFieldRecord::Field::kOwnId) {
      field.record->keys_changed(state.model.mesh);
    }
  }
  state.ResetParameterPlace();
  state.late_fields.Clear();
  return undeclared.Hand();
}

}  // namespace quarion

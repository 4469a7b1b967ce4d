/*
 * Writes the entities of the block model: plain values, values copied or computed from a deck
 * card, and references to parts, sets and curves. Most setters return the target itself so that
 * calls chain, and do nothing on an invalid one. Copies and formulas keep a link to a converted
 * parameter where the conversion keeps parameters, and write a plain value otherwise. Writes,
 * renumbering and removal also keep the conversion's side records in step: the kept node lists,
 * the log and the ids in use.
 */
#include "convert/core/target.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "convert/core/auxiliary.hpp"
#include "convert/core/conversion.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "quarion/math_parser.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

constexpr size_t kLongestParameterName = 9;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

/// `formula` with each attribute name replaced by what `text_of` gives for it.
template <typename TextOf>
std::string Substituted(std::string_view formula, TextOf text_of) {
  constexpr std::string_view kOperators = "+-*/ ()^|&!=<>%,";
  std::string text;
  while (!formula.empty()) {
    // Cuts the text up to the next operator, or the operator itself where one stands first.
    // "E/(2*(1+PR))" with the values 210 and 0.3 becomes "210/(2*(1+0.3))".
    const std::string_view token =
        formula.substr(0, std::max<size_t>(formula.find_first_of(kOperators), 1));
    const bool is_operator = Contains(kOperators, formula.substr(0, 1));
    formula.remove_prefix(token.size());
    // A number such as 1e-3 is cut at its sign into "1e", "-" and "3", which are each copied and
    // so join up again unchanged.
    const bool is_number = IsDigit(token[0]) || token[0] == '.';
    // A name with a parenthesis right after it is a function and stays as it is; with a space
    // between them it would be looked up as an attribute.
    if (is_operator || is_number || formula.starts_with('(')) {
      text += token;
    } else {
      text += text_of(token);
    }
  }
  return text;
}

/// A negative value comes in parentheses: "-CP" must not become a decrement, nor "CP^2" negative.
std::string ValueText(const Source& source, std::string_view name) {
  sdiValue value;
  source.GetValue(name, value);
  const std::string text = value.ToString().value_or("");
  // An attribute without a value counts as 0, so that the formula stays complete.
  if (text.empty()) return "0";
  return text.starts_with('-') ? "(" + text + ")" : text;
}

/// The converted parameter that gives a source attribute its value; no name when there is none.
sdi::ParameterLink ConvertedParameter(Conversion& conversion, const Source& source,
                                      const Key& key) {
  sdi::ParameterLink link;
  if (!conversion.keeps_parameters()) return link;
  const std::string name = source.GetParameterName(key, &link.negated);
  const sdi::ModelViewEdit& view = conversion.target_view();
  sdi::HandleRead parameter;
  // The parameter must exist in the block model too; otherwise the link stays empty and the
  // callers fall back on the plain value.
  if (!name.empty() && view.FindByName(name, view.types().parameter, parameter, true)) {
    link.name = view.GetName(parameter);
  }
  return link;
}

// The counter replaces the end of a long stem, so that the name never outgrows the limit: if
// THICKNESS is taken, THICKNES1 is tried next, and after THICKNES9 comes THICKNE10.
std::string FreeParameterName(const sdi::ModelViewEdit& view, std::string_view stem) {
  std::string name(stem.substr(0, kLongestParameterName));
  sdi::HandleRead taken;
  for (int counter = 1; view.FindByName(name, view.types().parameter, taken); ++counter) {
    const std::string digits = std::to_string(counter);
    name = std::string(stem.substr(0, kLongestParameterName - digits.size())) + digits;
  }
  return name;
}

}  // namespace

Target::Target(Conversion& conversion, sdi::HandleRead handle)
    : Fields({&conversion.target_view(), handle}), conversion_(&conversion) {}

template <typename Edit>
const Target& Target::IfValid(Edit edit) const {
  if (IsValid()) edit();
  return *this;
}

// The kept list is dropped when the edit is handed out, not when it writes, so use the edit at
// once and do not hold it across a later read of the set's nodes.
sdi::EntityEdit Target::edit() const {
  // Whatever the caller writes with it, a kept list of the set no longer holds.
  if (IsValid()) conversion_->set_node_lists.Forget(handle_);
  return IsValid() ? sdi::EntityEdit(&conversion_->target_view(), handle_) : sdi::EntityEdit();
}

Target Target::Ref(const Key& key) const {
  return IsValid() ? Target(*conversion_, GetEntity(key)) : Target();
}

const Target& Target::Set(const Key& key, const sdiValue& value) const {
  return IfValid([&] {
    conversion_->set_node_lists.Forget(handle_);
    conversion_->target_view().SetValue(handle_, key, value);
  });
}

// Settings are written in the order given, so the last one wins where a key comes twice.
const Target& Target::Set(std::initializer_list<Setting> settings) const {
  for (const auto& [key, value] : settings) Set(key, value);
  return *this;
}

const Target& Target::SetVector(const Key& x, const Key& y, const Key& z,
                                const Triple& vector) const {
  return Set(x, vector.x).Set(y, vector.y).Set(z, vector.z);
}

const Target& Target::SetCount(const Key& key, size_t count) const {
  return Set(key, static_cast<int>(count));
}

const Target& Target::Copy(const Source& source, const Key& from, const Key& to) const {
  return IfValid([&] {
    // The parameter link goes before the value, which would otherwise be written as a bare number
    // and lose the parameter. Where the source has neither, the target's attribute stays as it
    // was.
    if (const auto link = ConvertedParameter(*conversion_, source, from); !link.name.empty()) {
      edit().SetParameter(to, link.name, link.negated);
    } else if (sdiValue value; source.GetValue(from, value)) {
      Set(to, value);
    }
  });
}

const Target& Target::Copy(const Source& source, std::initializer_list<Mapping> mappings) const {
  for (const auto& [from, to] : mappings) Copy(source, from, to);
  return *this;
}

const Target& Target::CopySame(const Source& source, std::initializer_list<Key> keys) const {
  for (const Key& key : keys) Copy(source, key, key);
  return *this;
}

const Target& Target::Compute(const Source& source, std::string_view formula, const Key& to) const {
  return IfValid([&] { Evaluate(source, formula, to, true); });
}

const Target& Target::ComputeInt(const Source& source, std::string_view formula,
                                 const Key& to) const {
  return IfValid([&] { Evaluate(source, formula, to, false); });
}

// Works the formula out twice: with the values put in, for the number, and with parameter names
// put in, for the expression that keeps the link. With E = 210 given by a parameter EMOD, "E/2"
// gives "210/2", hence 105, and "EMOD/2".
const Target& Target::Evaluate(const Source& source, std::string_view formula, const Key& to,
                               bool is_real) const {
  const auto value_text = [&](std::string_view name) { return ValueText(source, name); };
  const std::string numbers = Substituted(formula, value_text);
  const ValuePtr result = MathParser(false, TextOrigin::kInputFile).Evaluate(numbers);
  // A formula that fails to evaluate or gives no number becomes NaN, so that the one test below
  // catches it along with infinities. The attribute is then not written.
  const double number = result && result->IsNumeric() ? result->number() : kNan;
  // A modulus over a Poisson's ratio of -1, say: 0 would pass for a value of the deck.
  if (!std::isfinite(number)) {
    // The formula in the deck's field names, so that the analyst sees which of its values fail.
    Conversion& conversion = *conversion_;
    const std::string what = std::string(to.name) + " = " + DeckFormula(source, formula);
    conversion.TellCounted(kValueNotComputable, source,
                           {.cause = what,
                            .whom = {},
                            .field = {},
                            .tell =
                                [&conversion, source, what](const std::string&) {
                                  conversion.ReportAbout(kValueNotComputable, source, what);
                                },
                            .topic = what});
    return *this;
  }
  const sdiValue value = is_real ? sdiValue(number) : sdiValue(TruncateToInt(number));
  if (!conversion_->keeps_parameters()) return Set(to, value);

  const std::string expression = Substituted(formula, [&](std::string_view name) {
    const sdi::ParameterLink link = ConvertedParameter(*conversion_, source, name);
    if (link.name.empty()) return value_text(name);
    // A negated parameter gets parentheses for the same reason as a negative value in `ValueText`.
    return link.negated ? "(-" + link.name + ")" : link.name;
  });
  // Equal texts mean that no parameter took part, so the plain value is enough.
  if (expression == numbers) return Set(to, value);

  // The reference points into the conversion's table, so setting `name` below also records it. A
  // later formula with the same expression and number type links to this parameter instead of
  // creating another, even for a different attribute; the name comes from the attribute that
  // needed it first.
  std::string& name = conversion_->expression_parameters[{expression, is_real}];
  if (name.empty()) {
    name = FreeParameterName(conversion_->target_view(), to.name);
    conversion_
        ->Create(is_real ? "/PARAMETER/GLOBAL/REAL_EXPR" : "/PARAMETER/GLOBAL/INT_EXPR", name)
        .Set({{"ParName", name},
              {"Expression", expression},
              {is_real ? "Rvalue" : "Ivalue", value}});
  }
  // No negation is passed on: any sign is already within the expression.
  edit().SetParameter(to, name);
  return *this;
}

const Target& Target::Refer(const Key& key, const Target& referenced) const {
  // An invalid `referenced` leaves the attribute untouched instead of writing an empty reference
  // over it.
  if (referenced) Set(key, sdiValueEntity(referenced.GetType(), referenced.id()));
  return *this;
}

// Writes the reference from the id alone, without looking whether such an entity exists; callers
// that need that check it first.
const Target& Target::Refer(const Key& key, std::string_view keyword, uint32_t id) const {
  return IfValid([&] { Set(key, sdiValueEntity(view_->GetEntityType(keyword), id)); });
}

const Target& Target::ReferAll(const Key& key, std::string_view keyword, IdList ids) const {
  return IfValid(
      [&] { Set(key, sdiValueEntityList(view_->GetEntityType(keyword), std::move(ids))); });
}

const Target& Target::ReferAll(const Key& key,
                               const std::vector<sdiValueEntity>& references) const {
  return Set(key, sdiValueEntityList(references));
}

// Takes ids of the deck's parts, which are mapped to those of the block model before they are
// written.
const Target& Target::ReferToParts(const Key& key, IdList source_ids) const {
  return IfValid(
      [&] { ReferAll(key, "/PART", conversion_->ConvertedPartIds(std::move(source_ids))); });
}

// Takes an id of the block model, not of the deck. A /SET with that id wins over a group with the
// same one, and where neither is found the reference still names a /SET/GENERAL.
const Target& Target::ReferToConvertedSet(const Key& key, std::string_view kind,
                                          uint32_t id) const {
  // A group of the block deck is named as what it is; a set, as the /SET/GENERAL it is.
  if (!conversion_->FindTarget("/SET", id)) {
    if (const Target group = FindBlockGroup(*conversion_, kind, id)) return Refer(key, group);
  }
  return Refer(key, "/SET/GENERAL", id);
}

// Without a converted set the attribute is left as it was and nothing is told; the overload that
// takes the card notes the missing set.
const Target& Target::ReferToSet(const Key& key, std::string_view kind, uint32_t source_id) const {
  // Never bound to a set that took the id for another card.
  return IfValid([&] {
    const std::optional<uint32_t> found = FindConvertedSetId(*conversion_, kind, source_id);
    if (found) ReferToConvertedSet(key, kind, *found);
  });
}

const Target& Target::ReferToSet(const Key& key, std::string_view kind, const Source& card,
                                 const Key& field) const {
  const uint32_t source_id = card.Id(field);
  return IfValid([&] {
    // A blank field names no set, so it is not noted as missing.
    if (source_id == 0) return;
    const std::optional<uint32_t> id = FindConvertedSetId(*conversion_, kind, source_id);
    if (!id) {
      conversion_->missing_cards.NoteField(*conversion_, card, SetKindName(kind), source_id,
                                           field.name);
      return;
    }
    // A group of the block deck whose every node the deck lacks leaves the card acting on none;
    // one that acts on it alone is left out, and told so, at the end.
    if (kind == "*SET_NODE" && !ActsOnTheGroupAlone(keyword(), key.name))
      TellGroupOfLackingNodes(*conversion_, card, field.name,
                              FindConvertedSet(*conversion_, kind, source_id),
                              "the " + std::string(keyword()) + " made of it acts on none of them");
    // Written even when the message above was told: the card keeps its reference to the group.
    ReferToConvertedSet(key, kind, *id);
  });
}

// A curve keeps its deck id as a /FUNCT, so the id is written unchanged once the deck is known to
// have the curve.
const Target& Target::ReferToCurve(const Key& key, uint32_t source_id) const {
  return IfValid([&] {
    if (source_id != 0 && HasDeckCurve(*conversion_, source_id)) Refer(key, "/FUNCT", source_id);
  });
}

const Target& Target::ReferToCurve(const Key& key, const Source& card, const Key& field) const {
  const uint32_t source_id = card.Id(field);
  return IfValid([&] {
    if (source_id == 0) return;
    if (!HasDeckCurve(*conversion_, source_id)) {
      // The row goes along with the field, so that the note can point at the right one where the
      // field is an array.
      conversion_->missing_cards.NoteField(*conversion_, card, "curve", source_id, field.name,
                                           RowOf(field));
      return;
    }
    // Once a table is told of in the curve's place, no reference to a /FUNCT is written.
    if (TellsTableWhereACurveStands(key, card, field.name, source_id)) return;
    Refer(key, "/FUNCT", source_id);
  });
}

bool Target::TellsTableWhereACurveStands(const Key& key, const Source& card, std::string_view field,
                                         uint32_t source_id) const {
  return IsValid() &&
         sdiD2Q::TellsTableWhereACurveStands(*conversion_, card, field, source_id, *this, key);
}

const Target& Target::LogFrom(const sdi::EntityRead& origin) const {
  return IfValid([&] { conversion_->log.Add(*this, {origin.GetHandle()}); });
}

const Target& Target::Renumber(uint32_t new_id) const {
  // Read before the change, as `id()` gives the new one afterwards. Where the new id is refused,
  // the record of ids in use stays as it was.
  const uint32_t old_id = id();
  if (!edit().SetId(new_id)) return *this;
  conversion_->new_ids.Released(keyword(), old_id);
  conversion_->new_ids.Taken(keyword(), new_id);
  return *this;
}

void Target::Remove() const {
  IfValid([&] {
    conversion_->log.Remove(*this);
    // Lists are kept under the entity's object pointer, so one left behind could be given for a
    // later set at the same address.
    conversion_->set_node_lists.Forget(handle_);
    conversion_->target_view().RemoveEntity(handle_);
    conversion_->new_ids.Released(keyword(), id());
  });
}

}  // namespace quarion::sdiD2Q

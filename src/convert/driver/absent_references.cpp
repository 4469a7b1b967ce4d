#include "convert/driver/absent_references.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The families whose references the check covers.
constexpr std::string_view kCheckedFamilies[] = {
    "*MAT_",     "*EOS_",  "*SECTION_", "*PART",     "*AIRBAG_",   "*INITIAL_",
    "*ELEMENT_", "*LOAD_", "*DAMPING_", "*CONTROL_", "*BOUNDARY_",
};

/// What a message calls the instances of a referenced type, where not by its keyword.
constexpr std::pair<std::string_view, std::string_view> kKindNames[] = {
    {"*MAT", "material"},
    {"*SECTION", "section"},
    {"*EOS", "equation of state"},
    {"*HOURGLASS", "hourglass control"},
    {"*DEFINE_COORDINATE", "coordinate system"},
    {"*DEFINE_VECTOR", "vector"},
    {"*DEFINE_BOX", "box"},
    {"*INTEGRATION", "integration rule"},
};

/// Instances that make nothing without being used, as solver settings and definitions do: one
/// that no part uses is told as left over, not by what it names.
bool IsSetting(std::string_view keyword) {
  for (const std::string_view setting : {"*SECTION", "*EOS", "*CONTROL"}) {
    if (keyword.starts_with(setting)) return true;
  }
  return keyword.starts_with("*MAT_") && !keyword.starts_with("*MAT_ADD_");
}

/// Whether the block model has an element of `id` of a kind that an LS-DYNA element of `keyword`
/// becomes, where the deck has none of the id: one that the block deck gives.
bool HasBlockElement(Conversion& conversion, std::string_view keyword, uint32_t id) {
  constexpr std::string_view kShells[] = {"/SHELL", "/SH3N"};
  constexpr std::string_view kSolids[] = {"/BRICK", "/TETRA4", "/TETRA10", "/BRIC20"};
  constexpr std::string_view kBeams[] = {"/BEAM", "/TRUSS", "/SPRING"};
  constexpr std::string_view kAll[] = {"/SHELL",  "/SH3N", "/BRICK", "/TETRA4", "/TETRA10",
                                       "/BRIC20", "/BEAM", "/TRUSS", "/SPRING"};
  std::span<const std::string_view> kinds = kAll;
  if (keyword.starts_with("*ELEMENT_SHELL")) {
    kinds = kShells;
  } else if (keyword.starts_with("*ELEMENT_SOLID")) {
    kinds = kSolids;
  } else if (keyword.starts_with("*ELEMENT_BEAM")) {
    kinds = kBeams;
  } else if (keyword.starts_with("*ELEMENT_DISCRETE")) {
    kinds = std::span(kBeams).last(1);
  }
  return std::ranges::any_of(
      kinds, [&](std::string_view kind) { return conversion.FindTarget(kind, id).IsValid(); });
}

/// Whether the part that a card of `keyword` names is the rigid body it acts on.
bool ActsOnRigidBody(std::string_view keyword) {
  constexpr std::string_view kOnRigidBodies[] = {
      "*BOUNDARY_PRESCRIBED_MOTION_RIGID", "*LOAD_RIGID_BODY",
      "*INITIAL_VELOCITY_RIGID_BODY",      "*DAMPING_RELATIVE",
      "*DAMPING_FREQUENCY_RANGE",          "*CONSTRAINED_JOINT_STIFFNESS"};
  return std::ranges::any_of(kOnRigidBodies,
                             [&](std::string_view on) { return keyword.starts_with(on); });
}

bool IsChecked(std::string_view keyword) {
  return std::ranges::any_of(kCheckedFamilies,
                             [&](std::string_view family) { return keyword.starts_with(family); });
}

}  // namespace

void AbsentReferences::Take(const Source& instance) {
  instance_begins_ = absent_.size();
  if (IsChecked(instance.keyword())) (void)TakeAs(instance, false);
}

std::vector<std::string> AbsentReferences::FieldsOfLast() const {
  std::vector<std::string> fields;
  for (size_t at = instance_begins_; at < absent_.size(); ++at) fields.push_back(absent_[at].field);
  return fields;
}

bool AbsentReferences::TakeUnconverted(const Source& instance) {
  if (!IsChecked(instance.keyword()) || IsSetting(instance.keyword())) return false;
  return TakeAs(instance, true);
}

bool AbsentReferences::TakeAs(const Source& instance, bool is_unconverted) {
  const size_t before = instance_begins_ = absent_.size();
  Check(instance, instance, is_unconverted);
  if (const NOXPreObject* own = instance.GetInstance()) {
    const auto& subobjects = own->GetSubObjects();
    for (size_t at = 0; at < subobjects.size(); ++at) {
      // A sub-object is found through its instance, and shares its type; its fields are the
      // instance's at its row.
      if (subobjects[at])
        Check(instance,
              Source({instance.GetModelView(), {instance.GetType(), subobjects[at].get()}}),
              is_unconverted, static_cast<int>(at));
    }
  }
  if (absent_.size() == before) return false;
  if (is_unconverted) return true;
  std::vector<uint32_t> ids;
  for (size_t at = before; at < absent_.size(); ++at) ids.push_back(absent_[at].first);
  Unlink(instance, ids);
  return true;
}

void AbsentReferences::Check(const Source& instance, const Source& holder, bool is_unconverted,
                             int subobject) {
  references_.EachReference(
      holder, [&](const std::string& field, uint32_t row, const sdiValueEntity& reference) {
        const std::string what = AbsentKind(instance, reference);
        // A message about the row that holds the reference tells it as well as one about the card.
        if (what.empty() || conversion_.IsIdTold(instance, reference.id) ||
            conversion_.IsIdTold(holder, reference.id))
          return;
        // The rows of one field count together: the first that the model lacks is told.
        // The instance's own stand at the end.
        const auto own = absent_.begin() + static_cast<std::ptrdiff_t>(instance_begins_);
        const auto found = std::find_if(
            own, absent_.end(), [&](const Absent& absent) { return absent.field == field; });
        // A sub-object's field is named by the card that holds it.
        sdiValue value;
        const bool is_array = holder.GetValue(Key(field), value) && value.GetArrayLength() > 0;
        // A sub-object's field stands at the sub-object's card, its row of the instance.
        const bool is_own = holder.GetHandle() == instance.GetHandle();
        const int at = !is_own ? subobject : is_array ? static_cast<int>(row) : -1;
        if (found != absent_.end()) {
          ++found->count;
          if (std::ranges::find(found->ids, reference.id) == found->ids.end()) {
            found->ids.push_back(reference.id);
            found->rows.push_back(at);
          }
          return;
        }
        absent_.push_back({instance,
                           field,
                           DeckFieldName(holder, field),
                           what,
                           reference.id,
                           1,
                           is_unconverted,
                           is_own,
                           at,
                           {reference.id},
                           {at}});
      });
}

size_t AbsentReferences::NamedBy(const Absent& absent) {
  std::vector<uint32_t> named;
  const auto take = [&](const Source& holder) {
    references_.EachReference(
        holder, [&](const std::string& field, uint32_t, const sdiValueEntity& reference) {
          if (field == absent.field) named.push_back(reference.id);
        });
  };
  if (absent.is_own) {
    take(absent.instance);
  } else if (const NOXPreObject* own = absent.instance.GetInstance()) {
    for (const auto& subobject : own->GetSubObjects()) {
      if (subobject)
        take(
            Source({absent.instance.GetModelView(), {absent.instance.GetType(), subobject.get()}}));
    }
  }
  std::ranges::sort(named);
  return static_cast<size_t>(std::ranges::unique(named).begin() - named.begin());
}

std::string AbsentReferences::AbsentKind(const Source& instance, const sdiValueEntity& reference) {
  const sdi::ModelViewRead& deck = conversion_.source_view();
  const sdi::EntityType type = deck.GetReferencedType(reference.type);
  if (type == 0) return {};
  // One whose field the read refused is not converted: the field names what the model lacks,
  // unless the deck gives the id again on a card that the model holds.
  if (conversion_.FindKept(type, reference.id)) return {};
  const uint32_t id = reference.id;
  switch (deck.GetEntityKind(type)) {
    case sdi::EntityKind::kNode:
      return conversion_.HasGivenNode(id) ? std::string() : "node";
    case sdi::EntityKind::kElement:
      return HasBlockElement(conversion_, deck.GetKeyword(type), id) ? std::string() : "element";
    case sdi::EntityKind::kOther:
      break;
  }
  const std::string& keyword = deck.GetKeyword(type);
  // A mass's own number is typed as an element of no kind, which the view does not serve. A
  // sub-object, which a row of its instance names, has no family: it is checked with its instance
  // (`TakeAs`), and a walk of every family for each row would cost the square of their count.
  if (keyword == "*ELEMENT" || keyword.empty()) return {};
  // A keyword that no descriptor reads stands in its family as a card, whose id it carries; one
  // kept as its lines, as their first field.
  for (const Source& card : conversion_.SourcesOfFamily(keyword)) {
    if (card.id() == id || card.IdOfLines() == id) return {};
    for (const char* own : {"MID", "SECID"}) {
      if (card.OwnFieldId(own) == id) return {};
    }
  }
  // A field that may name a curve or a table names either by the family's own type.
  if (keyword == "*DEFINE" || keyword.starts_with("*DEFINE_CURVE") ||
      keyword.starts_with("*DEFINE_TABLE"))
    return HasDeckCurve(conversion_, id) ? std::string() : "curve";
  if (keyword.starts_with("*SET_"))
    return FindConvertedSetId(conversion_, keyword, id) ? std::string() : SetKindName(keyword);
  // The sensors' type holds *PART_SENSOR beside the belt's sensors, and may be named by it.
  if (keyword.ends_with("_SENSOR")) return "sensor";
  // A part, a system or a box that the block deck gives.
  if (IsInBlockDeck(conversion_, keyword, id)) return {};
  // LS-DYNA numbers a nodal rigid body among the parts, and a card that acts on a rigid body takes
  // one by that id.
  if (keyword.starts_with("*PART") && conversion_.FindSource("*CONSTRAINED_NODAL_RIGID_BODY", id) &&
      (ActsOnRigidBody(instance.keyword()) || IsPartSetOfRigidBodies(conversion_, instance)))
    return {};
  if (keyword.starts_with("*PART")) return "part";
  for (const auto& [stem, name] : kKindNames) {
    if (keyword.starts_with(stem)) return std::string(name);
  }
  return keyword;
}

void AbsentReferences::Unlink(const Source& instance, const std::vector<uint32_t>& ids) {
  sdi::ModelViewEdit& model = conversion_.target_view();
  for (const sdi::HandleRead made : conversion_.log.TargetsOf(instance.GetHandle())) {
    const Target target(conversion_, made);
    for (const Key& key : target.GetAttributeKeys()) {
      sdiValue value;
      if (!target.GetValue(key, value) || !value.IsReference()) continue;
      sdiValueEntity reference;
      for (uint32_t row = 0; row < std::max(value.GetArrayLength(), 1u); ++row) {
        if (!value.GetValue(reference, row) || std::ranges::find(ids, reference.id) == ids.end() ||
            model.Find(reference))
          continue;
        const Key at = value.GetArrayLength() == 0 ? key : At(key, row);
        target.Set(at, sdiValueEntity(reference.type, 0));
      }
    }
  }
}

void AbsentReferences::Tell() {
  for (const Absent& absent : absent_) {
    // Each id that the field names and the model lacks is named, in one message for the field;
    // of a card not converted, a set that the deck gives in a form not converted as such.
    if (absent.is_unconverted) {
      // Of a card not converted for another cause, the list may name ids that the deck has.
      conversion_.missing_cards.NoteIdsNotConverted(conversion_, absent.instance, absent.what,
                                                    absent.ids, absent.deck_field, absent.field,
                                                    absent.rows, NamedBy(absent));
      continue;
    }
    if (absent.ids.size() > 1) {
      MissingMembers missing;
      for (size_t at = 0; at < absent.ids.size(); ++at)
        missing.Note(absent.what, absent.ids[at], absent.deck_field, absent.field, absent.rows[at]);
      missing.Tell(conversion_, absent.instance);
      continue;
    }
    conversion_.missing_cards.NoteWith(conversion_, absent.instance, absent.what, absent.first,
                                       absent.deck_field, kFieldNamesMissing, {}, absent.field,
                                       absent.row);
  }
  absent_.clear();
  conversion_.missing_cards.Tell(conversion_);
}

}  // namespace quarion::sdiD2Q

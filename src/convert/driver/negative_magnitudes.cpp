#include "convert/driver/negative_magnitudes.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/keyword_forms.hpp"
#include "convert/core/messages.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/target.hpp"
#include "convert/properties/property_pass.hpp"
#include "descriptor/format/attribute.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/text/format.hpp"
#include "sdi/selection.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A density, modulus or thickness that is negative, held as it stands by a block entity: the
/// entity's name, the deck's field, its value, the block entity, its attribute and what the field
/// is ("density").
constexpr Message kNegativeMagnitude{306, MessageLevel::kError, true};

/// A density, Young's modulus or shell thickness of 0, held so by the block entity made from the
/// card, where no element gives its own: no run can take it. The entity's name, the deck's field,
/// the block entity, its attribute, what the field is, and the end.
constexpr Message kZeroMagnitude{311, MessageLevel::kError, true};

/// The deck's fields that hold a magnitude, by their names in the deck, and what each is. Where a
/// 0 leaves no run possible, the block attributes that hold it so.
struct Magnitude {
  std::string_view keyword;
  std::string_view field;
  std::string_view what;
  std::array<std::string_view, 2> zero_holders = {};
};
constexpr Magnitude kMagnitudes[] = {
    {"*MAT", "RO", "density", {"RHO_I", "MAT_RHO"}},
    {"*MAT", "RHO", "density", {"RHO_I", "MAT_RHO"}},
    {"*MAT", "E", "Young's modulus", {"E", ""}},
    {"*MAT", "EA", "Young's modulus"},
    {"*MAT", "EB", "Young's modulus"},
    {"*MAT", "EC", "Young's modulus"},
    {"*SECTION_SHELL", "T1", "thickness", {"THICK", "Thick"}},
    {"*SECTION_SHELL", "T2", "thickness"},
    {"*SECTION_SHELL", "T3", "thickness"},
    {"*SECTION_SHELL", "T4", "thickness"},
    {"*PART_COMPOSITE", "THICK", "thickness"},
    // LS-DYNA counts the points through the thickness by NIP, and a rule of its own by QR/IRID.
    {"*SECTION_SHELL", "NIP", "count of integration points"},
    {"*SECTION_TSHELL", "NIP", "count of integration points"}};

/// The attribute of `made` that holds `value` as a number of its own, a whole one for a count;
/// empty for none.
std::string HolderOf(const Target& made, double value, bool is_count) {
  for (const sdi::AttributeKey& key : made.GetAttributeKeys()) {
    sdiValue held;
    double number = 0;
    int count = 0;
    if (!made.GetValue(key, held) || held.IsArray()) continue;
    if (is_count ? held.GetValue(count) && count == value
                 : held.GetValue(number) && number == value)
      return key.name;
  }
  return {};
}

/// A value that a block entity holds as it stands: the card, its deck field, the value, the block
/// entity and its attribute, what the field is, and for a zero what is left without it.
struct HeldValue {
  Source card;
  DeckField field;
  double value = 0;
  std::string made;
  std::string holder;
  std::string_view what;
  std::string end;
  /// Of a list, the row that gives the value, at whose line it is told; -1 for a scalar.
  int row = -1;
};

/// Whether the part weighs by its own card: by *PART_INERTIA, or by a density.
bool IsPartOfMass(Conversion& conversion, const Source& part) {
  if (!part) return false;
  if (part.Has("INERTIA")) return true;
  const Source material = conversion.FindSource("*MAT", part.Id(Maybe("MID")));
  return material && material.Real(Maybe("RO")) != 0;
}

/// The masses that the deck adds to its rigid parts besides their densities: LS-DYNA gives a
/// rigid body the mass of an *ELEMENT_MASS_PART on its part, or on a set of parts that holds it,
/// of an *ELEMENT_MASS or *ELEMENT_MASS_NODE_SET on a node of its elements, and of the nodes that
/// *CONSTRAINED_EXTRA_NODES adds to it, which weigh by such a mass or by an element of a part that
/// weighs. Looked at only for a rigid part of no density.
class AddedMasses {
 public:
  explicit AddedMasses(Conversion& conversion) : conversion_(conversion) {
    for (const Source& mass : conversion.Sources("*ELEMENT_MASS")) {
      if (!forms::kElementMass.Takes(mass.keyword())) continue;
      if (mass.Has("PART")) {
        const double added = mass.Real("ADDMASS"), final = mass.Real("FINMASS");
        if (added == 0 && final == 0) continue;
        if (!mass.Has("SET")) {
          parts_.push_back(conversion.ConvertedPartId(mass.Id("ID")));
        } else if (const Target set = FindConvertedSet(conversion, "*SET_PART", mass.Id("ID"))) {
          const IdList members = set.keyword().starts_with("/SET")
                                     ? GetSetPartIds(conversion, set)
                                     : GetGroupPartIds(conversion, set);
          parts_.insert(parts_.end(), members.begin(), members.end());
        }
      } else if (mass.Has("NODE_SET")) {
        if (mass.Real("MASS") == 0) continue;
        if (const Target set = FindConvertedSet(conversion, "*SET_NODE", mass.Id("ID"))) {
          const IdList members = GetSetNodeIds(conversion, set);
          nodes_.insert(nodes_.end(), members.begin(), members.end());
        }
      } else {
        const IdList nodes = mass.Ids("ID");
        const std::vector<double> masses = mass.Reals("MASS");
        for (size_t i = 0; i < nodes.size() && i < masses.size(); ++i) {
          if (masses[i] != 0) nodes_.push_back(nodes[i]);
        }
      }
    }
    EraseDuplicateIds(parts_);
    EraseDuplicateIds(nodes_);
    for (const Source& extra : conversion.SourcesOfFamily("*CONSTRAINED_EXTRA_NODES")) {
      IdList& nodes = extra_nodes_[extra.Id("PID")];
      if (!extra.Has("SET")) {
        nodes.push_back(extra.Id("NID"));
      } else if (const Target set = FindConvertedSet(conversion, "*SET_NODE", extra.Id("NSID"))) {
        const IdList members = GetSetNodeIds(conversion, set);
        nodes.insert(nodes.end(), members.begin(), members.end());
      }
    }
  }

  /// Whether the deck adds mass to the part, by its LS-DYNA id.
  bool Weighs(const Source& part) {
    const uint32_t converted = conversion_.ConvertedPartId(part.id());
    if (std::ranges::binary_search(parts_, converted)) return true;
    const uint32_t ids[] = {converted};
    if (!nodes_.empty() && Meet(GetPartsNodeIds(conversion_, ids), nodes_)) return true;
    const auto extra = extra_nodes_.find(part.id());
    if (extra == extra_nodes_.end()) return false;
    IdList nodes = extra->second;
    EraseDuplicateIds(nodes);
    return Meet(nodes, nodes_) || Meet(nodes, NodesOfPartsOfMass());
  }

 private:
  /// Whether two ascending lists share an id.
  static bool Meet(const IdList& one, const IdList& other) {
    auto a = one.begin();
    auto b = other.begin();
    while (a != one.end() && b != other.end()) {
      if (*a == *b) return true;
      *a < *b ? ++a : ++b;
    }
    return false;
  }

  /// The nodes of the elements of every part that weighs by its own card, ascending.
  const IdList& NodesOfPartsOfMass() {
    if (!nodes_of_parts_of_mass_) {
      IdList parts;
      for (const Source& part : conversion_.Sources("*PART")) {
        if (!IsPartOfMass(conversion_, part)) continue;
        const IdList block_parts = conversion_.ConvertedPartIds({part.id()});
        parts.insert(parts.end(), block_parts.begin(), block_parts.end());
      }
      EraseDuplicateIds(parts);
      nodes_of_parts_of_mass_ = GetPartsNodeIds(conversion_, parts);
    }
    return *nodes_of_parts_of_mass_;
  }

  Conversion& conversion_;
  /// By their converted ids, ascending.
  IdList parts_;
  IdList nodes_;
  std::map<uint32_t, IdList> extra_nodes_;
  std::optional<IdList> nodes_of_parts_of_mass_;
};

/// The deck's parts that *CONSTRAINED_RIGID_BODIES and its _SET form join into bodies: LS-DYNA
/// merges a main part with the part, or each part of the set, that a card joins to it, and a card
/// joins whatever the cards before joined to either.
class JoinedRigidParts {
 public:
  explicit JoinedRigidParts(Conversion& conversion) {
    for (const Source& card : conversion.SourcesOfFamily("*CONSTRAINED_RIGID_BODIES")) {
      const uint32_t main = card.Id(Maybe("PIDL"));
      if (card.base_keyword() != "*CONSTRAINED_RIGID_BODIES_SET") {
        Join(main, card.Id(Maybe("PIDC")));
        continue;
      }
      // The set's parts as the conversion has them, by their converted ids: of a part set of the
      // deck, or of a group of parts of the block deck.
      const Target set = FindConvertedSet(conversion, "*SET_PART", card.Id(Maybe("PIDC")));
      if (!set) continue;
      const IdList members = set.keyword().starts_with("/SET") ? GetSetPartIds(conversion, set)
                                                               : GetGroupPartIds(conversion, set);
      for (const Source& part : conversion.Sources("*PART")) {
        if (std::ranges::binary_search(members, conversion.ConvertedPartId(part.id())))
          Join(main, part.id());
      }
    }
  }

  /// The parts of the body that holds `part`, itself among them.
  std::vector<uint32_t> BodyOf(uint32_t part) const {
    std::vector<uint32_t> body{part};
    for (size_t at = 0; at < body.size(); ++at) {
      for (const auto& [one, other] : joins_) {
        const uint32_t next = one == body[at] ? other : other == body[at] ? one : 0;
        if (next != 0 && std::ranges::find(body, next) == body.end()) body.push_back(next);
      }
    }
    return body;
  }

 private:
  void Join(uint32_t one, uint32_t other) {
    if (one != 0 && other != 0 && one != other) joins_.emplace_back(one, other);
  }

  std::vector<std::pair<uint32_t, uint32_t>> joins_;
};

/// Whether a 0 of `field` on `card` is meant, or made up for elsewhere: a null material's E serves
/// its contacts alone, a rigid body's modulus too, a belt's E the bending of shell belts alone,
/// and a rigid part of *PART_INERTIA takes its mass from there, as one that the deck adds mass to
/// (`AddedMasses`) weighs by that mass, and one that *CONSTRAINED_RIGID_BODIES or its _SET form
/// joins, by itself or through others, to a part that weighs takes the body's. The thickness of a
/// shell formulation that no block shell has is told with it.
bool IsZeroMeant(Conversion& conversion, const Source& card, std::string_view what) {
  if (card.base_keyword() == "*SECTION_SHELL") {
    // A formulation that no block shell has is told with what its property takes of the
    // thickness (200325). Read unnoted: the property pass says whether ELFORM is converted.
    sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(conversion.source_view());
    sdi::ReadObserver* const noted = view.SetReadObserver(nullptr);
    const int form = card.Int(Maybe("LSD_ELFORM"));
    view.SetReadObserver(noted);
    return IsFormulationOfNoBlockShell(form);
  }
  if (card.HasAny({"*MAT_NULL", "*MAT_009", "*MAT_SEATBELT", "*MAT_B01"})) return what != "density";
  if (!card.HasAny({"*MAT_RIGID", "*MAT_020"})) return false;
  if (what != "density") return true;
  for (const Source& part : conversion.Sources("*PART")) {
    if (part.Has("INERTIA") && part.Id(Maybe("MID")) == card.id()) return true;
  }
  const JoinedRigidParts joined(conversion);
  AddedMasses added(conversion);
  for (const Source& part : conversion.Sources("*PART")) {
    if (part.Id(Maybe("MID")) != card.id()) continue;
    for (const uint32_t other : joined.BodyOf(part.id())) {
      const Source body_part = conversion.FindSource("*PART", other);
      if (IsPartOfMass(conversion, body_part) || (body_part && added.Weighs(body_part)))
        return true;
    }
  }
  return false;
}

/// The first shell of a part of `section` whose block part takes `property` and that gives no
/// thickness of its own, which takes the property's 0, as "shell 5 of part 1 (p)"; empty where
/// every such shell gives its own. A rigid part of *PART_INERTIA weighs by that card, and its
/// shells' thickness gives it no mass.
std::string ShellTakingThickness(Conversion& conversion, const Source& section,
                                 const Target& property) {
  for (const Source& part : conversion.Sources("*PART")) {
    if (part.Id(Maybe("SECID")) != section.id()) continue;
    if (part.Has("INERTIA")) {
      const Source material = conversion.FindSource("*MAT", part.Id(Maybe("MID")));
      if (material && material.HasAny({"*MAT_RIGID", "*MAT_020"})) continue;
    }
    const Target made = conversion.PartMadeFrom(part);
    if (!made || made.Id(Maybe("prop_ID")) != property.id()) continue;
    for (const sdi::ElementRead& element : sdi::SelectionElementRead(made)) {
      const std::string keyword = element.GetKeyword();
      if (keyword != "/SHELL" && keyword != "/SH3N") continue;
      if (element.GetThickness() == 0)
        return Printf("shell %u of %s", element.GetId(), EntityName(part, "part"));
    }
  }
  return {};
}

/// The magnitude that the deck's field of that attribute holds; null for none.
const Magnitude* MagnitudeOf(const Source& card, std::string_view keyword,
                             std::string_view attribute, DeckField& field) {
  field = DeckFieldName(card, attribute);
  const auto magnitude = std::ranges::find_if(kMagnitudes, [&](const Magnitude& magnitude) {
    return magnitude.keyword == keyword && magnitude.field == field;
  });
  return magnitude == std::end(kMagnitudes) ? nullptr : &*magnitude;
}

/// The same for each row of a list that holds a magnitude, each held by a block entity of its own,
/// as the thickness of each ply of a composite part: told by the row's own field.
void FindNegativeRowsOf(Conversion& conversion, const Source& card, std::string_view keyword,
                        const std::string& attribute, std::vector<sdi::HandleRead> made,
                        std::vector<HeldValue>& found) {
  DeckField whole;
  const Magnitude* magnitude = MagnitudeOf(card, keyword, attribute, whole);
  if (!magnitude) return;
  const std::vector<double> values = card.Reals(attribute);
  for (size_t row = 0; row < values.size(); ++row) {
    if (!(values[row] < 0)) continue;
    for (auto holder_of = made.begin(); holder_of != made.end(); ++holder_of) {
      const Target as(conversion, *holder_of);
      std::string holder = HolderOf(as, values[row], false);
      if (holder.empty()) continue;
      const int at = static_cast<int>(row);
      found.push_back({card, DeckFieldName(card, attribute, at), values[row],
                       EntityName(as.keyword(), as.id()), std::move(holder), magnitude->what, "",
                       at});
      made.erase(holder_of);
      break;
    }
  }
}

void FindNegativesOf(Conversion& conversion, const Source& card, std::string_view keyword,
                     const std::vector<sdi::HandleRead>& made, std::vector<HeldValue>& found) {
  // A shell's four corner thicknesses may make one of the block: told once, by the first.
  std::vector<std::string> told;
  for (const sdi::AttributeKey& key : card.GetAttributeKeys()) {
    sdiValue given;
    double value = 0;
    int count = 0;
    if (!card.GetValue(key, given)) continue;
    if (given.IsArray()) {
      FindNegativeRowsOf(conversion, card, keyword, key.name, made, found);
      continue;
    }
    // A count is whole.
    const bool is_count = !given.GetValue(value) && given.GetValue(count);
    if (is_count) value = count;
    if (!(value < 0)) continue;
    DeckField field;
    const Magnitude* magnitude = MagnitudeOf(card, keyword, key.name, field);
    if (!magnitude) continue;
    for (const sdi::HandleRead handle : made) {
      const Target as(conversion, handle);
      if (std::string holder = HolderOf(as, value, is_count); !holder.empty()) {
        if (std::ranges::find(told, holder) != told.end()) break;
        told.push_back(holder);
        found.push_back({card, field, value, EntityName(as.keyword(), as.id()), std::move(holder),
                         magnitude->what, ""});
        break;
      }
    }
  }
}

/// A 0, given or blank, that a block entity made from the card holds by the attribute of that
/// magnitude. A section's thickness is told where a shell of the property gives none of its own.
void FindZerosOf(Conversion& conversion, const Source& card, std::string_view keyword,
                 const std::vector<sdi::HandleRead>& made, std::vector<HeldValue>& found) {
  const KdDescriptor_t* descriptor = card.GetDescriptor();
  if (!descriptor) return;
  for (int ikeyword = descriptor->getFirstIKeyword(); ikeyword != 0;
       ikeyword = descriptor->getNextIKeyword(ikeyword)) {
    if (descriptor->getValueType(ikeyword) != ValueType::kFloat) continue;
    const std::string& attribute = descriptor->getSKeyword(ikeyword);
    DeckField field;
    const Magnitude* magnitude = MagnitudeOf(card, keyword, attribute, field);
    if (!magnitude || magnitude->zero_holders[0].empty()) continue;
    // LS-DYNA reads a blank field of no default as 0, and a card left out as blank. The reader
    // tells the fields of a card left out (100212) as read 0; that the model cannot run on it is
    // this error's, which says why the value is 0.
    if (card.Real(Maybe(attribute)) != 0 || IsZeroMeant(conversion, card, magnitude->what))
      continue;
    const bool left_out = conversion.IsFieldLeftOut(card, attribute);
    for (const sdi::HandleRead handle : made) {
      const Target as(conversion, handle);
      // A void shell's thickness serves its contacts alone.
      if (as.Has("/PROP/TYPE0")) continue;
      const KdDescriptor_t* held = as.GetDescriptor();
      const auto holder = std::ranges::find_if(magnitude->zero_holders, [&](auto name) {
        return !name.empty() && held && held->getIKeyword(name) > 0 &&
               as.Real(Maybe(std::string(name))) == 0;
      });
      if (holder == magnitude->zero_holders.end()) continue;
      std::string end;
      if (magnitude->what == "thickness") {
        const std::string shell = ShellTakingThickness(conversion, card, as);
        if (shell.empty()) continue;
        end = Printf(", and %s gives none of its own", shell);
      }
      if (left_out)
        end += Printf("; the deck leaves out the card that holds %s",
                      static_cast<const std::string&>(field).c_str());
      found.push_back({card, field, 0, EntityName(as.keyword(), as.id()), std::string(*holder),
                       magnitude->what, end});
      break;
    }
  }
}

/// Tells each group of `found`, the cards of one keyword that give one field so, at the deck's
/// first, with the others in the deck's order.
void TellInGroups(Conversion& conversion, Message message, const std::vector<HeldValue>& found,
                  bool is_zero) {
  const auto same_group = [](const HeldValue& a, const HeldValue& b) {
    return a.card.keyword() == b.card.keyword() &&
           static_cast<const std::string&>(a.field) == static_cast<const std::string&>(b.field);
  };
  const auto groups = Conversion::GroupsInDeckOrder(
      found, same_group, [](const HeldValue& value) -> const Source& { return value.card; });
  for (const std::vector<const HeldValue*>& group : groups) {
    const HeldValue& lead = *group.front();
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const HeldValue* each : group) {
      const std::string other = each->value == lead.value ? "" : Printf("%g", each->value);
      conversion.AddToRoll(roll, each->card, other, each->field.attribute);
    }
    const size_t before = conversion.MessageCount();
    if (is_zero) {
      conversion.ReportAbout(message, lead.card, lead.field, lead.made, lead.holder,
                             std::string(lead.what), lead.end);
    } else if (lead.row >= 0) {
      conversion.ReportAboutAt(conversion.FieldLine(lead.card, lead.field.attribute, lead.row),
                               message, lead.card, std::string(lead.field),
                               Printf("%g", lead.value), lead.made, lead.holder,
                               std::string(lead.what));
    } else {
      conversion.ReportAbout(message, lead.card, lead.field, Printf("%g", lead.value), lead.made,
                             lead.holder, std::string(lead.what));
    }
    conversion.AppendRoll(before, roll);
  }
}

}  // namespace

void TellNegativeMagnitudes(Conversion& conversion) {
  std::vector<HeldValue> negatives, zeros;
  for (const std::string_view keyword :
       {"*MAT", "*SECTION_SHELL", "*SECTION_TSHELL", "*PART_COMPOSITE"}) {
    for (const Source& card : conversion.Sources(keyword)) {
      const std::vector<sdi::HandleRead> made = conversion.log.TargetsOf(card.GetHandle());
      if (made.empty()) continue;
      FindNegativesOf(conversion, card, keyword, made, negatives);
      FindZerosOf(conversion, card, keyword, made, zeros);
    }
  }
  TellInGroups(conversion, kNegativeMagnitude, negatives, false);
  TellInGroups(conversion, kZeroMagnitude, zeros, true);
}

}  // namespace quarion::sdiD2Q

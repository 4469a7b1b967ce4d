#include "convert/core/field_census.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <utility>

#include "descriptor/format/attribute.hpp"
#include "descriptor/format/card.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A field that has no effect on the block model, on keywords that begin with `keyword` (any
/// keyword when it is empty).
struct NoEffect {
  std::string_view keyword;
  std::string_view field;
  std::string_view reason;
};

/// A field that ends in "*" stands for every field that begins so.
constexpr NoEffect kNoEffect[] = {
    {"", "LSD_TitleOpt", "whether the keyword has a title; its name tells"},
    {"", "HAS_*", "whether the deck gave an optional card or option; its values are read as such"},
    {"", "SSID_type", "the kind of the side's reference, which follows its type code SSTYP"},
    {"", "MSID_type", "the kind of the side's reference, which follows its type code MSTYP"},
    {"", "SID_type", "the kind of the reference, which follows its type code"},
    {"", "SD1_type", "the kind of the reference, which follows its type code"},
    {"", "SD2_type", "the kind of the reference, which follows its type code"},
    {"", "SID3_type", "the kind of the reference, which follows its type code"},
    {"", "CARD_MPP_EXISTS", "whether the deck gave the optional card; its values are read as such"},
    {"", "ECHANGE_OPTION", "the option word of the keyword, which its name tells"},
    {"", "axisOptFlag", "which axis fields the cards hold; the fields are read as such"},
    {"*CONTROL_PARALLEL", "NCPU", "the number of processors is the run's, not the model's"},
    {"*DAMPING_GLOBAL", "VALDAMP", "with a curve, the damping follows the curve alone"},
    {"*CONSTRAINED_JOINT", "RAID", "the body whose axes the joint's force output follows"},
    {"*CONSTRAINED_JOINT", "LST", "whether RAID names a rigid body or an accelerometer"},
    {"*CONSTRAINED_JOINT_STIFFNESS", "PIDA",
     "the first body, which the nodes of the joint that JID names give; read to find the joints "
     "where JID is blank"},
    {"*CONSTRAINED_JOINT_STIFFNESS", "PIDB",
     "the second body, which the nodes of the joint that JID names give; read to find the joints "
     "where JID is blank"},
    {"*CONSTRAINED_NODAL_RIGID_BODY", "CON1",
     "a constraint that CMO 0 does not apply; read where CMO is 1 or -1"},
    {"*CONSTRAINED_NODAL_RIGID_BODY", "CON2",
     "a constraint that CMO 0 does not apply; read where CMO is 1 or -1"},
    {"*BOUNDARY_PRESCRIBED_MOTION", "VID",
     "the direction of DOF 4 and 8 alone, for which it is read; the others act along global axes"},
    {"*AIRBAG_LINEAR_FLUID", "P_LIMIT", "with a curve P_LIMLC, the limit follows the curve alone"},
    {"*AIRBAG_PARTICLE", "VISFLG", "whether a display shows the particles"},
    {"*AIRBAG_PARTICLE", "NP", "the number of particles, which the block volume has none of"},
    {"*AIRBAG_PARTICLE", "NPAIR", "the number of particles, which the block volume has none of"},
    {"*AIRBAG_PARTICLE", "MARK3", "whether the deck gave the optional card; its values are read"},
    {"*AIRBAG_PARTICLE", "MARK4", "whether the deck gave the optional card; its values are read"},
    {"*CONTACT", "BCKT", "how often a parallel run sorts its contact buckets, not what it models"},
    {"*CONTACT", "MPP2", "whether the deck gave the second card of parallel options"},
    {"*RIGIDWALL_PLANAR_FORCES", "N1", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_PLANAR_FORCES", "N2", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_PLANAR_FORCES", "N3", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_PLANAR_FORCES", "N4", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_GEOMETRIC_DISPLAY", "PID", "the part that shows the wall, which is drawn only"},
    {"*DATABASE_BINARY_D3DUMP", "LSD_NR", "beside the cycles, how many restart dumps a run keeps"},
    {"*INITIAL_STRESS", "LARGE", "the width of the fields of the rows, which are read as such"},
    {"*INITIAL_STRAIN", "LARGE", "the width of the fields of the rows, which are read as such"},
};

bool HasNoEffect(std::string_view keyword, std::string_view field) {
  return std::ranges::any_of(kNoEffect, [&](const NoEffect& row) {
    const bool matches = row.field.ends_with('*')
                             ? field.starts_with(row.field.substr(0, row.field.size() - 1))
                             : field == row.field;
    return matches && keyword.starts_with(row.keyword);
  });
}

/// A field that a pass reads under another name: a read of `read_as` is a read of it.
struct ReadAs {
  std::string_view field;
  std::string_view read_as;
};

/// The axis option of a material is read as the code that its descriptor derives from it; the
/// vent coefficient field of a hybrid airbag as the option that says which of its forms it holds;
/// the history variables of the points of an initial stress, and the flag that says how they are
/// to be taken, as their number, which tells them as not converted.
constexpr ReadAs kReadAs[] = {{"AOPT", "axisOptFlag"},
                              {"LCC23_CARD", "LSD_LCIDOpt"},
                              {"hisv", "NHISV"},
                              {"HISV", "NHISV"},
                              {"IVEFLG", "NHISV"}};

/// The flag of each field that holds a number or a reference, with the two attributes between
/// which it chooses: a pass that reads either has taken the flag into account.
std::vector<std::array<int, 3>> ChoiceFlags(const KdDescriptor_t& descriptor) {
  std::vector<std::array<int, 3>> flags;
  const auto in_cell = [&](const auto& self, const Cell& cell) -> void {
    if (cell.kind == CellKind::kScalarOrObject)
      flags.push_back({cell.flag_attribute, cell.scalar_attribute, cell.object_attribute});
    for (const CellBranch& branch : cell.branches) self(self, branch.cell);
  };
  const auto in_cards = [&](const auto& self, const std::vector<Card>& cards) -> void {
    for (const Card& card : cards) {
      for (const Cell& cell : card.cells) in_cell(in_cell, cell);
      self(self, card.cards);
      for (const CardBranch& branch : card.branches) self(self, branch.cards);
    }
  };
  if (const FileFormat* format =
          descriptor.getKeywordFileFormatAtOrBelow(input_version::kLastDyna)) {
    in_cards(in_cards, format->cards);
  }
  return flags;
}

/// Which of the point (XP, YP, ZP) and the vectors a, d and v of a material's axes its axis option
/// (`axisOptFlag`: AOPT plus 1, 6 for a system) takes: the others change nothing.
bool AxisOptionIgnores(int option, std::string_view field) {
  if (field.starts_with("LSDYNA_")) field.remove_prefix(7);
  if (field.size() != 2) return false;
  const auto is = [&](char stem) {
    return stem == 'P' ? field[1] == 'P' && field[0] >= 'X' && field[0] <= 'Z'
                       : field[0] == stem && field[1] >= '1' && field[1] <= '3';
  };
  const bool point = is('P'), a = is('A'), d = is('D'), v = is('V');
  if (!point && !a && !d && !v) return false;
  switch (option) {
    case 1:  // the element's own axes
    case 6:  // a coordinate system
      return true;
    case 2:  // by a point
      return !point;
    case 3:  // by the vectors a and d
      return !a && !d;
    case 4:  // by the vector v and the normal
      return !v;
    case 5:  // by a point and the axis v of a cylinder
      return !point && !v;
    default:
      return false;
  }
}

/// The descriptor's default of the attribute as a number; 0 when it has none.
double NumberDefault(const DefaultValue* fallback) {
  if (!fallback) return 0;
  return std::visit(
      [](const auto& value) -> double {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_arithmetic_v<T>) {
          return static_cast<double>(value);
        } else {
          return 0;
        }
      },
      *fallback);
}

/// Whether the value, or any element of it, is other than the attribute's default.
bool IsGiven(const sdiValue& value, const DefaultValue* fallback) {
  const uint32_t rows = value.IsArray() ? value.GetArrayLength() : 1;
  for (uint32_t row = 0; row < rows; ++row) {
    const sdiValue element = value.IsArray() ? sdiValue(value, row) : value;
    if (element.empty()) continue;
    if (element.IsReference()) {
      sdiValueEntity reference;
      if (element.GetValue(reference) && reference.id != 0) return true;
    } else if (const auto* text = element.GetValuePtr<std::string>()) {
      const auto* default_text = fallback ? std::get_if<std::string>(fallback) : nullptr;
      if (!text->empty() && (!default_text || *text != *default_text)) return true;
    } else if (CoerceValueToDouble(element) != NumberDefault(fallback)) {
      return true;
    }
  }
  return false;
}

/// Whether the attribute holds sub-objects, whose own fields the census looks at one by one.
bool HoldsSubobjects(const KdDescriptor_t& descriptor, int ikeyword) {
  const Attribute* attribute = descriptor.findAttribute(ikeyword);
  if (!attribute || attribute->value_type != ValueType::kObject) return false;
  return attribute->object_type == type_code::kSubobject ||
         std::ranges::any_of(descriptor.getSubobjectRecords(), [&](const SubobjectRecord& record) {
           return record.attribute == ikeyword;
         });
}

/// Lists the unread fields of the consumed keyword instances, and of all their sub-objects.
class Census {
 public:
  explicit Census(const FieldReads& reads) : reads_(reads) {}

  void Take(const Source& instance) {
    std::vector<sdi::HandleRead> readers;
    Walk(instance, instance, readers);
  }

  std::vector<UnreadField> Result() && { return std::move(unread_); }

 private:
  /// The fields of `part`, the instance itself or one of its sub-objects, told under the keyword
  /// of `instance`. The converters read the rows of a sub-object through the instance that holds
  /// it, so a read of the name on any of `readers` counts.
  void Walk(const Source& instance, const Source& part, std::vector<sdi::HandleRead>& readers) {
    const KdDescriptor_t* descriptor = part.GetDescriptor();
    if (!descriptor) return;
    readers.push_back(part.GetHandle());
    const std::string keyword(instance.base_keyword());
    const int axis_option =
        descriptor->getIKeyword("axisOptFlag") > 0 ? part.Int(Maybe("axisOptFlag")) : 0;
    const auto was_read = [&](std::string_view name) {
      return std::ranges::any_of(readers, [&](sdi::HandleRead reader) {
        return reads_.WasRead(reader, name, *descriptor);
      });
    };
    const std::vector<std::array<int, 3>>& choices = ChoicesOf(*descriptor);
    const auto choice_read = [&](int ikeyword) {
      return std::ranges::any_of(choices, [&](const std::array<int, 3>& choice) {
        return choice[0] == ikeyword &&
               std::ranges::any_of(std::span(choice).subspan(1), [&](int chosen) {
                 return chosen > 0 && was_read(descriptor->getSKeyword(chosen));
               });
      });
    };
    for (const Key& key : part.GetAttributeKeys()) {
      const int ikeyword = descriptor->getIKeyword(key.name);
      // The length of an array says nothing of its own, and the rows of sub-objects are looked
      // at below.
      if (ikeyword <= 0 || descriptor->getAttributeKind(ikeyword) == AttributeKind::kSize ||
          HoldsSubobjects(*descriptor, ikeyword)) {
        continue;
      }
      if (was_read(key.name) || HasNoEffect(keyword, key.name)) continue;
      const auto alias = std::ranges::find(kReadAs, key.name, &ReadAs::field);
      if (alias != std::end(kReadAs) && was_read(alias->read_as)) continue;
      if (AxisOptionIgnores(axis_option, key.name)) continue;
      if (choice_read(ikeyword)) continue;
      sdiValue value;
      if (!part.GetValue(Maybe(key), value)) continue;
      if (!IsGiven(value, descriptor->findDefaultValue(ikeyword))) continue;
      if (listed_.emplace(keyword, key.name).second) {
        unread_.push_back({keyword, key.name, instance});
      }
    }
    if (const NOXPreObject* own = part.GetInstance()) {
      for (const PreObjectPtr& subobject : own->GetSubObjects()) {
        // A sub-object is found through its instance, and shares its type.
        if (subobject) {
          Walk(instance, Source({part.GetModelView(), {part.GetType(), subobject.get()}}), readers);
        }
      }
    }
    readers.pop_back();
  }

  const std::vector<std::array<int, 3>>& ChoicesOf(const KdDescriptor_t& descriptor) {
    auto cached = choice_flags_.find(&descriptor);
    if (cached == choice_flags_.end())
      cached = choice_flags_.emplace(&descriptor, ChoiceFlags(descriptor)).first;
    return cached->second;
  }

  const FieldReads& reads_;
  std::vector<UnreadField> unread_;
  std::set<std::pair<std::string, std::string>, std::less<>> listed_;
  std::unordered_map<const KdDescriptor_t*, std::vector<std::array<int, 3>>> choice_flags_;
};

}  // namespace

std::vector<Source> KeywordInstances(const Conversion& conversion) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  std::vector<Source> instances;
  for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
    const std::string& keyword = deck.GetKeyword(type);
    if (keyword.empty() || deck.GetEntityKind(type) != sdi::EntityKind::kOther) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&deck, keyword)) {
      if (entity.GetType() == type && entity.GetInstance()) instances.emplace_back(entity);
    }
  }
  return instances;
}

void FieldReads::OnRead(sdi::HandleRead entity, std::string_view name) {
  std::vector<std::string>& names = names_[entity.object];
  if (std::ranges::find(names, name) == names.end()) names.emplace_back(name);
}

bool FieldReads::WasRead(sdi::HandleRead entity, std::string_view name,
                         const KdDescriptor_t& descriptor) const {
  const auto found = names_.find(entity.object);
  if (found == names_.end()) return false;
  return std::ranges::any_of(found->second, [&](const std::string& read) {
    if (read == name || descriptor.getSKeywordOfSolverName(read) == name) return true;
    return std::ranges::any_of(
        descriptor.getSolverNameAlternatives(read),
        [&](const auto& alternative) { return alternative.skeyword == name; });
  });
}

bool GivesValue(const Source& entity, std::string_view field) {
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  sdiValue value;
  if (!descriptor || !entity.GetValue(Maybe(field), value)) return false;
  const int ikeyword = descriptor->getIKeyword(field);
  return IsGiven(value, ikeyword > 0 ? descriptor->findDefaultValue(ikeyword) : nullptr);
}

std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads) {
  Census census(reads);
  for (const Source& entity : KeywordInstances(conversion)) {
    const sdi::HandleRead handle = entity.GetHandle();
    if (conversion.log.IsUsed(handle) && !conversion.log.IsTold(handle)) census.Take(entity);
  }
  return std::move(census).Result();
}

}  // namespace quarion::sdiD2Q

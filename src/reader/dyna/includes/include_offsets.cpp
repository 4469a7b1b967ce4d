#include "reader/dyna/includes/include_offsets.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "descriptor/format/attribute.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

void PropagateIncludeTransformOffsets(DynaModel& model) {
  for (SubModel& include : model.includes) {
    DynaIdOffsets& sum = include.effective_offsets;
    if (include.parent_id != 0) sum = model.includes[include.parent_id - 1].effective_offsets;
    for (const DynaIdOffsetField& field : kDynaIdOffsetFields) {
      const std::int64_t own = include.offsets.*field.member;
      if (own == kDynaUnsetInteger) continue;
      sum.*field.member = static_cast<std::int32_t>(sum.*field.member + own);
    }
  }
}

/// What is no id stays: 0, the mark of a blank field, and anything negative.
std::uint32_t Shifted(std::uint32_t id, std::int32_t offset) {
  return id == 0 || id >= kDynaUnsetInteger ? id : id + offset;
}

void Shift(std::uint32_t& id, std::int32_t offset) { id = Shifted(id, offset); }

/// The ids that the offsets take out of the starter's range, which takes each as a signed 32-bit
/// integer: node 99999999 moved by 2100000000 would be served as -2094967297. Told once for each
/// kind, at its first such entity.
class IdsBeyondRange {
 public:
  /// Only the ids that `Shifted` moves count.
  static bool IsBeyond(std::uint32_t id, std::int32_t offset) {
    if (id == 0 || id >= kDynaUnsetInteger) return false;
    const std::int64_t moved = std::int64_t{id} + offset;
    return moved < 1 || moved > kDynaUnsetInteger;
  }

  /// Whether the id is beyond, which the entity's kind then counts.
  bool Note(std::string_view kind, std::uint32_t id, std::int32_t offset, const SubModel& include,
            std::uint32_t line) {
    if (!IsBeyond(id, offset)) [[likely]]
      return false;
    const std::int64_t moved = std::int64_t{id} + offset;
    auto found = std::ranges::find(kinds_, kind, &Kind::name);
    if (found == kinds_.end()) {
      kinds_.push_back({std::string(kind), id, moved, offset, &include, line});
      found = kinds_.end() - 1;
    }
    ++found->count;
    if (found->roll.IsFull()) {
      found->roll.Count();
    } else {
      found->roll.Add(id, include.deck_name, line, {}, include.copy);
    }
    return true;
  }

  void Tell() const {
    for (const Kind& kind : kinds_) {
      kind.roll.AppendTo(AddDynaMessage(
          DynaMessage::kIdBeyondRange,
          {.fileName = kind.include->deck_name, .line = kind.line, .copy = kind.include->copy},
          Printf(
              "%s %u of %s takes the id %s with the offset %d, which is %s%s", kind.name, kind.id,
              kind.include->deck_name, std::to_string(kind.moved), kind.offset,
              kind.moved < 1 ? "below 1" : "beyond 2147483647",
              kind.count == 1 ? std::string() : Printf("; %d of this kind in all", kind.count))));
    }
  }

 private:
  struct Kind {
    std::string name;
    std::uint32_t id = 0;
    std::int64_t moved = 0;
    std::int32_t offset = 0;
    const SubModel* include = nullptr;
    std::uint32_t line = 0;
    int count = 0;
    /// Each entity of the kind so taken out, in the order met.
    InstanceRoll roll = {};
  };
  std::vector<Kind> kinds_;
};

/// The cards that the configuration keeps as their lines, whose fields the reader does not know
/// (*INITIAL_STRESS_BEAM, *MESH_VOLUME, ...): an include's offsets cannot move the ids in them,
/// as LS-DYNA would, so they stand as written, but the first field of a curve form or an addition
/// to a material, which gives its id (`ShiftIdOfText`), and the id of an equation of state, which
/// the conversion moves (`Source::IdOfLines`). Told once for each keyword of each include, at its
/// first card, with the others in a roll.
class CardsOfLinesKeptAsWritten {
 public:
  void Note(const NOXPreObject& instance, const SubModel& include) {
    if (include.effective_offsets == DynaIdOffsets{} ||
        instance.ArrayIndexOf<std::string>("lines") < 0 || !noted_.insert(&instance).second) {
      return;
    }
    const std::string& keyword = instance.GetInputFullType();
    auto found = std::ranges::find_if(kinds_, [&](const Kind& kind) {
      return kind.keyword == keyword && kind.include == &include;
    });
    if (found == kinds_.end()) {
      kinds_.push_back({keyword, &include, instance.GetLine(), IsIdOfFirstFieldMoved(keyword)});
      found = kinds_.end() - 1;
    }
    ++found->count;
    if (found->roll.IsFull()) {
      found->roll.Count();
    } else {
      found->roll.Add(0, include.deck_name, instance.GetLine(), {}, include.copy);
    }
  }

  void Tell() const {
    for (const Kind& kind : kinds_) {
      kind.roll.AppendTo(AddDynaMessage(
          DynaMessage::kIdsOfLinesKeptAsWritten,
          {.fileName = kind.include->deck_name, .line = kind.line, .copy = kind.include->copy},
          Printf("%s of %s is kept as its lines, whose fields the reader does not know: the "
                 "offsets of the *INCLUDE_TRANSFORM that reads the file move %s%s",
                 kind.keyword.c_str(), kind.include->deck_name.c_str(),
                 kind.moves_first_field
                     ? "the id that its first field gives, and the ids of its other fields stand "
                       "as written"
                     : "none of the ids in it, which stand as written",
                 kind.count == 1 ? "" : Printf("; %d such cards in all", kind.count).c_str()),
          MessageLevel::kWarning));
    }
  }

 private:
  static bool IsIdOfFirstFieldMoved(std::string_view keyword) {
    if (keyword.starts_with('*')) keyword.remove_prefix(1);
    return keyword.starts_with("DEFINE_CURVE") || keyword.starts_with("DEFINE_TABLE") ||
           keyword.starts_with("DEFINE_FUNCTION") || keyword.starts_with("MAT_ADD_") ||
           keyword.starts_with("EOS_");
  }

  struct Kind {
    std::string keyword;
    const SubModel* include = nullptr;
    std::uint32_t line = 0;
    bool moves_first_field = false;
    int count = 0;
    InstanceRoll roll = {};
  };
  std::vector<Kind> kinds_;
  /// An instance may stand in the lists of two types.
  std::set<const NOXPreObject*> noted_;
};

constexpr std::string_view ElementKeyword(DynaElementCode code) {
  switch (code) {
    case DynaElementCode::kBeam: return "*ELEMENT_BEAM";
    case DynaElementCode::kDiscrete: return "*ELEMENT_DISCRETE";
    case DynaElementCode::kSph: return "*ELEMENT_SPH";
    case DynaElementCode::kSeatbelt: return "*ELEMENT_SEATBELT";
    case DynaElementCode::kShell: return "*ELEMENT_SHELL";
    case DynaElementCode::kShellComposite: return "*ELEMENT_SHELL_COMPOSITE";
    case DynaElementCode::kThickShell: return "*ELEMENT_TSHELL";
    case DynaElementCode::kSolid: return "*ELEMENT_SOLID";
    case DynaElementCode::kPlotel: return "*ELEMENT_PLOTEL";
  }
  return "*ELEMENT";
}

void Shift(std::span<std::uint32_t> ids, std::int32_t offset) {
  for (std::uint32_t& id : ids) Shift(id, offset);
}

// ---- The mesh

void OffsetIds(DynaNODE& node, const DynaIdOffsets& offsets, DynaMesh&) {
  Shift(node.id, offsets.node);
}

/// A particle is known by its node.
void OffsetIds(ElemSPH& particle, const DynaIdOffsets& offsets, DynaMesh&) {
  Shift(particle.id, offsets.node);
  Shift(particle.part_id, offsets.part);
  Shift(particle.last_node_id, offsets.node);
  particle.nodes[0] = particle.id;
}

template <class Element>
void OffsetIds(Element& element, const DynaIdOffsets& offsets, DynaMesh& mesh) {
  Shift(element.id, offsets.element);
  Shift(element.part_id, offsets.part);
  Shift(mesh.NodeIdsOf(element), offsets.node);
  if constexpr (std::is_same_v<Element, ElemBeam>) Shift(element.welded_parts, offsets.part);
  if constexpr (std::is_same_v<Element, ElemSeat>) Shift(element.retractor_id, offsets.other);
  if constexpr (std::is_same_v<Element, ElemDisc>) {
    Shift(element.vector_id, offsets.ForType(type_code::kVector));
    Shift(element.offset_curves, offsets.function);
  }
  if constexpr (requires { element.material_system_id; }) {
    Shift(element.material_system_id, offsets.ForType(type_code::kSystem));
  }
  if constexpr (std::is_same_v<Element, ElemShell>) {
    if (element.Has(ElemShell::kCards)) {
      Shift(mesh.OwnCardsOf(element).material_system_id, offsets.ForType(type_code::kSystem));
    }
  }
  if constexpr (requires { element.layers; }) {
    for (DynaLayer& layer : element.layers) Shift(layer.material_id, offsets.material);
  }
}

/// A record whose id the offsets take out of the range makes nothing, as one whose id is refused.
void OffsetMesh(DynaModel& model, IdsBeyondRange& beyond) {
  const auto offset_pool = [&]<class Record>(MeshPool<Record>& pool) {
    auto include_of = pool.WalkIncludes();
    for (std::size_t position = 0; position < pool.size(); ++position) {
      Record& record = pool[position];
      const std::uint32_t include_id = include_of(position, record);
      if (include_id == 0) continue;
      const SubModel& include = model.includes[include_id - 1];
      bool is_beyond = false;
      if constexpr (std::is_same_v<Record, DynaNODE>) {
        is_beyond = beyond.Note("*NODE", record.id, include.effective_offsets.node, include,
                                pool.LineOf(record));
      } else {
        // A particle is known by its node.
        is_beyond = beyond.Note(ElementKeyword(Record::kCode), record.id,
                                Record::kCode == DynaElementCode::kSph
                                    ? include.effective_offsets.node
                                    : include.effective_offsets.element,
                                include, pool.LineOf(record));
      }
      OffsetIds(record, include.effective_offsets, model.mesh);
      if (is_beyond) pool.LeaveOut(position);
    }
    pool.KeysChanged();
  };
  offset_pool(model.mesh.nodes);
  model.mesh.ForEachElementPool(offset_pool);
}

// ---- The keywords

/// A number field that names an entity, where the configuration reads it as a plain number:
/// the keyword (without its "_TITLE") or, ending in "_", the keywords that begin so; the offset
/// of the kind it names, or null for the keyword's own, for a card that holds its own id as a
/// field; and the field that decides whether it names that kind, with the value that does.
struct PlainReference {
  std::string_view keyword;
  std::string_view field;
  std::int32_t DynaIdOffsets::*kind;
  std::string_view when = {};
  double equals = 0;
  /// The value of `when` where the card leaves it blank.
  double when_blank = 0;
};

/// The plain numbers that the conversion takes as ids; the many others that the configuration
/// reads so belong to keywords that it does not convert.
constexpr PlainReference kPlainReferences[] = {
    {"LOAD_BODY_PARTS", "PSID", &DynaIdOffsets::set},
    // ID is a part set (STYP 1, the default), a part (2) or a node set (3); with NX -999 the
    // axis runs through the nodes NY and NZ.
    {"INITIAL_VELOCITY_GENERATION", "ID", &DynaIdOffsets::set, "STYP", 1, 1},
    {"INITIAL_VELOCITY_GENERATION", "ID", &DynaIdOffsets::part, "STYP", 2, 1},
    {"INITIAL_VELOCITY_GENERATION", "ID", &DynaIdOffsets::set, "STYP", 3, 1},
    {"INITIAL_VELOCITY_GENERATION", "LSD_NY", &DynaIdOffsets::node, "LSD_NX", -999},
    {"INITIAL_VELOCITY_GENERATION", "LSD_NZ", &DynaIdOffsets::node, "LSD_NX", -999},
    // A cross-section is none of the kinds that an offset of its own moves.
    {"INITIAL_STRESS_SECTION", "CSID", &DynaIdOffsets::other},
    // A rigid body constrained in a local system (CMO -1) names the system by CON1.
    {"CONSTRAINED_NODAL_RIGID_BODY_", "CON1", &DynaIdOffsets::define, "CMO", -1},
    {"MAT_RIGID", "CON1", &DynaIdOffsets::define, "CMO", -1},
    {"MAT_020", "CON1", &DynaIdOffsets::define, "CMO", -1},
    // A card that holds its own id as a field.
    {"BOUNDARY_PRESCRIBED_FINAL_GEOMETRY", "BPFGID", nullptr},
};

class InstanceShifter {
 public:
  explicit InstanceShifter(IdsBeyondRange& beyond) : beyond_(beyond) {}

  void Shift(const PreObjectPtr& instance, const SubModel& include) {
    // A copy of an instance shares the sub-objects of its source.
    if (instance.use_count() > 1 && !shared_.insert(instance.get()).second) return;
    const DynaIdOffsets& offsets = include.effective_offsets;
    const std::int32_t offset =
        offsets.ForKeyword(instance->GetTypeCode(), instance->GetInputFullType());
    beyond_.Note(KeywordOf(*instance), instance->GetId(), offset, include, instance->GetLine());
    const std::uint32_t written = instance->GetId();
    instance->SetId(Shifted(written, offset));
    RenumberMadeUpTitle(*instance, written);
    ExtendTitle(*instance, include);
    for (const TableKind kind : kTableKinds) {
      for (int at = 0; at < instance->GetNbValues(kind, TableType::kObject); ++at) {
        ShiftReferences(*instance, kind, at, offsets);
      }
    }
    ShiftPlainSetMembers(*instance, offsets);
    ShiftPlainReferences(*instance, offsets);
    ShiftPlainIds(*instance, offsets);
    for (const PreObjectPtr& sub_object : instance->GetSubObjects()) Shift(sub_object, include);
  }

 private:
  /// The offset of the entities that a set of the keyword holds: *SET_NODE_... nodes.
  static std::int32_t MemberOffset(std::string_view keyword, const DynaIdOffsets& offsets) {
    if (keyword.starts_with("SET_NODE") || keyword.starts_with("SET_SEGMENT")) return offsets.node;
    if (keyword.starts_with("SET_PART")) return offsets.part;
    for (const std::string_view kind :
         {"SET_SHELL", "SET_SOLID", "SET_BEAM", "SET_TSHELL", "SET_DISCRETE", "SET_ELEMENT"}) {
      if (keyword.starts_with(kind)) return offsets.element;
    }
    return 0;
  }

  /// The offset of the ids that a clause of a general set lists, by its word, with or without the
  /// deleting "D"; nullopt for a word whose values are no ids of a kind that an offset moves.
  static std::optional<std::int32_t> ClauseOffset(std::string_view word,
                                                  const DynaIdOffsets& offsets) {
    const auto of = [&](std::string_view option) -> std::optional<std::int32_t> {
      if (option.starts_with("SET")) return offsets.set;
      if (option.starts_with("BOX")) return offsets.define;
      if (option == "NODE" || option == "SEG") return offsets.node;
      if (option == "PART" || option == "PART_IO") return offsets.part;
      for (const std::string_view kind :
           {"ELEM", "SHELL", "SOLID", "BEAM", "TSHELL", "DISCRETE", "SPRING"}) {
        if (option == kind) return offsets.element;
      }
      return std::nullopt;
    };
    if (const auto offset = of(word)) return offset;
    return word.size() > 1 && word[0] == 'D' ? of(word.substr(1)) : std::nullopt;
  }

  /// Moves one plain integer that names an entity; a negative one, the end of a range, keeps its
  /// sign.
  static void ShiftPlain(int& id, std::int32_t offset) {
    if (id > 0) id = static_cast<int>(Shifted(static_cast<std::uint32_t>(id), offset));
    if (id < 0) id = -static_cast<int>(Shifted(static_cast<std::uint32_t>(-id), offset));
  }

  /// The members of the sets that the configuration reads as plain integers, as ranges and option
  /// clauses are: LS-DYNA moves them by the offset of the kind that they name, as any reference.
  static void ShiftPlainSetMembers(NOXPreObject& instance, const DynaIdOffsets& offsets) {
    std::string_view keyword = instance.GetInputFullType();
    if (keyword.starts_with('*')) keyword.remove_prefix(1);
    if (!keyword.starts_with("SET_")) return;
    const auto shift_array = [&](std::string_view name, std::int32_t offset) {
      if (offset == 0 || instance.ArrayIndexOf<int>(name) < 0) return;
      for (int& id : instance.EditArray<int>(name)) ShiftPlain(id, offset);
    };
    // A set kept as a plain card reads its own id as a plain integer too.
    if (instance.GetTypeCode() == type_code::kCard && offsets.set != 0) {
      if (const int* sid = instance.FindValue<int>("SID"); sid && *sid > 0) {
        int id = *sid;
        ShiftPlain(id, offsets.set);
        instance.Add<int>("SID", id);
      }
    }
    if (keyword.starts_with("SET_BOX")) {
      shift_array("BOX", offsets.define);
      return;
    }
    if (keyword.starts_with("SET_NODE_ADD_ADVANCED")) {
      // Every TYPE of a row names a set, of nodes, shells, beams, solids or thick shells.
      for (const std::string_view name : {"SID1", "SID2", "SID3", "SID4"}) {
        shift_array(name, offsets.set);
      }
      return;
    }
    if (keyword.find("_COLUMN") != std::string_view::npos) {
      shift_array("NID", offsets.node);
      shift_array("PID", offsets.part);
      shift_array("EID", offsets.element);
      return;
    }
    if (keyword.find("_GENERATE") != std::string_view::npos) {
      const std::int32_t offset = MemberOffset(keyword, offsets);
      for (const std::string_view name : {"BBEG", "BEND"}) shift_array(name, offset);
      return;
    }
    if (keyword.starts_with("SET_PART_ADD")) {
      // Part sets, a negative one the last of a range of them.
      shift_array("ids", offsets.set);
      return;
    }
    if (keyword.find("_GENERAL") == std::string_view::npos) return;
    constexpr std::string_view kValueNames[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7"};
    const std::vector<std::string>& words = instance.GetArray<std::string>("KEY");
    const bool segments = keyword.starts_with("SET_SEGMENT");
    for (std::size_t clause = 0; clause < words.size(); ++clause) {
      const std::string& word = words[clause];
      const auto offset = ClauseOffset(word, offsets);
      if (!offset || *offset == 0) continue;
      // A clause that adds segments gives their attributes after its ids, a segment's four nodes
      // or three values; one that deletes them (its word begins with D) has seven ids.
      std::size_t count = std::size(kValueNames);
      if (segments && word[0] != 'D') count = word == "SEG" ? 4 : 3;
      for (std::size_t column = 0; column < count; ++column) {
        if (instance.ArrayIndexOf<int>(kValueNames[column]) < 0) continue;
        std::vector<int>& values = instance.EditArray<int>(kValueNames[column]);
        if (clause < values.size()) ShiftPlain(values[clause], *offset);
      }
    }
  }

  /// The number as the configuration holds it, an integer or a real; null where it is absent.
  static std::optional<double> NumberOf(const NOXPreObject& instance, std::string_view field) {
    if (const int* value = instance.FindValue<int>(field)) return *value;
    if (const double* value = instance.FindValue<double>(field)) return *value;
    return std::nullopt;
  }

  /// Moves the plain numbers of `kPlainReferences` by the offset of the kind they name, as
  /// LS-DYNA moves every id; and the own id of a curve, table or function form that holds it as
  /// a field (LCID, FID or TBID, as the conversion looks for it) by the curves' offset.
  static void ShiftPlainReferences(NOXPreObject& instance, const DynaIdOffsets& offsets) {
    std::string_view keyword = instance.GetInputFullType();
    if (keyword.starts_with('*')) keyword.remove_prefix(1);
    if (keyword.ends_with("_TITLE")) keyword.remove_suffix(6);
    const auto shift = [&](std::string_view field, std::int32_t offset) {
      if (offset == 0) return;
      if (const int* value = instance.FindValue<int>(field); value && *value > 0) {
        instance.Add<int>(field,
                          static_cast<int>(Shifted(static_cast<std::uint32_t>(*value), offset)));
      } else if (const double* number = instance.FindValue<double>(field);
                 number && *number >= 1 && *number < kDynaUnsetInteger) {
        instance.Add<double>(field, *number + offset);
      }
    };
    if (instance.GetId() == 0 &&
        (keyword.starts_with("DEFINE_CURVE") || keyword.starts_with("DEFINE_TABLE") ||
         keyword.starts_with("DEFINE_FUNCTION"))) {
      for (const std::string_view field : {"LCID", "FID", "TBID"}) {
        if (instance.FindValue<int>(field)) return shift(field, offsets.function);
      }
      return ShiftIdOfText(instance, offsets.function);
    }
    // An addition to a material kept as text names the material by its first field.
    if (instance.GetId() == 0 && keyword.starts_with("MAT_ADD_")) {
      return ShiftIdOfText(instance, offsets.material);
    }
    for (const PlainReference& reference : kPlainReferences) {
      const bool matches = reference.keyword.ends_with('_') ? keyword.starts_with(reference.keyword)
                                                            : keyword == reference.keyword;
      if (!matches) continue;
      if (!reference.when.empty() &&
          NumberOf(instance, reference.when).value_or(reference.when_blank) != reference.equals)
        continue;
      shift(reference.field, reference.kind ? offsets.*reference.kind
                                            : offsets.ForKeyword(instance.GetTypeCode(),
                                                                 instance.GetInputFullType()));
    }
  }

  /// The offset of an integer field that the descriptor titles as naming an entity of a kind
  /// that an offset moves ("Node 3", "Set of parts", "Load curve", ...); null for any other.
  static std::int32_t DynaIdOffsets::*KindOfTitle(std::string_view title) {
    // "Node" and "Node 1" to "Node 27", as an element lists its nodes.
    if (title.starts_with("Node")) {
      const std::string_view rest = title.substr(4);
      if (rest.empty() || (rest.size() > 1 && rest[0] == ' ' &&
                           std::ranges::all_of(rest.substr(1), [](char c) {
                             return c >= '0' && c <= '9';
                           }))) {
        return &DynaIdOffsets::node;
      }
      return nullptr;
    }
    struct Kind {
      std::string_view title;
      std::int32_t DynaIdOffsets::*offset;
    };
    static constexpr Kind kKinds[] = {
        {"First node", &DynaIdOffsets::node},   {"Second node", &DynaIdOffsets::node},
        {"Element", &DynaIdOffsets::element},   {"Part", &DynaIdOffsets::part},
        {"Set", &DynaIdOffsets::set},           {"Set of parts", &DynaIdOffsets::set},
        {"Set of nodes", &DynaIdOffsets::set},  {"Load curve", &DynaIdOffsets::function},
        {"Table", &DynaIdOffsets::function},    {"Function", &DynaIdOffsets::function},
        {"Material", &DynaIdOffsets::material}, {"Coordinate system", &DynaIdOffsets::define},
        {"Vector", &DynaIdOffsets::define},     {"Box", &DynaIdOffsets::define},
    };
    const auto found = std::ranges::find(kKinds, title, &Kind::title);
    return found == std::end(kKinds) ? nullptr : found->offset;
  }

  /// Whether `kPlainReferences` moves the field of the keyword, whatever the card's values.
  static bool IsPlainReference(std::string_view keyword, std::string_view field) {
    return std::ranges::any_of(kPlainReferences, [&](const PlainReference& reference) {
      const bool matches = reference.keyword.ends_with('_') ? keyword.starts_with(reference.keyword)
                                                            : keyword == reference.keyword;
      return matches && reference.field == field;
    });
  }

  /// A keyword that the configuration reads as plain cards holds the nodes, elements, parts, sets,
  /// curves, materials and definitions it names as plain integers, which its descriptor titles by
  /// their kind: LS-DYNA moves each by the offset of that kind, and so they name the entities that
  /// a flat deck's would, converted or not (the element and nodes of an *ELEMENT_SOLID_H27, the
  /// node of an *ELEMENT_DISCRETE_SPHERE). *PART_MOVE names a part set where IFSET is 1. The sets'
  /// own members are moved with the sets, and the fields of `kPlainReferences` by that table; a
  /// negative value, or 0, names none. The own id that a curve form carries as a field is moved
  /// with the form's.
  static void ShiftPlainIds(NOXPreObject& instance, const DynaIdOffsets& offsets) {
    if (instance.GetTypeCode() != type_code::kCard) return;
    std::string_view keyword = instance.GetInputFullType();
    if (keyword.starts_with('*')) keyword.remove_prefix(1);
    if (keyword.starts_with("SET_")) return;
    const KdDescriptor_t* descriptor = GetDescriptorOfKeyword(instance.GetKernelFullType());
    if (!descriptor) return;
    std::string_view bare = keyword;
    if (bare.ends_with("_TITLE")) bare.remove_suffix(6);
    const bool is_set_of_parts = keyword.starts_with("PART_MOVE") &&
                                 NumberOf(instance, "IFSET").value_or(0) == 1;
    const bool is_curve_form = instance.GetId() == 0 && (keyword.starts_with("DEFINE_CURVE") ||
                                                         keyword.starts_with("DEFINE_TABLE") ||
                                                         keyword.starts_with("DEFINE_FUNCTION"));
    const auto moved = [](int id, std::int32_t offset) {
      return id < 1 ? id : static_cast<int>(Shifted(static_cast<std::uint32_t>(id), offset));
    };
    for (const Attribute& attribute : descriptor->attributes()) {
      if (attribute.value_type != ValueType::kInt) continue;
      auto kind = KindOfTitle(attribute.title);
      if (!kind || IsPlainReference(bare, attribute.skeyword)) continue;
      if (kind == &DynaIdOffsets::part && is_set_of_parts) kind = &DynaIdOffsets::set;
      const std::int32_t offset = offsets.*kind;
      if (offset == 0) continue;
      if (attribute.is_array()) {
        if (instance.ArrayIndexOf<int>(attribute.skeyword) < 0) continue;
        for (int& id : instance.EditArray<int>(attribute.skeyword)) id = moved(id, offset);
      } else if (const int* value = instance.FindValue<int>(attribute.skeyword);
                 value && *value > 0) {
        if (!is_curve_form || kind != &DynaIdOffsets::function)
          instance.Add<int>(attribute.skeyword, moved(*value, offset));
      }
    }
  }

  /// A form whose cards are kept as text, a curve of stresses, gives its id as the first field of
  /// its first card: the first ten columns, or what stands before the first comma. The field is
  /// rewritten with the moved id, in the same columns; one that holds no id, a parameter's name,
  /// stays as written.
  static void ShiftIdOfText(NOXPreObject& instance, std::int32_t offset) {
    if (offset == 0 || instance.ArrayIndexOf<std::string>("lines") < 0) return;
    std::vector<std::string>& lines = instance.EditArray<std::string>("lines");
    if (lines.empty()) return;
    std::string& line = lines.front();
    const std::size_t comma = line.find(',');
    const std::size_t width =
        comma != std::string::npos ? comma : std::min<std::size_t>(line.size(), 10);
    const std::optional<std::int64_t> id = ParseInteger(std::string_view(line).substr(0, width));
    if (!id || *id < 1 || *id >= kDynaUnsetInteger) return;
    const std::string moved = std::to_string(Shifted(static_cast<std::uint32_t>(*id), offset));
    // A fixed field keeps its ten columns, right-aligned; a free one takes the digits alone.
    line.replace(0, width, comma != std::string::npos || moved.size() >= 10
                               ? moved
                               : std::string(10 - moved.size(), ' ') + moved);
  }

  /// A title that the reader made up of the keyword and the id as written names the id that the
  /// offset gives: the entity has no other.
  static void RenumberMadeUpTitle(NOXPreObject& instance, std::uint32_t written) {
    if (!instance.IsTitleMadeUp() || instance.GetId() == written) return;
    const std::string suffix = "_" + std::to_string(written);
    std::string_view title = instance.GetTitle();
    if (!title.ends_with(suffix)) return;
    title.remove_suffix(suffix.size());
    instance.SetTitle(std::string(title) + "_" + std::to_string(instance.GetId()), true);
  }

  static void ExtendTitle(NOXPreObject& instance, const SubModel& include) {
    constexpr std::size_t kMaxTitleLength = 80;
    if (include.prefix.empty() && include.suffix.empty()) return;
    std::string title(instance.GetTitle());
    if (!include.prefix.empty()) title.insert(0, include.prefix + '.');
    if (!include.suffix.empty()) title += '.' + include.suffix;
    // The deck gives the prefix and the suffix, not a title that the reader made.
    instance.SetTitle(Slice(title, 0, kMaxTitleLength), instance.IsTitleMadeUp());
  }

  /// A reference that may be to several types has its own in "<name>_type", such as "/SETS";
  /// the rows of an array may each have theirs, in an array of that name.
  static int ReferencedType(const NOXPreObject& instance, const std::string& name,
                            std::string_view type_name, const std::string* row_type) {
    const int type = kdTypeCode(type_name);
    if (type != type_code::kMultiObject) return type;
    const std::string& chosen = row_type ? *row_type : instance.Get<std::string>(name + "_type");
    return chosen.size() > 1 ? GetEntityTypeFromKeyword(chosen) : type;
  }

  static void ShiftReferences(NOXPreObject& instance, TableKind kind, int at,
                              const DynaIdOffsets& offsets) {
    const std::string& name = instance.GetValueName(kind, TableType::kObject, at);
    std::span<const std::string> row_types;
    if (kind == TableKind::kArray) row_types = instance.GetArray<std::string>(name + "_type");
    // The rows of an array nearly always share their type, whose name is stored once.
    const std::string* type_name = nullptr;
    std::int32_t offset = 0;
    std::size_t row = 0;
    const auto shift = [&](ObjectRef& reference) {
      const std::string* row_type = row < row_types.size() ? &row_types[row] : nullptr;
      ++row;
      if (std::exchange(type_name, &reference.type()) != &reference.type() || row_type) {
        offset = offsets.ForType(ReferencedType(instance, name, *type_name, row_type));
      }
      reference.SetId(Shifted(reference.id(), offset));
    };

    if (kind == TableKind::kArray) {
      std::ranges::for_each(instance.EditArray<ObjectRef>(name), shift);
    } else {
      ObjectRef reference = instance.GetAt<ObjectRef>(at);
      shift(reference);
      instance.SetAt<ObjectRef>(at, std::move(reference));
    }
  }

  /// The deck's keyword without its options: *PART_INERTIA is a *PART.
  static std::string_view KeywordOf(const NOXPreObject& instance) {
    const std::string& keyword = instance.GetInputFullType();
    return std::string_view(keyword).substr(0, keyword.find('_'));
  }

  IdsBeyondRange& beyond_;
  std::set<const NOXPreObject*> shared_;
};

/// An instance whose id the offsets take out of the range makes nothing, as one whose id is
/// refused; it stays alive, as links of the read may point at it.
void OffsetKeywords(DynaModel& model, IdsBeyondRange& beyond, CardsOfLinesKeptAsWritten& lines) {
  InstanceShifter shifter(beyond);
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    std::vector<bool> is_beyond;
    for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
      is_beyond.push_back(false);
      if (instance->GetIncludeId() == 0) continue;
      const SubModel& include = model.includes[instance->GetIncludeId() - 1];
      const std::int32_t offset = include.effective_offsets.ForKeyword(
          instance->GetTypeCode(), instance->GetInputFullType());
      is_beyond.back() = IdsBeyondRange::IsBeyond(instance->GetId(), offset);
      instance->SetSecondaryNumber(offset);
      shifter.Shift(instance, include);
      lines.Note(*instance, include);
    }
    if (std::ranges::find(is_beyond, true) == is_beyond.end()) continue;
    KeywordTable::List& instances = model.keywords.Edit(type);
    KeywordTable::List kept;
    for (std::size_t position = 0; position < instances.size(); ++position) {
      (is_beyond[position] ? model.left_out_keywords : kept).push_back(std::move(instances[position]));
    }
    instances = std::move(kept);
  }
  model.keywords.ForgetIndexes();
}

}  // namespace

void ApplyIncludeTransforms(DynaModel& model) {
  if (std::ranges::none_of(model.includes, &SubModel::IsTransform)) return;
  PropagateIncludeTransformOffsets(model);
  IdsBeyondRange beyond;
  CardsOfLinesKeptAsWritten lines;
  OffsetMesh(model, beyond);
  OffsetKeywords(model, beyond, lines);
  beyond.Tell();
  lines.Tell();
}

std::uint32_t DynaModelId(const DynaModel& model, std::uint32_t include_id, std::uint32_t id,
                          int type_code, std::string_view keyword) {
  if (id == 0 || id >= static_cast<std::uint32_t>(kDynaUnsetInteger)) return id;
  std::int64_t moved = id;
  std::uint32_t include = include_id;
  for (std::size_t step = 0;
       include != 0 && include <= model.includes.size() && step < model.includes.size(); ++step) {
    const SubModel& sub_model = model.includes[include - 1];
    const std::int32_t offset = sub_model.offsets.ForKeyword(type_code, keyword);
    if (offset != kDynaUnsetInteger) moved += offset;
    include = sub_model.parent_id;
  }
  return moved > 0 && moved < kDynaUnsetInteger ? static_cast<std::uint32_t>(moved) : id;
}

}  // namespace quarion

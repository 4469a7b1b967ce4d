#include "reader/block/missing_references.hpp"

#include <algorithm>
#include <cctype>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/lines/format_versions.hpp"
#include "reader/block/keywords/keyword_codes.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "reader/mesh/card_crew.hpp"
#include "reader/mesh/id_bits.hpp"
#include "runtime/messages/counted_instances.hpp"

namespace quarion {
namespace {

/// The kinds whose every entity the read knows, with the keyword that a message names them by.
struct CheckedKind {
  int type;
  std::string_view keyword;
};
// Codes of kinds that nothing else in the library tests for.
constexpr int kCrossSection = 80;
constexpr int kSlipring = 87;
constexpr int kElementCluster = 129;
constexpr int kFriction = 212;
constexpr CheckedKind kCheckedKinds[] = {
    {type_code::kNode, "/NODE"},
    {type_code::kComponent, "/PART"},
    {type_code::kMaterial, "/MAT"},
    {type_code::kProperty, "/PROP"},
    {type_code::kCurve, "/FUNCT"},
    {type_code::kTable, "/TABLE"},
    {type_code::kSystem, "/SKEW"},
    {type_code::kBox, "/BOX"},
    {type_code::kSensor, "/SENSOR"},
    {type_code::kAccelerometer, "/ACCEL"},
    {type_code::kRigidBody, "/RBODY"},
    {type_code::kAssembly, "/SUBSET"},
    {type_code::kGroup, "/INTER"},
    {kFriction, "/FRICTION"},
    {type_code::kSolverSubmodel, "/SUBMODEL"},
    {type_code::kRigidWall, "/RWALL"},
    {type_code::kControlVolume, "/MONVOL"},
    {kCrossSection, "/SECT"},
    {kElementCluster, "/CLUSTER"},
    {kSlipring, "/SLIPRING"},
};
/// Skews and frames share their ids; a field that takes a frame names one.
constexpr CheckedKind kFrameKind = {type_code::kSystem, "/FRAME"};
/// Plies are properties once the deck is read (ReadBlockDeck).
constexpr CheckedKind kPlyKind = {type_code::kProperty, "/PROP/TYPE19"};

/// The element kinds that a group's members may be, as its companion "/ELEMS/..." names them, and
/// the record classes whose ids count for each: a brick group takes tetrahedra and 20-node bricks.
struct ElementKind {
  CheckedKind kind;
  std::string_view name;
  std::array<ElementCode, 3> codes;
};
constexpr ElementKind kElementKinds[] = {
    {{type_code::kElement, "/SHELL"}, "SHELL", {ElementCode::kShell, ElementCode::kShell16}},
    {{type_code::kElement, "/SH3N"}, "SH3N", {ElementCode::kSh3n}},
    {{type_code::kElement, "/TRIA"}, "TRIA", {ElementCode::kTria}},
    {{type_code::kElement, "/QUAD"}, "QUAD", {ElementCode::kQuad}},
    {{type_code::kElement, "/BRICK"},
     "BRICK",
     {ElementCode::kBrick, ElementCode::kTetra10, ElementCode::kBrick20}},
    {{type_code::kElement, "/BEAM"}, "BEAM", {ElementCode::kBeam}},
    {{type_code::kElement, "/TRUSS"}, "TRUSS", {ElementCode::kTruss}},
    {{type_code::kElement, "/SPRING"}, "SPRING", {ElementCode::kSpring}},
};

class ReferenceChecker {
  /// The ids first, first + 1, ... of `count` nodes.
  struct IdRun {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool Has(std::uint32_t id) const { return id - first < count; }
  };

 public:
  ReferenceChecker(const BlockModel& model, const ReferenceScope& scope)
      : model_(model), tree_(model.include_tree), scope_(scope) {
    for (const auto& [type, keyword] : kCheckedKinds) {
      if (type == type_code::kNode) continue;
      if (type == type_code::kSolverSubmodel) {
        // Sub-models are the include tree's, not keywords; each is moved by the one around it.
        for (const SubmodelRecord& submodel : tree_.submodels) {
          if (submodel.id != 0)
            Ids(type).insert(Offset(submodel.parent_include_id, type) + submodel.id);
        }
        continue;
      }
      for (const PreObjectPtr& instance : model.keywords.Instances(type)) {
        if (instance->GetId() != 0)
          Ids(type).insert(Offset(instance->GetIncludeId(), type) + instance->GetId());
      }
    }
    // Nodes come in long runs of one include, and are many: their ids are bits.
    const auto add_nodes = [&](const auto& pool) {
      IdBits::Taker ids = node_ids_.taker();
      auto id_of = pool.WalkIds();
      pool.ForEachRunIn(0, pool.size(),
                        [&](std::size_t from, const auto& run, std::uint32_t include_id) {
                          const std::uint32_t offset = Offset(include_id, type_code::kNode);
                          for (std::size_t i = 0; i < run.size(); ++i) {
                            const std::uint32_t id = id_of(from + i);
                            if (id != 0) ids.Take(id + offset);
                          }
                        });
    };
    // A pool numbered 1, 2, 3, ... without a gap, as nearly every mesh is, is a run of ids that
    // its ends give, when no sub-model moves them.
    const auto& nodes = model.mesh.nodes;
    const bool has_offsets = std::ranges::any_of(
        tree_.submodels,
        [](const SubmodelRecord& submodel) { return submodel.resolved_offsets != IdOffsets(); });
    if (!has_offsets && !nodes.empty() && nodes.KeysRise() &&
        nodes.IdAt(nodes.size() - 1) - nodes.IdAt(0) == nodes.size() - 1) {
      node_run_ = {nodes.IdAt(0), static_cast<std::uint32_t>(nodes.size())};
    } else {
      add_nodes(nodes);
    }
    add_nodes(model.mesh.cnodes);
  }

  void CheckKeywords() const {
    if (!model_.kernel) return;
    for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
      for (const PreObjectPtr& instance : model_.keywords.Instances(type)) {
        if (scope_.Holds(instance->GetIncludeId())) CheckInstance(*instance, *instance);
      }
    }
  }

  template <class Pool>
  void CheckElements(const Pool& pool) const {
    if (pool.size() == 0) return;
    // The part of each keyword line, once at its first element; the nodes once for the kind.
    boost::unordered_flat_set<std::uint32_t> told_parts;
    const typename Pool::value_type* first_of_nodes = nullptr;
    std::uint32_t missing_node = 0;
    std::size_t missing_slot = 0;
    int with_missing_nodes = 0;
    // Records come in long runs of one include.
    std::uint32_t include_id = 0;
    std::uint32_t part_offset = Offset(0, type_code::kComponent);
    std::uint32_t node_offset = Offset(0, type_code::kNode);
    // Elements come in long runs of one part, which is looked up once for each run, whether the
    // deck defines it or not.
    std::uint32_t checked_part = 0;
    const IdBits::View node_bits = node_ids_.view();
    const IdRun node_run = node_run_;
    const auto has_node = [&](std::uint32_t id) { return node_run.Has(id) || node_bits.Has(id); };
    const std::string keyword = Keyword(pool);
    // The rare cases are out of line, so that the walk keeps what it needs in registers.
    const auto change_part = [&](const auto& element, std::uint32_t element_include,
                                 std::uint32_t element_part) __attribute__((noinline)) {
      if (element_include != include_id) {
        include_id = element_include;
        part_offset = Offset(include_id, type_code::kComponent);
        node_offset = Offset(include_id, type_code::kNode);
        checked_part = 0;
      }
      const std::uint32_t part = element_part + part_offset;
      if (element_part != 0 && part != checked_part) {
        checked_part = part;
        // Each part once, at the first of its elements; the parts of a kind are counted at the
        // first (FinishCounts).
        if (!Has(type_code::kComponent, part) && told_parts.insert(part).second) {
          const std::string file = FileOf(element_include);
          const MessagePlace place = {
              .context1 = keyword, .fileName = file, .line = pool.LineOf(element)};
          missing_part_instances_.Add(keyword, place, pool.IdOf(element),
                                      Printf("/PART %u", element_part));
          if (missing_parts_.IsFirst(keyword)) {
            const WrittenId named = IdsOf(element_include, type_code::kComponent,
                                                       element_part);
            const zwReaderMessage& told =
                Tell(place, Entity(pool, element), "the part of its keyword line", "/PART",
                     static_cast<std::int32_t>(named.model), WrittenAs("/PART", named));
            std::string_view text = told.text;
            if (text.ends_with('.')) text.remove_suffix(1);
            missing_parts_.Keep(told, text);
            missing_part_instances_.Keep(keyword, told);
          }
        }
      }
    };
    const auto note_missing_node = [&](const auto& element) __attribute__((noinline)) {
      for (std::size_t slot = 0; slot < element.nodes.size(); ++slot) {
        const std::uint32_t node = element.nodes[slot];
        if (node == 0 || has_node(node + node_offset)) continue;
        if (with_missing_nodes++ == 0) {
          first_of_nodes = &element;
          missing_node = node;
          missing_slot = slot;
        }
        return;
      }
    };
    // `whole_blocks[k]`, where there is one, tells that every element of the pool's block k names
    // only nodes that exist: the walk does not look at their nodes again.
    std::vector<std::uint8_t> whole_blocks;
    const auto walk_in = [&](auto holds_all_of, auto in_scope) {
      auto id_of = pool.WalkIds();
      pool.ForEachRunIn(0, pool.size(), [&](std::size_t first, const auto& run,
                                            std::uint32_t element_include) {
        if (!in_scope(element_include)) return;
        // A run lies in one block of the pool.
        const bool is_whole = !whole_blocks.empty() && whole_blocks[first / Pool::kBlockSize];
        // The pool keeps the parts by runs too: each stretch of one part is walked with it.
        pool.ForEachPartStretch(first, first + run.size(), [&](std::size_t from, std::size_t to,
                                                               std::uint32_t element_part) {
          const auto is_other_part = [&] {
            return element_include != include_id ||
                   (element_part != 0 && element_part + part_offset != checked_part);
          };
          if (is_whole) {
            // In a block whose elements all name nodes that exist, the part is all there is to
            // check, and the elements of a stretch share it: the first of an id tells it.
            for (std::size_t at = from; at < to; ++at) {
              if (id_of(at) == 0) continue;
              if (is_other_part()) change_part(run[at - first], element_include, element_part);
              return;
            }
            return;
          }
          for (std::size_t at = from; at < to; ++at) {
            const auto& element = run[at - first];
            if (id_of(at) == 0) continue;
            if (is_other_part()) [[unlikely]]
              change_part(element, element_include, element_part);
            if constexpr (requires { element.nodes; }) {
              // All of an element's nodes at once, without a branch for each: nearly every
              // element names only nodes that exist.
              if (!holds_all_of(element.nodes)) [[unlikely]]
                note_missing_node(element);
            }
          }
        });
      });
    };
    // A deck read alone is checked whole, without a test of each element's include.
    const auto walk = [&](auto holds_all_of) {
      if (scope_.IsWhole()) {
        walk_in(holds_all_of, [](std::uint32_t) { return true; });
      } else {
        walk_in(holds_all_of, [this](std::uint32_t include) { return scope_.Holds(include); });
      }
    };
    // Where every node lies in a run of ids from 1, as nearly always, a blank node 0 lies below
    // its end too: an element's nodes are in the deck when the highest is. (No sub-model moves
    // the ids where there is a run.)
    if (node_ids_.empty() && node_run.first == 1) {
      const auto holds_all_of = [last = node_run.count](const auto& nodes) {
        std::uint32_t highest = 0;
#pragma GCC unroll 8
        for (const std::uint32_t node : nodes) highest = std::max(highest, node);
        return highest <= last;
      };
      if constexpr (requires(const typename Pool::value_type& element) { element.nodes; }) {
        whole_blocks = WholeBlocks(pool, holds_all_of);
      }
      walk(holds_all_of);
    } else {
      walk([&](const auto& nodes) {
        bool holds_all = true;
#pragma GCC unroll 8
        for (const std::uint32_t node : nodes) {
          holds_all &=
              (node == 0) | node_run.Has(node + node_offset) | node_bits.Has(node + node_offset);
        }
        return holds_all;
      });
    }
    if (with_missing_nodes == 0) return;
    const std::uint32_t include = pool.IncludeOf(*first_of_nodes);
    const WrittenId node = IdsOf(include, type_code::kNode, missing_node);
    Tell({.context1 = Keyword(pool), .fileName = FileOf(include), .line = pool.LineOf(*first_of_nodes)},
         Entity(pool, *first_of_nodes), Printf("node_ID%zu", missing_slot + 1), "/NODE",
         static_cast<std::int32_t>(node.model),
         WrittenAs("/NODE", node) +
             (with_missing_nodes > 1 ? Printf("; %d %s elements name a node that the deck lacks",
                                              with_missing_nodes, Keyword(pool))
                                     : std::string()));
  }

 private:
  /// Below this many blocks of elements, the crew costs more than it gives.
  static constexpr std::size_t kLeastBlocksOnCrew = 64;

  /// For each block of the pool, whether `holds_all_of` holds for the nodes of all its elements,
  /// found on the crew's threads (CardCrew) where the pool is long, else on this one: a pass
  /// without a branch for each element, which spares the walk nearly every element's look.
  template <class Pool, class HoldsAllOf>
  static std::vector<std::uint8_t> WholeBlocks(const Pool& pool, const HoldsAllOf& holds_all_of) {
    CardCrew& crew = CardCrew::Get();
    const std::size_t block_count = (pool.size() + Pool::kBlockSize - 1) / Pool::kBlockSize;
    std::vector<std::uint8_t> whole(block_count);
    const std::size_t jobs = block_count < kLeastBlocksOnCrew ? 1 : 2 * crew.thread_count();
    crew.Run(jobs, [&](std::size_t job) {
      for (std::size_t block = block_count * job / jobs; block < block_count * (job + 1) / jobs;
           ++block) {
        bool holds_all = true;
        pool.ForEachRun(block * Pool::kBlockSize,
                        std::min(pool.size(), (block + 1) * Pool::kBlockSize),
                        [&](const auto& records) {
                          for (const auto& element : records) {
                            holds_all &= holds_all_of(element.nodes);
                          }
                        });
        whole[block] = holds_all;
      }
    });
    return whole;
  }

  boost::unordered_flat_set<std::uint32_t>& Ids(int type) {
    for (std::size_t kind = 0; kind < std::size(kCheckedKinds); ++kind) {
      if (kCheckedKinds[kind].type == type) return ids_[kind];
    }
    return ids_[0];
  }

  const CheckedKind* KindOf(int type) const {
    for (const CheckedKind& kind : kCheckedKinds) {
      if (kind.type == type) return &kind;
    }
    return nullptr;
  }

  bool Has(int type, std::uint32_t id) const {
    // A field that takes a function takes a table of its id too, and the other way round.
    if (type == type_code::kCurve || type == type_code::kTable) {
      return Find(type_code::kCurve, id) || Find(type_code::kTable, id);
    }
    return Find(type, id);
  }

  bool Find(int type, std::uint32_t id) const {
    if (type == type_code::kNode) return node_run_.Has(id) || node_ids_.Has(id);
    for (std::size_t kind = 0; kind < std::size(kCheckedKinds); ++kind) {
      if (kCheckedKinds[kind].type == type) return ids_[kind].contains(id);
    }
    return true;
  }

  const CheckedKind* MultiObjectKind(const NOXPreObject& holder, std::string_view name) const {
    std::string_view type = holder.Get<std::string>(std::string(name) + "_type");
    if (type.starts_with('/')) type.remove_prefix(1);
    if (type.starts_with("ELEMS/")) {
      type.remove_prefix(6);
      for (const ElementKind& element : kElementKinds) {
        if (element.name == type) return &element.kind;
      }
      return nullptr;
    }
    if (type.starts_with("SETS/")) {
      // A member is found when a group of any kind has its id, so that no group of a kind
      // whose keyword is read under another name is told missing.
      type.remove_prefix(5);
      if (type.empty() || type.find('/') != type.npos) return nullptr;
      return &GroupKind(type);
    }
    return type.empty() || type.find('/') != type.npos ? nullptr : KindOf(kdTypeCode(type));
  }

  /// The kind that a field of one type names, by the subtypes it allows where they say more.
  const CheckedKind* FieldKind(const Attribute& attribute) const {
    switch (attribute.object_type) {
      case type_code::kSets: {
        // A group of any kind that has the id is found, as for the members of a group of groups;
        // the message names the kinds that the field takes, a plain /SET aside.
        std::string name;
        for (const AllowedTarget& target : attribute.allowed_targets) {
          if (target.subtype.empty() || target.subtype == "SET") continue;
          if (!name.empty()) name.append(" or /");
          name.append(target.subtype);
        }
        return &GroupKind(name.empty() ? "SET" : name);
      }
      case type_code::kElement:
        for (const AllowedTarget& target : attribute.allowed_targets) {
          for (const ElementKind& element : kElementKinds) {
            if (element.name == target.subtype) return &element.kind;
          }
        }
        return nullptr;
      case type_code::kSystem: {
        std::string name = attribute.skeyword;
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.find("frame") != name.npos) return &kFrameKind;
        return KindOf(type_code::kSystem);
      }
      case type_code::kPly:
        return &kPlyKind;
      default:
        return KindOf(attribute.object_type);
    }
  }

  const CheckedKind& GroupKind(std::string_view name) const {
    const auto [kind, is_new] = group_kinds_.try_emplace(std::string(name));
    if (is_new) {
      kind->second.keyword = "/" + kind->first;
      kind->second.kind = {type_code::kSets, kind->second.keyword};
    }
    return kind->second.kind;
  }

  /// The ids of all groups, gathered at the first group that names one.
  const boost::unordered_flat_set<std::uint32_t>& GroupIds() const {
    if (!group_ids_) {
      group_ids_.emplace();
      for (const PreObjectPtr& instance : model_.keywords.Instances(type_code::kSets)) {
        if (instance->GetId() != 0) {
          group_ids_->insert(Offset(instance->GetIncludeId(), type_code::kSets) +
                             instance->GetId());
        }
      }
    }
    return *group_ids_;
  }

  /// The ids of the elements of a kind, gathered at the first group that names one.
  const IdBits& ElementIds(const CheckedKind& kind) const {
    std::size_t slot = 0;
    while (&kElementKinds[slot].kind != &kind) ++slot;
    std::optional<IdBits>& ids = element_ids_[slot];
    if (ids) return *ids;
    IdBits::Taker taker = ids.emplace().taker();
    const std::array<ElementCode, 3>& codes = kElementKinds[slot].codes;
    const_cast<BlockMesh&>(model_.mesh).ForEachElementPool([&](const auto& pool) {
      using Record = typename std::decay_t<decltype(pool)>::value_type;
      if (std::ranges::find(codes, Record::kCode) == codes.end()) return;
      std::uint32_t include_id = 0;
      std::uint32_t offset = Offset(0, type_code::kElement);
      auto id_of = pool.WalkIds();
      pool.ForEachRunIn(0, pool.size(), [&](std::size_t first, const auto& run,
                                            std::uint32_t element_include) {
        for (std::size_t i = 0; i < run.size(); ++i) {
          const std::uint32_t id = id_of(first + i);
          if (id == 0) continue;
          if (element_include != include_id) [[unlikely]] {
            include_id = element_include;
            offset = Offset(include_id, type_code::kElement);
          }
          taker.Take(id + offset);
        }
      });
    });
    return *ids;
  }

  /// Each object attribute of a checked kind that `holder`, or one of its sub-objects, holds.
  /// Messages stand at the card of `owner`, the keyword that the deck gives, that holds the field:
  /// its own where the field is the owner's, else the owner's first.
  void CheckInstance(const NOXPreObject& owner, const NOXPreObject& holder) const {
    const KdDescriptor_t* descriptor = model_.kernel->getDescriptor(holder.GetKernelFullType());
    if (descriptor) {
      for (const int ikeyword : *descriptor) {
        const Attribute& attribute = *descriptor->findAttribute(ikeyword);
        if (attribute.value_type != ValueType::kObject) continue;
        // A list of several kinds, such as a group's, says in its companion which it holds.
        const CheckedKind* kind = attribute.object_type == type_code::kMultiObject
                                      ? MultiObjectKind(holder, attribute.skeyword)
                                      : FieldKind(attribute);
        if (!kind) continue;
        std::span<const ObjectRef> references;
        if (attribute.is_array()) {
          references = holder.GetArray<ObjectRef>(attribute.skeyword);
        } else if (const ObjectRef* reference = holder.FindValue<ObjectRef>(attribute.skeyword)) {
          references = std::span(reference, 1);
        }
        CheckField(owner, &holder == &owner, *descriptor, ikeyword, attribute, *kind, references,
                   holder.GetLine());
      }
    }
    for (const PreObjectPtr& subobject : holder.GetSubObjects()) CheckInstance(owner, *subobject);
  }

  /// `holder_line` is the first line of the instance or sub-object that holds the field.
  void CheckField(const NOXPreObject& owner, bool is_owners, const KdDescriptor_t& descriptor,
                  int ikeyword, const Attribute& attribute, const CheckedKind& kind,
                  std::span<const ObjectRef> references, std::uint32_t holder_line) const {
    const std::uint32_t offset = Offset(owner.GetIncludeId(), kind.type);
    std::uint32_t first = 0;
    int first_row = -1;
    int missing = 0;
    for (const ObjectRef& reference : references) {
      const int row = attribute.is_array() ? static_cast<int>(&reference - references.data()) : -1;
      // A negative id, held as its 32-bit pattern, was refused at its field, which says it all.
      if (reference.id() == 0 || static_cast<std::int32_t>(reference.id()) < 0) continue;
      const std::uint32_t id = reference.id() + offset;
      if (kind.type == type_code::kElement ? ElementIds(kind).Has(id)
          : kind.type == type_code::kSets  ? GroupIds().contains(id)
                                           : Has(kind.type, id))
        continue;
      if (missing++ == 0) {
        first = reference.id();
        first_row = row;
      }
    }
    if (missing == 0) return;
    const std::string& keyword =
        owner.GetInputFullType().empty() ? owner.GetKernelFullType() : owner.GetInputFullType();
    // Where a sub-model's offset moves the ids, the card and what it names are named by the ids
    // of the model and by those that the card writes.
    const WrittenId own = IdsOf(owner.GetIncludeId(), owner.GetTypeCode(), owner.GetId());
    const WrittenId named = IdsOf(owner.GetIncludeId(), kind.type, first);
    std::string entity = keyword;
    if (own.model != 0) entity.append("/").append(std::to_string(own.model));
    const std::string_view title = Trim(owner.GetTitle());
    if (own.IsMoved()) {
      entity.append(" (").append(title).append(title.empty() ? "" : ", ").append(own.Moved());
      entity.append(")");
    } else if (!title.empty()) {
      entity.append(" (").append(title).append(")");
    }
    std::string field = std::string(attribute.skeyword);
    if (const FileFormat* format = ChooseBlockFormat(descriptor, model_.begin.version).format) {
      if (std::optional<std::string> label = CardLabel(format->cards, ikeyword)) field = *label;
    }
    // A group's ids of a minus sign share the column of those it holds; they are told apart as
    // the ids that it leaves out.
    if (std::string_view(attribute.skeyword).starts_with("negativeIds")) field += " left out";
    // The cards of a keyword that name what the deck lacks in the same field are told at the
    // first, and counted there (FinishCounts).
    const std::string key = Printf("%s\n%s\n%s", keyword, field, kind.keyword);
    const std::string file = FileOf(owner.GetIncludeId());
    // The ids a group leaves out, where it holds others too, are noted apart from those.
    const bool is_left_out = std::string_view(attribute.skeyword).starts_with("negativeIds");
    std::uint32_t card_line = 0;
    if (is_owners && is_left_out && first_row >= 0)
      card_line = model_.card_lines.LineAt(owner, ikeyword, CardLines::kSecondListRows + first_row);
    if (is_owners && card_line == 0)
      card_line = model_.card_lines.LineAt(owner, ikeyword, first_row);
    // A sub-object's field stands at the sub-object's own first card.
    if (card_line == 0 && !is_owners) card_line = holder_line;
    const MessagePlace place = {
        .context1 = keyword, .fileName = file, .line = card_line ? card_line : owner.GetLine()};
    told_field_instances_.Add(key, place, own.model, Printf("%s %u", kind.keyword, named.model));
    if (!told_fields_.IsFirst(key)) return;
    std::string rest = missing > 1 ? Printf("; %d of its ids name none", missing) : std::string();
    if (named.IsMoved()) rest += Printf("; it is %s %s", kind.keyword, named.Moved());
    const zwReaderMessage& told =
        Tell(place, entity, field, kind.keyword, static_cast<std::int32_t>(named.model), rest);
    std::string_view text = told.text;
    if (text.ends_with('.')) text.remove_suffix(1);
    told_fields_.Keep(told, text);
    told_field_instances_.Keep(key, told);
  }

 public:
  void FinishCounts() const {
    zwReaderMessageList& messages = GetQuarionReaderMessages();
    told_field_instances_.Finish(messages, [this, &messages] {
      told_fields_.Finish(messages, FullId(BlockMessage::kRepeatedMissingReference));
    });
    missing_part_instances_.Finish(messages, [this, &messages] {
      missing_parts_.Finish(messages, FullId(BlockMessage::kRepeatedMissingPart));
    });
  }

 private:
  static zwReaderMessage& Tell(const MessagePlace& place, std::string_view entity,
                               std::string_view field, std::string_view keyword, std::int32_t id,
                               std::string_view rest) {
    return AddBlockMessage(BlockMessage::kMissingReference, MessageLevel::kWarning, place, entity,
                           field, keyword, id, rest);
  }

  /// The keyword of the element class, such as /SHELL.
  template <class Pool>
  static std::string Keyword(const Pool&) {
    for (const KeywordRow& row : StarterKeywords()) {
      if (row.code == static_cast<int>(Pool::value_type::kCode) &&
          row.path.find('/') == row.path.npos) {
        return "/" + std::string(row.path);
      }
    }
    return "/ELEMENT";
  }

  /// The element by its id in the model, and by the one its card writes where a sub-model's
  /// offset moves it: "/SHELL 106 (6 as written, moved by the offset 100)".
  template <class Pool>
  std::string Entity(const Pool& pool, const typename Pool::value_type& element) const {
    const WrittenId id =
        IdsOf(pool.IncludeOf(element), type_code::kElement, pool.IdOf(element));
    std::string name = Keyword(pool) + " " + std::to_string(id.model);
    if (id.IsMoved()) name.append(" (").append(id.Moved()).append(")");
    return name;
  }

  /// An id of a card of `include_id` that names a `type`, as the card writes it and as the model
  /// holds it.
  struct WrittenId {
    std::uint32_t written = 0;
    std::uint32_t model = 0;
    bool IsMoved() const { return written != 0 && written != model; }
    std::string Moved() const {
      return Printf("%u as written, moved by the offset %lld", written,
                    static_cast<long long>(std::int64_t{model} - written));
    }
  };
  WrittenId IdsOf(std::uint32_t include_id, int type, std::uint32_t id) const {
    const SubmodelRecord* owner = tree_.OwningSubmodel(include_id);
    const auto offset =
        owner ? static_cast<std::uint32_t>(SubmodelOffsetForType(owner->resolved_offsets, type))
              : 0;
    if (id == 0) return {};
    return scope_.ids_carry_offsets ? WrittenId{id - offset, id} : WrittenId{id, id + offset};
  }

  /// What a message adds of an id that an offset moved, where the analyst finds it in the card:
  /// "; it is /NODE 9 as written, moved by the offset 1000"; nothing for one not moved.
  static std::string WrittenAs(std::string_view keyword, const WrittenId& id) {
    return id.IsMoved() ? Printf("; it is %s %s", keyword, id.Moved()) : std::string();
  }

  std::uint32_t Offset(std::uint32_t include_id, int type) const {
    if (scope_.ids_carry_offsets) return 0;
    const SubmodelRecord* owner = tree_.OwningSubmodel(include_id);
    return owner ? static_cast<std::uint32_t>(SubmodelOffsetForType(owner->resolved_offsets, type))
                 : 0;
  }

  std::string FileOf(std::uint32_t include_id) const {
    return std::string(model_.MessageFileOf(include_id));
  }

  const BlockModel& model_;
  const IncludeTree& tree_;
  const ReferenceScope scope_;
  /// The nodes numbered without a gap, held apart from `node_ids_`.
  IdRun node_run_;
  /// The ids of each checked kind but nodes, which are in `node_ids_`.
  boost::unordered_flat_set<std::uint32_t> ids_[std::size(kCheckedKinds)];
  IdBits node_ids_;
  mutable std::optional<IdBits> element_ids_[std::size(kElementKinds)];
  mutable std::optional<boost::unordered_flat_set<std::uint32_t>> group_ids_;
  /// The kinds of groups that groups name, by the word of their keyword, such as GRNOD.
  struct GroupKindName {
    std::string keyword;
    CheckedKind kind = {};
  };
  mutable std::map<std::string, GroupKindName, std::less<>> group_kinds_;
  mutable RepeatedMessageTally told_fields_;
  mutable CountedInstances told_field_instances_;
  /// By element keyword, the parts that the elements name and the deck lacks.
  mutable RepeatedMessageTally missing_parts_;
  mutable CountedInstances missing_part_instances_;
};

}  // namespace

void TellMissingBlockReferences(const BlockModel& model, const ReferenceScope& scope) {
  const ReferenceChecker checker(model, scope);
  checker.CheckKeywords();
  const_cast<BlockMesh&>(model.mesh).ForEachElementPool([&](const auto& pool) {
    checker.CheckElements(pool);
  });
  checker.FinishCounts();
}

void PutBlockMessagesInDeckOrder(const BlockModel& model, std::size_t first) {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  if (first >= messages.size()) return;
  std::map<std::string_view, std::size_t, std::less<>> file_order;
  for (std::uint32_t include = 0; include <= model.include_tree.last_include_id(); ++include)
    file_order.try_emplace(model.MessageFileOf(include), file_order.size());
  // The places of the messages that move, and their keys: moved among those places only.
  std::vector<std::size_t> places;
  std::vector<std::pair<std::tuple<std::size_t, std::uint32_t, std::uint32_t>, zwReaderMessage>>
      placed;
  for (std::size_t at = first; at < messages.size(); ++at) {
    const zwReaderMessage& message = messages[at];
    if (message.line == 0) continue;
    const auto file = file_order.find(std::string_view(message.fileName));
    if (file == file_order.end()) continue;
    places.push_back(at);
    placed.push_back({{file->second, message.copy, message.line}, message});
  }
  if (std::ranges::is_sorted(placed, {}, [](const auto& each) { return each.first; })) return;
  std::ranges::stable_sort(placed, {}, [](const auto& each) { return each.first; });
  for (std::size_t i = 0; i < places.size(); ++i) messages[places[i]] = std::move(placed[i].second);
}

}  // namespace quarion

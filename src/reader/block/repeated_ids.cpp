#include "reader/block/repeated_ids.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/keywords/keyword_codes.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "reader/cards/data_reader.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// "; 3 of this kind in all", or "; 3 of this kind repeat an id in all" with `what`, which
/// counts the entities a message stands for; nothing for the one it names itself.
std::string OfThisKind(int count, std::string_view what = {}) {
  return count <= 1 ? std::string() : Printf("; %d of this kind%s in all", count, what);
}

/// The keyword types whose ids name one entity each. Failure models, equations of state and the
/// like take the id of their material, and loads, outputs and controls are many of one id.
constexpr int kTypesOfOwnIds[] = {
    type_code::kComponent, type_code::kProperty,  type_code::kMaterial,      type_code::kCurve,
    type_code::kTable,     type_code::kSystem,    type_code::kSets,          type_code::kGroup,
    type_code::kContact,   type_code::kRigidWall, type_code::kRigidBody,     type_code::kSensor,
    type_code::kBox,       type_code::kUnit,      type_code::kAccelerometer, type_code::kAssembly,
    type_code::kPly,       type_code::kDamping,   type_code::kSolverMass,    type_code::kControlVolume,
    type_code::kTransformation,
};

/// The same for the types that have no code of their own here.
constexpr std::string_view kNamedTypesOfOwnIds[] = {
    "CROSSSECTION", "FRICTION", "CONSTRAINT", "CONSTRAINEDRIGIDBODY",
    "SLIPRING",     "RETRACTOR", "ELEMENTCLUSTER", "PERTURBATION",
};

/// Where an entity stands.
struct Place {
  std::uint32_t include_id = 0;
  std::uint32_t line = 0;
};

/// The first entity of a kind whose id an earlier one has, how many do, and which.
struct Repeat {
  std::uint32_t id = 0;
  /// The first repeat's id as its card writes it, before its sub-model's offset.
  std::uint32_t written = 0;
  Place place;
  Place first;
  int count = 0;
  InstanceRoll roll;
};

/// The first entity of a kind that its sub-model's offset takes out of the ids, how many do, and
/// which.
struct Beyond {
  std::uint32_t id = 0;
  std::uint32_t submodel_id = 0;
  std::int32_t offset = 0;
  std::int64_t moved = 0;
  Place place;
  int count = 0;
  InstanceRoll roll;
};

/// The first keyword of a kind whose keyword line gives no id, how many do, and where.
struct Unnumbered {
  Place place;
  std::string entity;
  int count = 0;
  InstanceRoll roll;
};

/// How the message ends for the kinds whose repeats the model leaves out.
constexpr std::string_view kLeftOut = ", and only that one is in the model";

class RepeatFinder {
 public:
  RepeatFinder(BlockModel& model, std::uint32_t first_include_id)
      : model_(model),
        tree_(model.include_tree),
        first_include_id_(first_include_id),
        has_offsets_(std::ranges::any_of(tree_.submodels, [](const SubmodelRecord& submodel) {
          return submodel.resolved_offsets != IdOffsets();
        })) {}

  void FindInMesh() {
    // Search nodes are nodes: the two make one kind.
    Repeat nodes;
    FindInPools(nodes, type_code::kNode, model_.mesh.nodes, model_.mesh.cnodes);
    Tell("/NODE", nodes, kLeftOut);
    model_.mesh.ForEachElementPool([&]<class Element>(MeshPool<Element>& pool) {
      Repeat elements;
      FindInPools(elements, type_code::kElement, pool);
      Tell(ElementKeyword(Element::kCode), elements, kLeftOut);
    });
  }

  void FindInKeywords() {
    for (const int type : TypesOfOwnIds()) {
      // By the keyword's first word: a /GRNOD and a /GRSHEL of one id are two groups.
      struct Kind {
        boost::unordered_flat_map<std::uint32_t, const NOXPreObject*> firsts;
        Repeat repeat;
        Unnumbered unnumbered;
      };
      std::map<std::string, Kind, std::less<>> kinds;
      const KeywordTable::List& instances = model_.keywords.Instances(type);
      const auto kind_of = [&kinds](const NOXPreObject& instance) -> Kind* {
        const std::string& keyword = instance.GetInputFullType();
        // The collected sets of one id make up one set.
        if (keyword == "/SET/COLLECT") return nullptr;
        return &kinds[keyword.substr(0, keyword.find('/', 1))];
      };
      // What the model held before an import is first to what the import joins.
      if (first_include_id_ != 0) {
        for (const PreObjectPtr& instance : instances) {
          Kind* kind = IsJoined(instance->GetIncludeId()) ? nullptr : kind_of(*instance);
          if (kind && instance->GetId() != 0)
            kind->firsts.try_emplace(instance->GetId(), instance.get());
        }
      }
      std::vector<bool> is_left_out;
      for (const PreObjectPtr& instance : instances) {
        is_left_out.push_back(false);
        if (!IsJoined(instance->GetIncludeId())) continue;
        Kind* const found = kind_of(*instance);
        if (found == nullptr) continue;
        Kind& kind = *found;
        // An entity 0 would be taken for whatever names none: it makes nothing, as one whose id a
        // parameter fails to give, which is told as such.
        if (instance->GetId() == 0) {
          if (!instance->HasIdParameter()) {
            is_left_out.back() = true;
            Note(kind.unnumbered, *instance);
          }
          continue;
        }
        const std::uint32_t id = instance->GetId() + Offset(instance->GetIncludeId(), type);
        const auto [first, is_new] = kind.firsts.try_emplace(id, instance.get());
        if (is_new) continue;
        is_left_out.back() = true;
        AddToRoll(kind.repeat.roll, id, {instance->GetIncludeId(), instance->GetLine()});
        if (kind.repeat.count++ != 0) continue;
        kind.repeat.id = id;
        kind.repeat.written = instance->GetId();
        kind.repeat.place = {instance->GetIncludeId(), instance->GetLine()};
        kind.repeat.first = {first->second->GetIncludeId(), first->second->GetLine()};
      }
      for (const auto& [word, kind] : kinds) {
        Tell(word, kind.repeat, kLeftOut);
        TellUnnumbered(word, kind.unnumbered);
      }
      if (std::ranges::find(is_left_out, true) != is_left_out.end()) LeaveOut(type, is_left_out);
    }
  }

  /// An offset that takes an id past 2147483647, or below 1, would have the starter take it as
  /// another one, negative or of another entity: told once for each kind.
  void FindBeyondRange() {
    if (!has_offsets_) return;
    Beyond nodes;
    FindBeyondInPool(nodes, type_code::kNode, model_.mesh.nodes);
    FindBeyondInPool(nodes, type_code::kNode, model_.mesh.cnodes);
    TellBeyond("/NODE", nodes);
    model_.mesh.ForEachElementPool([&]<class Element>(MeshPool<Element>& pool) {
      Beyond elements;
      FindBeyondInPool(elements, type_code::kElement, pool);
      TellBeyond(ElementKeyword(Element::kCode), elements);
    });
    for (const int type : TypesOfOwnIds()) {
      std::map<std::string, Beyond, std::less<>> kinds;
      std::vector<bool> is_beyond;
      for (const PreObjectPtr& instance : model_.keywords.Instances(type)) {
        const std::string& keyword = instance->GetInputFullType();
        is_beyond.push_back(instance->GetId() != 0 && IsJoined(instance->GetIncludeId()) &&
                            NoteIfBeyond(kinds[keyword.substr(0, keyword.find('/', 1))],
                                         instance->GetId(), type,
                                         {instance->GetIncludeId(), instance->GetLine()}));
      }
      for (const auto& [word, kind] : kinds) TellBeyond(word, kind);
      if (std::ranges::find(is_beyond, true) != is_beyond.end()) LeaveOut(type, is_beyond);
    }
  }

  /// Sub-models of one id, with the offsets of those around them, share the scope of their
  /// parameters: a copy's own are ignored as repeats, which only the repeated id explains.
  void FindInSubmodels() {
    boost::unordered_flat_map<std::uint32_t, const SubmodelRecord*> firsts;
    for (const SubmodelRecord& submodel : tree_.submodels) {
      if (!IsJoined(submodel.include_id)) firsts.try_emplace(submodel.unique_id, &submodel);
    }
    Repeat repeat;
    for (const SubmodelRecord& submodel : tree_.submodels) {
      if (!IsJoined(submodel.include_id)) continue;
      const auto [first, is_new] = firsts.try_emplace(submodel.unique_id, &submodel);
      if (is_new) continue;
      AddToRoll(repeat.roll, submodel.unique_id, {submodel.parent_include_id, submodel.line});
      if (repeat.count++ != 0) continue;
      repeat.id = submodel.unique_id;
      repeat.written = submodel.id;
      repeat.place = {submodel.parent_include_id, submodel.line};
      repeat.first = {first->second->parent_include_id, first->second->line};
    }
    Tell("//SUBMODEL", repeat, ", and the copies take its parameters");
  }

 private:
  static std::vector<int> TypesOfOwnIds() {
    std::vector<int> types(std::begin(kTypesOfOwnIds), std::end(kTypesOfOwnIds));
    for (const std::string_view name : kNamedTypesOfOwnIds) {
      if (const int type = kdTypeCode(name); type > 0) types.push_back(type);
    }
    return types;
  }

  /// Such a record makes nothing, as one whose id is refused.
  template <class Pool>
  void FindBeyondInPool(Beyond& beyond, int type, Pool& pool) {
    auto include_of = pool.WalkIncludes();
    for (std::size_t position = 0; position < pool.size(); ++position) {
      const auto& record = pool[position];
      const std::uint32_t id = pool.IdAt(position);
      if (id != 0 && IsJoined(include_of(position, record)) && !pool.IsLeftOut(position) &&
          NoteIfBeyond(beyond, id, type, PlaceOf(pool, record))) {
        pool.LeaveOut(position);
      }
    }
  }

  /// Whether the offset of its sub-model takes the id out of the starter's range.
  bool NoteIfBeyond(Beyond& beyond, std::uint32_t id, int type, Place place) {
    const SubmodelRecord* owner = tree_.OwningSubmodel(place.include_id);
    if (owner == nullptr) return false;
    const std::int32_t offset = SubmodelOffsetForType(owner->resolved_offsets, type);
    const std::int64_t moved = std::int64_t{id} + offset;
    if (moved >= 1 && moved <= std::numeric_limits<std::int32_t>::max()) return false;
    if (beyond.count++ == 0) {
      beyond.id = id;
      beyond.submodel_id = owner->id;
      beyond.offset = offset;
      beyond.moved = moved;
      beyond.place = place;
    }
    AddToRoll(beyond.roll, id, place);
    return true;
  }

  void Note(Unnumbered& unnumbered, const NOXPreObject& instance) const {
    AddToRoll(unnumbered.roll, 0, {instance.GetIncludeId(), instance.GetLine()});
    if (unnumbered.count++ != 0) return;
    unnumbered.place = {instance.GetIncludeId(), instance.GetLine()};
    unnumbered.entity = instance.GetInputFullType();
    if (const std::string_view title = Trim(instance.GetTitle()); !title.empty()) {
      unnumbered.entity.append(" (").append(title).append(")");
    }
  }

  void TellUnnumbered(std::string_view keyword, const Unnumbered& unnumbered) const {
    if (unnumbered.count == 0) return;
    InstanceRoll roll = unnumbered.roll;
    roll.SetLead(" They stand");
    roll.AppendTo(AddBlockMessage(BlockMessage::kNoId, MessageLevel::kError,
                                  {.context1 = keyword,
                                   .fileName = FileOf(unnumbered.place.include_id),
                                   .line = unnumbered.place.line},
                                  unnumbered.entity, OfThisKind(unnumbered.count)));
  }

  void TellBeyond(std::string_view keyword, const Beyond& beyond) const {
    if (beyond.count == 0) return;
    beyond.roll.AppendTo(AddBlockMessage(
        BlockMessage::kIdBeyondRange, MessageLevel::kError,
        {.context1 = keyword,
         .fileName = FileOf(beyond.place.include_id),
         .line = beyond.place.line},
        keyword, beyond.id, beyond.submodel_id, std::to_string(beyond.moved), beyond.offset,
        beyond.moved < 1 ? "below 1" : "beyond 2147483647", OfThisKind(beyond.count)));
  }

  /// The first record of each id, by its pool and position.
  using Firsts = boost::unordered_flat_map<std::uint32_t, std::pair<int, std::size_t>>;

  template <class... Pools>
  void FindInPools(Repeat& repeat, int type, Pools&... pools) {
    if (RiseAsAdded(pools...)) return;
    // Most decks number their records in rising order, where none can repeat.
    std::uint32_t last = 0;
    bool is_rising = true;
    OffsetOfInclude offset(*this, type);
    const auto rises = [&](auto& pool) {
      auto include_of = pool.WalkIncludes();
      auto id_of = pool.WalkIds();
      std::size_t position = 0;
      pool.ForEachRun(0, pool.size(), [&](const auto& run) {
        if (!is_rising) return;
        for (const auto& record : run) {
          const std::uint32_t own_id = id_of(position);
          const std::uint32_t include_id = include_of(position++, record);
          if (own_id == 0) continue;
          const std::uint32_t id = own_id + offset(include_id);
          is_rising &= id > last;
          last = id;
        }
      });
      return is_rising;
    };
    (rises(pools) && ...);
    if (is_rising) return;

    Firsts firsts;
    int pool_number = 0;
    if (first_include_id_ != 0) (CollectEarlier(firsts, pool_number++, pools), ...);
    pool_number = 0;
    (Collect(repeat, firsts, pool_number++, pools, type, pools...), ...);
  }

  /// The records that the model held before an import, as they stand: their ids carry their
  /// offsets, and those that repeat one were told and left out then.
  template <class Pool>
  void CollectEarlier(Firsts& firsts, int pool_number, const Pool& pool) const {
    auto include_of = pool.WalkIncludes();
    for (std::size_t position = 0; position < pool.size(); ++position) {
      const auto& record = pool[position];
      const std::uint32_t id = pool.IdAt(position);
      if (id != 0 && !IsJoined(include_of(position, record)) && !pool.IsLeftOut(position))
        firsts.try_emplace(id, pool_number, position);
    }
  }

  /// Whether the pools, one after the other, were added in strictly rising ids, as their pools
  /// know without a pass; only where no sub-model moves an id.
  template <class... Pools>
  bool RiseAsAdded(const Pools&... pools) const {
    if (has_offsets_) return false;
    std::uint32_t last = 0;
    const auto rises = [&](const auto& pool) {
      if (pool.empty()) return true;
      if (!pool.KeysRise() || pool.IdAt(0) <= last) return false;
      last = pool.IdAt(pool.size() - 1);
      return true;
    };
    return (rises(pools) && ...);
  }

  template <class Pool, class... Pools>
  void Collect(Repeat& repeat, Firsts& firsts, int pool_number, Pool& pool, int type,
               Pools&... all) {
    OffsetOfInclude offset(*this, type);
    auto include_of = pool.WalkIncludes();
    for (std::size_t position = 0; position < pool.size(); ++position) {
      const auto& record = pool[position];
      const std::uint32_t include_id = include_of(position, record);
      const std::uint32_t own_id = pool.IdAt(position);
      if (own_id == 0 || !IsJoined(include_id)) continue;
      const std::uint32_t id = own_id + offset(include_id);
      const auto [first, is_new] = firsts.try_emplace(id, pool_number, position);
      if (is_new) continue;
      pool.LeaveOut(position);
      if (repeat.roll.IsFull()) {
        repeat.roll.Count();
      } else {
        AddToRoll(repeat.roll, id, PlaceOf(pool, record));
      }
      if (repeat.count++ != 0) continue;
      repeat.id = id;
      repeat.written = own_id;
      repeat.place = PlaceOf(pool, record);
      int number = 0;
      ((number++ == first->second.first
            ? void(repeat.first = PlaceOf(all, all[first->second.second]))
            : void()),
       ...);
    }
  }

  /// Takes the repeats out of the type's list, as a look-up by id never finds them: they are
  /// neither served nor written. They stay alive, as the links of the read may point at them.
  void LeaveOut(int type, const std::vector<bool>& is_repeat) {
    KeywordTable::List& instances = model_.keywords.Edit(type);
    KeywordTable::List kept;
    kept.reserve(instances.size());
    for (std::size_t position = 0; position < instances.size(); ++position) {
      (is_repeat[position] ? model_.left_out_keywords : kept).push_back(std::move(instances[position]));
    }
    instances = std::move(kept);
  }

  template <class Pool>
  static Place PlaceOf(Pool& pool, const typename Pool::value_type& record) {
    return {pool.IncludeOf(record), pool.LineOf(record)};
  }

  /// The offset of one type in each include, kept for the last include asked about: records come
  /// in long runs of one include.
  class OffsetOfInclude {
   public:
    OffsetOfInclude(const RepeatFinder& finder, int type)
        : finder_(finder), type_(type), offset_(finder.Offset(0, type)) {}

    [[gnu::always_inline]] std::uint32_t operator()(std::uint32_t include_id) {
      if (include_id != include_id_) [[unlikely]]
        Change(include_id);
      return offset_;
    }

   private:
    [[gnu::noinline]] void Change(std::uint32_t include_id) {
      include_id_ = include_id;
      offset_ = finder_.Offset(include_id, type_);
    }

    const RepeatFinder& finder_;
    const int type_;
    std::uint32_t include_id_ = 0;
    std::uint32_t offset_;
  };

  /// Whether the entities of the include are among those checked: all of a whole deck, and those
  /// that an import joins.
  bool IsJoined(std::uint32_t include_id) const { return include_id >= first_include_id_; }

  /// What a sub-model adds to the ids of a type in an include, where they do not carry it yet.
  std::uint32_t Offset(std::uint32_t include_id, int type) const {
    if (!IsJoined(include_id)) return 0;
    const SubmodelRecord* owner = tree_.OwningSubmodel(include_id);
    return owner ? static_cast<std::uint32_t>(SubmodelOffsetForType(owner->resolved_offsets, type))
                 : 0;
  }

  static std::string ElementKeyword(ElementCode code) {
    for (const KeywordRow& row : StarterKeywords()) {
      if (row.code == static_cast<int>(code) && row.path.find('/') == row.path.npos) {
        return "/" + std::string(row.path);
      }
    }
    return "/ELEMENT";
  }

  /// Names an instance that a message counts, once the roll names as many as it may only by count.
  void AddToRoll(InstanceRoll& roll, std::uint32_t id, Place place) const {
    if (roll.IsFull()) return roll.Count();
    roll.Add(id, FileOf(place.include_id), place.line, {}, CopyOf(place.include_id));
  }

  std::string FileOf(std::uint32_t include_id) const {
    return std::string(model_.MessageFileOf(include_id));
  }
  std::string_view CopyOf(std::uint32_t include_id) const {
    const Includefile_Begin* include = tree_.FindInclude(include_id);
    return include ? std::string_view(include->copy) : std::string_view();
  }
  /// The file of the first of a repeated id, as the message names its place. Two copies of a file
  /// that the deck includes twice stand at the same line of it: each is then told by its include.
  std::string FileOfFirst(const Repeat& repeat) const {
    const std::string file = FileOf(repeat.first.include_id);
    const std::string_view first = CopyOf(repeat.first.include_id);
    const std::string_view later = CopyOf(repeat.place.include_id);
    if (repeat.first.line != repeat.place.line || file != FileOf(repeat.place.include_id) ||
        first.empty() || later.empty() || first == later)
      return file;
    return file + " as " + std::string(first) + "; this copy is " + std::string(later);
  }

  void Tell(std::string_view keyword, const Repeat& repeat, std::string_view outcome = "") const {
    if (repeat.count == 0) return;
    repeat.roll.AppendTo(AddBlockMessage(BlockMessage::kRepeatedId, MessageLevel::kError,
                                         {.context1 = keyword,
                                          .fileName = FileOf(repeat.place.include_id),
                                          .line = repeat.place.line},
                                         NameWithModelId(keyword, repeat.written, repeat.id),
                                         repeat.first.line, FileOfFirst(repeat),
                                         OfThisKind(repeat.count, " repeat an id"), outcome));
  }

  BlockModel& model_;
  IncludeTree& tree_;
  /// The first include of an import, whose numbers follow those of all the model held; 0 for a
  /// whole deck.
  const std::uint32_t first_include_id_;
  /// Whether a sub-model moves the ids of some kind.
  const bool has_offsets_;
};

}  // namespace

void TellRepeatedBlockIds(BlockModel& model, std::uint32_t first_include_id) {
  model.include_tree.ResolveSubmodelOffsets();
  RepeatFinder finder(model, first_include_id);
  finder.FindInMesh();
  finder.FindInKeywords();
  finder.FindInSubmodels();
  finder.FindBeyondRange();
}

}  // namespace quarion

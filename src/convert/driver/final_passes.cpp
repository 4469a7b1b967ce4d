#include "convert/driver/final_passes.hpp"

#include <algorithm>
#include <array>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstddef>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "convert/core/by_rule.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/named_instances.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/driver/absent_references.hpp"
#include "convert/driver/converted_keywords.hpp"
#include "descriptor/format/card.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Groups of ids, each known by its lowest.
class ConnectedIds {
 public:
  void Join(uint32_t a, uint32_t b) {
    const auto [lower, higher] = std::minmax({RootOf(a), RootOf(b)});
    if (lower != higher) lower_[higher] = lower;
  }

  /// The other members, ascending, by the lowest.
  std::map<uint32_t, IdList> Groups() {
    std::map<uint32_t, IdList> groups;
    for (const auto& entry : lower_) groups[RootOf(entry.first)].push_back(entry.first);
    return groups;
  }

 private:
  uint32_t RootOf(uint32_t id) {
    uint32_t root = id;
    while (lower_.contains(root)) root = lower_[root];
    while (id != root) id = std::exchange(lower_[id], root);
    return root;
  }

  std::map<uint32_t, uint32_t> lower_;
};

bool IsComment(const Source& entity) {
  return entity.GetInstance()->GetKernelFullType() == "/COMMENT/COMMENT";
}

}  // namespace

void ConvertLeftoverKeywords(Conversion& conversion) {
  static constexpr std::string_view kNeverByRule[] = {
      "NODE", "ELEMENT", "SECTION",   "CONTROL",  "MAT",
      "EOS",  "INCLUDE", "PARAMETER", "DATABASE", "PART_SENSOR"};
  const sdi::ModelViewRead& deck = conversion.source_view();
  for (sdi::EntityType type = 0; type <= deck.GetMaxEntityType(); ++type) {
    const std::string& keyword = deck.GetKeyword(type);
    const auto is_in_keyword = [&](std::string_view word) { return Contains(keyword, word); };
    if (keyword.empty() || std::ranges::any_of(kNeverByRule, is_in_keyword)) continue;
    for (const Source& entity : conversion.Sources(keyword)) {
      // One keyword may begin another, whose entities have their own turn.
      if (entity.GetType() != type && deck.GetKeyword(entity.GetType()).starts_with(keyword))
        continue;
      if (conversion.log.HasTargets(entity.GetHandle())) continue;
      // What the rules make is not logged, but the entity is not left over.
      if (ConvertByRule(conversion, entity)) conversion.log.MarkUsed(entity.GetHandle());
    }
  }
}

namespace {

/// Two marks for each object, found by its address. The marks lie in blocks, one for each 64 KiB
/// of address space that holds a marked object: the instances of one keyword lie side by side in
/// memory, so a walk of them sets marks side by side, where a table hashed by address would put
/// each on a line of its own in a table that outgrows the caches with the model.
class AddressMarks {
 public:
  static constexpr uint8_t kUsed = 1;
  static constexpr uint8_t kFollowed = 2;

  uint8_t Get(const void* object) const {
    const Place place = PlaceOf(object);
    const uint64_t* word = WordAt(place, false);
    return word ? (*word >> place.shift) & kAll : 0;
  }
  /// Adds `marks` to those of `object`, and gives those it had before.
  uint8_t Add(const void* object, uint8_t marks) {
    const Place place = PlaceOf(object);
    uint64_t& word = *WordAt(place, true);
    const auto had = static_cast<uint8_t>((word >> place.shift) & kAll);
    word |= uint64_t{marks} << place.shift;
    return had;
  }

 private:
  static constexpr uint8_t kAll = kUsed | kFollowed;
  static constexpr unsigned kBlockBits = 16;
  /// Objects are aligned to eight bytes at least: two of them never share eight bytes.
  static constexpr unsigned kGrainBits = 3;
  static constexpr size_t kGrainsPerBlock = size_t{1} << (kBlockBits - kGrainBits);
  using Block = std::array<uint64_t, kGrainsPerBlock * 2 / 64>;

  struct Place {
    uintptr_t block;
    size_t word;
    unsigned shift;
  };
  static Place PlaceOf(const void* object) {
    const auto address = reinterpret_cast<uintptr_t>(object);
    const size_t grain = (address >> kGrainBits) & (kGrainsPerBlock - 1);
    return {address >> kBlockBits, grain / 32, static_cast<unsigned>(grain % 32 * 2)};
  }
  uint64_t* WordAt(const Place& place, bool make) const {
    if (place.block != last_block_ || !last_) {
      const auto found = index_.find(place.block);
      if (found != index_.end()) {
        last_ = blocks_[found->second].get();
      } else if (make) {
        index_.emplace(place.block, blocks_.size());
        last_ = blocks_.emplace_back(std::make_unique<Block>()).get();
      } else {
        return nullptr;
      }
      last_block_ = place.block;
    }
    return &(*last_)[place.word];
  }

  mutable boost::unordered_flat_map<uintptr_t, size_t> index_;
  mutable std::vector<std::unique_ptr<Block>> blocks_;
  /// The block looked up last: neighbours in a walk mostly share it.
  mutable uintptr_t last_block_ = 0;
  mutable Block* last_ = nullptr;
};

/// The keyword instances that are used: those that a pass used, and whatever a used one names, at
/// any depth (the section of a part, the rule of a section).
///
/// An instance is followed to what it names in the walk's turn of it, while the walk has it at
/// hand: one named before its turn is only marked, since reading it then would fetch it from memory
/// twice at a model's size that outgrows the cache. What the walk passed, or never reaches, is
/// followed at the end.
class UsedInstances {
  // Every object marked is a keyword instance: those alone have an instance to be followed.
  static_assert(alignof(NOXPreObject) >= 8, "two instances must not share the grain of a mark");

 public:
  /// What `reads` noted of an instance when a pass first read it spares reading it again.
  UsedInstances(const sdi::ModelViewRead& deck, const FieldReads& reads)
      : deck_(deck), reads_(reads) {}

  /// Takes an instance that a pass used, in the walk's turn of it.
  void Take(const Source& instance) {
    const uint8_t had =
        marks_.Add(instance.GetHandle().object, AddressMarks::kUsed | AddressMarks::kFollowed);
    if (had & AddressMarks::kFollowed) return;
    if (had & AddressMarks::kUsed) --unfollowed_;
    Follow(instance);
  }
  /// The walk's turn of an instance that no pass used: followed if a used one named it already.
  void Meet(const Source& instance) {
    const void* object = instance.GetHandle().object;
    if (marks_.Get(object) != AddressMarks::kUsed) return;
    marks_.Add(object, AddressMarks::kFollowed);
    --unfollowed_;
    Follow(instance);
  }
  /// After the walk: follows what it left, to any depth.
  void Finish() {
    // Each instance marked and not yet followed was named by one followed, and waits here.
    for (size_t next = 0; unfollowed_ != 0 && next < named_before_turn_.size(); ++next) {
      const sdi::HandleRead named = named_before_turn_[next];
      if (marks_.Add(named.object, AddressMarks::kFollowed) & AddressMarks::kFollowed) continue;
      --unfollowed_;
      Follow(Source({&deck_, named}));
    }
  }
  bool Contains(const Source& instance) const {
    return (marks_.Get(instance.GetHandle().object) & AddressMarks::kUsed) != 0;
  }

 private:
  /// What `user` names joins the used, to be followed in its turn.
  void Follow(const Source& user) {
    named_.clear();
    if (!reads_.NamedBy(user.GetHandle(), named_)) named_instances_.Of(user, named_);
    for (const auto& [type, id] : named_) {
      const sdi::HandleRead named = deck_.Find(type, id);
      if (!Source({&deck_, named}).GetInstance()) continue;
      if (marks_.Add(named.object, AddressMarks::kUsed) & AddressMarks::kUsed) continue;
      ++unfollowed_;
      named_before_turn_.push_back(named);
    }
  }

  const sdi::ModelViewRead& deck_;
  AddressMarks marks_;
  /// In the order they were marked: the instances that a followed one named before their turn.
  std::vector<sdi::HandleRead> named_before_turn_;
  /// How many marked used are still to be followed.
  size_t unfollowed_ = 0;
  const FieldReads& reads_;
  NamedInstances named_instances_;
  std::vector<NamedInstance> named_;
};

/// The instances that no pass used, in the order of the walk. A deck of a million materials that no
/// part names has a million of them, so they are kept in runs: the walk goes type by type, and the
/// instances of one keyword lie in the slab of their keyword, one slot after another, so that most
/// instances met in turn lie at a fixed step from each other. A run of them costs sixteen bytes
/// however long it is; the types are kept once for each run of one type. The runs lie in blocks
/// that never move: an array grown by doubling would touch each of its earlier sizes too, as much
/// again, at the end of the conversion where the process is at its largest.
class UnusedInstances {
 public:
  void Add(sdi::HandleRead instance) {
    const auto* object = static_cast<const std::byte*>(instance.object);
    if (types_.empty() || types_.back().type != instance.type) {
      types_.push_back({instance.type, runs_.size()});
    } else if (Extends(runs_.back(), object)) {
      return;
    }
    runs_.push_back({object});
  }
  /// Calls `visit` with each, in the order added.
  template <typename Visit>
  void ForEach(const sdi::ModelViewRead& deck, const Visit& visit) const {
    // Stepped through, as a look-up by place in the blocks costs a division.
    auto run = runs_.begin();
    for (size_t type = 0; type < types_.size(); ++type) {
      const size_t end = type + 1 < types_.size() ? types_[type + 1].first_run : runs_.size();
      for (size_t at = types_[type].first_run; at < end; ++at, ++run) {
        for (uint32_t each = 0; each < run->count; ++each) {
          const void* object = run->first + std::ptrdiff_t{run->step} * each;
          visit(Source({&deck, sdi::HandleRead(types_[type].type, object)}));
        }
      }
    }
  }

 private:
  /// `count` objects, each `step` bytes behind the one before.
  struct Run {
    const std::byte* first;
    int32_t step = 0;
    uint32_t count = 1;
  };
  struct TypeRun {
    sdi::EntityType type;
    /// The place of its first run.
    size_t first_run;
  };
  /// Makes `object` the next of `run` if it lies at the run's step, or gives a run of one its step.
  static bool Extends(Run& run, const std::byte* object) {
    if (run.count == std::numeric_limits<uint32_t>::max()) return false;
    const std::ptrdiff_t step = object - run.first;
    if (run.count == 1) {
      if (step == 0 || step < std::numeric_limits<int32_t>::min() ||
          step > std::numeric_limits<int32_t>::max()) {
        return false;
      }
      run.step = static_cast<int32_t>(step);
    } else if (step != std::ptrdiff_t{run.step} * run.count) {
      return false;
    }
    ++run.count;
    return true;
  }

  std::deque<Run> runs_;
  std::vector<TypeRun> types_;
};

/// "TBID 77": the first field of the first card of a keyword that gives its instances no id of
/// their own, where the deck's name of it ends in ID, as the id of a *DEFINE_TABLE_COMPACT stands
/// there; empty where that field is another, or 0.
std::string FirstIdFieldOf(const Source& entity) {
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  const FileFormat* format =
      descriptor ? descriptor->getKeywordFileFormatAtOrBelow(input_version::kLastDyna) : nullptr;
  if (!format) return {};
  const auto card = std::ranges::find(format->cards, CardKind::kCard, &Card::kind);
  if (card == format->cards.end()) return {};
  const auto cell = std::ranges::find_if(
      card->cells, [](const Cell& each) { return each.kind != CellKind::kLiteral; });
  if (cell == card->cells.end() || cell->kind != CellKind::kValue) return {};
  const std::string& attribute = descriptor->getSKeyword(cell->attribute);
  const std::string label = DeckFieldName(entity, attribute);
  if (!label.ends_with("ID")) return {};
  const int32_t value = entity.Int(Maybe(attribute));
  const uint32_t id = value != 0 ? static_cast<uint32_t>(value) : entity.Id(Maybe(attribute));
  return id == 0 ? std::string() : Printf("%s %d", label, static_cast<int>(id));
}

/// What names an instance that its keyword gives no id, such as an element of 27 nodes or a
/// discrete sphere: the id of its first field where it is one ("SID 72" of a set of columns, whose
/// rows name nodes), or else the field of the element or node that it stands for ("EID 7"); empty
/// for one that has an id, or none of these.
std::string IdentityOf(const Source& entity) {
  if (entity.id() != 0 || entity.IdOfCurveLines() != 0) return {};
  if (std::string first = FirstIdFieldOf(entity); !first.empty()) return first;
  for (const char* const field : {"EID", "NID"}) {
    if (const int32_t id = entity.Int(Maybe(field)); id != 0)
      return Printf("%s %d", field, static_cast<int>(id));
  }
  return {};
}

/// Tells, once for each keyword, of the instances of `unused` that `used` does not hold either.
/// Gives how many were told.
size_t ReportLeftovers(Conversion& conversion, const UnusedInstances& unused,
                       const UsedInstances& used) {
  struct Leftover {
    Source first;
    int count = 0;
    InstanceRoll roll = {};
  };
  std::vector<Leftover> leftovers;
  std::map<std::string, size_t, std::less<>> by_keyword;
  // The instances come type by type: most have the keyword of the one before.
  std::string_view last_keyword;
  size_t last_leftover = 0;
  size_t left_over = 0;
  unused.ForEach(conversion.source_view(), [&](const Source& entity) {
    // A comment is for whoever reads the deck, and was never meant to make anything.
    // One told by what it names is not left over.
    if (used.Contains(entity) || IsComment(entity) || conversion.log.IsTold(entity.GetHandle()))
      return;
    ++left_over;
    const std::string_view keyword = entity.base_keyword();
    if (leftovers.empty() || keyword != last_keyword) {
      auto found = by_keyword.find(keyword);
      if (found == by_keyword.end()) {
        found = by_keyword.emplace(std::string(keyword), leftovers.size()).first;
        leftovers.push_back({entity});
      }
      last_keyword = keyword;
      last_leftover = found->second;
    }
    Leftover& leftover = leftovers[last_leftover];
    ++leftover.count;
    // The walk goes by id; the message stands at the first of the deck.
    if (entity.GetInstance()->GetReadOrder() < leftover.first.GetInstance()->GetReadOrder())
      leftover.first = entity;
    conversion.AddToRoll(leftover.roll, entity, IdentityOf(entity));
  });
  const auto read_order = [](const Leftover& leftover) {
    return leftover.first.GetInstance()->GetReadOrder();
  };
  std::ranges::sort(leftovers, {}, read_order);

  // Solver controls and output requests, and definitions that act only through what names them.
  static constexpr std::string_view kSettings[] = {"*CONTROL",
                                                   "*DATABASE",
                                                   "*SECTION",
                                                   "*EOS",
                                                   "*HOURGLASS",
                                                   "*INTEGRATION",
                                                   "*SET_",
                                                   "*DEFINE_CURVE",
                                                   "*DEFINE_TABLE",
                                                   "*DEFINE_BOX",
                                                   "*DEFINE_COORDINATE",
                                                   "*DEFINE_VECTOR",
                                                   "*DEFINE_TRANSFORM",
                                                   "*DEFINE_FUNCTION"};
  // Interfaces that write files for later runs or other programs.
  static constexpr std::string_view kInterfaceFiles[] = {
      "*INTERFACE_SPRINGBACK", "*INTERFACE_COMPONENT", "*INTERFACE_ENSIGHT", "*INTERFACE_ACOUSTIC"};
  for (const auto& [first, count, roll] : leftovers) {
    const std::string_view keyword = first.base_keyword();
    const auto begins = [&](std::string_view start) { return keyword.starts_with(start); };
    // A material that no part names; one that adds to a material changes that material.
    const bool is_setting = std::ranges::any_of(kSettings, begins) ||
                            std::ranges::any_of(kInterfaceFiles, begins) ||
                            (begins("*MAT_") && !begins("*MAT_ADD_"));
    // A keyword that a pass converts made nothing of this instance without a word: no advice to
    // replace it holds there.
    const Message& message = is_setting                ? kSettingLeftOver
                             : PassOf(keyword).empty() ? kKeywordLeftOver
                                                       : kConvertedLeftOver;
    // One instance is named as every message names a card; several by their keyword and count,
    // at the first, and the roll names them all.
    const std::string identity = IdentityOf(first);
    const std::string named = count == 1
                                  ? EntityName(first) + (identity.empty() ? "" : " of " + identity)
                                  : Printf("%s: %d of its instances", keyword, count);
    const size_t before = conversion.MessageCount();
    conversion.ReportAt(conversion.PlaceOf(first).place(), message, named,
                        count == 1 ? "" : "; this is the first");
    conversion.AppendRoll(before, roll);
  }
  return left_over;
}

}  // namespace

ConversionEnd ReportWhatIsLeft(Conversion& conversion, const FieldReads& reads) {
  ConversionEnd end;
  FieldCensus census(reads, RunEndTime(conversion));
  UsedInstances used(conversion.source_view(), reads);
  AbsentReferences absent(conversion);
  // Most instances are used: the others wait for what the used ones name.
  UnusedInstances unused;
  {
    // The walk makes nothing: where new entities would go is no matter.
    const Conversion::IncludesUnfollowed makes_nothing(conversion);
    ForEachKeywordInstance(conversion, [&](const Source& instance) {
      const ConversionLog::Use use = conversion.log.UseOf(instance.GetHandle());
      if (use.is_told) ++end.unconverted;
      if (!use.is_used) {
        used.Meet(instance);
        unused.Add(instance.GetHandle());
        return;
      }
      if (!use.is_told) {
        // A field that names what the model lacks is told as such, not again as not converted.
        absent.Take(instance);
        census.Take(instance, absent.FieldsOfLast());
      }
      used.Take(instance);
    });
    used.Finish();
  }
  unused.ForEach(conversion.source_view(), [&](const Source& instance) {
    if (!used.Contains(instance) && absent.TakeUnconverted(instance)) ++end.unconverted;
  });
  absent.Tell();
  end.unread = std::move(census).Result();
  conversion.FinishToldFields();
  conversion.FinishCounted();
  // Telling a field marks nothing that the walk did not find used. The fields, then the keywords
  // that made nothing, are each listed in the deck's order.
  conversion.BeginPass();
  ReportUnreadFields(conversion, end.unread);
  conversion.BeginPass();
  end.unconverted += ReportLeftovers(conversion, unused, used) + conversion.records_left_out;
  return end;
}

namespace {

/// An unread field under the name that the deck writes it by.
struct UnreadColumn {
  std::string name;
  UnreadField field;
};

/// The unread fields by the columns that the deck writes them in: a field that the keyword fills
/// from another (the system of a negative AOPT) is written in that one's column, and a column
/// lost twice is one loss. Its givers are those of both, in the order met; the filled field is
/// given only where the other is, so the larger count is that of the column.
std::vector<UnreadColumn> UnreadColumns(const std::vector<UnreadField>& unread) {
  std::vector<UnreadColumn> columns;
  for (const UnreadField& field : unread) {
    std::string name = DeckFieldName(field.first, field.field);
    const auto same = std::ranges::find_if(columns, [&](const UnreadColumn& column) {
      return column.field.keyword == field.keyword && column.name == name;
    });
    if (same == columns.end()) {
      columns.push_back({std::move(name), field});
      continue;
    }
    UnreadField& kept = same->field;
    for (const Source& giver : field.givers) {
      const bool is_named = std::ranges::any_of(kept.givers, [&](const Source& named) {
        return named.GetHandle() == giver.GetHandle();
      });
      if (!is_named && kept.givers.size() < InstanceRoll::kNamed) kept.givers.push_back(giver);
    }
    kept.count = std::max({kept.count, field.count, kept.givers.size()});
  }
  return columns;
}

}  // namespace

void ReportUnreadFields(Conversion& conversion, const std::vector<UnreadField>& unread) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  const auto read_order = [&deck](const Source& giver) {
    return deck.GetReadOrder(giver.GetHandle());
  };
  for (const auto& [name, field] : UnreadColumns(unread)) {
    // Told at the deck's first card that gives it, which the census, walking by id, may have met
    // last; the roll names the others in the deck's order.
    const Source& first = field.givers.empty()
                              ? field.first
                              : *std::ranges::min_element(field.givers, {}, read_order);
    const size_t before = conversion.MessageCount();
    // A card is named by its keyword as the deck writes it, as every other message names it; the
    // census counts the cards of both forms of a keyword, with _TITLE and without, together.
    const bool is_own_keyword = field.keyword == first.base_keyword();
    // At the line of the card that holds the field.
    DeckField named = DeckFieldName(first, field.field);
    named.assign(name);
    conversion.ReportOn(first, kFieldNotConverted,
                        is_own_keyword ? EntityName(first) : EntityName(first, field.keyword),
                        WordFields(std::move(named)).are);
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const Source& giver : field.givers) conversion.AddToRoll(roll, giver, {}, field.field);
    for (size_t more = field.givers.size(); more < field.count; ++more) roll.Count();
    conversion.AppendRoll(before, roll);
  }
}

void ConvertRigidBodyMerges(Conversion& conversion) {
  ConnectedIds bodies;
  std::unordered_map<uint32_t, uint32_t> first_body_of_node;
  for (const Target& body : conversion.Targets("/RBODY")) {
    if (!conversion.OriginOf(body).Has("CONSTRAINED_NODAL_RIGID_BODY")) continue;
    for (const uint32_t node : GetSetNodeIds(conversion, body.Ref("grnd_ID"))) {
      const auto [first, is_new] = first_body_of_node.emplace(node, body.id());
      if (!is_new) bodies.Join(first->second, body.id());
    }
  }
  for (const auto& [main, others] : bodies.Groups()) {
    const Target merge =
        conversion.Create("/MERGE/RBODY", Printf("MERGE_RBODY_%u_%u", main, others.back()));
    merge.SetCount("NB_SUBOBJVE", others.size());
    for (size_t row = 0; row < others.size(); ++row) {
      merge.Set(At("M_type", row), 1).Refer(At("Main_ID", row), "/RBODY", main);
      merge.Set(At("S_type", row), 1).Refer(At("Secon_ID", row), "/RBODY", others[row]);
    }
  }
}

void ConvertBeginCard(Conversion& conversion, std::string_view run_name) {
  for (const auto& [keyword, field] : {std::pair{"/RUN", "RunName"}, {"/BEGIN", "Runname"}}) {
    for (const Target& card : conversion.Targets(keyword)) {
      if (card.Text(field).empty()) card.Set(field, run_name);
    }
  }
}

}  // namespace quarion::sdiD2Q

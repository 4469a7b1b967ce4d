#pragma once

#include <algorithm>
#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/name_numbers.hpp"
#include "convert/core/named_instances.hpp"
#include "convert/core/read_order_table.hpp"
#include "descriptor/model/fwd.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/name_map.hpp"
#include "runtime/text/string_map.hpp"
#include "sdi/access_observer.hpp"

// A converter that never reads a field loses its value without a word. These find such fields.

namespace quarion::sdiD2Q {

/// Hands `visit` every keyword instance of the LS-DYNA model, type by type, each in the order of
/// the deck. Nodes and elements are never walked; includes and parameters are records of their
/// own; sub-objects are reached through the instances that hold them.
template <typename Visit>
void ForEachKeywordInstance(const Conversion& conversion, const Visit& visit) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
    const std::string& keyword = deck.GetKeyword(type);
    if (keyword.empty() || deck.GetEntityKind(type) != sdi::EntityKind::kOther) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&deck, keyword)) {
      if (entity.GetType() == type && entity.GetInstance()) visit(Source(entity));
    }
  }
}
/// The same, gathered.
std::vector<Source> KeywordInstances(const Conversion& conversion);

/// The fields that converters found without effect as their entity stands: read, and rightly
/// changing nothing. A copy of what `FieldReads` noted, which outlives it.
class FieldsWithoutEffect {
 public:
  bool Contains(sdi::HandleRead entity, std::string_view field) const;
  size_t size() const { return noted_.size(); }

 private:
  friend class FieldReads;
  /// The entity's object and the name's number, in the order noted; each name one of `names_`.
  std::vector<std::pair<const void*, uint32_t>> noted_;
  std::vector<std::string> names_;
};

/// Notes, for each keyword instance of one view, which attributes were read of it. Set on the
/// LS-DYNA view for the passes, and taken off before anything else reads it. Reads of nodes and
/// elements are not noted, and a read costs no allocation once its name was met.
class FieldReads : public sdi::ReadObserver {
 public:
  /// Notes reads of the keyword instances of `deck`, whose types are those of now, and which
  /// outlives it; every handle given is one of the deck's. With `keeps_without_effect`, also notes
  /// which fields were found without effect, for `WithoutEffect`.
  explicit FieldReads(const sdi::ModelViewRead& deck, bool keeps_without_effect = true);
  ~FieldReads() override;
  FieldReads(const FieldReads&) = delete;
  FieldReads& operator=(const FieldReads&) = delete;
  void OnRead(sdi::HandleRead entity, std::string_view name) override;
  void OnWithoutEffect(sdi::HandleRead entity, std::string_view name) override;

  /// The names read of the entity, as numbers for `NameOf`, in the order first read; empty when
  /// none was. Good until the next read.
  std::span<const uint32_t> ReadsOf(sdi::HandleRead entity) const;
  const std::string& NameOf(uint32_t number) const { return names_.NameOf(number); }
  /// The fields that a converter found without effect as their entity stands; none unless kept.
  FieldsWithoutEffect WithoutEffect() const;
  /// The same, taken out.
  FieldsWithoutEffect TakeWithoutEffect();

  /// What the census asks of a keyword instance as it was when first read: the fields that it
  /// holds and that the census may tell, whatever their values; many instances share one.
  struct Layout;
  /// The layout of a keyword instance noted when it was first read; null for an instance never
  /// read, or one that holds sub-objects, which the census walks whole.
  const Layout* LayoutOf(sdi::HandleRead entity) const;
  /// Appends what a keyword instance named through its references when it was first read, as
  /// `NamedInstances` gives it; false, with nothing appended, for an instance never read.
  bool NamedBy(sdi::HandleRead entity, std::vector<NamedInstance>& named) const;

 private:
  /// The number of a name, numbered on first meeting.
  uint32_t NumberOf(std::string_view name);

  std::vector<bool> is_noted_;
  bool keeps_without_effect_;
  NameNumbers names_;

  /// Where the names read of one entity lie in `read_names_`, in the order they were first read.
  /// A pass reads one entity field by field, so the run read last is mostly the last one of the
  /// array and grows in place; one read again later moves to its end.
  struct Run {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t room = 0;
    /// One more than the index of what `layouts_` noted of the instance; 0 for none.
    uint32_t note = 0;
  };
  void Append(Run& run, uint32_t name);
  /// The run of an entity, empty when first met.
  Run& RunOf(sdi::HandleRead entity);
  /// Null for an entity of which nothing was read.
  const Run* FindRun(sdi::HandleRead entity) const;
  /// As `Run::note`, for an instance being read for the first time.
  uint32_t NoteInstance(sdi::HandleRead entity);

  const sdi::ModelViewRead& deck_;
  /// By the place of an instance in the order of reading: the run of the instance that first took
  /// the place, the runs of one keyword side by side. Passes walk a keyword's instances in order,
  /// so the table is read nearly in order where one keyed by address is probed at random: at a
  /// model's size that outgrows the cache, a miss for every instance. Every other entity has its
  /// run in `runs_`.
  ReadOrderTable<Run> placed_runs_;
  boost::unordered_flat_map<const void*, Run> runs_;
  std::vector<uint32_t> read_names_;
  /// Those of the entity read last; good until another entity is read.
  const void* last_object_ = nullptr;
  Run* last_run_ = nullptr;
  /// By name number: `last_mark_` where the name is in the run of the entity read last, which
  /// spares a search of the run at each read.
  std::vector<uint32_t> marks_;
  uint32_t last_mark_ = 0;
  /// By the entity's object and the name's number, in the order noted.
  std::vector<std::pair<const void*, uint32_t>> without_effect_;
  /// The layouts of the instances and what they name, noted while the pass that first reads one
  /// has it at hand: the end of the conversion then reads small records instead of each instance
  /// again, long after it has left the cache.
  class Layouts;
  std::unique_ptr<Layouts> layouts_;
};

/// The attributes that a read of `name` counts for, as the census counts it: the attribute of
/// that name or solver name, and those that are read under it.
std::vector<int> AttributesReadAs(const KdDescriptor_t& descriptor, const std::string& name);

/// Whether the entity gives the field a value, in any row, other than its descriptor's default.
/// The field counts as read.
bool GivesValue(const Source& entity, std::string_view field);

/// A field that the deck gives, on an entity that was converted or used, and that no pass read.
struct UnreadField {
  std::string keyword;
  std::string field;
  /// The first entity that gives it.
  Source first;
  /// The instances that give it, `first` among them: the first `InstanceRoll::kNamed` of them in
  /// the order of the deck, which the census, walking by id, may not follow, and how many in all.
  std::vector<Source> givers = {};
  size_t count = 0;
  /// The instance counted last.
  sdi::HandleRead last = {};

  /// An instance that gives the field; a sub-object's instance that gives it again counts once.
  void Count(const Source& instance) {
    if (count != 0 && last == instance.GetHandle()) return;
    last = instance.GetHandle();
    ++count;
    if (givers.size() < InstanceRoll::kNamed) return givers.push_back(instance);
    const auto read_order = [](const Source& giver) {
      const sdi::ModelViewRead* view = giver.GetModelView();
      return view ? view->GetReadOrder(giver.GetHandle()) : 0;
    };
    const auto latest = std::ranges::max_element(givers, {}, read_order);
    if (read_order(instance) < read_order(*latest)) *latest = instance;
  }
};

/// The census of `FindUnreadFields`, handed the instances one by one: for a walk of the model that
/// does more with each instance while it is at hand.
class FieldCensus {
 public:
  /// Borrows `reads`. A time of failure past `end_time`, the run's end (none at 0), is reached
  /// by no run.
  explicit FieldCensus(const FieldReads& reads, double end_time = 0);
  ~FieldCensus();
  FieldCensus(const FieldCensus&) = delete;
  FieldCensus& operator=(const FieldCensus&) = delete;

  /// An instance that was converted or used, and not told of as a whole, in the order of
  /// `KeywordInstances`; without the fields `told`, which another message tells of it.
  void Take(const Source& instance, std::span<const std::string> told = {});
  /// What `FindUnreadFields` gives of the instances taken.
  std::vector<UnreadField> Result() &&;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// Once for each keyword and field, in the order of the entity types: the fields of the keyword
/// instances that were converted or used (not those told of as not converted), and of every
/// sub-object that they hold (the rows of an initial state), whose value is not their default,
/// that `reads` never saw, and that have no row in the table of fields without effect. A field of
/// a sub-object goes under the keyword of its instance, which is also its `first`; a read of its
/// name through that instance counts, since that is how converters reach it.
std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads);
/// The same over `instances`, those that `KeywordInstances` gives.
std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads,
                                          const std::vector<Source>& instances);

/// The fields of `entity` that the deck gives values other than their defaults, less those
/// without effect anywhere, in the order of its descriptor. They count as read.
std::vector<std::string> GivenFields(const Source& entity);

/// Whether the table of fields without effect has a row for the keyword's field, which then
/// changes nothing in the block model wherever it is given.
bool HasNoEffect(std::string_view keyword, std::string_view field);
/// The reason of that row; empty where there is none.
std::string_view NoEffectReason(std::string_view keyword, std::string_view field);
/// Whether `value` of the keyword's field is a time of failure that no run reaches: 1e20 or more,
/// which LS-DYNA reads as never, or past `end_time`, the run's end (none at 0), where the run stops
/// before it: no loss either.
bool IsNeverReached(std::string_view keyword, std::string_view field, const sdiValue& value,
                    double end_time = 0);
/// The run's end, ENDTIM of the deck's *CONTROL_TERMINATION; 0 without one.
double RunEndTime(const Conversion& conversion);

/// For a converter that has found that, as the entity stands, these fields change nothing: a
/// value that another one it takes supersedes, or a parameter of a form the entity does not have.
/// They count as read, so they are not listed as unread.
void TakeAsWithoutEffect(const Source& entity, std::initializer_list<std::string_view> fields);
/// For a material converter: the point and vectors of the material's axes that its axis option
/// does not take (the vectors a and d where the axes are given by a point) change nothing.
void TakeUnusedAxesAsWithoutEffect(const Source& material);
/// For a converter whose message on the entity as a whole tells that these fields are not
/// converted. They count as read.
void TakeAsTold(const Source& entity, std::initializer_list<std::string_view> fields);

}  // namespace quarion::sdiD2Q

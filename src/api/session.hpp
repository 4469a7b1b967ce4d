#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/instance/pre_object.hpp"
#include "sdi/block/block_view.hpp"
#include "sdi/selection.hpp"

namespace quarion::api {

/// The current model and the starter's place in it. Nothing of a place outlives its model.
class Session {
 public:
  /// Null when there is none.
  sdi::SDIModelViewQuarionblk* model() const { return model_.get(); }
  /// Releases the model before.
  void SetModel(std::unique_ptr<sdi::SDIModelViewQuarionblk> model);
  /// Tells the models of a process apart, which their addresses need not.
  std::uint64_t model_serial() const { return model_serial_; }

  /// The entity that the attribute exports address; invalid when there is none.
  const sdi::EntityEdit& entity() const { return listed_ ? *listed_ : *options_; }

  /// The keyword of the walk over all that a written deck holds: every keyword instance of the
  /// model but the sub-objects that its cards write, kernel type by kernel type, each in the order
  /// of its selection; a /BEGIN, which heads a deck, comes first, and the parameters after it. A
  /// model read from a block deck keeps its /BEGIN as no instance: the walk then gives one made
  /// from its card, which lives as long as the model. No deck's keyword begins with a blank.
  static constexpr std::string_view kWholeDeck = " DECK";

  /// The walk of a keyword. The empty one names no keyword, and its walk is empty: a host that
  /// trims a blank keyword to nothing must not be given the whole model.
  void StartOptions(std::string_view keyword);
  /// Changes nothing before the first start.
  bool NextOption();
  uint32_t CountOptions() const;
  /// The list of a keyword, positioned by `PositionInList`, holds what its walk gives.
  void StartList(std::string_view keyword);
  /// Positions count from 1. The walk goes on underneath, until it starts again or ends.
  void PositionInList(int position);
  /// Leaves the instance out of the walk of `kWholeDeck`, for as long as the model lives: a card
  /// whose LS-DYNA deck the model holds converted, which would be converted again.
  void KeepFromWrittenDeck(sdi::HandleRead instance) { kept_from_deck_.push_back(instance); }
  bool IsKeptFromWrittenDeck(sdi::HandleRead instance) const {
    return std::ranges::any_of(kept_from_deck_, [&](const sdi::HandleRead& kept) {
      return kept.object == instance.object;
    });
  }

  /// The id of the nearest include, from this one outwards, that is the body of a sub-model.
  int SubmodelIndex(uint32_t include_id) { return PlaceOf(include_id).submodel_index; }
  /// The same, but failing that the id of the outermost include.
  int SubmodelTag(uint32_t include_id) {
    const IncludePlace place = PlaceOf(include_id);
    return place.submodel_index != 0 ? place.submodel_index : place.outermost;
  }

 private:
  struct IncludePlace {
    int submodel_index = 0;
    int outermost = 0;
  };
  IncludePlace PlaceOf(uint32_t include_id) {
    if (include_id == 0) return {};
    if (include_id < places_.size() && places_[include_id]) return *places_[include_id];
    return FindPlace(include_id);
  }
  IncludePlace FindPlace(uint32_t include_id);
  /// What the walk of `kWholeDeck` gives.
  std::vector<sdi::HandleRead> WholeDeck();

  std::unique_ptr<sdi::SDIModelViewQuarionblk> model_;
  std::uint64_t model_serial_ = 0;
  /// The /BEGIN of a model read from a block deck, once a walk asked for it.
  PreObjectPtr begin_;
  std::vector<sdi::HandleRead> kept_from_deck_;
  sdi::SelectionEdit options_;
  bool has_walk_ = false;
  /// The walk over every keyword instance, and the number of them passed.
  std::optional<std::vector<sdi::HandleRead>> every_;
  size_t passed_ = 0;
  std::vector<sdi::HandleRead> list_;
  std::optional<sdi::EntityEdit> listed_;
  /// By include id.
  std::vector<std::optional<IncludePlace>> places_;
};

Session& GetSession();

/// Session::SubmodelIndex for the records of a mesh, which come in long runs of one include.
class SubmodelIndexOfRuns {
 public:
  explicit SubmodelIndexOfRuns(Session& session) : session_(session) {}

  int operator()(uint32_t include_id) {
    if (include_id != include_id_) {
      include_id_ = include_id;
      index_ = session_.SubmodelIndex(include_id);
    }
    return index_;
  }

 private:
  Session& session_;
  // The main deck, include 0, is in no sub-model.
  uint32_t include_id_ = 0;
  int index_ = 0;
};

/// How many LS-DYNA keyword instances the conversions of the process made nothing of. Like the
/// messages that tell of them, it outlives the models.
std::size_t& UnconvertedKeywordCount();

/// What a deck written from the model holds, in the order of the walk of the whole deck, but the
/// /BEGIN that the walk makes for a model read from a block deck; of the session's model, without
/// what the session keeps from the written deck.
std::vector<sdi::HandleRead> EveryWrittenEntity(const sdi::SDIModelViewQuarionblk* model);

/// The ids of the nodes of the current model that the include holds, those of the includes within
/// it too, in the order of a walk over /NODE.
std::vector<std::uint32_t> NodeIdsWithin(uint32_t include_id);

/// The id that a reference attribute holds; 0 when the entity has none.
inline int ReferencedId(const sdi::EntityRead& entity, const sdi::AttributeKey& key) {
  return static_cast<int>(entity.Get<sdiValueEntity>(key).id);
}

inline int UnitIdOf(const sdi::EntityRead& entity) {
  static const sdi::AttributeKey kUnit = sdi::AttributeKey("unitid").Optional();
  return ReferencedId(entity, kUnit);
}

/// Where a card stands: its file, as the messages name it, and its line.
struct CardPlace {
  std::string file;
  std::uint32_t line = 0;
};

/// The card of the LS-DYNA entity that the last conversion made the current model's entity of;
/// none for an entity that it did not make.
std::optional<CardPlace> FindSourcePlace(std::string_view keyword, int id);
/// The LS-DYNA deck that the last conversion read, as its messages name it: the file of a card
/// that `FindSourcePlace` gives without one.
std::string_view MappedDeckName();
void KeepMappedDeckName(std::string_view name);

/// The place of that line in the current model's include; none for the line 0.
CardPlace CardPlaceIn(std::uint32_t include_id, std::uint32_t line);
/// The file that holds the current model's entity's card, as its include names it, and the card's
/// line: for a converted entity, those of the LS-DYNA card it was made of; none for an entity of
/// no card. A parameter is a record of its own, which keeps its card's place.
CardPlace CardPlaceOf(const sdi::EntityRead& entity);

/// How a message names the current model's entity: its keyword, and its id when it has one.
std::string MessageNameOf(const sdi::EntityRead& entity);

/// The class by which the starter knows a part, material, property, sub-model or subset; else 0.
int ClassOfKeyword(std::string_view keyword);

}  // namespace quarion::api

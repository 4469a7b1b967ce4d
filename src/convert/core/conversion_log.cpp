#include "convert/core/conversion_log.hpp"

#include <algorithm>
#include <iterator>

namespace quarion::sdiD2Q {

void ConversionLog::Add(const sdi::EntityRead& target, std::vector<sdi::HandleRead> sources) {
  const size_t place = records_.size();
  if (!target || !by_target_.emplace(target.GetHandle().object, place).second) return;
  size_t& namesake =
      by_id_and_keyword_.try_emplace({target.GetId(), target.GetKeyword()}, place).first->second;
  if (namesake != place && !records_[namesake].target) namesake = place;
  for (const sdi::HandleRead& source : sources) {
    if (!source) continue;
    std::vector<size_t>& places = by_source_[source.object];
    if (places.empty() || places.back() != place) places.push_back(place);
  }
  records_.push_back({target.GetHandle(), std::move(sources)});
}

void ConversionLog::AddSource(const sdi::EntityRead& target, sdi::HandleRead source) {
  const size_t place = PlaceOf(target);
  if (place == kNone || !source) return;
  std::vector<sdi::HandleRead>& sources = records_[place].sources;
  if (std::ranges::find(sources, source) != sources.end()) return;
  sources.push_back(source);
  std::vector<size_t>& places = by_source_[source.object];
  if (places.empty() || places.back() != place) places.push_back(place);
}

size_t ConversionLog::PlaceOf(const sdi::EntityRead& target) const {
  if (const auto found = by_target_.find(target.GetHandle().object); found != by_target_.end()) {
    return found->second;
  }
  const auto found = by_id_and_keyword_.find({target.GetId(), target.GetKeyword()});
  if (found == by_id_and_keyword_.end()) return kNone;
  // It may have been removed or renumbered since.
  const sdi::HandleRead logged = records_[found->second].target;
  return logged && logged.GetId(target.GetModelView()) == target.GetId() ? found->second : kNone;
}

void ConversionLog::Remove(const sdi::EntityRead& target) {
  const size_t place = PlaceOf(target);
  if (place == kNone) return;
  by_target_.erase(records_[place].target.object);
  records_[place] = {};
}

std::vector<sdi::HandleRead> ConversionLog::TargetsOf(sdi::HandleRead source,
                                                      sdi::EntityType type) const {
  std::vector<sdi::HandleRead> targets;
  const auto found = by_source_.find(source.object);
  if (found == by_source_.end()) return targets;
  for (const size_t place : found->second) {
    const sdi::HandleRead target = records_[place].target;
    if (target && (type == 0 || target.type == type)) targets.push_back(target);
  }
  return targets;
}

bool ConversionLog::IsUsed(sdi::HandleRead source) const {
  if (used_.contains(source.object) || told_.contains(source.object)) return true;
  const auto found = by_source_.find(source.object);
  return found != by_source_.end() && std::ranges::any_of(found->second, [&](size_t place) {
           return records_[place].target.IsValid();
         });
}

std::span<const sdi::HandleRead> ConversionLog::SourcesOf(const sdi::EntityRead& target) const {
  const size_t place = PlaceOf(target);
  if (place == kNone) return {};
  return records_[place].sources;
}

std::vector<ConversionLog::Record> ConversionLog::Records() const {
  std::vector<Record> kept;
  std::ranges::copy_if(records_, std::back_inserter(kept),
                       [](const Record& record) { return record.target.IsValid(); });
  return kept;
}

}  // namespace quarion::sdiD2Q

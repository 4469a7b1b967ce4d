#include "convert/core/copy_census.hpp"

#include <algorithm>
#include <iterator>

#include "convert/core/field_census.hpp"
#include "descriptor/model/descriptor.hpp"
#include "sdi/model_view.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Noting reads changes nothing of the model that the view shows.
sdi::ModelViewRead& ObservedView(const Source& entity) {
  return const_cast<sdi::ModelViewRead&>(*entity.GetModelView());
}

/// The fields behind the names that a copy read: a field read by another of its names is the same
/// field, as the census counts it.
template <class Names>
std::set<std::string> FieldsRead(const Source& entity, const Names& names) {
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  if (!descriptor) return {names.begin(), names.end()};
  std::set<std::string> fields;
  for (const std::string& name : names) {
    for (const int ikeyword : AttributesReadAs(*descriptor, name))
      fields.insert(descriptor->getSKeyword(ikeyword));
  }
  return fields;
}

}  // namespace

CopyCensus::Copy::Copy(CopyCensus& census, const Source& entity)
    : census_(census), entity_(entity), next_(ObservedView(entity).SetReadObserver(this)) {}

CopyCensus::Copy::~Copy() { Stop(); }

void CopyCensus::Copy::OnRead(sdi::HandleRead entity, std::string_view name) {
  // Most reads repeat a name: a new one alone costs a node.
  if (entity.object == entity_.GetHandle().object) {
    const auto place = names_.lower_bound(name);
    if (place == names_.end() || *place != name) names_.emplace_hint(place, name);
  }
  if (next_) next_->OnRead(entity, name);
}

void CopyCensus::Copy::OnWithoutEffect(sdi::HandleRead entity, std::string_view name) {
  if (entity.object == entity_.GetHandle().object) names_.emplace(name);
  if (next_) next_->OnWithoutEffect(entity, name);
}

void CopyCensus::Copy::Stop() {
  if (!is_watching_) return;
  ObservedView(entity_).SetReadObserver(next_);
  is_watching_ = false;
}

void CopyCensus::Copy::Keep() {
  Stop();
  const auto [place, is_new] =
      census_.places_.try_emplace(entity_.GetHandle().object, census_.copies_.size());
  if (is_new) census_.copies_.push_back({entity_, {}});
  census_.copies_[place->second].names.push_back(std::move(names_));
}

std::vector<std::pair<Source, std::string>> CopyCensus::Dropped() const {
  std::vector<std::pair<Source, std::string>> dropped;
  for (const auto& [entity, read] : copies_) {
    if (read.size() < 2) continue;
    std::vector<std::set<std::string>> fields;
    fields.reserve(read.size());
    for (const Names& names : read) fields.push_back(FieldsRead(entity, names));
    std::set<std::string> lost;
    for (const std::set<std::string>& taken : fields) {
      for (const std::set<std::string>& other : fields)
        std::ranges::set_difference(other, taken, std::inserter(lost, lost.end()));
    }
    if (lost.empty()) continue;
    // What the deck gives is looked up unnoted, so that it still counts as unread elsewhere.
    sdi::ModelViewRead& view = ObservedView(entity);
    sdi::ReadObserver* const noted = view.SetReadObserver(nullptr);
    const std::vector<std::string> given = GivenFields(entity);
    view.SetReadObserver(noted);
    for (const std::string& field : given) {
      if (lost.contains(field)) dropped.emplace_back(entity, field);
    }
  }
  return dropped;
}

}  // namespace quarion::sdiD2Q

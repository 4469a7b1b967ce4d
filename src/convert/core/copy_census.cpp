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

}  // namespace

CopyCensus::Copy::Copy(CopyCensus& census, const Source& entity)
    : census_(census), entity_(entity), next_(ObservedView(entity).SetReadObserver(this)) {}

CopyCensus::Copy::~Copy() { Stop(); }

void CopyCensus::Copy::OnRead(sdi::HandleRead entity, std::string_view name) {
  if (entity.object == entity_.GetHandle().object) names_.emplace(name);
  if (next_) next_->OnRead(entity, name);
}

void CopyCensus::Copy::Stop() {
  if (!is_watching_) return;
  ObservedView(entity_).SetReadObserver(next_);
  is_watching_ = false;
}

void CopyCensus::Copy::Keep() {
  Stop();
  // A field read by another of its names is the same field, as the census counts it.
  if (const KdDescriptor_t* descriptor = entity_.GetDescriptor()) {
    std::set<std::string> fields;
    for (const std::string& name : names_) {
      for (const int ikeyword : AttributesReadAs(*descriptor, name))
        fields.insert(descriptor->getSKeyword(ikeyword));
    }
    names_ = std::move(fields);
  }
  const auto [place, is_new] =
      census_.places_.try_emplace(entity_.GetHandle().object, census_.copies_.size());
  if (is_new) census_.copies_.push_back({entity_, {}});
  census_.copies_[place->second].names.push_back(std::move(names_));
}

std::vector<std::pair<Source, std::string>> CopyCensus::Dropped() const {
  std::vector<std::pair<Source, std::string>> dropped;
  for (const auto& [entity, names] : copies_) {
    if (names.size() < 2) continue;
    std::set<std::string> lost;
    for (const std::set<std::string>& taken : names) {
      for (const std::set<std::string>& other : names)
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

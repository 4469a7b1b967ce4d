/*
 * Notes which fields of some instances a build takes for a part, and answers later which parts
 * took a given field. A watch hooks itself into the view's chain of read observers and into a
 * thread-local chain of watches; `TakeForPart` reaches it by the second, messages of unconverted
 * fields by the first. `Finish` unhooks it and turns the noted names into deck names, which
 * `Serve` files under each instance's record for `UsesOf` to search.
 */
#include "convert/core/taken_fields.hpp"

#include <algorithm>
#include <utility>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "descriptor/model/descriptor.hpp"
#include "sdi/model_view.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Noting reads changes nothing of the model that the view shows.
sdi::ModelViewRead& ObservedView(const Source& entity) {
  return const_cast<sdi::ModelViewRead&>(*entity.GetModelView());
}

/// The deck's names of the fields that a read of `name` counts for, as the census counts it.
void AddDeckNames(const Source& instance, const std::string& name,
                  std::set<std::string, std::less<>>& fields) {
  fields.insert(DeckFieldName(instance, name));
  if (const KdDescriptor_t* descriptor = instance.GetDescriptor()) {
    for (const int ikeyword : AttributesReadAs(*descriptor, name))
      fields.insert(DeckFieldName(descriptor, descriptor->getSKeyword(ikeyword)));
  }
}

void AddOnce(std::vector<std::string>& names, std::string_view name) {
  if (std::ranges::find(names, name) == names.end()) names.emplace_back(name);
}

/// The innermost watch of the conversion's thread, which `TakeForPart` tells.
thread_local TakenFields::Watch* g_innermost = nullptr;

}  // namespace

void TakeForPart(const Source& entity, std::initializer_list<std::string_view> fields) {
  if (!g_innermost) return;
  for (const std::string_view field : fields) g_innermost->OnTaken(entity.GetHandle(), field);
}

TakenFields::Watch::Watch(std::vector<Source> instances) : instances_(std::move(instances)) {
  // Invalid instances go before `names_` is sized, since the two lists are matched by index. With
  // none left the watch is never hooked in, and `Stop` then has nothing to undo.
  std::erase_if(instances_, [](const Source& instance) { return !instance.IsValid(); });
  names_.resize(instances_.size());
  if (instances_.empty()) return;
  next_ = ObservedView(instances_.front()).SetReadObserver(this);
  outer_ = std::exchange(g_innermost, this);
  is_watching_ = true;
}

TakenFields::Watch::~Watch() { Stop(); }

// Runs from both `Finish` and the destructor; the flag makes the second call do nothing. Watches
// must end in the reverse order of their start, since each puts back the observer and the watch
// that it found.
void TakenFields::Watch::Stop() {
  if (!is_watching_) return;
  ObservedView(instances_.front()).SetReadObserver(next_);
  g_innermost = outer_;
  is_watching_ = false;
}

TakenFields::Watch::Names* TakenFields::Watch::NamesOf(sdi::HandleRead entity) {
  for (size_t at = 0; at < instances_.size(); ++at) {
    if (instances_[at].GetHandle().object == entity.object) return &names_[at];
  }
  return nullptr;
}

// A read alone is no sign that the field was taken, so it is only passed on.
void TakenFields::Watch::OnRead(sdi::HandleRead entity, std::string_view name) {
  if (next_) next_->OnRead(entity, name);
}

// An instance that this watch does not hold is offered to the next watch outward. One that both
// hold is noted by the inner watch alone.
void TakenFields::Watch::OnTaken(sdi::HandleRead entity, std::string_view name) {
  if (Names* names = NamesOf(entity)) {
    AddOnce(names->taken, name);
  } else if (outer_) {
    outer_->OnTaken(entity, name);
  }
}

void TakenFields::Watch::OnWithoutEffect(sdi::HandleRead entity, std::string_view name) {
  if (next_) next_->OnWithoutEffect(entity, name);
}

// Unlike a taken field, this goes on down the chain even when it is noted here, so that outer
// observers hear of it too.
void TakenFields::Watch::OnToldNotConverted(sdi::HandleRead entity, std::string_view name) {
  if (Names* names = NamesOf(entity)) AddOnce(names->told, name);
  if (next_) next_->OnToldNotConverted(entity, name);
}

TakenFields::Taken TakenFields::Watch::Finish() {
  Stop();
  Taken taken;
  for (size_t at = 0; at < instances_.size(); ++at) {
    const Source& instance = instances_[at];
    auto fields = std::make_shared<Fields>();
    for (const std::string& name : names_[at].taken) AddDeckNames(instance, name, fields->taken);
    for (const std::string& name : names_[at].told) AddDeckNames(instance, name, fields->told);
    // What the build read and then told as not converted, it did not take.
    for (const std::string& field : fields->told) fields->taken.erase(field);
    // The notes are shared, not copied, by every part that the result is served to.
    taken.emplace_back(instance, std::move(fields));
  }
  return taken;
}

void TakenFields::Serve(const Source& part, const Taken& taken) {
  for (const auto& [instance, fields] : taken) {
    std::vector<Served>& served = served_[instance.GetHandle().object];
    served.push_back({part, fields});
  }
}

std::vector<TakenFields::Use> TakenFields::UsesOf(const Source& instance,
                                                  std::string_view deck_field) const {
  std::vector<Use> uses;
  const auto found = served_.find(instance.GetHandle().object);
  if (found == served_.end()) return uses;
  for (const Served& served : found->second) {
    const bool takes = served.fields->taken.contains(deck_field);
    const auto same_part = [&](const Use& use) {
      return use.part.GetHandle().object == served.part.GetHandle().object;
    };
    // A part served twice (the plies of one material) takes what either build took.
    if (const auto use = std::ranges::find_if(uses, same_part); use != uses.end()) {
      use->takes |= takes;
    } else {
      uses.push_back({served.part, takes});
    }
  }
  return uses;
}

}  // namespace quarion::sdiD2Q

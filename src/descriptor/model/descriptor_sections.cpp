// A descriptor's tests, drawables and parameters.

#include "descriptor/model/descriptor_sections.hpp"

#include <utility>

namespace quarion {
namespace {

template <typename T>
std::vector<const T*> OfMask(const std::multimap<int, std::unique_ptr<T>>& owned, int mask) {
  std::vector<const T*> found;
  for (const auto& [domain, item] : owned) {
    if (domain & mask) found.push_back(item.get());
  }
  return found;
}

template <typename T>
std::vector<const T*> WithVisibility(std::vector<const T*> items, Visibility visibility) {
  std::erase_if(items, [&](const T* item) { return item->visibility != visibility; });
  return items;
}

template <typename T>
const T* Named(const std::map<std::string_view, const T*>& items, std::string_view name) {
  const auto found = items.find(name);
  return found == items.end() ? nullptr : found->second;
}

std::set<std::string> NamesOf(const std::vector<const KdDrawable_t*>& drawables) {
  std::set<std::string> names;
  for (const KdDrawable_t* drawable : drawables) names.insert(drawable->name);
  return names;
}

}  // namespace

const KdDescriptor_t::Sections& KdDescriptor_t::sections() const {
  static const Sections kNone;
  return sections_ ? *sections_ : kNone;
}

KdDescriptor_t::Sections& KdDescriptor_t::MutableSections() {
  if (!sections_) sections_ = std::make_shared<Sections>();
  return *sections_;
}

void KdDescriptor_t::addTest(int domain, std::unique_ptr<KdTest_t> test) {
  MutableSections().tests.emplace(domain, std::move(test));
}

std::vector<const KdTest_t*> KdDescriptor_t::getTests(int mask) const {
  return OfMask(sections().tests, mask);
}

void KdDescriptor_t::addDrawable(int domain, std::unique_ptr<KdDrawable_t> drawable) {
  MutableSections().drawables_by_name[drawable->name] = drawable.get();
  MutableSections().drawables.emplace(domain, std::move(drawable));
}

const KdDrawable_t* KdDescriptor_t::getDrawable(std::string_view name) const {
  return Named(sections().drawables_by_name, name);
}

std::vector<const KdDrawable_t*> KdDescriptor_t::getDrawables(int mask) const {
  return OfMask(sections().drawables, mask);
}

std::vector<const KdDrawable_t*> KdDescriptor_t::getDrawables(int mask,
                                                              Visibility visibility) const {
  return WithVisibility(getDrawables(mask), visibility);
}

std::set<std::string> KdDescriptor_t::getDrawableNames(int mask) const {
  return NamesOf(getDrawables(mask));
}

std::set<std::string> KdDescriptor_t::getDrawableNames(int mask, Visibility visibility) const {
  return NamesOf(getDrawables(mask, visibility));
}

void KdDescriptor_t::addParameter(int domain, std::unique_ptr<KdIParamDescr_t> parameter) {
  MutableSections().parameters_by_name[parameter->name] = parameter.get();
  MutableSections().parameters.emplace(domain, std::move(parameter));
}

const KdIParamDescr_t* KdDescriptor_t::getParameter(std::string_view name) const {
  return Named(sections().parameters_by_name, name);
}

std::vector<const KdIParamDescr_t*> KdDescriptor_t::getParameters(int mask) const {
  return OfMask(sections().parameters, mask);
}

std::vector<const KdIParamDescr_t*> KdDescriptor_t::getParameters(int mask,
                                                                  Visibility visibility) const {
  return WithVisibility(getParameters(mask), visibility);
}

void KdDescriptor_t::addParameterGroup(int domain, KdParameterGroup_t group) {
  MutableSections().parameter_groups.emplace(
      domain, std::make_unique<KdParameterGroup_t>(std::move(group)));
}

std::vector<const KdParameterGroup_t*> KdDescriptor_t::getParameterGroups(int mask) const {
  return OfMask(sections().parameter_groups, mask);
}

}  // namespace quarion

// A descriptor's GUI features.

#include <algorithm>
#include <utility>

#include "descriptor/features/if_feature.hpp"
#include "descriptor/model/descriptor_sections.hpp"

namespace quarion {
namespace {

bool IsArrayFeature(const KdDataFeature_t& feature) {
  return feature.type >= FeatureType::kDynamicArray && feature.type <= FeatureType::kMatrix;
}

void CollectOfType(const KdDataFeature_t& feature, FeatureType type, bool recursive,
                   FeatureList& found) {
  if (feature.type == type) found.push_back(&feature);
  if (!recursive || !IsArrayFeature(feature)) return;
  for (const FeaturePtr& child : feature.subFeatures()) CollectOfType(*child, type, true, found);
}

/// Keeps the features whose conditions read the attribute.
FeatureList DependingOn(FeatureList features, int ikeyword) {
  std::erase_if(features, [&](const KdDataFeature_t* feature) {
    const auto* conditional = feature->As<KdDataConditionalFeature_t>();
    return !conditional || !conditional->getAttributes().contains(ikeyword);
  });
  return features;
}

/// What the conditions of conditional features read.
IKeywordSet AttributesReadBy(const FeatureList& features) {
  IKeywordSet ikeywords;
  for (const KdDataFeature_t* feature : features) {
    const IKeywordSet& read = feature->As<KdDataConditionalFeature_t>()->getAttributes();
    ikeywords.insert(read.begin(), read.end());
  }
  return ikeywords;
}

void SetDisplayFlag(KdDataFeature_t& feature, DisplayFlag flag, int value) {
  switch (flag) {
    case DisplayFlag::kEditable:
      feature.editable.Set(value != 0);
      break;
    case DisplayFlag::kVisible:
      feature.visible.Set(value != 0);
      break;
    case DisplayFlag::kDisplayStatus:
      feature.display_status.Set(DisplayStatus(value));
      break;
    case DisplayFlag::kParameterized:
      feature.parameterized.Set(value != 0);
      break;
  }
}

}  // namespace

void KdDescriptor_t::Sections::Gui::List(const KdDataFeature_t& feature) {
  all.push_back(&feature);
  Index(feature);
}

void KdDescriptor_t::Sections::Gui::Index(const KdDataFeature_t& feature) {
  for (const int ikeyword : feature.editedIKeywords()) editors.try_emplace(ikeyword, &feature);
  for (const FeaturePtr& child : feature.subFeatures()) Index(*child);
}

KdDataFeature_t* KdDescriptor_t::addFeature(int domain, std::unique_ptr<KdDataFeature_t> feature,
                                            bool global) {
  Sections::Gui& gui = MutableSections().guis[domain];
  gui.List(*feature);
  if (!global) gui.local.push_back(feature.get());
  if (feature->type == FeatureType::kIf) {
    for (const KdDataFeature_t* shown : feature->As<KdDataIfFeature_t>()->allFeatures()) {
      gui.List(*shown);
    }
  }
  return gui.owned.emplace_back(std::move(feature)).get();
}

int KdDescriptor_t::getNbFeatureDomains() const { return static_cast<int>(sections().guis.size()); }

int KdDescriptor_t::getFeatureDomain(const KdDataFeature_t* feature) const {
  for (const auto& [domain, gui] : sections().guis) {
    if (std::ranges::count(gui.all, feature)) return domain;
  }
  return 0;
}

FeatureList KdDescriptor_t::getFeatures(int mask, bool local) const {
  FeatureList found;
  for (const auto& [domain, gui] : sections().guis) {
    const FeatureList& listed = local ? gui.local : gui.all;
    if (domain & mask) found.insert(found.end(), listed.begin(), listed.end());
  }
  return found;
}

FeatureList KdDescriptor_t::getFeatures(int mask, FeatureType type, bool recursive) const {
  FeatureList found;
  for (const KdDataFeature_t* feature : getFeatures(mask)) {
    CollectOfType(*feature, type, recursive, found);
  }
  return found;
}

FeatureList KdDescriptor_t::getFeaturesOfType(FeatureType type, bool recursive) const {
  return getFeatures(kAllDomains, type, recursive);
}

const KdDataFeature_t* KdDescriptor_t::getFeature(int mask, int ikeyword) const {
  for (const auto& [domain, gui] : sections().guis) {
    if (!(domain & mask)) continue;
    if (const auto found = gui.editors.find(ikeyword); found != gui.editors.end()) {
      return found->second;
    }
  }
  return nullptr;
}

FeatureList KdDescriptor_t::getIfElseFeatures(int mask) const {
  FeatureList found;
  std::set<const KdDataFeature_t*> seen;  // A nested `if` shows them once more.
  for (const KdDataFeature_t* feature : getFeatures(mask, FeatureType::kIf, true)) {
    for (const KdDataFeature_t* shown : feature->As<KdDataIfFeature_t>()->allFeatures()) {
      if (seen.insert(shown).second) found.push_back(shown);
    }
  }
  return found;
}

IKeywordSet KdDescriptor_t::getIfConditionAttributes(int mask) const {
  return AttributesReadBy(getFeatures(mask, FeatureType::kIf, true));
}

FeatureList KdDescriptor_t::getIfFeaturesOf(int mask, int ikeyword) const {
  return DependingOn(getFeatures(mask, FeatureType::kIf, true), ikeyword);
}

FeatureList KdDescriptor_t::getConditionalFeatures() const {
  FeatureList found = getFeaturesOfType(FeatureType::kConditionalScalar, true);
  const FeatureList functions = getFeaturesOfType(FeatureType::kConditionalFunction, true);
  found.insert(found.end(), functions.begin(), functions.end());
  return found;
}

FeatureList KdDescriptor_t::getConditionalFeaturesOf(int ikeyword) const {
  return DependingOn(getConditionalFeatures(), ikeyword);
}

FeatureList KdDescriptor_t::getConditionalFeaturesOf(int ikeyword, FeatureType type,
                                                     bool recursive) const {
  return DependingOn(getFeaturesOfType(type, recursive), ikeyword);
}

IKeywordSet KdDescriptor_t::getConditionalFeatureAttributes() const {
  return AttributesReadBy(getConditionalFeatures());
}

IKeywordSet KdDescriptor_t::getSupportIKeywords(int mask) const {
  IKeywordSet ikeywords;
  for (const KdDataFeature_t* feature : getFeatures(mask, FeatureType::kSupport, false)) {
    for (const auto& entry : feature->As<KdDataMultiFeature_t>()->entries) {
      if (entry.ikeyword != 0) ikeywords.insert(entry.ikeyword);
    }
  }
  return ikeywords;
}

void KdDescriptor_t::setFeatureDisplayFlag(KdDataFeature_t* feature, DisplayFlag flag, int value,
                                           const std::set<ValueType>& value_types) const {
  const auto set_where_fit = [&](KdDataFeature_t& target) {
    const Attribute* attribute = findAttribute(target.getIKeyword());
    if (attribute && value_types.contains(attribute->value_type)) {
      SetDisplayFlag(target, flag, value);
    }
  };

  if (!feature) return;
  if (IsArrayFeature(*feature) || feature->type == FeatureType::kRadioArray) {
    for (const FeaturePtr& child : feature->subFeatures()) set_where_fit(*child);
  } else {
    set_where_fit(*feature);
  }
}

}  // namespace quarion

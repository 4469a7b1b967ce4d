/*
 * Answers which features an `if` shows or hides for a chosen branch, and writes its branches as
 * text. The lists are built anew on each call and hold plain pointers to features that the
 * branches own, so they are valid only as long as this feature. Nested `if` features are flattened
 * by mutual recursion between visibleFeatures and allFeatures.
 */
#include "descriptor/features/if_feature.hpp"

#include "descriptor/features/display_text.hpp"

namespace quarion {
namespace {

void Append(FeatureList& list, const FeatureList& more) {
  list.insert(list.end(), more.begin(), more.end());
}

/// What `list` gives for every branch but one. No feature stands in two branches.
FeatureList OfOtherBranches(const KdDataIfFeature_t& feature, std::size_t branch,
                            FeatureList (KdDataIfFeature_t::*list)(std::size_t) const) {
  FeatureList features;
  // The bound is inclusive because elseBranch() is itself the index of the last branch.
  for (std::size_t other = 0; other <= feature.branches.elseBranch(); ++other) {
    if (other != branch) Append(features, (feature.*list)(other));
  }
  return features;
}

}  // namespace

FeatureList KdDataIfFeature_t::children(std::size_t branch) const {
  FeatureList features;
  for (const FeaturePtr& child : branches[branch]) features.push_back(child.get());
  return features;
}

FeatureList KdDataIfFeature_t::visibleFeatures(std::size_t branch) const {
  FeatureList features;
  for (const FeaturePtr& child : branches[branch]) {
    features.push_back(child.get());
    if (child->type == FeatureType::kIf) {
      // The cast relies on the type kIf being given to this class alone. All branches of the
      // nested `if` are added, not just one, because the choice made here says nothing about its
      // conditions.
      Append(features, static_cast<const KdDataIfFeature_t&>(*child).allFeatures());
    }
  }
  return features;
}

FeatureList KdDataIfFeature_t::hiddenChildren(std::size_t branch) const {
  return OfOtherBranches(*this, branch, &KdDataIfFeature_t::children);
}

FeatureList KdDataIfFeature_t::hiddenFeatures(std::size_t branch) const {
  return OfOtherBranches(*this, branch, &KdDataIfFeature_t::visibleFeatures);
}

// With two conditional branches, numbered 0 and 1, the else branch is 2 and the order is 2, 0, 1.
FeatureList KdDataIfFeature_t::allFeatures() const {
  FeatureList features = visibleFeatures(branches.elseBranch());
  Append(features, hiddenFeatures(branches.elseBranch()));
  return features;
}

std::ostream& KdDataIfFeature_t::display(std::ostream& out, const KdDescriptor_t& descriptor,
                                         int level) const {
  // The indent is written once, since each further branch opens on the line where the previous one
  // closes.
  out << Indent{level};
  for (std::size_t i = 0; i < branches.elseBranch(); ++i) {
    DisplayBranchOpening(out, descriptor, i, branches.conditional[i].condition);
    DisplayLabelled(out, descriptor, level, visibleFeatures(i));
    out << Indent{level} << "} ";
  }
  // An empty else branch is not written at all.
  if (branches.otherwise.empty()) return out;

  DisplayLabelled(out << "else {\n", descriptor, level, visibleFeatures(branches.elseBranch()));
  return out << Indent{level} << '}';
}

}  // namespace quarion

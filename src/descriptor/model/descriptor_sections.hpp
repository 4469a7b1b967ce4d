#pragma once

// Private to KdDescriptor_t: the blocks whose types descriptor/features defines.

#include <boost/unordered/unordered_flat_map.hpp>
#include <map>
#include <memory>
#include <vector>

#include "descriptor/features/attribute_test.hpp"
#include "descriptor/features/drawable.hpp"
#include "descriptor/features/feature.hpp"
#include "descriptor/features/parameter.hpp"
#include "descriptor/model/descriptor.hpp"

namespace quarion {

struct KdDescriptor_t::Sections {
  /// By domain, and within a domain in order of addition.
  template <typename T>
  using Owned = std::multimap<int, std::unique_ptr<T>>;

  struct Gui {
    std::vector<FeaturePtr> owned;
    FeatureList all;
    FeatureList local;
    /// By ikeyword, the first feature that edits it.
    boost::unordered_flat_map<int, const KdDataFeature_t*> editors;

    void List(const KdDataFeature_t& feature);
    void Index(const KdDataFeature_t& feature);
  };

  ByDomain<Gui> guis;
  Owned<KdTest_t> tests;
  Owned<KdDrawable_t> drawables;
  Owned<KdIParamDescr_t> parameters;
  Owned<KdParameterGroup_t> parameter_groups;
  std::map<std::string_view, const KdDrawable_t*> drawables_by_name;
  std::map<std::string_view, const KdIParamDescr_t*> parameters_by_name;
};

}  // namespace quarion

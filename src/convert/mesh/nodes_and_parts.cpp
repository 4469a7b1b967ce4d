#include <unordered_map>
#include <unordered_set>

#include "convert/core/part_references.hpp"
#include "convert/mesh/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Returns the subset of each part. A subset goes under the first assembly that lists it, a part
/// into the last.
std::unordered_map<uint32_t, uint32_t> ConvertAssemblies(Conversion& conversion) {
  std::unordered_set<uint32_t> unclaimed;
  for (const Source& assembly : conversion.Sources("TQASSEM")) unclaimed.insert(assembly.id());

  std::unordered_map<uint32_t, uint32_t> subset_of_part;
  for (const Source& assembly : conversion.Sources("TQASSEM")) {
    const Target subset = conversion.Convert(assembly, "/SUBSET");
    IdList children;
    for (const uint32_t id : assembly.Ids("assemblies")) {
      if (unclaimed.erase(id)) children.push_back(id);
    }
    if (!children.empty()) {
      subset.SetCount("numberofassemblies", children.size())
          .ReferAll("assemblies", "/SUBSET", children);
    }
    for (const uint32_t part : assembly.Ids("components")) subset_of_part[part] = assembly.id();
  }
  return subset_of_part;
}

}  // namespace

void ConvertNode(Conversion& conversion) {
  sdi::ModelViewEdit& model = conversion.target_view();
  for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&conversion.source_view(), "*NODE")) {
    const sdi::NodeFields fields = node.GetFields();
    model.AddNode(model.types().node, fields.position, fields.id);
  }
}

void ConvertPart(Conversion& conversion) {
  const auto subset_of_part = ConvertAssemblies(conversion);
  for (const Source& source : conversion.Sources("*PART")) {
    // A block deck's part of the same id keeps it: the LS-DYNA part takes a new one.
    const uint32_t id = conversion.IdIfFree("/PART", source.id(), IdGroup::kPart);
    const Target part = conversion.Convert(source, "/PART", id);
    if (!part) continue;
    if (part.id() != source.id())
      conversion.renumbering.RegisterConvertedPartId(source.id(), part.id());
    if (const Source material = MaterialOfPart(source)) part.Refer("mat_ID", "/MAT", material.id());
    if (source.Has("CONTACT")) part.Set("THICK", source.Real("OPTT"));
    if (const auto subset = subset_of_part.find(source.id()); subset != subset_of_part.end()) {
      part.Refer("subset_ID", "/SUBSET", subset->second);
    }
  }
}

}  // namespace quarion::sdiD2Q

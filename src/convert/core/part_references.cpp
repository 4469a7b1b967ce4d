#include "convert/core/part_references.hpp"
#include "convert/core/keyword_forms.hpp"

namespace quarion::sdiD2Q {

Source MaterialOfPart(const Source& part) {
  return part.Ref(part.Has("COMPOSITE") ? At("MID", 0) : "MID");
}

PartReferenceMaps BuildPartReferenceMaps(Conversion& conversion) {
  PartReferenceMaps maps;
  for (const Source& part : conversion.Sources("*PART")) {
    if (!forms::kPart.Takes(part.keyword())) continue;
    if (part.Has("COMPOSITE")) continue;
    const Source material = part.Ref("MID"), section = part.Ref("SECID");
    if (section) maps.sections_by_material[material.id()].insert(section.id());
    if (material) maps.materials_by_section[section.id()].insert(material.id());
  }
  return maps;
}

}  // namespace quarion::sdiD2Q

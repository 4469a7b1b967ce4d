#include "convert/core/part_references.hpp"

namespace quarion::sdiD2Q {

Source MaterialOfPart(const Source& part) {
  return part.Ref(part.Has("COMPOSITE") ? At("MID", 0) : "MID");
}

void FilePartReferences(PartReferenceMaps& maps, const Source& part, const Source& material) {
  if (part.Has("COMPOSITE")) return;
  const Source section = part.Ref("SECID");
  if (section) maps.sections_by_material[material.id()].insert(section.id());
  if (material) maps.materials_by_section[section.id()].insert(material.id());
}

}  // namespace quarion::sdiD2Q

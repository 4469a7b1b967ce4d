/*
 * Records which materials, sections and block properties the deck's parts combine, and sorts block
 * properties by the elements they serve. Filing a part first looks for its section in the deck,
 * and only without one for a block property of the same id. The caller passes in the part's
 * material, which may be unset.
 */
#include "convert/core/part_references.hpp"

#include "convert/core/auxiliary.hpp"

namespace quarion::sdiD2Q {

Source MaterialOfPart(const Source& part) {
  return part.Ref(part.Has("COMPOSITE") ? At("MID", 0) : "MID");
}

uint32_t BlockPropertyOfPart(Conversion& conversion, const Source& part) {
  const uint32_t id = part.Id(Maybe("SECID"));
  // A section of the deck takes precedence over a block property. SECID 7 gives 7 only if the deck
  // has no section 7 and the block deck holds a property 7.
  if (id == 0 || part.Ref(Maybe("SECID")) || !IsInBlockDeck(conversion, "*SECTION", id)) return 0;
  return id;
}

namespace {

/// The block format's property types that a part's law depends on, in both forms of their name.
constexpr struct {
  // A type with two names besides its number, such as "/PROP/TYPE2", has a row for each of them.
  std::string_view type, name;
  BlockElements elements;
} kBlockProperties[] = {
    {"/PROP/TYPE1", "/PROP/SHELL", BlockElements::kShells},
    {"/PROP/TYPE9", "/PROP/SH_ORTH", BlockElements::kShells},
    {"/PROP/TYPE10", "/PROP/SH_COMP", BlockElements::kShells},
    {"/PROP/TYPE11", "/PROP/SH_SANDW", BlockElements::kShells},
    {"/PROP/TYPE16", "/PROP/SH_FABR", BlockElements::kShells},
    {"/PROP/TYPE17", "/PROP/STACK", BlockElements::kShells},
    {"/PROP/TYPE17", "/PROP/SH_STACK", BlockElements::kShells},
    {"/PROP/TYPE51", "/PROP/PLY_STACK", BlockElements::kShells},
    {"/PROP/TYPE20", "/PROP/TSHELL", BlockElements::kThickShells},
    {"/PROP/TYPE21", "/PROP/TSH_ORTH", BlockElements::kThickShells},
    {"/PROP/TYPE22", "/PROP/TSH_COMP", BlockElements::kThickShells},
    {"/PROP/TYPE14", "/PROP/SOLID", BlockElements::kSolids},
    {"/PROP/TYPE6", "/PROP/SOL_ORTH", BlockElements::kSolids},
    {"/PROP/TYPE43", "/PROP/CONNECT", BlockElements::kSolids},
    {"/PROP/TYPE3", "/PROP/BEAM", BlockElements::kBeams},
    {"/PROP/TYPE18", "/PROP/INT_BEAM", BlockElements::kBeams},
    {"/PROP/TYPE2", "/PROP/TRUSS", BlockElements::kTrusses},
    {"/PROP/TYPE2", "/PROP/TRUS", BlockElements::kTrusses},
    {"/PROP/TYPE4", "/PROP/SPRING", BlockElements::kSprings},
    {"/PROP/TYPE8", "/PROP/SPR_GENE", BlockElements::kSprings},
    {"/PROP/TYPE12", "/PROP/SPR_PUL", BlockElements::kSprings},
    {"/PROP/TYPE13", "/PROP/SPR_BEAM", BlockElements::kSprings},
    {"/PROP/TYPE25", "/PROP/SPR_AXI", BlockElements::kSprings},
    {"/PROP/TYPE26", "/PROP/SPR_TAB", BlockElements::kSprings},
    {"/PROP/TYPE32", "/PROP/SPR_PRE", BlockElements::kSprings},
    {"/PROP/TYPE33", "/PROP/KJOINT", BlockElements::kSprings},
    {"/PROP/TYPE44", "/PROP/SPR_CRUS", BlockElements::kSprings},
    {"/PROP/TYPE45", "/PROP/KJOINT2", BlockElements::kSprings},
    {"/PROP/TYPE46", "/PROP/SPR_MUSCLE", BlockElements::kSprings},
    {"/PROP/TYPE23", "/PROP/TYPE23", BlockElements::kMaterialSprings},
};

}  // namespace

BlockPropertyKind BlockPropertyKindOf(std::string_view keyword) {
  // "/PROP/TRUS" gives "/PROP/TYPE2" and `kTrusses`. The returned type is a view of the table's
  // own text, so it stays good after `keyword` is gone.
  for (const auto& [type, name, elements] : kBlockProperties) {
    if (keyword == type || keyword == name) return {type, elements};
  }
  return {{}, BlockElements::kOther};
}

void FilePartReferences(Conversion& conversion, PartReferenceMaps& maps, const Source& part,
                        const Source& material) {
  if (part.Has("COMPOSITE")) return;
  const Source section = part.Ref("SECID");
  if (section) {
    // The partners are sets, so parts that repeat a pair add nothing. A part with section 3 and no
    // material files 3 under material 0.
    maps.sections_by_material[material.id()].insert(section.id());
  } else if (const uint32_t property = BlockPropertyOfPart(conversion, part);
             property != 0 && material) {
    maps.block_properties_by_material[material.id()].insert(property);
  }
  // Runs for a block property too, when there is no section: material 5 with block property 7
  // files 7 under material 5 above, and here 5 under section 0.
  if (material) maps.materials_by_section[section.id()].insert(material.id());
}

}  // namespace quarion::sdiD2Q

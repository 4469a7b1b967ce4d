#include "convert/materials/material_pass.hpp"

#include <algorithm>

#include "convert/core/by_rule.hpp"
#include "convert/materials/laws.hpp"
#include "runtime/host/dyna_numbers.hpp"

namespace quarion::sdiD2Q {
namespace {

struct Route {
  int number;
  MaterialConverter convert;
};

constexpr Route kRoutes[] = {
    {1, ConvertElastic},
    {2, ConvertOrthotropicElastic},
    {3, ConvertPlasticKinematic},
    {7, ConvertBlatzKoRubber}, {9, ConvertNull},
    {12, ConvertIsotropicElasticPlastic},
    {20, ConvertElastic},
    {30, ConvertShapeMemory},
    {98, ConvertSimplifiedJohnsonCook},
    {501, ConvertSpringMaterial},
    {502, ConvertSpringMaterial},
    {503, ConvertSpringMaterial},
    {504, ConvertSpringMaterial},
    {505, ConvertSpringMaterial},
    {506, ConvertSpringMaterial},
    {508, ConvertSpringMaterial},
};

/// The two formats number their laws differently, so the law of the same number is only taken on
/// trust for a material whose values have been read.
void ConvertOther(const Source& material, MaterialContext& context) {
  if (material.Count(Maybe("numberoflines")) != 0)
    return context.conversion.ReportAbout(kNotConverted, material);
  context.law = ConvertMatByRule(context.conversion, material, context.number, context.LawId());
}

class MaterialPass {
 public:
  MaterialPass(Conversion& conversion, PartReferenceMaps references)
      : conversion_(conversion), waiting_sections_(std::move(references.sections_by_material)) {}

  void ConvertPartMaterials(const Source& part) {
    const Target converted = conversion_.FindTarget("/PART", part.id());
    if (!converted) return;
    converted.Refer("mat_ID", "/MAT", LawFor(MaterialOfPart(part), part).id());
    if (!part.Has("COMPOSITE")) return;
    for (size_t ply = 1; ply < part.Count("Number_of_Plies"); ++ply)
      LawFor(part.Ref(At("MID", ply)), part);
  }

 private:
  Target LawFor(const Source& material, const Source& part) {
    if (!material) return {};
    const uint32_t section_id = part.Ref(Maybe("SECID")).id();
    if (laws_.contains({material.id(), section_id})) return laws_[{material.id(), section_id}];
    if (last_laws_.contains(material.id())) return last_laws_[material.id()];

    std::set<uint32_t>& waiting = waiting_sections_[material.id()];
    const bool is_shared = waiting.size() > 1;
    waiting.erase(section_id);
    MaterialContext context(conversion_, material, part, is_shared);
    conversion_.SetCurrentInclude(material);
    const auto route = std::ranges::find(kRoutes, context.number, &Route::number);
    const bool is_routed = route != std::end(kRoutes) && !material.Has("FLUID");
    (is_routed ? route->convert : ConvertOther)(material, context);
    if (context.eos) conversion_.ReportAbout(kNotConverted, context.eos);
    return (context.is_shared ? laws_[{material.id(), section_id}] : last_laws_[material.id()]) =
               context.law;
  }

  Conversion& conversion_;
  PartReferenceMaps::Partners waiting_sections_;
  /// By material and section; and by material for its last section and for parts without one.
  std::map<std::pair<uint32_t, uint32_t>, Target> laws_;
  std::map<uint32_t, Target> last_laws_;
};

}  // namespace

MaterialContext::MaterialContext(Conversion& conversion, const Source& material, const Source& part,
                                 bool is_shared)
    : conversion(conversion),
      part(part),
      section(part.Ref(Maybe("SECID"))),
      eos(part.Ref(Maybe("EOSID"))),
      number(DynaMaterialNumber(material.base_keyword())),
      is_shared(is_shared),
      material_(material) {}

uint32_t MaterialContext::LawId() const {
  return is_shared ? conversion.GetNewId(IdGroup::kMaterial)
                    : conversion.IdIfFree("/MAT", material_.id(), IdGroup::kMaterial);
}

void ConvertMat(Conversion& conversion, PartReferenceMaps references) {
  MaterialPass pass(conversion, std::move(references));
  for (const Source& part : conversion.Sources("*PART")) pass.ConvertPartMaterials(part);
}

}  // namespace quarion::sdiD2Q

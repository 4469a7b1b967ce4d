#include "convert/materials/add_ons.hpp"

namespace quarion::sdiD2Q {

AddOnContext::AddOnContext(Conversion& conversion, FailureCounter& failures,
                           std::map<uint32_t, Source> first_parts)
    : conversion(conversion),
      failures(failures),
      has_shells(!conversion.Sources("*ELEMENT_SHELL").empty()),
      has_solids(!conversion.Sources("*ELEMENT_SOLID").empty()),
      first_parts_(std::move(first_parts)) {}

std::vector<Target> AddOnContext::LawsOf(const Source& material) const {
  std::vector<Target> laws;
  if (!material) return laws;
  const sdi::EntityType type = conversion.target_view().GetEntityType("/MAT");
  for (const sdi::HandleRead law : conversion.log.TargetsOf(material.GetHandle(), type))
    laws.emplace_back(conversion, law);
  return laws;
}

Source AddOnContext::PartOf(const Target& law) const {
  const auto part = first_parts_.find(law.id());
  return part == first_parts_.end() ? Source() : part->second;
}

Target AddOnContext::NewFailure(std::string_view keyword, const Source& card, const Target& law) {
  conversion.SetCurrentInclude(card);
  return conversion.Create(keyword, card.title(), failures.Next())
      .Set("ID_CARD_EXIST", true)
      .Refer("mat_id", law)
      .LogFrom(card);
}

void ReferToCurve(const Target& card, const Key& to, const Source& source, const Key& from) {
  if (const Source curve = source.Ref(from)) card.Refer(to, "/FUNCT", curve.id());
}

}  // namespace quarion::sdiD2Q

#include "convert/materials/law_cards.hpp"

namespace quarion::sdiD2Q {

Target NewLawCard(MaterialContext& context, const Source& material, std::string_view keyword) {
  if (!context.law) return {};
  const Target card = context.conversion.Create(keyword, material.title());
  return card.Refer("mat_id", context.law).LogFrom(material);
}

Target NewLawAddition(MaterialContext& context, const Source& material, std::string_view keyword) {
  if (!context.law) return {};
  return context.conversion.Create(keyword, context.law.title(), context.law.id())
      .LogFrom(material);
}

Target NewLawFunction(MaterialContext& context, const Source& material, std::string_view title,
                      const Curve& curve, const CurveFactors& factors) {
  if (!context.law) return {};
  return CreateFunction(context.conversion, title, curve, factors).LogFrom(material);
}

bool ReferToSourceCurve(MaterialContext& context, const Source& material, const Key& curve,
                        const Key& key) {
  const Source referenced = material.Ref(curve);
  if (!referenced || !context.law) return false;
  context.law.Refer(key, referenced.Has("TABLE") ? "/TABLE" : "/FUNCT", referenced.id());
  return true;
}

}  // namespace quarion::sdiD2Q

/*
 * Turns a source entity into a target one through the conversion's rules: find the rule, create
 * the target under the resulting keyword, copy the attributes. Both entry points share lookup and
 * copy but key the rules differently, entities by slash keyword and materials by starred number.
 * Attributes that `GetValue` fails to give are skipped.
 */
#include "convert/core/by_rule.hpp"

#include "sdi/views/model_view_po.hpp"

namespace quarion::sdiD2Q {
namespace {

const ConversionRule* FindRule(const Conversion& conversion, std::string_view name) {
  const auto found = conversion.rules.find(name);
  return found == conversion.rules.end() ? nullptr : &found->second;
}

/// The first of the rules that renames an attribute decides. A null rule renames none.
void CopyAttributes(const Source& source, const Target& target,
                    std::initializer_list<const ConversionRule*> rules) {
  const auto target_key = [&](const Key& key) -> Key {
    for (const ConversionRule* rule : rules) {
      if (rule && rule->renames.contains(key.name)) return rule->renames.at(key.name);
    }
    return Maybe(key);
  };
  for (const Key& key : source.GetAttributeKeys()) {
    if (sdiValue value; source.GetValue(key, value)) target.Set(target_key(key), value);
  }
}

}  // namespace

Target ConvertByRule(Conversion& conversion, const Source& entity) {
  // Also keeps `substr(1)` below from throwing on an empty string.
  if (entity.keyword().empty()) return {};
  const ConversionRule* rule = FindRule(conversion, Replaced(entity.keyword(), "*", "/"));
  const std::string keyword = rule ? rule->keyword : "/" + entity.keyword().substr(1);
  // A view makes an entity of any keyword that merely begins like one it knows.
  const auto* view = dynamic_cast<const sdi::ModelViewPO*>(&conversion.target_view());
  if (!view || !view->GetDescriptorOfInputKeyword(keyword)) return {};

  const Target target = conversion.Create(keyword, entity.title(), entity.id());
  CopyAttributes(entity, target, {rule});
  return target;
}

Target ConvertMaterialByRule(Conversion& conversion, const Source& material, uint32_t number,
                             uint32_t id) {
  // Number 24 looks up "*MAT_024"; without that rule the law is "/MAT/LAW24".
  const ConversionRule* rule = FindRule(conversion, Printf("*MAT_%03u", number));
  // Read before the law is created, so a throw here leaves no law behind.
  const ConversionRule* common = rule ? &conversion.rules.at("*MAT") : nullptr;
  const Target law = conversion.Create(rule ? "/" + rule->keyword : Printf("/MAT/LAW%u", number),
                                       material.title(), id);
  // With the common rule first, its rename wins where both rename one attribute.
  CopyAttributes(material, law, {common, rule});
  if (rule) law.LogFrom(material);
  return law;
}

}  // namespace quarion::sdiD2Q

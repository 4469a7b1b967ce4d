/*
 * Forwards the operations of a handle to the view passed in, with the handle itself as the entity,
 * and answers 0, empty, `kOther` or false for a null view. Except in GetEntity, a null handle is
 * passed on for the view to deal with.
 */
#include "sdi/handle.hpp"

#include "sdi/model_view.hpp"

namespace quarion::sdi {

uint32_t HandleRead::GetId(const ModelViewRead* view) const {
  return view ? view->GetId(*this) : 0;
}

std::string HandleRead::GetName(const ModelViewRead* view) const {
  return view ? view->GetName(*this) : std::string();
}

EntityKind HandleRead::GetCategory(const ModelViewRead* view) const {
  return view ? view->GetEntityKind(type) : EntityKind::kOther;
}

bool HandleRead::GetValue(const ModelViewRead* view, const AttributeKey& key,
                          sdiValue& value) const {
  return view && view->GetValue(*this, key, value);
}

bool HandleRead::GetEntity(const ModelViewRead* view, const AttributeKey& key,
                           HandleRead& out) const {
  // The handle is tested here because the view's GetEntity clears `out` before it looks at the
  // entity; with a null handle `out` keeps its content.
  return view && object && view->GetEntity(*this, key, out);
}

bool HandleRead::SetId(ModelViewRead* view, uint32_t id) const {
  return view && view->SetId(*this, id);
}

bool HandleRead::SetValue(ModelViewRead* view, const AttributeKey& key,
                          const sdiValue& value) const {
  return view && view->SetValue(*this, key, value);
}

bool HandleRead::SetEntity(ModelViewRead* view, const AttributeKey& key,
                           HandleRead referenced) const {
  return view && view->SetEntity(*this, key, referenced);
}

}  // namespace quarion::sdi

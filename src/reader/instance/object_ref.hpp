#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "reader/instance/symbol.hpp"

namespace quarion {

/// The auxiliary number of a reference that has none.
inline constexpr uint32_t kNoAux = 0xFFFFFFFF;

/// A reference to another entity, by id or by name. Both texts are interned, as attribute names
/// are: a reference owns nothing, so the tables and arrays that hold them are freed without being
/// read, which is most of what tearing a large model down would read. A name lives as long as the
/// process; decks name few entities by text, and each name is kept once however often it comes.
class ObjectRef {
 public:
  static ObjectRef ById(std::string_view type, uint32_t id, uint32_t aux = kNoAux) {
    ObjectRef reference;
    reference.SetById(type, id, aux);
    return reference;
  }
  static ObjectRef ByName(std::string_view type, std::string_view name, uint32_t aux = kNoAux) {
    ObjectRef reference;
    reference.SetByName(type, name, aux);
    return reference;
  }

  /// The referenced entity's type name; empty in a reference that was never set.
  const std::string& type() const { return type_.text(); }
  uint32_t id() const { return id_; }
  uint32_t aux() const { return aux_; }
  const std::string& name() const { return name_.text(); }

  void SetId(uint32_t id) { id_ = id; }
  void CopyType(const ObjectRef& other) { type_ = other.type_; }
  /// Keeps the name.
  void SetById(std::string_view type, uint32_t id, uint32_t aux) {
    SetTypeAndAux(type, aux);
    id_ = id;
  }
  /// Keeps the id.
  void SetByName(std::string_view type, std::string_view name, uint32_t aux) {
    SetTypeAndAux(type, aux);
    if (name_ != name) name_ = Symbol(name);
  }

 private:
  void SetTypeAndAux(std::string_view type, uint32_t aux) {
    if (type_ != type) type_ = Symbol(type);
    aux_ = aux;
  }

  Symbol type_;
  uint32_t id_ = 0;
  uint32_t aux_ = kNoAux;
  Symbol name_;
};
static_assert(std::is_trivially_destructible_v<ObjectRef>);

}  // namespace quarion

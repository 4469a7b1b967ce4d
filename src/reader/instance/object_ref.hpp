#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/instance/lazy.hpp"
#include "reader/instance/symbol.hpp"

namespace quarion {

/// The auxiliary number of a reference that has none.
inline constexpr uint32_t kNoAux = 0xFFFFFFFF;

/// A reference to another entity, by id or by name. It keeps its own copy of every text.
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
  const std::string& name() const { return *name_; }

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
    if (name != *name_) name_.Edit() = name;
  }

 private:
  void SetTypeAndAux(std::string_view type, uint32_t aux) {
    if (type_ != type) type_ = Symbol(type);
    aux_ = aux;
  }

  Symbol type_;
  uint32_t id_ = 0;
  uint32_t aux_ = kNoAux;
  Lazy<std::string> name_;
};

}  // namespace quarion

#pragma once

#include "convert/core/conversion.hpp"

namespace quarion::sdiD2Q {

/// What the converter of one material law is told. It makes its law through `NewMaterial`, or none.
class MaterialContext {
 public:
  MaterialContext(Conversion& conversion, const Source& material, const Source& part,
                  bool is_shared);

  /// With the title of the LS-DYNA material, and logged. It also has the id, unless other sections
  /// still wait for the material.
  Target NewMaterial(std::string_view keyword) {
    return law = conversion.Convert(material_, keyword, LawId());
  }
  uint32_t LawId() const;

  Conversion& conversion;
  /// The first part with this pair of material and section; the section and the equation of state
  /// are invalid where it has none.
  const Source part;
  const Source section;
  const Source eos;
  /// The LS-DYNA material number; 0 for a keyword that has none.
  const int number;
  /// What the part is to refer to.
  Target law;
  /// Whether other sections wait for a law of their own.
  bool is_shared;

 private:
  const Source material_;
};

using MaterialConverter = void (*)(const Source& material, MaterialContext& context);

}  // namespace quarion::sdiD2Q

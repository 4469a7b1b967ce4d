#pragma once

#include <string>
#include <utility>

#include "convert/core/conversion.hpp"
#include "convert/core/entity_name.hpp"

namespace quarion::sdiD2Q {

/// Tells that the entity's `field` is not converted and that the model behaves otherwise without
/// it, by `consequence` (200050): once for the entities of its keyword that lose that field, at
/// the deck's first, the others in its roll, each with its own consequence where it is not the
/// first's (`Conversion::TellCounted`). `kind` names them: "materials", "sections".
inline void TellFieldLost(Conversion& conversion, const Source& entity, const std::string& field,
                          std::string consequence, std::string_view kind = "materials") {
  conversion.TellCounted(kFieldLostChangesModel, entity,
                         {.cause = consequence,
                          .field = field,
                          .tell =
                              [&conversion, entity, field, consequence](const std::string&) {
                                conversion.ReportOn(entity, kFieldLostChangesModel,
                                                    EntityName(entity),
                                                    DeckFieldName(entity, field), consequence);
                              }},
                         kind);
}

}  // namespace quarion::sdiD2Q

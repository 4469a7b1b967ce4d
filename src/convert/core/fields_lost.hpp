#pragma once

#include <functional>
#include <string>
#include <utility>

#include "convert/core/conversion.hpp"
#include "convert/core/entity_name.hpp"

namespace quarion::sdiD2Q {

/// Tells that the entity's `field` (or fields, joined by ", ": `WordFields`) is not converted and
/// that the model behaves otherwise without it, by `consequence` (200050): once for the entities of
/// its keyword that lose that field, at the deck's first, the others in its roll, each with its own
/// consequence where it is not the first's (`Conversion::TellCounted`). `kind` names them, or their
/// keyword's family
/// (`Conversion::TellCounted`).
inline void TellFieldLost(Conversion& conversion, const Source& entity, const std::string& field,
                          std::string consequence, std::string_view kind = {}) {
  conversion.TellCounted(kFieldLostChangesModel, entity,
                         {.cause = consequence,
                          .whom = {},
                          .field = field,
                          .tell =
                              [&conversion, entity, field, consequence](const std::string&) {
                                const FieldsWorded fields = WordFields(entity, field);
                                conversion.ReportOn(entity, kFieldLostChangesModel,
                                                    EntityName(entity), fields.are, fields.it,
                                                    consequence);
                              }},
                         kind);
}

/// Tells `message` of the entity with `values` after its name (`Conversion::ReportAbout`), once
/// for the entities of its keyword that give it, at the deck's first, the others in its roll,
/// each with its own `cause` where it is not the first's (`Conversion::TellCounted`).
template <typename... Values>
void TellCountedAbout(Conversion& conversion, Message message, const Source& entity,
                      std::string cause, std::string_view kind, const Values&... values) {
  conversion.TellCounted(message, entity,
                         {.cause = std::move(cause),
                          .whom = {},
                          .field = {},
                          .tell = [&conversion, message, entity,
                                   ... values = values](const std::string&) {
                            conversion.ReportAbout(message, entity, values...);
                          }},
                         kind);
}

/// Tells that `card` names no node set (200037), where its field is blank or 0: once for the cards
/// of its keyword, at the deck's first, the others in its roll. `name` names it where its own name
/// would not ("*BOUNDARY_SPC_SET" of a card read in another form); by its own where empty.
inline void TellNoNodeSet(Conversion& conversion, const Source& card, std::string name = {}) {
  conversion.TellCounted(kNoNodeSet, card,
                         {.cause = {},
                          .whom = {},
                          .field = {},
                          .tell = [&conversion, card, name](const std::string&) {
                            if (name.empty()) return conversion.ReportAbout(kNoNodeSet, card);
                            conversion.ReportOn(card, kNoNodeSet, name);
                          }});
}

/// The same for a loss that the entity gives to each of several others, such as the parts that
/// take it: `whom` names one of them, and the message, told once, names them all by the
/// consequence that `consequence_for` makes of them, joined ("part 1 (a) and part 2 (b)"); the
/// roll names them beside the entity by `to` and `whom` ("for part 2 (b)"). `cause` is the part of
/// the consequence that does not depend on them.
inline void TellFieldLostFor(Conversion& conversion, const Source& entity, const std::string& field,
                             std::string cause, std::string whom,
                             std::function<std::string(const std::string& whom)> consequence_for,
                             std::string_view kind = {}, std::string to = "for") {
  conversion.TellCounted(
      kFieldLostChangesModel, entity,
      {.cause = std::move(cause),
       .whom = std::move(whom),
       .to = std::move(to),
       .field = field,
       .tell =
           [&conversion, entity, field, consequence_for](const std::string& joined) {
             const FieldsWorded fields = WordFields(entity, field);
             conversion.ReportOn(entity, kFieldLostChangesModel, EntityName(entity), fields.are,
                                 fields.it, consequence_for(joined));
           }},
      kind);
}

}  // namespace quarion::sdiD2Q

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "convert/contacts/interfaces.hpp"
#include "convert/contacts/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/core/unresolved_references.hpp"
#include "convert/properties/builders.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {

void ContactPass::ConvertContactInterior() {
  // The parts inside, each with the contacts that hold it.
  std::map<uint32_t, std::vector<Source>> inside;
  for (const Source& contact : conversion_.Sources("*CONTACT_INTERIOR")) {
    conversion_.log.MarkUsed(contact.GetHandle());
    // The part sets that name nothing of the model: a contact all of whose sets do acts on
    // nothing, and is told by each.
    std::vector<std::pair<uint32_t, Lack>> lacking;
    size_t named = 0;
    const size_t count = contact.Count("secondarysetlistmax");
    for (size_t row = 0; row < count; ++row) {
      const uint32_t source_id = contact.Id(At("PSID", row));
      if (source_id == 0) continue;
      ++named;
      if (std::optional<Lack> lack = LackOf({"PSID", source_id, 2}))
        lacking.emplace_back(source_id, std::move(*lack));
    }
    if (!lacking.empty() && lacking.size() == named) {
      const std::string field(DeckFieldName(contact, "PSID"));
      const auto& [id, lack] = lacking.front();
      if (named == 1 && lack.missing) {
        conversion_.missing_cards.NoteFieldNotConverted(conversion_, contact, lack.what, id,
                                                        "PSID");
      } else {
        std::string told;
        for (const auto& [each, why] : lacking)
          told += Printf("%s%s", told.empty() ? "" : "; ", why.named);
        conversion_.missing_cards.NoteCause(
            conversion_, contact, "the part sets of an interior contact name nothing of the model",
            Printf("its %s names %s, and the contact would control the solids of nothing", field,
                   told),
            "PSID");
      }
      continue;
    }
    for (size_t row = 0; row < count; ++row) {
      const uint32_t source_id = contact.Id(At("PSID", row));
      if (source_id == 0) continue;
      const std::optional<uint32_t> set_id = SideSetId(contact, "PSID", source_id, "*SET_PART");
      // A part set of the deck, or a set or group of parts of the block deck; one that holds
      // nothing controls nothing, as in LS-DYNA, which its own message tells.
      const Target set = set_id ? FindConvertedSet(conversion_, "*SET_PART", source_id) : Target{};
      if (!set) continue;
      const SetUser user{contact, kBoxesNotTaken, "the contact takes", "PSID"};
      for (const uint32_t part_id : GetSetPartIds(conversion_, set, user))
        inside[part_id].push_back(contact);
    }
  }
  if (inside.empty()) return;
  // Only the properties of solids control the inversion of their elements. A property that parts
  // outside the contacts share stays theirs, and the parts inside take a copy of it.
  std::map<uint32_t, std::pair<std::vector<Target>, bool>> parts_by_property;
  for (const Target& part : conversion_.Targets("/PART")) {
    auto& [controlled, shared] = parts_by_property[part.Id("prop_ID")];
    if (inside.contains(part.id())) {
      controlled.push_back(part);
    } else {
      shared = true;
    }
  }
  for (const auto& [property_id, entry] : parts_by_property) {
    const auto& [controlled, shared] = entry;
    if (property_id == 0 || controlled.empty()) continue;
    Target property = controlled.front().Ref("prop_ID");
    if (!Accepts(property, "Icontrol")) continue;
    if (shared) {
      const Source origin = conversion_.OriginOf(property);
      property = CopyEntity(conversion_, property, property.title(),
                            conversion_.GetNewId(IdGroup::kProperty));
      if (origin) property.LogFrom(origin);
      for (const Target& part : controlled) part.Refer("prop_ID", property);
    }
    // The contacts' control is part of the property now.
    property.Set("Icontrol", 1);
    for (const Target& part : controlled) {
      for (const Source& contact : inside.at(part.id()))
        conversion_.log.AddSource(property, contact.GetHandle());
    }
  }
}

void ContactPass::ConvertForceTransducers() {
  for (const Source& transducer : conversion_.Sources("*CONTACT_FORCE_TRANSDUCER")) {
    if (!transducer.Has("CONTACT_FORCE_TRANSDUCER")) continue;
    const SidesLeft left = TellTransducerSidesLacking(
        transducer, {"SSID", transducer.Id("SSID"), transducer.Int("SSTYP")},
        {"MSID", transducer.Id("MSID"), transducer.Int("MSTYP")});
    if (left == SidesLeft::kNone) continue;
    const Target sub =
        conversion_.Convert(transducer, "/INTER/SUB",
                            conversion_.IdIfFree("/INTER", transducer.id(), IdGroup::kInterface));
    if (!sub) continue;
    TellUnresolvedReferences(conversion_, transducer, {"SSID", "MSID", "SBOXID", "MBOXID"});
    struct Side {
      const char *id, *type, *box, *attribute;
      bool logs_its_set;
    };
    constexpr Side kSides[] = {{"SSID", "SSTYP", "SBOXID", "Main_ID2", false},
                               {"MSID", "MSTYP", "MBOXID", "Main_ID1", true}};
    for (const Side& side : kSides) {
      const uint32_t id = transducer.Id(side.id), box = transducer.Id(side.box);
      const int type = transducer.Int(side.type);
      // A main side that names nothing is told already: the first side is measured alone.
      if (id == 0 || (left == SidesLeft::kSecondary && side.logs_its_set)) continue;
      const std::string_view kind = SetKindOf(type);
      const std::string_view title = type == 3 ? "Component" : type == 5 ? "All" : "Delete Part";
      const Target set = KindSet(transducer, side.id, type, id, title);
      if (set) {
        sub.Refer(side.attribute, set);
        if (side.logs_its_set) set.LogFrom(transducer);
      } else if (!ReferToSide(transducer, side.id, sub, side.attribute, id, type)) {
        // A node set, too, is a side of its own; a side that names nothing has no box either.
        continue;
      }
      if (box == 0) continue;
      if (!conversion_.FindTarget("/BOX", box)) {
        ReportMissing(transducer, side.box, "box", box);
        continue;
      }
      const uint32_t member = set ? set.id() : conversion_.renumbering.GetRenumberedSetId(id, kind);
      const Target intersection = SetBuilder(conversion_, "Intersection")
                                      .Add("SET", {member})
                                      .Intersect("BOX", {box})
                                      .set()
                                      .LogFrom(transducer);
      sub.Refer(side.attribute, intersection);
    }
  }
}

ContactPass::SidesLeft ContactPass::TellTransducerSidesLacking(const Source& transducer,
                                                               const Side& secondary,
                                                               const Side& main) {
  const std::optional<Lack> secondary_lack = LackOf(secondary), main_lack = LackOf(main);
  if (!secondary_lack && !main_lack) return SidesLeft::kBoth;
  // An id that the deck lacks stops LS-DYNA: told as that of any contact, the transducer being
  // measured on its first side alone where the main one lacks.
  if ((secondary_lack && secondary_lack->missing) || (main_lack && main_lack->missing))
    return TellSidesLacking(transducer, "SUB", /*meets_itself=*/true, secondary, main);
  // The forces on a first side of nothing are nothing, as are those of a transducer whose one
  // side, its main, holds nothing: the output is left out, told at its own level.
  if (secondary_lack || secondary.id == 0) {
    const Side& side = secondary_lack ? secondary : main;
    TellActingOnNothing(conversion_, transducer, "/INTER/SUB",
                        FindConvertedSet(conversion_, SetKindOf(side.type), side.id),
                        /*is_output=*/true);
    return SidesLeft::kNone;
  }
  // As without a main side, the sub-interface then measures every force on the first.
  constexpr Message kMeasuredWithoutSide{384, MessageLevel::kWarning, true};
  conversion_.ReportAbout(
      kMeasuredWithoutSide, transducer, std::string(DeckFieldName(transducer, main.field)),
      main_lack->named,
      Printf("the /INTER/SUB made of it measures every contact force on its side %s",
             std::string(DeckFieldName(transducer, secondary.field)).c_str()));
  return SidesLeft::kSecondary;
}

void ContactPass::CreateInterfaceTimeHistory() {
  std::vector<Source> contacts = conversion_.SourcesOfFamily("*CONTACT");
  // Contacts that the deck keeps as cards have no interface, and so no time history.
  std::erase_if(contacts, [&](const Source& contact) {
    return conversion_.source_view().GetTypeCategory(contact.GetType()) != type_code::kGroup;
  });
  if (contacts.empty()) return;
  IdList interfaces;
  // The history is made of the first contact that made an interface: a contact of a form that
  // makes none made nothing, wherever it stands.
  Source made_of;
  for (const Target& interface : conversion_.Targets("/INTER")) {
    interfaces.push_back(interface.id());
    if (made_of) continue;
    const Source origin = conversion_.OriginOf(interface);
    const auto is_origin = [&](const Source& contact) {
      return origin && contact.GetHandle().object == origin.GetHandle().object;
    };
    if (std::ranges::any_of(contacts, is_origin)) made_of = origin;
  }
  const TimeHistory history{.keyword = "/TH/INTER",
                            .title = "TH-INTER",
                            .members = "/INTER",
                            .list = "Obj",
                            .variables = {"DEF", "CE_ELAST", "CE_FRIC", "CE_DAMP"}};
  const Target made = history.Create(conversion_, std::move(interfaces));
  if (made_of) made.LogFrom(made_of);
}

void ConvertContacts(Conversion& conversion) { ContactPass(conversion).Run(); }

}  // namespace quarion::sdiD2Q

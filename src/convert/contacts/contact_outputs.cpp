#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "convert/contacts/interfaces.hpp"
#include "convert/contacts/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/set_expansion.hpp"
#include "convert/core/set_members.hpp"
#include "convert/core/unresolved_references.hpp"
#include "convert/properties/builders.hpp"
#include "descriptor/model/type_map.hpp"

namespace quarion::sdiD2Q {

void ContactPass::ConvertContactInterior() {
  // The parts inside, each with the contacts that hold it.
  std::map<uint32_t, std::vector<Source>> inside;
  for (const Source& contact : conversion_.Sources("*CONTACT_INTERIOR")) {
    conversion_.log.MarkUsed(contact.GetHandle());
    for (size_t row = 0, count = contact.Count("secondarysetlistmax"); row < count; ++row) {
      const uint32_t source_id = contact.Id(At("PSID", row));
      if (source_id == 0) continue;
      const std::optional<uint32_t> set_id = SideSetId(contact, "PSID", source_id, "*SET_PART");
      // A part set of the deck, or a set or group of parts of the block deck.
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
      if (id == 0) continue;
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

void ContactPass::CreateInterfaceTimeHistory() {
  std::vector<Source> contacts = conversion_.SourcesOfFamily("*CONTACT");
  // Contacts that the deck keeps as cards have no interface, and so no time history.
  std::erase_if(contacts, [&](const Source& contact) {
    return conversion_.source_view().GetTypeCategory(contact.GetType()) != type_code::kGroup;
  });
  if (contacts.empty()) return;
  IdList interfaces;
  for (const Target& interface : conversion_.Targets("/INTER"))
    interfaces.push_back(interface.id());
  const TimeHistory history{.keyword = "/TH/INTER",
                            .title = "TH-INTER",
                            .members = "/INTER",
                            .list = "Obj",
                            .variables = {"DEF", "CE_ELAST", "CE_FRIC", "CE_DAMP"}};
  history.Create(conversion_, std::move(interfaces)).LogFrom(contacts.front());
}

void ConvertContacts(Conversion& conversion) { ContactPass(conversion).Run(); }

}  // namespace quarion::sdiD2Q

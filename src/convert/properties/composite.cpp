#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {

void SetStackAxes(Conversion& conversion, const Target& stack, const Source& material,
                  const Source& part) {
  switch (material.Int(Maybe("axisOptFlag"))) {
    case 0:
    case 1:
    case 2:
      stack.Set("Ip", 20);
      break;
    case 5:
      stack.Set("Ip", 20);
      TellsShellAxesNotHeld(conversion, material, part, stack);
      break;
    case 3:
      CopyMaterialVector(stack.Set("Ip", 0), material, "LSDYNA_A");
      TellSecondVectorNotConverted(conversion, material, part, stack, "a shell");
      break;
    case 4:
      CopyMaterialVector(stack.Set("Ip", 23), material, "LSDYNA_V");
      break;
    case 6: {
      const uint32_t system = material.Id(Maybe("LSD_SYSTEM"));
      stack.Set("Ip", 0).Refer("SKEW_CSID", conversion.ConvertedSystem(system));
      break;
    }
    default:
      break;
  }
}

namespace {

/// Formulations that the stack takes as a shell of one point in the plane, as a shell section
/// does; the fully integrated ones are told by `IsFullyIntegrated`.
constexpr int kUnderIntegratedForms[] = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 16, 17, 18, 25};

/// The shell formulation, by the part's ELFORM. A membrane, a plane or axisymmetric formulation,
/// or one of higher order, has no stack of plies of the block format: the shell is then made of
/// the one under-integrated formulation and ELFORM is told.
void SetFormulation(Conversion& conversion, const Target& stack, const Source& part) {
  const int form = part.Int("ELFORM");
  const bool full = IsFullyIntegrated(form);
  if (!full && std::ranges::count(kUnderIntegratedForms, form) == 0)
    conversion.TellFieldNotConverted(part, "ELFORM");
  stack.Set({{"Ishell", full ? 12 : 24}, {"Ithick", 1}});
  if (form == 17 || form == 18) stack.Set("Ish3n", form == 17 ? 30 : 31);
}

/// The target material of a ply: the part's own copy of its first material, or a law that the
/// ply's material of the deck became, that of its id first; where the deck has no material of the
/// id, the block deck's law of it. None when the material was not converted. A law of the block
/// deck that shares the id of a material of the deck, which then took another, is never the ply's.
uint32_t PlyMaterialId(Conversion& conversion, const Target& part, const Source& first,
                       const Source& ply_material, uint32_t material_id) {
  if (material_id == first.id() && part.Id("mat_ID") != 0) return part.Id("mat_ID");
  if (!ply_material) return IsInBlockDeck(conversion, "*MAT", material_id) ? material_id : 0;
  const sdi::EntityType type = conversion.target_view().GetEntityType("/MAT");
  uint32_t found = 0;
  for (const sdi::HandleRead law : conversion.log.TargetsOf(ply_material.GetHandle(), type)) {
    const uint32_t id = Target(conversion, law).id();
    if (id == material_id) return id;
    if (found == 0) found = id;
  }
  return found;
}

/// "ply 2", "plies 1, 3 and 4": the plies as the deck counts them.
std::string PlyNames(std::span<const size_t> rows) {
  std::string plies = rows.size() > 1 ? "plies " : "ply ";
  for (size_t at = 0; at < rows.size(); ++at) {
    if (at != 0) plies += at + 1 == rows.size() ? " and " : ", ";
    plies += std::to_string(rows[at] + 1);
  }
  return plies;
}

/// What a part's elements lack of their stack: "its elements, 4 in all, lack that ply, 0.5 thick,",
/// "its one element lacks those plies, ...".
std::string LackedPlies(uint32_t elements, size_t count, double thickness) {
  return ItsElements(static_cast<int>(elements), "lack", "lacks",
                     count > 1 ? Printf("those plies, %g thick in all,", thickness)
                               : Printf("that ply, %g thick,", thickness));
}

/// Plies of a thickness whose material is blank are left out of the stack, which is thinner by
/// them than the deck's: told at the part with the plies, as a part's blank material is. A part
/// that no element names loses nothing. Whether any was told.
bool TellPliesWithoutMaterial(Conversion& conversion, const Source& part,
                              std::span<const size_t> rows, double thickness) {
  if (rows.empty()) return false;
  const uint32_t elements = conversion.ElementsHeld(part, sdi::SelectionElementRead(part).Count());
  if (elements == 0) return false;
  const size_t before = conversion.MessageCount();
  conversion.ReportAboutAt(conversion.FieldLine(part, "MID", static_cast<int>(rows[0])),
                           kPartFieldBlank, part, "material to " + PlyNames(rows),
                           std::string(DeckFieldName(part, "MID")),
                           LackedPlies(elements, rows.size(), thickness));
  conversion.AppendCardsOfPartId(before, part);
  return true;
}

/// The plies of a material that the deck holds but that made no law (refused, or missing what
/// it needs), by that material in the order the deck first names it.
struct PliesOfMaterial {
  Source material;
  std::vector<size_t> rows;
};

/// Plies whose material made nothing are left out of the stack as well: told at the part with
/// each such material and its plies, as a part whose material made nothing is. The material's own
/// card tells why. A part that no element names loses nothing. How many plies were told.
size_t TellPliesWhoseMaterialMadeNothing(Conversion& conversion, const Source& part,
                                         std::span<const PliesOfMaterial> lost, double thickness) {
  if (lost.empty()) return 0;
  const uint32_t elements = conversion.ElementsHeld(part, sdi::SelectionElementRead(part).Count());
  if (elements == 0) return 0;
  const std::string field = DeckFieldName(part, "MID");
  std::string cards;
  size_t plies = 0;
  for (size_t at = 0; at < lost.size(); ++at) {
    if (at != 0) cards += at + 1 == lost.size() ? " and " : ", ";
    cards += EntityName(lost[at].material) + " (" + field + " of " + PlyNames(lost[at].rows) + ")";
    plies += lost[at].rows.size();
  }
  const size_t before = conversion.MessageCount();
  // At the card of the first ply named.
  conversion.ReportAboutAt(conversion.FieldLine(part, "MID", static_cast<int>(lost[0].rows[0])),
                           kPartReferenceMadeNothing, part, cards, std::string("material"),
                           LackedPlies(elements, plies, thickness));
  conversion.AppendCardsOfPartId(before, part);
  return plies;
}

}  // namespace

Target ConvertCompositePart(Conversion& conversion, const Source& part) {
  const Source material = part.Ref(At("MID", 0));
  const Target stack =
      conversion.Create("/PROP/TYPE51", part.title(), conversion.GetNewId(IdGroup::kProperty));
  SetFormulation(conversion, stack, part);
  SetStackAxes(conversion, stack, material, part);
  // The stack's shear factor is the part's, as a section's integration rule gives it its own.
  const double shear = part.Real("SHRF");
  stack.Set("Ashear", shear <= 1.0 ? shear : 5.0 / 6);
  // The stack lies on its mid, top or bottom surface; an offset in between it cannot place.
  const double reference_surface = part.Real("NLOC");
  if (reference_surface == 0) stack.Set("Ipos", 0);
  if (reference_surface == -1 || reference_surface == 1)
    stack.Set({{"Ipos", reference_surface < 0 ? 4 : 3}, {"Z0", 0.0}});
  else if (reference_surface != 0)
    conversion.TellFieldNotConverted(part, "NLOC");

  // Plies without a material or a thickness are left out, wherever they are in the list.
  // A later card of a part id that the deck repeats has its own part, and a law of its own.
  const Target converted = conversion.PartMadeFrom(part);
  const IdList materials = part.Ids("MID");
  const std::vector<double> thicknesses = part.Reals("THICK"), angles = part.Reals("B");
  // LS-DYNA turns each ply by its angle from the first material's axes, which its BETA turns.
  const double turned = ShellMaterialAngle(material);
  if (turned != 0) TakeForPart(material, {ShellMaterialAngleField(material)});
  std::vector<Target> plies;
  std::vector<size_t> without_material;
  double thickness_without_material = 0;
  std::vector<PliesOfMaterial> without_law;
  double thickness_without_law = 0;
  int given = 0;
  for (size_t row = 0; row < part.Count("Number_of_Plies"); ++row) {
    if (row >= materials.size() || row >= thicknesses.size()) break;
    if (thicknesses[row] != 0) ++given;
    if (thicknesses[row] != 0 && materials[row] == 0) {
      without_material.push_back(row);
      thickness_without_material += thicknesses[row];
    }
    if (materials[row] == 0 || thicknesses[row] == 0) continue;
    const uint32_t ply_material =
        PlyMaterialId(conversion, converted, material, part.Ref(At("MID", row)), materials[row]);
    if (ply_material == 0) {
      // The part tells a material that the deck lacks; one that it holds told why it made none.
      if (const Source held = part.Ref(At("MID", row))) {
        const auto same = [&](const PliesOfMaterial& plies) {
          return plies.material.id() == held.id();
        };
        auto entry = std::ranges::find_if(without_law, same);
        if (entry == without_law.end()) entry = without_law.insert(entry, {held, {}});
        entry->rows.push_back(row);
        thickness_without_law += thicknesses[row];
      }
      continue;
    }
    const Target ply =
        conversion.Create("/PROP/TYPE19", part.title() + " - ply " + std::to_string(plies.size()),
                          conversion.GetNewId(IdGroup::kProperty));
    if (!ply) continue;
    ply.Set({{"thickness1", thicknesses[row]},
             {"delta_phi", turned + (row < angles.size() ? angles[row] : 0)}})
        .Refer("material", "/MAT", ply_material)
        .LogFrom(part);
    plies.push_back(ply);
  }
  // A ply of a thickness and no material, or of a material that makes no law, is not in the stack;
  // the plies without one are told by themselves.
  const int told =
      (TellPliesWithoutMaterial(conversion, part, without_material, thickness_without_material)
           ? static_cast<int>(without_material.size())
           : 0) +
      static_cast<int>(
          TellPliesWhoseMaterialMadeNothing(conversion, part, without_law, thickness_without_law));
  if (given - told > static_cast<int>(plies.size())) {
    conversion.TellRowsNotConverted(part, given, "plies of a thickness",
                                    static_cast<int>(plies.size()));
  }
  stack.SetCount("plyidlistmax", plies.size());
  for (size_t row = 0; row < plies.size(); ++row) stack.Refer(At("plyidlist", row), plies[row]);

  AddMassPerArea(conversion, part, part);
  return stack;
}

void AddMassPerArea(Conversion& conversion, const Source& card, const Source& part) {
  // The mass goes on the elements of the part id, which are the first card's: a later card of the
  // id, told as a repeat, would add it to them once more.
  const double per_area = card.Real("MAREA");
  if (per_area == 0 || !conversion.HoldsElementsOfItsId(part)) return;
  // A negative mass per area would take mass off the shells; none is added.
  if (per_area < 0) {
    if (conversion.IsFirstTelling(kFieldLostChangesModel, card, EntityName(part))) {
      conversion.ReportOn(
          card, kFieldLostChangesModel, EntityName(card), DeckFieldName(card, "MAREA"),
          Printf("MAREA %g is negative, a mass per area that would lower the mass of the shells "
                 "of %s, and /ADMAS adds no mass to them",
                 per_area, EntityName(part)));
    }
    return;
  }
  const Target set = SetBuilder(conversion, part.title())
                         .Add("PART", {conversion.ConvertedPartId(part.id())})
                         .set();
  conversion.Create("/ADMAS", part.title())
      .Set({{"type", 2}, {"setid_type", "/SETS/SURF"}})
      .Copy(card, "MAREA", "MASS")
      .Refer("surf_ID", set)
      .LogFrom(card);
}

}  // namespace quarion::sdiD2Q

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/core/geometry.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {

void SetStackAxes(Conversion& conversion, const Target& stack, const Source& material,
                  const Source& part) {
  switch (material.Int(Maybe("axisOptFlag"))) {
    case 0:
    case 1:
      stack.Set("Ip", 20);
      break;
    case 2:
    case 5:
      stack.Set("Ip", 20);
      TellsShellAxesNotHeld(conversion, material, part, stack);
      break;
    case 3:
      CopyMaterialVector(conversion, stack.Set("Ip", 0), material, "LSDYNA_A");
      TellSecondVectorNotConverted(conversion, material, part, stack, "a shell");
      break;
    case 4:
      CopyMaterialVector(conversion, stack.Set("Ip", 23), material, "LSDYNA_V");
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
  stack.Set("Ishell", full ? 12 : 24);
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

/// The fields of the plies `rows` as the card's layout names them, with each ply, and the line of
/// each where they are several: "MID2 of ply 4", "MID2 of ply 2 at line 14 and MID1 of ply 3 at
/// line 15".
std::string PlyFields(Conversion& conversion, const Source& part, const std::string& attribute,
                      std::span<const size_t> rows) {
  std::string fields;
  for (size_t at = 0; at < rows.size(); ++at) {
    if (at != 0) fields += at + 1 == rows.size() ? " and " : ", ";
    const int row = static_cast<int>(rows[at]);
    fields += DeckFieldName(part, attribute, row);
    if (rows.size() > 1)
      AppendPrintf(fields, " at line %u", conversion.FieldLine(part, attribute, row));
  }
  return fields;
}

/// Whether a block stack takes the same axes of both materials: the element's where LS-DYNA gives
/// them by the element, a point or a cylinder (a shell takes its own for the last two), or those
/// of one direction of the vector a, of v about the normal, or of one coordinate system.
bool GiveSameStackAxes(const Source& one, const Source& other) {
  const auto kind = [](AxisOptionCode code) {
    switch (code) {
      case AxisOptionCode::kByVectors:
      case AxisOptionCode::kByNormal:
      case AxisOptionCode::kBySystem:
        return code;
      default:
        return AxisOptionCode::kByElement;
    }
  };
  const AxisOptionCode code = kind(AxisOption(one));
  if (code != kind(AxisOption(other))) return false;
  const auto along = [&](std::string_view stem) {
    const Triple u = MaterialVector(one, stem), v = MaterialVector(other, stem);
    return VectorLength(CrossProduct(u, v)) == 0 && DotProduct(u, v) > 0;
  };
  switch (code) {
    case AxisOptionCode::kByVectors:
      return along("LSDYNA_A");
    case AxisOptionCode::kByNormal:
      return along("LSDYNA_V");
    case AxisOptionCode::kBySystem:
      return one.Id(Maybe("LSD_SYSTEM")) == other.Id(Maybe("LSD_SYSTEM"));
    default:
      return true;
  }
}

/// A material's axes by the deck's fields: "AOPT 0, BETA -30", "AOPT 3, v 0, 1, 0".
std::string AxesText(const Source& material) {
  std::string text = AxisOptionField(material);
  const auto vector = [&](const char* name, std::string_view stem) {
    const Triple v = MaterialVector(material, stem);
    text += Printf(", %s %g, %g, %g", name, v.x, v.y, v.z);
  };
  switch (AxisOption(material)) {
    case AxisOptionCode::kByVectors:
      vector("a", "LSDYNA_A");
      break;
    case AxisOptionCode::kByNormal:
      vector("v", "LSDYNA_V");
      break;
    case AxisOptionCode::kBySystem:
      text += Printf(" (coordinate system %u)", material.Id(Maybe("LSD_SYSTEM")));
      break;
    default:
      break;
  }
  if (const double beta = ShellMaterialAngle(material); beta != 0)
    text += Printf(", %s %g", DeckFieldName(material, ShellMaterialAngleField(material)), beta);
  return text;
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
  // Once for the parts of its keyword that leave plies so, each in the roll at its first such
  // ply, with its plies and what its elements lack where they are not the first's.
  const std::string what = rows.size() > 1 ? Printf("material to %zu plies", rows.size())
                                           : std::string("material to a ply");
  const std::string plies =
      (rows.size() > 1 ? "each of " : "") + PlyFields(conversion, part, "MID", rows);
  const std::string lacked = LackedPlies(elements, rows.size(), thickness);
  const int first = static_cast<int>(rows[0]);
  conversion.TellCounted(kPartFieldBlank, part,
                         {.cause = plies + ", " + lacked.substr(0, lacked.size() - 1),
                          .whom = {},
                          .field = "MID",
                          .tell =
                              [&conversion, part, what, plies, lacked, first](const std::string&) {
                                const size_t before = conversion.MessageCount();
                                conversion.ReportAboutAt(conversion.FieldLine(part, "MID", first),
                                                         kPartFieldBlank, part, what, plies,
                                                         lacked);
                                conversion.AppendCardsOfPartId(before, part);
                              },
                          .topic = "plies",
                          .row = first},
                         "parts");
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
  std::string cards;
  size_t plies = 0;
  for (size_t at = 0; at < lost.size(); ++at) {
    if (at != 0) cards += at + 1 == lost.size() ? " and " : ", ";
    cards += EntityName(lost[at].material) + " (" +
             PlyFields(conversion, part, "MID", lost[at].rows) + ")";
    plies += lost[at].rows.size();
  }
  // At the card of the first ply named; counted with the other parts of its keyword that lack so,
  // each at the card of its own.
  const int row = static_cast<int>(lost[0].rows[0]);
  conversion.TellCounted(
      kPartReferenceMadeNothing, part,
      {.cause = cards + " made no material",
       .whom = {},
       .field = "MID",
       .tell =
           [&conversion, part, row, cards,
            lacked = LackedPlies(elements, plies, thickness)](const std::string&) {
             const size_t before = conversion.MessageCount();
             conversion.ReportAboutAt(conversion.FieldLine(part, "MID", row),
                                      kPartReferenceMadeNothing, part, cards,
                                      std::string("material"), lacked);
             conversion.AppendCardsOfPartId(before, part);
           },
       .row = row},
      "parts");
  return plies;
}

}  // namespace

PlyAxes::PlyAxes(std::vector<Source> materials) : materials_(std::move(materials)) {
  for (const Source& material : materials_) {
    if (material && HasMaterialAxes(material)) {
      lead_ = material;
      has_axes_ = true;
      return;
    }
  }
  if (!materials_.empty()) lead_ = materials_.front();
}

double PlyAxes::AngleOf(size_t row) {
  const Source material = row < materials_.size() ? materials_[row] : Source();
  const auto is = [&](const Source& other) {
    return other.GetHandle().object == material.GetHandle().object;
  };
  // A material without axes has nothing for the stack's to turn.
  if (!has_axes_ || !material || !HasMaterialAxes(material) || is(lead_))
    return ShellMaterialAngle(lead_);
  if (!GiveSameStackAxes(lead_, material)) {
    auto entry =
        std::ranges::find_if(other_, [&](const Plies& plies) { return is(plies.material); });
    if (entry == other_.end()) entry = other_.insert(entry, {material, {}});
    entry->rows.push_back(row);
    // The message of such plies tells these axes: their fields are not told one by one.
    TakeAsTold(material, {ShellMaterialAngleField(material), "axisOptFlag", "LSD_SYSTEM", "XP",
                          "YP", "ZP", "LSDYNA_A1", "LSDYNA_A2", "LSDYNA_A3", "LSDYNA_D1",
                          "LSDYNA_D2", "LSDYNA_D3", "LSDYNA_V1", "LSDYNA_V2", "LSDYNA_V3"});
    return ShellMaterialAngle(lead_);
  }
  if (std::ranges::none_of(alike_, is)) alike_.push_back(material);
  const double angle = ShellMaterialAngle(material);
  if (angle != 0) TakeForPart(material, {ShellMaterialAngleField(material)});
  return angle;
}

void PlyAxes::Tell(Conversion& conversion, const Source& entity, const std::string& card,
                   const std::function<uint32_t(size_t)>& line_of_row, const Source& part,
                   const Target& stack) const {
  for (const Source& material : alike_) {
    TellsShellAxesNotHeld(conversion, material, part, stack);
    if (AxisOption(material) == AxisOptionCode::kByVectors)
      TellSecondVectorNotConverted(conversion, material, part, stack, "a shell");
  }
  if (other_.empty()) return;
  // "ply 2, of M (AOPT 2, a 1, 0, 0), and plies 3 and 4, of N (...), take"
  std::string plies;
  size_t count = 0;
  for (size_t at = 0; at < other_.size(); ++at) {
    if (at != 0) plies += at + 1 == other_.size() ? " and " : " ";
    plies += PlyNames(other_[at].rows) + ", of " + EntityName(other_[at].material) + " (" +
             AxesText(other_[at].material) + "),";
    count += other_[at].rows.size();
  }
  plies += count > 1 ? " take" : " takes";
  conversion.ReportOnAt(line_of_row(other_[0].rows[0]), entity, kPlyAxesNotHeld, card, plies,
                        EntityName(lead_), AxesText(lead_), stack.keyword(), stack.id(),
                        std::string(count > 1 ? "their" : "its"));
}

Target ConvertCompositePart(Conversion& conversion, const Source& part) {
  const Source material = part.Ref(At("MID", 0));
  const Target stack =
      conversion.Create("/PROP/TYPE51", part.title(), conversion.GetNewId(IdGroup::kProperty));
  SetFormulation(conversion, stack, part);
  const IdList materials = part.Ids("MID");
  const std::vector<double> thicknesses = part.Reals("THICK"), angles = part.Reals("B");
  // The plies that the stack holds, each of its own material.
  std::vector<Source> ply_materials;
  for (size_t row = 0; row < part.Count("Number_of_Plies"); ++row) {
    if (row >= materials.size() || row >= thicknesses.size()) break;
    const bool is_ply = materials[row] != 0 && thicknesses[row] != 0;
    ply_materials.push_back(is_ply ? part.Ref(At("MID", row)) : Source());
  }
  PlyAxes axes(std::move(ply_materials));
  const Source& lead = axes.has_axes() ? axes.lead() : material;
  SetStackAxes(conversion, stack, lead, part);
  // The stack's shear factor is the part's, as a section's integration rule gives it its own.
  stack.Set({{"Ithick", ThicknessChangeFlag(conversion, lead, stack)},
             {"Ashear", ShellShearFactor(conversion, part, "SHRF")}});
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
  // LS-DYNA turns each ply by its angle from its material's axes, which its BETA turns.
  if (ShellMaterialAngle(lead) != 0) TakeForPart(lead, {ShellMaterialAngleField(lead)});
  std::vector<Target> plies;
  std::vector<size_t> without_material;
  double thickness_without_material = 0;
  std::vector<PliesOfMaterial> without_law;
  double thickness_without_law = 0;
  int given = 0;
  // Plies whose material the deck lacks, which the part's message of that field tells.
  int lacking = 0;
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
      const Source held = part.Ref(At("MID", row));
      if (!held) {
        ++lacking;
        continue;
      }
      const auto same = [&](const PliesOfMaterial& plies) {
        return plies.material.id() == held.id();
      };
      auto entry = std::ranges::find_if(without_law, same);
      if (entry == without_law.end()) entry = without_law.insert(entry, {held, {}});
      entry->rows.push_back(row);
      thickness_without_law += thicknesses[row];
      continue;
    }
    const Target ply =
        conversion.Create("/PROP/TYPE19", part.title() + " - ply " + std::to_string(plies.size()),
                          conversion.GetNewId(IdGroup::kProperty));
    if (!ply) continue;
    ply.Set({{"thickness1", thicknesses[row]},
             {"delta_phi", axes.AngleOf(row) + (row < angles.size() ? angles[row] : 0)}})
        .Refer("material", "/MAT", ply_material)
        .LogFrom(part);
    plies.push_back(ply);
  }
  // A ply of a thickness and no material, or of a material that the deck lacks or that makes no
  // law, is not in the stack: each is told under its own cause, and counted under none other.
  const int told =
      lacking +
      (TellPliesWithoutMaterial(conversion, part, without_material, thickness_without_material)
           ? static_cast<int>(without_material.size())
           : 0) +
      static_cast<int>(
          TellPliesWhoseMaterialMadeNothing(conversion, part, without_law, thickness_without_law));
  if (given - told > static_cast<int>(plies.size())) {
    // A part that no element names loses nothing by them.
    if (conversion.ElementsHeld(part, sdi::SelectionElementRead(part).Count()) == 0) {
      conversion.TellRowsNotConverted(part, given, "plies of a thickness",
                                      static_cast<int>(plies.size()));
    } else {
      conversion.TellRowsLost(part, given, "plies of a thickness", static_cast<int>(plies.size()),
                              "its shells are made of the plies it takes alone");
    }
  }
  stack.SetCount("plyidlistmax", plies.size());
  for (size_t row = 0; row < plies.size(); ++row) stack.Refer(At("plyidlist", row), plies[row]);
  axes.Tell(
      conversion, part, EntityName(part),
      [&](size_t row) { return conversion.FieldLine(part, "MID", static_cast<int>(row)); }, part,
      stack);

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
    // A section names each part that takes it; a part's own card, none but itself.
    const bool is_part = card.GetHandle().object == part.GetHandle().object;
    const std::string field = DeckFieldName(card, "MAREA");
    TellFieldLostFor(
        conversion, card, "MAREA", Printf("%s %g", field, per_area),
        is_part ? std::string() : EntityName(part),
        [field, per_area, own = EntityName(part)](const std::string& parts) {
          return Printf(
              "%s %g is negative, a mass per area that would lower the mass of the "
              "shells of %s, and /ADMAS adds no mass to them",
              field, per_area, parts.empty() ? own : parts);
        },
        is_part ? "parts" : "sections");
    return;
  }
  const Target set = SetBuilder(conversion, part.title())
                         .Add("PART", conversion.ConvertedPartIds({part.id()}))
                         .set();
  conversion.Create("/ADMAS", part.title())
      .Set({{"type", 2}, {"setid_type", "/SETS/SURF"}})
      .Copy(card, "MAREA", "MASS")
      .Refer("surf_ID", set)
      .LogFrom(card);
}

}  // namespace quarion::sdiD2Q

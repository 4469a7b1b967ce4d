#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "convert/materials/material_messages.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A loading table gives its first curve, and is reported; an unloading one is taken as it is.
void ReferToBeltCurves(const Source& material, MaterialContext& context) {
  const Target& law = context.law;
  const Source loading = material.Ref("LSD_LCID");
  // A function of the block deck gives forces by strain: one of an import of other units is
  // copied with its forces in the deck's units.
  const auto function_of = [&](const char* field, uint32_t id) {
    const BlockFunction block = BlockFunctionNamed(context.conversion, material, field);
    return block && law ? InDeckUnitsId(context.conversion, material, field, block,
                                        dimension::kNone, dimension::kForce)
                        : id;
  };
  if (!loading) {
    if (const uint32_t id = material.Id("LSD_LCID"); id != 0)
      law.Refer("FUN_L", "/FUNCT", function_of("LSD_LCID", id));
  } else if (loading.keyword().starts_with("*DEFINE_CURVE")) {
    law.Refer("FUN_L", "/FUNCT", loading.id());
  } else if (loading.keyword().starts_with("*DEFINE_TABLE")) {
    TellCountedAbout(context.conversion, kSeatbeltLoadingTable, material, {}, {});
    if (const IdList curves = TableCurveIds(context.conversion, loading); !curves.empty())
      law.Refer("FUN_L", "/FUNCT", curves.front());
  }
  if (const Source unloading = material.Ref("LSD_LCID2")) {
    if (!TellsTableWhereACurveStands(context.conversion, material, "LSD_LCID2", unloading.id(), law,
                                     "FUN_UL"))
      law.Refer("FUN_UL", "/FUNCT", unloading.id());
  } else if (const uint32_t id = material.Id("LSD_LCID2"); id != 0) {
    // The block deck's function of the id serves too; without one the belt unloads as it loads.
    if (HasDeckCurve(context.conversion, id)) {
      law.Refer("FUN_UL", "/FUNCT", function_of("LSD_LCID2", id));
    } else {
      context.conversion.missing_cards.NoteWith(context.conversion, material, "curve", id,
                                                "its loading curve for ULCID",
                                                kMissingTakesInstead, {}, "LSD_LCID2");
    }
  }
}

}  // namespace

void ConvertSeatbelt(const Source& material, MaterialContext& context) {
  const double area = material.Real("A");
  context.NewMaterial("/MAT/LAW114")
      .Copy(material, {{"LMIN", "LMIN"},
                       {"E", "E"},
                       {"I", "I"},
                       {"J", "J"},
                       {"AS", "AS"},
                       {"F", "FMAX"},
                       {"M", "MMAX"},
                       {"R", "R"}})
      .Set("RHO_I", area != 0 ? material.Real("MPUL") / area : material.Real("MPUL"));
  ReferToBeltCurves(material, context);
}

void ConvertSeatbelt2D(const Source& material, MaterialContext& context) {
  // The shell law has one formulation, and no place for the part of belt elements within it.
  context.unconverted.TellGiven(material, {"FORM", "P1DOFF"});
  context.NewMaterial("/MAT/LAW119")
      .Set("RE", material.Real("CSE") == 0 ? 1.0 : 0.01)
      .Copy(material, {{"MPUL", "RHO_I"}, {"LMIN", "LMIN"}})
      .Copy(material, {{Maybe("ECOAT"), "EC"}, {Maybe("TCOAT"), "TC"}, {Maybe("PRBA"), "VC"}});
  const Target& law = context.law;
  // LS-DYNA gives the belt MPUL for each unit of its length; the shells' law weighs a volume, and
  // nothing here gives the belt's width across its shells that would make the one the other.
  // Told once for the material, with its first part of shells, and counted with the others.
  if (law && material.Real("MPUL") != 0 &&
      context.conversion.IsFirstTelling(kBeltMassAsDensity, material)) {
    Conversion& conversion = context.conversion;
    const std::string field = DeckFieldName(material, "MPUL");
    const std::string mass = Printf("%g", material.Real("MPUL"));
    const std::string part = EntityName(context.part, "part");
    conversion.TellCounted(
        kBeltMassAsDensity, material,
        {field + ' ' + mass, EntityName(law.keyword(), law.id()) + " of the shells of " + part,
         "taken by", "MPUL",
         [&conversion, material, field, mass, law = EntityName(law.keyword(), law.id()),
          part](const std::string&) {
           conversion.ReportAbout(kBeltMassAsDensity, material, field, mass, law, part);
         }});
  }
  // A negative EB (its default, -0.1) is the modulus across the belt as a share of the one along
  // it, which LS-DYNA takes from the loading curve; the law takes a modulus alone, and a negative
  // one is none. It is left to the law, and told.
  if (const double across = material.Real(Maybe("EB")); across >= 0) {
    law.Copy(material, Maybe("EB"), "E22");
  } else if (law) {
    NoteToldNotConverted(material, "EB");
    if (context.conversion.IsFirstTelling(kFieldLostChangesModel, material, "EB")) {
      TellFieldLost(context.conversion, material, "EB",
                    Printf("EB %g makes the modulus across the belt %g times the one along it, "
                           "and %s takes a modulus alone in E22, which is left unset",
                           across, -across, EntityName(law.keyword(), 0).c_str()));
    }
  }
  ReferToBeltCurves(material, context);
  // The law has one formulation, and no part of one-dimensional elements beside the shells.
  if (context.law) {
    context.TellIfGiven("FORM");
    context.TellIfGiven("P1DOFF");
  }
}

/// Belt elements take the one-dimensional law, shells the other; other sections get none, which
/// is told. A belt whose loading curve neither deck has would carry no force, and is not made.
void ConvertSeatbeltMaterial(const Source& material, MaterialContext& context) {
  // A loading table of no curve is not made: told as a curve that neither deck has.
  if (!CurveOrTableMade(context.conversion, material, "LSD_LCID") &&
      !HasHardeningCurve(context, material, "LSD_LCID"))
    return;
  // A spring of the block deck whose law gives its force is a belt element's property.
  const BlockElements block = context.block_kind.elements;
  if (context.section.Has("SEATBELT") || block == BlockElements::kMaterialSprings) {
    ConvertSeatbelt(material, context);
  } else if (context.section.Has("SHELL") || block == BlockElements::kShells) {
    ConvertSeatbelt2D(material, context);
  } else {
    ReportNoLawForSection(context.conversion, material, context.part, context.section);
  }
}

}  // namespace quarion::sdiD2Q

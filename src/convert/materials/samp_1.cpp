#include <string>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/fields_lost.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

/// What `field` of `material` names: a curve or table of the deck, or a function of the block
/// deck, which holds the factors of its /MOVE_FUNCT and serves as it stands, or of an import of
/// other units as a copy in the deck's units, its abscissae of the dimension `x`; a table whose
/// rows are such functions as a table of the law's own of those copies. Nothing for none.
void ReferToCurveOrTable(Conversion& conversion, const Target& card, const Key& key,
                         const Source& material, const Key& field, Dimension x = {}) {
  if (const Source referenced = CurveOrTableMade(conversion, material, field)) {
    if (referenced.Has("TABLE")) {
      card.Refer(key, "/TABLE",
                 TableOfRowsInDeckUnitsId(conversion, material, field, referenced, x, {}));
    } else {
      card.Refer(key, "/FUNCT", referenced.id());
    }
  } else if (const BlockFunction block = BlockFunctionNamed(conversion, material, field)) {
    card.Refer(key, "/FUNCT", InDeckUnitsId(conversion, material, field, block, x, {}));
  }
}

void WriteHardening(const Source& material, MaterialContext& context, const Target& law) {
  struct Row {
    const char* source;
    const char* target;
    bool is_tension;
  };
  constexpr Row kRows[] = {
      {"LCID_T", "TAB_ID1", true}, {"LCID_C", "TAB_ID2", false}, {"LCID_S", "TAB_ID3", false}};
  for (const Row& row : kRows) {
    // A table of no curve is not made: told below as a curve that neither deck has.
    const Source curve = CurveOrTableMade(context.conversion, material, row.source);
    if (!curve) {
      // The block deck's function of the id is a curve, of which the law takes a table too; one
      // that neither deck has is told.
      const uint32_t id = material.Id(row.source);
      // Its stresses stand in the units of its /UNIT, which an import may give it.
      const BlockFunction block = BlockFunctionNamed(context.conversion, material, row.source);
      const Target table =
          block ? NewOneRowTable(context, material, id, "_MatL187_", nullptr, block.units.Stress())
                : Target();
      if (table) {
        law.Refer(row.target, table);
      } else {
        law.ReferToCurve(row.target, material, row.source);
      }
      continue;
    }
    if (curve.Has("CURVE") || (row.is_tension && !curve.Has("TABLE"))) {
      if (const Target table = NewOneRowTable(context, material, curve.id(), "_MatL187_")) {
        law.Refer(row.target, table);
      }
    } else if (row.is_tension) {
      // A table by strain rate is already a table of the block model, but for rows of a block
      // deck of other units, whose stresses a table of the law's own puts into the deck's units.
      law.Refer(
          row.target, "/TABLE/1",
          TableInDeckUnitsId(context.conversion, material, row.source, curve, dimension::kStress));
    } else {
      TellFieldLost(
          context.conversion, material, row.source,
          Printf("it names table %u, a table by strain rate, where %s %s, its curve of %s, takes "
                 "a curve of the plastic strain alone",
                 curve.id(), EntityName(law.keyword(), 0).c_str(), row.target,
                 std::string_view(row.source) == "LCID_C" ? "compression" : "shear"));
    }
  }
  struct ByStrain {
    const char* source;
    const char* target;
    const char* takes;
  };
  constexpr ByStrain kByStrain[] = {
      {"LCID_P", "fct_IDpr",
       "/MAT/LAW76 fct_IDpr, its plastic Poisson's ratio by the plastic strain,"},
      {"LCID_D", "fct_ID1", "/MAT/LAW76 fct_ID1, its damage by the plastic strain,"}};
  for (const ByStrain& row : kByStrain) {
    if (const Source curve = CurveOnlyOrTableTold(context, material, row.source, row.takes)) {
      law.Refer(row.target, "/FUNCT", curve.id());
    } else if (!material.Ref(row.source).Has("TABLE") ||
               IsTableOfNoCurve(context.conversion, material.Ref(row.source))) {
      // The block deck's function of the id serves too; one that neither deck has is told.
      law.ReferToCurve(row.target, material, row.source);
    }
  }
}

/// Failure by a strain that depends on the triaxiality when the card gives that curve, else by the
/// deletion strains of a tensile failure; either scaled by the element size, without which the card
/// has no failure.
void AddFailure(const Source& material, MaterialContext& context) {
  const bool by_size = CurveOrTableMade(context.conversion, material, "LCID_LC") ||
                       BlockFunctionNamed(context.conversion, material, "LCID_LC");
  if (!by_size) {
    if (const uint32_t id = material.Id("LCID_LC"); id != 0) {
      context.conversion.missing_cards.NoteField(context.conversion, material, "curve", id,
                                                 "LCID_LC");
    }
    return;
  }
  const bool by_triaxiality =
      material.Id("LCID_TRI") != 0 &&
      HasCurveOrTellsInstead(context, material, "LCID_TRI",
                             "the deletion strains EPFAIL and EPFAIL + DEPRPT");
  if (by_triaxiality) {
    // A count of failed points; a negative one is the percentage of a shell's layers that must
    // fail, which is a share of its thickness beside one failed point.
    const int points = material.Int("NUMINT");
    const double share = points >= 1  ? static_cast<double>(points)
                         : points < 0 ? -static_cast<double>(points) / 100.0
                                      : 0.0;
    const Target failure = context.NewFailure("/FAIL/TAB2", material.title())
                               .Set({{"FAILIP", points >= 1 ? static_cast<double>(points) : 1.0},
                                     {"PTHICKFAIL", share},
                                     {"IREG", 2}})
                               .Copy(material, "EPFAIL", "FCRIT");
    ReferToCurveOrTable(context.conversion, failure, "EPSF_ID", material, "LCID_TRI");
    // The scale of the failure strain by element size.
    ReferToCurveOrTable(context.conversion, failure, "TAB_EL", material, "LCID_LC",
                        dimension::kLength);
  } else {
    const Target failure = context.NewFailure("/FAIL/TENSSTRAIN", material.title())
                               .Set("S_Flag", 2)
                               .Copy(material, "EPFAIL", "EPSILON_F1")
                               .Compute(material, "EPFAIL + DEPRPT", "EPSILON_F2");
    ReferToCurveOrTable(context.conversion, failure, "FCT_IDEL", material, "LCID_LC",
                        dimension::kLength);
  }
}

}  // namespace

/// Number 187. The yield curves in tension, compression and shear become tables of one variable.
/// Without its yield curve in tension the law has no hardening, and is not made.
void ConvertSamp1(const Source& material, MaterialContext& context) {
  if (!HasHardeningCurve(context, material, "LCID_T")) return;
  const Target law = context.NewMaterial("/MAT/LAW76");
  if (!law) return;
  // The law has no place for the moduli of the contact stiffness, the biaxial yield, the damage
  // and failure forms, the convexity's safety factor or the viscoelastic terms. The iteration
  // counts of the card's own update and the history variables it writes change nothing.
  context.unconverted.TellGiven(material, {"BULK", "GMOD", "RBCFAC", "LCID_B", "INCDAM", "INCFAIL",
                                           "ASAF", "LCEMOD", "BETA", "FILT", "VFAST"});
  TakeAsWithoutEffect(material, {"MITER", "MIPS", "NHSV"});
  law.Copy(material, {{"RHO", "RHO_I"},
                      {"EMOD", "E"},
                      {"NUE", "nu"},
                      {"NUEP", "Nu_p"},
                      {"EPFAIL", "Epsilon_f_p"}})
      .Compute(material, "EPFAIL + DEPRPT", "Epsilon_r_p")
      .Copy(material, "ICONV", "ICONV")
      .Set({{"Fsmooth", 1}, {"Fcut", 0.0}});
  WriteHardening(material, context, law);
  AddFailure(material, context);
}

}  // namespace quarion::sdiD2Q

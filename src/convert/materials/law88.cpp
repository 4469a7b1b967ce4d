#include "convert/core/curve.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/law_cards.hpp"
#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A curve of force against change of gauge length as a function of stress against strain: the
/// points as they stand, the specimen's size and the curve's own factors on its /MOVE_FUNCT. A
/// block function of an import of other units gives its lengths and forces, or of a specimen of
/// no size its stresses, in those units, which the factors put into the deck's.
Target SpecimenFunction(MaterialContext& context, const Source& material,
                        const BlockFunction& curve, double length, double area) {
  const CurveFactors& own = curve.factors;
  const bool sized = material.Real("LSD_MAT_SGL") != 0 &&
                     material.Real("LSD_MAT_SW") * material.Real("LSD_MAT_ST") != 0;
  const double x_ratio = sized ? curve.units.length : 1;
  const double y_ratio = sized ? curve.units.Of(1, 1, -2) : curve.units.Stress();
  const CurveFactors factors{own.x_scale / length * x_ratio, own.y_scale / area * y_ratio,
                             own.x_shift / length * x_ratio, own.y_shift / area * y_ratio};
  return CreateFunction(context.conversion, curve.title + std::to_string(curve.id), curve.points,
                        factors)
      .LogFrom(material);
}

/// The same of a curve of the deck.
Target SpecimenFunction(MaterialContext& context, const Source& material, const Source& curve,
                        double length, double area) {
  return SpecimenFunction(context, material, CurveOfEitherDeck(context, curve, material, {}),
                          length, area);
}

}  // namespace

void ConvertToLaw88(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW88");
  if (!law) return;
  // LS-DYNA reads the curves whatever the specimen's size: one that lacks a length, width or
  // thickness takes its curves as stress against strain, as the law of number 183 does.
  double length = material.Real("LSD_MAT_SGL");
  double area = material.Real("LSD_MAT_SW") * material.Real("LSD_MAT_ST");
  if (length == 0 || area == 0) length = area = 1;

  // Loading: one function for each strain rate of a table, the last one holding beyond ten times
  // its rate; or one function for all rates.
  IdList functions;
  std::vector<double> rates;
  // A table of no curve is not made: the law goes without its loading.
  const Source loading = CurveOrTableMadeOrTold(context.conversion, material, "LSD_MAT_TBID");
  // A function of the block deck is a curve for all rates.
  const BlockFunction block = BlockFunctionNamed(context.conversion, material, "LSD_MAT_TBID");
  if (const uint32_t id = material.Id("LSD_MAT_TBID");
      id != 0 && !material.Ref("LSD_MAT_TBID") && !block) {
    // One that neither deck has leaves the law without its loading too.
    context.conversion.missing_cards.NoteField(context.conversion, material, "curve", id,
                                               "LSD_MAT_TBID");
  }
  if (block) {
    if (const Target function = SpecimenFunction(context, material, block, length, area)) {
      functions.push_back(function.id());
      rates.push_back(1.0);
    }
  } else if (loading) {
    if (loading.Has("TABLE")) {
      const IdList curves = TableCurveIds(context.conversion, loading);
      const std::vector<double> values = TableValues(context.conversion, loading);
      for (size_t row = 0; row < curves.size() && row < values.size(); ++row) {
        // A row names a curve of the deck, or a function of the block deck.
        const Source curve = context.conversion.FindSource("*DEFINE_CURVE", curves[row]);
        const BlockFunction points =
            curve ? CurveOfEitherDeck(context, curve, material, {})
                  : BlockFunctionOf(context.conversion, curves[row], loading, At("CurveIds", row),
                                    EntityName(material) + " takes no function for the row");
        if (const Target function = SpecimenFunction(context, material, points, length, area)) {
          functions.push_back(function.id());
          rates.push_back(values[row]);
        }
      }
      if (!functions.empty()) {
        functions.push_back(functions.back());
        rates.push_back(10 * rates.back());
      }
    } else if (const Target function = SpecimenFunction(context, material, loading, length, area)) {
      functions.push_back(function.id());
      rates.push_back(1.0);
    }
  }
  if (!functions.empty()) {
    law.SetCount("NL", rates.size())
        .Set("EPSI_LI", rates)
        .ReferAll("FCT_ID_LI", "/FUNCT", functions);
  }

  // One that the deck lacks, or a table, leaves the unloading to the hysteresis.
  const BlockFunction unloading = CurveOfEitherDeck(
      context, CurveForOrTold(context, material, "LCUNLD", "FCT_ID_UN"), material, "LCUNLD");
  Target unloading_function;
  if (unloading) unloading_function = SpecimenFunction(context, material, unloading, length, area);
  if (unloading_function) {
    law.Refer("FCT_ID_UN", unloading_function);
  } else if (const double hysteresis = material.Real("HU"); hysteresis > 0 && hysteresis != 1) {
    law.Set({{"SHAPE", material.Real("SHAPE")}, {"HYS", hysteresis}})
        .Refer("FCT_ID_UN", "/FUNCT", 0);
  } else {
    // HU 1, LS-DYNA's default, dissipates nothing: the material unloads along its loading, and
    // the shape of a hysteresis has nothing to shape.
    TakeAsWithoutEffect(material, {"SHAPE"});
    if (!functions.empty()) law.Refer("FCT_ID_UN", "/FUNCT", functions.front());
  }
  law.Set({{"RHO_I", material.Real("RHO")},
           {"NU", 0.0},
           {"K", material.Real("KM")},
           {"TENSION", material.Real("TENSION")},
           {"F_SMOOTH", 1}});
}

}  // namespace quarion::sdiD2Q

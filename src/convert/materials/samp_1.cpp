#include <algorithm>
#include <string>
#include <vector>

#include "convert/materials/laws.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A table of one variable with the points of the function that LS-DYNA curve `curve` became,
/// its factors applied; without points when there is no such function.
Target NewCurveTable(MaterialContext& context, const Source& material, const Source& curve) {
  Conversion& conversion = context.conversion;
  const std::string title = "Table_from_fuction_" + std::to_string(curve.id()) + "_MatL187_" +
                            std::to_string(material.id());
  const Target table = conversion.Create("/TABLE/1", title, conversion.GetNewId(IdGroup::kFunction))
                           .Set("dimension", 1);
  const Target function = conversion.FindTarget("/FUNCT", curve.id());
  if (!table || !function) return {};

  // The function answers the factors of its /MOVE_FUNCT; a scale of 0 counts as 1.
  const double x_scale = function.RealOr("A_SCALE_X", 1), y_scale = function.RealOr("F_SCALE_Y", 1);
  const double x_shift = function.Real("A_SHIFT_X"), y_shift = function.Real("F_SHIFT_Y");
  // No more pairs than the function holds, whatever its count says.
  std::vector<double> points = function.Reals("points");
  const size_t count =
      std::min(static_cast<size_t>(std::max(function.Int("numberofpoints"), 0)), points.size() / 2);
  points.resize(2 * count);
  for (size_t i = 0; i < points.size(); i += 2) {
    points[i] = points[i] * x_scale + x_shift;
    points[i + 1] = points[i + 1] * y_scale + y_shift;
  }
  return table.SetCount("curverows", count)
      .SetCount("entry_size", 2 * count)
      .Set("table2darray", std::move(points))
      .LogFrom(material);
}

void ReferToCurveOrTable(const Target& card, const Key& key, const Source& referenced) {
  if (referenced) card.Refer(key, referenced.Has("TABLE") ? "/TABLE" : "/FUNCT", referenced.id());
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
    const Source curve = material.Ref(row.source);
    if (!curve) continue;
    if (curve.Has("CURVE") || (row.is_tension && !curve.Has("TABLE"))) {
      if (const Target table = NewCurveTable(context, material, curve)) {
        law.Refer(row.target, table);
      }
    } else if (row.is_tension) {
      // A table by strain rate is already a table of the block model.
      law.Refer(row.target, "/TABLE/1", curve.id());
    }
  }
  for (const auto& [source, target] : {std::pair{"LCID_P", "fct_IDpr"}, {"LCID_D", "fct_ID1"}}) {
    const Source curve = material.Ref(source);
    if (curve && curve.Has("CURVE")) law.Refer(target, "/FUNCT", curve.id());
  }
}

/// Failure by a strain that depends on the triaxiality when the card gives that curve, else by a
/// tensile strain; either scaled by the element size, without which the card has no failure.
void AddFailure(const Source& material, MaterialContext& context) {
  const Source by_size = material.Ref("LCID_LC");
  if (!by_size) return;
  const Source by_triaxiality = material.Ref("LCID_TRI");
  if (by_triaxiality) {
    const int points = material.Int("NUMINT");
    const Target failure =
        context.NewFailure("/FAIL/TAB2", material.title())
            .Set({{"FAILIP", points >= 1 ? static_cast<double>(points) : 1.0},
                  {"PTHICKFAIL", points >= 1 ? static_cast<double>(points) : 0.0},
                  {"IREG", 2}})
            .Copy(material, "EPFAIL", "FCRIT");
    ReferToCurveOrTable(failure, "EPSF_ID", by_triaxiality);
    ReferToCurveOrTable(failure, "TAB_EL", by_size);
  } else {
    const Target failure = context.NewFailure("/FAIL/TENSSTRAIN", material.title())
                               .Set("S_Flag", 2)
                               .Copy(material, "EPFAIL", "EPSILON_T1")
                               .Compute(material, "EPFAIL + DEPRPT", "EPSILON_T2");
    ReferToCurveOrTable(failure, "fct_ID", by_size);
  }
}

}  // namespace

/// Number 187. The yield curves in tension, compression and shear become tables of one variable.
void ConvertSamp1(const Source& material, MaterialContext& context) {
  const Target law = context.NewMaterial("/MAT/LAW76");
  if (!law) return;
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

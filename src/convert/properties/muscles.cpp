#include <cmath>
#include <functional>
#include <string>

#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/field_census.hpp"
#include "convert/materials/curve_tools.hpp"
#include "convert/materials/material_messages.hpp"
#include "convert/properties/builders.hpp"

// Muscles: springs whose active and passive forces curves give, each a constant, an LS-DYNA curve
// or an exponential that the material's constants define.

namespace quarion::sdiD2Q {
namespace {

Curve Constant(double value) { return {{{0, value}, {1, value}}}; }

/// Base abscissae -1, then 0 to 1 in steps of 0.01, mapped by `point`.
Curve Exponential(const std::function<Point(double)>& point) {
  Curve curve;
  curve.points.push_back(point(-1.0));
  for (int step = 0; step <= 100; ++step) curve.points.push_back(point(step / 100.0));
  return curve;
}

class MuscleCurves {
 public:
  MuscleCurves(const PropertyContext& context, const Target& property)
      : context_(context), property_(property) {}

  void Make(const char* attribute, const std::string& title, const Curve& curve) const {
    if (!IsFinite(curve))
      return ReportCurveNotComputable(context_.conversion, context_.material, title);
    property_.Refer(attribute,
                    CreateFunction(context_.conversion, title, curve).LogFrom(context_.section));
  }
  /// A copy of an LS-DYNA curve, or of a function of the block deck, with its abscissae mapped.
  /// The mapping holds for the abscissae that the curve's scales and offsets give, so these go
  /// into the points. Nothing for an empty reference.
  void Recalculate(const char* attribute, const std::string& title, const BlockFunction& curve,
                   const std::function<double(double)>& abscissa) const {
    if (!curve) return;
    Make(attribute, title, curve.Moved().Map([&](Point p) { return Point{abscissa(p.x), p.y}; }));
  }
  /// The curve that the muscle's `field` names for `attribute`, whose points are taken: of the
  /// deck or of the block deck; invalid where it names none, or one that neither deck gives or a
  /// table, which are told.
  BlockFunction Named(const char* attribute, const Key& field) const {
    return CurveOrBlockFunctionOrTold(context_.conversion, context_.material, field, property_,
                                      attribute);
  }
  /// The curve that the muscle's `field` names.
  void Refer(const char* attribute, const Key& field) const {
    property_.ReferToCurve(attribute, context_.material, field);
  }
  /// The curve that the muscle's `field` names, of abscissae of the dimension `x` and ordinates
  /// of `y`: a function of the block deck of other units is named as a copy in the deck's units,
  /// made of the section as the property's other curves are.
  void ReferInDeckUnits(const char* attribute, const Key& field, Dimension x, Dimension y) const {
    const BlockFunction block = BlockFunctionNamed(context_.conversion, context_.material, field);
    if (!block || block.units.IsIdentity()) return Refer(attribute, field);
    Make(attribute,
         "MAT_MUSCLE_" + std::to_string(context_.material.id()) + "_" + std::string(field.name),
         InDeckUnits(block, x, y).points);
  }
  /// The activation by time that the muscle's `field` names.
  void ReferToActivation(const char* attribute, const Key& field) const {
    ReferInDeckUnits(attribute, field, {.time = 1}, {});
  }

 private:
  const PropertyContext& context_;
  const Target& property_;
};

}  // namespace

Target ConvertMuscleBeamProperty(const PropertyContext& context) {
  const Source &muscle = context.material, &section = context.section;
  const Target property = context.NewProperty("/PROP/SPR_MUSCLE", false);
  const double area = section.Real("A"), peak = muscle.Real("PIS");
  property.Set({{"Vel_max", muscle.Real("SRM")},
                {"Damp", muscle.Real("DMP")},
                {"Mass", muscle.Real("Rho") * area},
                {"Scale_F", peak > 0 ? peak * area : area}});
  // SFR of 0 or more is a constant 1.0; a curve of it would scale Vel_max as it varies, which the
  // property has no place for.
  if (muscle.Real("SFR") < 0) context.conversion.TellFieldNotConverted(muscle, "SFR");
  // The property holds the law: the material is converted into it, and the census of its fields
  // walks it as it walks a law's.
  context.conversion.log.MarkUsed(muscle.GetHandle());
  // The property's curves start from the muscle at rest: an initial stretch of 1 (0 its blank)
  // is theirs, any other has no place.
  if (const double stretch = muscle.Real("SNO"); stretch != 0 && stretch != 1)
    context.conversion.TellFieldNotConverted(muscle, "SNO");
  const std::string id = std::to_string(muscle.id());
  const MuscleCurves curves(context, property);
  const auto shifted = [](double x) { return x - 1.0; };
  const auto recalculated = [&](const BlockFunction& curve) {
    return "Recalculated_" + std::to_string(curve.id) + "_MAT_MUSCLE_" + id;
  };

  if (muscle.Int("FLAG_ALM") != 0) {
    curves.ReferToActivation("fct_id1", "ALM_CURVE");
  } else if (muscle.Real("ALM") >= 0) {
    curves.Make("fct_id1", "NewCurve_MatL156_ALM_" + id, Constant(muscle.Real("ALM")));
  }
  if (muscle.Int("FLAG_SVS") != 0) {
    const BlockFunction svs = curves.Named("fct_id2", "SVS_CURVE");
    curves.Recalculate("fct_id2", recalculated(svs), svs, shifted);
  } else if (muscle.Real("SVS") >= 0) {
    curves.Make("fct_id2", "NewCurve_MatL156_SVS_" + id, Constant(1.0));
  }
  if (muscle.Int("FLAG_SVR") != 0) {
    curves.Refer("fct_id3", "SVR_CURVE");
  } else if (muscle.Real("SVR") >= 0) {
    curves.Make("fct_id3", "NewCurve_MatL156_SVR_" + id, Constant(1.0));
  }
  if (muscle.Int("FLAG_SSP") != 0) {
    const BlockFunction ssp = curves.Named("fct_id4", "SSP_CURVE");
    curves.Recalculate("fct_id4", recalculated(ssp), ssp, shifted);
    // The curve gives the passive stress: the exponential's constants shape nothing.
    TakeAsWithoutEffect(muscle, {"SSM", "CER"});
  } else if (muscle.Real("SSP") != 0) {
    // A positive SSP is a passive stress of 0: the exponential's constants shape nothing.
    TakeAsWithoutEffect(muscle, {"SSM", "CER"});
  } else {
    const double rate = muscle.Real("CER"), strain = muscle.Real("SSM");
    curves.Make("fct_id4", "NewCurve_MatL156_SSP_" + id, Exponential([&](double x) {
                  if (x < 0) return Point{x, 0};
                  return Point{x, rate != 0
                                      ? (std::exp(x * rate / strain) - 1) / (std::exp(rate) - 1)
                                      : x / strain};
                }));
  }
  return property.Set({{"Idens", 0},
                       {"Epsi", 0},
                       {"Stiffness", 0.0},
                       {"Xk", 0.0},
                       {"Scale_t", 0.0},
                       {"Scale_x", 0.0},
                       {"Scale_v", 0.0}});
}

Target ConvertSpringMuscleProperty(const PropertyContext& context) {
  const Source& muscle = context.material;
  const Target property = context.NewProperty("/PROP/TYPE46");
  const double length = muscle.Real("L0"), speed = muscle.Real("VMAX");
  // The curves of length that the property takes are of the length's change (Epsi 1), as the
  // tension's and the passive force's are made below: 0 would take them as strains, as the beam
  // muscle's are.
  property.Copy(muscle, {{"VMAX", "Vel_max"}, {"FMAX", "Force"}}).Set("Epsi", 1);
  // The property holds the law: the material is converted into it, and the census of its fields
  // walks it as it walks a law's.
  context.conversion.log.MarkUsed(muscle.GetHandle());
  // SV scales VMAX by the activation, a curve of it where negative; 0 is its default 1.0.
  if (const double scale = muscle.Real("SV"); scale != 0 && scale != 1)
    context.conversion.TellFieldNotConverted(muscle, "SV");
  const std::string id = std::to_string(muscle.id());
  const MuscleCurves curves(context, property);

  if (muscle.Int("Aoption") > 0) {
    curves.ReferToActivation("fct_id1", "LSD_AID");
  } else {
    curves.Make("fct_id1", "New_curve_Mat_S15_A_" + id, Constant(muscle.Real("A")));
  }
  if (muscle.Int("TLoption") > 0) {
    curves.Recalculate("fct_id2", "New_recalculated_curve_Mat_S15_TL_" + id,
                       curves.Named("fct_id2", "LSD_TLID"),
                       [&](double x) { return (x - 1.0) * length; });
  } else {
    // TL of 0 or more is a tension of 1.0 at every length, whatever its value.
    TakeAsWithoutEffect(muscle, {"TL"});
    curves.Make("fct_id2", "New_curve_Mat_S15_TL_" + id, Constant(1.0));
  }
  if (muscle.Int("TVoption") > 0) {
    curves.Recalculate("fct_id3", "New_recalculated_curve_Mat_S15_TV_" + id,
                       curves.Named("fct_id3", "LSD_TVID"), [&](double x) { return x * speed; });
  } else {
    // TV of 0 or more is a tension of 1.0 at every speed, whatever its value.
    TakeAsWithoutEffect(muscle, {"TV"});
    curves.Make("fct_id3", "New_curve_Mat_S15_TV_" + id, Constant(1.0));
  }
  switch (muscle.Int("FPEoption")) {
    case 0: {
      const double passive = muscle.Real("FPE");
      if (passive > 0) {
        // A passive force of 0: the exponential's constants shape nothing.
        TakeAsWithoutEffect(muscle, {"LMAX", "KSH"});
        curves.Make("fct_id4", "New_curve_Mat_S15_FPE_" + id, Constant(0.0));
      } else if (muscle.Real("LMAX") == 0) {
        // FPE is 0 from here on: the reader makes a negative one a curve (FPEoption 1).
        // The exponential reaches FMAX at the strain LMAX: of 0 it is no curve, and is not made.
        if (muscle.Real("KSH") != 0) context.conversion.TellFieldNotConverted(muscle, "KSH");
      } else {
        const double longest = muscle.Real("LMAX"), force = muscle.Real("FMAX");
        const double rise = muscle.Real("KSH");
        // By the strain t, LMAX being the strain of the force FMAX: its abscissae are the changes
        // of length, as Epsi 1 takes them.
        curves.Make("fct_id4", "New_curve_Mat_S15_FPE_" + id, Exponential([&](double t) {
                      const double x = length * t;
                      if (x <= 0) return Point{x, 0};
                      return Point{x, force * (1 / (std::exp(rise) - 1)) *
                                          (std::exp(rise / longest * (x / length)) - 1)};
                    }));
      }
      break;
    }
    case 1: {
      // LS-DYNA's curve is the passive force's share of FMAX by the relative length L/L0, as the
      // exponential is, and as the tension's curve TL is taken: the property's curve is the force
      // by the change of length. Shares and relative lengths have no unit.
      const double force = muscle.Real("FMAX");
      const BlockFunction passive = curves.Named("fct_id4", "LSD_FPEID");
      if (passive) {
        curves.Make("fct_id4", "New_recalculated_curve_Mat_S15_FPE_" + id,
                    passive.Moved().Map([&](Point p) {
                      return Point{(p.x - 1.0) * length, p.y * force};
                    }));
      }
      TakeAsWithoutEffect(muscle, {"LMAX", "KSH"});
      break;
    }
    default:
      break;
  }
  return property;
}

}  // namespace quarion::sdiD2Q

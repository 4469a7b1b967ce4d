#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "convert/controls/passes.hpp"
#include "convert/core/auxiliary.hpp"
#include "convert/core/curve.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/outputs/output_cards.hpp"

// The LS-DYNA control cards: printing, parallel results, the end of the run and the time step.

namespace quarion::sdiD2Q {
namespace {

/// A curve that bounds the time step and changes in time, which /DTIX takes by its first and last
/// ordinates: the card's name, its field, the curve and how the bound changes.
constexpr Message kTimeStepBoundFlattened{298, MessageLevel::kWarning, true};

void ConvertControlOutput(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*CONTROL_OUTPUT")) {
    const int npopt = card.Int("NPOPT");
    conversion.Create("/IOFLAG")
        .Set("Ipri", npopt >= 11 && npopt <= 15 ? npopt - 10 : 0)
        .LogFrom(card);
  }
}

/// Every model gets one; it is on when any card asks for results that do not depend on the
/// number of processors. One that the model has already, from its block deck or an earlier
/// conversion, stays the only one.
void ConvertControlParallel(Conversion& conversion) {
  bool constant = false;
  for (const Source& card : conversion.Sources("*CONTROL_PARALLEL")) {
    constant |= card.Int("CONST") == 1;
    conversion.log.MarkUsed(card.GetHandle());
  }
  if (!conversion.Targets("/PARITH").empty()) return;
  const char* const state = constant ? "ON" : "OFF";
  conversion.Create(std::string("/PARITH/") + state).Set("KEYWORD2", state);
}

void ConvertControlTermination(Conversion& conversion) {
  for (const Source& card : conversion.Sources("*CONTROL_TERMINATION")) {
    conversion.Create("/RUN")
        .Set({{"ENG_RUN_RunNum", 1}, {"ENG_RUN_Tstop", card.Real("ENDTIM")}})
        .LogFrom(card);
    conversion.Create("/STOP")
        .Set({{"NTH", 1},
              {"NANIM", 1},
              {"Emax", card.Real("ENDENG")},
              {"DeltaMmax", card.Real("ENDMAS")},
              {"DeltaNmax", 0.0}})
        .LogFrom(card);
  }
}

/// The first and the last time step of the curve that bounds the time step, as its factors make
/// them.
void ConvertTimeStepCurve(Conversion& conversion, const Source& card) {
  // A curve of the deck or a function of the block deck; a table of curves is told.
  if (TellsTableWhereACurveStandsIn(conversion, card, "LCTM", card.Id("LCTM"),
                                    "/DTIX, whose ENG_DTIX_tIni and ENG_DTIX_tMax are the first "
                                    "and last step of one curve,"))
    return;
  const Curve curve = CurveNamed(conversion, card, "LCTM");
  if (curve.points.empty()) return;
  // Steps of time: a function of the block deck of other units gives them in its own.
  const double time = BlockFunctionNamed(conversion, card, "LCTM").units.time;
  const auto& first = curve.points.front();
  const auto& last = curve.points.back();
  conversion.Create("/DTIX")
      .Set({{"ENG_DTIX_tIni", first.y * time}, {"ENG_DTIX_tMax", last.y * time}})
      .LogFrom(card);
  // LS-DYNA bounds each step by the curve at its time; the block keyword by one step throughout.
  if (std::ranges::any_of(curve.points, [&](const auto& point) { return point.y != last.y; })) {
    conversion.ReportAbout(kTimeStepBoundFlattened, card, DeckFieldName(card, "LCTM"),
                           Printf("curve %u", card.Id("LCTM")),
                           Printf("from %g at %g to %g at %g", first.y * time, first.x * time,
                                  last.y * time, last.x * time));
  }
}

void ConvertSelectiveMassScaling(Conversion& conversion, const Source& card, double dt2ms) {
  const int option = card.Int("IMSCLOptFlag");
  if (option < 1 || option > 3) return;
  conversion.Create("/AMS").ReferToSet("GRPART_ID", "*SET_PART", card, "LSD_IMSCL");
  conversion.Create("/DT/AMS").Set({{"SCALE", 0.67}, {"Tmin", dt2ms}});
}

/// Elements whose time step falls below the smallest stop the run (ERODE 0) or are deleted. The
/// smallest step is the termination's DTMIN times the first: what is made is of both cards.
void ConvertElementTimeSteps(Conversion& conversion, const Source& card,
                             const Source& termination, int erode, double scale, double smallest) {
  const auto bricks = [&](bool deleted) {
    const Target limit = conversion.Create("/DT/BRICK")
                             .Set({{deleted ? "ENG_DT_BRICK_DEL" : "ENG_DT_BRICK_STOP", 1},
                                   {deleted ? "FScale22" : "FScale11", scale},
                                   {deleted ? "Tmin2" : "Tmin1", smallest}})
                             .LogFrom(card);
    conversion.log.AddSource(limit, termination.GetHandle());
  };
  const auto shells = [&] {
    const Target limit =
        conversion.Create("/DT/SHELL")
            .Set({{"ENG_DT_SHELL_DEL", 1}, {"FScale22", scale}, {"Tmin2", smallest}})
            .LogFrom(card);
    conversion.log.AddSource(limit, termination.GetHandle());
  };
  if (erode == 0 || erode == 1 || erode == 11) bricks(erode != 0);
  if (erode == 10 || erode == 11) shells();
}

void ConvertControlTimestep(Conversion& conversion) {
  double smallest_factor = 0;
  Source first_termination;
  for (const Source& termination : conversion.Sources("*CONTROL_TERMINATION")) {
    smallest_factor = termination.Real("DTMIN");
    first_termination = termination;
    break;
  }
  bool limited = false;
  for (const Source& card : conversion.Sources("*CONTROL_TIMESTEP")) {
    const double dt2ms = card.Real("DT2MS"), scale = card.RealOr("TSSFAC", 0.9);
    const int erode = card.Int("ERODE");
    if (dt2ms == 0) {
      conversion.Create("/DT").Set({{"SCALE", scale}, {"Tmin", 0.0}}).LogFrom(card);
    } else {
      conversion.Create("/DT/NODA")
          .Set({{"ENG_DT_NODA_CST_0", 1}, {"FScale33", scale}, {"Tmin3", std::abs(dt2ms) * scale}})
          .LogFrom(card);
      if (dt2ms > 0) {
        const FieldsWorded fields = WordFields(card, "DT2MS");
        conversion.ReportAbout(kFieldLostChangesModel, card, fields.are, fields.it,
                               "/DT/NODA, the card's block keyword, adds mass only to the elements "
                               "whose step falls below its Tmin3, TSSFAC x DT2MS, where a "
                               "positive DT2MS gives every element that step, taking mass from "
                               "those of a larger one");
      }
    }
    ConvertTimeStepCurve(conversion, card);
    ConvertSelectiveMassScaling(conversion, card, std::abs(dt2ms));
    // LS-DYNA's smallest step is DTMIN times the first one, which the solver finds only as it
    // starts; the block model takes a time. A mass-scaled run's first step is the scaled one.
    const double smallest = smallest_factor * std::abs(dt2ms) * scale;
    if (smallest > 0) {
      ConvertElementTimeSteps(conversion, card, first_termination, erode, scale, smallest);
    } else {
      // What becomes of elements below the smallest step, where no card gives one.
      TakeAsWithoutEffect(card, {"ERODE"});
    }
    limited |= smallest > 0;
  }
  // The limit is a factor of the first time step, which only a mass-scaled one gives beforehand.
  // Without it a run that would stop goes on with ever smaller steps, which is an error.
  if (smallest_factor > 0 && !limited) {
    const FieldsWorded fields = WordFields(first_termination, "DTMIN");
    conversion.ReportOn(first_termination, kFieldLostChangesModel, EntityName(first_termination),
                        fields.are, fields.it,
                        "the run goes on where its time step falls below DTMIN times the first: "
                        "the block model takes that bound as a time (Tmin1 of /DT/BRICK, Tmin2 "
                        "of /DT/SHELL), which a run's first step gives beforehand only where "
                        "*CONTROL_TIMESTEP's DT2MS scales its mass");
  }
}

/// Whether the block model holds an element of one of `keywords`.
bool HasElementsOf(Conversion& conversion, std::initializer_list<std::string_view> keywords) {
  return std::ranges::any_of(keywords, [&](std::string_view keyword) {
    return !sdi::SelectionRead(&conversion.target_view(), keyword).IsEmpty();
  });
}

/// No block keyword sets the bulk viscosity: the solver gives solids its own (thick shells are
/// solids there), whose coefficients and form no block descriptor states. What the card gives
/// beyond LS-DYNA's defaults is told field by field, with the elements that lose it; a card that
/// the model's elements lose nothing of is taken as converted.
void CheckBulkViscosity(Conversion& conversion) {
  // LS-DYNA's defaults.
  constexpr double kStandardQuadratic = 1.5, kStandardLinear = 0.06;
  const bool solids = HasElementsOf(conversion, {"/BRICK", "/TETRA4", "/TETRA10", "/BRIC20"});
  const bool shells = HasElementsOf(conversion, {"/SHELL", "/SH3N"});
  const bool particles = HasElementsOf(conversion, {"/SPHCEL"});
  const bool beams = HasElementsOf(conversion, {"/BEAM"});
  const bool thick_shells =
      !sdi::SelectionRead(&conversion.source_view(), "*ELEMENT_TSHELL").IsEmpty();
  for (const Source& card : conversion.Sources("*CONTROL_BULK_VISCOSITY")) {
    conversion.log.MarkUsed(card.GetHandle());
    const auto lost = [&](const char* field, const std::string& why) {
      const FieldsWorded fields = WordFields(card, field);
      conversion.ReportAbout(kFieldLostChangesModel, card, fields.are, fields.it, why);
    };
    const double quadratic = card.Real("Q1"), linear = card.Real("Q2");
    const char* const takers = solids && particles ? "solids and particles"
                               : solids            ? "solids"
                                                   : "particles";
    if ((solids || particles) && (quadratic != kStandardQuadratic || linear != kStandardLinear)) {
      std::vector<std::string_view> given;
      if (quadratic != kStandardQuadratic) given.push_back("Q1");
      if (linear != kStandardLinear) given.push_back("Q2");
      const FieldsWorded fields = WordFields(card, FieldList(given));
      conversion.ReportAbout(
          kFieldLostChangesModel, card, fields.are, fields.it,
          Printf("no block keyword sets the coefficients of the bulk viscosity: the %s take the "
                 "solver's own, where the card gives Q1 %g and Q2 %g in place of LS-DYNA's "
                 "defaults, Q1 %g and Q2 %g",
                 takers, quadratic, linear, kStandardQuadratic, kStandardLinear));
    }
    // TYPE 1 is the standard form; 2 Richards-Wilkins', and a negative one adds the shells.
    const int type = card.Int("TYPE_");
    if (type != 0 && type != 1) {
      std::string why;
      if (std::abs(type) != 1 && (solids || particles)) {
        why = Printf(
            "TYPE %d chooses another form than LS-DYNA's standard one (TYPE 1), and no "
            "block keyword chooses a form of bulk viscosity: the %s take the solver's own",
            type, takers);
      }
      if (type < 0 && shells) {
        why += std::string(why.empty() ? "TYPE " + std::to_string(type) : "; and it") +
               " gives the shells a bulk viscosity, which no block shell takes";
      }
      // A form of no element that the model holds, or a value that LS-DYNA knows not.
      if (std::abs(type) > 2) {
        why = Printf("TYPE %d is no form of bulk viscosity that the block model has", type);
      }
      if (!why.empty()) lost("TYPE_", why);
    }
    if (card.Int(Maybe("BTYPE")) != 0 && beams) {
      lost("BTYPE", Printf("BTYPE %d gives the beams a bulk viscosity, which no block beam takes",
                           card.Int("BTYPE")));
    }
    if (card.Int(Maybe("TSTYPE")) != 0 && thick_shells) {
      lost("TSTYPE",
           Printf("TSTYPE %d chooses the bulk viscosity of the thick shells, which take the "
                  "solids' standard one in the block model",
                  card.Int("TSTYPE")));
    }
  }
}

}  // namespace

void ConvertControlAndOutputCards(Conversion& conversion) {
  // The run's controls and its output files are the main deck's: the /TFILE of every ASCII
  // database, the /PARITH of every card or of none.
  conversion.SetMainDeckCurrent();
  ConvertDatabaseAsciiOutputs(conversion);
  ConvertControlTimestep(conversion);
  ConvertControlTermination(conversion);
  CheckBulkViscosity(conversion);
  ConvertDatabaseBinary(conversion);
  ConvertDatabaseExtentBinary(conversion);
  ConvertDatabaseBinaryD3plot(conversion);
  ConvertControlOutput(conversion);
  ConvertControlParallel(conversion);
  ConvertDatabaseNodalForceGroup(conversion);
  ConvertTimeHistoryTitle(conversion);
  ConvertInterfaceSpringback(conversion);
  ConvertHash(conversion);
}

}  // namespace quarion::sdiD2Q

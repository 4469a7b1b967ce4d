#include "convert/core/auxiliary.hpp"
#include "convert/kit/conversion_kit.hpp"
#include "convert/outputs/output_cards.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

std::vector<std::string> KeywordsOf(const std::vector<Target>& entities) {
  std::vector<std::string> keywords;
  for (const Target& entity : entities) keywords.push_back(entity.keyword());
  return keywords;
}

TEST(ControlCards, UnitsOfEitherTableReachTheBeginCard) {
  struct Case {
    const char* card;
    const char* length;
    const char* time;
    const char* mass;
  };
  for (const Case& c : {Case{"in,sec,pound", "0.0254", "s", "0.45359237"},
                        Case{"inch,s,lb", "0.0254", "s", "0.45359237"},
                        Case{"mm,micro_s,mtrc_ton", "mm", "mus", "Mg"},
                        Case{"foot,ms,slug", "0.3048", "ms", "14.5939029372"},
                        Case{"ft,sec,slinch", "0.3048", "s", "175.126835244"}}) {
    SCOPED_TRACE(c.card);
    Model model(std::string("*CONTROL_UNITS\n") + c.card + "\n");
    model.Convert();
    const Target begin = model.All("/BEGIN").at(0);
    EXPECT_EQ(begin.Text("Input_length_unit"), c.length);
    EXPECT_EQ(begin.Text("Input_time_unit"), c.time);
    EXPECT_EQ(begin.Text("Work_mass_unit"), c.mass);
    // A first run (run number 0) of an input of the solver's version 2612.
    EXPECT_THAT(begin, HasValues({{"Irun", 0}, {"Invers", 2612}}));
  }
}

// A word that names no unit keeps the default of its field, and says so: a model in "MM" is not in
// millimetres.
TEST(ControlCards, UnitsThatTheConversionDoesNotKnowAreTold) {
  Model model("*CONTROL_UNITS\nMM,ms,\n");
  model.Convert();
  const Target begin = model.All("/BEGIN").at(0);
  EXPECT_EQ(begin.Text("Input_length_unit"), "m");
  EXPECT_EQ(begin.Text("Input_time_unit"), "ms");
  EXPECT_EQ(begin.Text("Input_mass_unit"), "kg");
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(47));

  Model known("*CONTROL_UNITS\nmm,ms,kg\n");
  known.Convert();
  EXPECT_THAT(known.MessageNumbers(), IsEmpty());
}

// The defaults that depend on the units, such as a spot weld's spring, follow the system that the
// card names once its blank fields take their defaults: mm, s and t.
TEST(ControlCards, UnitsOfABlankFieldAreItsDefaultInTheSystemToo) {
  Model model(
      "*CONTROL_UNITS\nmm,,mtrc_ton\n*NODE\n1,0,0,0\n2,1,0,0\n*CONSTRAINED_SPOTWELD\n1,2,1,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const Target begin = model.All("/BEGIN").at(0);
  EXPECT_EQ(begin.Text("Input_time_unit"), "s");
  EXPECT_EQ(begin.Text("Input_mass_unit"), "Mg");
  ASSERT_THAT(model.All("/PROP/TYPE25"), SizeIs(1));
  EXPECT_THAT(model.All("/PROP/TYPE25")[0], HasValues({{"Mass", 1e-6}, {"K1", 1e5}}));
}

// The defaults that depend on the units, a spot weld's spring, are given in the deck's units
// whatever its system: those of m, s and kg, scaled, where the system has no table of its own. A
// word that names no unit keeps its field's default in the system too.
TEST(ControlCards, DefaultsOfASystemWithoutATableAreInTheDecksUnits) {
  const std::string welds = "*NODE\n1,0,0,0\n2,1,0,0\n*CONSTRAINED_SPOTWELD\n1,2,1,1\n";
  struct Case {
    const char* card;
    std::vector<uint32_t> numbers;
    /// The spring's mass, inertia and first stiffness: 1 g, 1e-5 kg m and 1e8 kg s^-2.
    double mass, inertia, stiffness;
  };
  for (const Case& c :
       {Case{"m,ms,kg", {}, 0.001, 1e-5, 100}, Case{"cm,micro_s,g", {}, 1, 1, 0.1},
        Case{"inch,sec,slinch",
             {},
             0.001 / 175.126835244,
             1e-5 / (175.126835244 * 0.0254),
             1e8 / 175.126835244},
        Case{"MM,ms,kg", {47}, 0.001, 1e-5, 100}, Case{"mm,ms,kgs", {47}, 0.001, 0.01, 100},
        Case{"mm,ms,kg", {}, 0.001, 0.01, 100}, Case{",,", {}, 0.001, 1e-5, 1e8}}) {
    SCOPED_TRACE(c.card);
    Model model(std::string("*CONTROL_UNITS\n") + c.card + "\n" + welds);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), testing::ElementsAreArray(c.numbers));
    ASSERT_THAT(model.All("/PROP/TYPE25"), SizeIs(1));
    EXPECT_THAT(model.All("/PROP/TYPE25")[0],
                HasValues({{"Mass", c.mass}, {"Inertia", c.inertia}, {"K1", c.stiffness}}));
  }
}

TEST(ControlCards, UnitsTakenWithoutTheCardAreToldOnce) {
  Model model("*NODE\n1,0,0,0\n*INCLUDE\npart.k\n",
              {{"part.k", "*KEYWORD\n*NODE\n2,1,0,0\n*END\n"}});
  model.Convert();
  EXPECT_EQ(model.UnitsNotice(),
            "The deck has no *CONTROL_UNITS: its values are taken to be in m, sec and kg.");
  EXPECT_EQ(model.All("/BEGIN").at(0).Text("Input_length_unit"), "m");

  Model given("*CONTROL_UNITS\nm,sec,kg\n");
  given.Convert();
  EXPECT_EQ(given.UnitsNotice(), "");
}

TEST(ControlCards, UnitsOfTheLastCardHoldWhereverItStands) {
  // The main deck's card comes first, the include's last.
  Model model("*CONTROL_UNITS\nmm,ms,kg\n*INCLUDE\nunits.k\n",
              {{"units.k", "*KEYWORD\n*CONTROL_UNITS\nm,s,g\n*END\n"}});
  model.Convert();
  const Target begin = model.All("/BEGIN").at(0);
  EXPECT_EQ(begin.Text("Input_length_unit"), "m");
  EXPECT_EQ(begin.Text("Input_time_unit"), "s");
  EXPECT_EQ(begin.Text("Input_mass_unit"), "g");
}

TEST(ControlCards, GiveTheRunItsEndTimeStepsAndLimits) {
  Model model(
      "*CONTROL_TERMINATION\n0.1,,0.5,2.0,3.0\n*CONTROL_TERMINATION\n0.2,,0.9\n"
      "*CONTROL_TIMESTEP\n,0.8,,,-1.0E-6,7,11\n*DEFINE_CURVE\n7\n0,1.0E-6\n0.1,2.0E-6\n0.2,3.0E-6\n"
      "*CONTROL_OUTPUT\n13\n*CONTROL_PARALLEL\n1,,0\n*CONTROL_PARALLEL\n1,,1\n");
  model.Convert();
  ASSERT_THAT(model.All("/RUN"), SizeIs(2));
  EXPECT_THAT(model.All("/RUN")[0], HasValues({{"ENG_RUN_RunNum", 1}, {"ENG_RUN_Tstop", 0.1}}));
  EXPECT_THAT(model.All("/STOP").at(1), HasValues({{"NTH", 1}, {"NANIM", 1}}));
  EXPECT_THAT(model.All("/STOP")[0], HasValues({{"Emax", 2}, {"DeltaMmax", 3}, {"DeltaNmax", 0}}));
  EXPECT_THAT(model.All("/DT/NODA").at(0),
              HasValues({{"ENG_DT_NODA_CST_0", 1}, {"FScale33", 0.8}, {"Tmin3", 8e-7}}));
  EXPECT_THAT(model.All("/DTIX").at(0),
              HasValues({{"ENG_DTIX_tIni", 1e-6}, {"ENG_DTIX_tMax", 3e-6}}));
  // Only the first termination card's DTMIN counts. The smallest step is DTMIN times the first,
  // which mass scaling makes TSSFAC x |DT2MS|: 0.5 x 0.8 x 1e-6.
  EXPECT_THAT(model.All("/DT/BRICK").at(0),
              HasValues({{"ENG_DT_BRICK_DEL", 1}, {"FScale22", 0.8}, {"Tmin2", 4e-7}}));
  EXPECT_THAT(model.All("/DT/SHELL").at(0), HasValues({{"ENG_DT_SHELL_DEL", 1}, {"Tmin2", 4e-7}}));
  EXPECT_THAT(model.All("/IOFLAG").at(0), HasValues({{"Ipri", 3}}));
  ASSERT_THAT(model.All("/PARITH"), SizeIs(1));
  EXPECT_EQ(model.All("/PARITH")[0].Text("KEYWORD2"), "ON");
  EXPECT_THAT(model.All("/AMS"), IsEmpty());
}

TEST(ControlCards, PrintFlagOfEachOutputOption) {
  // NPOPT 11 to 15 are the print levels 1 to 5; any other value prints nothing extra.
  const std::pair<const char*, int> cases[] = {{"0", 0},  {"10", 0}, {"11", 1},
                                               {"15", 5}, {"16", 0}, {"-11", 0}};
  for (const auto& [npopt, ipri] : cases) {
    Model model(std::string("*CONTROL_OUTPUT\n") + npopt + "\n");
    model.Convert();
    EXPECT_THAT(model.All("/IOFLAG").at(0), HasValues({{"Ipri", ipri}})) << npopt;
  }
}

TEST(ControlCards, AbsentGiveOnlyTheParallelSwitchAndTheTitles) {
  Model model("*NODE\n1,0,0,0\n");
  model.Convert();
  model.ConvertAlso("*CONTROL_PARALLEL\n1,,1\n");
  EXPECT_THAT(KeywordsOf(model.All("/PARITH")), ElementsAre("/PARITH/OFF"));
  EXPECT_THAT(model.All("/TH/TITLE"), SizeIs(1));
  for (const char* keyword : {"/DT", "/RUN", "/STOP", "/IOFLAG", "/TFILE", "/ANIM"})
    EXPECT_THAT(model.All(keyword), IsEmpty()) << keyword;
}

TEST(ControlCards, TimeStepCurveKeepsItsFactors) {
  // Time steps in microseconds, by the curve's ordinate scale and offset.
  Model model("*CONTROL_TIMESTEP\n,0.9,,,,7\n*DEFINE_CURVE\n7,,,1.0e-6,,0.5\n0,1.0\n0.1,3.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/DTIX").at(0),
              HasValues({{"ENG_DTIX_tIni", 1.5e-6}, {"ENG_DTIX_tMax", 3.5e-6}}));
}

TEST(ControlCards, TimeStepByScalingAndErosion) {
  struct Case {
    std::string timestep;
    std::vector<std::string> keywords;
  };
  for (const Case& c : std::vector<Case>{
           {",0,,,0,,1", {"/DT"}},
           {",0.7,,,-1e-3,,0", {"/DT/NODA", "/DT/BRICK"}},
           {",0.7,,,-1e-3,,1", {"/DT/NODA", "/DT/BRICK"}},
           {",0.7,,,-1e-3,,2", {"/DT/NODA"}},
           {",0.7,,,-1e-3,,10", {"/DT/NODA", "/DT/SHELL"}},
       }) {
    Model model("*CONTROL_TERMINATION\n1.0,,0.5\n*CONTROL_TIMESTEP\n" + c.timestep + "\n");
    model.Convert();
    EXPECT_THAT(KeywordsOf(model.All("/DT")), testing::ElementsAreArray(c.keywords)) << c.timestep;
    if (c.keywords[0] == "/DT") {
      EXPECT_THAT(model.All("/DT")[0], HasValues({{"SCALE", 0.9}, {"Tmin", 0}}));
    }
    if (c.keywords.size() > 1 && c.keywords[1] == "/DT/BRICK") {
      // DTMIN times the first step, 0.7 x 1e-3: ERODE 0 stops the run there, 1 deletes the solid.
      if (c.timestep.back() == '0') {
        EXPECT_THAT(model.All("/DT/BRICK").at(0),
                    HasValues({{"ENG_DT_BRICK_STOP", 1}, {"Tmin1", 0.5 * 0.7e-3}}));
      } else {
        EXPECT_THAT(model.All("/DT/BRICK").at(0),
                    HasValues({{"ENG_DT_BRICK_DEL", 1}, {"FScale22", 0.7}, {"Tmin2", 0.5 * 0.7e-3}}));
      }
    }
  }
}

TEST(ControlCards, TellASmallestTimeStepThatNoScaledStepMakesALimitOf) {
  // A factor of the first time step, which only mass scaling gives beforehand.
  for (const char* deck : {"*CONTROL_TERMINATION\n1.0,,0.5\n*CONTROL_TIMESTEP\n,0.9,,,0,,1\n",
                           "*CONTROL_TERMINATION\n1.0,,0.5\n"}) {
    SCOPED_TRACE(deck);
    Model model(deck);
    model.Convert();
    // The run would stop there, and goes on: an error.
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(50));
    EXPECT_EQ(model.Messages()[0].second,
              "*CONTROL_TERMINATION: the field DTMIN is not converted, and the "
              "model behaves otherwise without it: the run goes on where its time step falls "
              "below DTMIN times the first: the block model takes that bound as a time (Tmin1 of "
              "/DT/BRICK, Tmin2 of /DT/SHELL), which a run's first step gives beforehand only "
              "where *CONTROL_TIMESTEP's DT2MS scales its mass.");
    EXPECT_THAT(model.All("/DT/BRICK"), IsEmpty());
  }
  Model limited("*CONTROL_TERMINATION\n1.0,,0.5\n*CONTROL_TIMESTEP\n,0.9,,,-1e-3,,1\n");
  limited.Convert();
  EXPECT_THAT(limited.MessageNumbers(), IsEmpty());
}

TEST(ControlCards, APositiveStepOfMassScalingIsToldAsTheOneOfElementsBelowIt) {
  // A positive DT2MS gives every element the step TSSFAC x DT2MS, taking mass from those of a
  // larger step; the block model adds mass only to elements below it, as a negative one does.
  for (const char* dt2ms : {"-1.0e-6", "1.0e-6"}) {
    SCOPED_TRACE(dt2ms);
    Model model(std::string("*CONTROL_TIMESTEP\n,0.8,,,") + dt2ms + "\n");
    model.Convert();
    EXPECT_THAT(model.All("/DT/NODA").at(0),
                HasValues({{"ENG_DT_NODA_CST_0", 1}, {"FScale33", 0.8}, {"Tmin3", 0.8e-6}}));
    if (dt2ms[0] == '-') {
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
      continue;
    }
    ASSERT_THAT(model.MessageNumbers(), ElementsAre(50));
    EXPECT_EQ(model.Messages()[0].second,
              "*CONTROL_TIMESTEP: the field DT2MS is not converted, and the model behaves "
              "otherwise without it: /DT/NODA, the card's block keyword, adds mass only to the "
              "elements whose step falls below its Tmin3, TSSFAC x DT2MS, where a positive DT2MS "
              "gives every element that step, taking mass from those of a larger one.");
  }
}

TEST(ControlCards, ABulkViscosityIsToldByWhatTheModelsElementsLoseOfIt) {
  // No block keyword sets the bulk viscosity, which the solver gives solids alone: each field
  // beyond LS-DYNA's defaults is told where an element of the model loses it, without a word of
  // the solver's own values, and a card that they lose nothing of is taken.
  const std::string kNodes =
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
      "*MAT_ELASTIC\n1,7.8e-9,210000.0,0.3\n";
  const std::string kSolid =
      "*PART\nsolid\n1,1,1\n*SECTION_SOLID\n1,1\n*ELEMENT_SOLID\n1,1,1,2,3,4,5,6,7,8\n";
  const std::string kShell = "*PART\nshell\n2,2,1\n*SECTION_SHELL\n2,2,1.0\n1.0,1.0,1.0,1.0\n"
                             "*ELEMENT_SHELL\n2,2,1,2,3,4\n";
  struct Case {
    std::string elements;
    std::string card;
    std::string told;  // empty: nothing
  };
  for (const Case& c : {
           Case{kSolid, "1.5,0.06,1", ""},
           Case{kSolid, ",,", ""},
           Case{
               kSolid, "2.0,0.1",
               "*CONTROL_BULK_VISCOSITY: the fields Q1 and Q2 are not converted, and the model "
               "behaves otherwise without them: no block keyword sets the coefficients of the bulk "
               "viscosity: the solids take the solver's own, where the card gives Q1 2 and Q2 "
               "0.1 in place of LS-DYNA's defaults, Q1 1.5 and Q2 0.06."},
           Case{kSolid, "1.5,0.08", "the field Q2 is not converted"},
           // A model of shells loses nothing of the coefficients of its solids.
           Case{kShell, "2.0,0.1", ""},
           Case{kShell, "1.5,0.06,-1",
                "the field TYPE is not converted, and the model behaves otherwise without it: "
                "TYPE -1 gives the shells a bulk viscosity, which no block shell takes."},
           Case{kSolid, "1.5,0.06,-1", ""},
           Case{kSolid + kShell, "1.5,0.06,-2",
                "TYPE -2 chooses another form than LS-DYNA's standard one (TYPE 1), and no block "
                "keyword chooses a form of bulk viscosity: the solids take the solver's own; and "
                "it gives the shells a bulk viscosity, which no block shell takes."},
           Case{kSolid, "1.5,0.06,2",
                "the model behaves otherwise without it: TYPE 2 chooses another form than "
                "LS-DYNA's standard one (TYPE 1), and no block keyword chooses a form of bulk "
                "viscosity: the solids take the solver's own."},
           Case{kSolid, "1.5,0.06,1,1", ""},
       }) {
    SCOPED_TRACE(c.card + " on " + c.elements);
    Model model(kNodes + c.elements + "*CONTROL_BULK_VISCOSITY\n" + c.card + "\n");
    model.Convert();
    // The card is told by what is lost, or not at all: never as a setting that made nothing.
    if (c.told.empty()) {
      EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    } else {
      EXPECT_THAT(model.MessageNumbers(), ElementsAre(50));
      EXPECT_THAT(model.Messages()[0].second, testing::HasSubstr(c.told));
    }
  }
}

TEST(ControlCards, SelectiveMassScalingOfAllParts) {
  // IMSCL 1 to 3 scale the mass of every part selectively; 0 and any other value do not.
  const std::pair<const char*, bool> cases[] = {
      {"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", false}};
  for (const auto& [imscl, scaled] : cases) {
    Model model(std::string("*CONTROL_TIMESTEP\n,0.9,,,-2e-6\n0,0,") + imscl + "\n");
    model.Convert();
    ASSERT_THAT(model.All("/AMS"), SizeIs(scaled ? 1 : 0)) << imscl;
    if (scaled) {
      EXPECT_THAT(model.All("/DT/AMS").at(0), HasValues({{"SCALE", 0.67}, {"Tmin", 2e-6}}));
    }
  }
}

TEST(BinaryOutputs, GiveRestartFilesAndAnimations) {
  Model model(
      "*CONTROL_TERMINATION\n0.1\n*DATABASE_BINARY_D3DUMP\n5000.7,3\n*DATABASE_BINARY_RUNRSF\n0,3\n"
      "*DATABASE_BINARY_D3PLOT\n0,,,50\n*DATABASE_BINARY_INTFOR\n1.0e-4\n");
  model.Convert();
  const std::vector<Target> restarts = model.All("/RFILE");
  ASSERT_THAT(restarts, SizeIs(2));
  EXPECT_THAT(restarts[0], HasValues({{"DEFAULT", 1}, {"RFILE_n", 5000}}));
  EXPECT_THAT(restarts[1], HasValues({{"RFILE_n", 3}}));
  // The contact forces take the interval of the plot states.
  ASSERT_THAT(model.All("/ANIM/DT"), SizeIs(1));
  EXPECT_THAT(model.All("/ANIM/DT")[0], HasValues({{"Tstart", 0}, {"Tfreq", 0.002}}));
  const std::vector<Target> vectors = model.All("/ANIM/VECT");
  ASSERT_THAT(vectors, SizeIs(3));
  EXPECT_THAT(vectors[0], HasValues({{"ENG_ANIM_VECT_DISP", 1}, {"ENG_ANIM_VECT_VEL", 0}}));
  EXPECT_THAT(vectors[1], HasValues({{"CONT", 1}, {"PCONT", 1}, {"ENG_ANIM_VECT_DISP", 1}}));
  EXPECT_THAT(vectors[2], HasValues({{"ENG_ANIM_VECT_ACC", 1}, {"ENG_ANIM_VECT_VEL", 1}}));
  for (const char* keyword : {"/ANIM/SHELL/TENS/STRESS", "/ANIM/BRICK/TENS", "/ANIM/ELEM",
                              "/ANIM/SHELL/EPSP", "/ANIM/SPRING/FORC"})
    EXPECT_THAT(model.All(keyword), SizeIs(1)) << keyword;
}

// The file option names the file on a card of its own, before the interval; the block model's
// animations take the run's name, which is told.
TEST(BinaryOutputs, ContactForcesOfANamedFileTakeTheirInterval) {
  Model model("*DATABASE_BINARY_INTFOR_FILE\nforces.bin\n2.5e-4\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22));
  ASSERT_THAT(model.All("/ANIM/DT"), SizeIs(1));
  EXPECT_THAT(model.All("/ANIM/DT")[0], HasValues({{"Tstart", 0}, {"Tfreq", 2.5e-4}}));
  ASSERT_THAT(model.All("/ANIM/VECT"), SizeIs(1));
  EXPECT_THAT(model.All("/ANIM/VECT")[0], HasValues({{"CONT", 1}, {"CONT2", 1}, {"PCONT", 1}}));
}

TEST(BinaryOutputs, ExtentSwitchesAreExtendedByThePlotStates) {
  Model model(
      "*DATABASE_EXTENT_BINARY\n,,,11,2,3,3,3\n,,,2,1,3\n,,,,1\n"
      "*DATABASE_BINARY_D3PLOT\n1e-3,,1\n");
  model.Convert();
  EXPECT_THAT(
      model.All("/ANIM/SHELL/TENS/STRAIN").at(0),
      HasValues({{"ENG_ANIM_SHELL_TENS_STRAIN_MEMB", 1}, {"ENG_ANIM_SHELL_TENS_STRAIN_LWR", 1}}));
  EXPECT_THAT(model.All("/ANIM/BRICK/TENS"), SizeIs(1));
  EXPECT_THAT(
      model.All("/ANIM/BRICK/TENS")[0],
      HasValues({{"ENG_ANIM_BRICK_TENS_Type_STRAIN", 1}, {"ENG_ANIM_BRICK_TENS_Type_STRESS", 1}}));
  EXPECT_THAT(model.All("/ANIM/ELEM").at(0), HasValues({{"ENG_ANIM_ELEM_EPSP", 1},
                                                        {"ENG_ANIM_ELEM_ENERGY", 1},
                                                        {"ENG_ANIM_ELEM_VONM", 0}}));
  EXPECT_THAT(model.All("/ANIM/NODA").at(0),
              HasValues({{"ENG_ANIM_NODA_DT", 1}, {"ENG_ANIM_NODA_DMAS", 1}}));
  EXPECT_THAT(model.All("/ANIM/GZIP"), SizeIs(1));
  // SIGFLG 2 asks for no shell stresses; the plot states then make them, upper and lower only.
  EXPECT_THAT(
      model.All("/ANIM/SHELL/TENS/STRESS").at(0),
      HasValues({{"ENG_ANIM_SHEL_TENS_STRES_UPPER", 1}, {"ENG_ANIM_SHELL_TENS_STRESS_MEMB", 0}}));
  EXPECT_THAT(model.All("/ANIM/SPRING/FORC"), IsEmpty());
}

// STSSZ 2 asks for the time steps of the nodes, 3 for their added masses too; 1 for neither.
TEST(BinaryOutputs, ExtentTimeStepsAndAddedMassesOfEachStssz) {
  const std::tuple<int, bool, bool> cases[] = {
      {1, false, false}, {2, true, false}, {3, true, true}};
  for (const auto& [flag, steps, masses] : cases) {
    Model model("*DATABASE_EXTENT_BINARY\n\n,,,,," + std::to_string(flag) + "\n");
    model.Convert();
    const std::vector<Target> nodes = model.All("/ANIM/NODA");
    const auto on = [&](const char* what) { return !nodes.empty() && nodes[0].Int(what) == 1; };
    EXPECT_EQ(on("ENG_ANIM_NODA_DT"), steps) << flag;
    EXPECT_EQ(on("ENG_ANIM_NODA_DMAS"), masses) << flag;
  }
}

// SIGFLG 0 or 1 asks for the stresses of shells and bricks, 2 for those of bricks only, other
// values for neither.
TEST(BinaryOutputs, ExtentStressesOfEachSigflg) {
  const std::tuple<int, bool, bool> cases[] = {
      {0, true, true}, {1, true, true}, {2, false, true}, {3, false, false}, {-1, false, false}};
  for (const auto& [flag, shells, bricks] : cases) {
    Model model(std::string("*DATABASE_EXTENT_BINARY\n,,,,") + std::to_string(flag) + "\n");
    model.Convert();
    EXPECT_EQ(!model.All("/ANIM/SHELL/TENS/STRESS").empty(), shells) << flag;
    const std::vector<Target> tensors = model.All("/ANIM/BRICK/TENS");
    EXPECT_EQ(!tensors.empty(), bricks) << flag;
    for (const Target& tensor : tensors)
      EXPECT_THAT(tensor, HasValues({{"ENG_ANIM_BRICK_TENS_Type_STRESS", 1}})) << flag;
  }
}

// A blank extent card asks for the plastic strains, the resultants and the energies of shells,
// and for no compression, and so does one of zeros; 2 turns the first three off and compression
// on.
TEST(BinaryOutputs, ExtentSwitchesOfTheStrainEnergyAndCompressionFlags) {
  struct Case {
    std::string cards;
    bool strains, resultants, energies, compressed;
  };
  const Case cases[] = {
      {"\n", true, true, true, false},
      {",,,,,1,1,1\n,,,1\n", true, true, true, false},
      {",,,,,0,0,0\n,,,0\n", true, true, true, false},
      {",,,,,2,2,2\n,,,2\n", false, false, false, true},
      {",,,,,1,2,2\n,,,3\n", true, false, false, true},
      {",,,,,2,1,2\n", false, true, false, false},
      {",,,,,2,2,1\n", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model("*DATABASE_EXTENT_BINARY\n" + c.cards);
    model.Convert();
    const std::vector<Target> elements = model.All("/ANIM/ELEM");
    const auto on = [&](const char* flag) {
      return !elements.empty() && elements[0].Int(flag) == 1;
    };
    EXPECT_EQ(on("ENG_ANIM_ELEM_EPSP"), c.strains);
    EXPECT_EQ(on("ENG_ANIM_ELEM_VONM"), c.resultants);
    EXPECT_EQ(on("ENG_ANIM_ELEM_ENERGY"), c.energies);
    EXPECT_EQ(model.All("/ANIM/SHELL/EPSP").size(), c.strains ? 1u : 0u);
    EXPECT_EQ(model.All("/ANIM/GZIP").size(), c.compressed ? 1u : 0u);
  }
}

// Without an interval the count of states divides the run; without a count either, the states
// are one, at the end of the run.
TEST(BinaryOutputs, PlotStatesWithoutAnIntervalDivideTheRun) {
  const std::pair<std::string, double> cases[] = {{"0,,,4\n", 0.025}, {"\n", 0.1}};
  for (const auto& [card, interval] : cases) {
    Model model("*CONTROL_TERMINATION\n0.1\n*DATABASE_BINARY_D3PLOT\n" + card);
    model.Convert();
    ASSERT_THAT(model.All("/ANIM/DT"), SizeIs(1)) << card;
    EXPECT_THAT(model.All("/ANIM/DT")[0], HasValues({{"Tstart", 0}, {"Tfreq", interval}})) << card;
  }
}

// The spring forces are written unless the plot states leave the discrete beams out (BEAM 1).
TEST(BinaryOutputs, PlotStatesAskForSpringForcesUnlessTheBeamsAreLeftOut) {
  const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
  for (const auto& [beams, forces] : cases) {
    Model model("*DATABASE_BINARY_D3PLOT\n1e-3,," + std::to_string(beams) + "\n");
    model.Convert();
    const std::vector<Target> springs = model.All("/ANIM/SPRING/FORC");
    ASSERT_EQ(springs.size(), forces ? 1u : 0u) << beams;
    if (forces) {
      EXPECT_THAT(springs[0], HasValues({{"ANIM_SPRING_FORC", 1}})) << beams;
    }
  }
}

TEST(BinaryOutputs, ComponentExtentTakesThePlaceOfThePlainOne) {
  Model model("*DATABASE_EXTENT_BINARY\n,,,1\n*DATABASE_EXTENT_BINARY_COMP\n,,1,2,,,1\n");
  model.Convert();
  EXPECT_THAT(model.All("/ANIM/VECT").at(0),
              HasValues({{"ENG_ANIM_VECT_VEL", 1}, {"ENG_ANIM_VECT_ACC", 0}}));
  EXPECT_THAT(model.All("/ANIM/ELEM").at(0), HasValues({{"ENG_ANIM_ELEM_ENERGY", 1}}));
  EXPECT_THAT(model.All("/ANIM/SHELL/TENS/STRAIN"), IsEmpty());
}

TEST(AsciiOutputs, ShareOneFileAtTheShortestInterval) {
  Model model(
      "*DATABASE_GLSTAT\n1e-3\n*DATABASE_GLSTAT_MASS_PROPERTIES\n2e-3\n*DATABASE_NODOUT\n5e-4\n"
      "*DATABASE_MATSUM\n0\n"
      "*DATABASE_NCFORC\n4e-4\n");
  model.Convert();
  ASSERT_THAT(model.All("/TFILE"), SizeIs(1));
  EXPECT_THAT(model.All("/TFILE")[0], HasValues({{"Type", 4}, {"DeltaThis", 4e-4}}));
  EXPECT_THAT(model.All("/ANIM/VECT").at(0), HasValues({{"CONT", 1}, {"CONT2", 1}}));
  // A blank interval does not ask for an output at every step.
  Model blank("*DATABASE_MATSUM\n\n");
  blank.Convert();
  EXPECT_THAT(blank.All("/TFILE").at(0), HasValues({{"DeltaThis", 0}}));
  // The file is logged as made from the first card of the first keyword.
  EXPECT_THAT(model.Report(),
              testing::HasSubstr(
                  "*DATABASE_GLSTAT (0)  DATABASE_GLSTAT\n    is mapped to\n        /TFILE"));
}

// The forces of discrete beams are a file of their own beside the springs' forces: the request
// lists the discrete beams and asks for the file at its interval, and made something.
TEST(AsciiOutputs, OfDiscreteBeamForcesShareTheFileAndMakeTheirList) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n*MAT_LINEAR_ELASTIC_DISCRETE_BEAM\n7,1.0e-6,10.0\n"
      "*SECTION_BEAM\n6,6\n0.0,0.0,0,2.0\n*PART\nbeam\n7,6,7\n*ELEMENT_BEAM\n5,7,1,2,3\n"
      "*DATABASE_DISBOUT\n3e-4\n*DATABASE_DEFORC\n5e-4\n");
  model.Convert();
  ASSERT_THAT(model.All("/TFILE"), SizeIs(1));
  EXPECT_THAT(model.All("/TFILE")[0], HasValues({{"Type", 4}, {"DeltaThis", 3e-4}}));
  ASSERT_THAT(model.All("/TH/SPRING"), SizeIs(1));
  EXPECT_EQ(model.All("/TH/SPRING")[0].title(), "TH_SPRING_DISBOUT");
  EXPECT_THAT(model.MessageNumbers(), testing::Not(testing::Contains(64)));
}

// The relaxation, filter and moment forms of those requests are cards of their own, not files.
TEST(AsciiOutputs, AreNotAskedForByTheFormsThatTuneThem) {
  Model model(
      "*DATABASE_GLSTAT_DR\n1e-3\n*DATABASE_MATSUM_DR\n1e-3\n*DATABASE_RCFORC_DR\n1e-3\n"
      "*DATABASE_RCFORC_MOMENT\n0,1,2\n*DATABASE_NCFORC_FILTER\n2e-3\n"
      "*DATABASE_SECFORC_FILTER\n2e-3\n0.1,0.2,0.3,1\n*DATABASE_ABSTAT_CPM\n2e-3\n");
  model.Convert();
  EXPECT_THAT(model.All("/TFILE"), IsEmpty());
  EXPECT_THAT(model.All("/ANIM/VECT"), IsEmpty());
  // Each is read, and told as a setting that made nothing.
  EXPECT_THAT(model.MessageNumbers(), testing::ElementsAreArray(std::vector<uint32_t>(7, 64)));
}

TEST(NodalForceGroups, RecordTheReactionsOfTheSetsNodes) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,2,0,0\n*DATABASE_NODAL_FORCE_GROUP\n12\n"
      "*DATABASE_NODAL_FORCE_GROUP_TITLE\nfront\n12\n*DATABASE_NODAL_FORCE_GROUP\n13\n");
  Conversion& conversion = model.Convert().conversion();
  EXPECT_THAT(model.All("/TH/NODE"), IsEmpty());
  SetBuilder(conversion.Create("/SET/GENERAL", "", 12)).Add("NODE", {3, 1, 2});
  ConvertDatabaseNodalForceGroup(conversion);
  const std::vector<Target> histories = model.All("/TH/NODE");
  ASSERT_THAT(histories, SizeIs(2));
  EXPECT_EQ(histories[0].title(), "DATABASE NODAL FORCE GROUP NSET 12");
  EXPECT_EQ(histories[1].title(), "front");
  EXPECT_THAT(histories[0].Ids("elem_ID"), ElementsAre(1, 2, 3));
  EXPECT_THAT(histories[0].Ids("skew_ID"), ElementsAre(0, 0, 0));
  EXPECT_THAT(histories[0].Texts("var"),
              ElementsAre("DEF", "REACX", "REACY", "REACZ", "REACXX", "REACYY", "REACZZ"));
}

TEST(Springback, WritesStatesOfItsPartsAtTheEndOnce) {
  Model model(
      "*PART\na\n3\n*PART\nb\n7\n*PART\nc\n9\n*SET_PART_LIST\n4\n3,7,8,9\n*CONTROL_TERMINATION\n0."
      "1\n"
      "*INTERFACE_SPRINGBACK_LSDYNA\n4\n*INTERFACE_SPRINGBACK_LSDYNA\n4,,,,,1\n0,1,,,1\n");
  model.Convert();
  const Target states = model.All("/STATE/DT").at(0);
  EXPECT_THAT(states, HasValues({{"Tstart", 0.1}, {"Tfreq", 0.1}}));
  EXPECT_THAT(states.Ids("ids"), ElementsAre(3, 7, 9));
  EXPECT_THAT(model.All("/DYNAIN/DT").at(0).Ids("ids"), ElementsAre(3, 7, 9));
  EXPECT_THAT(KeywordsOf(model.All("/STATE")),
              ElementsAre("/STATE/DT", "/STATE/BRICK/AUX/FULL", "/STATE/BRICK/STRES/FULL",
                          "/STATE/BRICK/STRAIN/FULL", "/STATE/SHELL/AUX/FULL",
                          "/STATE/SHELL/STRES/FULL", "/STATE/SHELL/STRAIN/FULL", "/STATE/BEAM/FULL",
                          "/STATE/BEAM/AUX", "/STATE/TRUSS/FULL", "/STATE/SPRING/FULL",
                          "/STATE/DT/ALL", "/STATE/BRICK/ORTHO", "/STATE/NODE/TEMP"));
  EXPECT_EQ(model.All("/STATE/BEAM/AUX").at(0).Text("keyword3"), "/AUX");
  EXPECT_THAT(model.All("/DYNAIN"), SizeIs(3));
}

// The states and the dynain file are written once, with the first card's parts: a later card's
// parts that they do not list are told by its field, a later card of the same parts is not.
TEST(Springback, TellsTheFieldOfALaterCardWhosePartsGoToNoFile) {
  const std::string parts =
      "*PART\na\n3\n*PART\nb\n7\n*SET_PART_LIST\n4\n3\n*SET_PART_LIST\n5\n7\n"
      "*CONTROL_TERMINATION\n0.1\n*INTERFACE_SPRINGBACK_LSDYNA\n4\n";
  Model later(parts + "*INTERFACE_SPRINGBACK_LSDYNA\n5\n");
  later.Convert();
  EXPECT_THAT(later.All("/DYNAIN/DT").at(0).Ids("ids"), ElementsAre(3));
  ASSERT_THAT(later.MessageNumbers(), ElementsAre(22));
  EXPECT_THAT(later.Messages()[0].second, testing::HasSubstr("the field PSID is not converted"));
  Model same(parts + "*INTERFACE_SPRINGBACK_LSDYNA\n4\n");
  same.Convert();
  EXPECT_THAT(same.MessageNumbers(), IsEmpty());
}

TEST(Springback, TakesThePartsOfASetOfAnyForm) {
  Model model(
      "*PART\na\n3\n*PART\nb\n7\n*PART\nc\n9\n*SET_PART_LIST_GENERATE\n5\n3,7\n"
      "*SET_PART_LIST\n6\n9\n*SET_PART_ADD\n8\n5,6\n*INTERFACE_SPRINGBACK_LSDYNA\n8\n");
  model.Convert();
  EXPECT_THAT(model.All("/STATE/DT").at(0).Ids("ids"), ElementsAre(3, 7, 9));
  EXPECT_THAT(model.All("/DYNAIN/DT").at(0), HasValues({{"idsmax", 3}}));
}

// LS-DYNA stops on a springback output whose parts or nodes the deck lacks: each is told by its
// field and the id, and the states list the parts that are there.
TEST(Springback, TellsPartSetsAndNodesThatTheDeckLacks) {
  Model model("*PART\na\n3\n*INTERFACE_SPRINGBACK_LSDYNA\n99\nOPTCARD,0,0\n97\n");
  model.Convert();
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(185, 185));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("names part set 99, which does not exist, in its field PSID;"));
  EXPECT_THAT(model.Messages()[1].second,
              testing::HasSubstr("names node 97, which does not exist, in its field NID;"));
  EXPECT_THAT(model.All("/STATE/DT").at(0).Ids("ids"), IsEmpty());
}

TEST(HashMarkers, BecomeChecksumMarkersInOrder) {
  Model model("*HASH\n*NODE\n1,0,0,0\n*HASH_END\n");
  model.Convert();
  EXPECT_THAT(KeywordsOf(model.All("/CHECKSUM")), ElementsAre("/CHECKSUM/START", "/CHECKSUM/END"));
}

// The part set of selective mass scaling that the deck lacks is told once, at the card by its
// field, and never as the block entity made of it.
TEST(ControlCards, TellThePartSetOfSelectiveMassScalingThatTheDeckLacksByItsField) {
  Model model("*CONTROL_TIMESTEP\n,0.9,,,-1.0E-6\n,,-77\n");
  model.Convert();
  EXPECT_THAT(test::MessagesOfMissing(model, 77),
              ElementsAre(testing::FieldsAre(
                  185u, 4,
                  testing::HasSubstr("*CONTROL_TIMESTEP names part set 77, which does not exist, "
                                     "in its field IMSCL;"))));
}

}  // namespace
}  // namespace quarion::sdiD2Q

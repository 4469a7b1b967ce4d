#include <cmath>

#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::Dimension;
using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string kBelt =
    "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*PART\nbelt\n1,1,1\n*SECTION_SEATBELT\n1\n"
    "*MAT_SEATBELT\n1,0.1,7,7\n"
    "*ELEMENT_SEATBELT\n5,1,1,2\n6,1,2,3\n*DEFINE_CURVE\n7\n0,0\n1,1\n"
    "*ELEMENT_SEATBELT_SENSOR\n5,1\n1,2,100.0,0.01\n6,3\n0.02\n7,4\n1,2,50.0,10.0\n8,2\n0,1.0\n";

TEST(SeatbeltDevices, AccelerometersGetAMassAndAHistory) {
  Model model(kBelt + "*ELEMENT_SEATBELT_ACCELEROMETER\n1,1\n2,1,2,3,,,0.5\n3\n");
  model.Convert();
  const std::vector<Target> accels = model.All("/ACCEL");
  // The acceleration sensor has one of its own, which no history lists.
  ASSERT_THAT(accels, SizeIs(3));
  EXPECT_THAT(accels[0], HasValues({{"Node", 1}, {"Iskew", 0}}));
  EXPECT_THAT(accels[1].Ref("Iskew"), HasValues({{"N1", 1}, {"N2", 2}, {"N3", 3}}));
  const std::vector<Target> masses = model.All("/ADMAS");
  ASSERT_THAT(masses, SizeIs(2));
  EXPECT_THAT(masses[1], HasValues({{"type", 5}, {"entityidsmax", 1}}));
  EXPECT_EQ(masses[1].Text("entityids_type"), "NODE");
  EXPECT_THAT(masses[1].Reals("masses"), ElementsAre(0.5));
  EXPECT_THAT(masses[1].Ids("node_ID"), ElementsAre(1));
  const Target history = model.All("/TH/ACCEL").at(0);
  EXPECT_EQ(history.title(), "TH-ACCEL");
  EXPECT_THAT(history.Ids("Obj"), ElementsAre(accels[0].id(), accels[1].id()));
}

// An accelerometer keeps the id that names its output, which survived only in its skew's title; a
// block accelerometer of that id keeps it, and the other takes a new one.
TEST(SeatbeltDevices, AccelerometersKeepTheirIds) {
  Model model(kBelt + "*ELEMENT_SEATBELT_ACCELEROMETER\n41,1\n47,1,2,3\n");
  model.Convert();
  EXPECT_THAT(model.Find("/ACCEL", 41), HasValues({{"Node", 1}, {"Iskew", 0}}));
  EXPECT_THAT(model.Find("/ACCEL", 47).Ref("Iskew"), HasValues({{"N1", 1}, {"N2", 2}, {"N3", 3}}));
  EXPECT_THAT(model.All("/TH/ACCEL").at(0).Ids("Obj"), ElementsAre(41, 47));
}

TEST(SeatbeltDevices, SensorsKeepTheirIdsAndKinds) {
  Model model(kBelt);
  model.Convert();
  EXPECT_THAT(
      model.Find("/SENSOR", 5),
      HasValues({{"Sensor_Type", 2}, {"Nacc", 1}, {"Tomin", 100}, {"Tmin", 0.01}, {"Tdelay", 0}}));
  EXPECT_EQ(model.Find("/SENSOR", 5).Text("dir"), "Y");
  EXPECT_THAT(model.Find("/SENSOR", 5).Ref("accel_ID"), HasValues({{"nodeid", 1}, {"cutoff", 0}}));
  EXPECT_THAT(model.Find("/SENSOR", 6), HasValues({{"Sensor_Type", 1}, {"Tdelay", 0.02}}));
  EXPECT_THAT(model.Find("/SENSOR", 7),
              HasValues({{"N1", 1}, {"N2", 2}, {"Dmin", 10}, {"Dmax", 50}, {"Tdelay", 0}}));
  EXPECT_FALSE(model.Find("/SENSOR", 8));
  EXPECT_THAT(model.All("/TH/ACCEL"), IsEmpty());
}

// An acceleration sensor measures along the axis that DOF names; another code names none.
TEST(SeatbeltDevices, AccelerationSensorsMeasureAlongTheirDof) {
  const std::pair<int, const char*> cases[] = {{1, "X"}, {2, "Y"}, {3, "Z"}, {4, ""}};
  for (const auto& [dof, direction] : cases) {
    Model model(kBelt + "*ELEMENT_SEATBELT_SENSOR\n9,1\n1," + std::to_string(dof) +
                ",100.0,0.01\n");
    model.Convert();
    EXPECT_EQ(model.Find("/SENSOR", 9).Text("dir"), direction) << dof;
  }
}

TEST(SeatbeltDevices, SensorsAndPretensionersOfAKindOfZeroAreOfTheDefaultKind) {
  // LS-DYNA gives a blank or a 0 SBSTYP, DOF and SBPRTY their defaults: an accelerometer along x,
  // and a pyrotechnic pretensioner.
  for (const std::string zero : {"0", ""}) {
    SCOPED_TRACE(zero);
    Model model(kBelt + "*ELEMENT_SEATBELT_SENSOR\n9," + zero + "\n1," + zero +
                ",100.0,0.01\n*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,5\n0\n"
                "*ELEMENT_SEATBELT_PRETENSIONER\n1," +
                zero + ",9\n13,0.0,7,1000.0\n");
    model.Convert();
    const Target sensor = model.Find("/SENSOR", 9);
    EXPECT_THAT(sensor, HasValues({{"Sensor_Type", 2}, {"Tomin", 100}}));
    EXPECT_EQ(sensor.Text("dir"), "X");
    EXPECT_THAT(model.Find("/RETRACTOR", 13), HasValues({{"Sens_ID2", 9}, {"Tens_typ", 1}}));
  }
}

TEST(SeatbeltDevices, SlipringsSlideOnTheBeltElements) {
  Model model(kBelt +
              "*ELEMENT_SEATBELT_SLIPRING\n3,5,6,0.2,2,0.05,0.3\n0,0,12,0.5\n"
              "*ELEMENT_SEATBELT_SLIPRING\n4,5\n*ELEMENT_SEATBELT_SLIPRING\n9,5,6,-7,2,,,3\n0,0,3\n"
              "*ELEMENT_SEATBELT_SLIPRING\n10,0,6,0.2,2\n");
  model.Convert();
  const Target ring = model.Find("/SLIPRING", 3);
  EXPECT_THAT(ring, HasValues({{"EL_ID1", 5},
                               {"EL_ID2", 6},
                               {"Node_ID", 2},
                               {"Fricd", 0.2},
                               {"Frics", 0.3},
                               {"Flow_flag", 1},
                               {"Ed_factor", 0.5}}));
  EXPECT_THAT(ring.Ref("Sens_ID"), HasValues({{"Tdelay", 0.05}}));
  // A ring needs both of its belt elements.
  EXPECT_FALSE(model.Find("/SLIPRING", 4));
  EXPECT_FALSE(model.Find("/SLIPRING", 10));
  // A negative friction names its curve; the blank lock time never locks.
  const Target curved = model.Find("/SLIPRING", 9);
  EXPECT_THAT(curved, HasValues({{"Fct_ID1", 7}, {"Fricd", 0}, {"Node_ID2", 3}, {"Sens_ID", 0}}));
  EXPECT_FALSE(curved.GetValue(Key("Flow_flag"), *std::make_unique<sdiValue>()));
  EXPECT_THAT(model.All("/TH/SLIPRING").at(0).Ids("Obj"), ElementsAre(3, 9));
}

// A ring locks at a positive LTIME, through a time sensor of that delay; a time of 0 or less, or
// LS-DYNA's never (1e20, the blank), makes no sensor.
TEST(SeatbeltDevices, SlipringsLockOnlyAtAPositiveTime) {
  const std::pair<const char*, double> cases[] = {
      {"0.05", 0.05}, {"0.0", 0}, {"-1.0", 0}, {"1e20", 0}, {"", 0}};
  for (const auto& [lock, delay] : cases) {
    Model model(kBelt + "*ELEMENT_SEATBELT_SLIPRING\n3,5,6,0.2,2," + lock + "\n");
    model.Convert();
    const Target ring = model.Find("/SLIPRING", 3);
    if (delay > 0) {
      EXPECT_THAT(ring.Ref("Sens_ID"), HasValues({{"Tdelay", delay}})) << lock;
    } else {
      EXPECT_THAT(ring, HasValues({{"Sens_ID", 0}})) << lock;
    }
  }
}

// The belt flows through the ring both ways (DIRECT 0), from the first element to the second
// only (12) or the other way only (21); another code gives the ring no direction of its own.
TEST(SeatbeltDevices, SlipringsLetTheBeltFlowTheWaysThatDirectGives) {
  const std::pair<int, int> cases[] = {{0, 0}, {12, 1}, {21, 2}};
  for (const auto& [direct, flow] : cases) {
    Model model(kBelt + "*ELEMENT_SEATBELT_SLIPRING\n3,5,6,0.2,2\n0,0," + std::to_string(direct) +
                "\n");
    model.Convert();
    EXPECT_THAT(model.Find("/SLIPRING", 3), HasValues({{"Flow_flag", flow}})) << direct;
  }
}

// A curve that the deck lacks is left out rather than referred to; one that it has is kept.
TEST(SeatbeltDevices, SlipringsReferOnlyToCurvesThatExist) {
  Model model(kBelt +
              "*ELEMENT_SEATBELT_SLIPRING\n3,5,6,-99,2,,-98\n0,0,0,0,,97,7\n"
              "*ELEMENT_SEATBELT_SLIPRING\n4,5,6,-7,2,,-7\n0,0,0,0,,7,96\n");
  model.Convert();
  const Target missing = model.Find("/SLIPRING", 3);
  for (const char* field : {"Fct_ID1", "Fct_ID2", "Fct_ID3"})
    EXPECT_THAT(missing, HasValues({{field, 0}})) << field;
  EXPECT_THAT(missing, HasValues({{"Fct_ID4", 7}}));
  EXPECT_THAT(model.Find("/SLIPRING", 4),
              HasValues({{"Fct_ID1", 7}, {"Fct_ID2", 7}, {"Fct_ID3", 7}, {"Fct_ID4", 0}}));
}

// Sets of different kinds may share an id in LS-DYNA; the ring must name what each one became.
TEST(SeatbeltDevices, SlipringsOnShellBeltsReferToTheConvertedSets) {
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nbelt\n1\n"
      "*ELEMENT_SHELL\n1,1,1,2,3,4\n2,1,1,2,3,4\n"
      "*SET_NODE_LIST\n5\n1,2\n*SET_SHELL_LIST\n5\n1\n*SET_SHELL_LIST\n6\n2\n"
      "*ELEMENT_SEATBELT_SLIPRING\n3,5,6,0.2,-5\n");
  model.Convert();
  const Target ring = model.Find("/SLIPRING", 3);
  ASSERT_EQ(ring.keyword(), "/SLIPRING/SHELL");
  EXPECT_EQ(ring.Ref("EL_SET1").id(), model.ConvertedFrom("*SET_SHELL", 5).id());
  EXPECT_EQ(ring.Ref("EL_SET2").id(), model.ConvertedFrom("*SET_SHELL", 6).id());
  EXPECT_EQ(ring.Ref("Node_SET").id(), model.ConvertedFrom("*SET_NODE", 5).id());
  EXPECT_NE(ring.Ref("EL_SET1").id(), ring.Ref("Node_SET").id());
}

TEST(SeatbeltDevices, RetractorsTriggerOnTheirSensorsAndPretensioners) {
  Model model(
      kBelt +
      "*ELEMENT_SEATBELT_RETRACTOR\n12,1,5,0,6\n0.01,2.0,7,,0.5\n"
      "*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,5\n0\n*ELEMENT_SEATBELT_RETRACTOR\n14,1,5,5\n-1\n"
      "*ELEMENT_SEATBELT_PRETENSIONER\n1,5,7\n13,0.0,7,1000.0\n");
  model.Convert();
  const Target delayed = model.Find("/RETRACTOR", 12);
  EXPECT_EQ(delayed.title(), "Retractor_12");
  EXPECT_THAT(delayed, HasValues({{"Node_ID", 1},
                                  {"EL_ID", 5},
                                  {"Pullout", 2},
                                  {"Fct_ID1", 7},
                                  {"Elem_size", 0.5},
                                  {"Tens_typ", 0}}));
  // The copy triggers as the time sensor does, the delay later.
  const Target copy = delayed.Ref("Sens_ID1");
  EXPECT_EQ(copy.keyword() + " " + copy.title(), "/SENSOR/TIME Duplicate_sensor_6");
  EXPECT_THAT(copy, HasValues({{"Tdelay", 0.03}}));
  EXPECT_THAT(
      model.Find("/RETRACTOR", 13),
      HasValues(
          {{"Sens_ID1", 5}, {"Sens_ID2", 7}, {"Tens_typ", 1}, {"Force", 1000}, {"Fct_ID3", 7}}));
  EXPECT_THAT(model.Find("/RETRACTOR", 14), HasValues({{"Sens_ID1", 0}}));
  // The mapping names the pretensioner with the retractor that it went into.
  EXPECT_EQ(model.ConvertedFrom("*ELEMENT_SEATBELT_PRETENSIONER", 1).id(), 13u);
}

// A delay below 0 leaves the device without a trigger: its sensors are told as not converted,
// each once, and so are a pretensioner's.
TEST(SeatbeltDevices, TellTheSensorsThatADelayBelowZeroLeavesUntriggered) {
  Model model(kBelt +
              "*ELEMENT_SEATBELT_RETRACTOR\n14,1,5,5,6\n-1\n"
              "*ELEMENT_SEATBELT_PRETENSIONER\n1,5,7\n14,-0.5,7,1000.0\n");
  model.Convert();
  EXPECT_THAT(model.Find("/RETRACTOR", 14), HasValues({{"Sens_ID1", 0}, {"Sens_ID2", 0}}));
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    if (number == 22) told.push_back(text.substr(0, text.find(" is not converted")));
  }
  EXPECT_THAT(told, testing::UnorderedElementsAre(
                        "*ELEMENT_SEATBELT_RETRACTOR 14: the field SID1",
                        "*ELEMENT_SEATBELT_RETRACTOR 14: the field SID2",
                        "*ELEMENT_SEATBELT_PRETENSIONER 1: the field SBSID1"));
}

// The block pretensioner's kind of each LS-DYNA SBPRTY; one that it lacks leaves the
// pretensioner out, told, and the retractor without it.
TEST(SeatbeltDevices, PretensionersTakeTheBlockKindOfTheirType) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 2}, {5, 1},
                                       {6, 3}, {7, 3},  {8, 5}, {9, 0}};
  for (const auto& [type, kind] : cases) {
    Model model(kBelt +
                "*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,5\n0\n"
                "*ELEMENT_SEATBELT_PRETENSIONER\n1," +
                std::to_string(type) + ",7\n13,0.0,7,1000.0\n");
    model.Convert();
    const Target retractor = model.Find("/RETRACTOR", 13);
    if (kind != 0) {
      EXPECT_THAT(retractor, HasValues({{"Tens_typ", kind}})) << type;
      continue;
    }
    EXPECT_FALSE(retractor.Ref("Fct_ID3")) << type;
    EXPECT_FALSE(retractor.Ref("Sens_ID2")) << type;
    EXPECT_THAT(model.Messages(),
                testing::Contains(testing::Pair(
                    4, testing::HasSubstr("*ELEMENT_SEATBELT_PRETENSIONER 1 was not converted: "
                                          "SBPRTY " +
                                          std::to_string(type) + " has no counterpart"))))
        << type;
  }
}

// A retractor whose sensor the deck lacks is never triggered: that is told, with a delay or
// without.
TEST(SeatbeltDevices, TellSensorsThatTheDeckLacks) {
  for (const std::string delay : {"0.0", "0.5"}) {
    Model model(kBelt + "*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,9\n" + delay + ",1.0,7,7\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), testing::Contains(185)) << "TDEL " << delay;
    EXPECT_THAT(model.Messages(),
                testing::Contains(testing::Pair(testing::_, testing::HasSubstr("names sensor 9,"))))
        << "TDEL " << delay;
    EXPECT_FALSE(model.Find("/RETRACTOR", 13).Ref("Sens_ID1"));
  }
}

// A sensor made for a delayed retractor took the next id of the block model, which could be a
// deck sensor's that was not converted: a retractor naming that one was triggered by the copy.
TEST(SeatbeltDevices, MakeSensorsClearOfTheDecksSensorsLeftOut) {
  Model model(kBelt +
              "*ELEMENT_SEATBELT_RETRACTOR\n12,1,5,6\n0.01,2.0,7\n"
              "*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,8\n0.0,1.0,7\n");
  model.Convert();
  const Target copy = model.Find("/RETRACTOR", 12).Ref("Sens_ID1");
  ASSERT_TRUE(copy);
  EXPECT_GT(copy.id(), 8u);
  EXPECT_FALSE(model.Find("/RETRACTOR", 13).Ref("Sens_ID1"));
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  50, testing::HasSubstr("it names *ELEMENT_SEATBELT_SENSOR 8 (at line "))));
}

// The block retractor has one trigger: the deck's other sensors are told.
TEST(SeatbeltDevices, TellTheSensorsBesideTheOneThatTriggers) {
  Model model(kBelt + "*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,5,6\n0.0,1.0,7,7\n");
  model.Convert();
  EXPECT_EQ(model.Find("/RETRACTOR", 13).Ref("Sens_ID1").id(), 5u);
  EXPECT_THAT(model.ToldFields(), testing::ElementsAre("SID2"));
}

TEST(SeatbeltDevices, TellCurvesThatTheDeckLacksAndReferToNone) {
  // Curve 9, which the deck lacks, is the retractor's and its pretensioner's.
  Model model(kBelt +
              "*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,5\n0,1.0,9,9\n"
              "*ELEMENT_SEATBELT_PRETENSIONER\n1,5,7\n13,0.0,9,1000.0\n");
  model.Convert();
  // Each field that names it is told at its card, once, and never as the retractor made of it;
  // sensor 8, of a retractor's pull-out rate, has no block sensor, and is told so.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4, 185, 185, 185));
  EXPECT_THAT(model.Messages()[0].second,
              testing::HasSubstr("*ELEMENT_SEATBELT_SENSOR 8 was not converted: SBSTYP 2"));
  EXPECT_THAT(model.Messages()[1].second, testing::HasSubstr("in its field LLCID"));
  EXPECT_THAT(model.Messages()[3].second,
              testing::HasSubstr("*ELEMENT_SEATBELT_PRETENSIONER 1 names curve 9"));
  const Target retractor = model.Find("/RETRACTOR", 13);
  ASSERT_TRUE(retractor);
  for (const char* curve : {"Fct_ID1", "Fct_ID2", "Fct_ID3"}) {
    EXPECT_EQ(retractor.Id(Maybe(curve)), 0u) << curve;
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

// A retractor's loading and unloading are one curve each: a table is told by its field, and the
// retractor names no function of its id.
TEST(SeatbeltDevices, RetractorsGivenATableForACurveTellItAndNameNone) {
  test::Model model(kBelt +
                    "*ELEMENT_SEATBELT_RETRACTOR\n12,1,5,0,6\n0.01,2.0,70,7,0.5\n"
                    "*DEFINE_TABLE_2D\n70\n0.0,7\n1.0,7\n");
  model.Convert();
  const Target retractor = model.Find("/RETRACTOR", 12);
  EXPECT_EQ(retractor.Id("Fct_ID1"), 0u);
  EXPECT_EQ(retractor.Id("Fct_ID2"), 7u);
  EXPECT_THAT(model.Messages(),
              testing::Contains(testing::Pair(
                  50, testing::AllOf(testing::HasSubstr("the field LLCID is not converted"),
                                     testing::HasSubstr("it names table 70, a *DEFINE_TABLE_2D, "
                                                        "where /RETRACTOR/SPRING 12 takes")))));
}

// A device whose curve is a function of a block deck in kg, m, s names a copy of it in the deck's
// units: a ring's friction coefficient by time or by the normal force, a retractor's force by
// pull-out, a pretensioner's pull-in, force or energy by time. Each curve's dimensions, and the
// ratios of each system of units, are written from the units themselves.
TEST(SeatbeltDevices, NameFunctionsOfABlockDeckOfOtherUnitsInTheDecksUnits) {
  constexpr Dimension kNone{0, 0, 0}, kTime{0, 0, 1}, kLength{0, 1, 0}, kForce{1, 1, -2},
      kEnergy{1, 2, -2};
  const std::string ring = "*ELEMENT_SEATBELT_SLIPRING\n9,5,6,-50,2,,-50,3\n0,0,0,0,,50,50\n";
  const std::string retractor = "*ELEMENT_SEATBELT_RETRACTOR\n13,1,5,5\n0,0,50,50\n";
  const auto pretensioner = [&](int type) {
    return retractor + Printf("*ELEMENT_SEATBELT_PRETENSIONER\n1,%d,7\n13,0.0,50\n", type);
  };
  const struct {
    std::string cards;
    const char *keyword, *attribute;
    Dimension x, y;
  } cases[] = {
      {ring, "/SLIPRING", "Fct_ID1", kTime, kNone},           // FC by time
      {ring, "/SLIPRING", "Fct_ID3", kTime, kNone},           // FCS by time
      {ring, "/SLIPRING", "Fct_ID2", kForce, kNone},          // LCNFFD
      {ring, "/SLIPRING", "Fct_ID4", kForce, kNone},          // LCNFFS
      {retractor, "/RETRACTOR", "Fct_ID1", kLength, kForce},  // LLCID
      {retractor, "/RETRACTOR", "Fct_ID2", kLength, kForce},  // ULCID
      {pretensioner(1), "/RETRACTOR", "Fct_ID3", kTime, kLength},
      {pretensioner(4), "/RETRACTOR", "Fct_ID3", kTime, kForce},
      {pretensioner(8), "/RETRACTOR", "Fct_ID3", kTime, kEnergy},
  };
  for (const test::UnitRatios& units : test::kOtherUnits) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(units.card) + " " + c.attribute + "\n" + c.cards);
      Model model("*CONTROL_UNITS\n" + std::string(units.card) + "\n" + kBelt + c.cards, {},
                  test::BlockDeckOfEachKind());
      model.Convert();
      const std::vector<Target> devices = model.All(c.keyword);
      ASSERT_THAT(devices, SizeIs(1));
      const Target function = devices[0].Ref(c.attribute);
      ASSERT_TRUE(function);
      EXPECT_THAT(function.Reals("points"),
                  testing::Pointwise(testing::DoubleNear(1e-12),
                                     std::vector<double>{0, 0, units.Of(c.x), units.Of(c.y)}));
    }
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q

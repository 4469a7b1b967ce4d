#include <map>

#include "convert/kit/conversion_kit.hpp"
#include "convert/loads/load_decks.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

const std::string kUnits = "*CONTROL_UNITS\nmm,ms,kg\n";

/// The part made for the welds of one set of failure values, which its short title names.
Target PartOf(Model& model, const std::string& values) {
  for (const Target& part : model.All("/PART")) {
    if (part.title() == "SPOTWELD " + values) return part;
  }
  return {};
}

TEST(SpotWelds, ThatShareTheirFailureValuesToSixDecimalsShareAPartAndAProperty) {
  Model model(Nodes(10) + kUnits +
              "*CONSTRAINED_SPOTWELD\n1,2,1000,500,2,2,0\n"
              "*CONSTRAINED_SPOTWELD\n3,4,800,500,2,2,0\n"
              "*CONSTRAINED_SPOTWELD_ID\n7\n5,6,1000.0000001,500,2,2,0\n"
              "*CONSTRAINED_SPOTWELD\n7,8,1000,500,2,2,1\n"
              "*CONSTRAINED_SPOTWELD\n9,0,1000,500,2,2,0\n"
              "*CONSTRAINED_SPOTWELD\n0,10,1000,500,2,2,0\n");
  model.Convert();
  // A weld with one node, either one, makes nothing, and is told with the node it lacks.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(4, 4));
  ASSERT_THAT(model.All("/PROP/TYPE25"), SizeIs(3));
  // A TF of 0 is LS-DYNA's default, a weld that time never breaks: no TF in the title.
  const Target first = PartOf(model, "SN=1000 SS=500 N=2 M=2");
  const Target other = PartOf(model, "SN=800 SS=500 N=2 M=2");
  const Target late = PartOf(model, "SN=1000 SS=500 N=2 M=2 TF=1");
  ASSERT_TRUE(first && other && late);
  // In the order of the keys: "1000...:1.0" before "1000...:1e20" before "800...".
  EXPECT_LT(late.id(), first.id());
  EXPECT_LT(first.id(), other.id());
  std::vector<IdList> springs;
  for (const Target& spring : model.All("/SPRING")) {
    if (spring.Id("part_ID") == first.id())
      springs.push_back(model.NodesOf("/SPRING", spring.id()));
  }
  EXPECT_THAT(springs, testing::UnorderedElementsAre(ElementsAre(1, 2), ElementsAre(5, 6)));
  const Target property = first.Ref("prop_ID");
  EXPECT_EQ(property.title(), first.title());
  EXPECT_THAT(property, HasValues({{"DeltaMax1", 1000.0000001},
                                   {"DeltaMin1", -1000.0000001},
                                   {"DeltaMax2", 500},
                                   {"DeltaMin2", -500},
                                   {"beta1", 2},
                                   {"beta2", 2},
                                   {"Ifail", 1},
                                   {"Ifail2", 2},
                                   {"Mass", 0.001},
                                   {"Inertia", 0.01},
                                   {"K1", 100},
                                   {"K4", 1000}}));
}

TEST(SpotWelds, InUnitsOfNoTableTakeTheSpringValuesOfSiUnitsInTheDecksOwn) {
  // The SI spring of a weld: mass 0.001 kg, inertia 1e-5 kg m, stiffnesses 1e8, 1e8, 1e9 and
  // 1e9 kg/s^2, each in the deck's units of mass, length and time. A blank time is seconds.
  constexpr double kPound = 0.45359237, kInch = 0.0254;
  const struct {
    std::string units;
    double mass, inertia, stiffness;
  } kSystems[] = {
      {"in,,lb", 0.001 / kPound, 1e-5 / (kPound * kInch), 1e8 / kPound},
      {"cm,ms,g", 0.001 / 0.001, 1e-5 / (0.001 * 0.01), 1e8 * 1e-3 * 1e-3 / 0.001},
  };
  for (const auto& [units, mass, inertia, stiffness] : kSystems) {
    Model model(Nodes(2) + "*CONTROL_UNITS\n" + units + "\n" +
                "*CONSTRAINED_SPOTWELD\n1,2,1000,500,2,2,0\n");
    model.Convert();
    const Target part = PartOf(model, "SN=1000 SS=500 N=2 M=2");
    ASSERT_TRUE(part) << units;
    EXPECT_THAT(part.Ref("prop_ID"), HasValues({{"Mass", mass},
                                                {"Inertia", inertia},
                                                {"K1", stiffness},
                                                {"K2", stiffness},
                                                {"K3", 10 * stiffness},
                                                {"K4", 10 * stiffness}}))
        << units;
  }
}

TEST(SpotWelds, WithFilteredForcesAreWeldsThatTellTheirAverageOnce) {
  // Each weld is its card of nodes and its card of the average.
  Model model(Nodes(4) + kUnits +
              "*CONSTRAINED_SPOTWELD_FILTERED_FORCE_ID\n7\n1,2,1000,500,2,2,0\n3,0.001\n"
              "8\n3,4,1000,500,2,2,0\n3,0.002\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22, 22));
  ASSERT_TRUE(PartOf(model, "SN=1000 SS=500 N=2 M=2"));
  std::vector<IdList> springs;
  for (const Target& spring : model.All("/SPRING"))
    springs.push_back(model.NodesOf("/SPRING", spring.id()));
  EXPECT_THAT(springs, ElementsAre(ElementsAre(1, 2), ElementsAre(3, 4)));
}

// What the welds lack is the deck's units: told once, at the first weld, however many there are.
// A weld of a blank node makes nothing, and says which: a plain weld's stray id line is one.
TEST(SpotWelds, OfABlankNodeTellWhichAndMakeNothing) {
  Model model(kUnits + Nodes(4) + "*CONSTRAINED_SPOTWELD\n5\n1,2,1,1\n,3,1,1\n");
  model.Convert();
  EXPECT_THAT(model.Messages(),
              ElementsAre(testing::Pair(4,
                                        "*CONSTRAINED_SPOTWELD was not converted: the field N2 "
                                        "is blank or 0, and a weld joins two nodes."),
                          testing::Pair(4,
                                        "*CONSTRAINED_SPOTWELD was not converted: the field N1 "
                                        "is blank or 0, and a weld joins two nodes.")));
  EXPECT_THAT(model.All("/SPRING"), SizeIs(1));
}

// A weld to a node that the mesh lacks holds nothing: told by the field that names it.
TEST(SpotWelds, OfANodeThatTheMeshLacksTellItsFieldAndMakeNothing) {
  const struct {
    std::string nodes;
    std::string told;
  } cases[] = {
      {"9,2", "names node 9, which does not exist, in its field N1, and was not converted."},
      {"1,9", "names node 9, which does not exist, in its field N2, and was not converted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nodes);
    Model model(kUnits + Nodes(4) + "*CONSTRAINED_SPOTWELD\n" + c.nodes + ",1,1\n");
    model.Convert();
    EXPECT_THAT(model.Messages(), ElementsAre(testing::Pair(188, testing::HasSubstr(c.told))));
    EXPECT_THAT(model.All("/SPRING"), IsEmpty());
  }
}

TEST(SpotWelds, WithoutUnitsAreToldOnceAtTheFirst) {
  Model model(Nodes(4) + "*CONSTRAINED_SPOTWELD\n1,2,1,1\n*CONSTRAINED_SPOTWELD\n3,4,1,1\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(41));
  EXPECT_THAT(model.MessagePlaces(), ElementsAre(std::make_tuple(41u, std::string("deck.k"), 8)));
  EXPECT_THAT(model.All("/SPRING"), SizeIs(2));
}

}  // namespace
}  // namespace quarion::sdiD2Q

namespace quarion::sdiD2Q {
namespace {

TEST(SpotWelds, StopAtTheirFailureTime) {
  // TF 0 and the default 1e20 are welds that time never breaks.
  Model model(Nodes(6) + kUnits +
              "*CONSTRAINED_SPOTWELD\n1,2,11.5,12.5,2.0,3.0,0.33\n"
              "*CONSTRAINED_SPOTWELD\n3,4,11.5,12.5,2.0,3.0,0\n"
              "*CONSTRAINED_SPOTWELD\n5,6,11.5,12.5,2.0,3.0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> activations = model.All("/ACTIV");
  ASSERT_THAT(activations, SizeIs(1));
  EXPECT_THAT(activations[0], HasValues({{"Iform", 2}, {"Tstart", 0}, {"Tstop", 0.33}}));
  const Target failing = PartOf(model, "SN=11.5 SS=12.5 N=2 M=3 TF=0.33");
  ASSERT_TRUE(failing);
  IdList springs;
  for (const Target& spring : model.All("/SPRING")) {
    if (spring.Id("part_ID") == failing.id()) springs.push_back(spring.id());
  }
  ASSERT_THAT(springs, SizeIs(1));
  // A TF of 0 reads as the blank, so those two welds share their part.
  EXPECT_THAT(model.All("/PROP/TYPE25"), SizeIs(2));
  EXPECT_TRUE(PartOf(model, "SN=11.5 SS=12.5 N=2 M=3"));
  const Target set = activations[0].Ref("grspri_ID");
  ASSERT_TRUE(set);
  EXPECT_EQ(set.Text(At("KEY_type", 0)), "SPRING");
  EXPECT_EQ(Members(set), springs);
}

// The set and the activation of welds that fail by time are made last of all: whether a weld
// fails by time moves no id that the conversion gives what other cards make, such as a set of the
// deck that shares its id with a set of another kind, or an element's death.
TEST(SpotWelds, ThatFailByTimeMoveNoIdOfWhatOtherCardsMake) {
  const std::string deck = Nodes(6) + kUnits +
                           "*PART\nplate\n1,1,1\n*SECTION_SHELL\n1\n1.0\n*MAT_ELASTIC\n1,1,210,.3\n"
                           "*ELEMENT_SHELL\n1,1,3,4,5,6\n"
                           "*SET_NODE_LIST\n1\n1,2\n*SET_SEGMENT\n1\n3,4,5,6\n"
                           "*DEFINE_ELEMENT_DEATH_SHELL\n1,2.0\n";
  const auto others = [&](const std::string& failure_time, size_t activations) {
    Model model(deck + "*CONSTRAINED_SPOTWELD\n1,2,10,20,2,2," + failure_time + "\n");
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), IsEmpty());
    EXPECT_THAT(model.All("/ACTIV"), SizeIs(activations));
    std::map<std::string, uint32_t> ids;
    for (const std::string keyword : {"/SET/GENERAL", "/ACTIV"}) {
      for (const Target& made : model.All(keyword)) {
        if (!made.title().starts_with("SPOTWELD")) ids[keyword + " " + made.title()] = made.id();
      }
    }
    return ids;
  };
  const std::map<std::string, uint32_t> breaking = others("0.5", 2);
  EXPECT_THAT(breaking, SizeIs(4));
  EXPECT_EQ(breaking, others("0", 1));
}

}  // namespace
}  // namespace quarion::sdiD2Q

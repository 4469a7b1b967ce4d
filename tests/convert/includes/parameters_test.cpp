/*
 * Checks what becomes of deck parameters in a conversion: kept as /PARAMETER entities that fields
 * and expressions refer to, or replaced by their values. KeptParameters drives the converter
 * directly with the flag set, while the other tests go through Model, which takes the deck text
 * and its include files. Both then look up converted entities by keyword and compare values,
 * parameter names or expression text. The last test also reads node positions back from the source
 * model.
 */
#include "convert/kit/conversion_kit.hpp"
#include "sdi/block/build_view.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::IsEmpty;

/// A conversion of the cards by itself with the deck's parameters kept, which the entry points
/// never ask for; its targets are read through a conversion of the same two models.
struct KeptParameters {
  explicit KeptParameters(const std::string& cards)
      : deck(sdi::BuildDynaModelView(directory.Write("deck.k", "*KEYWORD\n" + cards + "*END\n"))),
        target(sdi::CreateEmptyBlockModelView()) {
    // A fatal ASSERT_ cannot stand in a constructor, so a failed load is recorded here and the
    // conversion still runs.
    EXPECT_TRUE(LoadReaderMessageFile(messages, ReaderMessageFilePath()));
    sdiD2Q::DynaToQrn converter(deck.get(), target.get(), "deck.k", &messages);
    // Must be set before Convert(), which reads no later change.
    converter.convert_parameters = true;
    converter.Convert();
    conversion = std::make_unique<sdiD2Q::Conversion>(*deck, *target, &messages);
  }
  std::vector<Target> All(std::string_view keyword) {
    std::vector<Target> all;
    for (const Target& entity : conversion->Targets(keyword)) all.push_back(entity);
    return all;
  }

  const Model configuration{""};  // for the configuration and the test mode
  // Declared ahead of deck, whose initializer writes deck.k through it: members are initialized in
  // the order of their declaration.
  const test::ScratchDirectory directory;
  zwReaderMessageList messages;
  std::unique_ptr<sdi::SDIModelViewDynakey> deck;
  std::unique_ptr<sdi::SDIModelViewQuarionblk> target;
  // Declared last so that it is destroyed first, before the two models and the message list it was
  // given.
  std::unique_ptr<sdiD2Q::Conversion> conversion;
};

TEST(Parameters, AreKeptOnRequest) {
  KeptParameters model(
      "*PARAMETER\nRBulk,2.0,RSIGY,0.2\n*PARAMETER_EXPRESSION\nRTOP,min(1, 2) + "
      "bulk\n*PART\np\n1,0,6\n*MAT_012\n6,1.0,1.0,&SIGY,0.1,&Bulk\n");
  // G is 1 and the bulk modulus K is &Bulk, 2.0, so E = 9KG/(3K + G) = 18/7.
  const Target law = model.conversion->FindTarget("/MAT", 6);
  EXPECT_THAT(law, HasValues({{"a", 0.2}, {"E", 18.0 / 7}}));
  // The yield stress keeps the deck's own parameter, while E, computed from one, refers to a new
  // parameter.
  EXPECT_EQ(law.GetParameterName("a") + " " + law.GetParameterName("E"), "SIGY E");
  const std::vector<Target> parameters = model.All("/PARAMETER");
  // Index 2 is the third definition of the deck, TOP, after Bulk and SIGY. Letter case is ignored
  // because the deck itself mixes Bulk and bulk.
  EXPECT_THAT(parameters.at(2).Text("Expression"),
              testing::StrCaseEq("min({1, 2})+" + parameters[0].title()));
  EXPECT_THAT(parameters.at(3).Text("Expression"), testing::StrCaseEq("9*Bulk*1/(3*Bulk + 1)"));
}

TEST(Parameters, KeepTheOrderOfFortranInTheirExpressions) {
  KeptParameters model("*PARAMETER\nRT1,2.0\n*PARAMETER_EXPRESSION\nRT2,-T1**2+1.5D1\n");
  const Target converted = model.All("/PARAMETER").at(1);
  // The power binds before the sign: -(2^2) + 15 = 11, where (-2)^2 + 15 would give 19. The
  // Fortran exponent D1 becomes e1.
  EXPECT_EQ(converted.Text("Expression"), "-(" + model.All("/PARAMETER")[0].title() + "^2)+1.5e1");
  EXPECT_THAT(converted, HasValues({{"Rvalue", 11.0}}));
}

TEST(Parameters, AreNotKeptByTheEntryPoints) {
  Model model("*PARAMETER\nRSIGY,0.2\n*PART\np\n1,0,6\n*MAT_012\n6,1.0,1.0,&SIGY,0.1,2.0\n");
  model.Convert();
  EXPECT_THAT(model.All("/PARAMETER"), IsEmpty());
  EXPECT_EQ(model.Find("/MAT", 6).GetParameterName("a"), "");
}

// LS-DYNA substitutes a parameter as it reads the card: a name defined again, where
// *PARAMETER_DUPLICATION lets the second definition replace the first, gives each field the
// definition in force where the field stands, in keyword fields as in nodes, across files, and in
// an expression, which takes its value at its own card.
TEST(Parameters, DefinedAgainGiveEachFieldTheDefinitionInForceWhereItStands) {
  const std::string curve = "*DEFINE_CURVE\n7\n0.0,1.0\n1.0,1.0\n";
  const struct Case {
    std::string name, deck;
    std::map<std::string, std::string> files;
    // Expected z values go by node id, not by card order: the first case writes node 2 before node
    // 1 and still expects 0, then 1.5.
    std::vector<double> scales, z;
  } cases[] = {
      {"one file, DFLAG 2",
       "*PARAMETER_DUPLICATION\n2\n*PARAMETER\nR Y,1.5\n*NODE\n2,0,0,&Y\n1,0,0,0\n" + curve +
           "*LOAD_NODE_POINT\n1,1,7,&Y\n*PARAMETER\nR Y,2.0\n*NODE\n3,0,0,&Y\n"
           "*LOAD_NODE_POINT\n2,1,7,&Y\n",
       {},
       {1.5, 2.0},
       {0, 1.5, 2.0}},
      {"two files, DFLAG 4",
       "*PARAMETER_DUPLICATION\n4\n*NODE\n1,0,0,0\n" + curve + "*INCLUDE\npa.k\n*INCLUDE\npb.k\n",
       {{"pa.k", "*KEYWORD\n*PARAMETER\nR Y,1.0\n*NODE\n2,0,0,&Y\n*LOAD_NODE_POINT\n1,1,7,&Y\n"
                 "*END\n"},
        {"pb.k", "*KEYWORD\n*PARAMETER\nR Y,2.0\n*NODE\n3,0,0,&Y\n*LOAD_NODE_POINT\n2,1,7,&Y\n"
                 "*END\n"}},
       {1.0, 2.0},
       {0, 1.0, 2.0}},
      {"a mutable name",
       "*PARAMETER_MUTABLE\nR Y,1.5\n*NODE\n1,0,0,0\n" + curve +
           "*LOAD_NODE_POINT\n1,1,7,&Y\n*PARAMETER_MUTABLE\nR Y,2.0\n*LOAD_NODE_POINT\n1,2,7,&Y\n",
       {},
       {1.5, 2.0},
       {0}},
      {"a local name in an include, DFLAG 2",
       "*PARAMETER_DUPLICATION\n2\n*NODE\n1,0,0,0\n" + curve + "*INCLUDE\nsub.k\n",
       {{"sub.k", "*KEYWORD\n*PARAMETER_LOCAL\nR Y,1.5\n*LOAD_NODE_POINT\n1,1,7,&Y\n"
                  "*PARAMETER_LOCAL\nR Y,2.0\n*LOAD_NODE_POINT\n1,2,7,&Y\n*END\n"}},
       {1.5, 2.0},
       {0}},
      {"an expression and a negated field",
       "*PARAMETER_DUPLICATION\n4\n*PARAMETER\nR Y,1.5\n*PARAMETER_EXPRESSION\nR Z,Y*2\n"
       "*NODE\n1,0,0,0\n2,0,0,&Z\n" + curve +
           "*LOAD_NODE_POINT\n1,1,7,-&Y\n*PARAMETER\nR Y,2.5\n*NODE\n3,0,0,&Y\n"
           "*LOAD_NODE_POINT\n2,1,7,&Z\n3,1,7,-&Y\n",
       {},
       {-1.5, 3.0, -2.5},
       {0, 3.0, 2.5}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Model model(each.deck, each.files);
    model.Convert();
    std::vector<double> scales;
    for (const Target& load : model.All("/CLOAD")) scales.push_back(load.Real("Fscaley"));
    // Compares count and order too, so a lost load fails. In the last case Z is fixed at 1.5 * 2 =
    // 3 by its own card, and the later Y of 2.5 changes -&Y but not &Z.
    EXPECT_THAT(scales, testing::ElementsAreArray(each.scales));
    std::vector<double> z;
    // Positions come from the source view, so this checks the substitution in the deck's own
    // nodes, apart from the loads read from the target above.
    for (const sdi::NodeRead& node :
         sdi::SelectionNodeRead(&model.conversion().source_view(), "*NODE")) {
      z.push_back(node.GetPosition().ToArray()[2]);
    }
    EXPECT_THAT(z, testing::ElementsAreArray(each.z));
  }
}

}  // namespace
}  // namespace quarion::sdiD2Q

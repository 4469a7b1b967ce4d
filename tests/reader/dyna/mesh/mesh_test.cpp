#include <filesystem>
#include <map>
#include <tuple>

#include "deck_fixture.hpp"
#include "descriptor/model/type_map.hpp"
#include "model_text.hpp"
#include "reader/mesh/card_crew.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A card is its layout and its fields. The letters are an integer in 8 columns (i), 10 (I) or
// 16 (J), and a real or a text in 10 (r) or 16 (R).
constexpr std::string_view kCards = R"(*NODE
iRRRii 2,1.5,-2.5+2,1.5D-3,7,4
iRRR 1,,0.123456789012,3e2
*ELEMENT_DISCRETE_LCO
iiiiiRiR 1,5,1,,9,0.5,1,
II 21,22
*ELEMENT_BEAM_PID_ORIENTATION_OFFSET
iiiiii 2,5,1,2,3,4
ii 11,12
rrr 0.0,1.0,0.5
rrr 1.0,,3.0
*ELEMENT_BEAM_SECTION_SCALAR
iii 3,5,1
rrr BOX,4.0,5.0
RRRRR 1.0,2.0,3.0,4.0,5.0
*ELEMENT_BEAM_THICKNESS
iiii 5,5,1,2
RR 6.0,7.0
*ELEMENT_SEATBELT
iiiiiRii 4,6,1,2,8,0.25,3,4
*ELEMENT_SHELL
iiiiii 7,1,1,2,3,4
iiiiiiiiii 6,1,1,2,3,3,5,6,7,7
*ELEMENT_SHELL_THICKNESS_OFFSET
iiiiiiiiii 8,1,1,2,3,4,5,6,7,8
RRRRR 1.00000000000001,1.1,1.2,1.3,45.0
RRRR 2.0,2.0,2.0,2.0
R -0.5
*ELEMENT_SHELL_MCID
iiiiii 9,1,1,2,3,4
RRRRJ 0.8,,,,12
*ELEMENT_SOLID
iiiiiiiiii 10,2,1,2,3,4,4,4,4,4
ii 0,2
ii 11,2
iiiiiiiiii 1,2,3,4,5,6,7,8,9,10
*ELEMENT_SOLID_ORTHO
iiiiiiiiii 12,2,1,2,3,4,5,5,6,6
RRR 0.70710678118654,0.5,0.0
RRR 0.0,0.0,1.0
*ELEMENT_SOLID_H20
ii 13,2
iiiiiiiiii 1,2,3,4,5,6,7,8,9,10
iiiiiiiiii 11,12,13,14,15,16,17,18,19,20
*ELEMENT_TSHELL_BETA
iiiiiiiiii 14,3,1,2,3,4,5,6,7,8
RRRRR ,,,,30.0
*ELEMENT_TSHELL_COMPOSITE
iiiiiiiiii 15,3,1,2,3,4,5,6,7,8
IrrrIrr 4,0.2,90.0,,5,0.3,45.0
iiiiiiiiii 16,3,1,2,3,4,5,6,7,8
Irr 6,0.4,0.0
*ELEMENT_PLOTEL
iii 17,1,2
*ELEMENT_SPH_VOLUME
iiRi 2,4,1e-6,9
*END)";

constexpr std::string_view kMesh = R"(
node 1 position=0,0.123456789012,300
node 2 position=1.5,-250,0.0015 translational_constraint=7 rotational_constraint=4
discrete 1 part_id=5 nodes=1,1 options=1 vector_id=9 scale=0.5 print_flag=1 offset_curves=21,22 offset=-
beam 2 part_id=5 nodes=1,2,3 options=112 releases=4,-,-,-,- welded_parts=11,12 offsets=1,0,3 orientation=0,1,0.5
beam 3 part_id=5 nodes=1,1 options=10 releases=-,-,-,-,- scalars=1,2,3,4,5 section_dimensions=4,5,-,-,-,-
beam 5 part_id=5 nodes=1,2 options=1 releases=-,-,-,-,- thickness_parameters=6,7,-,-,-
seatbelt 4 part_id=6 nodes=1,2,3,4 retractor_id=8 slack=0.25
shell 6 part_id=1 nodes=1,2,3,5,6,7,7,7 options=64
shell 7 part_id=1 nodes=1,2,3,4
shell 8 part_id=1 nodes=1,2,3,4,5,6,7,8 options=146 thickness=1,1.1,1.2,1.3 beta=45 offset=-0.5
shell 9 part_id=1 nodes=1,2,3,4 options=8 thickness=0.8,-,-,- material_system_id=12
solid 10 part_id=2 nodes=1,2,3,4,4,4,4,4
solid 11 part_id=2 nodes=1,2,3,4,5,6,7,8,9,10
solid 12 part_id=2 nodes=1,2,3,4,5,5,6,6 options=1 a=0.707106781187,0.5 d=0,0,1
solid 13 part_id=2 nodes=1,2,3,4,5,6,7,8,9,10,11,12,17,18,19,20,13,14,15,16 options=256
tshell 14 part_id=3 nodes=1,2,3,4,5,6,7,8 options=1 beta=30
tshell 15 part_id=3 nodes=1,2,3,4,5,6,7,8 options=2 layer=4,0.2,90 layer=5,0.3,45
tshell 16 part_id=3 nodes=1,2,3,4,5,6,7,8 options=2 layer=6,0.4
plotel 17 nodes=1,2
sph 2 part_id=4 nodes=2 options=1 mass=1e-06 last_node_id=9
)";

constexpr std::string_view kKeywordCards = R"(*PART
r door
III 1,2,3
*SECTION_SHELL
IIr 2,16,0.833
rrrr 1.0,1.1,1.2,1.3
*MAT_ELASTIC
Irrr 3,7.85e-9,210000.0,0.3
*SET_NODE_LIST
I 4
III 1,2,3
*END)";

enum class Form { kStandard, kLong, kI10, kCommas, kLeftAligned };

std::string Render(std::string_view cards, Form form, std::string_view mark = {}) {
  std::string deck;
  for (const std::string_view card : Split(cards, '\n')) {
    const std::string_view fields = Slice(card, card.find(' ') + 1);
    if (card.starts_with('*') || form == Form::kCommas) {
      AppendPrintf(deck, "%s%s\n", fields, card.starts_with('*') ? mark : "");
      continue;
    }
    for (std::size_t i = 0; const std::string_view field : Split(fields, ',')) {
      const char kind = card[i++];
      int width = kind == 'R' || kind == 'J' ? 16 : kind == 'i' && form != Form::kI10 ? 8 : 10;
      if (form == Form::kLong) width = 20;
      const bool is_left = form == Form::kLeftAligned || field == "door";
      const std::string blanks(width - field.size(), ' ');
      deck += is_left ? std::string(field) + blanks : blanks + std::string(field);
    }
    deck += '\n';
  }
  return deck;
}

std::vector<std::string> AllForms(std::string_view cards) {
  const std::string standard = "*KEYWORD\n" + Render(cards, Form::kStandard);
  return {standard,
          "*KEYWORD LONG=Y\n" + Render(cards, Form::kLong),
          "*KEYWORD\n" + Render(cards, Form::kLong, " +"),
          "*KEYWORD I10=Y\n" + Render(cards, Form::kI10),
          "*KEYWORD\n" + Render(cards, Form::kI10, " %"),
          "*KEYWORD\n" + Render(cards, Form::kCommas),
          Render(cards, Form::kLeftAligned),
          Replaced(standard, "\n", "\n$ a comment, between all lines\n"),
          ToLower(standard),
          WithCrLf(standard),
          Replaced(standard, "\n", "\r"),
          WithMixedLineEnds(standard),
          Gzipped(standard)};
}

TEST_F(DynaDeck, EveryFormGivesTheSameMesh) {
  for (const std::string& deck : AllForms(kCards)) {
    EXPECT_EQ(MeshText(Read(deck)), kMesh) << deck.substr(0, 200);
    // The midside thicknesses of shell 8 and the plies of the composite thick shells are read,
    // and told not to reach the model.
    EXPECT_THAT(MessageIds(), ElementsAre(100388, 100330)) << deck.substr(0, 200);
  }
}

TEST_F(DynaDeck, EveryFormGivesTheSameKeywords) {
  const std::vector<std::string> decks = AllForms(kKeywordCards);
  const std::string expected = KeywordText(Read(decks.front()));
  ASSERT_THAT(expected, testing::HasSubstr("210000"));
  for (const std::string& deck : decks) {
    EXPECT_EQ(KeywordText(Read(deck)), expected) << deck.substr(0, 200);
    EXPECT_THAT(MessageIds(), IsEmpty()) << deck.substr(0, 200);
  }
}

TEST_F(DynaDeck, SolidsAreToldApartByTheirNodes) {
  using enum ElemSolid::Form;
  std::vector<ElemSolid::Form> forms;
  for (const ElemSolid& solid : Read(Render(kCards, Form::kCommas)).mesh.elements<ElemSolid>()) {
    forms.push_back(solid.GetForm());
  }
  EXPECT_THAT(forms, ElementsAre(kTetra4, kTetra10, kPenta6, kHexa20));
}

// A beam's option cards follow the order of the names, whichever it is and however many there are.
TEST_F(DynaDeck, BeamsTakeTheirOptionCardsInTheOrderOfTheirNames) {
  struct Option {
    const char* word;
    const char* card;
    double value;
  };
  const Option kOptions[] = {{"THICKNESS", "1.5", 1.5},   {"SCALAR", "2.5", 2.5},
                             {"SECTION", "BOX,3.5", 3.5}, {"PID", "9", 9},
                             {"OFFSET", "4.5", 4.5},      {"ORIENTATION", "5.5", 5.5}};
  const auto value_of = [](const ElemBeam& beam, std::string_view word) -> double {
    if (word == "THICKNESS") return beam.thickness_parameters[0];
    if (word == "SCALAR") return beam.scalars[0];
    if (word == "SECTION") return beam.section_dimensions[0];
    if (word == "PID") return beam.welded_parts[0];
    if (word == "OFFSET") return beam.offsets[0];
    return beam.orientation[0];
  };
  std::string deck = "*KEYWORD\n";
  std::vector<std::vector<const Option*>> names;
  for (const Option& first : kOptions) {
    for (const Option& second : kOptions) {
      for (const Option& third : kOptions) {
        if (&first == &second || &second == &third || &first == &third) continue;
        names.push_back({&first, &second, &third});
      }
      if (&first != &second) names.push_back({&first, &second});
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    deck += "*ELEMENT_BEAM";
    for (const Option* option : names[i]) deck += std::string("_") + option->word;
    deck += Printf("\n%zu,1,1,2\n", i + 1);
    for (const Option* option : names[i]) deck += std::string(option->card) + "\n";
  }
  Read(deck + "*END\n");
  EXPECT_THAT(MessageIds(), IsEmpty());
  const auto& beams = model_->mesh.elements<ElemBeam>();
  ASSERT_EQ(beams.size(), names.size());
  for (const ElemBeam& beam : beams) {
    const std::vector<const Option*>& name = names[beam.id - 1];
    for (const Option* option : name) {
      EXPECT_EQ(value_of(beam, option->word), option->value) << beam.id << " " << option->word;
    }
  }
}

TEST_F(DynaDeck, CompositeShellsAreReadButReported) {
  Read(
      Render("*ELEMENT_SHELL_BETA_COMPOSITE_LONG\niiiiii 1,1,1,2,3,4\nRRRRR 1.0,,,,15.0\n"
             "IrrrI 4,0.2,90.0,,7\nIrrrI 5,0.3,,,8\n*END",
             Form::kStandard));
  EXPECT_EQ(MeshText(*model_),
            "\ncomposite 1 part_id=1 nodes=1,2,3,4 thickness=1,-,-,- beta=15 layer=4,0.2,90,7 "
            "layer=5,0.3,0,8\n");
  // The model has no composite shells: the keyword is read, and said not to be converted.
  ASSERT_THAT(Messages(), testing::SizeIs(1));
  EXPECT_EQ(Messages()[0].level, MessageLevel::kError);
  EXPECT_EQ(Messages()[0].text,
            "Composite shell elements are read but not converted: "
            "*ELEMENT_SHELL_BETA_COMPOSITE_LONG (its one element, 1, is not in the model)");
}

TEST_F(DynaDeck, CompositeShellsAreReportedOncePerKeyword) {
  const auto block = [](int id) {
    return "*ELEMENT_SHELL_COMPOSITE\n" + std::to_string(id) + ",1,1,2,3,4\n1,0.5\n";
  };
  Read(block(1) + "*ELEMENT_SHELL\n9,1,1,2,3,4\n" + block(3) + "*ELEMENT_SHELL_COMPOSITE_LONG\n" +
       "2,1,1,2,3,4\n1,0.5\n");
  ASSERT_THAT(Messages(), testing::SizeIs(2));
  EXPECT_EQ(Messages()[0].line, 1u);
  // Each counts the elements of all the instances of its keyword, and names them.
  EXPECT_THAT(Messages()[0].text.view(),
              testing::EndsWith("*ELEMENT_SHELL_COMPOSITE (2 elements in all, none of them in the "
                                "model). They are 1 at line 2 and 3 at line 7."));
  EXPECT_THAT(Messages()[1].text.view(),
              testing::EndsWith("*ELEMENT_SHELL_COMPOSITE_LONG (its one element, 2, is not in "
                                "the model)"));
}

// Two plies a line in the short forms, one in the long: every ply line of an element is read,
// however many, and the element behind them is whole.
TEST_F(DynaDeck, CompositeElementsReadEveryPlyLineOfAnElement) {
  const std::string plies = "4,0.1,0,,5,0.2,45\n6,0.3,90,,7,0.4,-45\n8,0.5,0\n";
  Read("*ELEMENT_SHELL_COMPOSITE\n1,1,1,2,3,4\n" + plies + "2,1,1,2,3,4\n9,0.6,30\n" +
       "*ELEMENT_SHELL_OFFSET_COMPOSITE\n3,1,1,2,3,4\n0.25\n" + plies +
       "4,1,1,2,3,4\n0.5\n9,0.6,30\n*ELEMENT_SHELL_COMPOSITE_LONG\n5,1,1,2,3,4\n"
       "4,0.1,0,,1\n6,0.3,90,,2\n8,0.5,0,,3\n6,1,1,2,3,4\n9,0.6,30,,4\n"
       "*ELEMENT_TSHELL_COMPOSITE\n7,3,1,2,3,4,5,6,7,8\n" +
       plies + "8,3,1,2,3,4,5,6,7,8\n9,0.6,30\n*ELEMENT_SHELL\n9,1,1,2,3,4\n*END");
  EXPECT_EQ(MeshText(*model_),
            "\nshell 9 part_id=1 nodes=1,2,3,4\n"
            "tshell 7 part_id=3 nodes=1,2,3,4,5,6,7,8 options=2 layer=4,0.1 layer=5,0.2,45 "
            "layer=6,0.3,90 layer=7,0.4,-45 layer=8,0.5\n"
            "tshell 8 part_id=3 nodes=1,2,3,4,5,6,7,8 options=2 layer=9,0.6,30\n"
            "composite 1 part_id=1 nodes=1,2,3,4 layer=4,0.1 layer=5,0.2,45 layer=6,0.3,90 "
            "layer=7,0.4,-45 layer=8,0.5\n"
            "composite 2 part_id=1 nodes=1,2,3,4 layer=9,0.6,30\n"
            "composite 3 part_id=1 nodes=1,2,3,4 offset=0.25 layer=4,0.1 layer=5,0.2,45 "
            "layer=6,0.3,90 layer=7,0.4,-45 layer=8,0.5\n"
            "composite 4 part_id=1 nodes=1,2,3,4 offset=0.5 layer=9,0.6,30\n"
            "composite 5 part_id=1 nodes=1,2,3,4 layer=4,0.1,0,1 layer=6,0.3,90,2 layer=8,0.5,0,3\n"
            "composite 6 part_id=1 nodes=1,2,3,4 layer=9,0.6,30,4\n");
}

// The unused fourth field of a ply line, written 0, is no node of an element: in every composite
// form and both formats, each ply line is the element's and the element behind them is whole.
constexpr std::string_view kPlyLinesWithAZero = R"(*ELEMENT_SHELL_COMPOSITE
iiiiii 1,1,1,2,3,4
IrrIIrr 4,0.1,0.0,0,5,0.2,45.0
IrrI 6,0.3,90.0,0
iiiiii 2,1,1,2,3,4
IrrI 7,0.4,30.0,0
*ELEMENT_SHELL_OFFSET_COMPOSITE
iiiiii 3,1,1,2,3,4
R 0.25
IrrIIr 4,0.1,0.0,0,5,0.2
IrrI 6,0.3,90.0,0
iiiiii 4,1,1,2,3,4
R 0.5
IrrI 7,0.4,30.0,0
*ELEMENT_SHELL_BETA_COMPOSITE
iiiiii 5,1,1,2,3,4
RRRRR 1.0,,,,15.0
IrrIIrr 4,0.1,0.0,0,5,0.2,45.0
IrrI 6,0.3,90.0,0
iiiiii 6,1,1,2,3,4
RRRRR 1.0,,,,
IrrI 7,0.4,30.0,0
*ELEMENT_SHELL_OFFSET_COMPOSITE_LONG
iiiiii 7,1,1,2,3,4
R 0.25
IrrII 4,0.1,0.0,0,1
IrrII 6,0.3,90.0,0,2
iiiiii 8,1,1,2,3,4
R 0.5
IrrII 7,0.4,30.0,0,3
*ELEMENT_TSHELL_COMPOSITE
iiiiiiiiii 9,3,1,2,3,4,5,6,7,8
IrrIIrr 4,0.1,0.0,0,5,0.2,45.0
IrrI 6,0.3,90.0,0
iiiiiiiiii 10,3,1,2,3,4,5,6,7,8
IrrI 7,0.4,30.0,0
*ELEMENT_TSHELL_BETA_COMPOSITE
iiiiiiiiii 11,3,1,2,3,4,5,6,7,8
RRRRR ,,,,60.0
IrrIIrr 4,0.1,0.0,0,5,0.2,45.0
IrrI 6,0.3,90.0,0
iiiiiiiiii 12,3,1,2,3,4,5,6,7,8
RRRRR ,,,,
IrrI 7,0.4,30.0,0
*END)";

TEST_F(DynaDeck, APlyLineWhoseUnusedFieldIsZeroIsNoElement) {
  for (const Form form : {Form::kStandard, Form::kCommas}) {
    const std::string deck = "*KEYWORD\n" + Render(kPlyLinesWithAZero, form);
    EXPECT_EQ(MeshText(Read(deck)),
              "\ntshell 9 part_id=3 nodes=1,2,3,4,5,6,7,8 options=2 layer=4,0.1 layer=5,0.2,45 "
              "layer=6,0.3,90\n"
              "tshell 10 part_id=3 nodes=1,2,3,4,5,6,7,8 options=2 layer=7,0.4,30\n"
              "tshell 11 part_id=3 nodes=1,2,3,4,5,6,7,8 options=7 beta=60 layer=4,0.1 "
              "layer=5,0.2,45 layer=6,0.3,90\n"
              "tshell 12 part_id=3 nodes=1,2,3,4,5,6,7,8 options=7 beta=- layer=7,0.4,30\n"
              "composite 1 part_id=1 nodes=1,2,3,4 layer=4,0.1 layer=5,0.2,45 layer=6,0.3,90\n"
              "composite 2 part_id=1 nodes=1,2,3,4 layer=7,0.4,30\n"
              "composite 3 part_id=1 nodes=1,2,3,4 offset=0.25 layer=4,0.1 layer=5,0.2 "
              "layer=6,0.3,90\n"
              "composite 4 part_id=1 nodes=1,2,3,4 offset=0.5 layer=7,0.4,30\n"
              "composite 5 part_id=1 nodes=1,2,3,4 thickness=1,-,-,- beta=15 layer=4,0.1 "
              "layer=5,0.2,45 layer=6,0.3,90\n"
              "composite 6 part_id=1 nodes=1,2,3,4 thickness=1,-,-,- beta=- layer=7,0.4,30\n"
              "composite 7 part_id=1 nodes=1,2,3,4 offset=0.25 layer=4,0.1,0,1 layer=6,0.3,90,2\n"
              "composite 8 part_id=1 nodes=1,2,3,4 offset=0.5 layer=7,0.4,30,3\n")
        << deck;
    EXPECT_THAT(MessageIds(), ElementsAre(109999, 109999, 109999, 109999, 100330, 100330)) << deck;
  }
}

// Each variant reads its further cards with every element, so the element behind it is whole.
// Cards that the model cannot hold are read and their keyword told.
constexpr std::string_view kVariantCards = R"(*ELEMENT_SHELL_DOF
iiiiii 1,1,1,2,3,4
iiiiii ,,21,22,23,24
iiiiii 2,1,5,6,7,8
iiiiii ,,25,26,27,28
*ELEMENT_SHELL_BETA_COMPOSITE
iiiiiiiiii 3,1,1,2,3,4,5,6,7,8
RRRRR 1.0,1.0,1.0,1.0,30.0
RRRR 2.0,2.0,2.0,2.0
IrrrIrr 4,0.2,90.0,,5,0.3,45.0
iiiiii 4,1,1,2,3,4
RRRRR 1.5,,,,
Irr 6,0.4,0.0
iiiiiiiiii 24,1,1,2,3,4,5,6,7,8
RRRRR 1.0,1.0,1.0,1.0,
Irr 7,0.12345678,10.0
*ELEMENT_SHELL_BETA_OFFSET_COMPOSITE_LONG
iiiiii 5,1,1,2,3,4
RRRRR 1.0,,,,15.0
R -0.5
IrrrI 4,0.2,90.0,,7
iiiiii 6,1,1,2,3,4
RRRRR 1.0,,,,
R 0.5
IrrrI 5,0.3,,,8
*ELEMENT_SHELL_OFFSET_COMPOSITE
iiiiii 7,1,1,2,3,4
R 0.25
IrrrIrr 4,0.2,90.0,,5,0.3,45.0
iiiiii 8,1,1,2,3,4
R 0.75
Irr 6,0.4,0.0
*ELEMENT_TSHELL_COMPOSITE_BETA
iiiiiiiiii 9,3,1,2,3,4,5,6,7,8
RRRRR ,,,,30.0
IrrrIrr 4,0.2,90.0,,5,0.3,45.0
iiiiiiiiii 10,3,1,2,3,4,5,6,7,8
RRRRR ,,,,60.0
Irr 6,0.4,0.0
*ELEMENT_BEAM_WARPAGE
iiiii 11,5,1,2,3
II 31,32
iiiii 12,5,2,3,4
II 33,34
*ELEMENT_BEAM_PID_WARPAGE
iiii 13,5,1,2
ii 11,12
II 35,36
iiii 14,5,2,3
ii 13,14
II 37,38
*ELEMENT_SOLID_H8TOH20_ORTHO_FORMAT2
ii 15,2
iiiiiiii 1,2,3,4,5,6,7,8
RRR 1.0,0.0,0.0
RRR 0.0,1.0,0.0
ii 16,2
iiiiiiii 2,3,4,5,6,7,8,9
RRR 0.0,0.0,1.0
RRR 1.0,0.0,0.0
*ELEMENT_SOLID_H20_DOF
ii 17,2
iiiiiiiiii 1,2,3,4,5,6,7,8,9,10
iiiiiiiiii 11,12,13,14,15,16,17,18,19,20
iiiiiiiiii ,,41,42,43,44,45,46,47,48
ii 18,2
iiiiiiiiii 1,2,3,4,5,5,6,6,9,10
iiiiiiiiii 11,12,13,14,15,16,17,18,19,20
iiiiiiiiii ,,41,42,43,44,45,46,47,48
*ELEMENT_SOLID_TET4TOTET10_ORTHO_DOF
iiiiiiiiii 19,2,1,2,3,4,4,4,4,4
RRR 1.0,0.0,0.0
RRR 0.0,1.0,0.0
iiiiii ,,41,42,43,44
iiiiiiiiii 20,2,2,3,4,5,5,5,5,5
RRR 0.0,0.0,1.0
RRR 1.0,0.0,0.0
iiiiii ,,45,46,47,48
*ELEMENT_SOLID_T4TOT10_FORMAT2
ii 21,2
iiiiiiii 1,2,3,4,4,4,4,4
ii 22,2
iiiiiiii 2,3,4,5,5,5,5,5
*ELEMENT_SOLID_FORMAT2
ii 25,2
iiiiiiii 1,2,3,4,5,6,7,8
ii 26,2
iiiiiiii 2,3,4,5,6,7,8,9
*ELEMENT_SOLID_ORTHO_FORMAT2
ii 27,2
iiiiiiii 1,2,3,4,5,6,7,8
RRR 1.0,0.0,0.0
RRR 0.0,1.0,0.0
*ELEMENT_SHELL
iiiiii 23,1,1,2,3,4
*END)";

constexpr std::string_view kVariantMesh = R"(
beam 11 part_id=5 nodes=1,2,3 options=128 releases=-,-,-,-,-
beam 12 part_id=5 nodes=2,3,4 options=128 releases=-,-,-,-,-
beam 13 part_id=5 nodes=1,2 options=144 releases=-,-,-,-,- welded_parts=11,12
beam 14 part_id=5 nodes=2,3 options=144 releases=-,-,-,-,- welded_parts=13,14
shell 1 part_id=1 nodes=1,2,3,4 options=256
shell 2 part_id=1 nodes=5,6,7,8 options=256
shell 23 part_id=1 nodes=1,2,3,4
solid 15 part_id=2 nodes=1,2,3,4,5,6,7,8 options=137 a=1 d=0,1
solid 16 part_id=2 nodes=2,3,4,5,6,7,8,9 options=137 a=0,0,1 d=1
solid 17 part_id=2 nodes=1,2,3,4,5,6,7,8,9,10,11,12,17,18,19,20,13,14,15,16 options=256
solid 18 part_id=2 nodes=1,2,3,4,5,5,6,6,9,10,11,12,13,14,15,16,17,18,19,20 options=256
solid 19 part_id=2 nodes=1,2,3,4,4,4,4,4 options=3 a=1 d=0,1
solid 20 part_id=2 nodes=2,3,4,5,5,5,5,5 options=3 a=0,0,1 d=1
solid 21 part_id=2 nodes=1,2,3,4,4,4,4,4 options=14
solid 22 part_id=2 nodes=2,3,4,5,5,5,5,5 options=14
solid 25 part_id=2 nodes=1,2,3,4,5,6,7,8 options=8
solid 26 part_id=2 nodes=2,3,4,5,6,7,8,9 options=8
solid 27 part_id=2 nodes=1,2,3,4,5,6,7,8 options=9 a=1 d=0,1
tshell 9 part_id=3 nodes=1,2,3,4,5,6,7,8 options=3 beta=30 layer=4,0.2,90 layer=5,0.3,45
tshell 10 part_id=3 nodes=1,2,3,4,5,6,7,8 options=3 beta=60 layer=6,0.4
composite 3 part_id=1 nodes=1,2,3,4,5,6,7,8 thickness=1,1,1,1 beta=30 layer=4,0.2,90 layer=5,0.3,45
composite 4 part_id=1 nodes=1,2,3,4 thickness=1.5,-,-,- beta=- layer=6,0.4
composite 5 part_id=1 nodes=1,2,3,4 thickness=1,-,-,- beta=15 offset=-0.5 layer=4,0.2,90,7
composite 6 part_id=1 nodes=1,2,3,4 thickness=1,-,-,- beta=- offset=0.5 layer=5,0.3,0,8
composite 7 part_id=1 nodes=1,2,3,4 offset=0.25 layer=4,0.2,90 layer=5,0.3,45
composite 8 part_id=1 nodes=1,2,3,4 offset=0.75 layer=6,0.4
composite 24 part_id=1 nodes=1,2,3,4,5,6,7,8 thickness=1,1,1,1 beta=- layer=7,0.12345678,10
)";

TEST_F(DynaDeck, ElementVariantsReadTheirCardsAndLeaveTheNextElementWhole) {
  for (const Form form : {Form::kStandard, Form::kCommas}) {
    const std::string deck = "*KEYWORD\n" + Render(kVariantCards, form);
    EXPECT_EQ(MeshText(Read(deck)), kVariantMesh) << deck;
    // Once for each keyword whose extra nodes are dropped, for each of composite shells, and for
    // each whose solids the solver would give more nodes.
    EXPECT_THAT(MessageIds(), ElementsAre(100315, 109999, 109999, 109999, 100330, 100315, 100315,
                                          100335, 100315, 100335, 100315, 100335));
    EXPECT_EQ(Messages()[0].text,
              "The elements of *ELEMENT_SHELL_DOF are read, but the nodes of their extra degrees "
              "of freedom are not kept");
    EXPECT_EQ(Messages()[0].line, 2u);
  }
}

// The model keeps the nodes that the cards give; a keyword that has the solver add more is told.
TEST_F(DynaDeck, FormsThatAddNodesAreToldOncePerKeyword) {
  Read(
      "*ELEMENT_SHELL_SHL4_TO_SHL8\n1,1,1,2,3,4\n2,1,1,2,3,4\n"
      "*ELEMENT_SOLID_H8TOH27\n3,1,1,2,3,4,5,6,7,8\n*ELEMENT_SOLID_H20\n4,1,1,2,3,4,5,6,7,8\n"
      "9,10,11,12,13,14,15,16,17,18\n*END");
  EXPECT_THAT(MessageIds(), ElementsAre(100335, 100335));
  EXPECT_EQ(Messages()[0].text,
            "The elements of *ELEMENT_SHELL_SHL4_TO_SHL8 are read with the nodes their cards give: "
            "the change to elements of more nodes that the keyword asks for is not made");
  EXPECT_EQ(Messages()[1].line, 4u);
}

// A card of extra nodes is no card of thicknesses, however old its writer.
// Also where the file of the element has ended before the card that it lacks.
TEST_F(DynaDeck, AnElementThatLacksACardIsToldAtItsFirstCard) {
  Write("inc.k", "*ELEMENT_SHELL_THICKNESS\n$ one\n1,1,1,2,3,4\n");
  Read("*KEYWORD\n*INCLUDE\ninc.k\n*ELEMENT_SHELL_THICKNESS\n2,1,1,2,3,4\n*NODE\n*END\n");
  std::vector<std::tuple<std::string, std::string, std::uint32_t>> told;
  for (const zwReaderMessage& message : Messages()) {
    told.emplace_back(message.text, std::filesystem::path(message.fileName.view()).filename().string(),
                      message.line);
  }
  EXPECT_THAT(
      told,
      ElementsAre(std::tuple("A line of *ELEMENT_SHELL_THICKNESS 1 is missing", "inc.k", 3u),
                  std::tuple("A line of *ELEMENT_SHELL_THICKNESS 2 is missing", "deck.k", 5u)));
  EXPECT_EQ(Messages()[0].context1, "*ELEMENT_SHELL_THICKNESS");
}

TEST_F(DynaDeck, ShellsOfExtraNodesAreNotSniffedForThicknesses) {
  Read("$$ Written by Version : 8.5\n" +
       Render("*ELEMENT_SHELL_DOF\niiiiii 1,1,1,2,3,4\niiiiii ,,5,6,7,8\n*END", Form::kStandard));
  EXPECT_EQ(MeshText(*model_), "\nshell 1 part_id=1 nodes=1,2,3,4 options=256\n");
  EXPECT_THAT(MessageIds(), ElementsAre(100315));
}

TEST_F(DynaDeck, OldWritersMayLeaveThicknessCardsUnannounced) {
  const std::string header = "$$ Written by Version : 8.5\n";
  const std::string_view cards =
      "*ELEMENT_SHELL\niiiiii 1,1,1,2,3,4\nRRRR 2.0,2.0,2.0,2.5\n"
      "*ELEMENT_SHELL\niiiiiiiiii 2,1,1,2,3,4,5,6,7,8\niiiiiiiiii 3,1,1,2,3,4,5,6,7,8\n*END";
  for (const std::string& deck :
       {Render(cards, Form::kStandard), Render(cards, Form::kLong, "+")}) {
    EXPECT_EQ(MeshText(Read(header + deck)), R"(
shell 1 part_id=1 nodes=1,2,3,4 options=2 thickness=2,2,2,2.5 beta=-
shell 2 part_id=1 nodes=1,2,3,4,5,6,7,8 options=128
shell 3 part_id=1 nodes=1,2,3,4,5,6,7,8 options=128
)");
  }
}

TEST_F(DynaDeck, NodeIdsReadAlikeWhereverTheirLineEnds) {
  // The fields that the line holds in full are cut apart on a path of their own.
  Read(
      "*ELEMENT_SHELL\n"
      "       1       1      11      12      13  14\n"
      "       2       1      11      12      13      14        \n"
      "       3       1      11      12      13      14   \n"
      "       4       1      11      12      13      14       0       0       0       0\n"
      "       5       1      11      12      13      14      15      16\n"
      "       6       1      11      12      13      14      15      16      17      18      19\n"
      "       7       1      11      1x      13      14\n");
  // Shell 7, of a refused N2, is left out.
  EXPECT_EQ(MeshText(*model_), R"(
shell 1 part_id=1 nodes=11,12,13,14
shell 2 part_id=1 nodes=11,12,13,14
shell 3 part_id=1 nodes=11,12,13,14
shell 4 part_id=1 nodes=11,12,13,14
shell 5 part_id=1 nodes=11,12,13,14,15,16 options=64
shell 6 part_id=1 nodes=11,12,13,14,15,16,17,18 options=128
)");
  // Shell 6's eleventh field stands past column 80: it is told, not read.
  EXPECT_THAT(MessageIds(), ElementsAre(100351, 100101));
}

// A card of plain numbers in full columns is read in one pass; any other card, and every card of
// commas, field by field. Both give the same records and messages, here at the edges of the pass:
// blank, zero and refused fields, and cards that end at each node.
TEST_F(DynaDeck, CardsReadInOnePassGiveWhatTheyGiveFieldByField) {
  constexpr std::string_view kEdges = R"(*NODE
iRRR 1,1.5,-2.5,300.0
iRRR 2,,0.5,1.0
iRRR 0,1.0,1.0,1.0
iRRR 3,1.0E+01,7.-1,-0.0
iRRR 4,3e2,1.0,1.0
*ELEMENT_SHELL
iiiiii 5,1,1,2,3,3
iiiiii 6,0,1,2,3,4
iiiiii 7,1,1,0,3,4
iiiiii 0,1,1,2,3,4
iii 9,1,4
iiiiiiiiii 8,1,1,2,3,4,5,6,7,8
*ELEMENT_SOLID
iiiiiiiiii 10,2,1,2,3,4,5,6,7,8
iiiiii 11,2,1,2,3,4
*ELEMENT_SOLID
ii 12,2
iiiiiiiiii 1,2,3,4,5,6,7,8,0,0
*END)";
  const std::string standard = MeshText(Read("*KEYWORD\n" + Render(kEdges, Form::kStandard)));
  const std::vector<std::uint32_t> told = MessageIds();
  EXPECT_EQ(MeshText(Read("*KEYWORD\n" + Render(kEdges, Form::kCommas))), standard);
  EXPECT_EQ(MessageIds(), told);
  EXPECT_THAT(standard, testing::HasSubstr("node 1 position=1.5,-2.5,300\n"));
  EXPECT_THAT(standard, testing::HasSubstr("shell 8 part_id=1 nodes=1,2,3,4,5,6,7,8 options=128\n"));
  EXPECT_THAT(standard, testing::HasSubstr("solid 11 part_id=2 nodes=1,2,3,4\n"));
  EXPECT_THAT(standard, testing::HasSubstr("solid 12 part_id=2 nodes=1,2,3,4,5,6,7,8\n"));
  EXPECT_THAT(standard, testing::Not(testing::HasSubstr("shell 0")));
  EXPECT_THAT(told, testing::Contains(100112));
}

// Runs of plain node and element cards are read where the cards lie in the input; a comment before
// each card sends every card through the line reader instead. Both must give the same records and
// messages, across the blocks in which the file is read and at every line that ends a run.
class PlainCards : public DynaDeck {
 protected:
  /// Adds a card of a record of that id, 0 for none; the first card of an id gives its line.
  void Add(std::uint32_t id, const std::string& card) {
    if (id != 0 && !line_of_id_.contains(id)) {
      line_of_id_[id] = static_cast<std::uint32_t>(cards_.size() + 3);
    }
    cards_.push_back(card);
  }

  /// Reads the cards under the keyword both ways, followed by `tail`; the records as MeshText
  /// gives them.
  template <class Record>
  std::string ReadBothWays(const std::string& keyword, const std::string& tail) {
    std::string plain = "*KEYWORD\n" + keyword + "\n";
    std::string general = plain;
    for (const std::string& card : cards_) {
      plain += card + '\n';
      general += "$ c\n" + card + '\n';
    }
    const std::string records = MeshText(Read(general + tail));
    const std::vector<std::uint32_t> told = MessageIds();
    EXPECT_EQ(MeshText(Read(plain + tail)), records);
    EXPECT_EQ(MessageIds(), told);
    MeshPool<Record>& pool = PoolOf<Record>();
    for (const Record& record : pool) {
      if (record.id == 0 || pool.Find(record.id) != &record) continue;
      EXPECT_EQ(pool.LineOf(record), line_of_id_.at(record.id)) << record.id;
    }
    return records;
  }

  template <class Record>
  MeshPool<Record>& PoolOf() {
    if constexpr (std::is_same_v<Record, DynaNODE>) {
      return model_->mesh.nodes;
    } else {
      return model_->mesh.elements<Record>();
    }
  }

  std::vector<std::string> cards_;
  std::map<std::uint32_t, std::uint32_t> line_of_id_;
};

TEST_F(PlainCards, OfNodes) {
  const auto node = [](auto id, auto x, auto y, auto z) {
    return Printf("%8s%16s%16s%16s", Printf("%u", id), x, y, z);
  };
  for (std::uint32_t id = 1; id <= 5000; ++id) {
    Add(id, node(id, Printf("%.7f", id * 1.0371), Printf("%.7f", -0.9713 * id), "0.0") +
                (id > 4000 ? std::string("       0       0").substr(0, id % 3 * 8) : ""));
  }
  const std::pair<std::uint32_t, std::string> odd_cards[] = {
      {5001, node(5001, "1.5E+03", "-2.5e-4", "7")},
      {5002, node(5002, "1.0D+03", "-.5", "12345678.125")},
      {5003, node(5003, "1.", "", "2.0")},
      {5004, node(5004, "1.5", "2.5", "3.5") + "\r"},
      {5005, node(5005, "1.5", "2.5", "3.5") + "    "},
      {5006, node(5006, "1.5", "2.5", "3.5") + "       7       2"},
      {5007, node(5007, "1.5", "2.5", "3.5") + ","},
      {0, node(0, "1.5", "2.5", "3.5")},
      {5008, node(5008, "1.5", "2.5", "3.5") + "\t"},
      {5009, "5009,1.5,2.5,3.5"},
      {5010, node(5010, "0.1234567890123", "-0.0", "1e-30")},
      {5001, node(5001, "9.5", "9.5", "9.5")},
      {5011, node(5011, "1.5", "2.5", "3.5")},
      {5012, Printf("%-8u", 5012) + node("", "1.5", "2.5", "3.5").substr(8)},
      {5013, node(5013, "1.5", "2.5", "3.5")},
      // Codes of 0, as writers give them, fix nothing; any other is kept.
      {5014, node(5014, "1.5", "2.5", "3.5") + "       0       0"},
      {5015, node(5015, "1.5", "2.5", "3.5") + "       0"},
      {5016, node(5016, "1.5", "2.5", "3.5") + "       0       1"},
      {5017, node(5017, "1.5", "2.5", "3.5") + "       0       0"},
      {5018, node(5018, "1.5", "2.5", "3.5") + "               0"},
      {5019, node(5019, "1.5", "2.5", "3.5") + "      00       0"},
      {5020, node(5020, "1.5", "2.5", "3.5") + "       0       0       0"},
      {5021, node(5021, "1.5", "2.5", "3.5") + "       0       0 "},
      {5022, node(5022, "1.5", "2.5", "3.5") + "       0      0\r"},
      {5023, node(5023, "1.5", "2.5", "3.5") + "       0       0"},
  };
  for (const auto& [id, card] : odd_cards) Add(id, card);
  line_of_id_[6000] = static_cast<std::uint32_t>(cards_.size() + 4);
  // Another keyword ends the last run.
  const std::string records = ReadBothWays<DynaNODE>(
      "*NODE", "*NODE\n" + node(6000, "1.0", "2.0", "3.0") + "\n*END\n");
  // The records are too many to print when these fail.
  EXPECT_TRUE(Contains(records, "node 5023 position=1.5,2.5,3.5\nnode 6000 "));
  EXPECT_TRUE(Contains(records, "node 5016 position=1.5,2.5,3.5 rotational_constraint=1\n"));
  EXPECT_TRUE(Contains(records, "node 5006 position=1.5,2.5,3.5 translational"));
}

// Long runs of plain node and element cards are converted in pieces on several threads. Wherever
// an odd card falls among the pieces, the records, their lines and the messages are those of one
// thread.
TEST_F(PlainCards, ManyThreadsReadWhatOneThreadReads) {
  const auto node = [](auto id, auto x, auto y, auto z) {
    return Printf("%8s%16s%16s%16s", Printf("%u", id), x, y, z);
  };
  const std::string odd_cards[] = {
      node(7, "1.5E+03", "-2.5e-4", "7"),
      node(7, "1.5", "2.5", "3.5") + "\r",
      node(7, "1.5", "2.5", "3.5") + "       7       2",
      node(7, "1.5x", "2.5", "3.5"),
      node(0, "1.5", "2.5", "3.5"),
      "7,1.5,2.5,3.5",
      "$ a comment",
      node(7, "1.5", "2.5", "3.5") + "       0      0\r",
      "",
      node(7, "1.5", "2.5", "3.5") + "\t",
  };
  std::string deck = "*KEYWORD\n*NODE\n";
  for (std::uint32_t i = 1; i <= 40000; ++i) {
    if (i % 997 == 0) {
      deck += odd_cards[(i / 997) % std::size(odd_cards)] + '\n';
      continue;
    }
    // Stretches of codes of 0, and of pairs of line ends.
    const std::string codes =
        (i / 4000) % 3 == 1 ? std::string("       0       0").substr(0, i % 3 * 8) : "";
    deck += node(i, Printf("%.7f", i * 1.0371), Printf("%.7f", -0.9713 * i), "0.0") + codes +
            ((i / 4000) % 3 == 2 ? "\r\n" : "\n");
  }
  // Shells of three and four nodes, six-node ones, and solids of each shape, among odd cards.
  const std::string odd_elements[] = {
      Printf("%8d%8d%8d%8d%8d%8d", 0, 1, 1, 2, 3, 4),
      Printf("%8d%8d%8d%8d%8d%8d\r", 7, 1, 1, 2, 3, 4),
      Printf("%8d%8d%8d%8d%8d%8d   x", 7, 1, 1, 2, 3, 4),
      "7,1,1,2,3,4",
      Printf("%8d%8d%8d%8d%8d%8d%8d%8d%8d%8d", 7, 1, 1, 2, 3, 3, 5, 6, 7, 7),
      Printf("%8d%8d%8d%8d%8d", 7, 1, 1, 2, 3),
      "$ a comment",
  };
  for (const char* keyword : {"*ELEMENT_SHELL", "*ELEMENT_SOLID"}) {
    deck += std::string(keyword) + '\n';
    for (std::uint32_t i = 1; i <= 30000; ++i) {
      if (i % 1009 == 0) {
        deck += odd_elements[(i / 1009) % std::size(odd_elements)] + '\n';
        continue;
      }
      const std::uint32_t n = i % 5000 + 1;
      deck += i % 3 == 0   ? Printf("%8u%8d%8u%8u%8u%8u", i, 1, n, n + 1, n + 2, n + 2)
              : i % 3 == 1 ? Printf("%8u%8d%8u%8u%8u%8u%8u%8u%8u%8u", i, 2, n, n + 1, n + 2,
                                    n + 3, n + 4, n + 5, n + 6, n + 7)
                           : Printf("%8u%8d%8u%8u%8u%8u", i, 3, n, n + 1, n + 2, n + 3);
      deck += (i / 4000) % 2 == 1 ? "\r\n" : "\n";
    }
  }
  deck += "*END\n";
  const auto read = [&](std::size_t threads) {
    CardCrew::Get().SetThreadCount(threads);
    // A line a record, then a line a message.
    const std::string records = MeshText(Read(deck));
    std::vector<std::string> lines;
    for (const std::string_view line : Split(records, '\n')) lines.emplace_back(line);
    for (const DynaNODE& node : model_->mesh.nodes) {
      lines.push_back(Printf("%u at %u", node.id, model_->mesh.nodes.LineOf(node)));
    }
    const auto& shells = model_->mesh.elements<ElemShell>();
    for (const ElemShell& shell : shells) {
      lines.push_back(Printf("shell %u at %u", shell.id, shells.LineOf(shell)));
    }
    const auto& solids = model_->mesh.elements<ElemSolid>();
    for (const ElemSolid& solid : solids) {
      lines.push_back(Printf("solid %u at %u", solid.id, solids.LineOf(solid)));
    }
    for (const zwReaderMessage& message : GetDynaReaderMessages()) {
      if (message.level == MessageLevel::kInformation) continue;
      lines.push_back(Printf("%u %s:%u %s", message.id, std::string(message.fileName).c_str(),
                             message.line, std::string(message.text).c_str()));
    }
    return lines;
  };
  const std::vector<std::string> one = read(1);
  const std::vector<std::string> eight = read(8);
  CardCrew::Get().SetThreadCount(0);
  ASSERT_GT(one.size(), 190000u);
  EXPECT_THAT(MessageIds(), testing::Not(IsEmpty()));
  // The first line that differs, rather than all of both.
  ASSERT_EQ(eight.size(), one.size());
  const auto [eights, ones] = std::ranges::mismatch(eight, one);
  EXPECT_TRUE(eights == eight.end()) << *eights << "\nwhere one thread gives\n" << *ones;
}

TEST_F(PlainCards, OfShells) {
  const auto shell = [](std::uint32_t id, std::string_view nodes) {
    return Printf("%8u%8u", id, 1 + id % 3) + std::string(nodes);
  };
  for (std::uint32_t id = 1; id <= 6000; ++id) {
    Add(id, shell(id, Printf("%8u%8u%8u%8u", id, id + 1, id + 1002, id + 1001)));
  }
  const std::pair<std::uint32_t, std::string> odd_cards[] = {
      {6001, shell(6001, "      11      12      13  14")},
      {6002, shell(6002, "      11      12      13      14        ")},
      {6003, shell(6003, "      11      12      13      14\r")},
      {6004, shell(6004, "      11      12      13      14       0       0       0       0")},
      {6005, shell(6005, "      11      12      13      14      15      16")},
      {6006, shell(6006, "      11      12      13      14      15      16      17      18")},
      {6007, shell(6007, "      11      12      13      14      15      16      17      18      19")},
      {6008, shell(6008, "      11")},
      {6009, shell(6009, "      11      12      13      14,")},
      {6010, shell(6010, "      11      1x      13      14")},
      {0, shell(0, "      11      12      13      14")},
      {6011, Printf("%8u%8u", 6011, 0) + "      11      12      13      14"},
      {6012, shell(6012, "      11       0      13      14")},
      {6013, shell(6013, "      11      12      13      14\t")},
      {6014, "6014,1,11,12,13,14"},
      {6001, shell(6001, "      21      22      23      24")},
      {6015, shell(6015, "      11      12      13      13")},
      {6016, shell(6016, "      11      12      13      14")},
  };
  for (const auto& [id, card] : odd_cards) Add(id, card);
  // As writers give the unused nodes: a run of cards whose N5 to N8, or any node but N1, are 0.
  for (std::uint32_t id = 6101; id <= 6300; ++id) {
    Add(id, shell(id, Printf("%8u%8u%8u%8u", id, id + 1, id + 1002, id % 7 == 0 ? 0 : id + 1001) +
                          std::string(id % 3 == 0 ? "" : "       0       0       0       0")));
  }
  Add(6301, shell(6301, "       0      12      13      14       0       0       0       0"));
  Add(6302, shell(6302, "      11      12      13      14       0       0       0       0"));
  line_of_id_[7000] = static_cast<std::uint32_t>(cards_.size() + 4);
  const std::string records = ReadBothWays<ElemShell>(
      "*ELEMENT_SHELL", "*ELEMENT_SHELL_THICKNESS\n" + shell(7000, "       1       2       3       4") +
                            "\n1.5\n*END\n");
  // The records are too many to print when these fail.
  EXPECT_TRUE(Contains(records, "shell 6016 part_id=2 nodes=11,12,13,14\n"));
  EXPECT_TRUE(Contains(records, "shell 6302 part_id=3 nodes=11,12,13,14\nshell 7000 "));
  EXPECT_TRUE(Contains(records, "shell 6007 part_id=2 nodes=11,12,13,14,15,16,17,18 options=128"));
}

TEST_F(PlainCards, OfSolids) {
  const auto solid = [](std::uint32_t id, std::string_view nodes) {
    return Printf("%8u%8u", id, 2) + std::string(nodes);
  };
  for (std::uint32_t id = 1; id <= 3000; ++id) {
    std::string nodes;
    for (std::uint32_t node = 0; node < 8; ++node) nodes += Printf("%8u", id + node * 3001);
    Add(id, solid(id, nodes));
  }
  const std::pair<std::uint32_t, std::string> odd_cards[] = {
      {3001, solid(3001, "       1       2       3       4")},
      {3002, solid(3002, "       1       2       3       4       5       5       6       6")},
      {3003, solid(3003, "")},
      {0, "       1       2       3       4       5       6       7       8"},
      {3004, solid(3004, "       1       2       3       4       5       6       7       0")},
      {3007, solid(3007, "       1       0       3       4       5       0       7       0")},
      {3008, solid(3008, "       0       2       3       4       5       6       7       8")},
      {3009, solid(3009, "       1       2       3       4       5       6       7       8")},
      {3010, solid(3010, "       1       2       3       4       5       6       7       8")},
      {3005, solid(3005, "       1       2       3       4       5       6       7       8   ")},
      {3006, solid(3006, "       1       2       3       4       5       6       7       8")},
  };
  for (const auto& [id, card] : odd_cards) Add(id, card);
  line_of_id_[4000] = static_cast<std::uint32_t>(cards_.size() + 4);
  const std::string records = ReadBothWays<ElemSolid>(
      "*ELEMENT_SOLID", "*ELEMENT_SOLID_ORTHO\n" + solid(4000, "       1       2       3       4") +
                            "\n1.0,0.0,0.0\n0.0,1.0,0.0\n*END\n");
  // A card of the second form takes the next line for its nodes.
  EXPECT_TRUE(Contains(records, "solid 3002 part_id=2 nodes=1,2,3,4,5,5,6,6\n"
                                "solid 3003 part_id=2 nodes=1,2,3,4,5,6,7,8\n"));
  EXPECT_TRUE(Contains(records, "solid 3010 part_id=2 nodes=1,2,3,4,5,6,7,8\nsolid 4000 "));
  // Nodes after N1 may be 0; a card without N1 takes the next line for its nodes.
  EXPECT_TRUE(Contains(records, "solid 3007 part_id=2 nodes=1,0,3,4,5,0,7\n"
                                "solid 3008 part_id=2 nodes=3009,2,1,2,3,4,5,6,7,8\nsolid 3010 "));
}

// Data behind the last field of any card is told once for its keyword, at its first line; blanks,
// commas and zeros are no data. What stands past the line's 80 columns is told on its own.
TEST_F(DynaDeck, DataBehindTheLastFieldOfACardIsTold) {
  // Without its line end.
  const auto node = [](Form form) {
    const std::string cards = Render("*NODE\niRRRii 1,0,0,0,0,0", form);
    return cards.substr(0, cards.size() - 1);
  };
  struct Case {
    std::string deck;
    std::uint32_t line;  ///< 0: nothing is told
    std::string_view data;
  };
  const Case kCases[] = {
      {"*NODE\n1,0,0,0,0,0,77\n2,0,0,0\n3,0,0,0,0,0,78\n", 2,
       "77 (2 lines). They are 1 at line 2 and 3 at line 4."},
      {"*ELEMENT_SHELL\n1,1,1,2,3,4,0,0,0,0,55\n2,1,1,2,3,4\n3,1,1,2,3,4,0,0,0,0,56\n", 2,
       "55 (2 lines). They are 1 at line 2 and 3 at line 4."},
      {node(Form::kStandard) + "      77\n", 2, "77"},
      {node(Form::kStandard) + "        88\n", 0, ""},
      {"*KEYWORD LONG=Y\n" + node(Form::kLong) + "     99\n", 3, "99"},
      {"*NODE\n1,0,0,0,0,0,0,,0.0,\n1,0,0,0,\n", 0, ""},
      {"*ELEMENT_SHELL\n1,1,1,2,3,4,0,0,0,0,55\n", 2, "55"},
      {"*ELEMENT_SHELL_THICKNESS\n1,1,1,2,3,4\n1.0,1.0,1.0,1.0,0.0,5.5\n", 3, "5.5"},
      {"*ELEMENT_SOLID\n2,1,1,2,3,4,1,2,3,4,66\n", 2, "66"},
      {"*ELEMENT_SOLID_ORTHO\n2,1,1,2,3,4,5,6,7,8\n1,0,0\n0,1,0,6\n", 4, "6"},
      {"*ELEMENT_SOLID\n2,1\n1,2,3,4,5,6,7,8,0,0,9\n", 3, "9"},
      {"*ELEMENT_TSHELL_COMPOSITE\n1,1,1,2,3,4,5,6,7,8\n4,0.2,90,,5,0.3,45,,7\n", 3, "7"},
      {"*ELEMENT_BEAM_OFFSET\n1,1,1,2\n0,0,0,0,0,0,3\n", 3, "3"},
      {"*ELEMENT_DISCRETE_LCO\n1,1,1,2\n1,2,3\n", 3, "3"},
      {"*ELEMENT_SEATBELT\n1,1,1,2,0,0.0,3,4,x\n", 2, "x"},
      {"*ELEMENT_SPH\n1,1,1.0,0,5\n", 2, "5"},
      {"*ELEMENT_PLOTEL\n1,1,2,3\n", 2, "3"},
  };
  for (const Case& test : kCases) {
    Read(test.deck + "*END\n");
    std::vector<std::tuple<MessageLevel, std::string, std::uint32_t>> told;
    for (const zwReaderMessage& message : Messages()) {
      // The plies of composite thick shells are told apart, and so is data past the columns.
      if (message.id != 100330 && message.id != 100351) {
        told.emplace_back(message.level, message.text, message.line);
      }
    }
    if (test.line == 0) {
      EXPECT_THAT(told, IsEmpty()) << test.deck;
    } else {
      // The deck's last keyword, whose line has no options.
      const std::string deck = "\n" + test.deck;
      const std::size_t name = deck.rfind("\n*") + 1;
      const std::string text =
          Printf("Keyword %s: the data after the last field of the card is ignored: %s",
                 deck.substr(name, deck.find('\n', name) - name), test.data);
      EXPECT_THAT(told, ElementsAre(std::tuple(MessageLevel::kWarning, text, test.line)))
          << test.deck;
    }
  }
}

// A refused field gives nothing: its leading number is not what the deck means, and its node is
// left out.
TEST_F(DynaDeck, BadFieldsAreReportedAndLeaveTheirNodesOut) {
  Read(R"(*NODE
    12.7            1.5x         7.-1        1e999
  1.0e+3         1.0 2.0
3000000000,1.0
-4,abc-3
5,&p
)");
  // A card whose own id is refused makes nothing: neither a node 2147483647 nor a node 0. Nodes 12
  // and 1000, of refused coordinates, are left out, and so is node 5, whose X a parameter that
  // the deck lacks gives no value.
  EXPECT_EQ(MeshText(*model_), "\n");
  // A field refused on more than one card is told at the first, with the count of all.
  EXPECT_THAT(MessageIds(), ElementsAre(100374, 100102, 100373, 100323, 109999));
  EXPECT_EQ(Messages()[0].line, 2u);
  EXPECT_EQ(Messages()[0].context1, "*NODE");
  EXPECT_THAT(Messages().back().text,
              testing::HasSubstr("name p, referred in field X of *NODE 5 on line 6"));
}

// A refused field is quoted as the card gives it, its inner blanks kept. A line of fixed columns
// that holds a comma is told once, before what it refuses: it is not read between its commas.
TEST_F(DynaDeck, ARefusedFieldIsQuotedAsWrittenAndAMixedLineIsTold) {
  const auto told = [this] {
    std::vector<std::string> texts;
    for (const zwReaderMessage& message : Messages()) {
      texts.push_back(Printf("%u %u %s", message.line, message.id, message.text));
    }
    return texts;
  };
  Read("*NODE\n       1           x 0.0\n       3             1.0,2.0,3.0\n5,1.0,2.0,3.0\n");
  EXPECT_THAT(
      told(),
      ElementsAre(testing::HasSubstr("2 100102 A real number is expected, but is not valid: "
                                     "x 0.0 in field X of *NODE 1"),
                  testing::HasSubstr("3 100115 The line is read in fixed columns, as no comma "
                                     "stands in its first 12 columns"),
                  testing::HasSubstr("3 100102 A real number is expected, but is not valid: "
                                     ",2.0,3.0 in field Y of *NODE 3")));
  // Read alone: behind the cards above, its refused X and Y would be counted in their messages.
  Read("*NODE\n       4        1.0  2.0,3.0,4.0\n");
  EXPECT_THAT(told(),
              ElementsAre(testing::HasSubstr("2 100115 The line is read in fixed columns"),
                          testing::HasSubstr("2 100102 A real number is expected, but is not "
                                             "valid: 1.0  2.0 in field X of *NODE 4"),
                          testing::HasSubstr("2 100102 A real number is expected, but is not "
                                             "valid: ,3.0,4.0 in field Y of *NODE 4")));
}

// On a free line blanks part the fields as commas do, as on the cards that descriptors read:
// "1 2" is no node 12, nor "2.0 3.0" a coordinate 2.03. An inline expression keeps its own. As the
// fields behind such a blank are not those that the commas give, the card is told, once, by the
// field that takes the value behind it.
TEST_F(DynaDeck, OnAFreeLineBlanksPartTheFieldsAndAreTold) {
  EXPECT_EQ(MeshText(Read("*PARAMETER\nRx,2.5\n*NODE\n1, 1.0 ,2.0 3.0\n2,\t<max(x, 3)> 4.0,\n"
                          "3 , 1.0 , 2.0 ,\t3.0\n*ELEMENT_SHELL\n7,1,1 2,3,4\n8, 1, 1 2 3 4\n")),
            "\nnode 1 position=1,2,3\nnode 2 position=3,4\nnode 3 position=1,2,3\n"
            "shell 7 part_id=1 nodes=1,2,3,4\nshell 8 part_id=1 nodes=1,2,3,4\n");
  std::vector<std::string> told;
  for (const zwReaderMessage& message : Messages()) {
    EXPECT_EQ(message.level, MessageLevel::kWarning);
    told.push_back(Printf("%u %u %s", message.line, message.id,
                          message.text.view().substr(message.text.view().find(": ") + 2)));
  }
  EXPECT_THAT(told,
              ElementsAre("4 100116 \"2.0 3.0\" gives 2 values, and the second is read as field Z "
                          "of *NODE 1",
                          "5 100116 \"<max(x, 3)> 4.0\" gives 2 values, and the second is read as "
                          "field Y of *NODE 2",
                          // Shell 8's N2 is parted as shell 7's, and counted with it.
                          "8 100327 \"1 2\" gives 2 values, and the second is read as field N2 of "
                          "*ELEMENT_SHELL 7; the same field is parted so on 2 lines in all, this "
                          "one and those behind it. They stand at line 8 and at line 9."));
}

// The same in every form of card: wide fields, fields of 10 columns for integers, a tab for the
// blank, a card past the first line of its record; a line read in its columns is told otherwise.
TEST_F(DynaDeck, ABlankThatPartsAFreeFieldIsToldInEveryFormOfCard) {
  const struct {
    std::string deck;
    std::string told;  ///< line, id and what the message says of the field
  } cases[] = {
      {"*NODE +\n1,1.0 2.0,3.0\n",
       "2 100116 \"1.0 2.0\" gives 2 values, and the second is read "
       "as field Y of *NODE 1"},
      {"*ELEMENT_SHELL %\n7,1 1,2,3,4\n",
       "2 100116 \"1 1\" gives 2 values, and the second is "
       "read as field N1 of *ELEMENT_SHELL 7"},
      {"*ELEMENT_SHELL\n8, 1, 1 2 3 4\n",
       "2 100116 \"1 2 3 4\" gives 4 values, and the second is read as field N2 of "
       "*ELEMENT_SHELL 8"},
      {"*NODE\n5,1.0\t2.0,3.0, 0 ,0\n",
       "2 100116 \"1.0<tab>2.0\" gives 2 values, and the second "
       "is read as field Y of *NODE 5"},
      {"*ELEMENT_SHELL_THICKNESS\n7,1,1,2,3,4\n1.0 1.5,1.0,1.0\n",
       "3 100116 \"1.0 1.5\" gives 2 values, and the second is read as field THIC2 of "
       "*ELEMENT_SHELL_THICKNESS 7"},
      {"*NODE\n       3             1.0,2.0 3.0\n",
       "2 100115 The line is read in fixed columns, as no comma stands in its first 12 columns, so "
       "a field that holds one is refused: "},
  };
  for (const auto& [deck, expected] : cases) {
    Read(deck);
    const std::vector<zwReaderMessage> messages = Messages();
    ASSERT_FALSE(messages.empty()) << deck;
    const zwReaderMessage& first = messages.front();
    const std::string_view text =
        first.id == 100116 ? first.text.view().substr(first.text.view().find(": ") + 2)
                             : first.text.view();
    EXPECT_THAT(Printf("%u %u %s", first.line, first.id, text), testing::StartsWith(expected))
        << deck;
    // Values as read: only the line read in its columns refuses what holds a comma.
    if (first.id != 100116) continue;
    for (const zwReaderMessage& message : messages)
      EXPECT_EQ(message.level, MessageLevel::kWarning);
  }
}

// An id with text behind its number is no id: its card makes nothing, in either form of line,
// where a node or element 2 would stand for it. The codes of a node card taken back go with it,
// and do not pass to the node read into the place of its record.
TEST_F(DynaDeck, AnIdWithTextBehindItsNumberMakesNothing) {
  Read(R"(*NODE
2x,1.0,0,0,7,7
      3x     1.0
       4     1.0
*ELEMENT_SHELL
2x,1,4,4,4,4
      3x       1       4       4       4       4
       5       1       4       4       4       4
)");
  EXPECT_EQ(MeshText(*model_), "\nnode 4 position=1\nshell 5 part_id=1 nodes=4,4,4,4\n");
  // Each keyword's two refused ids are told at the first, with their count.
  EXPECT_THAT(MessageIds(), ElementsAre(100373, 100323, 100373, 100323));
}

TEST_F(DynaDeck, FieldsTakeParametersWhereverTheyAreDeclared) {
  const std::string parameters = "*PARAMETER\nRx,2.5,Ipid,7,Rn,3.9\n";
  const std::string mesh = R"(*NODE
       1              &x             -&x       <x*2.0+1>
*ELEMENT_SOLID
       1    &pid      &n       2       3       4       4       4       4       4
)";
  for (const std::string& deck : {parameters + mesh, mesh + parameters}) {
    EXPECT_EQ(MeshText(Read(deck)),
              "\nnode 1 position=2.5,-2.5,6\nsolid 1 part_id=7 nodes=3,2,3,4,4,4,4,4\n");
    // A node id keeps no link to its parameter, which here is no integer either.
    EXPECT_THAT(MessageIds(), ElementsAre(109998, 109998));
    const std::uint32_t solid_line = deck.starts_with("*PARAMETER") ? 6 : 4;
    for (const zwReaderMessage& message : Messages()) EXPECT_EQ(message.line, solid_line);
    const std::vector<ParameterUse>& uses = model_->parameters.FindParameter("pid", 0)->uses;
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].attribute_name.text(), "collector");
    EXPECT_EQ(uses[0].entity_id, 1u);
    EXPECT_EQ(model_->parameters.FindParameter("NPar_1", 0)->uses.at(0).attribute_name.text(),
              "globaly");
  }
}

// A line of commas takes a parameter in every field where a line of fixed columns does: its own id
// or a node given by "&eid" or "&n" is no refused field, which would leave the element out or
// make a triangle of a quadrangle.
TEST_F(DynaDeck, AFreeLineTakesParametersWhereAFixedOneDoes) {
  const std::string parameters = "*PARAMETER\nIeid,7,In,4\n";
  const std::string mesh = "*NODE\n&n,0.0,1.0,0.0\n*ELEMENT_SHELL\n&eid,1,1,2,3,&n\n";
  for (const std::string& deck : {parameters + mesh, mesh + parameters}) {
    SCOPED_TRACE(deck);
    EXPECT_EQ(MeshText(Read(deck)), "\nnode 4 position=0,1\nshell 7 part_id=1 nodes=1,2,3,4\n");
    // Ids keep no link to their parameter.
    EXPECT_THAT(MessageIds(), ElementsAre(109998, 109998, 109998));
  }
}

// A shell's nodes past the fourth come whole from every form of card: a field that waits for a
// parameter declared further on gets its value where the shell keeps it, and a refused field is
// named by its own place.
TEST_F(DynaDeck, AShellKeepsTheNodesPastItsFourthWhereverTheyComeFrom) {
  const std::string end = "*PARAMETER\nI A       1\nI B       5\n";
  const struct {
    std::string cards;
    std::string mesh;
    std::vector<std::string> told;  ///< line and text
  } cases[] = {
      // A node id keeps no link to its parameter (109998).
      {"       7       1      &A       2       3       4      &B       6       7       8\n"
       "       9       1      &A       2       3       4\n" +
           end,
       "shell 7 part_id=1 nodes=1,2,3,4,5,6,7,8\nshell 9 part_id=1 nodes=1,2,3,4\n",
       {"2 Parameter (&A) is not supported", "2 Parameter (&B) is not supported",
        "3 Parameter (&A) is not supported"}},
      // Only a field that waits gives the fifth node.
      {"       7       1       1       2       3       4      &B\n" + end,
       "shell 7 part_id=1 nodes=1,2,3,4,5\n",
       {"2 Parameter (&B) is not supported"}},
      {"       7       1       1       2       3       4       5       6\n"
       "       8       1       1       2       3       4       0       0       0       0\n"
       "       9       1       1       2       3       4\n",
       "shell 7 part_id=1 nodes=1,2,3,4,5,6 options=64\nshell 8 part_id=1 nodes=1,2,3,4\n"
       "shell 9 part_id=1 nodes=1,2,3,4\n",
       {}},
      // A refused node leaves its shell out.
      {"7,1,1,2,3,4,5,6x\n9,1,1,2,3,4,5,6,7,8\n",
       "shell 9 part_id=1 nodes=1,2,3,4,5,6,7,8 options=128\n",
       {"2 6x in field N6 of *ELEMENT_SHELL 7"}},
  };
  for (const auto& [cards, mesh, told] : cases) {
    SCOPED_TRACE(cards);
    EXPECT_THAT(MeshText(Read("*ELEMENT_SHELL\n" + cards)), testing::EndsWith("\n" + mesh));
    std::vector<std::string> texts;
    for (const zwReaderMessage& message : Messages()) {
      texts.push_back(Printf("%u %s", message.line, message.text));
    }
    std::vector<testing::Matcher<std::string>> expected;
    for (const std::string& each : told) {
      const std::size_t text = each.find(' ');
      expected.push_back(testing::AllOf(testing::StartsWith(each.substr(0, text + 1)),
                                        testing::HasSubstr(each.substr(text + 1))));
    }
    EXPECT_THAT(texts, testing::ElementsAreArray(expected));
  }
}

// A parameter that gives a node or element no id, part or node, at once or after the read, leaves
// it out, told once at its card: a record of part 0 or of a node 0 stands for what the deck never
// had. One declared further on gives the id at the end, to the record whose card named it.
TEST_F(DynaDeck, AParameterThatGivesARecordNoIdLeavesItOut) {
  const std::string nodes = "*NODE\n1\n2\n3\n4\n";
  const std::string shell = "*ELEMENT_SHELL\n       9       1       1       2       3       4\n";
  const struct {
    std::string deck;
    std::string mesh;
    std::vector<std::string> told;  ///< line, id and the end of the text
  } cases[] = {
      {nodes + "*ELEMENT_SHELL\n       7      &Q       1       2       3       4\n" + shell,
       "shell 9 part_id=1 nodes=1,2,3,4\n",
       {"7 100114 field PID of *ELEMENT_SHELL 7 names parameter Q, which is not declared"}},
      {nodes + "*ELEMENT_SHELL\n       7       1       1      &Q       3      &Q\n" + shell,
       "shell 9 part_id=1 nodes=1,2,3,4\n",
       {"7 100114 field N2 of *ELEMENT_SHELL 7 names parameter Q, which is not declared"}},
      {"*PARAMETER\nI Z       0\n" + nodes +
           "*ELEMENT_SHELL\n       7      &Z       1      &Z       3       4\n" + shell,
       "shell 9 part_id=1 nodes=1,2,3,4\n",
       {"9 100114 field PID of *ELEMENT_SHELL 7 names parameter Z, whose value is 0, which is no "
        "id"}},
      {"*NODE\n      &Q             1.0\n       5             2.0\n",
       "node 5 position=2\n",
       {"2 100114 field NID of *NODE names parameter Q, which is not declared"}},
      // Its own card tells the refused value; the elements tell what it leaves out.
      {"*PARAMETER\nI P       1x\n" + nodes + "*ELEMENT_SHELL\n7,&P,1,2,3,4\n" + shell +
           "*ELEMENT_BEAM\n       8      &Z       1       2\n*PARAMETER\nI Z       0\n",
       "shell 9 part_id=1 nodes=1,2,3,4\n",
       {"2 100101 1x in the value of parameter P",
        "9 100114 field PID of *ELEMENT_SHELL 7 names parameter P, which has no value",
        "13 100114 field PID of *ELEMENT_BEAM 8 names parameter Z, whose value is 0, which is no "
        "id"}},
      // A node 0 is no node, as a blank field gives: a slot that the shape may not need.
      {nodes + "*ELEMENT_BEAM\n       8       1       1       2      &Z\n*PARAMETER\nI Z       0\n",
       "beam 8 part_id=1 nodes=1,2 releases=-,-,-,-,-\n",
       {"7 109998 for integer field on line 7, for file deck.k."}},
      // The refused card's field that waits for L does not write to the node read after it.
      {"*NODE\n       0              &L\n      &N             2.0\n       5             3.0\n"
       "*ELEMENT_SHELL_DOF\n9,1,1,2,3,4\n,,&L,&L,&L,&L\n*PARAMETER\nI N       4\nR L       9.0\n",
       "node 4 position=2\nnode 5 position=3\nshell 9 part_id=1 nodes=1,2,3,4 options=256\n",
       {"2 100322 0", "5 100315 of their extra degrees of freedom are not kept",
        // A node id keeps no link to its parameter.
        "3 109998 for integer field on line 3, for file deck.k."}},
      // Each other use of the name is told as well. A node of a coordinate that the name gives no
      // value is left out, as one of a refused coordinate is: it would stand at the default.
      {"*NODE\n1\n2\n3\n       4              &Q\n*PART\npart\n&Q,1,1\n" + shell,
       "node 1\nnode 2\nnode 3\nshell 9 part_id=1 nodes=1,2,3,4\n",
       {"5 109999 referred in field X of *NODE 4 on line 5 for file deck.k, not found in the "
        "model; each instance that names it is left out.",
        "8 100113 field PID of *PART (part) names parameter Q, which is not declared"}},
  };
  for (const auto& [deck, mesh, told] : cases) {
    SCOPED_TRACE(deck);
    EXPECT_THAT(MeshText(Read(deck)), testing::EndsWith("\n" + mesh));
    std::vector<testing::Matcher<std::string>> expected;
    for (const std::string& each : told) {
      const std::size_t text = each.find(' ', each.find(' ') + 1);
      expected.push_back(testing::AllOf(testing::StartsWith(each.substr(0, text)),
                                        testing::EndsWith(each.substr(text))));
    }
    std::vector<std::string> errors;
    for (const zwReaderMessage& message : Messages()) {
      errors.push_back(Printf("%u %u %s", message.line, message.id, message.text));
    }
    EXPECT_THAT(errors, testing::UnorderedElementsAreArray(expected));
  }
  EXPECT_EQ(model_->mesh.nodes.Find(4), nullptr);
}

// A comma within "<...>" parts the arguments of a function, not the fields of the line.
TEST_F(DynaDeck, InlineExpressionsReadAlikeInFixedAndFreeLines) {
  const std::string parameters = "*PARAMETER\nRx,2.5,Ipid,7\n";
  const std::string_view lines[] = {
      "       1       <x*2>      <max(x,3)>            -&x\n"
      "*ELEMENT_BEAM\n       1<pid-1>        1       1\n",
      "1,<x*2>,<max(x,3)>,-&x\n*ELEMENT_BEAM\n1,<pid-1>,1,1\n",
      "1, <x*2> , <max(x, 3)>,-&x\n*ELEMENT_BEAM\n1,<pid-1>,1,1,\n",
  };
  for (const std::string_view mesh : lines) {
    SCOPED_TRACE(mesh);
    EXPECT_EQ(MeshText(Read(parameters + "*NODE\n" + std::string(mesh))),
              "\nnode 1 position=5,3,-2.5\nbeam 1 part_id=6 nodes=1,1 releases=-,-,-,-,-\n");
    EXPECT_THAT(MessageIds(), IsEmpty());
  }
}

// As Fortran reads them: a power before its sign and from the right, D exponents as E ones.
TEST_F(DynaDeck, ParameterExpressionsReadAsFortranDoes) {
  const struct {
    std::string_view expression;
    std::string_view position;
  } cases[] = {
      {"-T1**2", "-4"},         {"1.0D+3", "1000"},     {"T1**-1", "0.5"},   {"2**3**2", "512"},
      {"-(T1)**2", "-4"},       {"1.5d-3*D1", "0.003"}, {"1D3+ADD", "1003"}, {"-T1**2*3", "-12"},
      {"abs(T1)*-T1**2", "-8"}, {"T1*-T1**2", "-8"},    {"(-T1)**2", "4"},   {"-T1*T1", "-4"},
  };
  for (const auto& [expression, position] : cases) {
    SCOPED_TRACE(expression);
    const std::string deck = Printf(
        "*PARAMETER\nR T1             2.0RD1              2.0RADD             3.0\n"
        "*PARAMETER_EXPRESSION\nR X       %s\n*NODE\n       1              &X%16s\n",
        expression, "<" + std::string(expression) + ">");
    EXPECT_EQ(MeshText(Read(deck)), Printf("\nnode 1 position=%s,%s\n", position, position));
  }
}

// A node's coordinates are kept packed: a parameter declared later is written to its own axis of
// its own node, and leaves the other axes and the nodes around it as they were read.
TEST_F(DynaDeck, NodeCoordinatesKeepTheirPlaceForParametersDeclaredLater) {
  std::string deck = "*NODE\n";
  for (int id = 1; id <= 1100; ++id) {
    AppendPrintf(deck, id % 3 == 0 ? "%d,&x,-&y,&z\n" : "%8d%16.1f%16.1f%16.1f\n", id, 0.5 * id,
                 -1.0 * id, 2.0 * id);
  }
  deck += "*PARAMETER\nRx,1.25\nRy,-2.5\nRz,3e10\n";
  const std::string text = MeshText(Read(deck));
  EXPECT_THAT(MessageIds(), IsEmpty());
  for (int id = 1; id <= 1100; ++id) {
    const std::string node = id % 3 == 0 ? Printf("node %d position=1.25,2.5,30000000000\n", id)
                                          : Printf("node %d position=%.12g,%.12g,%.12g\n", id,
                                                   0.5 * id, -1.0 * id, 2.0 * id);
    ASSERT_THAT(text, testing::HasSubstr(node));
  }
}

TEST_F(DynaDeck, ShellCardsKeepTheirPlaceForParametersDeclaredLater) {
  // The further cards of many shells, each filled in only when its parameter comes.
  std::string deck = "*ELEMENT_SHELL_THICKNESS_OFFSET\n";
  for (int id = 1; id <= 100; ++id) AppendPrintf(deck, "%d,1,1,2,3,4\n&t,,&t\n-&t\n", id);
  deck += "*ELEMENT_SHELL\n101,1,1,2,3,4\n*PARAMETER\nRt,1.5\n";
  const std::string text = MeshText(Read(deck));
  EXPECT_THAT(MessageIds(), IsEmpty());
  for (int id = 1; id <= 100; ++id) {
    ASSERT_THAT(text, testing::HasSubstr(Printf(
                          "shell %d part_id=1 nodes=1,2,3,4 options=18 thickness=1.5,-,1.5,- "
                          "beta=- offset=-1.5\n",
                          id)));
  }
  EXPECT_THAT(text, testing::EndsWith("shell 101 part_id=1 nodes=1,2,3,4\n"));
}

TEST_F(DynaDeck, ABeltsSlackTellsItsParameterHowManyNodesTheBeltHas) {
  Read("*PARAMETER\nRs,0.5\n*ELEMENT_SEATBELT\n1,2,3,4,5,&s,6,7\n2,2,3,4,5,&s\n");
  EXPECT_THAT(MessageIds(), IsEmpty());
  const std::vector<ParameterUse>& uses = model_->parameters.FindParameter("s", 0)->uses;
  ASSERT_EQ(uses.size(), 2u);
  for (const ParameterUse& use : uses) {
    EXPECT_EQ(use.attribute_id, 2834u);
    EXPECT_EQ(use.entity_type, 2u);
  }
  EXPECT_EQ(uses[0].entity_id, 1u);
  EXPECT_EQ(uses[0].entity_sub_type, 2u);
  EXPECT_EQ(uses[1].entity_sub_type, 1u);
}

TEST_F(DynaDeck, CommentsGiveTheHeaderAndAssembliesButEncipheredLinesNothing) {
  Read(R"($ first
$
*KEYWORD LONG=Y
$TQASSEM        5       3Wheel, front
$TQASSEM_IDS       10       0              11
*NODE
-----BEGIN PGP MESSAGE-----
hQEMA65
-----END PGP MESSAGE-----
1,1.0
*END
*NODE
2,1.0
$TQASSEM        6       1Car
$TQASSEM_ASSEM_IDS        5
)");
  EXPECT_THAT(model_->header_lines.Lines(), ElementsAre(" first"));
  EXPECT_EQ(MeshText(*model_), "\nnode 1 position=1\n");
  ASSERT_EQ(model_->assemblies.size(), 2u);
  const TQAssembly& wheel = model_->assemblies[0];
  EXPECT_EQ(std::tie(wheel.id, wheel.color, wheel.name), std::tuple(5u, 3u, "Wheel, front"));
  EXPECT_THAT(wheel.components, ElementsAre(10, 11));
  EXPECT_THAT(model_->assemblies[1].assemblies, ElementsAre(5));
}

TEST_F(DynaDeck, APreProcessorTrailerEndsItsFileAsEndWould) {
  Write("part.k", "*NODE\n2,2.0\n<MassAdjustments>\n  <mass>1</mass>\n</MassAdjustments>\n");
  Read("*INCLUDE\npart.k\n*NODE\n1,1.0\n<ProductDef>\n<a>x</a>\n</ProductDef>\n*NODE\n3,3.0\n");
  EXPECT_EQ(MeshText(*model_), "\nnode 1 position=1\nnode 2 position=2\n");
  EXPECT_THAT(Messages(), IsEmpty());
}

// "7.85e-" would read as 7.85, a million times the 7.85e-6 meant: a real is all of its field, as
// in the cards that descriptors read, in fixed columns and between commas.
TEST_F(DynaDeck, ARealWhoseExponentIsCutShortIsRefused) {
  const struct {
    const char* x;
    bool is_refused;
  } kReals[] = {{"7.85e-", true}, {"1.5-", true}, {"1.e", true},   {"2.0+", true},
                {"7.85-6", false}, {"7.85D-6", false}, {"1.", false}, {"-.5e+1", false}};
  for (const auto& [x, is_refused] : kReals) {
    SCOPED_TRACE(x);
    for (const char* form : {"*NODE\n%8s%16s\n", "*NODE\n%s,%s\n"}) {
      Read(Printf(form, "1", x));
      EXPECT_EQ(MessageIds(), is_refused ? std::vector<std::uint32_t>{100102}
                                         : std::vector<std::uint32_t>{});
    }
  }
}

// A sign holds no number, nor does a sign behind digits end one: "4-" is no node 4, and a lone
// "-" no 0 that turns a quadrangle into a triangle. Each is refused as a real field refuses it,
// in the node ids, the part and the codes of a node alike.
TEST_F(DynaDeck, ASignWithoutItsDigitsIsNoInteger) {
  for (const char* field : {"-", "+", "4-", "1+2", "."}) {
    SCOPED_TRACE(field);
    for (const char* form : {"*ELEMENT_SHELL\n       1       1       1       2       3%8s\n",
                             "*ELEMENT_SHELL\n1,1,1,2,3,%s\n",
                             "*NODE\n       1             0.0             0.0             0.0%8s\n",
                             "*NODE\n1,0.0,0.0,0.0,0,%s\n"}) {
      Read(Printf(form, field));
      EXPECT_THAT(MessageIds(), ElementsAre(100101)) << form;
    }
    // A refused part leaves the element out: it is not told as naming none.
    Read(Printf("*ELEMENT_SHELL\n1,%s,1,2,3,4\n", field));
    EXPECT_THAT(MessageIds(), ElementsAre(100101));
    EXPECT_EQ(MeshText(*model_), "\n");
  }
  // Nor is a shell of a refused N4 a triangle.
  Read("*ELEMENT_SHELL\n       1       1       1       2       3      4-\n");
  EXPECT_EQ(MeshText(*model_), "\n");
}

// An id beyond the largest refuses its card, and its message gives the ids' own bound. A node id
// whose digits go on through X is one number written past its columns, where an X of its own, or
// two ids of an element that fill their columns, are read in them.
TEST_F(DynaDeck, AnIdBeyondTheLargestIsToldByTheBoundOfIds) {
  Read(
      "*NODE\n123456789012345678901234567890,1.0,1.0,0.0\n3000000000,1.0,1.0,0.0\n"
      "123456789012345678901234567890             1.0             0.0\n"
      "1234567812345678.0000000             0.0             0.0\n"
      "       3             1.0             1.0             0.0\n"
      "*ELEMENT_SHELL\n1000000110000001       3       3       3       3\n");
  EXPECT_EQ(MeshText(*model_),
            "\nnode 3 position=1,1\nnode 12345678 position=12345678\n"
            "shell 10000001 part_id=10000001 nodes=3,3,3,3\n");
  ASSERT_FALSE(Messages().empty());
  EXPECT_THAT(Messages()[0].text.view(),
              testing::StartsWith("An integer is expected, but is missing or not valid: "
                                  "123456789012345678901234567890 in field NID of *NODE, whose "
                                  "digits run on through the columns of X; as one number it is no "
                                  "id from 1 to 2147483647; the same field holds no valid integer "
                                  "on 3 lines in all"));
  for (const zwReaderMessage& message : Messages()) {
    EXPECT_THAT(message.text.view(), testing::Not(testing::HasSubstr("*NODE 12345678")));
  }
  // Beyond what any integer field holds, the read stops.
  Read("*NODE\n3000000000,1.0\n12345678901,1.0\n");
  EXPECT_THAT(MessageIds(), ElementsAre(100101, 100322, 100101));
  EXPECT_THAT(Messages()[0].text.view(), testing::HasSubstr("3000000000 in field NID of *NODE, "
                                                            "which is beyond the largest id "
                                                            "(2147483647)"));
  EXPECT_THAT(Messages()[2].text.view(),
              testing::HasSubstr("12345678901 in field NID of *NODE, which is beyond the largest "
                                 "id (2147483647); the read stops here"));
}

TEST_F(DynaDeck, ADeckCutAnywhereLeavesNoTraceInTheNextRead) {
  const std::string deck = Render(kCards, Form::kStandard);
  for (std::size_t length = 0; length < deck.size(); length += 7) {
    EXPECT_LE(Read(deck.substr(0, length)).mesh.nodes.size(), 2u);
    EXPECT_THAT(MessageIds(), testing::Each(testing::Ne(0u))) << length;
  }
  EXPECT_EQ(MeshText(Read(deck)), kMesh);
}

}  // namespace
}  // namespace quarion::test

namespace quarion::test {
namespace {

// Blank lines between cards and behind keywords that make nothing are passed over in runs, also
// across the input's blocks, with lines ended alike or in pairs: the card behind them is read at
// its own line, whose number its message names.
TEST_F(DynaDeck, RunsOfBlankLinesKeepTheLinesOfTheCardsBehindThem) {
  const struct {
    std::string blanks;
    std::uint32_t lines;
  } cases[] = {
      {"\n", 1},
      {" \n\t\n   \t \n", 3},
      {"\r\n  \r\n\r\n", 3},
      {std::string(700000, '\n'), 700000},
      {std::string(4000, ' ') + "\n" + std::string(300000, '\n'), 300001},
  };
  for (const auto& [blanks, lines] : cases) {
    SCOPED_TRACE(lines);
    Read("*NODE\n1,0,0,0\n" + blanks + "2,x\n" + blanks + "*ELEMENT_SHELL\n7,1,1,1,1,1\n" +
         blanks + "8,1,1,1,1,1\n");
    EXPECT_EQ(MeshText(*model_),
              "\nnode 1\nshell 7 part_id=1 nodes=1,1,1,1\nshell 8 part_id=1 nodes=1,1,1,1\n");
    ASSERT_THAT(MessageIds(), ElementsAre(100102));
    EXPECT_EQ(Messages()[0].line, 3 + lines);
    // The same behind *KEYWORD and behind a keyword that is not read.
    Read("*KEYWORD\n" + blanks + "*FOO_BAR\n1\n" + blanks + "*NODE\n2,x\n");
    EXPECT_THAT(MessageIds(), ElementsAre(100210, 100102));
    EXPECT_EQ(Messages().back().line, 5 + 2 * lines);
    // And behind the cards that a descriptor reads, which look ahead for further instances.
    Read("*MAT_ELASTIC\n1,7.8e-9,2.1e5,0.3\n" + blanks + "*MAT_ELASTIC\n2,7.8e-9,2.1e5,0.3\n" +
         blanks + "*NODE\n2,x\n");
    EXPECT_EQ(model_->keywords.Instances(kdTypeCode("MATERIAL")).size(), 2u);
    EXPECT_THAT(MessageIds(), ElementsAre(100102));
    EXPECT_EQ(Messages().back().line, 6 + 2 * lines);
  }
}

}  // namespace
}  // namespace quarion::test

namespace quarion::test {
namespace {

// A line of fixed columns is read to column 80, 160 in the long format. Data behind that column
// is ignored, and told at the keyword's first such card with the count of all, in every keyword:
// the cards of nodes and elements and those read by their descriptors. A remark behind a '$', a
// blank or a 0 is no data, and a line with commas has no columns.
TEST_F(DynaDeck, DataPastTheColumnsOfACardIsTold) {
  const std::string node = "       1             1.0             2.0             3.0       0       0";
  const std::string shell = "       7       1       1       2       3       3";
  const std::string part = "         1         1         1";
  const struct {
    std::string deck;
    std::string told;  ///< line, id and text behind the description's colon; empty for none
  } cases[] = {
      {"*NODE\n" + node + std::string(8, ' ') + "12\n",
       "2 100351 *NODE reads its cards to column 80, and columns 81 to 82 hold 12"},
      {"*ELEMENT_SHELL\n" + shell + std::string(35, ' ') + "9\n" + shell + "\n" + shell +
           std::string(40, ' ') + "  4.5 $ x\n",
       "2 100352 *ELEMENT_SHELL reads its cards to column 80, and column 84 holds 9; the keyword's "
       "cards hold data there on 2 lines in all, this one and those behind it. They stand at line "
       "3 and at line 5."},
      {"*NODE +\n" + std::string(19, ' ') + "2" + std::string(140, ' ') + "7\n",
       "2 100351 *NODE reads its cards to column 160, and column 161 holds 7"},
      {"*PART\np\n" + part + std::string(52, ' ') + "5\n",
       "3 100351 *PART reads its cards to column 80, and column 83 holds 5"},
      {"*MAT_ELASTIC +\n                   1              7.8e-9             210000.                 "
       "0.3" + std::string(81, ' ') + "44\n",
       "2 100351 *MAT_ELASTIC reads its cards to column 160, and columns 162 to 163 hold 44"},
      // A card of wide integers is read as far as its fields go.
      {"*ELEMENT_SHELL %\n" + Printf("%10d%10d%10d%10d%10d%10d%10d%10d%10d%10d", 7, 1, 1, 2, 3, 3, 3, 3, 3, 3) +
           "    9\n",
       "2 100351 *ELEMENT_SHELL reads its cards to column 100, and column 105 holds 9"},
      // No data behind the columns.
      {"*NODE\n" + node + std::string(10, ' ') + "$ node 12\n" + node + "          0\n", ""},
      {"*PART\np\n" + part + std::string(50, ' ') + "  $ 5\n", ""},
      {"*NODE\n1,1.0,2.0,3.0" + std::string(80, ' ') + ",0,0\n", ""},
  };
  for (const auto& [deck, told] : cases) {
    SCOPED_TRACE(deck);
    Read("*KEYWORD\n" + deck + "*END\n");
    std::vector<std::string> texts;
    for (const zwReaderMessage& message : Messages()) {
      if (message.id != 100351 && message.id != 100352) continue;
      EXPECT_EQ(message.level, MessageLevel::kWarning);
      texts.push_back(Printf("%u %u %s", message.line - 1, message.id,
                             message.text.view().substr(message.text.view().find(": ") + 2)));
    }
    if (told.empty()) {
      EXPECT_THAT(texts, IsEmpty());
    } else {
      EXPECT_THAT(texts, ElementsAre(told));
    }
  }
}

}  // namespace
}  // namespace quarion::test

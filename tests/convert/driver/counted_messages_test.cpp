#include <string>

#include "convert/kit/conversion_kit.hpp"
#include "runtime/text/format.hpp"

// A message that counts the instances of a keyword stands at the first, and names each of them, so
// that an analyst finds every one without searching the deck.

namespace quarion::sdiD2Q {
namespace {

using test::Model;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

const std::string kTwoParts =
    "*CONTROL_UNITS\nmm,ms,kg\n*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n"
    "*SECTION_SHELL\n1\n1.0\n*PART\np\n2,1,2\n*PART\nq\n3,1,3\n"
    "*ELEMENT_SHELL\n1,2,1,2,3,4\n2,3,1,2,3,4\n*DEFINE_CURVE\n8\n0,0\n1,1\n";

TEST(CountedMessages, AFieldNotConvertedNamesEveryCardThatGivesIt) {
  struct Case {
    const char* name;
    /// A material of id %d that gives the field.
    const char* material;
    const char* field;
  };
  const Case cases[] = {
      // Told by the pass that reads it; those that no pass reads are the starter's test.
      {"told by its pass", "*MAT_PIECEWISE_LINEAR_PLASTICITY\n%d,7.8e-9,210,0.3,0.2\n0,0,0,0,5\n",
       "VP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model model(kTwoParts + Printf(c.material, 2) + Printf(c.material, 3));
    model.Convert();
    const std::string first = Printf(
        "*%s 2: the field %s is not converted.",
        std::string(c.material).substr(1, std::string(c.material).find('\n') - 1).c_str(), c.field);
    const int lines = static_cast<int>(std::ranges::count(std::string(c.material), '\n'));
    // VP stands on the material's second card.
    const int line = 27;
    EXPECT_THAT(model.Messages(),
                Contains(Pair(22, first + Printf(" 2 cards give it: 2 at line %d and 3 at line %d.",
                                                 line, line + lines))));
  }
}

TEST(CountedMessages, CardsThatLackWhatTheyNameAreEachNamedWithWhatTheyLack) {
  struct Case {
    /// Two cards of one keyword, each naming its own id that the deck lacks.
    const char* cards;
    uint32_t number;
    const char* roll;
  };
  const Case cases[] = {
      // A coordinate system: the message says what is lacking, the roll gives each id.
      {"*LOAD_NODE_POINT\n1,1,8,1.0,99\n*LOAD_NODE_POINT\n2,1,8,1.0,98\n", 189,
       "in their field CID, are not converted. They are at line 26 (coordinate system 99) and at "
       "line 28 (coordinate system 98)."},
      // A set: each id with its kind.
      {"*BOUNDARY_SPC_SET\n91,0,1\n*BOUNDARY_SPC_SET\n92,0,1\n", 189,
       "They are at line 26 (node set 91) and at line 28 (node set 92)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(kTwoParts + c.cards);
    model.Convert();
    EXPECT_THAT(model.Messages(), Contains(Pair(c.number, HasSubstr(c.roll))));
  }
}

TEST(CountedMessages, InstancesThatMadeNothingAreNamedTwentyAtMost) {
  std::string cards =
      kTwoParts + "*MAT_ELASTIC\n2,7.8e-9,210,0.3\n*MAT_ELASTIC\n3,7.8e-9,210,0.3\n";
  // Materials that no part names.
  for (int id = 1; id <= 25; ++id) cards += Printf("*MAT_ELASTIC\n%d,7.8e-9,210,0.3\n", 100 + id);
  Model model(cards);
  model.Convert();
  std::string text;
  for (const auto& [number, message] : model.Messages()) {
    if (number == 64) text = message;
  }
  EXPECT_THAT(text, HasSubstr("*MAT_ELASTIC: 25 of its instances made nothing in the model; this "
                              "is the first. They are 101 at line 30, 102 at line 32, "));
  EXPECT_THAT(text, HasSubstr(", 105 at line 38, 106, 107, "));
  EXPECT_THAT(text, HasSubstr(", 119, 120 and 5 more."));
}

// The passes walk a keyword's instances by id; the roll names them as the deck gives them, and
// past twenty names the first twenty of the deck.
TEST(CountedMessages, NameTheirInstancesInTheOrderOfTheDeckWhateverTheirIds) {
  const auto parts = [](int from, int to) {
    std::string cards;
    for (int id = from; id >= to; --id) cards += Printf("*PART\np\n%d,1,%d\n", id, 700 + id);
    return cards;
  };
  const auto materials = [](int from, int to) {
    std::string cards;
    for (int id = from; id >= to; --id)
      cards += Printf("*MAT_PIECEWISE_LINEAR_PLASTICITY\n%d,7.8e-9,210,0.3,0.2\n0,0,0,0,5\n", id);
    return cards;
  };
  const struct {
    std::string cards;
    uint32_t number;
    std::string roll;
  } cases[] = {
      // The two parts of kTwoParts lack their materials as well, and stand before the others.
      {parts(7, 5), 186,
       " They are 2 at line 14 (material 2), 3 at line 17 (material 3), 7 at line 27 (material "
       "707), 6 at line 30 (material 706) and 5 at line 33 (material 705)."},
      {parts(40, 15), 186,
       " They are 2 at line 14 (material 2), 3 at line 17 (material 3), 40 at line 27 (material "
       "740), 39 at line 30 (material 739), 38 at line 33 (material 738), 37 (material 737), "},
      {parts(40, 15), 186, ", 24 (material 724), 23 (material 723) and 8 more."},
      {materials(9, 8) + "*PART\nr\n8,1,8\n*PART\ns\n9,1,9\n", 22,
       " 2 cards give it: 9 at line 27 and 8 at line 30."},
      // Materials that no part names: told at the first of the deck.
      {materials(9, 8), 64,
       "*MAT_PIECEWISE_LINEAR_PLASTICITY: 2 of its instances made nothing in the model; this is "
       "the first. They are 9 at line 26 and 8 at line 29."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cards);
    Model model(kTwoParts + c.cards);
    model.Convert();
    EXPECT_THAT(model.Messages(), Contains(Pair(c.number, HasSubstr(c.roll))));
  }
  // The message that tells instances left over stands at the first of the deck.
  Model left_over(kTwoParts + materials(9, 8));
  left_over.Convert();
  EXPECT_THAT(left_over.MessagePlaces(), Contains(std::make_tuple(64u, std::string("deck.k"), 26)));
  // So does the message of a field that no pass reads, which names that card, at the card that
  // holds the field.
  Model lost(kTwoParts + materials(9, 8) + "*PART\nr\n8,1,8\n*PART\ns\n9,1,9\n");
  lost.Convert();
  EXPECT_THAT(lost.MessagePlaces(), Contains(std::make_tuple(22u, std::string("deck.k"), 27)));
  EXPECT_THAT(lost.Messages(),
              Contains(Pair(22u, HasSubstr("*MAT_PIECEWISE_LINEAR_PLASTICITY 9: the field "))));
}

TEST(CountedMessages, ElementsOnNodesThatTheModelLacksAreNamed) {
  Model model(kTwoParts +
              "*MAT_ELASTIC\n2,7.8e-9,210,0.3\n*MAT_ELASTIC\n3,7.8e-9,210,0.3\n"
              "*ELEMENT_SHELL\n7,2,1,2,3,99\n8,2,1,2,98,4\n9,3,1,2,3,4\n");
  model.Convert();
  ASSERT_THAT(model.ErrorNumbers(), ElementsAre(189));
  EXPECT_THAT(model.Messages()[0].second,
              HasSubstr(", 2 in all, in their field N4 or N3, are not converted. They are 7 at line "
                        "30 (node 99) and 8 at line 31 (node 98)."));
}

}  // namespace
}  // namespace quarion::sdiD2Q

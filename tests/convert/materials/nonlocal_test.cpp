#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using test::HasValues;
using test::Model;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Nonlocal, RegularisesTheLawOfThePartsMaterial) {
  // The second card would give the same law another length, and the third names no part: both
  // are reported; a fourth repeats the first length and adds nothing.
  Model model(
      "*SECTION_SHELL\n1\n1.0\n*PART\np\n5,1,7\n*PART\nq\n6,1,7\n*MAT_ELASTIC\n7,1.0,2.0,0.3\n"
      "*MAT_NONLOCAL_TITLE\nsmear\n1,5,8,8,2.5\n*MAT_NONLOCAL\n2,6,8,8,3.5\n"
      "*MAT_NONLOCAL\n3,99,8,8,4.5\n*MAT_NONLOCAL\n4,6,8,8,2.5\n");
  model.Convert();
  const std::vector<Target> cards = model.All("/NONLOCAL/MAT");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].id(), 7u);
  EXPECT_EQ(cards[0].title(), "smear");
  EXPECT_THAT(cards[0], HasValues({{"LENGTH", 2.5}, {"LE_MAX", 0}}));
  // The weighting exponents P and Q are told once, the two cards of no effect each, with why.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(22, 22, 4, 4));
  EXPECT_THAT(model.Messages()[2].second, testing::HasSubstr("L 3.5 differs from the 2.5"));
  EXPECT_THAT(model.Messages()[3].second,
              testing::HasSubstr("PID names part 99, whose material was not converted"));
}

TEST(Nonlocal, FollowsTheLawThatItsPartWasGiven) {
  // Material 7 is split over a shell and a solid section: the shell's law takes a new id. In the
  // second deck the block model already holds a material 7, so the LS-DYNA one takes another id.
  const std::string cards =
      "*SECTION_SHELL\n1\n1.0\n*SECTION_SOLID\n2\n*PART\np\n5,1,7\n*PART\nq\n6,2,7\n"
      "*MAT_ELASTIC\n7,1.0,2.0,0.3\n*MAT_NONLOCAL\n1,5,8,8,2.5\n*MAT_NONLOCAL\n2,6,8,8,3.5\n";
  Model split(cards);
  split.Convert();
  const uint32_t shell = split.Find("/PART", 5).Id("mat_ID");
  ASSERT_NE(shell, 7u);
  EXPECT_THAT(split.Find("/NONLOCAL/MAT", shell), HasValues({{"LENGTH", 2.5}}));
  EXPECT_THAT(split.Find("/NONLOCAL/MAT", 7), HasValues({{"LENGTH", 3.5}}));

  Model taken(
      "*SECTION_SHELL\n1\n1.0\n*PART\np\n5,1,7\n*MAT_ELASTIC\n7,1.0,2.0,0.3\n"
      "*MAT_NONLOCAL\n1,5,8,8,2.5\n",
      {},
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n"
      "                  kg                   m                   s\n"
      "                  kg                   m                   s\n"
      "/MAT/LAW1/7\nsteel\n7.8e-9\n210000.0,0.3\n/END\n");
  taken.Convert();
  const uint32_t law = taken.Find("/PART", 5).Id("mat_ID");
  ASSERT_NE(law, 7u);
  EXPECT_THAT(taken.All("/NONLOCAL/MAT"), testing::SizeIs(1));
  EXPECT_THAT(taken.Find("/NONLOCAL/MAT", law), HasValues({{"LENGTH", 2.5}}));
}

TEST(Nonlocal, TellsOnceEachValueThatTheBlockCardHasNoPlaceFor) {
  // The weighting exponents, an averaged history variable and a symmetry plane: the block card
  // keeps the length alone.
  Model model(
      "*SECTION_SHELL\n1\n1.0\n*PART\np\n5,1,7\n*PART\nq\n6,1,7\n"
      "*MAT_ELASTIC\n7,1.0,2.0,0.3\n*MAT_NONLOCAL\n1,5,8,4,2.5,,1\n3\n0.0,0.0,1.0\n"
      "*MAT_NONLOCAL\n2,6,8,0,2.5\n");
  model.Convert();
  EXPECT_THAT(model.Find("/NONLOCAL/MAT", 7), HasValues({{"LENGTH", 2.5}}));
  std::vector<std::string> told;
  for (const auto& [number, text] : model.Messages()) {
    EXPECT_EQ(number, 22u) << text;
    const size_t field = text.find("the field ") + 10;
    told.push_back(text.substr(field, text.find(' ', field) - field));
  }
  EXPECT_THAT(told, testing::UnorderedElementsAre("P", "Q", "NHV", "NL1", "ZC1"));
}

TEST(Nonlocal, WithoutCardsMakesNothing) {
  Model model("*SECTION_SHELL\n1\n1.0\n*PART\np\n5,1,7\n*MAT_ELASTIC\n7,1.0,2.0,0.3\n");
  model.Convert();
  EXPECT_THAT(model.All("/NONLOCAL"), IsEmpty());
}

}  // namespace
}  // namespace quarion::sdiD2Q

#include "convert/initial/shell_points.hpp"
#include "convert/kit/conversion_kit.hpp"

namespace quarion::sdiD2Q {
namespace {

using shell_points::Sizes;
using test::Model;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

const std::string kMesh = shell_points::Mesh("2,-16\n1.0,1.0,1.0,1.0\n");

/// A row of `points` points whose stress xx counts up from `first`, and whose position through
/// the thickness is the point's number.
std::string Row(uint32_t element, int in_plane, int through, double first) {
  return shell_points::Row(element, in_plane, through, [first](int point) {
    return Printf("%d,%g,2,3,4,5,6,0.01\n", point, first + point);
  });
}

/// The shells that the model's initial shell stresses give values, row by row.
std::vector<uint32_t> StressedShells(Model& model) {
  std::vector<uint32_t> shells;
  for (const Target& initial : model.All("/INISHE/STRS_F/GLOB")) {
    for (size_t row = 0, count = initial.Count("inishe_strs_f_glob_count"); row < count; ++row)
      shells.push_back(initial.Id(At("shell_ID", row)));
  }
  return shells;
}

std::vector<double> Count(double first, size_t count, size_t repeat = 1) {
  std::vector<double> values;
  for (size_t i = 0; i < count; ++i) values.insert(values.end(), repeat, first + i);
  return values;
}

TEST(InitialShellStresses, GoToTheRowsOfTheirElementsKind) {
  // Rows of a shell, of an element that does not exist, of a triangle and of another shell: the
  // row of no element is told by that cause alone.
  Model model(kMesh + "*INITIAL_STRESS_SHELL\n" + Row(1, 1, 5, 10) + Row(99, 1, 1, 0) +
              Row(3, 4, 2, 1) + Row(2, 1, 5, 20) + "*INITIAL_STRESS_SHELL\n" + Row(3, 1, 3, 7));
  model.Convert();
  // Triangle 3, which both cards give, is told.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(381, 185));
  EXPECT_THAT(model.Messages()[1].second, testing::HasSubstr("names element 99, which does not "
                                                             "exist, in its field EID"));
  const std::vector<Target> shells = model.All("/INISHE/STRS_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  const Target& shell = shells[0];
  ASSERT_EQ(shell.Count("inishe_strs_f_glob_count"), 2u);

  // The one-point formulation takes the points as they come.
  EXPECT_EQ(shell.Id(At("shell_ID", 0)), 1u);
  EXPECT_THAT(Sizes(shell, 0), ElementsAre(1, 5, 5));
  for (const char* zero : {"Thick", "Em", "Eb", "H1", "H2", "H3"}) {
    EXPECT_EQ(shell.Real(At(zero, 0)), 0) << zero;
  }
  EXPECT_THAT(shell.Reals(At("sigma_X", 0)), ElementsAreArray(Count(10, 5)));
  EXPECT_THAT(shell.Reals(At("pos_nip", 0)), ElementsAreArray(Count(0, 5)));
  EXPECT_THAT(shell.Reals(At("sigma_Y", 0)), Each(2));

  // The fully integrated one has four points in the plane where the row gives one: each point
  // four times.
  EXPECT_EQ(shell.Id(At("shell_ID", 1)), 2u);
  EXPECT_THAT(Sizes(shell, 1), ElementsAre(4, 5, 20));
  EXPECT_THAT(shell.Reals(At("sigma_X", 1)), ElementsAreArray(Count(20, 5, 4)));
  EXPECT_THAT(shell.Reals(At("pos_nip", 1)), ElementsAreArray(Count(0, 5, 4)));
  EXPECT_THAT(shell.Reals(At("sigma_ZX", 1)), Each(6));
  EXPECT_THAT(shell.Reals(At("eps_p", 1)), Each(0.01));

  const std::vector<Target> triangles = model.All("/INISH3/STRS_F/GLOB");
  ASSERT_EQ(triangles.size(), 2u);
  // Four points in the plane become their mean, which for the position is that of its layer.
  const Target& averaged = triangles[0];
  ASSERT_EQ(averaged.Count("inish3_strs_f_glob_count"), 1u);
  EXPECT_EQ(averaged.Id(At("shell_ID", 0)), 3u);
  EXPECT_THAT(Sizes(averaged, 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(averaged.Reals(At("sigma_X", 0)), ElementsAre(2.5, 6.5));
  EXPECT_THAT(averaged.Reals(At("pos_nip", 0)), ElementsAre(1.5, 5.5));
  EXPECT_THAT(averaged.Reals(At("sigma_XY", 0)), ElementsAre(4, 4));
  // One point in the plane is copied.
  EXPECT_THAT(Sizes(triangles[1], 0), ElementsAre(1, 3, 3));
  EXPECT_THAT(triangles[1].Reals(At("sigma_X", 0)), ElementsAre(7, 8, 9));
  EXPECT_THAT(triangles[1].Reals(At("pos_nip", 0)), ElementsAre(0, 1, 2));
}

// A row of four points in the plane on a shell of the one-point formulation takes their means,
// as a triangle does.
TEST(InitialShellStresses, OfFourPointsInThePlaneBecomeOneOnAOnePointShell) {
  Model model(kMesh + "*INITIAL_STRESS_SHELL\n" + Row(1, 4, 2, 1));
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> shells = model.All("/INISHE/STRS_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(shells[0].Reals(At("sigma_X", 0)), ElementsAre(2.5, 6.5));
  EXPECT_THAT(shells[0].Reals(At("pos_nip", 0)), ElementsAre(1.5, 5.5));
}

/// `values` as the lines of a card, `per_line` fields of `width` columns each, or cut by commas.
std::string Lines(const std::vector<double>& values, int width, size_t per_line, bool commas) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    text += commas ? Printf(i % per_line == 0 ? "%g" : ",%g", values[i])
                   : Printf("%*g", width, values[i]);
    if ((i + 1) % per_line == 0 || i + 1 == values.size()) text += '\n';
  }
  return text;
}

/// Expects every point of row `row` of `initial` to hold the value given for each attribute.
void ExpectEach(const Target& initial, size_t row,
                const std::vector<std::pair<const char*, double>>& values) {
  for (const auto& [name, value] : values) {
    EXPECT_THAT(initial.Reals(At(name, row)), Each(value)) << name << " of row " << row;
  }
}

/// History variables of a point, from `first` on, told apart from every stress.
std::vector<double> History(double first, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(first + i);
  return values;
}

// Files that an earlier run wrote give each point its history variables after its stresses: they
// are read past, in either width, and the rows after them keep their values.
TEST(InitialShellStresses, ReadPastTheHistoryOfEachPoint) {
  for (const bool commas : {false, true}) {
    SCOPED_TRACE(commas ? "cut by commas" : "in columns");
    // The wide form's lines in columns are 100 long, past the 80 of other cards.
    const auto point = [&](double xx, bool large) {
      const std::vector<double> stress = {0.5, xx, 2, 3, 4, 5, 6, 0.01};
      if (!large) return Lines(stress, 10, 8, commas);
      return Lines({stress.begin(), stress.begin() + 5}, 20, 5, commas) +
             Lines({stress.begin() + 5, stress.end()}, 20, 5, commas);
    };
    std::string deck = kMesh + "*INITIAL_STRESS_SHELL\n";
    // Ten variables a point in lines of eight, then in lines of five of the wide form.
    deck += Lines({1, 1, 2, 10, 0, 0}, 10, 8, commas);
    for (const double xx : {11, 12})
      deck += point(xx, false) + Lines(History(900, 10), 10, 8, commas);
    deck += Lines({1, 1, 2, 10, 0, 1}, 10, 8, commas);
    for (const double xx : {21, 22})
      deck += point(xx, true) + Lines(History(800, 10), 20, 5, commas);
    deck += Lines({1, 1, 1}, 10, 8, commas) + point(31, false);
    Model model(deck);
    model.Convert();
    // The block format has no place for them, which is told once for the keyword; shell 1's
    // rows give it other stresses.
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(22, 381));
    const std::vector<Target> shells = model.All("/INISHE/STRS_F/GLOB");
    ASSERT_EQ(shells.size(), 1u);
    ASSERT_EQ(shells[0].Count("inishe_strs_f_glob_count"), 3u);
    const std::vector<std::vector<double>> xx = {{11, 12}, {21, 22}, {31}};
    for (size_t row = 0; row < 3; ++row) {
      EXPECT_THAT(shells[0].Reals(At("sigma_X", row)), ElementsAreArray(xx[row])) << row;
      ExpectEach(shells[0], row,
                 {{"sigma_Y", 2},
                  {"sigma_Z", 3},
                  {"sigma_XY", 4},
                  {"sigma_YZ", 5},
                  {"sigma_ZX", 6},
                  {"eps_p", 0.01},
                  {"pos_nip", 0.5}});
    }
  }
}

// Tensors and thermal variables, whose cards are not read, are told once for each keyword.
TEST(InitialStresses, TellWhatTheirPointsCarryBeyondStresses) {
  const struct {
    std::string rows;
    std::vector<uint32_t> messages;
    std::vector<std::string> told;
  } cases[] = {
      {"*INITIAL_STRESS_SHELL\n2,1,1,0,0,0,3,0\n0,1,2,3,4,5,6,0\n", {}, {}},
      // Thermal history variables of no thermal points are none.
      {"*INITIAL_STRESS_SHELL\n2,1,1,0,0,0,0,2\n0,1,2,3,4,5,6,0\n", {}, {}},
      {"*INITIAL_STRESS_SHELL\n2,1,1,0,1\n0,1,2,3,4,5,6,0\n"
       "2,1,1,0,0,0,3,2\n0,1,2,3,4,5,6,0\n2,1,1,0,1,0,3,2\n0,1,2,3,4,5,6,0\n",
       // Shell 2's rows give it the same stresses again.
       {22, 22, 390},
       {"NTENSR", "NTHHSV"}},
      // Once for the keyword, however many of its instances give it.
      {"*INITIAL_STRESS_SHELL\n2,1,1,0,1\n0,1,2,3,4,5,6,0\n"
       "*INITIAL_STRESS_SHELL\n1,1,1,0,1\n0,1,2,3,4,5,6,0\n",
       {22},
       {"NTENSR"}},
      // The model has no solid 7: the stress makes nothing, which is told by its EID.
      {"*INITIAL_STRESS_SOLID\n7,1,0,0,0,0,3,2\n1,2,3,4,5,6,0\n", {22, 188}, {"NTHHSV"}},
      // The stresses of an ALE point go to the element as a whole.
      {"*INITIAL_STRESS_SOLID\n7,1,0,0,0,2\n1,2,3,4,5,6,0\n", {22, 188}, {"IALEGP"}},
  };
  for (const auto& [rows, messages, told] : cases) {
    Model model(kMesh + rows);
    model.Convert();
    EXPECT_THAT(model.MessageNumbers(), ElementsAreArray(messages)) << rows;
    EXPECT_THAT(model.ToldFields(), ElementsAreArray(told)) << rows;
  }
}

TEST(InitialShellStresses, OfNoElementOfTheModelMakeNothing) {
  Model model(kMesh + "*INITIAL_STRESS_SHELL\n" + Row(98, 1, 2, 0) + Row(99, 1, 1, 0));
  model.Convert();
  EXPECT_THAT(model.All("/INISHE/STRS_F/GLOB"), IsEmpty());
  EXPECT_THAT(model.All("/INISH3/STRS_F/GLOB"), IsEmpty());
}

// The set form gives its row to each shell and triangle of the set, each as its kind takes it;
// a set that the deck lacks gives nothing, and is told.
TEST(InitialShellStresses, OfASetGoToEachElementOfTheSet) {
  Model model(kMesh + "*SET_SHELL_LIST\n5\n3,1\n*INITIAL_STRESS_SHELL_SET\n" + Row(5, 1, 2, 10) +
              Row(6, 1, 1, 0) + Row(5, 1, 3, 20));
  model.Convert();
  // Set 5's second row gives its elements other stresses.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(185, 381));
  const std::vector<Target> shells = model.All("/INISHE/STRS_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  ASSERT_EQ(shells[0].Count("inishe_strs_f_glob_count"), 2u);
  EXPECT_EQ(shells[0].Id(At("shell_ID", 0)), 1u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(shells[0].Reals(At("sigma_X", 0)), ElementsAreArray(Count(10, 2)));
  EXPECT_EQ(shells[0].Id(At("shell_ID", 1)), 1u);
  EXPECT_THAT(shells[0].Reals(At("sigma_X", 1)), ElementsAreArray(Count(20, 3)));

  const std::vector<Target> triangles = model.All("/INISH3/STRS_F/GLOB");
  ASSERT_EQ(triangles.size(), 1u);
  ASSERT_EQ(triangles[0].Count("inish3_strs_f_glob_count"), 2u);
  EXPECT_EQ(triangles[0].Id(At("shell_ID", 0)), 3u);
  EXPECT_THAT(Sizes(triangles[0], 0), ElementsAre(1, 2, 2));
  EXPECT_THAT(triangles[0].Reals(At("sigma_X", 0)), ElementsAre(10, 11));
  EXPECT_THAT(triangles[0].Reals(At("pos_nip", 1)), ElementsAre(0, 1, 2));
}

// An instance of the set form whose every set the deck lacks applies to nothing: it is not
// converted, told once by its set field, and none of its other fields is told apart.
TEST(InitialStates, OfSetsThatTheDeckLacksAreNotConverted) {
  const struct {
    const char* card;
    const char* text;
    uint32_t number = 188;
  } kCases[] = {
      {"*INITIAL_STRESS_SHELL_SET\n98,1,1\n0.0,100.0\n*INITIAL_STRESS_SHELL_SET\n99,1,1\n0.0,7.0\n",
       "2 in all, in their field SID, are not converted. They are at line 26 (shell set 98) and at "
       "line 29 (shell set 99).",
       189},
      {"*INITIAL_STRESS_SHELL_SET\n99,1,1\n0.0,100.0\n",
       "*INITIAL_STRESS_SHELL_SET names shell set 99, which does not exist, in its field SID, "
       "and was not converted"},
      {"*INITIAL_STRESS_SOLID_SET\n99,1\n5.0\n",
       "*INITIAL_STRESS_SOLID_SET names solid set 99, which does not exist, in its field SID, "
       "and was not converted"},
      {"*INITIAL_STRAIN_SHELL_SET\n99\n1.0e-3\n1.0e-3\n",
       "*INITIAL_STRAIN_SHELL_SET names shell set 99, which does not exist, in its field EID, "
       "and was not converted"},
      {"*INITIAL_STRAIN_SOLID_SET\n99\n1.0e-3\n",
       "*INITIAL_STRAIN_SOLID_SET names solid set 99, which does not exist, in its field EID, "
       "and was not converted"},
  };
  for (const auto& [card, text, number] : kCases) {
    SCOPED_TRACE(card);
    Model model(kMesh + card);
    model.Convert();
    EXPECT_THAT(model.Messages(), ElementsAre(testing::Pair(number, testing::HasSubstr(text))));
    EXPECT_THAT(model.ToldFields(), IsEmpty());
    EXPECT_THAT(model.All("/INISHE/STRS_F/GLOB"), IsEmpty());
    EXPECT_THAT(model.All("/INISHE/STRA_F/GLOB"), IsEmpty());
    EXPECT_THAT(model.All("/INIBRI/STRS_FGLO"), IsEmpty());
  }
}

// A general set gives the elements of its parts; what lies in its boxes only the solver knows,
// which is told.
TEST(InitialShellStresses, OfAGeneralSetGoToTheElementsOfItsPartsAndTellItsBoxes) {
  Model model(kMesh +
              "*DEFINE_BOX\n9,-1,2,-1,2,-1,2\n*SET_SHELL_GENERAL\n5\nPART,2\nBOX,9\n"
              "*INITIAL_STRESS_SHELL_SET\n" +
              Row(5, 1, 1, 10));
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(132));
  const std::vector<Target> shells = model.All("/INISHE/STRS_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  ASSERT_EQ(shells[0].Count("inishe_strs_f_glob_count"), 1u);
  EXPECT_EQ(shells[0].Id(At("shell_ID", 0)), 2u);
  const std::vector<Target> triangles = model.All("/INISH3/STRS_F/GLOB");
  ASSERT_EQ(triangles.size(), 1u);
  EXPECT_EQ(triangles[0].Id(At("shell_ID", 0)), 3u);
}

// A group of shells of the block deck gives its row to the shells that it lists, those of its
// ranges, those of its parts, and those of the groups that it names; one of subsets only the
// solver resolves, which is told.
TEST(InitialShellStresses, OfABlockGroupGoToItsShellsOfEachForm) {
  struct Case {
    const char* group;
    std::vector<uint32_t> shells;
    std::vector<uint32_t> messages;
  };
  const Case cases[] = {
      {"/GRSHEL/SHEL/60\nlisted\n         2\n", {2}, {}},
      {"/GRSHEL/PART/60\nof parts\n         2\n", {2}, {}},
      {"/GRSHEL/PART/60\nof parts\n         1         2        -2\n", {1}, {}},
      {"/GRSHEL/GENE/60\nof ranges\n         1         1\n", {1}, {}},
      {"/GRSHEL/GRSHEL/60\nof groups\n        61\n/GRSHEL/PART/61\ninner\n         1\n", {1}, {}},
      {"/SUBSET/1\nblock subset\n/GRSHEL/SUBSET/60\nof subsets\n         1\n", {}, {248}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.group);
    std::string block = test::BlockDeckOfEachKind(one.group);
    Model model(kMesh + "*INITIAL_STRESS_SHELL_SET\n" + Row(60, 1, 1, 10), {}, block);
    model.Convert();
    EXPECT_THAT(model.ErrorNumbers(), ElementsAreArray(one.messages));
    EXPECT_THAT(StressedShells(model), ElementsAreArray(one.shells));
    EXPECT_THAT(model.All("/INISH3/STRS_F/GLOB"), IsEmpty());
    if (!one.messages.empty()) {
      EXPECT_THAT(model.Messages()[0].second,
                  testing::HasSubstr("names /GRSHEL/SUBSET 60 of the block deck, whose elements "
                                     "the conversion cannot list, since it or a group that it "
                                     "names gives them by subsets; the initial state takes none "
                                     "of them"));
    }
  }
}

// Each row of a set card stands alone: a row whose group cannot be listed is told, and the card is
// not converted only where no row gives an element, which that message says (no other tells that
// it made nothing); another row's elements keep their values, and the card counts as converted
// (the kit fails a card told as not converted that made something).
TEST(InitialShellStresses, OfAGroupThatCannotBeListedLoseThatRowAlone) {
  std::string block = test::BlockDeckOfEachKind(
      "/SUBSET/1\nblock subset\n/GRSHEL/SUBSET/60\nof subsets\n         1\n"
      "/GRSHEL/SHEL/62\nlisted\n         2\n/GRSHEL/BOX/63\nin a box\n        50\n");
  struct Case {
    std::string rows;
    std::vector<uint32_t> shells;
    std::vector<uint32_t> messages;
  };
  const Case cases[] = {
      {Row(60, 1, 1, 10) + Row(62, 1, 1, 20), {2}, {248}},
      {Row(62, 1, 1, 20) + Row(60, 1, 1, 10), {2}, {248}},
      {Row(60, 1, 1, 10), {}, {248}},
      {Row(63, 1, 1, 10), {}, {132}},
      {Row(60, 1, 1, 10) + Row(63, 1, 1, 10), {}, {248, 132}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.rows);
    Model model(kMesh + "*INITIAL_STRESS_SHELL_SET\n" + one.rows, {}, block);
    model.Convert();
    EXPECT_THAT(model.ErrorNumbers(), ElementsAreArray(one.messages));
    EXPECT_THAT(StressedShells(model), ElementsAreArray(one.shells));
  }
}

/// Bricks 1 to 3 of parts 1 to 3, whose LS-DYNA formulations are 1, 2 and 4: one point, eight
/// points, and one that the block model has no counterpart for (told, 200050), whose initial
/// stresses it does not know either.
std::string Bricks() {
  std::string deck = "*NODE\n";
  for (int i = 0; i < 8; ++i) deck += Printf("%d,%d,%d,%d\n", i + 1, i & 1, (i >> 1) & 1, i >> 2);
  deck += "*MAT_ELASTIC\n1,1,210,.3\n";
  for (const int part : {1, 2, 3}) {
    deck += Printf("*PART\np\n%d,%d,1\n*SECTION_SOLID\n%d,%d\n", part, part, part,
                   part == 3 ? 4 : part);
  }
  deck += "*ELEMENT_SOLID\n";
  for (const int brick : {1, 2, 3}) deck += Printf("%d,%d,1,2,4,3,5,6,8,7\n", brick, brick);
  return deck;
}

/// A row whose stress xx counts up from 1 and whose other values are their column.
std::string SolidRow(uint32_t element, int points) {
  std::string text = Printf("%u,%d\n", element, points);
  for (int point = 0; point < points; ++point) text += Printf("%d,2,3,4,5,6,0.01\n", point + 1);
  return text;
}

std::vector<int> Scheme(const Target& initial, size_t row) {
  std::vector<int> scheme = {initial.Int(At("Isolid", row)),
                             static_cast<int>(initial.Count(At("Nb_integr", row)))};
  for (const char* name : {"nptr", "npts", "nptt", "nlay"}) {
    scheme.push_back(initial.Int(At(name, row)));
  }
  return scheme;
}

TEST(InitialSolidStresses, FitTheirPointsToTheSchemeOfTheElement) {
  Model model(Bricks() + "*INITIAL_STRESS_SOLID\n" + SolidRow(1, 8) + SolidRow(2, 8) +
              SolidRow(99, 1) + SolidRow(3, 8) + "*INITIAL_STRESS_SOLID\n" + SolidRow(2, 1));
  model.Convert();
  // The row of brick 99, which does not exist, is told by that cause alone, and the stresses of
  // brick 3, whose formulation has no scheme, as left out; brick 2, which both cards give, is told
  // too.
  ASSERT_THAT(model.MessageNumbers(), ElementsAre(50, 379, 381, 185));
  EXPECT_THAT(model.Messages()[2].second,
              testing::HasSubstr("*INITIAL_STRESS_SOLID gives element 2 an initial stress"));
  EXPECT_EQ(model.Messages()[1].second,
            "*INITIAL_STRESS_SOLID gives 3 rows of elements that the model holds; the block model "
            "takes 2 of them, and the model behaves otherwise without the others: the elements of "
            "the others start without the state they give.");
  const std::vector<Target> all = model.All("/INIBRI/STRS_FGLO");
  ASSERT_EQ(all.size(), 2u);
  const Target& initial = all[0];
  ASSERT_EQ(initial.Count("inibri_strs_fglo_count"), 3u);
  for (size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(initial.Id(At("brick_ID", row)), row + 1);
    EXPECT_EQ(initial.Int(At("Isolnod", row)), 8);
  }
  // One point: the mean of the eight.
  EXPECT_THAT(Scheme(initial, 0), ElementsAre(24, 1, 1, 1, 1, 1));
  EXPECT_THAT(initial.Reals(At("SIGMA1", 0)), ElementsAre(4.5));
  EXPECT_THAT(initial.Reals(At("EPSILON_p", 0)), ElementsAre(0.01));
  // Eight points: copied.
  EXPECT_THAT(Scheme(initial, 1), ElementsAre(18, 8, 2, 2, 2, 1));
  EXPECT_THAT(initial.Reals(At("SIGMA1", 1)), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_THAT(initial.Reals(At("SIGMA31", 1)), Each(6));
  EXPECT_THAT(initial.Reals(At("RHO", 1)), ElementsAreArray(std::vector<double>(8, 0.0)));
  // An unknown formulation keeps only the element.
  EXPECT_EQ(initial.Count(At("Nb_integr", 2)), 0u);
  EXPECT_THAT(initial.Reals(At("SIGMA1", 2)), testing::IsEmpty());
  // A single point on a brick of eight points is written eight times.
  EXPECT_THAT(Scheme(all[1], 0), ElementsAre(18, 8, 2, 2, 2, 1));
  EXPECT_THAT(all[1].Reals(At("SIGMA1", 0)), ElementsAreArray(std::vector<double>(8, 1.0)));
}

// A card none of whose rows the block model takes keeps its elements alone: each of its values is
// told as not converted, and the card is not counted again as rows left out.
TEST(InitialSolidStresses, OfNoElementWithASchemeTellTheirValuesNotConverted) {
  Model model(Bricks() + "*INITIAL_STRESS_SOLID\n" + SolidRow(3, 8));
  model.Convert();
  std::vector<uint32_t> told = {50};
  told.insert(told.end(), 7, 22);
  ASSERT_THAT(model.MessageNumbers(), ElementsAreArray(told));
  EXPECT_EQ(model.Messages()[1].second, "*INITIAL_STRESS_SOLID: the field SIGXX is not converted.");
  const std::vector<Target> all = model.All("/INIBRI/STRS_FGLO");
  ASSERT_EQ(all.size(), 1u);
  ASSERT_EQ(all[0].Count("inibri_strs_fglo_count"), 1u);
  EXPECT_EQ(all[0].Id(At("brick_ID", 0)), 3u);
  EXPECT_EQ(all[0].Count(At("Nb_integr", 0)), 0u);
}

// Each formulation that a solid property takes fits the points of a row to its own scheme: the
// one-point ones take the mean or the one point, a tetrahedron of the fully integrated solid the
// one-point scheme of a tetrahedron, and a row without points leaves the formulation alone.
TEST(InitialSolidStresses, FitTheirPointsToTheSchemeOfEachFormulation) {
  // Part 4 is of a null material, one point; part 5 takes the hourglass type 4, one point of
  // another formulation; part 6 is fully integrated, and its elements 6 and 7 are tetrahedra.
  std::string deck = Bricks() + "*NODE\n9,0,0,2\n" +
                     "*MAT_NULL\n2,1e-9\n*HOURGLASS\n1,4,0.1\n"
                     "*PART\np\n4,4,2\n*SECTION_SOLID\n4,1\n"
                     "*PART\np\n5,5,1,0,1\n*SECTION_SOLID\n5,1\n"
                     "*PART\np\n6,6,1\n*SECTION_SOLID\n6,2\n"
                     "*ELEMENT_SOLID\n4,4,1,2,4,3,5,6,8,7\n5,5,1,2,4,3,5,6,8,7\n"
                     "6,6,1,2,4,9,9,9,9,9\n7,6,1,2,3,9,9,9,9,9\n8,1,1,2,4,3,5,6,8,7\n";
  deck += "*INITIAL_STRESS_SOLID\n" + SolidRow(4, 8) + SolidRow(5, 1) + SolidRow(6, 8) +
          SolidRow(7, 1) + "8,0\n";
  deck += "*INITIAL_STRAIN_SOLID\n6\n0.01,0,0,0.002,0,0\n";
  Model model(deck);
  model.Convert();
  const std::vector<Target> stresses = model.All("/INIBRI/STRS_FGLO");
  ASSERT_EQ(stresses.size(), 1u);
  const Target& initial = stresses[0];
  ASSERT_EQ(initial.Count("inibri_strs_fglo_count"), 5u);
  struct Expected {
    uint32_t brick;
    int nodes;
    std::vector<int> scheme;
    std::vector<double> xx;
  };
  const Expected expected[] = {
      {4, 8, {1, 1, 1, 1, 1, 1}, {4.5}},
      {5, 8, {5, 1, 1, 1, 1, 1}, {1}},
      {6, 4, {1, 1, 1, 1, 1, 1}, {4.5}},
      {7, 4, {1, 1, 1, 1, 1, 1}, {1}},
      // The formulation alone.
      {8, 8, {24, 0, 0, 0, 0, 0}, {}},
  };
  for (size_t row = 0; row < std::size(expected); ++row) {
    const Expected& e = expected[row];
    SCOPED_TRACE(e.brick);
    EXPECT_EQ(initial.Id(At("brick_ID", row)), e.brick);
    EXPECT_EQ(initial.Int(At("Isolnod", row)), e.nodes);
    EXPECT_THAT(Scheme(initial, row), ElementsAreArray(e.scheme));
    EXPECT_THAT(initial.Reals(Maybe(At("SIGMA1", row))), ElementsAreArray(e.xx));
  }
  // The tetrahedron's strain takes the one point of its scheme.
  const std::vector<Target> strains = model.All("/INIBRI/STRA_FGLO");
  ASSERT_EQ(strains.size(), 1u);
  EXPECT_THAT(Scheme(strains[0], 0), ElementsAre(1, 1, 1, 1, 1, 1));
  EXPECT_THAT(strains[0].Reals(At("EPSILON_1", 0)), ElementsAre(0.01));
}

/// A block deck of two bricks of one node-cube, 21 of a one-point formulation (2) and 22 of a
/// fully integrated one (17), and two shells on its lower face: 31, whose property has three
/// points through the thickness, and 32 of two layers 0.1 and 0.3 thick; and 33 of a stack of two
/// plies as thick.
std::string BlockElements() {
  std::string block =
      Printf("#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n",
             "kg", "m", "s", "kg", "m", "s");
  block += Printf("/MAT/LAW1/4\nsteel\n%20s\n%20s%20s\n", "7.8e-6", "210.", "0.3");
  block += Printf("/PROP/TYPE14/3\nsolid\n%10d%10d%10d\n\n", 2, 0, 0);
  block += Printf("/PROP/TYPE14/5\nfull\n%10d%10d%10d\n\n", 17, 0, 0);
  block += Printf("/PROP/TYPE1/6\nshell\n%10d%10d%10d\n%10d%10s%20s\n", 24, 2, 2, 3, "", "1.0");
  block += Printf("/PART/7\na\n%10d%10d\n/PART/8\nb\n%10d%10d\n/PART/9\nc\n%10d%10d\n", 3, 4, 5, 4,
                  6, 4);
  block += "/NODE\n";
  for (int i = 0; i < 8; ++i)
    block += Printf("%10d%20d%20d%20d\n", 101 + i, i & 1, (i >> 1) & 1, i >> 2);
  block += "/BRICK/7\n" + Printf("%10d%10d%10d%10d%10d%10d%10d%10d%10d\n", 21, 101, 102, 104, 103,
                                 105, 106, 108, 107);
  block += "/BRICK/8\n" + Printf("%10d%10d%10d%10d%10d%10d%10d%10d%10d\n", 22, 101, 102, 104, 103,
                                 105, 106, 108, 107);
  block += "/SHELL/9\n" + Printf("%10d%10d%10d%10d%10d\n", 31, 101, 102, 104, 103);
  block += Printf("/PROP/SH_SANDW/11\nlayers\n%10d\n%10d%10d%20s\n\n", 24, 2, 0, "0.4") +
           Printf("%20s%20s%20s%10d\n%20s%20s%20s%10d\n", "0.0", "0.1", "", 4, "0.0", "0.3", "", 4);
  block += Printf("/PART/10\nd\n%10d%10d\n", 11, 4);
  block += "/SHELL/10\n" + Printf("%10d%10d%10d%10d%10d\n", 32, 101, 102, 104, 103);
  for (const auto& [ply, thickness] : {std::pair{13, "0.1"}, std::pair{14, "0.3"}})
    block += Printf("/PROP/TYPE19/%d\nply\n%10d%20s%20s\n", ply, 4, thickness, "0.0");
  block += Printf("/PROP/TYPE51/12\nstack\n%10d\n\n\n%10d%20s\n%10d%20s\n", 24, 13, "", 14, "");
  block += Printf("/PART/11\ne\n%10d%10d\n", 12, 0);
  block += "/SHELL/11\n" + Printf("%10d%10d%10d%10d%10d\n", 33, 101, 102, 104, 103);
  return block + "/END\n";
}

// A brick of the block deck takes the scheme of its property and of its own nodes, as a solid of
// the deck does: the one-point formulation the mean, the fully integrated one each point. The
// deck names an element that the block deck gives, which is not told as missing.
TEST(InitialSolidStresses, OnBricksOfTheBlockDeckTakeTheFormulationOfTheirProperty) {
  Model model("*INITIAL_STRESS_SOLID\n" + SolidRow(21, 8) + SolidRow(22, 8), {}, BlockElements());
  EXPECT_THAT(model.BlockReaderMessages(), IsEmpty());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> all = model.All("/INIBRI/STRS_FGLO");
  ASSERT_EQ(all.size(), 1u);
  const Target& initial = all[0];
  ASSERT_EQ(initial.Count("inibri_strs_fglo_count"), 2u);
  EXPECT_EQ(initial.Id(At("brick_ID", 0)), 21u);
  EXPECT_EQ(initial.Int(At("Isolnod", 0)), 8);
  EXPECT_THAT(Scheme(initial, 0), ElementsAre(2, 1, 1, 1, 1, 1));
  EXPECT_THAT(initial.Reals(At("SIGMA1", 0)), ElementsAre(4.5));
  EXPECT_EQ(initial.Id(At("brick_ID", 1)), 22u);
  EXPECT_EQ(initial.Int(At("Isolnod", 1)), 8);
  EXPECT_THAT(Scheme(initial, 1), ElementsAre(17, 8, 2, 2, 2, 1));
  EXPECT_THAT(initial.Reals(At("SIGMA1", 1)), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

// The strains of a brick and of a shell of the block deck, and the stresses of the shell: the
// brick's scheme by its own nodes, the shell's surfaces spread over the points of its property.
TEST(InitialStates, OnElementsOfTheBlockDeckTakeTheirSchemes) {
  Model model(
      "*INITIAL_STRAIN_SOLID\n22\n0.01,0,0,0.002,0,0\n"
      "*INITIAL_STRAIN_SHELL\n31\n1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n"
      "32\n1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n"
      "33\n1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n"
      "*INITIAL_STRESS_SHELL\n31,1,1\n0,2,3,4,5,6,7,0.01\n",
      {}, BlockElements());
  EXPECT_THAT(model.BlockReaderMessages(), IsEmpty());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> solids = model.All("/INIBRI/STRA_FGLO");
  ASSERT_EQ(solids.size(), 1u);
  EXPECT_EQ(solids[0].Int(At("Isolnod", 0)), 8);
  EXPECT_THAT(Scheme(solids[0], 0), ElementsAre(18, 8, 2, 2, 2, 1));
  EXPECT_THAT(solids[0].Reals(At("EPSILON_12", 0)), ElementsAreArray(std::vector(8, 0.002)));
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0].Id(At("shell_ID", 0)), 31u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 3, 3));
  EXPECT_THAT(shells[0].Reals(At("T", 0)), ElementsAre(-1, 0, 1));
  EXPECT_THAT(shells[0].Reals(At("eps_XX", 0)), ElementsAre(1, 2, 3));
  // The points of layers 0.1 and 0.3 thick are at their middles, an eighth and five eighths of
  // the thickness through it, and take the strains that lie there between the two surfaces.
  const auto near = [](std::vector<double> values) {
    return testing::Pointwise(testing::DoubleNear(1e-12), values);
  };
  for (const size_t layered : {1, 2}) {
    // A stack's plies are its layers, each as thick as its ply property gives.
    EXPECT_EQ(shells[0].Id(At("shell_ID", layered)), 31u + layered);
    EXPECT_THAT(Sizes(shells[0], layered), ElementsAre(1, 2, 2));
    EXPECT_THAT(shells[0].Reals(At("T", layered)), near({-0.75, 0.25}));
    EXPECT_THAT(shells[0].Reals(At("eps_XX", layered)), near({1.25, 2.25}));
    EXPECT_THAT(shells[0].Reals(At("eps_YY", layered)), near({2.5, 4.5}));
  }
  const std::vector<Target> stresses = model.All("/INISHE/STRS_F/GLOB");
  ASSERT_EQ(stresses.size(), 1u);
  EXPECT_EQ(stresses[0].Id(At("shell_ID", 0)), 31u);
  EXPECT_THAT(stresses[0].Reals(At("sigma_X", 0)), Each(2));
}

// An LS-DYNA shell of a part whose SECID names a shell property of the block deck takes that
// property's points, as a shell of the block deck does.
TEST(InitialStates, OnShellsOfAPropertyOfTheBlockDeckTakeItsPoints) {
  const std::string strains = "1,2,3,0.01,5,6,-1\n3,6,9,0.03,5,6,1\n";
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n*PART\nq\n1,6,4\n*PART\nr\n2,11,4\n"
      "*ELEMENT_SHELL\n41,1,1,2,3,4\n42,2,1,2,3,4\n*INITIAL_STRAIN_SHELL\n41\n" +
          strains + "42\n" + strains,
      {}, BlockElements());
  EXPECT_THAT(model.BlockReaderMessages(), IsEmpty());
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> shells = model.All("/INISHE/STRA_F/GLOB");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0].Id(At("shell_ID", 0)), 41u);
  EXPECT_THAT(Sizes(shells[0], 0), ElementsAre(1, 3, 3));
  EXPECT_THAT(shells[0].Reals(At("T", 0)), ElementsAre(-1, 0, 1));
  EXPECT_EQ(shells[0].Id(At("shell_ID", 1)), 42u);
  EXPECT_THAT(Sizes(shells[0], 1), ElementsAre(1, 2, 2));
  EXPECT_THAT(shells[0].Reals(At("T", 1)),
              testing::Pointwise(testing::DoubleNear(1e-12), std::vector{-0.75, 0.25}));
  EXPECT_THAT(shells[0].Reals(At("eps_XX", 1)),
              testing::Pointwise(testing::DoubleNear(1e-12), std::vector{1.25, 2.25}));
}

TEST(InitialSolidStresses, OfASetGoToEachSolidOfTheSetByItsScheme) {
  Model model(Bricks() + "*SET_SOLID_GENERATE\n7\n1,3\n*INITIAL_STRESS_SOLID_SET\n" +
              SolidRow(7, 8) + SolidRow(8, 1));
  model.Convert();
  // The deck lacks set 8.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(50, 379, 185));
  const std::vector<Target> all = model.All("/INIBRI/STRS_FGLO");
  ASSERT_EQ(all.size(), 1u);
  const Target& initial = all[0];
  ASSERT_EQ(initial.Count("inibri_strs_fglo_count"), 3u);
  for (size_t row = 0; row < 3; ++row) EXPECT_EQ(initial.Id(At("brick_ID", row)), row + 1);
  EXPECT_THAT(Scheme(initial, 0), ElementsAre(24, 1, 1, 1, 1, 1));
  EXPECT_THAT(initial.Reals(At("SIGMA1", 0)), ElementsAre(4.5));
  EXPECT_THAT(Scheme(initial, 1), ElementsAre(18, 8, 2, 2, 2, 1));
  EXPECT_THAT(initial.Reals(At("SIGMA1", 1)), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_EQ(initial.Count(At("Nb_integr", 2)), 0u);
}

TEST(InitialSolidStresses, ReadPastTheHistoryOfEachPoint) {
  for (const bool commas : {false, true}) {
    SCOPED_TRACE(commas ? "cut by commas" : "in columns");
    const std::vector<double> stress = {0, 2, 3, 4, 5, 6, 0.01};
    std::string deck = Bricks() + "*INITIAL_STRESS_SOLID\n";
    // Ten variables in lines of eight after the stresses of the point.
    deck += Lines({1, 1, 10, 0}, 10, 8, commas);
    std::vector<double> values = stress;
    values[0] = 11;
    deck += Lines(values, 10, 8, commas) + Lines(History(900, 10), 10, 8, commas);
    // The wide form: the variables go on in the line of the last stress, five a line.
    deck += Lines({2, 1, 7, 1}, 10, 8, commas);
    values[0] = 21;
    values.insert(values.end(), {800, 801, 802, 803, 804, 805, 806});
    deck += Lines(values, 16, 5, commas);
    // No history: the stresses of the next row are as they were.
    deck += Lines({1, 1, 0, 0}, 10, 8, commas);
    values.assign(stress.begin(), stress.end());
    values[0] = 31;
    deck += Lines(values, 10, 8, commas);
    Model model(deck);
    model.Convert();
    // Solid 1's rows give it other stresses.
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(50, 22, 381));
    const std::vector<Target> all = model.All("/INIBRI/STRS_FGLO");
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0].Count("inibri_strs_fglo_count"), 3u);
    const std::vector<double> xx = {11, 21, 31};
    const std::vector<size_t> points = {1, 8, 1};
    for (size_t row = 0; row < 3; ++row) {
      EXPECT_THAT(all[0].Reals(At("SIGMA1", row)),
                  ElementsAreArray(std::vector(points[row], xx[row])))
          << row;
      ExpectEach(all[0], row,
                 {{"SIGMA2", 2},
                  {"SIGMA3", 3},
                  {"SIGMA12", 4},
                  {"SIGMA23", 5},
                  {"SIGMA31", 6},
                  {"EPSILON_p", 0.01}});
    }
  }
}

// A solid that two rows give a state is told by whether they give the same: a set's one strain
// is compared with each point of an element's row.
TEST(InitialSolidStates, TellASolidThatTwoRowsGiveByWhetherTheyGiveTheSame) {
  const std::string strained = "*INITIAL_STRAIN_SOLID\n1\n0.01,0,0,0.002,0,0\n*SET_SOLID\n7\n1\n";
  struct Case {
    std::string cards;
    int told;
    std::string element;
  };
  for (const auto& [cards, told, element] : std::vector<Case>{
           {strained + "*INITIAL_STRAIN_SOLID_SET\n7\n0.01,0,0,0.002,0,0\n", 390, "element 1"},
           {strained + "*INITIAL_STRAIN_SOLID_SET\n7\n0.01,0,0,0.003,0,0\n", 381, "element 1"},
           {"*INITIAL_STRESS_SOLID\n" + SolidRow(2, 8) + SolidRow(2, 8), 390, "element 2"},
           {"*INITIAL_STRESS_SOLID\n" + SolidRow(2, 8) + SolidRow(2, 1), 381, "element 2"},
       }) {
    SCOPED_TRACE(cards);
    Model model(Bricks() + cards);
    model.Convert();
    // Brick 3 is of a formulation that the block model lacks.
    EXPECT_THAT(model.MessageNumbers(), ElementsAre(50, told));
    EXPECT_THAT(model.Messages().back().second, testing::HasSubstr("gives " + element));
  }
}

TEST(InitialSolidStrains, GiveEachPointOfTheSchemeTheStrainOfItsElementOrSet) {
  // Bricks 1 and 3 by element, a missing one in between; then a generated set of bricks 1 to 3.
  Model model(Bricks() +
              "*INITIAL_STRAIN_SOLID\n1\n0.01,0,0,0.002,0,0\n99\n1,1,1,1,1,1\n3\n0.5,0,0,0,0,0\n"
              "*SET_SOLID_GENERATE\n7\n1,3\n"
              "*INITIAL_STRAIN_SOLID_SET\n7\n0.03,0,0,0,0,0.004\n");
  model.Convert();
  // The missing brick's row is told by that cause alone; all rows of the set are converted, and
  // the bricks that the rows of both cards give are told.
  EXPECT_THAT(model.MessageNumbers(), ElementsAre(50, 381, 185));
  const std::vector<Target> all = model.All("/INIBRI/STRA_FGLO");
  ASSERT_EQ(all.size(), 2u);
  const Target& by_element = all[0];
  // Only the rows that are written are counted.
  ASSERT_EQ(by_element.Count("inibri_stra_fglo_count"), 2u);
  EXPECT_EQ(by_element.Id(At("brick_ID", 0)), 1u);
  EXPECT_EQ(by_element.Int(At("Isolnod", 0)), 8);
  EXPECT_THAT(Scheme(by_element, 0), ElementsAre(18, 8, 2, 2, 2, 1));
  EXPECT_THAT(by_element.Reals(At("EPSILON_1", 0)), ElementsAreArray(std::vector(8, 0.01)));
  EXPECT_THAT(by_element.Reals(At("EPSILON_12", 0)), ElementsAreArray(std::vector(8, 0.002)));
  EXPECT_EQ(by_element.Id(At("brick_ID", 1)), 3u);
  EXPECT_THAT(by_element.Reals(At("EPSILON_1", 1)), ElementsAreArray(std::vector(8, 0.5)));

  const Target& by_set = all[1];
  ASSERT_EQ(by_set.Count("inibri_stra_fglo_count"), 3u);
  for (size_t row = 0; row < 3; ++row) {
    EXPECT_EQ(by_set.Id(At("brick_ID", row)), row + 1);
    EXPECT_THAT(by_set.Reals(At("EPSILON_31", row)), ElementsAreArray(std::vector(8, 0.004)));
  }
}

TEST(InitialSolidStrains, OfEachPointOfTheBrickAreKeptAndOfOtherCountsTheFirst) {
  // Brick 1 gives its eight points, one card each; brick 3 after it gives one.
  std::string points;
  for (int point = 1; point <= 8; ++point) points += Printf("0.0%d,0,0,0,0,0.%d\n", point, point);
  Model each(Bricks() + "*INITIAL_STRAIN_SOLID\n1,8\n" + points + "3\n0.5,0,0,0,0,0\n");
  each.Convert();
  EXPECT_THAT(each.MessageNumbers(), ElementsAre(50));
  std::vector<Target> all = each.All("/INIBRI/STRA_FGLO");
  ASSERT_EQ(all.size(), 1u);
  ASSERT_EQ(all[0].Count("inibri_stra_fglo_count"), 2u);
  EXPECT_EQ(all[0].Id(At("brick_ID", 0)), 1u);
  EXPECT_THAT(all[0].Reals(At("EPSILON_1", 0)),
              ElementsAre(0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08));
  EXPECT_THAT(all[0].Reals(At("EPSILON_31", 0)),
              ElementsAre(0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8));
  EXPECT_EQ(all[0].Id(At("brick_ID", 1)), 3u);
  EXPECT_THAT(all[0].Reals(At("EPSILON_1", 1)), ElementsAreArray(std::vector(8, 0.5)));

  // Three points fit no scheme of the brick: its first is taken for all, and the others told.
  Model three(Bricks() +
              "*INITIAL_STRAIN_SOLID\n1,3\n0.01,0,0,0,0,0\n0.02,0,0,0,0,0\n"
              "0.03,0,0,0,0,0\n3\n0.5,0,0,0,0,0\n");
  three.Convert();
  ASSERT_THAT(three.MessageNumbers(), ElementsAre(50, 43));
  EXPECT_THAT(three.Messages()[1].second,
              testing::StartsWith("*INITIAL_STRAIN_SOLID: of each row that gives other points "
                                  "than its solid has,"));
  all = three.All("/INIBRI/STRA_FGLO");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_THAT(all[0].Reals(At("EPSILON_1", 0)), ElementsAreArray(std::vector(8, 0.01)));
  EXPECT_THAT(all[0].Reals(At("EPSILON_1", 1)), ElementsAreArray(std::vector(8, 0.5)));
}

TEST(InitialSolidStates, OfATetrahedronWrittenAsABrickTakeItsFourNodes) {
  // The upper face of the brick is the fourth node, as LS-DYNA writes a tetrahedron.
  Model model(
      "*NODE\n1,0,0,0\n2,1,0,0\n3,0,1,0\n4,0,0,1\n"
      "*MAT_ELASTIC\n1,1,210,.3\n*PART\ntetrahedra\n1,1,1\n*SECTION_SOLID\n1,13\n"
      "*ELEMENT_SOLID\n5,1,1,2,3,4,4,4,4,4\n"
      "*INITIAL_STRESS_SOLID\n" +
      SolidRow(5, 1) + "*INITIAL_STRAIN_SOLID\n5\n0.01,0,0,0.002,0,0\n");
  model.Convert();
  EXPECT_THAT(model.MessageNumbers(), IsEmpty());
  const std::vector<Target> stresses = model.All("/INIBRI/STRS_FGLO");
  ASSERT_EQ(stresses.size(), 1u);
  EXPECT_EQ(stresses[0].Int(At("Isolnod", 0)), 4);
  EXPECT_THAT(Scheme(stresses[0], 0), ElementsAre(24, 1, 1, 1, 1, 1));
  EXPECT_THAT(stresses[0].Reals(At("SIGMA1", 0)), ElementsAre(1));
  // A tetrahedron of one point has one strain, not the eight of a brick.
  const std::vector<Target> strains = model.All("/INIBRI/STRA_FGLO");
  ASSERT_EQ(strains.size(), 1u);
  EXPECT_EQ(strains[0].Int(At("Isolnod", 0)), 4);
  EXPECT_THAT(Scheme(strains[0], 0), ElementsAre(1, 1, 1, 1, 1, 1));
  EXPECT_THAT(strains[0].Reals(At("EPSILON_12", 0)), ElementsAre(0.002));
}

}  // namespace
}  // namespace quarion::sdiD2Q

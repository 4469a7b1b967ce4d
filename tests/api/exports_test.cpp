/*
 * Drives the exported C functions as a host does: arguments go by pointer, texts go with their
 * length, and results come back through out-parameters. The fixture sets up the configuration,
 * writes small decks into a scratch directory, builds a model from them and deletes it at the end.
 * Many tests start a walk over a keyword, move it with ReadOption() and then read values of the
 * keyword that has become current, so the order of these calls matters. Messages pile up in lists
 * of the process that outlast the model, so tests take a count before a read and look at what
 * follows it.
 */
#include <gmock/gmock.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <sstream>
#include <vector>

#include "api/kit/written_deck.hpp"
#include "api/session.hpp"
#include "convert/core/conversion_log.hpp"
#include "quarion/reader.h"
#include "reader/block/messages/block_messages.hpp"
#include "reader/mesh/card_crew.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

/// A text as the exports take it.
struct Text {
  // The length comes from the member `value`, not from the parameter, which has been moved from by
  // then. This needs `value` to be declared before `length`. The constructors are implicit, so a
  // literal can be passed where a Text is asked for.
  Text(std::string text) : value(std::move(text)), length(static_cast<int>(value.size())) {}
  Text(const char* text) : Text(std::string(text)) {}
  const char* data() const { return value.data(); }
  std::string value;
  int length;
};

// The fields start at -1, so that a number which a call leaves alone can be told from a real 0.
// FieldsAre in the tests matches the members in this order, so a new or moved member changes those
// expectations.
struct Option {
  int id = -1;
  int unit_id = -1;
  int submodel = -1;
  int keyword_class = -1;
  std::string keyword = {};
  std::string title = {};
};

void Start(const Text& keyword) { CPP_OPTION_START(keyword.data(), &keyword.length); }

// Position 0 moves the walk that Start() began to its next keyword. A position from 1 on picks an
// entry of the list made by CPP_OPTION_START_LIST instead, without regard to what was read before.
Option ReadOption(int position = 0) {
  Option option;
  char keyword[QUARION_MAX_KEYWORD_LENGTH + 1];
  char title[QUARION_MAX_TITLE_LENGTH + 1];
  int lengths[2];
  CPP_OPTION_READ(&option.id, &option.unit_id, &option.submodel, keyword, &lengths[0], title,
                  &lengths[1], &option.keyword_class, &position);
  // The texts are cut out by the lengths that the call gives, not by a terminator. The lengths are
  // not initialized here, so the call has to set them past the end of a walk too.
  option.keyword.assign(keyword, lengths[0]);
  option.title.assign(title, lengths[1]);
  return option;
}

/// The value and the class of reference; nothing when it is not found.
std::optional<std::pair<int, int>> ReadInteger(const Text& name) {
  int value, submodel, reference_class;
  bool found;
  // The out-parameters start without a value, so `value` and `reference_class` may be used only
  // once `found` says so.
  CPP_GET_INTV(name.data(), &name.length, &value, &submodel, &found, &reference_class);
  return found ? std::optional(std::pair(value, reference_class)) : std::nullopt;
}

/// The value, then the powers of length, mass and time, which start as `powers`.
std::array<double, 4> ReadReal(const Text& name, double powers = 0) {
  // The powers start as the caller asks, which shows whether the call wrote them: ReadReal(name,
  // 9) gives 0, 9, 9, 9 for a name that is not found. The found flag itself is dropped.
  std::array<double, 4> r{0, powers, powers, powers};
  int unit_id, submodel;
  bool found;
  CPP_GET_FLOATV_FLOATD(name.data(), &name.length, &r[0], &found, &r[1], &r[2], &r[3], &unit_id,
                        &submodel);
  return r;
}

// Asks for the count first, since the read fills arrays that the caller has to size. A count left
// at -1 would make the vectors throw instead of passing for an empty model.
std::vector<int> NodeIds() {
  int count = -1;
  CPP_NODE_COUNT(&count);
  std::vector<int> ids(count), submodels(count);
  CPP_NODE_ID_READ(ids.data(), submodels.data());
  return ids;
}

class Exports : public testing::Test {
 protected:
  // The configuration has to be in place before a deck is read. The version is the one that Deck()
  // writes into its header, and 0 says that nothing is missing. EXPECT is used because an ASSERT,
  // which returns, does not compile in a constructor.
  Exports() {
    UseBundledConfiguration();
    const int version = 2612;
    int missing;
    EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
  }
  // The exports work on one model of the process, so it is released here and the next test starts
  // without it. Tests may have deleted it already; a second call does no harm.
  ~Exports() override { CPP_DELETE_MODEL(); }

  /// A message of an LS-DYNA read as the host gets it, with its place in the list.
  struct DynaMessage {
    int index = 0;
    int id = 0;
    int level = 0;
    int line = 0;
    std::string text, file, keyword;
  };
  /// The first message `id` that reading and converting the deck `name` adds, and the number of
  /// the last message; a message of id 0 when there is none.
  std::pair<DynaMessage, int> ConvertAndFind(std::string_view name, std::string_view deck,
                                             int id) {
    // Takes the number of messages before the read, so the search covers only what this deck adds:
    // with 7 messages before and 10 after, it fetches 8, 9 and 10. Message numbers count from 1,
    // hence `count + 1` up to and including `last`.
    const Text path = directory_.Write(std::string(name), std::string(deck));
    int count = 0;
    CPP_GET_MESSAGE_NUMBER_DYNA(&count);
    EXPECT_TRUE(CPP_READ_DYNA_AND_CONVERT(path.data(), &path.length, nullptr, "", &path.length));
    int last = 0;
    CPP_GET_MESSAGE_NUMBER_DYNA(&last);
    char text[QUARION_MAX_MESSAGE_LENGTH + 1], file[QUARION_MAX_MESSAGE_LENGTH + 1];
    char keyword[QUARION_MAX_MESSAGE_LENGTH + 1], other[QUARION_MAX_MESSAGE_LENGTH + 1];
    DynaMessage found;
    for (int i = count + 1; i <= last; ++i) {
      CPP_GET_MESSAGE_DYNA(&i, &found.id, &found.level, text, file, &found.line, keyword, other);
      if (found.id != id) continue;
      found.index = i;
      found.text = text;
      found.file = file;
      found.keyword = keyword;
      return {found, last};
    }
    // `found` cannot be returned here: its id, level and line are those of the last message
    // fetched, which did not match.
    return {DynaMessage(), last};
  }

  /// The model that the starter gets must also come back from the deck written from it, unless
  /// the test needs the exports as the build leaves them.
  void Build(const std::string& body, bool written_back = true) {
    const Text path = directory_.Write("deck.rad", Deck(body));
    messages_before_ = 0;  // the count is added to
    // Taken before the build, so that BlockMessages(messages_before_) leaves out what earlier
    // decks of the process have reported.
    CPP_GET_MESSAGE_NUMBER(&messages_before_);
    int status;
    CPP_BUILD_MODEL(path.data(), &path.length, &status);
    if (written_back) ExpectWrittenDeckReadsBack(directory_);
  }
  /// Gives the number of LS-DYNA includes.
  int BuildWithIncludes(const std::string& body) {
    const Text path = directory_.Write("deck.rad", Deck(body));
    // The folder keeps its final slash: "/tmp/x/deck.rad" gives "/tmp/x/". Decks that a test
    // writes into the same scratch directory can therefore be included by their bare names.
    const Text folder = path.value.substr(0, path.value.rfind('/') + 1);
    int status, count;
    CPP_BUILD_MODEL_INC(path.data(), &path.length, &status, &count, folder.data(), &folder.length);
    ExpectWrittenDeckReadsBack(directory_);
    return count;
  }
  static std::string Deck(const std::string& body) {
    return "#QUARION STARTER\n/BEGIN\nrun\n      2612\n" +
           Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms") + body +
           "/END\n";
  }
  // A node card in fixed columns: ten for the id and twenty for each coordinate, with y and z at
  // 0.
  static std::string Node(int id, double x) { return Printf("%10d%20g%20g%20g\n", id, x, 0., 0.); }
  std::string Contents(const std::string& path) const {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  }

  /// The messages stay for the process; those of earlier reads come first.
  int messages_before_ = 0;

  // The model that many tests share. Young's modulus of material 4 comes from the parameter YOUNG,
  // 210. Parts 7 and 8 both use that material, but only part 7 has an element. The nodes stand out
  // of order, as 2, 1, 3, and sub-model 5 with offset 100 has a node 1 of its own, which becomes
  // 101 once offsets are applied. Changing a number here shifts expectations in tests far below.
  const std::string model_ =
      "/PARAMETER/GLOBAL/REAL/1\nstiffness\nYOUNG                    210.\n"
      "/MAT/LAW1/4\nsteel\n              7.8e-6\n&YOUNG                               0.3\n"
      "/PART/7\ndoor\n         0         4\n/PART/8\nempty\n         0         4\n"
      "/NODE\n" +
      Node(2, 1) + Node(1, 0) + Node(3, 2) +
      Printf("/SHELL/7\n%10d%10d%10d%10d%10d\n", 11, 1, 2, 3, 3) +
      Printf("//SUBMODEL/5\nsub\n%10d\n/NODE\n", 100) + Node(1, 9) + "//ENDSUB\n";
  ScratchDirectory directory_;
};

TEST_F(Exports, WalkOptionsAndReadTheirValues) {
  Build(model_);
  Start("MATERIALS");
  const Option material = ReadOption();
  EXPECT_THAT(material, testing::FieldsAre(4, 0, 0, 4, "/MAT/LAW1", "steel"));
  // The powers of a pressure: length -1, mass 1, time -2. The same name read as an integer is not
  // found, since the getters do not convert between kinds.
  EXPECT_THAT(ReadReal("E"), ElementsAre(210, -1, 1, -2));
  EXPECT_EQ(ReadInteger("E"), std::nullopt);
  const Text name = "name";
  char title[] = "xxxx";
  const int capacity = 3;
  bool found;
  CPP_GET_STRING(name.data(), &name.length, title, &capacity, &found);
  // With room for 3 characters, "ste" is copied and the fourth keeps its "x": the call writes no
  // terminator of its own. The string ends only because the array was set from a literal.
  EXPECT_STREQ(title, "stex");
  EXPECT_THAT(ReadOption(), testing::FieldsAre(-1, 0, -1, -1, "", ""));

  const Text parts = "PART";
  CPP_OPTION_START_LIST(parts.data(), &parts.length);
  // Positions count from 1, so 2 is part 8. Position 3 lies behind the last of the two parts and
  // gives an empty keyword instead of failing.
  EXPECT_EQ(ReadOption(2).title, "empty");
  // The first 4 is the id of the material, the second the class of what is referred to, the same
  // number that ReadOption() gave as the material's own class above.
  EXPECT_EQ(ReadInteger("materialid"), std::pair(4, 4));
  EXPECT_EQ(ReadOption(3).keyword, "");
  // Part 7 has the shell, part 8 exists but is empty, and part 9 does not exist; only the first
  // counts as having elements.
  for (const int id : {7, 8, 9}) {
    CPP_IS_PART_WITH_ELEMENTS(&id, &found);
    EXPECT_EQ(found, id == 7);
  }
}

// A host that trims a blank keyword to nothing walks nothing; DECK names the whole written deck.
TEST_F(Exports, WalkNothingForAnEmptyKeywordAndTheWholeDeckForDeck) {
  Build(model_);
  for (const char* keyword : {"", " ", "DECK"}) {
    SCOPED_TRACE(keyword);
    const Text text = keyword;
    int count = -1;
    CPP_OPTION_COUNT(text.data(), &text.length, &count);
    // The list of a keyword holds what its walk gives, in the same order.
    std::vector<std::string> walked, listed;
    // No Start() comes before these reads: CPP_OPTION_COUNT itself sets the walk to the beginning
    // of the keyword it counts.
    for (int i = 0; i < count; ++i) walked.push_back(ReadOption().keyword);
    CPP_OPTION_START_LIST(text.data(), &text.length);
    // Goes one position past the count on purpose. That entry must be empty, and the empty text
    // added to `walked` below stands for it in the comparison.
    for (int position = 1; position <= count + 1; ++position) {
      listed.push_back(ReadOption(position).keyword);
    }
    walked.push_back("");
    EXPECT_EQ(listed, walked);
    if (std::string_view(keyword) == "DECK") {
      EXPECT_GT(count, 2);
      EXPECT_EQ(walked.front(), "/BEGIN");
    } else {
      EXPECT_EQ(count, 0);
      CPP_OPTION_START(text.data(), &text.length);
      EXPECT_EQ(ReadOption().keyword, "");
    }
  }
}

// The comment lines in front of a keyword are its strings COMMENTS, rows counted from 1, without
// their mark; the dump shows them too.
TEST_F(Exports, GiveTheCommentLinesInFrontOfAKeywordByRow) {
  // The three lines show what is cut off: "#first" gives "first", a lone "#" gives an empty text,
  // and "$  third" loses its mark but keeps its two blanks.
  Build(model_ + "#first\n#\n$  third\n/PART/9\nlid\n         0         4\n", false);
  const Text parts = "/PART";
  CPP_OPTION_START_LIST(parts.data(), &parts.length);
  ASSERT_EQ(ReadOption(3).id, 9);
  EXPECT_EQ(ReadInteger("NUM_COMMENTS"), std::pair(3, 0));
  const Text comments = "COMMENTS";
  std::vector<std::string> rows;
  for (int row = 1; row <= 4; ++row) {
    // The buffer is zeroed and one longer than the capacity, so the text is terminated whatever
    // the call copies.
    char text[16] = {};
    const int capacity = 15;
    bool found = false;
    CPP_GET_STRING_INDEX(comments.data(), &comments.length, text, &row, &capacity, &found);
    // The empty comment of row 2 is found and is "", while row 4 does not exist and is not found.
    // The flag is the only thing that tells the two apart.
    rows.push_back(found ? text : "(none)");
  }
  EXPECT_THAT(rows, ElementsAre("first", "", "  third", "(none)"));

  const Text path = directory_.Write("dump.txt", "");
  CPP_DEBUG_MODEL_OPEN_FILE(path.data(), &path.length);
  CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE();
  CPP_DEBUG_MODEL_CLOSE_FILE();
  EXPECT_THAT(Contents(path.value), HasSubstr(R"(("first","","  third"))"));
}

TEST_F(Exports, FillTheMeshArraysAndMoveOffsets) {
  Build(model_);
  std::array<int, 7> row;
  // Filling with -1 shows which cells the fetch leaves alone.
  row.fill(-1);
  const int width = 7;
  int part, submodel, unit_id;
  double angle, thickness;
  CPP_SHELL_READ(row.data(), &width, &part, &angle, &thickness, &submodel, &unit_id);
  // In a row of seven the nodes take the second to fifth cells and the id takes the last one,
  // wherever the width puts it. The first and sixth cells are left as they were. Node 3 stands
  // twice because the card gives it twice.
  EXPECT_THAT(row, ElementsAre(-1, 1, 2, 3, 3, -1, 11));
  EXPECT_EQ(part, 7);

  int parent, submodel_id;
  row.fill(-1);
  CPP_SUBMODEL_BUILD(&parent, &submodel_id, nullptr, row.data(), &unit_id);
  EXPECT_EQ(submodel_id, 5);
  // Seven cells belong to each sub-model. The first is its node offset, 100, and the seventh is
  // not written.
  EXPECT_THAT(row, ElementsAre(100, 0, 0, 0, 0, 0, -1));
  int tags[4];
  CPP_NODE_SUB_TAG(tags);
  EXPECT_THAT(tags, ElementsAre(0, 0, 0, 1));
  CPP_APPLY_SUBMODEL_OFFSETS();
  // Node 1 of the sub-model becomes 1 + 100 = 101 and turns back into 1 afterwards. It stays in
  // fourth place both times, so two nodes of one id can stand in the list while offsets are off.
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3, 101));
  CPP_UNAPPLY_SUBMODEL_OFFSETS();
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 3, 1));
}

TEST_F(Exports, GiveTheFieldsOfNodesAndElementsAndAppendSolids) {
  // Joins its arguments into one card with ten columns each. Numbers go through the same format as
  // texts, so "" gives a blank field.
  const auto card = [](auto... fields) { return (Printf("%10s", fields) + ...) + '\n'; };
  Build("/NODE/3\n" + Node(1, 4) + "/CNODE/0.5\n" + Node(2, 6) + "/SH3N/1/4\n" +
        card(1, 1, 2, 3, "", "", "", 30., "", 1.5) + card(2, 1, 2, 3) + "/TETRA10/6\n" + card(9) +
        card(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  std::array<int, 2> ids, parts{}, submodels, unit_ids;
  std::array<double, 6> xyz;
  std::array<double, 2> reals{}, thicknesses;
  // `ids` serves as storage for the two counts here, the nodes of /NODE and those of /CNODE. It is
  // filled with real ids by the next call.
  CPP_NODES_COUNT(&ids[0], &ids[1]);
  EXPECT_THAT(ids, ElementsAre(1, 1));
  CPP_NODES_READ(ids.data(), xyz.data(), reals.data(), submodels.data(), unit_ids.data());
  EXPECT_THAT(xyz, ElementsAre(4, 0, 0, 6, 0, 0));
  // The real of a /CNODE stands at its place among the /CNODE nodes, not among all nodes: node 2
  // is second in `ids`, but its 0.5 comes first here.
  EXPECT_THAT(reals, ElementsAre(0.5, 0));
  EXPECT_THAT(unit_ids, ElementsAre(3, 0));
  CPP_CNODE_READ(ids.data(), xyz.data(), reals.data(), submodels.data(), unit_ids.data());
  EXPECT_EQ(ids[0], 2);

  const int width = 6;
  const int first = 1;
  std::array<int, 12> rows{};
  std::array<int, 6> more;
  CPP_SH3N_READ(rows.data(), &width, parts.data(), reals.data(), thicknesses.data(),
                submodels.data(), unit_ids.data());
  // The second card leaves its angle and thickness blank, and both are given as 0.
  EXPECT_THAT(reals, ElementsAre(30, 0));
  EXPECT_THAT(thicknesses, ElementsAre(1.5, 0));
  EXPECT_THAT(unit_ids, Each(4));
  CPP_TETRA10_READ(rows.data(), &width, more.data(), &width, &first, parts.data(),
                   submodels.data());
  // `first` is 1, so the tetrahedron goes into the second row and writes over shell 2, which stood
  // there. Its nodes 1 to 4 go into `rows`, and nodes 5 to 10 start at the beginning of `more`,
  // which takes no notice of `first`.
  EXPECT_THAT(rows, ElementsAre(0, 1, 2, 3, 0, 1, 0, 1, 2, 3, 4, 9));
  EXPECT_THAT(more, ElementsAre(5, 6, 7, 8, 9, 10));
  EXPECT_THAT(parts, ElementsAre(1, 6));
}

TEST_F(Exports, GiveNodesAndShellsInTheOrderOfTheirWalks) {
  // Out of order in the deck, and past the size of a sorted chunk; /CNODE after /NODE.
  const auto card = [](auto... fields) { return (Printf("%10s", fields) + ...) + '\n'; };
  std::string deck = "/NODE\n" + Node(3, 3) + Node(1, 1) + "/CNODE/0.5/6\n" + Node(9, 9) +
                     "/NODE/5\n" + Node(2, 2) + "/SHELL/1\n";
  for (int id = 1300; id >= 1; --id) {
    deck += card(id, 1, 2, 3, id % 7, "", "", "", "", id % 3 != 0 ? Printf("%d", id) : "");
  }
  // Then in order, over more blocks of records, under a new part every 250; every third shell
  // gives no thickness, also among those that a walk serves in sorted chunks.
  const auto thickness_of = [](int id) { return id % 3 != 0 ? id : 0; };
  // Shells up to 1300 are in part 1, later ones change part every 250 ids: 2001 gives 2 + 8 % 3 =
  // 4, and 2251 gives 2 + 9 % 3 = 2.
  const auto part_of = [](int id) { return id <= 1300 ? 1 : 2 + (id - 1) / 250 % 3; };
  // These are 3300 shells, which with the 1300 above make the 4600 that `count` gives below. The
  // three numbers have to be changed together.
  for (int id = 2001; id <= 5300; ++id) {
    if (id == 2001 || part_of(id) != part_of(id - 1)) deck += Printf("/SHELL/%d\n", part_of(id));
    deck += card(id, 1, 2, 3, id % 7, "", "", "", "", thickness_of(id) ? Printf("%d", id) : "");
  }
  Build(deck);

  std::array<int, 4> ids, submodels, unit_ids;
  std::array<double, 12> xyz;
  std::array<double, 4> search_values{};
  CPP_NODES_READ(ids.data(), xyz.data(), search_values.data(), submodels.data(), unit_ids.data());
  // The /NODE blocks are merged and sorted by id, though node 2 stands in a block of its own after
  // the /CNODE. Node 9 comes last, and each node keeps the unit id of its block: 5 for node 2, 6
  // for node 9.
  EXPECT_THAT(ids, ElementsAre(1, 2, 3, 9));
  EXPECT_THAT(xyz, ElementsAre(1, 0, 0, 2, 0, 0, 3, 0, 0, 9, 0, 0));
  EXPECT_THAT(unit_ids, ElementsAre(0, 5, 0, 6));

  const int width = 6, count = 4600;
  std::vector<int> rows(width * count), parts(count), shell_submodels(count), units(count);
  std::vector<double> angles(count), thicknesses(count);
  CPP_SHELL_READ(rows.data(), &width, parts.data(), angles.data(), thicknesses.data(),
                 shell_submodels.data(), units.data());
  for (int i = 0; i < count; ++i) {
    // The rows may come in an order other than the deck's, so each one is checked by the id in its
    // last cell. The other fields were derived from that id, and the fourth node, id % 7, varies
    // from card to card.
    const int id = rows[i * width + width - 1];
    ASSERT_NE(id, 0) << i;
    ASSERT_THAT(std::span(rows).subspan(i * width + 1, 4), ElementsAre(1, 2, 3, id % 7)) << i;
    ASSERT_EQ(thicknesses[i], thickness_of(id)) << id;
    ASSERT_EQ(parts[i], part_of(id)) << id;
  }
  // The deck begins at 1300 and counts down, so the first 600 shells are 1300 to 701, and sorting
  // puts 701 in front.
  EXPECT_EQ(rows[width - 1], 701);  // The first chunk of 600, sorted by itself.
}

// A mesh long enough that the fetches copy it in several pieces side by side: each piece writes
// the fields of its own records where a copy on one thread puts them, across pieces that begin
// within a sorted chunk, a block of units or a run of one part.
TEST_F(Exports, CopyALongMeshSideBySideAsOnOneThread) {
  constexpr int kCount = 100000;
  const auto card = [](auto... fields) { return (Printf("%10s", fields) + ...) + '\n'; };
  // Of 3000 ids in a row, the first thousand have no unit and the others share one: 500 gives 0,
  // 1500 gives 1 + 0 % 4 = 1, and 4500 gives 1 + 1 % 4 = 2.
  const auto unit_of = [](int id) { return id % 3000 < 1000 ? 0 : 1 + id / 3000 % 4; };
  const auto part_of = [](int id) { return 1 + id / 700 % 5; };
  const auto thickness_of = [](int id) { return id % 11 < 4 ? 0.0 : id * 0.5; };
  // The first nodes and shells in falling ids, so that the walks serve them in sorted chunks.
  const auto nth = [](int n) { return n <= 2000 ? 2001 - n : n; };
  std::string deck;
  for (int n = 1; n <= kCount; ++n) {
    const int node = nth(n);
    // A new block header is needed when the unit differs from that of the node written just
    // before. That neighbour is nth(n - 1), not node - 1, because the first 2000 run backwards.
    if (n == 1 || unit_of(node) != unit_of(nth(n - 1))) {
      deck += unit_of(node) != 0 ? Printf("/NODE/%d\n", unit_of(node)) : "/NODE\n";
    }
    deck += Node(node, node);
  }
  for (int n = 1; n <= kCount; ++n) {
    const int shell = nth(n);
    if (n == 1 || part_of(shell) != part_of(nth(n - 1))) {
      deck += Printf("/SHELL/%d\n", part_of(shell));
    }
    const double thickness = thickness_of(shell);
    // The remainder wraps the nodes around, so that they all exist: shell 100000 gets 100000, 1, 2
    // and 3.
    deck += card(shell, shell, shell % kCount + 1, (shell + 1) % kCount + 1, (shell + 2) % kCount + 1,
                 "", "", "", "", thickness != 0 ? Printf("%g", thickness) : "");
  }
  Build(deck, false);

  struct Fetched {
    std::vector<int> ids, node_submodels, node_units, rows, parts, submodels, units;
    std::vector<double> xyz, search_values, angles, thicknesses;
    // Compares all vectors element by element, so one misplaced field in one record makes two
    // fetches differ.
    bool operator==(const Fetched&) const = default;
  };
  const auto fetch = [&](std::size_t threads) {
    CardCrew::Get().SetThreadCount(threads);
    const std::size_t n = kCount;
    // The sizes follow the order of the members above, seven vectors of int and then four of
    // double. Only `rows`, with six cells a shell, and `xyz`, with three a node, are longer than
    // `n`. A member added to the struct has to be added here in the same place.
    Fetched out{std::vector<int>(n), std::vector<int>(n),     std::vector<int>(n),
                std::vector<int>(6 * n), std::vector<int>(n), std::vector<int>(n),
                std::vector<int>(n),   std::vector<double>(3 * n), std::vector<double>(n),
                std::vector<double>(n), std::vector<double>(n)};
    CPP_NODES_READ(out.ids.data(), out.xyz.data(), out.search_values.data(),
                   out.node_submodels.data(), out.node_units.data());
    const int width = 6;
    CPP_SHELL_READ(out.rows.data(), &width, out.parts.data(), out.angles.data(),
                   out.thicknesses.data(), out.submodels.data(), out.units.data());
    CardCrew::Get().SetThreadCount(0);
    return out;
  };
  // The fetch on one thread is checked against the formulas that made the deck, and then serves as
  // the reference for the others. Three threads are tried too because 100000 does not divide by 3,
  // which gives pieces of unequal length.
  const Fetched alone = fetch(1);
  for (int i = 0; i < kCount; ++i) {
    const int node = alone.ids[i];
    ASSERT_EQ(alone.xyz[3 * i], node) << i;
    ASSERT_EQ(alone.node_units[i], unit_of(node)) << i;
    const int shell = alone.rows[6 * i + 5];
    ASSERT_EQ(alone.rows[6 * i + 1], shell) << i;
    ASSERT_EQ(alone.parts[i], part_of(shell)) << i;
    ASSERT_EQ(alone.thicknesses[i], thickness_of(shell)) << i;
  }
  // The first chunks of 1,000 nodes and 600 shells, each sorted by itself.
  EXPECT_EQ(alone.ids[0], 1001);
  // Both lists begin at 2000 and count down. The first 1000 nodes are 2000 to 1001 and the first
  // 600 shells are 2000 to 1401, so sorting puts 1001 and 1401 in front.
  EXPECT_EQ(alone.rows[5], 1401);
  EXPECT_TRUE(fetch(4) == alone);
  EXPECT_TRUE(fetch(3) == alone);
}

TEST_F(Exports, EditValuesAndDeleteEntitiesUnderAnOpenWalk) {
  Build(model_ + Printf("/FUNCT/1\ncurve\n%20g%20g\n%20g%20g\n", 0., 1., 2., 3.));
  const Text parameters = "/PARAMETER", young = "YOUNG", value = "value", title = "TITLE";
  const int zero = 0, four = 4;
  const double stiffness = 70;
  bool ok;
  CPP_SELECT_OPTION_BY_NAME(parameters.data(), &parameters.length, young.data(), &young.length,
                            &zero);
  // The value of this parameter is a real, so storing an integer fails; the next call stores the
  // real 70.
  CPP_SET_INTV(value.data(), &value.length, &four, &ok);
  EXPECT_FALSE(ok);
  CPP_SET_FLOATV(value.data(), &value.length, &stiffness, &ok);
  Start("/MAT");
  ReadOption();
  // The material's card names the parameter, so changing the parameter changes what is read here,
  // from 210 to 70, without touching the material.
  EXPECT_EQ(ReadReal("E")[0], stiffness);

  Start("/FUNCT");
  ReadOption();
  const Text points = "points";
  std::array<double, 4> values{};
  double power;
  int number;
  CPP_GET_FLOAT_ARRAY(points.data(), &points.length, values.data(), &ok, &power, &power, &power,
                      &number, &number, &zero);
  // The rows of the curve come one after another, x before y: (0, 1), (2, 3).
  EXPECT_THAT(values, ElementsAre(0, 1, 2, 3));
  // A write that fails stores nothing.
  CPP_SET_INTV(title.data(), &title.length, &four, &ok);
  EXPECT_FALSE(ok);
  char text[] = "xxxx";
  // Follows the refused write of an integer to the text. If that write had created the attribute,
  // it would be found here.
  CPP_GET_STRING(title.data(), &title.length, text, &four, &ok);
  EXPECT_FALSE(ok);

  const Text materials = "/MAT", parts = "/PART";
  CPP_ENTITY_REFERENCE_NUMBER(materials.data(), &materials.length, &four, &number);
  // Material 4 is used by the parts 7 and 8, and so has two references.
  EXPECT_EQ(number, 2);
  Start(parts);
  ReadOption();
  // Deletes the current keyword, part 7, in the middle of the walk. The next read must go on to
  // part 8, neither skipping it nor stopping at the deleted place.
  CPP_DELETE_ENTITY();
  EXPECT_EQ(ReadOption().id, 8);
  CPP_OPTION_COUNT(parts.data(), &parts.length, &number);
  EXPECT_EQ(number, 1);
}

TEST_F(Exports, DumpInstancesAndOnlyBannersForOtherRecords) {
  Build(model_, false);
  // The file is emptied before each dump, because opening it for debugging appends. Without that,
  // the sizes compared below would add up.
  const auto dump = [&] {
    const Text path = directory_.Write("dump.txt", "");
    CPP_DEBUG_MODEL_OPEN_FILE(path.data(), &path.length);
    CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE();
    CPP_DEBUG_MODEL_CLOSE_FILE();
    return Contents(path.value);
  };
  // With no walk to advance, the listed entity stays current.
  const Text parts = "/PART";
  CPP_OPTION_START_LIST(parts.data(), &parts.length);
  ReadOption(1);
  EXPECT_THAT(dump(), HasSubstr("door"));
  for (const char* keyword : {"/NODE", "/SHELL", "/PARAMETER", "#include", "//SUBMODEL"}) {
    Start(keyword);
    // The dump has the same 609 characters for these five keywords, so none of the records' own
    // fields can be in it.
    EXPECT_EQ(dump().size(), 6 * 101 + 3) << keyword;
  }
}

// A host's buffer takes a message's text up to its cap: a longer one is cut after a word, and
// says that it was cut, rather than ending in the middle of an id.
TEST_F(Exports, CutAMessageLongerThanItsBufferAfterAWordAndSaySo) {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  std::string long_text = "nodes";
  // Adds ids until the text first exceeds the cap, so the text is over it by no more than one id's
  // length. Wherever the cut falls, it is near or inside a number, which is the case of interest.
  for (int id = 1; long_text.size() <= QUARION_MAX_MESSAGE_LENGTH; ++id)
    long_text += Printf(" %d,", 1000 + id);
  const std::string short_text = "a text within the cap";
  for (const std::string& given : {long_text, short_text}) {
    // Puts the message into the reader's list directly, so no deck is needed. It becomes the last
    // one, and the count fetched next is also its number.
    AddReaderMessageText(messages, MessageLevel::kWarning, {}, given, {});
    int count = 0, id = 0, level = 0, line = 0;
    CPP_GET_MESSAGE_NUMBER(&count);
    char text[QUARION_MAX_MESSAGE_LENGTH + 1], other[QUARION_MAX_MESSAGE_LENGTH + 1];
    // `other` takes three texts that are not looked at; each writes over the one before.
    CPP_GET_MESSAGE(&count, &id, &level, text, other, &line, other, other);
    const std::string fetched = text;
    EXPECT_LE(fetched.size(), size_t{QUARION_MAX_MESSAGE_LENGTH});
    if (given.size() <= QUARION_MAX_MESSAGE_LENGTH) {
      EXPECT_EQ(fetched, given);
      continue;
    }
    // The whole text has to match, so the part that is kept ends with a full number and its comma,
    // and the note about the cut still fits within the cap.
    EXPECT_THAT(fetched,
                testing::MatchesRegex("nodes( [0-9]+,)+ \\[cut: [0-9]+ more characters\\]"));
    // What stands before the note must be the beginning of the given text, unchanged.
    EXPECT_EQ(given.substr(0, fetched.find(" [cut")), fetched.substr(0, fetched.find(" [cut")));
  }
}

TEST_F(Exports, EveryReadThatBreaksOffLeavesAnError) {
  // Counts the errors in one of the two message lists. It takes the pair of exports as arguments,
  // which works because the block functions and the LS-DYNA ones have the same parameters. A
  // message counts if it has a number and level 2.
  const auto errors = [](auto add_count, auto fetch) {
    int count = 0, found = 0;
    add_count(&count);
    for (int i = 1, id, level, line; i <= count; ++i) {
      char text[QUARION_MAX_MESSAGE_LENGTH + 1];
      fetch(&i, &id, &level, text, text, &line, text, text);
      found += id != 0 && level == 2;
    }
    return found;
  };
  cfgreader(directory_.Write("no_header.rad", "/NODE\n").c_str());
  EXPECT_GT(errors(CPP_GET_MESSAGE_NUMBER, CPP_GET_MESSAGE), 0);
  for (const Text& deck : {Text("/no/such/deck.k"), Text(directory_.Write("text.k", "text\n"))}) {
    // Earlier reads have left errors in the list already, so only a rise above this number shows
    // that the deck added one.
    const int before = errors(CPP_GET_MESSAGE_NUMBER_DYNA, CPP_GET_MESSAGE_DYNA);
    CPP_READ_DYNA_AND_CONVERT(deck.data(), &deck.length, nullptr, "", &deck.length);
    EXPECT_GT(errors(CPP_GET_MESSAGE_NUMBER_DYNA, CPP_GET_MESSAGE_DYNA), before) << deck.value;
  }
}

TEST_F(Exports, ListParametersWithTheirUses) {
  Build(model_);
  const Text listing = directory_.Write("listing.txt", "before\n");
  CPP_PRINT_PARAMETERS(listing.data(), &listing.length);
  const std::string rule = "*\n" + std::string(72, '*') + "\n";
  // The listing goes behind what the file held, hence "before" in front. The use in the material
  // is shown with the parameter's name and the value that replaced it, 210.
  EXPECT_EQ(Contents(listing.value),
            "before\n*\n*       PARAMETERS\n*       ----------\n" + rule + rule +
                "* GLOBAL PARAMETERS\n*\n" + rule +
                "*\n*      stiffness\n*              REFERENCE . . . = YOUNG\n"
                "*              VALUE. .  . . . = 210\n*\n* IN OPTION :\n* /MAT WITH ID : 4\n"
                "*     PARAMETER REFERENCE : \n*             YOUNG\n"
                "*             REPLACED BY VALUE\n*                 210\n" +
                rule);
}

TEST_F(Exports, ADeckThatCannotBeReadLeavesAnErrorToFetch) {
  EXPECT_EQ(cfgreader("/no/such/deck.rad"), 0);
  int count = 0;
  CPP_GET_MESSAGE_NUMBER(&count);
  int id, level = 0, line;
  // The error is the last message, so its number equals the count. One number further there is no
  // message, and the id comes back as 0.
  char texts[4][QUARION_MAX_MESSAGE_LENGTH + 1];
  CPP_GET_MESSAGE(&count, &id, &level, texts[0], texts[1], &line, texts[2], texts[3]);
  EXPECT_EQ(level, 2);
  ++count;
  CPP_GET_MESSAGE(&count, &id, &level, texts[0], texts[1], &line, texts[2], texts[3]);
  EXPECT_EQ(id, 0);
}

TEST_F(Exports, AreHarmlessOnceTheModelIsGone) {
  Build(model_);
  const Text parts = "/PART";
  // Both a list and a walk are left open here, and the first reads after the deletion go through
  // them. They must find nothing instead of reaching into the model that is gone.
  CPP_OPTION_START_LIST(parts.data(), &parts.length);
  Start(parts);
  ReadOption();
  CPP_DELETE_MODEL();

  EXPECT_EQ(ReadOption().keyword, "");
  EXPECT_EQ(ReadOption(1).keyword, "");
  EXPECT_EQ(ReadInteger("id"), std::nullopt);
  EXPECT_THAT(ReadReal("E"), Each(0));
  EXPECT_THAT(NodeIds(), testing::IsEmpty());
  const int one = 1;
  std::array<int, 5> counts{};
  // The flags start true, so each false below was written by its call.
  std::array<bool, 4> flags{true, true, true, true};
  CPP_OPTION_COUNT(parts.data(), &parts.length, &counts[0]);
  CPP_GET_MAX_ID(parts.data(), &parts.length, &counts[1]);
  CPP_ENTITY_REFERENCE_NUMBER(parts.data(), &parts.length, &one, &counts[2]);
  CPP_ELEM_COUNT(parts.data(), &parts.length, &counts[3], &one);
  CPP_GET_NUMBER_OF_INCLUDE_FILES(&counts[4]);
  CPP_GROUP_IS_USED(parts.data(), &parts.length, &one, &flags[0]);
  CPP_IS_PART_WITH_ELEMENTS(&one, &flags[1]);
  CPP_SET_INTV(parts.data(), &parts.length, &one, &flags[2]);
  CPP_OPTION_IS_CRYPTED(&flags[3]);
  EXPECT_THAT(counts, Each(0));
  EXPECT_THAT(flags, Each(false));
  // Null arrays are enough, since without a model there is nothing to write into them.
  CPP_BRICK_READ(nullptr, &one, nullptr, nullptr);
  CPP_SUBMODEL_BUILD(nullptr, nullptr, nullptr, nullptr, nullptr);
  CPP_DELETE_ENTITY();
  CPP_OPTION_WRITE(nullptr);
  CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE();
  CPP_APPLY_SUBMODEL_OFFSETS();
}

TEST_F(Exports, WriteKeywordsThatReadBackAsTheyWere) {
  // The material is written with its reference &YOUNG and not with the number, so the second build
  // needs the parameter's declaration in front of the written text.
  const std::string parameter = model_.substr(0, model_.find("/MAT"));
  const auto write = [&] {
    const Text path = directory_.PathOf("written.rad");
    CPP_MODEL_OPEN_FILE(path.data(), &path.length);
    Start("MATERIAL");
    CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
    CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);  // Past the end.
    Start("NODE");
    CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);  // No keyword instance.
    Start("PART");
    CPP_OPTION_WRITE(nullptr);  // Moves twice.
    CPP_MODEL_CLOSE_FILE();
    return Contents(path.value);
  };
  Build(model_);
  const std::string text = write();
  // The material is followed directly by part 8: the call past the end and the one for the nodes
  // have added nothing, and part 7 was passed over by the double move.
  EXPECT_THAT(text, HasSubstr("\n&YOUNG                               0.3\n/PART/8\nempty "));

  CPP_DELETE_MODEL();
  // Part 7 now stands behind part 8. The second text equals the first only if the walk still gives
  // part 7 before part 8, since the double move ends on the second part.
  Build(parameter + text + "/PART/7\ndoor\n\n");
  EXPECT_EQ(write(), text);
  Start("MATERIAL");
  EXPECT_THAT(ReadOption(), testing::FieldsAre(4, 0, 0, 4, "/MAT/LAW1", "steel"));
  EXPECT_EQ(ReadReal("RHO_I")[0], 7.8e-6);
  EXPECT_EQ(ReadReal("E")[0], 210);
}

// A host learns that a file it asked for is missing or incomplete: the call leaves an error at the
// file, with the system's cause.
TEST_F(Exports, TellAFileThatCannotBeOpenedOrWrittenToItsEnd) {
  Build(model_);
  // Errors of earlier tests stay in the list, so the loop below starts behind this number.
  int before = 0;
  CPP_GET_MESSAGE_NUMBER(&before);
  const Text absent = directory_.PathOf("absent/written.rad"), full = "/dev/full";
  // The first path lies in a folder that does not exist, so opening fails. /dev/full is a Linux
  // device that opens normally and refuses what is written as if the disk were full, so the error
  // shows up only on writing.
  for (const Text& path : {absent, full}) {
    CPP_MODEL_OPEN_FILE(path.data(), &path.length);
    Start("PART");
    CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
    CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
    CPP_MODEL_CLOSE_FILE();
  }
  CPP_PRINT_DYNA(absent.data(), &absent.length);
  CPP_PRINT_PARAMETERS(full.data(), &full.length);

  int count = 0;
  CPP_GET_MESSAGE_NUMBER(&count);
  std::vector<std::string> told;
  for (int i = before + 1, id, level, line; i <= count; ++i) {
    char text[QUARION_MAX_MESSAGE_LENGTH + 1], file[QUARION_MAX_MESSAGE_LENGTH + 1];
    char other[QUARION_MAX_MESSAGE_LENGTH + 1];
    CPP_GET_MESSAGE(&i, &id, &level, text, file, &line, other, other);
    told.push_back(Printf("%d %d %s: %s", id, level, file, text));
  }
  const std::string cut = "(No such file or directory), so nothing is written into it";
  const std::string incomplete = "(No space left on device), so it holds only a part of what was";
  // Four messages in the order of the calls: each of the two deck files leaves one, however many
  // writes were tried on it, and each of the two reports leaves one. The folder that is missing is
  // told apart from the full device by the system's own words.
  EXPECT_THAT(told, ElementsAre(HasSubstr("100344 2 " + absent.value +
                                          ": The file cannot be opened for writing " + cut),
                                HasSubstr("100344 2 /dev/full: The file cannot be written to its "
                                          "end " +
                                          incomplete),
                                HasSubstr("cannot be opened to append to it " + cut),
                                HasSubstr("/dev/full: The file cannot be written to its end")));
}

// A host scales each value from the deck's units into its own by the powers it is given: the bulk
// modulus of a Prony series is a pressure, as the LS-DYNA card's K is, and is scaled as its
// Young's modulus is (by 1e9 from mm, ms and kg to m, s and kg), not as a viscosity.
TEST_F(Exports, GiveAConvertedValueThePowersOfWhatItIs) {
  const Text deck = directory_.Write(
      "polymer.k",
      "*KEYWORD\n*CONTROL_UNITS\nmm,ms,kg\n*PART\np\n1,1,5\n*SECTION_SOLID\n1\n"
      "*MAT_PLASTICITY_COMPRESSION_TENSION\n5,1.2e-6,2.5,0.35,,,0.3\n\n5.0e-3,1.5e-2\n"
      "0.5\n0.4,10.0\n*NODE\n1\n*END\n");
  // ASSERT stops the test here, since everything below reads the converted model.
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &deck.length, nullptr, "", &deck.length));
  Start("/MAT");
  ReadOption();
  // The powers make up the factor of the comment above: from mm to m the length gives 1000 at
  // power -1, from ms to s the time gives 1000000 at power -2, and the mass stays, which makes
  // 1e9.
  EXPECT_THAT(ReadReal("E"), ElementsAre(2.5, -1, 1, -2));
  EXPECT_THAT(ReadReal("P_c"), ElementsAre(5e-3, -1, 1, -2));
  Start("/VISC/PRONY");
  // The series has the id of the material it belongs to, 5.
  ASSERT_EQ(ReadOption().id, 5);
  EXPECT_THAT(ReadReal("K_v"), ElementsAre(0.5, -1, 1, -2));
}

TEST_F(Exports, ConvertAnLsDynaDeckAloneOrIncludedAndSayWhereThingsCameFrom) {
  const Text deck = directory_.Write(
      "crash.k",
      "*KEYWORD\n*MAT_ELASTIC_TITLE\nsteel\n17,7.8e-9,2.1e5,.3\n*SECTION_SHELL\n1\n1,1,1,1\n"
      "*PART\nroof\n1,1,17\n*NODE\n21\n22,1\n23,1,1\n*ELEMENT_SHELL\n1,1,21,22,23,23\n*END\n");
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &deck.length, nullptr, "", &deck.length));
  Start("MATERIAL");
  const Option material = ReadOption();
  EXPECT_EQ(ReadReal("E")[0], 2.1e5);

  const Text category = "/MAT";
  const int indentation = 2;
  char text[QUARION_MAX_MAPPING_LENGTH + 1];
  int length;
  CPP_FIND_DYNA_MESS(category.data(), &category.length, &material.id, text, &length, &indentation);
  // The text is built from the returned length. The indentation of 2 puts two blanks before each
  // source line, and the lines are parted by \r\n.
  EXPECT_EQ(std::string(text, length),
            "mapped from:\r\n  *MAT_ELASTIC_TITLE ID: 17 \r\n  *MAT_ELASTIC_TITLE Title: steel");
  const Text report = directory_.Write("mapping.txt", "");
  CPP_PRINT_DYNA(report.data(), &report.length);
  EXPECT_THAT(Contents(report.value), HasSubstr("*PART (1)  roof\n    is mapped to\n/PART (1)"));

  // Builds a new model in which the same deck is an include. The nodes 21 to 23 arrive beside node
  // 5 of the block deck, and the return value counts the one LS-DYNA include.
  EXPECT_EQ(BuildWithIncludes("/NODE\n" + Node(5, 0) + "/INCLUDE_LS-DYNA\ncrash.k\n"), 1);
  EXPECT_THAT(NodeIds(), ElementsAre(5, 21, 22, 23));
}

/// The sub-model index of each node, by id.
std::map<int, int> NodeTags() {
  // The arrays are sized by the node count, and the result is kept by id so that tests need not
  // know the order in which the nodes come.
  const std::size_t count = NodeIds().size();
  std::vector<int> tags(count), ids(count);
  CPP_NODE_SUB_TAG_DYNA(tags.data(), ids.data());
  std::map<int, int> by_id;
  for (std::size_t i = 0; i < count; ++i) by_id[ids[i]] = tags[i];
  return by_id;
}

TEST_F(Exports, NestedTransformsTagNodesAlikeThroughBothEntryPoints) {
  // Both decks have a node before the include and one after it, so a tag that is not set back when
  // the include ends would show on node 2.
  const auto deck_with = [](const std::string& include, int offset) {
    return Printf(
        "*KEYWORD\n*NODE\n1\n*INCLUDE_TRANSFORM\n%s\n%d\n0\n1000,1,1\n0\n*NODE\n2\n*END\n", include,
        offset);
  };
  directory_.Write("inner.k", "*KEYWORD\n*NODE\n1\n*END\n");
  directory_.Write("outer.k", deck_with("inner.k", 10));
  const Text deck = directory_.Write("car.k", deck_with("outer.k", 100));
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &deck.length, nullptr, "", &deck.length));
  // The offsets add up along the nesting. The outer deck's nodes 1 and 2 become 101 and 102, and
  // the inner deck's node 1 becomes 1 + 10 + 100 = 111.
  const std::map<int, int> tags = NodeTags();
  // The two files are includes 1 and 2, and the bodies of their sub-models follow.
  EXPECT_EQ(tags, (std::map<int, int>{{1, 0}, {2, 0}, {101, 3}, {102, 3}, {111, 4}}));

  BuildWithIncludes("/INCLUDE_LS-DYNA\ncar.k\n");
  EXPECT_EQ(NodeTags(), tags);
}

TEST_F(Exports, TwoIncludedLsDynaDecksKeepTheirMaterialsApart) {
  // Both decks define a material 5 and a section 5, with the moduli 100 and 200, and one part
  // each, 1 and 2.
  for (const int id : {1, 2}) {
    directory_.Write(Printf("%d.k", id),
                     Printf("*KEYWORD\n*MAT_ELASTIC\n5,1,%d00,.3\n*SECTION_SHELL\n5\n1\n"
                            "*PART\np\n%d,5,5\n*END\n",
                            id, id));
  }
  EXPECT_EQ(BuildWithIncludes("/INCLUDE_LS-DYNA\n1.k\n/INCLUDE_LS-DYNA\n2.k\n"), 2);
  std::map<int, double> moduli;
  // The id is -1 past the end of the walk; max() turns it into 0, which ends the loop.
  for (Start("/MAT"); const int id = std::max(ReadOption().id, 0);) moduli[id] = ReadReal("E")[0];
  Start("/PART");
  for (const double modulus : {100, 200}) {
    ReadOption();
    // Follows each part to its material. If the two materials numbered 5 had been merged, one of
    // the parts would lead to the other's modulus.
    EXPECT_EQ(moduli[ReadInteger("materialid").value().first], modulus);
  }
}

TEST_F(Exports, GiveThePowersOfADimensionOnlyWhereTheAttributeHasOne) {
  Build(model_);
  Start("/MAT");
  ReadOption();
  // All three powers are written over the 9 given to them, including the 0 for time, so a 0 here
  // is a real power and not an untouched field.
  EXPECT_THAT(ReadReal("RHO_I", 9), ElementsAre(7.8e-6, -3, 1, 0));
  // Real powers stay as the caller had them; whole ones are 0.
  EXPECT_THAT(ReadReal("no_such_field", 9), ElementsAre(0, 9, 9, 9));
  const Text missing = "no_such_field";
  const int row = 1;
  double value = -1;
  bool found = true;
  std::array<int, 3> powers{9, 9, 9};
  int unit_id, submodel;
  CPP_GET_FLOATV_INDEX(missing.data(), &missing.length, &value, &row, &found, &powers[0],
                       &powers[1], &powers[2], &unit_id, &submodel);
  EXPECT_FALSE(found);
  EXPECT_EQ(value, 0);
  EXPECT_THAT(powers, Each(0));
  std::array<double, 3> reals{9, 9, 9};
  double array[2] = {-1, -1};
  CPP_GET_FLOAT_ARRAY(missing.data(), &missing.length, array, &found, &reals[0], &reals[1],
                      &reals[2], &unit_id, &submodel, &row);
  EXPECT_FALSE(found);
  // The array form leaves the powers and the caller's array alone when the name is missing, unlike
  // the indexed form above, which sets its value to 0.
  EXPECT_THAT(reals, Each(9));
  EXPECT_THAT(array, Each(-1));
}

// The starter tells a value that the deck gives from one that it leaves out by the found flag.
TEST_F(Exports, FindNoValueInABlankFieldThoughItsDescriptorHasADefault) {
  Build("/ALE/STRUCTURED_MESH/CONTROL_POINTS/1\npoints\n" + Printf("%10d%20g\n", 1, 2.5));
  Start("/ALE/STRUCTURED_MESH/CONTROL_POINTS");
  ASSERT_EQ(ReadOption().id, 1);
  int unit_id, submodel;
  const int first = 1, whole = 0;
  std::array<int, 3> whole_powers;
  std::array<double, 3> powers;
  using Read = std::function<void(const Text&, double*, bool*)>;
  // Brings four exports with different parameters under one signature, so that the loop can put
  // the same two questions to each. The indexed form takes whole powers, the floating and the
  // array form take real ones.
  const std::pair<const char*, Read> reads[] = {
      {"ONLY", [](const Text& name, double* value,
                  bool* found) { CPP_GET_FLOATV_ONLY(name.data(), &name.length, value, found); }},
      {"INDEX",
       [&](const Text& name, double* value, bool* found) {
         CPP_GET_FLOATV_INDEX(name.data(), &name.length, value, &first, found, &whole_powers[0],
                              &whole_powers[1], &whole_powers[2], &unit_id, &submodel);
       }},
      {"FLOATD",
       [&](const Text& name, double* value, bool* found) {
         CPP_GET_FLOATV_FLOATD(name.data(), &name.length, value, found, &powers[0], &powers[1],
                               &powers[2], &unit_id, &submodel);
       }},
      {"ARRAY",
       [&](const Text& name, double* value, bool* found) {
         CPP_GET_FLOAT_ARRAY(name.data(), &name.length, value, found, &powers[0], &powers[1],
                             &powers[2], &unit_id, &submodel, &whole);
       }},
  };
  for (const auto& [form, read] : reads) {
    // Both start as the opposite of what is expected of the blank field, so an export that does
    // nothing would fail the check.
    double value = -1;
    bool found = true;
    read("Scale", &value, &found);
    EXPECT_FALSE(found) << form;
    // The array form does not set the value when nothing is found, so the 0 is asked only of the
    // other three.
    if (std::string_view(form) != "ARRAY") {
      EXPECT_EQ(value, 0) << form;
    }
    read("Offset", &value, &found);
    EXPECT_TRUE(found) << form;
    EXPECT_EQ(value, 2.5) << form;
  }
}

// A blank cell of a list's row is no value, whether a number, a reference or a text, and the
// deck written again leaves it blank; a cell that gives 0 is found.
TEST_F(Exports, FindNoValueInABlankCellOfAListAndWriteItBlank) {
  Build("/FUNCT/7\ncurve\n" + Printf("%20g%20g\n%20g\n%20g%20g\n", 1., 2., 3., 5., 6.) +
            "/TH/NODE/4\nhistory\n         1\n       DEF\n         1\n"
            "         2         0node two\n",
        /*written_back=*/false);
  // Build() was told not to write the deck back, because this test needs the text that the call
  // returns.
  const std::string written = ExpectWrittenDeckReadsBack(directory_);
  EXPECT_THAT(written, testing::ContainsRegex("\n         1 *\n         2         0node two"));
  EXPECT_THAT(written, testing::ContainsRegex("\n +3(\\.0*)? *\n"));

  const auto read_integer = [](const Text& name, int row) -> std::optional<int> {
    // Starts from a wrong value and a true flag, so that "not found" and the 0 that goes with it
    // must both come from the call.
    int value = -1, submodel, reference_class;
    bool found = true;
    CPP_GET_INTV_INDEX(name.data(), &name.length, &value, &row, &submodel, &found,
                       &reference_class);
    if (!found) {
      EXPECT_EQ(value, 0) << name.value << " " << row;
    }
    return found ? std::optional(value) : std::nullopt;
  };
  const auto read_text = [](const Text& name, int row) -> std::optional<std::string> {
    char buffer[81] = {};
    const int capacity = 80;
    bool found = true;
    CPP_GET_STRING_INDEX(name.data(), &name.length, buffer, &row, &capacity, &found);
    return found ? std::optional(std::string(Trim(buffer))) : std::nullopt;
  };
  Start("/TH/NODE");
  ASSERT_EQ(ReadOption().id, 4);
  EXPECT_EQ(read_integer("elem_ID", 1), 1);
  EXPECT_EQ(read_integer("skew_ID", 1), std::nullopt);
  // Row 2 gives the skew as 0 and row 1 leaves it blank. The number is 0 in both, but only the one
  // that the deck gives is found.
  EXPECT_EQ(read_integer("skew_ID", 2), 0);
  EXPECT_EQ(read_text("elem_name", 1), std::nullopt);
  EXPECT_EQ(read_text("elem_name", 2), "node two");

  Start("/FUNCT");
  ASSERT_EQ(ReadOption().id, 7);
  const Text points("points");
  int unit_id, submodel, l, m, t;
  std::array<double, 3> powers;
  bool found = true;
  double value = -1;
  // The indices count single numbers from 1, row by row: the second row (3, blank) holds numbers 3
  // and 4.
  const int blank = 4, given = 3, whole = 0;
  CPP_GET_FLOATV_INDEX(points.data(), &points.length, &value, &blank, &found, &l, &m, &t, &unit_id,
                       &submodel);
  EXPECT_FALSE(found);
  EXPECT_EQ(value, 0);
  CPP_GET_FLOATV_INDEX(points.data(), &points.length, &value, &given, &found, &l, &m, &t, &unit_id,
                       &submodel);
  EXPECT_TRUE(found);
  EXPECT_EQ(value, 3);
  // The whole array gives 0 for the blank cell, as it always did.
  std::array<double, 6> values{};
  CPP_GET_FLOAT_ARRAY(points.data(), &points.length, values.data(), &found, &powers[0], &powers[1],
                      &powers[2], &unit_id, &submodel, &whole);
  EXPECT_THAT(values, ElementsAre(1, 2, 3, 0, 5, 6));
}

// Messages outlive the model: a starter may print them after releasing it, or after several decks.
TEST_F(Exports, KeepTheMessagesOfEveryReadAndGiveNotesWithTheirText) {
  const auto messages = [](auto count_messages, auto fetch) {
    int count = 0;
    count_messages(&count);
    std::vector<std::pair<int, std::string>> listed;
    for (int i = 1; i <= count; ++i) {
      int id = -1, level = -1, line;
      char texts[4][QUARION_MAX_MESSAGE_LENGTH + 1] = {};
      fetch(&i, &id, &level, texts[0], texts[1], &line, texts[2], texts[3]);
      // A message without a number is listed by its level, made negative so that it cannot be
      // mistaken for an id. A note has level 0 and is listed as 0.
      listed.emplace_back(id == 0 ? -level : id, texts[0]);
    }
    return listed;
  };
  const auto block = [&] { return messages(CPP_GET_MESSAGE_NUMBER, CPP_GET_MESSAGE); };
  // Also the index of the first new message in the vector: messages count from 1, the vector from
  // 0.
  const std::size_t before = block().size();
  Build(model_ + "/NO_SUCH_KEYWORD/1\n");
  CPP_DELETE_MODEL();
  const auto first = block();
  ASSERT_GE(first.size(), before + 2);
  // The host's note has no number, but a level and a text.
  EXPECT_EQ(first[before].first, 0);
  EXPECT_THAT(first[before].second, testing::StartsWith("Reading "));
  EXPECT_EQ(first.back().first, 100210);
  Build(model_);
  const auto second = block();
  // The second build may only add to the end, so the earlier list must be found unchanged at the
  // front.
  EXPECT_EQ(std::vector(second.begin(), second.begin() + first.size()), first);

  const Text deck = directory_.Write("plate.k", "*KEYWORD\n*NODE\n1\n*END\n");
  int count = 0;
  CPP_GET_MESSAGE_NUMBER_DYNA(&count);
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &deck.length, nullptr, "", &deck.length));
  // The model is released before its messages are fetched, which shows that they do not depend on
  // it.
  CPP_DELETE_MODEL();
  const auto dyna = messages(CPP_GET_MESSAGE_NUMBER_DYNA, CPP_GET_MESSAGE_DYNA);
  ASSERT_GT(dyna.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(dyna[count].first, 0);
  EXPECT_THAT(dyna[count].second, HasSubstr("plate.k"));
}

TEST_F(Exports, LeaveTheLabelsOfTheLastReaderWithTheHost) {
  Build(model_);
  EXPECT_EQ(GetTypeLabel(102), "Part");
  EXPECT_EQ(GetTypeLabel(8), "SHELL");
  // This reader has no label for 5, and the answer is an empty text. The labels belong to the
  // process and change with the reader that ran last, so the number asked for at the end is looked
  // up after the LS-DYNA read.
  EXPECT_EQ(GetTypeLabel(5), "");
  EXPECT_EQ(GetTypeCategoryLabel(9), "Shell");
  const Text deck = directory_.Write("plate.k", "*KEYWORD\n*NODE\n1\n*END\n");
  ASSERT_TRUE(CPP_READ_DYNA_AND_CONVERT(deck.data(), &deck.length, nullptr, "", &deck.length));
  EXPECT_EQ(GetTypeLabel(53), "Thick Shell");
}

TEST_F(Exports, DumpTheTypeMappingOfEveryModelWhereTheSettingSays) {
  const std::string dump = directory_.PathOf("types.txt");
  setenv("QRN_TYPE_MAPPING_FILE", dump.c_str(), 1);
  Build(model_);
  // Unset at once, so that later models do not write the file. The second build, after the file is
  // removed, shows that without the setting it is not made again.
  unsetenv("QRN_TYPE_MAPPING_FILE");
  EXPECT_THAT(Contents(dump), testing::AllOf(testing::StartsWith("1 to 1 mapping\n"),
                                             HasSubstr("\n/PART   COMPONENT   (3)\n")));
  std::remove(dump.c_str());
  Build(model_);
  EXPECT_FALSE(std::ifstream(dump).good());
}

TEST_F(Exports, CountTheMissingConfigurationAndNameTheBuild) {
  const int version = 2612;
  int missing = -1;
  setenv("QRN_CFG_PATH", directory_.path().c_str(), 1);
  // The scratch directory holds no configuration, so all that is looked for is missing. The call
  // still sets the variable for the units' folder from the given path, without the folder being
  // there.
  EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 3);
  EXPECT_EQ(missing, 3);
  EXPECT_EQ(std::getenv("TQ_KD_UNITS_DIR"), directory_.path() + "/config/CFG/UNITS");
  unsetenv("QRN_CFG_PATH");
  unsetenv("TQ_MSG_DIR");
  EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 1);
  // The environment belongs to the process, so the normal setup is put back for what runs next.
  UseBundledConfiguration();
  EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);

  // An id has 17 characters, eight digits, an underscore and eight hexadecimal digits. The string
  // is one longer, and its last "x" shows that no terminator is written.
  std::string id(18, 'x');
  int capacity = 17, length = 0;
  TQ_BUILD_ID(id.data(), &capacity, &length);
  EXPECT_EQ(length, 17);
  EXPECT_THAT(id, testing::MatchesRegex("[0-9]{8}_[0-9a-f]{8}x"));
  capacity = 16;
  std::string untouched(18, 'x');
  TQ_BUILD_ID(untouched.data(), &capacity, &length);
  // One character too few gives the length -1 and leaves the buffer alone; the id is not cut to
  // fit.
  EXPECT_EQ(length, -1);
  EXPECT_EQ(untouched, std::string(18, 'x'));
}

TEST_F(Exports, ReportTheIncludeTreeWithItsSubmodels) {
  // Include 1 lies in the main deck; the body of sub-model 5, include 2, lies in include 1 and
  // holds include 3.
  const auto shell = [](int id) {
    return Printf("/SHELL/7\n%10d%10d%10d%10d%10d\n", id, 1, 2, 3, 3);
  };
  // Shell 20 lies in the main deck, 21 in include 1, 22 in the body of the sub-model and 23 in the
  // include inside that body, so the four elements cover the four places.
  directory_.Write("a.inc", shell(21) + Printf("//SUBMODEL/5\nsub\n%10d\n", 100) + shell(22) +
                                "#include b.inc\n//ENDSUB\n");
  directory_.Write("b.inc", shell(23));
  Build("/NODE\n" + Node(1, 0) + Node(2, 1) + Node(3, 2) + shell(20) + "#include a.inc\n");

  int count = -1, largest = 0;
  // The second pass starts from the results of the first. Both numbers must stay 3, so this call
  // sets them and does not add.
  for (int pass = 0; pass < 2; ++pass) {
    CPP_SUBMODEL_COUNT(&count, &largest);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(largest, 3);
  }
  // This export adds to what it is given: 1 + 3 includes make 4. A host therefore has to start it
  // from 0 to get the plain number.
  count = 1;
  CPP_GET_NUMBER_OF_INCLUDE_FILES(&count);
  EXPECT_EQ(count, 4);
  std::array<char*, 3> names{};
  CPP_GET_INCLUDE_FILES_LIST(names.data());
  // A sub-model's body is named after the file that holds it.
  EXPECT_THAT(std::vector<std::string>(names.begin(), names.end()),
              ElementsAre("a.inc", "a.inc", "b.inc"));
  // The names are allocated by the call and belong to the caller, which releases them with free().
  for (char* name : names) std::free(name);
  std::array<int, 3> parents, submodel_ids, unit_ids;
  std::array<int, 21> offsets;
  // Seven cells go to each include. Only the second, the sub-model's body, gets offsets, beginning
  // at index 7 with 100; the rows of the two plain includes keep their -1.
  offsets.fill(-1);
  CPP_SUBMODEL_BUILD(parents.data(), submodel_ids.data(), nullptr, offsets.data(), unit_ids.data());
  // Each include names the one that holds it: 0 is the main deck, include 2 lies in 1, and include
  // 3 in 2.
  EXPECT_THAT(parents, ElementsAre(0, 1, 2));
  EXPECT_THAT(submodel_ids, ElementsAre(0, 5, 0));
  EXPECT_THAT(unit_ids, ElementsAre(0, 0, 0));
  EXPECT_THAT(offsets, ElementsAre(-1, -1, -1, -1, -1, -1, -1, 100, 0, 0, 0, 0, 0, -1, -1, -1, -1,
                                   -1, -1, -1, -1));

  // An element in include 1 is tagged with it, but belongs to no sub-model.
  std::array<int, 4> tags{-1, -1, -1, -1};
  const int shells = 104, none = 105;
  // A kind of which the model has no elements leaves the tags alone.
  CPP_ELEM_SUB_TAG(&none, tags.data());
  EXPECT_THAT(tags, Each(-1));
  CPP_ELEM_SUB_TAG(&shells, tags.data());
  // Shell 23 stands in include 3 but is tagged 2: inside a sub-model the body counts, not the file
  // nested in it.
  EXPECT_THAT(tags, ElementsAre(0, 1, 2, 2));
  const int width = 6;
  std::array<int, 24> rows;
  std::array<int, 4> parts, submodels, units;
  std::array<double, 4> angles, thicknesses;
  CPP_SHELL_READ(rows.data(), &width, parts.data(), angles.data(), thicknesses.data(),
                 submodels.data(), units.data());
  EXPECT_THAT(submodels, ElementsAre(0, 0, 2, 2));
  EXPECT_EQ(rows[23], 23);

  // The include of an entity is a reference of the class of other keywords.
  Start("/SHELL");
  for (const auto& [include, submodel] : {std::pair(0, 0), std::pair(1, 0), std::pair(2, 2)}) {
    EXPECT_EQ(ReadOption().submodel, submodel);
    EXPECT_EQ(ReadInteger("include"), std::pair(include, include == 0 ? 0 : 7));
    // The walk goes over shells 20, 21 and 22. Shell 21 shows the difference: its include is 1,
    // but its sub-model is 0.
    EXPECT_EQ(ReadInteger("submodel"), std::pair(submodel, 0));
  }
}

TEST_F(Exports, ImportTheOneBlockDeckThatAnLsDynaDeckNames) {
  directory_.Write("extra.rad", "/NODE\n" + Node(5, 0));
  // Writes the deck with the given number of *INCLUDE_QUARION cards and converts it. Both rounds
  // name the same block deck, so only the number of cards differs.
  const auto convert = [&](int includes) {
    std::string deck = "*KEYWORD\n";
    for (int i = 0; i < includes; ++i) deck += "*INCLUDE_QUARION\nextra.rad\n";
    const Text path = directory_.Write("crash.k", deck + "*NODE\n21\n*END\n");
    EXPECT_TRUE(CPP_READ_DYNA_AND_CONVERT(path.data(), &path.length, nullptr, "", &path.length));
  };
  convert(1);
  EXPECT_THAT(NodeIds(), testing::UnorderedElementsAre(5, 21));

  // With two such cards neither deck is imported: node 5 is missing, while the deck's own node 21
  // is still converted.
  convert(2);
  EXPECT_THAT(NodeIds(), ElementsAre(21));
  int count = 0, id = 0, level = 0, line;
  CPP_GET_MESSAGE_NUMBER_DYNA(&count);
  char texts[4][QUARION_MAX_MESSAGE_LENGTH + 1];
  // Stops as soon as the fetched id is the one looked for, so that `id` and `level` still belong
  // to that message after the loop.
  for (int i = 1; i <= count && id != 200031; ++i) {
    CPP_GET_MESSAGE_DYNA(&i, &id, &level, texts[0], texts[1], &line, texts[2], texts[3]);
  }
  EXPECT_EQ(id, 200031);
  EXPECT_EQ(level, 2);
}

// A host reads a conversion's message as it reads a reader's: at its card, with the keyword it is
// about and the catalogue's advice.
TEST_F(Exports, GiveAConversionsMessageWithItsCardKeywordAndAdvice) {
  auto [message, last] = ConvertAndFind(
      "loads.k", "*KEYWORD\n*NODE\n1\n*LOAD_NODE_SET\n18,1,1,1.0\n*END\n", 200188);
  ASSERT_EQ(message.id, 200188);
  EXPECT_EQ(message.file + ":" + std::to_string(message.line), "loads.k:5");
  EXPECT_EQ(message.keyword, "*LOAD_NODE_SET");
  int i = message.index;
  char solution[QUARION_MAX_MESSAGE_LENGTH + 1] = "";
  CPP_GET_MESSAGE_SOLUTION_DYNA(&i, solution);
  EXPECT_STREQ(solution,
               "Check the id, or define what it names: LS-DYNA stops on a card that names what "
               "the deck lacks.");
  // A note has no advice, nor has a place outside the list.
  for (int outside : {0, last + 1}) {
    // The text is set before each call, so that the empty result must have been written by it.
    std::strcpy(solution, "unchanged");
    CPP_GET_MESSAGE_SOLUTION_DYNA(&outside, solution);
    EXPECT_STREQ(solution, "");
  }
}

// A host that gets one message at one line of each copy of a file that the deck includes twice
// tells the copies apart by the texts.
TEST_F(Exports, GiveTheMessagesOfEachCopyOfAFileReadTwiceTextsOfTheirOwn) {
  directory_.Write("door.k", "*KEYWORD\n*ELEMENT_SHELL\n7,0,1,2,3,4\n*END\n");
  const std::string transform = "*INCLUDE_TRANSFORM\ndoor.k\n0\n0\n1.0\n0\n";
  auto [first, last] = ConvertAndFind("main.k", "*KEYWORD\n" + transform + transform + "*END\n",
                                      100112);
  ASSERT_EQ(first.id, 100112);
  std::vector<std::string> told;
  char text[QUARION_MAX_MESSAGE_LENGTH + 1], file[QUARION_MAX_MESSAGE_LENGTH + 1];
  char keyword[QUARION_MAX_MESSAGE_LENGTH + 1], other[QUARION_MAX_MESSAGE_LENGTH + 1];
  // Starts at the first match, so the messages of earlier conversions in the process are not
  // counted.
  for (int i = first.index; i <= last; ++i) {
    int id = 0, level = 0, line = 0;
    CPP_GET_MESSAGE_DYNA(&i, &id, &level, text, file, &line, keyword, other);
    if (id == 100112) told.push_back(Printf("%s:%d %s", file, line, text));
  }
  EXPECT_THAT(told, ElementsAre(testing::EndsWith("This is the copy of door.k included at line 3 "
                                                  "of main.k."),
                                testing::EndsWith("This is the copy of door.k included at line 9 "
                                                  "of main.k.")));
  // Both copies give the same file and line, so a host could not tell the messages apart without
  // the sentence at the end.
  for (const std::string& each : told) EXPECT_THAT(each, testing::StartsWith("door.k:3 "));
}

// A keyword line that is not read reaches the host as the deck has it, blanks and all.
TEST_F(Exports, GiveAnUnreadKeywordAsItsLineStands) {
  const auto [message, last] = ConvertAndFind(
      "words.k", "*KEYWORD\n*COMMENT\n*NOSUCH this is a comment line  \n*END\n", 100210);
  ASSERT_EQ(message.id, 100210);
  EXPECT_EQ(message.line, 3);
  // The blanks between the words stay, while the two at the end of the line are dropped.
  EXPECT_EQ(message.keyword, "*NOSUCH this is a comment line");
  EXPECT_THAT(message.text, HasSubstr("not read: *NOSUCH this is a comment line"));
}

TEST_F(Exports, MapEachSolverEntityToItsLastSourceAndReportEveryRecordInOrder) {
  Build(model_);
  // The block model stands in for the LS-DYNA one: only keywords, ids and titles are read.
  const sdi::ModelViewRead* model = api::GetSession().model();
  const auto entity = [&](const char* keyword, uint32_t id) {
    return sdi::EntityRead(model, model->Find(keyword, id));
  };
  sdiD2Q::ConversionLog log;
  // Part 7 gets three sources, one of them an empty handle. The empty one leaves no trace, and of
  // the other two the last, material 4, is the one that CPP_FIND_DYNA names.
  log.Add(entity("/PART", 7),
          {entity("/PART", 8).GetHandle(), sdi::HandleRead(), entity("/MAT", 4).GetHandle()});
  log.Add(entity("//SUBMODEL", 5), {entity("/PART", 7).GetHandle()});
  BuildMapping(log, model);

  char text[QUARION_MAX_MAPPING_LENGTH + 1];
  int length = -1;
  const Text part = "/PART", root = "/", submodel = "//SUBMODEL";
  const int door = 7, nothing = 99, five = 5, none = 0;
  CPP_FIND_DYNA(part.data(), &part.length, &door, text, &length);
  EXPECT_EQ(std::string(text, length), "From: /MAT/LAW1 (4) steel");
  // Reset so that an id without a mapping can be seen: the call then leaves the length as it was.
  length = -1;
  CPP_FIND_DYNA(part.data(), &part.length, &nothing, text, &length);
  EXPECT_EQ(length, -1);
  // A sub-model's category is "/".
  CPP_FIND_DYNA_MESS(root.data(), &root.length, &five, text, &length, &none);
  EXPECT_EQ(std::string(text, length), "mapped from:\r\n/PART ID: 7 \r\n/PART Title: door");
  CPP_FIND_DYNA_MESS(submodel.data(), &submodel.length, &five, text, &length, &none);
  // Asked for under its keyword, the sub-model is not found, and this call then gives a blank text
  // with line breaks instead of leaving the buffer alone.
  EXPECT_EQ(std::string(text, length), " \r\n \r\n ");

  const Text report = directory_.PathOf("mapping.txt");
  CPP_PRINT_DYNA(report.data(), &report.length);
  const std::string once = Contents(report.value);
  // Conversions made earlier in the process come first: their keywords begin with '*'.
  EXPECT_TRUE(
      once.starts_with("*KEYWORD MAPPING TO QUARION PROCESS \n" + std::string(72, '*') + "\n\n"));
  // The report has a record for each source, also for part 8, which the lookup above passed over.
  // The records are ordered by source: part 8 was logged first and comes last.
  EXPECT_TRUE(
      once.ends_with("/MAT/LAW1 (4)  steel\n    is mapped to\n/PART (7)  door\n\n"
                     "/PART (7)  door\n    is mapped to\n//SUBMODEL (5)  sub\n\n"
                     "/PART (8)  empty\n    is mapped to\n/PART (7)  door\n\n"));
  CPP_PRINT_DYNA(report.data(), &report.length);
  // A second call appends the whole report again.
  EXPECT_EQ(Contents(report.value), once + once);
}

TEST_F(Exports, ListGlobalParametersBeforeLocalOnesAndLeaveOutUsesInParameters) {
  const auto declared = [](const char* scope, const char* kind, int id, const char* name,
                           const char* value) {
    return Printf("/PARAMETER/%s/%s/%d\ntitle %s\n%-10s%s\n", scope, kind, id, name, name, value);
  };
  // T is used twice, in the expression of U and as the thickness of shell 6. U is 2 * 1234567 =
  // 2469134, which the listing shows with six digits as 2.46913e+06.
  Build(declared("GLOBAL", "REAL", 1, "T", "1234567") +
        declared("GLOBAL", "REAL_EXPR", 2, "U", "2*T") + "/SHELL/1\n" +
        Printf("%10d%10d%10d%10d%10d%10s%10s%10s%10s%10s\n", 6, 1, 2, 3, 4, "", "", "", "", "&T") +
        "//SUBMODEL/5\nsub\n" + Printf("%10d\n", 100) + declared("LOCAL", "INTEGER", 3, "N", "7") +
        "//ENDSUB\n");
  const Text listing = directory_.PathOf("listing.txt");
  CPP_PRINT_PARAMETERS(listing.data(), &listing.length);
  const std::string rule = "*\n" + std::string(72, '*') + "\n";
  const auto values = [](const char* name, const char* value) {
    return Printf(
        "*\n*      title %s\n*              REFERENCE . . . = %s\n"
        "*              VALUE. .  . . . = %s\n",
        name, name, value);
  };
  EXPECT_EQ(Contents(listing.value),
            "*\n*       PARAMETERS\n*       ----------\n" + rule + rule +
                "* GLOBAL PARAMETERS\n*\n" + rule + values("T", "1.23457e+06") +
                values("U", "2.46913e+06") +
                "*\n* IN OPTION :\n* /SHELL WITH ID : 6\n"
                "*     PARAMETER REFERENCE : \n*             T\n"
                "*             REPLACED BY VALUE\n*                 1.23457e+06\n"
                "*\n*\n" +
                rule + "* LOCAL PARAMETERS\n*\n" + rule + values("N", "7") + "*\n" + rule);
  // The use of T in U counts, but is not listed.
  const Text parameters = "/PARAMETER", t = "T", uses = "idsmax";
  const int main_model = 0;
  CPP_SELECT_OPTION_BY_NAME(parameters.data(), &parameters.length, t.data(), &t.length,
                            &main_model);
  // Two uses are counted, the expression and the shell, though the listing shows only the shell.
  EXPECT_EQ(ReadInteger(uses), std::pair(2, 0));
}

TEST_F(Exports, SelectAParameterByNameInItsOwnSubmodel) {
  const auto declared = [](const char* scope, int id, int value) {
    return Printf("/PARAMETER/%s/INTEGER/%d\nn\n%-10s%d\n", scope, id, "N", value);
  };
  const auto submodel = [&](int id, int value) {
    return Printf("//SUBMODEL/%d\nsub\n%10d\n", id, 0) + declared("LOCAL", id, value) +
           "//ENDSUB\n";
  };
  // A written deck is flat, and so cannot hold one name in two sub-models.
  Build(submodel(5, 50) + declared("GLOBAL", 1, 10) + submodel(6, 60), false);
  const Text parameters = "/PARAMETER", name = "N", other = "M";
  // The index is the place of the sub-model in the deck, not its id: 1 is sub-model 5 and 2 is
  // sub-model 6, while 0 is the main deck with the global N.
  for (const auto& [index, value] : {std::pair(0, 10), std::pair(1, 50), std::pair(2, 60)}) {
    CPP_SELECT_OPTION_BY_NAME(parameters.data(), &parameters.length, name.data(), &name.length,
                              &index);
    EXPECT_EQ(ReadInteger("Ivalue"), std::pair(value, 0)) << index;
  }
  const int main_model = 0;
  CPP_SELECT_OPTION_BY_NAME(parameters.data(), &parameters.length, other.data(), &other.length,
                            &main_model);
  // A name that is not found leaves nothing current. The N chosen in the loop must not be read
  // again by mistake.
  EXPECT_EQ(ReadInteger("Ivalue"), std::nullopt);
  Option current;
  char keyword[QUARION_MAX_KEYWORD_LENGTH + 1] = "x", title[QUARION_MAX_TITLE_LENGTH + 1];
  int lengths[2] = {-1, -1};
  CPP_CURRENT_OPTION(&current.id, &current.unit_id, &current.submodel, keyword, &lengths[0], title,
                     &lengths[1]);
  // The call has no argument for the class, so that field keeps its initial -1. The texts go into
  // separate buffers, which is why the lengths and the keyword are checked on their own below.
  EXPECT_THAT(current, testing::FieldsAre(-1, 0, -1, -1, "", ""));
  EXPECT_THAT(lengths, Each(0));
  EXPECT_STREQ(keyword, "");
}

TEST_F(Exports, ReadEachElementKindIntoTheCallersRows) {
  Build(
      "/BRICK/1\n1,1,2,3,4,5,6,7,8\n/BRIC20/2\n5,1,2,3,4,5,6,7,8\n9,10,11,12,13,14,15,16\n"
      "17,18,19,20\n/TETRA4/3\n-4,1,2,3,4\n6,1,2,3,4\n/SHELL/1\n3,1,2,3,4\n"
      "/BEAM/1\n1,1,2,0,0.5,,-1.5\n/SPHCEL/1\n8,-2,0.125\n/XELEM/4\n9,12\n");
  const auto count = [](const char* keyword, int flag) {
    const Text text = keyword;
    int n = -1;
    CPP_ELEM_COUNT(text.data(), &text.length, &n, &flag);
    return n;
  };
  EXPECT_EQ(count("SHELL", 0), 1);
  EXPECT_EQ(count("/SHELL", 0), 1);
  EXPECT_EQ(count("/BRICK20", 0), 1);
  EXPECT_EQ(count("/BRICK20", 1), 0);
  // The deck has two cards here, but the one with id -4 is not counted.
  EXPECT_EQ(count("/TETRA4", 0), 1);

  // The 20-node bricks come after the others; their further nodes start the second array.
  const int width = 10, more_width = 12, first = 1;
  std::array<int, 20> rows;
  std::array<int, 12> more;
  std::array<int, 2> parts, submodels;
  rows.fill(-1);
  // The two calls share the arrays. The first fills row 0 with the 8-node brick, and the second
  // starts at row `first`, so a host can gather several kinds in one table.
  CPP_BRICK_READ(rows.data(), &width, parts.data(), submodels.data());
  CPP_BRICK20_READ(rows.data(), &width, more.data(), &more_width, &first, parts.data(),
                   submodels.data());
  EXPECT_THAT(rows, ElementsAre(-1, 1, 2, 3, 4, 5, 6, 7, 8, 1, -1, 1, 2, 3, 4, 5, 6, 7, 8, 5));
  EXPECT_THAT(more, ElementsAre(9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
  EXPECT_THAT(parts, ElementsAre(1, 2));
  // A tetrahedron without a positive id takes no row.
  rows.fill(-1);
  CPP_TETRA4_READ(rows.data(), &width, &first, parts.data(), submodels.data());
  // The row that -4 would have taken goes to element 6, and cells between the last node and the id
  // stay as they were.
  EXPECT_THAT(std::span(rows).subspan(10), ElementsAre(-1, 1, 2, 3, 4, -1, -1, -1, -1, 6));
  EXPECT_EQ(parts[1], 3);

  // A real that the card leaves out is 0.
  const int beam_width = 5;
  std::array<double, 1> vx, vy, vz;
  CPP_BEAM_READ(rows.data(), &beam_width, parts.data(), submodels.data(), vx.data(), vy.data(),
                vz.data());
  EXPECT_THAT(std::tuple(vx[0], vy[0], vz[0]), testing::FieldsAre(0.5, 0, -1.5));

  rows.fill(-1);
  std::array<int, 1> flags, unit_ids;
  std::array<double, 1> masses;
  CPP_SPHCEL_READ(rows.data(), &beam_width, parts.data(), submodels.data(), flags.data(),
                  masses.data(), unit_ids.data());
  // The id 8 stands both in the third cell and in the last one of the row.
  EXPECT_THAT(std::span(rows).first(5), ElementsAre(-1, 1, 8, -1, 8));
  EXPECT_EQ(std::tuple(flags[0], masses[0]), std::tuple(-2, 0.125));

  std::array<int, 1> ids, groups;
  CPP_XELEM_READ(ids.data(), groups.data(), parts.data(), submodels.data());
  EXPECT_EQ(std::tuple(ids[0], groups[0], parts[0]), std::tuple(9, 12, 4));
}

TEST_F(Exports, AppendDumpsToADebugFileOpenedAgainButEmptyTheOutputFile) {
  Build(model_);
  const Text dump = directory_.PathOf("dump.txt");
  for (int round = 0; round < 2; ++round) {
    CPP_DEBUG_MODEL_OPEN_FILE(dump.data(), &dump.length);
    Start("/NODE");
    CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE();
    CPP_DEBUG_MODEL_CLOSE_FILE();
    // The second close finds no open file and does nothing.
    CPP_DEBUG_MODEL_CLOSE_FILE();
  }
  // Two rounds give twice the length of one dump, so opening again has kept the first.
  EXPECT_EQ(Contents(dump.value).size(), 2 * (6 * 101 + 3));

  const Text output = directory_.Write("out.rad", "old\n");
  CPP_MODEL_OPEN_FILE(output.data(), &output.length);
  CPP_MODEL_CLOSE_FILE();
  CPP_MODEL_CLOSE_FILE();
  // Opening the output file already removes its old content, even if nothing is written before it
  // is closed.
  EXPECT_EQ(Contents(output.value), "");
}

}  // namespace
}  // namespace quarion::test

namespace quarion::test {
namespace {

/// The id and line of each numbered message of the block reads since the message `first`.
std::vector<std::pair<int, int>> BlockMessages(int first) {
  int count = 0;
  CPP_GET_MESSAGE_NUMBER(&count);
  std::vector<std::pair<int, int>> messages;
  for (int i = first + 1, id, level, line; i <= count; ++i) {
    char text[QUARION_MAX_MESSAGE_LENGTH + 1];
    CPP_GET_MESSAGE(&i, &id, &level, text, text, &line, text, text);
    // Leaves out messages with id 0, which are plain notes, such as the one that says which deck
    // is being read.
    if (id != 0) messages.emplace_back(id, line);
  }
  return messages;
}

TEST_F(Exports, ServeAKeywordReadAgainInItsPlaceAndReportItsFieldsOnce) {
  const auto scaling = [](int id, const char* node, const char* factor) {
    return Printf("/TRANSFORM/SCA/%d\nscale\n%10d%10d%10s\n%20s%20s%20s\n", id, 0, 0, node, factor,
                  "1.0", "1.0");
  };
  // The first names a parameter declared after both, and holds a bad field before that.
  Build(scaling(1, "abc", "&S2") + scaling(2, "0", "3.0") +
        "/PARAMETER/GLOBAL/REAL/1\ns\nS2        2.0\n");
  // Transform 1 can get its factor only after S2 is known, further down the deck. It must still
  // come first in the walk and must not appear a second time, which the read past the end checks.
  Start("/TRANSFORM");
  for (const double factor : {2.0, 3.0}) {
    const Option transform = ReadOption();
    EXPECT_EQ(transform.id, factor == 2.0 ? 1 : 2);
    EXPECT_EQ(ReadReal("scalefactor_x")[0], factor);
  }
  EXPECT_EQ(ReadOption().id, -1);
  // The bad field "abc" is reported once, though its keyword was read again. The line is 9: six
  // lines of header, then the keyword, its title and the card.
  EXPECT_THAT(BlockMessages(messages_before_), ElementsAre(std::pair(100101, 9)));
}

TEST_F(Exports, NameAKeywordOfSeveralWordsByAllOfThem) {
  Build("/DAMP/7\nplain\n0.1,0.2\n/DAMP/FUNCT/8\nby function\n0,0,0\n0.5\n");
  const auto count = [](const Text& keyword) {
    int number = -1;
    CPP_OPTION_COUNT(keyword.data(), &keyword.length, &number);
    return number;
  };
  EXPECT_EQ(count("/DAMP/FUNCT"), 1);
  // The shorter name takes in the longer one, so /DAMP counts both keywords; each still reports
  // its own full keyword when it is read.
  EXPECT_EQ(count("/DAMP"), 2);
  Start("/DAMP");
  EXPECT_EQ(ReadOption().keyword, "/DAMP");
  const Option by_function = ReadOption();
  EXPECT_EQ(by_function.keyword, "/DAMP/FUNCT");
  EXPECT_EQ(by_function.id, 8);
  EXPECT_EQ(ReadReal("Alpha")[0], 0.5);
}

TEST_F(Exports, ReadCardFieldsSeparatedByCommasButATitleWhole) {
  Build("/PROP/TYPE3/1\nbeam, main\n1,0.5,0.25\n12, 2.5 ,7,3\n");
  Start("/PROP");
  EXPECT_EQ(ReadOption().title, "beam, main");
  for (const auto& [name, value] :
       {std::pair("Dm", 0.5), {"Df", 0.25}, {"Area", 12.0}, {"Iyy", 2.5}, {"Ixx", 3.0}}) {
    // The blanks around 2.5 do not matter. Commas part the fields whatever their columns, so Ixx
    // is the fourth value of its card, 3, and not the 7 before it.
    EXPECT_EQ(ReadReal(name)[0], value) << name;
  }
  EXPECT_EQ(ReadInteger("Ismstr"), std::pair(1, 0));
  // The comma in the title has not led to a message either, as the title is taken as one text.
  EXPECT_THAT(BlockMessages(messages_before_), testing::IsEmpty());
}

}  // namespace
}  // namespace quarion::test

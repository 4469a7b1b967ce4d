#include <bit>
#include <limits>
#include <numeric>
#include <random>

#include "deck_fixture.hpp"
#include "reader/block/missing_references.hpp"
#include "reader/mesh/card_crew.hpp"

#include <map>

namespace quarion::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

/// What a read gives with a crew of some threads: every record with its line, the messages, and
/// their texts without the line that tells when the read began.
struct ReadOnThreads {
  std::vector<std::string> records;
  std::vector<std::string> messages;
  std::string texts;
};

class MeshCards : public DeckTest {
 protected:
  /// With `references`, the references that name nothing are told too, as a model's read has them.
  ReadOnThreads ReadWith(const std::string& deck, std::size_t threads, bool references = false);
};

TEST_F(MeshCards, ReadsNumbersHoweverTheyAreWritten) {
  const BlockMesh& mesh = Read("/NODE/7\n" +                                                 //
                               Card(1, "", "-1.25", "", "1.5-3", "", "1.0D+03") +            //
                               Card("2147483647", "1.23456789", "01234567e2", "2 5.", "") +  //
                               "3 1\n"
                               "4, 1e2,,\t-.5\n"
                               "/CNODE/0.25/9\n" +
                               Card(5, "", "8"))
                              .mesh;
  EXPECT_THAT(Messages(), IsEmpty());
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2147483647, 31, 4));
  EXPECT_THAT(mesh.nodes[0].position.ToArray(), ElementsAre(-1.25, 1.5e-3, 1000));
  EXPECT_THAT(mesh.nodes[1].position.ToArray(), ElementsAre(1.2345678901234567e2, 25, 0));
  EXPECT_THAT(mesh.nodes[3].position.ToArray(), ElementsAre(100, 0, -0.5));
  EXPECT_EQ(NodeUnitAt(mesh.nodes, 3), 7u);
  ASSERT_EQ(mesh.cnodes.size(), 1u);
  EXPECT_THAT(mesh.cnodes[0].position.ToArray(), ElementsAre(8, 0, 0));
  EXPECT_EQ(mesh.cnodes[0].search_value, 0.25);
  EXPECT_EQ(NodeUnitAt(mesh.cnodes, 0), 9u);
}

/// A record of the pool's fields as text, reals by their bits.
template <class Record>
std::string Described(const MeshPool<Record>& pool, const Record& record) {
  std::string text = Printf("%u in %u:", pool.IdOf(record), pool.IncludeOf(record));
  const auto real = [&](double value) { text += Printf(" %a", value); };
  if constexpr (requires { record.position; }) {
    for (const double coordinate : record.position.ToArray()) real(coordinate);
    text += Printf(" unit %u", NodeUnitAt(pool, *pool.IndexOf(&record)));
  } else {
    text += Printf(" part %u nodes", pool.PartOf(record));
    for (const std::uint32_t node : record.NodeIds()) text += Printf(" %u", node);
    if constexpr (kHasSideFields<Record>) {
      const ShellFields fields = ShellFieldsOf(pool, record);
      real(fields.phi_z);
      real(fields.thickness);
      text += Printf(" unit %u", fields.unit_id);
    }
    if constexpr (requires { record.orientation; }) {
      for (const double component : record.orientation) real(component);
    }
    if constexpr (requires { record.skew_id; }) text += Printf(" skew %u", record.skew_id);
    if constexpr (requires { record.solid_kind; }) {
      text += Printf(" kind %u", static_cast<unsigned>(record.solid_kind));
    }
  }
  return text;
}

// Nearly every card of a mesh is plain numbers in their columns, ended by the line end; such a card
// is read where it lies, any other by the general reader. Both must make the same records and tell
// the same: a comment line before each card sends every card to the general reader, which is the
// reference. The run of nodes crosses the input's blocks.
TEST_F(MeshCards, CardsReadWhereTheyLieGiveWhatTheGeneralReaderGives) {
  const struct {
    int version;
    int narrow;
    int wide;
  } formats[] = {{2612, 10, 20}, {140, 10, 20}, {44, 8, 16}};
  const std::pair<std::string, int> keywords[] = {
      {"/TRUSS", 2}, {"/RIVET", 2}, {"/BEAM", 3},   {"/TRIA", 3},  {"/SH3N", 3},
      {"/SHELL", 4}, {"/QUAD", 4},  {"/SPRING", 4}, {"/BRICK", 8},
  };
  for (const auto& [version, narrow, wide] : formats) {
    SCOPED_TRACE(version);
    // Another version is that of a sub-model, whose three lines begin the deck.
    const std::string submodel =
        version == 2612 ? "" : Printf("//SUBMODEL/1/V%d\nsub\n\n", version);
    // The cards, and the line of each record's card.
    std::vector<std::string> lines;
    std::map<std::uint32_t, std::uint32_t> lines_of_ids;
    const auto add = [&](std::uint32_t id, const std::string& line) {
      const std::size_t line_number = lines.size() + (submodel.empty() ? 7 : 10);
      if (id != 0) lines_of_ids[id] = static_cast<std::uint32_t>(line_number);
      lines.push_back(line);
    };
    const auto node = [&](auto id, auto x, auto y, auto z) {
      return Printf("%*s%*s%*s%*s", narrow, id, wide, x, wide, y, wide, z);
    };
    lines.push_back("/NODE/3");
    for (std::uint32_t id = 1; id <= 4000; ++id) {
      add(id, node(id, Printf("%.7f", id * 1.0371), Printf("%.7f", -0.9713 * id), "0.0"));
    }
    // Nine digits fill the narrow field of ten: more than the plain reader takes.
    const std::uint32_t wide_id = narrow == 10 ? 123456789 : 12345678;
    const std::pair<std::uint32_t, std::string> odd_nodes[] = {
        {4001, node(4001, "1.5E+03", "-2.5e-4", "7")},
        {4002, node(4002, "1.0D+03", "-.5", "12345678.125")},
        {4003, node(4003, "1.", "", "2.0")},
        {4004, node(4004, "1.5", "2.5", "3.5") + "\r"},
        {4005, node(4005, "1.5", "2.5", "3.5") + "    "},
        {4006, node(4006, "1.5", "2.5", "3.5") + "  7"},
        {4007, node(4007, "1.5", "2.5", "3.5") + ","},
        {0, node(0, "1.5", "2.5", "3.5")},
        {wide_id, node(wide_id, "0.1", "0.2", "0.3")},
        {4008, Printf("%*s%*s", narrow, 4008, wide, "2.5")},
        {4009, "4009,1.5,2.5,3.5"},
        {0, "4010\t20.0\t5.0\t7.0"},
        {4011, node(4011, "1.5\t", "2.5", "3.5")},
        {4012, node(4012, "0.1234567890123", "-0.0", "1e-30")},
        {4013, node(4013, "1.5", "2.5", "3.5")},
    };
    for (const auto& [id, line] : odd_nodes) add(id, line);

    std::uint32_t id = 10000;
    for (const auto& [keyword, node_count] : keywords) {
      lines.push_back(keyword + "/5/2");
      const auto card = [&](std::uint32_t id, int fields, std::string_view blank_or_sign = {}) {
        std::string line = Printf("%*u", narrow, id);
        for (int field = 1; field <= fields; ++field) {
          const std::string node = field == 2 && !blank_or_sign.empty() ? std::string(blank_or_sign)
                                                                        : Printf("%d", field);
          line += Printf("%*s", narrow, node == " " ? "" : node);
        }
        return line;
      };
      const auto add_next = [&](int fields, std::string_view blank_or_sign = {},
                                std::string_view after = {}) {
        ++id;
        add(id, card(id, fields, blank_or_sign) + std::string(after));
      };
      add_next(node_count);
      add_next(node_count);
      add_next(1);
      add_next(node_count, " ");
      add_next(node_count, "-2");
      add_next(node_count + 1);
      add_next(node_count, {}, "\r");
      add_next(node_count, {}, "   ");
      ++id;
      add(id, Printf("%u,1,2", id));
      add(0, card(0, node_count));
      add_next(node_count);
      // A short card, then one whose line end stands where that of a full card would.
      if (node_count >= 3) {
        add_next(1);
        ++id;
        add(id, card(id, node_count).substr(0, (node_count - 1) * narrow - 1));
      }
      // Fields behind the nodes, from the seventh column on (an angle, where the version has
      // one) and the ninth (a thickness; the skew of a spring, the vector of a beam): values,
      // blanks, hard and bad ones, a line that ends within a field or goes past the last one,
      // and bytes in columns that the layout skips.
      const auto tail = [&](std::string_view seventh, std::string_view ninth) {
        const int nodes_end = (node_count + 1) * narrow;
        std::string after(nodes_end < 6 * narrow ? 6 * narrow - nodes_end : 0, ' ');
        after += Printf("%*s", wide, std::string(seventh).c_str());
        if (!ninth.empty()) after += Printf("%*s", wide, std::string(ninth).c_str());
        return after;
      };
      add_next(node_count, {}, tail("30.5", "1.25"));
      add_next(node_count, {}, tail("-0.0", "0.0000001"));
      add_next(node_count, {}, tail("", "2.0"));
      add_next(node_count, {}, tail("45.0", ""));
      add_next(node_count, {}, tail("1.5E+01", "12"));
      add_next(node_count, {}, tail("1e-300", "0.1234567890123456"));
      const auto cut = [&](std::string after, int count) {
        return after.substr(0, after.size() - count);
      };
      add_next(node_count, {}, cut(tail("90.0", "1.5"), 2));
      add_next(node_count, {}, cut(tail("12.5", "5.0"), wide + 3));
      add_next(node_count, {}, tail("", "1.5x"));
      add_next(node_count, {}, tail("-", "1.0D+01"));
      add_next(node_count, {}, tail("7.5", "1.5") + "   8");
      add_next(node_count, {}, tail("7.5", "1.5,"));
      add_next(node_count, {}, tail("7.5", "1.5\t"));
      add_next(node_count, {}, "  3" + tail("7.5", "1.5").substr(3));
      add_next(node_count, {}, tail("7.5", "1.5") + "\r");
      add_next(node_count, {}, std::string(narrow, ' ') + "5");
    }

    std::string plain;
    std::string general;
    for (const std::string& line : lines) {
      plain += line + '\n';
      general += (line.starts_with('/') ? "" : "# c\n") + line + '\n';
    }
    const auto read = [&](const std::string& deck) {
      ReadText(Begin() + submodel + deck + (submodel.empty() ? "" : "//ENDSUB\n") + "/END\n");
      std::vector<std::string> records;
      for (const QuarionNODE& node : model_->mesh.nodes) {
        records.push_back(Described(model_->mesh.nodes, node));
      }
      model_->mesh.ForEachElementPool([&](const auto& pool) {
        for (const auto& element : pool) records.push_back(Described(pool, element));
      });
      std::vector<std::string> told;
      for (const std::string& message : Messages()) {
        told.push_back(message.substr(message.find(' ')));
      }
      return std::pair(records, told);
    };
    const auto [records, told] = read(general);
    EXPECT_THAT(read(plain), testing::Pair(ElementsAreArray(records), ElementsAreArray(told)));
    EXPECT_GT(records.size(), 4050u);

    // Each record is placed at its own line.
    const auto expect_places = [&](auto& pool) {
      for (const auto& record : pool) {
        const std::uint32_t id = pool.IdOf(record);
        ASSERT_TRUE(lines_of_ids.contains(id)) << id;
        EXPECT_EQ(pool.LineOf(record), lines_of_ids.at(id)) << id;
      }
    };
    expect_places(model_->mesh.nodes);
    model_->mesh.ForEachElementPool(expect_places);
  }
}

ReadOnThreads MeshCards::ReadWith(const std::string& deck, std::size_t threads, bool references) {
  CardCrew::Get().SetThreadCount(threads);
  Read(deck);
  if (references) TellMissingBlockReferences(*model_);
  CardCrew::Get().SetThreadCount(0);
  ReadOnThreads read;
  const auto describe = [&](const auto& pool) {
    for (const auto& record : pool) {
      read.records.push_back(Described(pool, record) + Printf(" line %u", pool.LineOf(record)));
    }
  };
  describe(model_->mesh.nodes);
  model_->mesh.ForEachElementPool(describe);
  read.messages = Messages();
  read.texts = MessageTexts();
  if (read.texts.starts_with("Reading ")) read.texts.erase(0, read.texts.find('\n') + 1);
  return read;
}

void ExpectSameRead(const ReadOnThreads& read, const ReadOnThreads& one) {
  // The first record that differs, rather than all of both.
  ASSERT_EQ(read.records.size(), one.records.size());
  const auto [reads, ones] = std::ranges::mismatch(read.records, one.records);
  EXPECT_TRUE(reads == read.records.end()) << *reads << "\nwhere one thread gives\n" << *ones;
  EXPECT_EQ(read.messages, one.messages);
  EXPECT_EQ(read.texts, one.texts);
}

// Long runs of plain cards are converted in pieces on several threads. Whatever piece an odd card
// falls in, and whether the cut between two pieces falls within a line end, the records, their
// places and the messages are those of one thread.
TEST_F(MeshCards, ManyThreadsReadWhatOneThreadReads) {
  const std::string odd_nodes[] = {
      Printf("%10d%20s%20s%20s", 0, "1.5", "2.5", "3.5"),
      Printf("%10d%20s%20s%20s", 7, "1.5x", "2.5", "3.5"),
      Printf("%10d%20s%20s%20s\r", 7, "1.5E+03", "-.5", "1.0D+03"),
      Printf("%10d%20s%20s%20s   9", 7, "1.5", "2.5", "3.5"),
      Printf("%10d%20s", 7, "2.5"),
      "7,1.5,2.5,3.5",
      "# a comment",
      "$ another",
      Printf("%10d%20s%20s%20s", 7, "1.5\t", "2.5", "3.5"),
      "",
      "12345678901234567890123456789012345678901",
  };
  const std::string odd_shells[] = {
      Printf("%10d%10d%10d%10d%10d", 0, 1, 2, 3, 4),
      Printf("%10d%10d%10d%10d%10d%10s%20s%20s", 7, 1, 2, 3, 4, "", "30.5", "1.25"),
      Printf("%10d%10d%10d", 7, 1, 2),
      Printf("%10d%10d%10d%10d%10d\r", 7, 1, 2, 3, -4),
      Printf("%10d%10d%10d%10d%10d  x", 7, 1, 2, 3, 4),
      "7,1,2,3,4",
      "#TQPLOTELM",
      Printf("%10d%10d%10d%10d%10d%10s%20s%20s", 7, 1, 2, 3, 4, "", "", "1.5x"),
  };
  std::string deck = "/NODE/3\n";
  std::uint32_t id = 0;
  for (int i = 1; i <= 40000; ++i) {
    if (i % 997 == 0) {
      deck += odd_nodes[(i / 997) % std::size(odd_nodes)] + '\n';
      continue;
    }
    // Stretches of pairs of line ends, and of lines ended by a carriage return alone.
    const char* end = (i / 5000) % 3 == 1                 ? "\r\n"
                      : (i / 5000) % 3 == 2 && i % 7 == 0 ? "\r"
                                                          : "\n";
    deck += Printf("%10u%20.7f%20.7f%20.7f%s", ++id, i * 1.0371, -0.9713 * i, i * 1e-3, end);
  }
  deck += "/SHELL/5/2\n";
  for (int i = 1; i <= 40000; ++i) {
    if (i % 1009 == 0) {
      deck += odd_shells[(i / 1009) % std::size(odd_shells)] + '\n';
      continue;
    }
    ++id;
    deck +=
        Printf("%10u%10d%10d%10d%10d%s", id, i, i + 1, i + 2, i + 3, i % 3001 == 0 ? "\r\n" : "\n");
  }
  deck += "/BRICK/6\n";
  for (int i = 1; i <= 20000; ++i) {
    ++id;
    deck += i % 2 == 0
                ? Printf("%10u%10d%10d%10d%10d\n", id, i, i + 1, i + 2, i + 3)
                : Printf("%10u%10d%10d%10d%10d%10d%10d%10d%10d\n", id, 1, 2, 3, 4, 5, 6, 7, 8);
  }

  const ReadOnThreads one = ReadWith(deck, 1);
  EXPECT_GT(one.records.size(), 99000u);
  EXPECT_THAT(one.messages, testing::Not(IsEmpty()));
  ExpectSameRead(ReadWith(deck, 8), one);
}

// A run's keyword or comment that lies beyond its first bytes ends the run in the piece that holds
// it; the pieces behind, which hold cards of the next keyword that they could convert, are not
// taken. Each block here is longer than a piece, and the cards of each are alike but for the part.
TEST_F(MeshCards, ManyThreadsEndARunWhereAPieceHoldsAKeyword) {
  std::string deck;
  std::uint32_t id = 0;
  for (const int part : {1, 2, 3}) {
    deck += Printf("/SHELL/%d\n", part);
    for (int i = 1; i <= 9000; ++i) {
      if (part == 2 && i == 6000) deck += "$ a comment far into the run\n";
      ++id;
      deck += Printf("%10u%10d%10d%10d%10d\n", id, i, i + 1, i + 2, i + 3);
    }
  }
  const ReadOnThreads one = ReadWith(deck, 1);
  ASSERT_EQ(one.records.size(), 27000u);
  EXPECT_THAT(one.records[9000], HasSubstr(" part 2 "));
  EXPECT_THAT(one.records[18000], HasSubstr(" part 3 "));
  ExpectSameRead(ReadWith(deck, 4), one);
  ExpectSameRead(ReadWith(deck, 8), one);
}

// The blocks of one element keyword, part after part, are each shorter than a run worth the
// crew, and are read in turn. Whatever a block's first cards, the lines between, the keyword that
// follows or the format of a sub-model, and wherever the file's blocks of bytes end, the records,
// their places and the messages are those of one thread.
TEST_F(MeshCards, ManyThreadsReadShortBlocksOfOneKeywordAsOneThread) {
  const std::string odd[] = {
      Printf("%10d%10d%10d%10d%10d%10s%20s%20s", 0, 1, 2, 3, 4, "", "30.5", "1.25"),
      "7,1,2,3,4",
      Printf("%10d%10d%10d%10d%10d  x", 9, 1, 2, 3, 4),
      "$ a comment",
      "#TQPLOTELM",
      "",
      Printf("%10d%10d%10d", 5, 1, 2),
  };
  // Keyword lines that begin a block, the first and most of them of one part after another.
  const std::string keywords[] = {
      "/SHELL/%d",      "/SHELL/%d\r", "/SHELL/%d/2", "/SHELL/%d/3/4", "/SHELL/%d",
      "/SHELL/%d",      "/SHELL/%d",   "/SHELL/%d",   "/shell/%d",     "/SH3N/%d",
      "/SHELL/%d\n$ c", "/SHELL/ %d",  "/SHELL/%dx",  "/SHELL/%d\n",   "/BRICK/%d",
  };
  std::string deck;
  std::uint32_t id = 0;
  std::minstd_rand random(74);
  const auto blocks = [&](int count) {
    for (int block = 1; block <= count; ++block) {
      const std::string& keyword =
          random() % 4 == 0 ? keywords[random() % std::size(keywords)] : keywords[0];
      deck += Printf(keyword.c_str(), block) + '\n';
      const int cards = 1 + static_cast<int>(random() % 700);
      const bool pairs = random() % 5 == 0;
      for (int i = 0; i < cards; ++i) {
        // Odd cards first and second in a block, where the reader takes its runs up, and within.
        if ((i < 2 && random() % 20 == 0) || random() % 900 == 0) {
          deck += odd[random() % std::size(odd)] + '\n';
          continue;
        }
        // An id repeated now and then.
        const std::uint32_t card_id = random() % 2000 == 0 ? id : ++id;
        deck += Printf("%10u%10d%10d%10d%10d%s", card_id, i + 1, i + 2, i + 3, i + 4,
                       pairs ? "\r\n" : "\n");
      }
    }
  };
  blocks(400);
  // A sub-model of narrower fields shares the file.
  deck += "//SUBMODEL/1/V140\nold\n\n";
  for (int block = 1; block <= 40; ++block) {
    deck += Printf("/SHELL/%d\n", block);
    for (int i = 0; i < 300; ++i)
      deck += Printf("%8u%8d%8d%8d%8d\n", ++id, i + 1, i + 2, i + 3, i + 4);
  }
  deck += "//ENDSUB\n";
  blocks(60);

  const ReadOnThreads one = ReadWith(deck, 1);
  EXPECT_GT(one.records.size(), 150000u);
  EXPECT_THAT(one.messages, testing::Not(IsEmpty()));
  ExpectSameRead(ReadWith(deck, 4), one);
  ExpectSameRead(ReadWith(deck, 8), one);
}

// The elements' nodes of a long pool are looked up side by side, block by block of the pool: an
// element that names a node the deck lacks is told as one thread tells it, wherever its block,
// and counted with the others.
TEST_F(MeshCards, ManyThreadsTellElementsOfMissingNodesAsOneThread) {
  std::string deck = "/NODE\n";
  for (int i = 1; i <= 1000; ++i) deck += Printf("%10d%20.7f%20.7f%20.7f\n", i, 1.0 * i, 0.0, 0.0);
  std::uint32_t id = 0;
  for (const int part : {1, 2}) {
    deck += Printf("/SHELL/%d\n", part);
    for (int i = 0; i < (part == 1 ? 70000 : 3000); ++i) {
      const int first = i % 990 + 1;
      // The first block's, one far into the run, and the last block's.
      const int second = ++id == 5 || id == 40000 || id == 72990 ? 5000 : first + 1;
      deck += Printf("%10u%10d%10d%10d%10d\n", id, first, second, first + 2, first + 3);
    }
  }
  const ReadOnThreads one = ReadWith(deck, 1, true);
  EXPECT_THAT(one.texts, HasSubstr("/SHELL 5: node_ID2 names /NODE 5000, which the deck does not "
                                   "define; 3 /SHELL elements name a node that the deck lacks"));
  ExpectSameRead(ReadWith(deck, 4, true), one);
  ExpectSameRead(ReadWith(deck, 8, true), one);
}

// An element run's first bytes are converted in turn, and the rest of a long run side by side:
// an odd card just before, at or just behind the cut between the two, or a run that ends there,
// gives the records, places and messages of one thread, wherever the run begins in the file's
// blocks of bytes. So do the many short blocks of one node keyword, which the crew converts ahead
// of the reader.
TEST_F(MeshCards, ManyThreadsReadWhereARunGoesOverToTheCrewAsOneThread) {
  // The card at the cut, behind the first card and the first bytes.
  constexpr int kCut = 1 + (128 << 10) / 51;
  const std::string odd[] = {
      Printf("%10d%10d%10d%10d%10d%10s%20s%20s", 7, 1, 2, 3, 4, "", "30.5", "1.25"),
      Printf("%10d%10d%10d", 7, 1, 2),
      "7,1,2,3,4",
      "$ a comment",
      "/SHELL/9",
  };
  std::string deck = "/NODE\n";
  std::uint32_t id = 0;
  for (int i = 0; i < 9000; ++i) {
    deck += Printf("%10u%20.7f%20.7f%20.7f\n", ++id, i * 1.0371, -0.9713 * i, i * 1e-3);
  }
  int part = 0;
  for (const std::string& card : odd) {
    for (int at = kCut - 2; at <= kCut + 2; ++at) {
      deck += Printf("/SHELL/%d\n", ++part);
      for (int i = 1; i <= 6000; ++i) {
        ++id;
        deck += i == at ? card + '\n' : Printf("%10u%10d%10d%10d%10d\n", id, i, i + 1, i + 2, i + 3);
      }
    }
  }
  for (int block = 1; block <= 300; ++block) {
    deck += block % 7 == 0 ? "/NODE/3\n" : "/NODE\n";
    for (int i = 0; i < 400; ++i) {
      deck += block % 11 == 0 && i == 200
                  ? "7,1.5,2.5,3.5\n"
                  : Printf("%10u%20.7f%20.7f%20.7f\n", ++id, i * 1.0371, -0.9713 * i, block * 1e-3);
    }
  }
  const ReadOnThreads one = ReadWith(deck, 1);
  ASSERT_GT(one.records.size(), 278000u);
  ExpectSameRead(ReadWith(deck, 4), one);
  ExpectSameRead(ReadWith(deck, 8), one);
}

// A long run of node cards of one line length is converted where its records go, each piece at
// the places that its cards' order gives. A line that breaks the length or that no plain card
// holds, wherever it lies (the run's first cards, a block of the pool's edge, a block of the
// file's edge, its last cards), leaves the records, places and messages of one thread.
TEST_F(MeshCards, ManyThreadsReadNodeCardsOfOneLengthAsOneThreadWhateverLineBreaksThem) {
  constexpr int kCards = 12000;
  const auto card = [](std::uint32_t id, int i, const char* end) {
    return Printf("%10u%20.7f%20.7f%20.7f%s", id, i * 1.0371, -0.9713 * i, i * 1e-3, end);
  };
  struct Odd {
    const char* what;
    std::string line;
  };
  const Odd odds[] = {
      {"a comment", "# a comment"},
      {"a blank line", ""},
      {"a longer card", card(900000, 1, "9")},
      {"a shorter card", Printf("%10d%20s%20s%19s", 900001, "1.5", "2.5", "3.5")},
      {"a card of the other line end", card(900002, 2, "\r")},
      {"a repeated id", card(7, 3, "")},
      {"a bad number", Printf("%10d%20s%20s%20s", 900003, "1.5x", "2.5", "3.5")},
      {"free format", "900004,1.5,2.5,3.5"},
  };
  // The card before which the line comes: the first and those behind it, the edges of the pool's
  // first blocks, the middle, about the edges of the file's blocks read, and the last.
  const int places[] = {0, 1, 2, 1023, 1024, 3692, 6000, 7384, kCards - 2, kCards - 1};
  for (const char* line_end : {"\n", "\r\n"}) {
    for (const Odd& odd : odds) {
      for (const int place : places) {
        SCOPED_TRACE(Printf("%s before card %d, lines ended by %s", odd.what, place,
                            line_end[1] == '\n' ? "pairs" : "line feeds"));
        std::string deck = "/NODE\n";
        for (int i = 0; i < kCards; ++i) {
          if (i == place) deck += odd.line + line_end;
          deck += card(static_cast<std::uint32_t>(i + 1), i, line_end);
        }
        deck += Printf("/SHELL/1\n%10d%10d%10d%10d%10d\n", 1, 1, 2, 3, 4);
        const ReadOnThreads one = ReadWith(deck, 1);
        ASSERT_GE(one.records.size(), static_cast<std::size_t>(kCards));
        ExpectSameRead(ReadWith(deck, 8), one);
      }
    }
  }
}

// The cards of the short shell blocks of a plate, a part for each row, are converted where their
// records go, those of the blocks behind the one being read as well. A line that breaks their
// length or that no plain card holds, or a block that is not as the others, wherever it lies (the
// first cards, a block's first card or its last, a block of the pool's edge, a block of the
// file's edge, the last cards), leaves the records, places and messages of one thread.
TEST_F(MeshCards, ManyThreadsReadShellBlocksOfOneLengthAsOneThreadWhateverLineBreaksThem) {
  constexpr int kCards = 12000;
  constexpr int kPerBlock = 300;
  const auto card = [](std::uint32_t id, int i, const char* end) {
    return Printf("%10u%10d%10d%10d%10d%s", id, i + 1, i + 2, i + 3, i + 4, end);
  };
  struct Odd {
    const char* what;
    std::string line;
  };
  // The card before which the line comes: the first and those behind it, a block's last and
  // first, the edges of the pool's first blocks, the middle, about the edges of the file's blocks
  // read, and the last.
  const int places[] = {0,    1,    2,    299,   300,        301,       1023,
                        1024, 5130, 6000, 10260, kCards - 2, kCards - 1};
  for (const char* line_end : {"\n", "\r\n"}) {
    const Odd odds[] = {
        {"a comment", "# a comment"},
        {"a blank line", ""},
        {"a longer card", card(900000, 1, "9")},
        {"a card without its last node", Printf("%10d%10d%10d%10d", 900001, 1, 2, 3)},
        {"a card of the other line end", card(900002, 2, "\r")},
        {"a repeated id", card(7, 3, "")},
        {"a bad number", Printf("%10d%10d%10s%10d%10d", 900003, 1, "2x", 3, 4)},
        {"free format", "900004,1,2,3,4"},
        {"a card of id 0", card(0, 4, "")},
        {"a block of a unit", "/SHELL/99/5"},
        {"a block of another keyword", "/SH3N/98"},
        // Which makes no record, so that the records of the blocks behind lie one place before.
        {"a block of a card of id 0",
         "/SHELL/97" + std::string(line_end) + card(0, 5, line_end) + "/SHELL/96"},
    };
    for (const Odd& odd : odds) {
      for (const int place : places) {
        SCOPED_TRACE(Printf("%s before card %d, lines ended by %s", odd.what, place,
                            line_end[1] == '\n' ? "pairs" : "line feeds"));
        std::string deck;
        for (int i = 0; i < kCards; ++i) {
          if (i % kPerBlock == 0) deck += Printf("/SHELL/%d%s", i / kPerBlock + 1, line_end);
          if (i == place) deck += odd.line + line_end;
          deck += card(static_cast<std::uint32_t>(i + 1), i, line_end);
        }
        const ReadOnThreads one = ReadWith(deck, 1);
        ASSERT_GE(one.records.size(), static_cast<std::size_t>(kCards - 1));
        ExpectSameRead(ReadWith(deck, 8), one);
      }
    }
  }
}

TEST_F(MeshCards, ReportsABadFieldAndReadsTheNext) {
  const BlockMesh& mesh = Read("/NODE\n1,x,1e999,3\n/TRUSS/4x\n12a,-5,4294967297\n").mesh;
  // The truss's id is refused: its card is read to its end, but makes no element.
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:8 100102", "main.qrn:8 100102", "main.qrn:9 100101",
                                      "main.qrn:10 100101", "main.qrn:10 100322",
                                      "main.qrn:10 100101", "main.qrn:10 100101"));
  EXPECT_THAT(MessageTexts(), HasSubstr("12a"));
  EXPECT_THAT(mesh.nodes[0].position.ToArray(), ElementsAre(0, 0, 3));
  EXPECT_THAT(mesh.elements<QuarionTruss>(), IsEmpty());
}

// "7.85e-" is no 7.85 with text behind it: the exponent is cut short. A field that holds more than
// its number, behind it or after a tab, is refused too, as in the cards that descriptors read:
// "2<tab>20.0<tab>5.0" in the id's columns is no node 2 whose coordinates are lost. A refused
// field keeps its default; a refused id makes no record.
TEST_F(MeshCards, AFieldThatHoldsMoreThanItsNumberIsRefused) {
  const BlockMesh& mesh = Read("/NODE\n1,7.85e-,1.5x2,2.0D\n" + Card(2, "", "1.0E+", "", "3.0") +
                               "3\t20.0\t5.0\t7.0\n" + Card(4, "", "1.0\t2.0", "", "5") +
                               "/CNODE\n6\t7\n/TRUSS/1\n" + Card(8, "4\t2", "2"))
                              .mesh;
  // The X of nodes 2 and 4 are refused as that of node 1 is, and counted in its message.
  EXPECT_THAT(Messages(),
              ElementsAre("main.qrn:8 100118", "main.qrn:8 100102", "main.qrn:8 100102",
                          "main.qrn:10 100101", "main.qrn:10 100322", "main.qrn:13 100101",
                          "main.qrn:13 100322", "main.qrn:15 100101"));
  EXPECT_THAT(
      MessageTexts(),
      AllOf(HasSubstr("7.85e- in field X of /NODE 1; the same field holds no valid real number "
                      "on 3 lines in all"),
            HasSubstr("1.5x2 in field Y of /NODE 1"), HasSubstr("2.0D in field Z of /NODE 1"),
            HasSubstr("3<tab>20.0<tab>5.0 in field node_ID of /NODE"),
            HasSubstr("4<tab>2 in field node_ID1 of /TRUSS 8")));
  EXPECT_THAT(NodeIds(), ElementsAre(1, 2, 4));
  EXPECT_THAT(mesh.nodes[0].position.ToArray(), ElementsAre(0, 0, 0));
  EXPECT_THAT(mesh.nodes[1].position.ToArray(), ElementsAre(0, 3, 0));
  EXPECT_THAT(mesh.nodes[2].position.ToArray(), ElementsAre(0, 5, 0));
  EXPECT_THAT(mesh.cnodes, IsEmpty());
}

// A refused integer of a node or element card names its field and record, as a refused real does.
// A negative id is refused as well: in a node's place it would be a 0, which makes a quadrangle a
// triangle.
TEST_F(MeshCards, ARefusedIntegerNamesItsFieldAndRecord) {
  const BlockMesh& mesh = Read(
                              "/NODE\n3000000000,1.0\n/SHELL/1\n1,1,2,3x,4\n2,1,2,3,-4\n"
                              "/SPRING/1\n4,1,2,,,,,,,-5\n/CNODE\n12a\n/SPHCEL/1\n5,1.5\n"
                              "/PARAMETER/GLOBAL/INTEGER/1\n\nM,-7\n/TRUSS/1\n6,&M,2\n")
                              .mesh;
  EXPECT_THAT(Messages(),
              ElementsAre("main.qrn:8 100101", "main.qrn:8 100322", "main.qrn:10 100101",
                          "main.qrn:11 100101", "main.qrn:13 100101", "main.qrn:15 100101",
                          "main.qrn:15 100322", "main.qrn:17 100101", "main.qrn:22 100101"));
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr(": 3000000000 in field node_ID of /NODE\n"),
                    HasSubstr(": 3x in field node_ID3 of /SHELL 1\n"),
                    HasSubstr(": -4 in field node_ID4 of /SHELL 2, which is negative"),
                    HasSubstr(": -5 in field skew_ID of /SPRING 4, which is negative"),
                    HasSubstr(": 12a in field node_ID of /CNODE\n"),
                    HasSubstr(": 1.5 in field Flag of /SPHCEL 5\n"),
                    HasSubstr(": &M in field node_ID1 of /TRUSS 6, which is negative")));
  EXPECT_THAT(mesh.elements<QuarionShell>()[1].NodeIds(), ElementsAre(1, 2, 3, 0));
  EXPECT_EQ(mesh.elements<QuarionSpring>()[0].skew_id, 0u);
}

// A sign holds no number, nor does a sign behind digits end one: a lone "-" is no node 0, which
// would make the quadrangle a triangle, and "4-" no node 4. Each is refused as a real field is.
TEST_F(MeshCards, ASignWithoutItsDigitsIsNoInteger) {
  const BlockMesh& mesh = Read("/SHELL/1\n" + Card(1, 1, 2, 3, "-") + Card(2, 1, 2, 3, "4-") +
                               "3,1,2,3,+\n4,1,2,+3,4\n/SPRING/1\n5,1,2,,,,,,,1-2\n")
                              .mesh;
  // The three N4 are told at the first, with their count.
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:8 100117", "main.qrn:13 100101"));
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr(": - in field node_ID4 of /SHELL 1; the same field holds no valid "
                              "integer on 3 lines in all"),
                    HasSubstr(": 1-2 in field skew_ID of /SPRING 5")));
  EXPECT_THAT(mesh.elements<QuarionShell>()[1].NodeIds(), ElementsAre(1, 2, 3, 0));
  EXPECT_THAT(mesh.elements<QuarionShell>()[3].NodeIds(), ElementsAre(1, 2, 3, 4));
}

// A node id whose digits go on through X is one number written past its columns: no id, and no
// X. An X of its own, or two ids of an element that fill their columns, are read in them.
TEST_F(MeshCards, ANodeIdWrittenPastItsColumnsMakesNoNode) {
  const BlockMesh& mesh =
      Read(
          "/NODE\n123456789012345678901234567890                 1.0                 1.0\n"
          "1234567890123456789.0                 0.0                 0.0\n" +
          Card(3, "", "1.0") + "/SHELL/1\n10000000011000000001" + Card(3, 3, 3, 3))
          .mesh;
  EXPECT_THAT(NodeIds(), ElementsAre(1234567890, 3));
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:8 100101", "main.qrn:8 100322"));
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr(": 123456789012345678901234567890 in field node_ID of /NODE, whose "
                              "digits run on through the columns of X; as one number it is no id "
                              "from 1 to 2147483647\n"),
                    HasSubstr("2147483647: 123456789012345678901234567890\n")));
  ASSERT_EQ(mesh.elements<QuarionShell>().size(), 1u);
  EXPECT_EQ(mesh.elements<QuarionShell>().IdAt(0), 1000000001u);
}

// The part of "/SHELL/1x" is not part 1: a refused number of the keyword line stays at its default,
// as a refused field does, and is told with its keyword.
TEST_F(MeshCards, ARefusedNumberOfTheKeywordLineIsNotItsLeadingDigits) {
  const BlockMesh& mesh = Read(
                              "/SHELL/1x\n1,1,2,3,4\n/SH3N/3000000000\n2,1,2,3\n/TRUSS/-4\n3,1,2\n"
                              "/NODE/2.5\n5\n/CNODE/1.0x\n6\n")
                              .mesh;
  EXPECT_THAT(Messages(),
              ElementsAre("main.qrn:7 100101", "main.qrn:9 100101", "main.qrn:11 100101",
                          "main.qrn:13 100101", "main.qrn:15 100102"));
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr(": 1x on the keyword line /SHELL/1x\n"),
                    HasSubstr(": 3000000000 on the keyword line /SH3N/3000000000\n"),
                    HasSubstr(": -4 on the keyword line /TRUSS/-4\n"),
                    HasSubstr(": 2.5 on the keyword line /NODE/2.5\n"),
                    HasSubstr(": 1.0x in the keyword line /CNODE/1.0x\n")));
  EXPECT_EQ(mesh.elements<QuarionShell>().PartAt(0), 0u);
  EXPECT_EQ(mesh.elements<QuarionSh3n>().PartAt(0), 0u);
  EXPECT_EQ(mesh.elements<QuarionTruss>().PartAt(0), 0u);
  EXPECT_EQ(NodeUnitAt(mesh.nodes, 0), 0u);
  // A sub-model cannot be read without its id: the read stops there, told once.
  EXPECT_FALSE(Read("//SUBMODEL/2y\nsub\n100,1000\n/NODE\n1\n//ENDSUB\n").is_complete);
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:7 100101"));
}

// A mesh keyword line gives its block's part, a shell's unit, or a node block's unit: words behind
// them mean nothing in the format, and are told once for the line rather than passed over.
TEST_F(MeshCards, WordsBehindTheIdsOfAKeywordLineAreTold) {
  const BlockMesh& mesh =
      Read(
          "/SHELL/1/2/3/4\n1,1,2,3,4\n2,1,2,3,4\n/BRICK/5/7\n3,1,2,3,4,5,6,7,8\n"
          "/NODE/6/9\n5\n/CNODE/1.5/6/x\n6\n/SH3N/1/2/\n7,1,2,3\n/NODE/\n8\n")
          .mesh;
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:7 100370", "main.qrn:10 100370",
                                      "main.qrn:12 100370", "main.qrn:14 100370"));
  EXPECT_THAT(MessageTexts(),
              AllOf(HasSubstr(": /SHELL/1/2/3/4 holds 3/4 behind its part and unit ids\n"),
                    HasSubstr(": /BRICK/5/7 holds 7 behind its part id\n"),
                    HasSubstr(": /NODE/6/9 holds 9 behind its unit id\n"),
                    HasSubstr(": /CNODE/1.5/6/x holds x behind its value and unit id\n")));
  // What the line does give is read.
  EXPECT_EQ(mesh.elements<QuarionShell>().PartAt(1), 1u);
  EXPECT_EQ(ShellFieldsAt(mesh.elements<QuarionShell>(), 1).unit_id, 2u);
  EXPECT_EQ(mesh.elements<QuarionBrick>().PartAt(0), 5u);
  EXPECT_EQ(NodeUnitAt(mesh.nodes, 0), 6u);
}

TEST_F(MeshCards, ReadsTheNodesOfEveryElementClass) {
  const std::string eight = Card(9, 1, 2, 3, 4, 5, 6, 7, 8);
  const struct {
    std::string keyword;
    std::string cards;
    ElementCode code;
    std::size_t node_count;
  } classes[] = {
      {"/TRUSS", Card(9, 1, 2), ElementCode::kTruss, 2},
      {"/RIVET", Card(9, 1, 2), ElementCode::kRivet, 2},
      {"/BEAM", Card(9, 1, 2, 3), ElementCode::kBeam, 3},
      {"/TRIA", Card(9, 1, 2, 3), ElementCode::kTria, 3},
      {"/SH3N", Card(9, 1, 2, 3), ElementCode::kSh3n, 3},
      {"/shell", Card(9, 1, 2, 3, 4), ElementCode::kShell, 4},
      {"/QUAD", Card(9, 1, 2, 3, 4), ElementCode::kQuad, 4},
      {"/SPRING", Card(9, 1, 2, 3, 4), ElementCode::kSpring, 4},
      {"/BRICK", eight, ElementCode::kBrick, 8},
      {"/TETRA10", Card(9) + Card(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), ElementCode::kTetra10, 10},
      {"/SHEL16", eight + Card(9, 10, 11, 12) + Card(13, 14, 15, 16), ElementCode::kShell16, 16},
      {"/BRIC20", eight + Card(9, 10, 11, 12, 13, 14, 15, 16) + "# note\n" + Card(17, 18, 19, 20),
       ElementCode::kBrick20, 20},
      {"/XELEM", Card(9, 1), ElementCode::kXelem, 0},
      {"/SPHCEL", Card(9), ElementCode::kSphcel, 0},
  };
  for (const auto& [keyword, cards, code, node_count] : classes) {
    SCOPED_TRACE(keyword);
    std::vector<std::uint32_t> nodes(node_count);
    std::iota(nodes.begin(), nodes.end(), 1);
    Read(keyword + "/5\n" + cards + cards).mesh.VisitElementPool(code, [&](auto& pool) {
      ASSERT_EQ(pool.size(), 2u);
      const auto& element = pool[1];
      EXPECT_EQ(pool.IdAt(1), 9u);
      EXPECT_EQ(pool.PartAt(1), 5u);
      EXPECT_THAT(element.NodeIds(), ElementsAreArray(nodes));
    });
    // The second card gives the id 9 again, which is all there is to tell.
    EXPECT_THAT(Messages(), ElementsAre(testing::EndsWith(" 100103")));
  }
}

// A refused field of a mesh card is named as the deck's column comments name it, in every mesh
// keyword: no message names a field by the attribute that the records keep it in.
TEST_F(MeshCards, ARefusedFieldIsNamedAsTheDeckNamesIt) {
  const struct {
    std::string cards;
    std::vector<std::string> names;
  } keywords[] = {
      {"/NODE\n9,2x,2x,2x\n2x,1,2,3\n",
       {"X of /NODE 9", "Y of /NODE 9", "Z of /NODE 9", "node_ID of /NODE"}},
      {"/CNODE\n9,2x,2x,2x\n2x\n", {"X of /CNODE 9", "Z of /CNODE 9", "node_ID of /CNODE"}},
      {"/TRUSS/5\n9,2x,2x\n2x,1,2\n",
       {"node_ID1 of /TRUSS 9", "node_ID2 of /TRUSS 9", "truss_ID of /TRUSS"}},
      {"/BEAM/5\n9,2x,2x,2x,2x,2x,2x\n", {"node_ID3 of /BEAM 9", "Vx of /BEAM 9", "Vz of /BEAM 9"}},
      {"/SPRING/5\n9,2x,2x,2x,2x,,,,,2x\n", {"node_ID4 of /SPRING 9", "skew_ID of /SPRING 9"}},
      {"/shell/5\n9,2x,2x,2x,2x,,2x,2x\n2x,1,2,3,4\n",
       {"node_ID4 of /SHELL 9", "phi of /SHELL 9", "Thick of /SHELL 9", "shell_ID of /SHELL"}},
      {"/SH3N/5\n9,1,2,2x\n", {"node_ID3 of /SH3N 9"}},
      {"/BRICK/5\n9,1,2,3,4,5,6,7,2x\n", {"node_ID8 of /BRICK 9"}},
      {"/TETRA10/5\n9\n1,2,3,4,5,6,7,8,9,2x\n", {"node_ID10 of /TETRA10 9"}},
      {"/BRIC20/5\n9,1,2,3,4,5,6,7,8\n9,10,11,12,13,14,15,16\n17,18,19,2x\n",
       {"node_ID20 of /BRIC20 9"}},
      {"/XELEM/5\n9,2x\n", {"grnod_ID of /XELEM 9"}},
      {"/SPHCEL/5\n9,2x,2x\n", {"Flag of /SPHCEL 9", "MASS of /SPHCEL 9"}},
  };
  for (const auto& [cards, names] : keywords) {
    SCOPED_TRACE(cards);
    Read(cards);
    const std::string texts = MessageTexts();
    for (const std::string& name : names) EXPECT_THAT(texts, HasSubstr("2x in field " + name));
    EXPECT_THAT(texts,
                testing::Not(testing::ContainsRegex(
                    "global[xyz]|nodes[0-9]|dependentnodeset|field id |of (an? )?(node|element)")));
  }
}

// On a line that holds a comma, blanks part the fields as commas do, as on the cards that
// descriptors read: a line that mixes columns and commas is told, and its fields are those between
// blanks and commas, as the message says; so is one where a blank parts two values between the
// same two commas. Its blanks dropped, "3       1.0" would be a node 31.0
// and "5         1         2         3" an element 5123, ids that the deck never had.
TEST_F(MeshCards, OnAFreeLineBlanksPartTheFields) {
  const BlockMesh& mesh = Read(
                              "/NODE\n         3       1.0,2.0,3.0\n4, 1.0 ,2.0 3.0\n5,,\t7.0,\n"
                              "/SHELL/1\n         5         1         2         3,4\n6,1 2,3,4\n")
                              .mesh;
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:8 100104", "main.qrn:9 100116",
                                      "main.qrn:12 100104", "main.qrn:13 100116"));
  EXPECT_THAT(NodeIds(), ElementsAre(3, 4, 5));
  EXPECT_THAT(mesh.nodes[0].position.ToArray(), ElementsAre(1, 2, 3));
  EXPECT_THAT(mesh.nodes[1].position.ToArray(), ElementsAre(1, 2, 3));
  EXPECT_THAT(mesh.nodes[2].position.ToArray(), ElementsAre(0, 7, 0));
  const auto& shells = mesh.elements<QuarionShell>();
  ASSERT_EQ(shells.size(), 2u);
  EXPECT_EQ(shells.IdAt(0), 5u);
  EXPECT_THAT(shells[0].NodeIds(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(shells.IdAt(1), 6u);
  EXPECT_THAT(shells[1].NodeIds(), ElementsAre(1, 2, 3, 4));
}

// Data behind the last field of a card is told once for its keyword, at its first line; blanks,
// commas and zeros are no data, nor is what stands past the line's hundred columns.
TEST_F(MeshCards, DataBehindTheLastFieldOfACardIsTold) {
  const std::string node = Printf("%10s%20s%20s%20s", 1, 0, 0, 0);
  const std::string eight = Card(9, 1, 2, 3, 4, 5, 6, 7, 8);
  const struct {
    std::string deck;
    std::string told;  ///< empty: nothing
  } cases[] = {
      {"/NODE\n1,0,0,0,7\n2,0,0,0\n3,0,0,0,8\n",
       "main.qrn:8 /NODE: 7 (2 lines). They are 1 at line 8 and 3 at line 10."},
      {"/NODE\n" + node + Printf("%10s\n", 7), "main.qrn:8 /NODE: 7"},
      // Past the card's last column too: the line is no shorter for it.
      {"/NODE\n" + node + Printf("%40s\n", 7), "main.qrn:8 /NODE: 7"},
      {"/NODE\n" + node + Printf("%40s\n", 0), ""},
      {"/NODE\n1,0,0,0,0,,0.,\n", ""},
      {"/TRUSS/5\n9,1,2,77\n", "main.qrn:8 /TRUSS: 77"},
      {"/SHELL/5\n9,1,2,3,4,,0.5,1.5,x\n", "main.qrn:8 /SHELL: x"},
      {"/BRIC20/5\n" + eight + "9,10,11,12,13,14,15,16,5\n17,18,19,20\n", "main.qrn:9 /BRIC20: 5"},
  };
  for (const auto& [deck, told] : cases) {
    SCOPED_TRACE(deck);
    Read(deck);
    if (told.empty()) {
      EXPECT_THAT(Messages(), IsEmpty());
      continue;
    }
    const std::size_t keyword = told.find(' ') + 1;
    const std::size_t data = told.find(' ', keyword) + 1;
    EXPECT_THAT(Messages(), ElementsAre(told.substr(0, keyword) + "109998"));
    EXPECT_THAT(MessageTexts(), HasSubstr("\nKeyword " + told.substr(keyword, data - keyword) +
                                          "the data after the last field of the card is ignored: " +
                                          told.substr(data) + "\n"));
  }
  EXPECT_THAT(model_->mesh.elements<QuarionBrick20>()[0].NodeIds(), testing::SizeIs(20));
}

TEST_F(MeshCards, ReadsTheFieldsBehindTheNodes) {
  const BlockMesh& mesh = Read("/BEAM/1\n" + Card(1, 1, 2, 0, "", "0.5", "", "", "", "2") +  //
                               "/SPRING/1\n" + Card(1, 1, 2, 0, 0, 5, 6, 7, 8, 44) +         //
                               "/SH3N/1/3\n1,1,2,3,,,30.,1.5\n"
                               "/SPHCEL/1\n" +
                               Card(1, -2, "", "0.125") +
                               "/XELEM/1\n1,12\n"
                               "/TETRA4/1\n1,1,2,3,4\n/PENTA6/1\n2,1,2,3,4,5,6\n")
                              .mesh;
  EXPECT_THAT(mesh.elements<QuarionBeam>()[0].orientation, ElementsAre(0.5, kUnsetElementReal, 2));
  EXPECT_EQ(mesh.elements<QuarionSpring>()[0].skew_id, 44u);
  const auto& triangles = mesh.elements<QuarionSh3n>();
  const ShellFields triangle = ShellFieldsOf(triangles, triangles[0]);
  EXPECT_EQ(std::tuple(triangle.unit_id, triangle.phi_z, triangle.thickness),
            std::tuple(3, 30, 1.5));
  EXPECT_EQ(mesh.elements<QuarionSPHCEL>()[0].flag, -2);
  EXPECT_EQ(mesh.elements<QuarionSPHCEL>()[0].mass, 0.125);
  EXPECT_EQ(mesh.elements<QuarionXelem>()[0].node_group_id, 12u);
  EXPECT_EQ(mesh.elements<QuarionBrick>()[0].solid_kind, SolidKind::kTetra4);
  EXPECT_EQ(mesh.elements<QuarionBrick>()[1].solid_kind, SolidKind::kPenta6);
}

TEST_F(MeshCards, ASubmodelsVersionSetsItsLayoutAndEndsWithIt) {
  const std::string shell = "/SHELL/1\n" + Card(1, 1, 2, 3, 4, "", "", "30", "", "1.5");
  const BlockMesh& mesh = Read("//SUBMODEL/1/V140\nold\n\n" + shell +
                               "//SUBMODEL/2/V44\nolder\n\n/NODE\n       7              -1\n"
                               "//ENDSUB\n//ENDSUB\n" +
                               shell)
                              .mesh;
  const auto& shells = mesh.elements<QuarionShell>();
  const ShellFields old = ShellFieldsOf(shells, shells[0]);
  const ShellFields current = ShellFieldsOf(shells, shells[1]);
  EXPECT_EQ(std::pair(old.phi_z, old.thickness), std::pair(kUnsetElementReal, 1.5));
  EXPECT_EQ(std::pair(current.phi_z, current.thickness), std::pair(30.0, 1.5));
  EXPECT_THAT(NodeIds(), ElementsAre(7));
  EXPECT_THAT(mesh.nodes[0].position.ToArray(), ElementsAre(-1, 0, 0));
}

// A shell record holds its unit, a blank thickness and a blank angle or one of +0; the rest is held
// apart by its pool, in an array for each block of records that gives any, and must come back to
// the bit whatever was set before, also where a removed record lay.
TEST(ShellFields, ComeBackExactlyAndCostOnlyWhereTheyAreGiven) {
  const double unset = kUnsetElementReal, nan = std::numeric_limits<double>::quiet_NaN();
  const ShellFields cases[] = {
      {0, unset, unset}, {0, unset, 0.0},    {0, unset, -0.0},
      {0, 0.0, unset},   {7, unset, unset},  {0, 1.5, 30},
      {0, nan, unset},   {0, unset, 1e-300}, {4294967295u, -0.0, 0.0},
  };
  MeshPool<QuarionShell> pool;
  const auto bits = [](const ShellFields& fields) {
    return std::tuple(fields.unit_id, std::bit_cast<std::uint64_t>(fields.thickness),
                      std::bit_cast<std::uint64_t>(fields.phi_z));
  };
  for (const ShellFields& before : cases) {
    for (const ShellFields& after : cases) {
      QuarionShell& shell = pool.Add();
      EXPECT_EQ(bits(ShellFieldsOf(pool, shell)), bits(cases[0]));
      SetShellFields(pool, shell, before);
      SetShellFields(pool, shell, after);
      EXPECT_EQ(bits(ShellFieldsOf(pool, shell)), bits(after));
      pool.RemoveLast();
      EXPECT_EQ(bits(ShellFieldsOf(pool, pool.Add())), bits(cases[0]));
      SetShellFields(pool, pool.back(), after);
    }
  }
  for (std::size_t i = 0; i < std::size(cases) * std::size(cases); ++i) {
    EXPECT_EQ(bits(ShellFieldsOf(pool, pool[i])), bits(cases[i % std::size(cases)]));
  }

  // Blocks of shells that give no thickness and no angle make no array.
  EXPECT_EQ(pool.sides().array_count(), 1u);
  while (pool.size() < 5000) SetShellFields(pool, pool.Add(), {0, unset, 0.0});
  EXPECT_EQ(pool.sides().array_count(), 1u);
  SetShellFields(pool, pool.back(), {0, 2.5, unset});
  EXPECT_EQ(pool.sides().array_count(), 2u);
  EXPECT_EQ(bits(ShellFieldsOf(pool, pool.back())), bits({0, 2.5, unset}));

  // A record names its unit by one of 255 slots, of which 0, 7 and 4294967295 are taken: of the
  // 299 other units, 47 are kept by the record's position, and leave with their record.
  for (std::uint32_t unit = 1; unit <= 300; ++unit) SetShellFields(pool, pool.Add(), {unit});
  for (std::uint32_t unit = 1; unit <= 300; ++unit) {
    EXPECT_EQ(ShellFieldsOf(pool, pool[pool.size() - 301 + unit]).unit_id, unit);
  }
  EXPECT_EQ(pool.sides().units_apart_count(), 47u);
  pool.RemoveLast();
  EXPECT_EQ(pool.sides().units_apart_count(), 46u);
  EXPECT_EQ(ShellFieldsOf(pool, pool.Add()).unit_id, 0u);
  // A unit that takes a slot after all frees its record's entry.
  SetShellFields(pool, pool[pool.size() - 2], {7});
  EXPECT_EQ(pool.sides().units_apart_count(), 45u);

  pool.Clear();
  EXPECT_EQ(std::pair(pool.sides().array_count(), pool.sides().units_apart_count()),
            std::pair(std::size_t{0}, std::size_t{0}));
  EXPECT_EQ(bits(ShellFieldsOf(pool, pool.Add())), bits(cases[0]));
}

// A shell's unit slot and the bits of its blank fields are kept by its position in the pool, in
// an array for each block of which a shell has either: random edits, removals and clears give back
// what a plain column of each shell's fields holds.
TEST(ShellFields, AreKeptByPositionAsAColumnWouldHoldThem) {
  const double unset = kUnsetElementReal;
  const double thicknesses[] = {unset, unset, unset, 0.0, 1.5, -0.0};
  const double angles[] = {unset, unset, 0.0, -0.0, 30};
  const auto bits = [](const ShellFields& fields) {
    return std::tuple(fields.unit_id, std::bit_cast<std::uint64_t>(fields.thickness),
                      std::bit_cast<std::uint64_t>(fields.phi_z));
  };
  std::mt19937 random(71);
  for (int round = 0; round < 12; ++round) {
    MeshPool<QuarionShell> pool;
    std::vector<ShellFields> column;
    // Most rounds give few units, as a deck does; some more than the slots hold.
    const std::uint32_t units = round % 3 == 2 ? 400 : 3;
    const auto any = [&] {
      ShellFields fields;
      if (random() % 4 == 0) fields.unit_id = static_cast<std::uint32_t>(random() % units);
      if (random() % 3 == 0) fields.thickness = thicknesses[random() % std::size(thicknesses)];
      if (random() % 3 == 0) fields.phi_z = angles[random() % std::size(angles)];
      return fields;
    };
    for (int step = 0; step < 4000; ++step) {
      const unsigned what = random() % 100;
      if (what < 60 || column.empty()) {
        // Mostly shells of blank fields in runs, as a mesh gives them.
        const bool blank = random() % 2 == 0;
        for (unsigned count = 1 + random() % 700; count > 0; --count) {
          pool.Add();
          column.push_back(blank ? ShellFields() : any());
          if (!blank) SetShellFieldsAt(pool, pool.size() - 1, column.back());
        }
      } else if (what < 90) {
        const std::size_t position = random() % column.size();
        column[position] = any();
        SetShellFieldsAt(pool, position, column[position]);
      } else if (what < 99) {
        pool.RemoveLast();
        column.pop_back();
      } else {
        pool.Clear();
        column.clear();
      }
      if (step % 97 != 0 && step != 3999) continue;
      ASSERT_EQ(pool.size(), column.size());
      for (std::size_t position = 0; position < column.size(); ++position) {
        ASSERT_EQ(bits(ShellFieldsAt(pool, position)), bits(column[position]))
            << "round " << round << ", step " << step << ", position " << position;
      }
    }
  }

  // A pool of shells of slot 0 with blank fields makes no array, whatever is set to that.
  MeshPool<QuarionShell> pool;
  while (pool.size() < 5000) SetShellFields(pool, pool.Add(), {});
  EXPECT_EQ(pool.sides().marks_array_count(), 0u);
  SetShellFieldsAt(pool, 4999, {0, unset, 0.0});
  SetShellFieldsAt(pool, 10, {1});
  EXPECT_EQ(pool.sides().marks_array_count(), 2u);
}

// A shell holds no code: every element record is told as its own class, and at its position, by
// the pool that holds it, from the first block of a pool to the slabs of a large one.
TEST(BlockMesh, TellsAnElementsClassByThePoolThatHoldsIt) {
  BlockMesh mesh;
  std::vector<std::tuple<const void*, ElementCode, std::size_t>> records;
  const ElementCode codes[] = {ElementCode::kShell,  ElementCode::kSh3n,    ElementCode::kBrick,
                               ElementCode::kTruss,  ElementCode::kBeam,    ElementCode::kQuad,
                               ElementCode::kTria,   ElementCode::kSpring,  ElementCode::kXelem,
                               ElementCode::kRivet,  ElementCode::kTetra10, ElementCode::kShell16,
                               ElementCode::kSphcel, ElementCode::kBrick20};
  std::uint32_t id = 0;
  // The pools grow side by side, so that their blocks lie among each other's.
  for (std::size_t round = 0; round < 300; ++round) {
    for (const ElementCode code : codes) {
      const std::size_t count = code == ElementCode::kShell  ? 700
                                : code == ElementCode::kSh3n ? 300
                                                             : round % 50 == 0;
      mesh.VisitElementPool(code, [&](auto& pool) {
        for (std::size_t i = 0; i < count; ++i) {
          pool.AddInPart(1, 2, ++id);
          if (id % 7 == 0) records.emplace_back(&pool.back(), code, pool.size() - 1);
        }
      });
    }
  }
  ASSERT_GT(mesh.elements<QuarionShell>().size() * sizeof(QuarionShell), std::size_t{3} << 20);
  for (const auto& [record, code, position] : records) {
    const auto [told, at] = mesh.VisitElementAt(
        record, []<class Record>(const auto&, const Record&, std::optional<std::size_t> at) {
          return std::pair(Record::kCode, at);
        });
    ASSERT_EQ(told, code) << static_cast<int>(code) << " at " << position;
    ASSERT_EQ(at, position) << static_cast<int>(code);
    ASSERT_EQ(mesh.IdOf(record),
              mesh.VisitElementPool(code, [&](auto& pool) { return pool.IdAt(position); }));
  }
}

// A node's unit is kept by its pool, in an array for each block of nodes of which one gives a
// unit; a node added where a removed one lay has none.
TEST(NodeUnits, AreKeptOnlyWhereGivenAndLeaveWithTheirRecord) {
  MeshPool<QuarionNODE> pool;
  while (pool.size() < 3000) pool.Add();
  EXPECT_EQ(pool.sides().array_count(), 0u);
  SetNodeUnit(pool, 2999, 4294967295u);
  SetNodeUnit(pool, 10, 0);
  EXPECT_EQ(pool.sides().array_count(), 1u);
  EXPECT_EQ(std::tuple(NodeUnitAt(pool, 2998), NodeUnitAt(pool, 2999), NodeUnitAt(pool, 10)),
            std::tuple(0u, 4294967295u, 0u));
  pool.RemoveLast();
  pool.Add();
  EXPECT_EQ(NodeUnitAt(pool, 2999), 0u);
  pool.Clear();
  EXPECT_EQ(pool.sides().array_count(), 0u);
}

// The element is told at its own card, also in an include that ends before the card it lacks.
TEST_F(MeshCards, AKeywordIsNeverTakenForTheRestOfAnElement) {
  files_.Write("a.inc", "/TETRA10/1\n2\n");
  Read("/BRIC20/1\n1,1,2,3,4,5,6,7,8\n/CNODE/1.\n/NODE\n5\n#TQPLOTELM 1 2\n6\n#include a.inc\n");
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:8 109999", "a.inc:2 109999"));
  EXPECT_THAT(MessageTexts(), AllOf(HasSubstr("\nA line of /BRIC20 1 is missing\n"),
                                    HasSubstr("\nA line of /TETRA10 2 is missing\n")));
  EXPECT_THAT(NodeIds(), ElementsAre(5, 6));
  EXPECT_TRUE(model_->mesh.cnodes.empty());
}

TEST_F(MeshCards, TheFirstRecordKeepsTheCommentsButNotTheColumnNames) {
  const BlockModel& model = Read("# door\n/NODE\n# left\n# id x y z\n1\n# lost\n2\n# last\n");
  ASSERT_EQ(model.mesh_comments.size(), 1u);
  EXPECT_THAT(model.mesh_comments.at(&model.mesh.nodes[0]).Lines(),
              ElementsAre("# door", "# left"));
  EXPECT_THAT(model.final_comments.Lines(), ElementsAre("# last"));
}

// A parameter that the deck does not declare is told once, with what it leaves out: the card whose
// id it should give makes nothing, and a field or the keyword line's part keeps 0.
TEST_F(MeshCards, AnUndeclaredParameterIsToldOnceWithItsField) {
  const BlockMesh& mesh =
      Read("/NODE\n&N,1.0\n2,&X\n/CNODE\n-&Q,1.0\n/SHELL/&P\n5,1,2,3,&N\n").mesh;
  EXPECT_THAT(Messages(),
              ElementsAre("main.qrn:8 100114", "main.qrn:9 100106", "main.qrn:11 100114",
                          "main.qrn:12 100106", "main.qrn:13 100106"));
  EXPECT_THAT(
      MessageTexts(),
      AllOf(
          HasSubstr(
              ": field node_ID of /NODE names parameter N, which is not declared above the card\n"),
          HasSubstr("The parameter X in field X of /NODE 2, which this card needs declared "
                    "above it, is not defined\n"),
          HasSubstr(": field node_ID of /CNODE names parameter Q, which is not declared above the "
                    "card\n"),
          HasSubstr("The parameter P in the keyword line /SHELL/&P, which this card needs "
                    "declared above it, is not defined\n"),
          HasSubstr("The parameter N in field node_ID4 of /SHELL 5, which this card needs "
                    "declared above it, is not defined\n")));
  EXPECT_THAT(NodeIds(), ElementsAre(2));
  EXPECT_TRUE(mesh.cnodes.empty());
  EXPECT_THAT(mesh.elements<QuarionShell>()[0].NodeIds(), ElementsAre(1, 2, 3, 0));
}

TEST_F(MeshCards, ParametersGiveValuesAndRememberWhere) {
  BlockModel& model = Read(
      "/PARAMETER/GLOBAL/REAL/1\n\nT,1.5\n"
      "/PARAMETER/GLOBAL/INT_EXPR/2\n\nP         max(T,2)*\n  3\n"
      "/SHELL/&P\n" +
      Card(8, 1, "&P", 3, 4, "", "", "-&T", "", "&T") + Card(9, "&NONE"));
  EXPECT_THAT(Messages(), ElementsAre("main.qrn:16 100106"));
  EXPECT_THAT(MessageTexts(), HasSubstr("parameter NONE in field node_ID1 of /SHELL 9, which this "
                                        "card needs declared above it, is not"));
  const QuarionShell& shell = model.mesh.elements<QuarionShell>()[0];
  EXPECT_EQ(std::tuple(model.mesh.PartOf(shell), shell.nodes[1],
                       ShellFieldsOf(model.mesh.elements<QuarionShell>(), shell).phi_z),
            std::tuple(6, 6, -1.5));

  const auto uses = [&](std::string_view name) {
    std::vector<std::string> texts;
    for (const ParameterUse& use : model.parameters.FindParameter(name, 0)->uses) {
      if (use.entity_type == kParameterEntityType) continue;
      texts.push_back(Printf("%u:%u %s%u[%d]%s", use.entity_sub_type, use.entity_id,
                             use.attribute_name.text(), use.attribute_id, use.index,
                             use.negated ? "-" : ""));
    }
    return texts;
  };
  EXPECT_THAT(uses("P"), ElementsAre("8:8 collector0[-1]", "8:8 nodes0[1]"));
  EXPECT_THAT(uses("T"), ElementsAre("8:8 5103[-1]-", "8:8 431[-1]"));
}

TEST_F(MeshCards, ARealParameterInAFieldWithoutLinkIsRoundedToAtLeastOne) {
  const BlockMesh& mesh = Read("/PARAMETER/GLOBAL/REAL/1\n\nA,2.7\n/CNODE\n&A,\n-&A,\n").mesh;
  EXPECT_EQ(std::pair(mesh.cnodes.IdAt(0), mesh.cnodes.IdAt(1)), std::pair(2u, 1u));
  EXPECT_THAT(MessageTexts(), testing::AllOf(HasSubstr("to int (2)"), HasSubstr("off to '1'"),
                                             HasSubstr("not supported for integer field")));
}

}  // namespace
}  // namespace quarion::test

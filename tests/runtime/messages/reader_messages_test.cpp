/*
 * Loads small message catalogues from scratch files or strings, appends messages to a list by id
 * or by text, and compares what the list then holds. The fixture gives its tests one loaded
 * catalogue and the id base; the other tests build their own lists or parse definitions directly.
 * A message takes title, description and solution from the catalogue when it is appended, so the
 * order of loading, setting the base and appending decides the result.
 */
#include "runtime/messages/reader_messages.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/platform/file_causes.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion {
namespace {

// Message 100007 covers what the parser strips: the FILE and LINE heads, the empty line, the
// comment and the blanks after "of %s" go, while the indent before "node" stays. Its description
// becomes "  node %d", a line break and "of %s". The last entry ends without a line break.
constexpr std::string_view kFile = R"(# A heading
/MESSAGE/100007/TITLE
** Warning in geometry
/MESSAGE/100007/DESCRIPTION
-- FILE: name
-- LINE: text
  node %d

# a comment
of %s   
/MESSAGE/100007/SOLUTION
Move it.
/MESSAGE/100008/REMARK
ignored
/MESSAGE/100009/DESCRIPTION
Unit is unknown
/MESSAGE/100010/DESCRIPTION
%s, %d in all)";

class ReaderMessages : public testing::Test {
 protected:
  void SetUp() override {
    // The file is written with CRLF line ends, yet the texts expected in the tests hold no
    // carriage return.
    ASSERT_TRUE(LoadReaderMessageFile(list, files.Write("messages", test::WithCrLf(kFile))));
    // With the base set, a test can ask for 7 and get 100007.
    list.idBase = kReaderMessageIdBase;
  }

  template <typename... Arguments>
  std::string ByText(std::string_view text, const Arguments&... arguments) {
    // 9999 is the id for a text that the catalogue does not know; with the base added it shows up
    // as 109999.
    const zwReaderMessage& message = AddReaderMessageByText(
        list, text, MakeFormatArguments(arguments...), 9999, MessageLevel::kError, {});
    return Printf("%d %d %s", message.id, message.level, message.text);
  }

  test::ScratchDirectory files;
  zwReaderMessageList list;
};

TEST_F(ReaderMessages, TakeTheirTextsFromTheFile) {
  // Blanks and line ends are cut from the end of a context only: " 12 \n" becomes " 12", which
  // gives the "/NODE 12deck" below.
  const zwReaderMessage& message = AddReaderMessageAt(
      list, 7, MessageLevel::kError, {"/NODE\r\n", " 12 \n", "deck", 3}, 12, "the roof");
  EXPECT_EQ(message.id, 100007u);
  EXPECT_EQ(message.text, "  node 12\nof the roof");
  EXPECT_EQ(message.title + message.solution, "** Warning in geometryMove it.");
  EXPECT_EQ(message.context1 + message.context2 + message.fileName, "/NODE 12deck");
  // The catalogue has only a REMARK for 100008, a kind that is not kept, so the text is empty.
  EXPECT_EQ(AddReaderMessage(list, 100008, MessageLevel::kError, "", 0).text, "");
}

TEST_F(ReaderMessages, AreRecognisedByTheirText) {
  // The arguments, a number and a string, fit the description of 100007, so its text replaces the
  // caller's. In the next case a lone string does not fit, and the caller's own text stays under
  // the same id. Both come out at level 1, although ByText passes the same level for all five.
  EXPECT_EQ(ByText("ERROR CODE: 100007 %d %s", 1, "a"), "100007 1   node 1\nof a");
  EXPECT_EQ(ByText("ERROR CODE: 100007 %s", "a"), "100007 1 ERROR CODE: 100007 a");
  // The description of 100009 is found inside a longer text.
  EXPECT_EQ(ByText("Stop. Unit is unknown."), "100009 2 Unit is unknown");
  EXPECT_EQ(ByText("%d left", 3), "109999 2 3 left");
  // Without arguments the text is taken as it stands, so %% stays two signs.
  EXPECT_EQ(ByText("100%% finished"), "109999 2 100%% finished");
}

TEST_F(ReaderMessages, ShareTheCatalogueAndKeepItsTextsOverAReload) {
  const MessagePlace place = {.context1 = "*PARAMETER", .fileName = "deck.k", .line = 5};
  // This reference is read again after more messages and a reload, so the list must not move its
  // messages as it grows.
  const zwReaderMessage& first = AddReaderMessageAt(list, 7, MessageLevel::kWarning, place, 1, "a");
  const zwReaderMessage& second = AddReaderMessageAt(list, 7, MessageLevel::kWarning,
                                                     {"*PARAMETER\n", "", "deck.k", 6}, 2, "b");
  EXPECT_EQ(second.text, "  node 2\nof b");
  // IsSameAs asks for one shared text, not just equal characters. The contexts "*PARAMETER" and
  // "*PARAMETER\n" share theirs because the line end is cut first. The message text is not among
  // these members, as its arguments differ from message to message.
  for (SharedText zwReaderMessage::*shared : {&zwReaderMessage::title, &zwReaderMessage::solution,
                                              &zwReaderMessage::fileName,
                                              &zwReaderMessage::context1}) {
    EXPECT_TRUE((first.*shared).IsSameAs(second.*shared)) << first.*shared;
  }

  ASSERT_TRUE(LoadReaderMessageFile(
      list, files.Write("other", "/M/100007/TITLE\nnew title\n/M/100007/SOLUTION\nnew advice")));
  const zwReaderMessage& after = AddReaderMessageAt(list, 7, MessageLevel::kWarning, place);
  // A reload must leave the texts of earlier messages alone, though the catalogue they came from
  // has been replaced.
  EXPECT_EQ(first.title + first.solution + " " + second.title + second.solution,
            "** Warning in geometryMove it. ** Warning in geometryMove it.");
  EXPECT_EQ(after.title + after.solution, "new titlenew advice");
  EXPECT_TRUE(after.fileName.IsSameAs(first.fileName));
}

// A deck may read one file twice, each copy by an include card of its own: a message at a line of
// such a file names its copy, whichever route appended it; one of a file read once, of the deck or
// of no line keeps its text.
TEST_F(ReaderMessages, AtALineOfAFileReadTwiceNameItsCopy) {
  static constexpr RepeatedMessageTally::CountedId kCounted[] = {{100009, 100010}};
  FieldFaultTally faults(kCounted);
  {
    FileCopies copies(list);
    for (const int include : {5, 9}) {
      copies.Enter("door.k", Printf("included at line %d of main.k", include));
      if (include == 5) copies.Enter("once.k", "included at line 6 of main.k");
      // In the first round door.k has been entered only once, so nothing yet shows that it is read
      // twice. The copy's name can reach these messages only later, which is why the texts are
      // compared after the block.
      AddReaderMessageAt(list, 9, MessageLevel::kError, {.fileName = "door.k", .line = 3});
      AddReaderMessageText(list, MessageLevel::kWarning, {.fileName = "door.k", .line = 4},
                           "A host's note.", "");
      AppendReaderMessage(list, {.id = 100009, .fileName = "door.k", .line = 5, .text = "Given"});
      for (const int line : {6, 7}) {
        faults.Tell(list, 9, {.fileName = "door.k", .line = static_cast<std::uint32_t>(line)},
                    Printf("field of copy %d", include), "A1");
      }
      // Finishing within the round keeps the copies apart: each gives a count of 2, not one count
      // of 4.
      faults.Finish(list);
      AddReaderMessageAt(list, 9, MessageLevel::kError, {.fileName = "once.k", .line = 2});
      AddReaderMessageAt(list, 9, MessageLevel::kError, {.fileName = "main.k", .line = 7});
      AddReaderMessageAt(list, 9, MessageLevel::kError, {.fileName = "door.k"});
    }
    // Told once the files are read, a message knows its copy by its place alone.
    copies.StopFollowing();
    AddReaderMessageAt(list, 9, MessageLevel::kError,
                       {.fileName = "door.k", .line = 8, .copy = "included at line 5 of main.k"});
  }
  std::vector<std::string> texts;
  for (const zwReaderMessage& message : list) {
    texts.push_back(Printf("%s:%u %s", message.fileName, message.line, message.text));
  }
  std::vector<std::string> expected;
  for (const int include : {5, 9}) {
    // The sentence about the copy follows a full stop, which is added where the text has none:
    // "Given" becomes "Given." but "A host's note." gets no second one.
    const std::string copy = Printf(" This is the copy of door.k included at line %d of main.k.",
                                    include);
    expected.insert(expected.end(), {"door.k:3 Unit is unknown." + copy,
                                     "door.k:4 A host's note." + copy, "door.k:5 Given." + copy,
                                     "door.k:6 A1, 2 in all." + copy, "once.k:2 Unit is unknown",
                                     "main.k:7 Unit is unknown", "door.k:0 Unit is unknown"});
  }
  expected.push_back(
      "door.k:8 Unit is unknown. This is the copy of door.k included at line 5 of main.k.");
  EXPECT_THAT(texts, testing::ElementsAreArray(expected));
}

TEST(SharedTextPool, GivesEachValueOneTextWithinItsBound) {
  SharedTextPool pool;
  const SharedText first = pool.Intern("file 0");
  EXPECT_TRUE(pool.Intern("file 0").IsSameAs(first));
  // Past the texts that it keeps, each value comes back whole all the same.
  for (int value = 0; value < 40000; ++value) {
    const std::string name = "file " + std::to_string(value);
    ASSERT_EQ(pool.Intern(name), name);
  }
  // Running past the bound does not push out a text that was kept early.
  EXPECT_TRUE(pool.Intern("file 0").IsSameAs(first));
  EXPECT_TRUE(pool.Intern("").empty());
}

TEST(ReaderMessageFile, DropsOnlyTheHeadLinesItNames) {
  // The first line is dropped if it names FILE or BLOCK, and the second only if the first was
  // dropped and it holds "-- LINE". So entry 2 keeps its LINE, which has no head before it, and
  // entries 3 and 5 keep heads that come after body text. Of two descriptions with one id, as for
  // 8, the later wins.
  const ReaderMessageDefinitions definitions = ReaderMessageDefinitions::Parse(
      "no slash before this\n"
      "/M/1/DESCRIPTION\n-- FILE a\n-- LINE 3\nbody\n"
      "/M/2/DESCRIPTION\n-- LINE 3\nbody\n"
      "/M/3/DESCRIPTION\nfirst\n-- FILE a\n"
      "/M/4/DESCRIPTION\n-- BLOCK b\nthen -- LINE\nbody\n"
      "/M/5/DESCRIPTION\n-- FILE a\nsecond\n-- BLOCK b\n"
      "/M/6/SUBTITLES\ntitle\n"
      "/M/6/TITLE_AND_SOLUTION\nboth\n"
      "/M/ 7xSOLUTION\nany separator\n"
      "/M/8/DESCRIPTION\nold\n/M/8/DESCRIPTION\nnew");
  const std::map<std::uint32_t, std::string> descriptions = {
      {1, "body"}, {2, "-- LINE 3\nbody"}, {3, "first\n-- FILE a"},
      {4, "body"}, {5, "second\n-- BLOCK b"}, {8, "new"}};
  EXPECT_EQ(definitions.descriptions, descriptions);
  EXPECT_EQ(definitions.GetMessageTitle(6), "both");
  EXPECT_EQ(definitions.GetMessageSolution(7), "any separator");
  // TITLE_AND_SOLUTION is stored as a title alone; the one solution is that of 7.
  EXPECT_TRUE(definitions.solutions.size() == 1 && definitions.titles.size() == 1);

  EXPECT_TRUE(ReaderMessageDefinitions::Parse("no slash at all").descriptions.empty());
}

// A keyword of a block deck within a text ("/UNIT", "/GRNOD/NODE") is text; only a slash that
// starts a line starts the next entry.
TEST(ReaderMessageFile, KeepsTheSlashesWithinALine) {
  const ReaderMessageDefinitions definitions = ReaderMessageDefinitions::Parse(
      "# a slash / in a comment\n"
      "/M/1/DESCRIPTION\nthe block deck's /UNIT %d gives no length\n"
      "/M/1/SOLUTION\nName a /GRNOD/NODE,\nor a /GRPART/PART.\n"
      "/M/2/TITLE\n** a/b");
  EXPECT_EQ(definitions.GetMessageDescription(1), "the block deck's /UNIT %d gives no length");
  EXPECT_EQ(definitions.GetMessageSolution(1), "Name a /GRNOD/NODE,\nor a /GRPART/PART.");
  EXPECT_EQ(definitions.GetMessageTitle(2), "** a/b");

  // Every entry of the bundled file is read whole: each text ends where its next head starts.
  std::string cause;
  const auto file = ReadTextFile(test::SourcePath("data/messages/CONFIG/msg_zw_quarion_reader.txt"), cause);
  ASSERT_TRUE(file) << cause;
  const ReaderMessageDefinitions bundled = ReaderMessageDefinitions::Parse(*file);
  EXPECT_EQ(bundled.GetMessageSolution(200224),
            "Name a group that lists its nodes (/GRNOD/NODE), or an LS-DYNA set of them, where "
            "the card needs the nodes themselves.");
  // Each head must yield one stored text. Two heads with the same id and kind would share a map
  // entry and make the sum fall short.
  std::size_t heads = 0;
  for (std::size_t at = 0; (at = file->find("\n/MESSAGE/", at)) != std::string::npos; ++at) ++heads;
  EXPECT_EQ(bundled.titles.size() + bundled.descriptions.size() + bundled.solutions.size(), heads);
}

TEST(ReaderMessageFile, IdsTakeTheBaseOnlyOnceItIsSet) {
  const test::ScratchDirectory files;
  zwReaderMessageList list;
  ASSERT_TRUE(LoadReaderMessageFile(list, files.Write("m", "/M/1/DESCRIPTION\nplain %d")));
  // While no base is set, id 1 is looked up as it is and finds the entry /M/1.
  EXPECT_EQ(AddReaderMessage(list, 1, MessageLevel::kError, "", 0, 5).text, "plain 5");
  list.idBase = kReaderMessageIdBase;
  std::vector<std::uint32_t> ids;
  // Ids below 100000 have the base added, so 99999 becomes 199999; from 100000 on they count as
  // complete and stay.
  for (std::uint32_t id : {1u, 99999u, 100000u, 100001u}) {
    ids.push_back(AddReaderMessage(list, id, MessageLevel::kError, "", 0).id);
  }
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{100001, 199999, 100000, 100001}));
}

TEST(ReaderMessageFile, IsReportedWhenMissing) {
  zwReaderMessageList list;
  EXPECT_FALSE(LoadReaderMessageFile(list, "no/such/file"));
  AddReaderMessage(list, 1, MessageLevel::kError, "", 0);
  // The failed load appends a message of its own, ahead of the one added here.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 109002u);
  EXPECT_EQ(list[0].text, "Cannot open message file no/such/file: there is no such file");
  // With no catalogue loaded, the message is still appended, but at this level instead of the
  // kError asked for.
  EXPECT_EQ(list[1].level, MessageLevel::kInternalError);
}

}  // namespace
}  // namespace quarion

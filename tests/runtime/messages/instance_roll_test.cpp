#include "runtime/messages/instance_roll.hpp"

#include <gtest/gtest.h>

#include <string>

#include "runtime/messages/reader_messages.hpp"

namespace quarion {
namespace {

// A counted message names every instance it counts: by id where it has one, by line where it has
// none, the lines of the first few, the file where it is not the message's own.
TEST(InstanceRoll, NamesEachInstanceInTheOrderGiven) {
  struct Case {
    const char* name;
    std::vector<std::tuple<uint32_t, const char*, uint32_t, const char*>> instances;
    const char* sentence;
  };
  const Case cases[] = {
      {"one instance is the message's own", {{7, "deck.k", 3, ""}}, ""},
      {"ids and lines",
       {{7, "deck.k", 3, ""}, {8, "deck.k", 5, ""}},
       " They are 7 at line 3 and 8 at line 5."},
      {"without ids, by their lines, with what they name",
       {{0, "deck.k", 3, "node set 91"}, {0, "wheel.k", 9, "node set 92"}},
       " They are at line 3 (node set 91) and at wheel.k:9 (node set 92)."},
      {"elements, which have no line of their own",
       {{11, "", 0, ""}, {12, "", 0, ""}, {13, "", 0, ""}},
       " They are 11, 12 and 13."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstanceRoll roll;
    for (const auto& [id, file, line, detail] : c.instances) roll.Add(id, file, line, detail);
    EXPECT_EQ(roll.Sentence("deck.k"), c.sentence);
  }
}

TEST(InstanceRoll, NamesTwentyAndCountsTheRest) {
  InstanceRoll roll;
  for (uint32_t id = 1; id <= 25; ++id) roll.Add(id, "deck.k", 10 * id);
  const std::string sentence = roll.Sentence("deck.k");
  EXPECT_EQ(sentence,
            " They are 1 at line 10, 2 at line 20, 3 at line 30, 4 at line 40, 5 at line 50, 6, 7, "
            "8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 and 5 more.");
  EXPECT_EQ(roll.count(), 25u);

  // Cards without ids are known by their lines alone, all the way down.
  InstanceRoll lines;
  for (uint32_t line = 1; line <= 7; ++line) lines.Add(0, "deck.k", line);
  EXPECT_EQ(
      lines.Sentence("deck.k"),
      " They are at line 1, at line 2, at line 3, at line 4, at line 5, at line 6 and at line "
      "7.");

  // A message without a count of its own begins with one.
  InstanceRoll givers;
  givers.SetLead(" %d cards give it:");
  givers.Add(2, "deck.k", 16);
  givers.Add(3, "deck.k", 18);
  zwReaderMessage message{.fileName = "deck.k",
                          .text = "*MAT_X 2: the field DAMP is not converted."};
  givers.AppendTo(message);
  EXPECT_EQ(message.text.view(),
            "*MAT_X 2: the field DAMP is not converted. 2 cards give it: 2 at line 16 and 3 at "
            "line 18.");
}

// A host takes a message's text up to a cap: a roll names as many as fit and counts the others,
// and a text that passes the cap all the same is cut after a word, with a mark that says so.
TEST(InstanceRoll, NamesWithinTheCapOfTheMessageAndCountsTheRest) {
  InstanceRoll roll;
  const std::string detail(60, 'x');
  for (uint32_t id = 1; id <= 22; ++id) roll.Add(id, "deck.k", 10 * id, detail);
  const std::string whole = roll.Sentence("deck.k");
  ASSERT_GT(whole.size(), 300u);
  for (const size_t room : {whole.size(), size_t{300}, size_t{120}}) {
    SCOPED_TRACE(room);
    const std::string sentence = roll.Sentence("deck.k", room);
    EXPECT_LE(sentence.size(), room);
    EXPECT_TRUE(sentence.starts_with(" They are 1 at line 10"));
    EXPECT_TRUE(sentence.ends_with(" more.")) << sentence;
  }
  EXPECT_EQ(roll.Sentence("deck.k", 300).substr(0, 150), whole.substr(0, 150));

  zwReaderMessage message;
  message.text = std::string(kMessageTextCap - 100, 'a') + '.';
  roll.AppendTo(message);
  const std::string_view text = message.text;
  EXPECT_LE(text.size(), kMessageTextCap);
  EXPECT_TRUE(text.ends_with(" more.")) << text;
}

TEST(MessageText, IsCutAfterAWordWithAMarkOnlyWherePastTheCap) {
  EXPECT_EQ(TextWithinCap("a short text", 20), "a short text");
  EXPECT_EQ(TextWithinCap("nodes 11, 12, 13, 14, 15, 16, 17, 18, 19", 36),
            "nodes 11, [cut: 31 more characters]");
  const std::string cut = TextWithinCap(std::string(500, 'w') + ' ' + std::string(600, 'v'));
  EXPECT_EQ(cut, std::string(500, 'w') + " [cut: 601 more characters]");
  // One word longer than the cap is cut within it.
  const std::string word = TextWithinCap(std::string(1200, 'z'));
  EXPECT_LE(word.size(), kMessageTextCap);
  EXPECT_EQ(word, std::string(971, 'z') + " [cut: 229 more characters]");
}

}  // namespace
}  // namespace quarion

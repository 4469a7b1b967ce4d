#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "quarion/reader.h"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

// A host may read deck after deck in one process. The messages, the count of keywords not
// converted and the mapping stay for the process, so each read adds to them: what it adds must be
// what the same read gives in a process of its own, whatever was read before it.

namespace quarion::test {
namespace {

using testing::HasSubstr;
using testing::Not;

struct Message {
  int id = 0;
  int level = 0;
  int line = 0;
  std::string text, file, keyword, solution;
  bool operator==(const Message&) const = default;
};

void PrintTo(const Message& message, std::ostream* out) {
  *out << message.file << ':' << message.line << ' ' << message.id << '/' << message.level << ' '
       << message.text;
}

/// What a read adds to what the host sees, and the model that it makes.
struct Outcome {
  /// The messages after those that the list held before the read.
  std::vector<Message> block_messages, dyna_messages;
  /// What the read added to the count of keywords not converted.
  int unconverted = 0;
  /// The model as a written deck holds it.
  std::string written;
  /// The records of the mapping as the host prints it, before the read and after it.
  std::set<std::string> mapping_before, mapping;
  /// What CPP_FIND_DYNA tells of the solver parts of the deck, and how many entities refer to its
  /// materials.
  std::vector<std::string> found;
  std::vector<int> uses;
};

/// An outcome as bytes, so that a child process can hand it over.
class Wire {
 public:
  Wire() = default;
  explicit Wire(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& bytes() const { return bytes_; }

  void Put(const std::string& text) { bytes_ += std::to_string(text.size()) + ':' + text; }
  void Put(int value) { Put(std::to_string(value)); }
  void Put(const Outcome& outcome) {
    for (const auto* list : {&outcome.block_messages, &outcome.dyna_messages}) {
      Put(static_cast<int>(list->size()));
      for (const Message& m : *list) {
        Put(m.id), Put(m.level), Put(m.line), Put(m.text), Put(m.file), Put(m.keyword);
        Put(m.solution);
      }
    }
    Put(outcome.unconverted), Put(outcome.written);
    for (const auto* records : {&outcome.mapping_before, &outcome.mapping}) {
      Put(static_cast<int>(records->size()));
      for (const std::string& record : *records) Put(record);
    }
    Put(static_cast<int>(outcome.found.size()));
    for (const std::string& found : outcome.found) Put(found);
    Put(static_cast<int>(outcome.uses.size()));
    for (int uses : outcome.uses) Put(uses);
  }

  std::string Text() {
    const std::size_t colon = bytes_.find(':', at_);
    const std::size_t size = std::stoul(bytes_.substr(at_, colon - at_));
    std::string text = bytes_.substr(colon + 1, size);
    at_ = colon + 1 + size;
    return text;
  }
  int Int() { return std::stoi(Text()); }
  Outcome TakeOutcome() {
    Outcome outcome;
    for (auto* list : {&outcome.block_messages, &outcome.dyna_messages}) {
      list->resize(Int());
      for (Message& m : *list) {
        m.id = Int(), m.level = Int(), m.line = Int();
        m.text = Text(), m.file = Text(), m.keyword = Text(), m.solution = Text();
      }
    }
    outcome.unconverted = Int();
    outcome.written = Text();
    for (auto* records : {&outcome.mapping_before, &outcome.mapping}) {
      for (int count = Int(); count > 0; --count) records->insert(Text());
    }
    outcome.found.resize(Int());
    for (std::string& found : outcome.found) found = Text();
    outcome.uses.resize(Int());
    for (int& uses : outcome.uses) uses = Int();
    return outcome;
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

/// What `work` gives in a process of its own: a child forked before the test reads anything. (CTest
/// runs each test in a process of its own.)
Outcome InAProcessOfItsOwn(const std::function<Outcome()>& work) {
  int ends[2];
  if (pipe(ends) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    Wire wire;
    wire.Put(work());
    const std::string& bytes = wire.bytes();
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t written = write(ends[1], bytes.data() + done, bytes.size() - done);
      if (written <= 0) _exit(1);
      done += static_cast<std::size_t>(written);
    }
    _exit(0);
  }
  close(ends[1]);
  std::string bytes;
  char buffer[65536];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  close(ends[0]);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child read failed";
  if (bytes.empty()) return {};
  return Wire(std::move(bytes)).TakeOutcome();
}

int Uses(const char* keyword, int id) {
  const int length = static_cast<int>(std::strlen(keyword));
  int count = -1;
  CPP_ENTITY_REFERENCE_NUMBER(keyword, &length, &id, &count);
  return count;
}

int MessageCount(bool dyna) {
  int count = 0;
  (dyna ? CPP_GET_MESSAGE_NUMBER_DYNA : CPP_GET_MESSAGE_NUMBER)(&count);
  return count;
}

/// The messages of one list after its first `after`.
std::vector<Message> Messages(bool dyna, int after) {
  const int count = MessageCount(dyna);
  std::vector<Message> messages;
  for (int index = after + 1; index <= count; ++index) {
    char text[QUARION_MAX_MESSAGE_LENGTH + 1], file[QUARION_MAX_MESSAGE_LENGTH + 1];
    char keyword[QUARION_MAX_MESSAGE_LENGTH + 1], other[QUARION_MAX_MESSAGE_LENGTH + 1];
    char solution[QUARION_MAX_MESSAGE_LENGTH + 1];
    Message message;
    (dyna ? CPP_GET_MESSAGE_DYNA : CPP_GET_MESSAGE)(&index, &message.id, &message.level, text, file,
                                                    &message.line, keyword, other);
    (dyna ? CPP_GET_MESSAGE_SOLUTION_DYNA : CPP_GET_MESSAGE_SOLUTION)(&index, solution);
    message.text = text;
    // The note that opens a read gives the time of day, which no two reads need share.
    if (message.id == 0 && message.text.starts_with("Reading ")) {
      message.text.erase(message.text.rfind(" on "));
    }
    message.file = file;
    message.keyword = keyword;
    message.solution = solution;
    messages.push_back(std::move(message));
  }
  return messages;
}

std::vector<int> Ids(const std::vector<Message>& messages) {
  std::vector<int> ids;
  for (const Message& message : messages) ids.push_back(message.id);
  return ids;
}

std::string Found(const char* keyword, int id) {
  const int length = static_cast<int>(std::strlen(keyword));
  char text[QUARION_MAX_MAPPING_LENGTH + 1] = {};
  int text_length = 0;
  CPP_FIND_DYNA(keyword, &length, &id, text, &text_length);
  return std::string(text, text_length);
}

/// A deck, and the solver parts and materials that its conversion makes.
struct Deck {
  std::string name;
  bool is_block = false;
  std::vector<int> parts, materials;
};

const Deck kDoorDeck{"door.k", false, {1}, {3}};
const Deck kLidDeck{"lid.k", false, {2}, {4}};
const Deck kPlateDeck{"plate.rad", true, {}, {}};
const Deck kMixedDeck{"mixed.rad", true, {1, 2}, {3, 4}};

// Deck "door.k": an unsupported keyword (an error), a deck without units (a warning), a field
// that is not converted, a keyword that makes nothing, and a parameter.
constexpr const char* kDoor =
    "*KEYWORD\n"
    "*PARAMETER\nR YOUNG     210000.0\n"
    "*NODE\n"
    "       1             0.0             0.0             0.0\n"
    "       2             1.0             0.0             0.0\n"
    "       3             1.0             1.0             0.0\n"
    "       4             0.0             1.0             0.0\n"
    "*PART\ndoor\n         1         7         3\n"
    "*SECTION_SHELL\n         7\n       1.0\n"
    "*MAT_ELASTIC\n         3    7.8e-9    &YOUNG       0.3       0.1\n"
    "*ELEMENT_SHELL\n      11       1       1       2       3       4\n"
    "*NOT_A_KEYWORD_AT_ALL\n1\n"
    "*DEFINE_CURVE\n        51\n0.0, 0.0\n1.0, 1.0\n"
    "*MAT_ELASTIC\n         5    7.8e-9  210000.0       0.3\n"
    "*END\n";

// Deck "lid.k": an element naming a node that does not exist (an error of the conversion), a
// bad real and a parameter that it does not declare (errors of the read), and a keyword of its
// own that is not supported.
constexpr const char* kLid =
    "*KEYWORD\n"
    "*CONTROL_UNITS\nmm, ms, kg\n"
    "*NODE\n"
    "       5             0.0             0.0             0.0\n"
    "       6             2.0             0.0             0.0\n"
    "       7             2.0             2.0             0.0\n"
    "*PART\nlid\n         2         9         4\n"
    "*SECTION_SHELL\n         9\n       2.0\n"
    "*MAT_ELASTIC\n         4    7.8e-6    &YOUNG      oops\n"
    "*ELEMENT_SHELL\n      21       2       5       6       7       8\n"
    "*ALSO_UNKNOWN\n"
    "*END\n";

// A block deck with a part naming a material that it does not define.
constexpr const char* kPlate =
    "#QUARION STARTER\n/BEGIN\nplate\n      2612\n"
    "                  kg                  mm                  ms\n"
    "                  kg                  mm                  ms\n"
    "/NODE\n         1                   0                   0                   0\n"
    "/PART/7\nplate\n         0        44\n"
    "/NOT_A_BLOCK_KEYWORD\n"
    "/END\n";

class OneProcess : public testing::Test {
 protected:
  OneProcess() {
    UseBundledConfiguration();
    const int version = 2612;
    int missing = 0;
    EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
    directory_.Write("door.k", kDoor);
    directory_.Write("lid.k", kLid);
    directory_.Write("plate.rad", kPlate);
    std::string mixed = kPlate;
    mixed.insert(mixed.find("/END"), "/INCLUDE_LS-DYNA\ndoor.k\n/INCLUDE_LS-DYNA\nlid.k\n");
    directory_.Write("mixed.rad", mixed);
  }
  ~OneProcess() override { CPP_DELETE_MODEL(); }

  /// Reads the decks in turn in this process, and checks that each adds what it gives in a
  /// process of its own.
  void ExpectEachReadAsInAProcessOfItsOwn(const std::vector<Deck>& decks) {
    std::vector<Outcome> fresh;
    for (const Deck& deck : decks) {
      fresh.push_back(InAProcessOfItsOwn([&] { return Take(deck); }));
    }
    for (std::size_t i = 0; i < decks.size(); ++i) {
      const Outcome outcome = Take(decks[i]);
      const Outcome& alone = fresh[i];
      SCOPED_TRACE("read " + std::to_string(i + 1) + ", " + decks[i].name);
      EXPECT_EQ(outcome.block_messages, alone.block_messages);
      EXPECT_EQ(outcome.dyna_messages, alone.dyna_messages);
      EXPECT_EQ(outcome.unconverted, alone.unconverted);
      EXPECT_EQ(outcome.written, alone.written);
      // The mapping keeps the records of earlier reads, and holds those of this one as alone.
      std::set<std::string> mapping = outcome.mapping_before;
      mapping.insert(alone.mapping.begin(), alone.mapping.end());
      EXPECT_EQ(outcome.mapping, mapping);
      EXPECT_EQ(outcome.found, alone.found);
      EXPECT_EQ(outcome.uses, alone.uses);
      outcomes_.push_back(outcome);
    }
  }

  /// Reads the deck, and gives what it added.
  Outcome Take(const Deck& deck) {
    const int block_before = MessageCount(false), dyna_before = MessageCount(true);
    int unconverted_before = 0;
    CPP_GET_UNCONVERTED_NUMBER(&unconverted_before);
    const std::set<std::string> mapping_before = MappingRecords();
    if (deck.is_block) {
      Read(deck.name);
    } else {
      const std::string path = directory_.PathOf(deck.name);
      const int length = static_cast<int>(path.size());
      EXPECT_TRUE(CPP_READ_DYNA_AND_CONVERT(path.data(), &length, nullptr, "", &length))
          << deck.name;
    }
    Outcome outcome;
    outcome.block_messages = Messages(false, block_before);
    outcome.dyna_messages = Messages(true, dyna_before);
    CPP_GET_UNCONVERTED_NUMBER(&outcome.unconverted);
    outcome.unconverted -= unconverted_before;
    outcome.written = WriteModel("written.qrn");
    outcome.mapping_before = mapping_before;
    outcome.mapping = MappingRecords();
    for (int part : deck.parts) outcome.found.push_back(Found("/PART", part));
    for (int material : deck.materials) outcome.uses.push_back(Uses("/MAT", material));
    return outcome;
  }

  /// Builds the block deck and looks at nothing, so that the output file stays as it is.
  void Read(const std::string& name) {
    const std::string path = directory_.PathOf(name);
    const std::string folder = directory_.path() + "/";
    const int length = static_cast<int>(path.size());
    const int folder_length = static_cast<int>(folder.size());
    int status = 0, includes = 0;
    CPP_BUILD_MODEL_INC(path.data(), &length, &status, &includes, folder.data(), &folder_length);
  }

  /// The records of the mapping as the host prints it, each source with its solver entity.
  std::set<std::string> MappingRecords() {
    const std::string path = directory_.Write("mapping.txt", "");
    const int length = static_cast<int>(path.size());
    CPP_PRINT_DYNA(path.data(), &length);
    const std::string printed = ReadFile(path);
    const std::string header =
        "*KEYWORD MAPPING TO QUARION PROCESS \n" + std::string(72, '*') + "\n\n";
    EXPECT_TRUE(printed.starts_with(header)) << printed;
    std::set<std::string> records;
    for (std::size_t at = header.size(), end; at < printed.size(); at = end + 2) {
      end = printed.find("\n\n", at);
      if (end == std::string::npos) end = printed.size();
      records.insert(printed.substr(at, end - at));
    }
    return records;
  }

  std::string WriteModel(const std::string& name) {
    const std::string path = directory_.Write(name, "");
    const int length = static_cast<int>(path.size());
    CPP_MODEL_OPEN_FILE(path.data(), &length);
    int count = 0;
    const int deck = 4;
    CPP_OPTION_COUNT("DECK", &deck, &count);
    for (int i = 0; i < count; ++i) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
    CPP_MODEL_CLOSE_FILE();
    return ReadFile(path);
  }

  ScratchDirectory directory_;
  /// What each read of ExpectEachReadAsInAProcessOfItsOwn added, in turn.
  std::vector<Outcome> outcomes_;
};

TEST_F(OneProcess, EachLsDynaDeckAddsWhatItGivesAlone) {
  ExpectEachReadAsInAProcessOfItsOwn({kDoorDeck, kLidDeck, kDoorDeck, kLidDeck});
  ASSERT_EQ(outcomes_.size(), 4u);
  // The decks have errors and warnings of their own, so that the comparisons show something.
  const Outcome& door = outcomes_[0];
  const Outcome& lid = outcomes_[1];
  EXPECT_THAT(Ids(door.dyna_messages), testing::IsSupersetOf({100210, 200049}));
  EXPECT_THAT(Ids(lid.dyna_messages), testing::IsSupersetOf({100210, 200188, 109999}));
  // The unsupported keyword's instance and the material that no part takes.
  EXPECT_EQ(door.unconverted, 2);
  EXPECT_THAT(door.found, testing::ElementsAre(HasSubstr("*PART (1) door")));
  EXPECT_THAT(lid.found, testing::ElementsAre(HasSubstr("*PART (2) lid")));
  EXPECT_THAT(door.mapping, testing::Contains(HasSubstr("*PART (1)  door")));
  EXPECT_THAT(lid.written, Not(HasSubstr("door")));
  EXPECT_THAT(door.uses, testing::ElementsAre(1));
}

TEST_F(OneProcess, ABlockDeckAndAnLsDynaDeckEachAddWhatTheyGiveAlone) {
  ExpectEachReadAsInAProcessOfItsOwn({kPlateDeck, kDoorDeck, kPlateDeck, kDoorDeck});
  ASSERT_EQ(outcomes_.size(), 4u);
  EXPECT_THAT(Ids(outcomes_[0].block_messages), testing::IsSupersetOf({100210, 100350}));
  EXPECT_THAT(outcomes_[0].dyna_messages, testing::IsEmpty());
  EXPECT_THAT(outcomes_[1].block_messages, testing::IsEmpty());
  EXPECT_THAT(Ids(outcomes_[1].dyna_messages), testing::IsSupersetOf({100210, 200049}));
}

TEST_F(OneProcess, TheSameDeckTwiceAddsWhatItGivesAlone) {
  ExpectEachReadAsInAProcessOfItsOwn({kLidDeck, kLidDeck, kPlateDeck, kPlateDeck});
}

// The LS-DYNA decks that a block deck includes are one read with it.
TEST_F(OneProcess, ABlockDeckWithLsDynaIncludesAddsWhatItGivesAlone) {
  ExpectEachReadAsInAProcessOfItsOwn({kLidDeck, kMixedDeck, kLidDeck, kMixedDeck});
  ASSERT_EQ(outcomes_.size(), 4u);
  const Outcome& mixed = outcomes_[1];
  EXPECT_THAT(mixed.dyna_messages,
              testing::Contains(testing::Field(&Message::file, HasSubstr("door.k"))));
  EXPECT_THAT(mixed.dyna_messages,
              testing::Contains(testing::Field(&Message::file, HasSubstr("lid.k"))));
  EXPECT_THAT(mixed.found, testing::ElementsAre(HasSubstr("door"), HasSubstr("lid")));
}

// The writer notes which parameters share a name in the model it writes; a host that reads another
// deck while the file is open writes that deck's parameters, not the first model's.
TEST_F(OneProcess, AnOpenFileTakesTheParametersOfEachModelWrittenIntoIt) {
  const auto deck = [](const std::string& parameters) {
    std::string text = kPlate;
    text.insert(text.find("/NODE"), parameters);
    return text;
  };
  const auto parameter = [](int id, const char* name, const char* value) {
    return Printf("/PARAMETER/GLOBAL/REAL/%d\n%s\n%-20s%10s\n", id, name, name, value);
  };
  directory_.Write("first.rad", deck(parameter(1, "ALPHA", "1.") + parameter(2, "YOUNG", "210.")));
  directory_.Write("second.rad", deck(parameter(1, "YOUNG", "70.")));
  const std::string path = directory_.Write("both.qrn", "");
  const int length = static_cast<int>(path.size());
  const int block_before = MessageCount(false);
  Read("first.rad");
  CPP_MODEL_OPEN_FILE(path.data(), &length);
  const auto write_all = [] {
    int count = 0;
    const int deck = 4;
    CPP_OPTION_COUNT("DECK", &deck, &count);
    for (int i = 0; i < count; ++i) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  };
  write_all();
  Read("second.rad");
  write_all();
  CPP_MODEL_CLOSE_FILE();
  const std::string written = ReadFile(path);
  EXPECT_THAT(written, HasSubstr("YOUNG                    210.0\n"));
  EXPECT_THAT(written, HasSubstr("YOUNG                     70.0\n"));
  EXPECT_THAT(Ids(Messages(false, block_before)), Not(testing::Contains(100307)));
}

}  // namespace
}  // namespace quarion::test

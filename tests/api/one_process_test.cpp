#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "quarion/reader.h"
#include "runtime/text/format.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

// A host may read deck after deck in one process: each read must give what it gives in a process
// of its own, whatever was read before it.

namespace quarion::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::Field;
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

/// All that a host can see of a read.
struct Outcome {
  std::vector<Message> block_messages, dyna_messages;
  int unconverted = 0;
  /// The model as a written deck holds it, and the mapping as the host prints it.
  std::string written, mapping;
  /// What CPP_FIND_DYNA tells of a solver entity of each deck; empty when it finds none.
  std::string found_door, found_lid;
  /// How many entities refer to the materials of each deck.
  int door_material_uses = 0, lid_material_uses = 0;
  bool operator==(const Outcome&) const = default;

  int ExitLevel() const {
    int level = 0;
    for (const auto* list : {&block_messages, &dyna_messages}) {
      for (const Message& message : *list) level = std::max(level, message.level);
    }
    return level;
  }
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
  *out << "block messages " << testing::PrintToString(outcome.block_messages) << "\ndyna messages "
       << testing::PrintToString(outcome.dyna_messages) << "\nunconverted " << outcome.unconverted
       << "\nmapping " << outcome.mapping << "\nfound " << outcome.found_door << " | "
       << outcome.found_lid << "\nwritten\n"
       << outcome.written;
}

int Uses(const char* keyword, int id) {
  const int length = static_cast<int>(std::strlen(keyword));
  int count = -1;
  CPP_ENTITY_REFERENCE_NUMBER(keyword, &length, &id, &count);
  return count;
}

std::vector<Message> Messages(bool dyna) {
  int count = 0;
  (dyna ? CPP_GET_MESSAGE_NUMBER_DYNA : CPP_GET_MESSAGE_NUMBER)(&count);
  std::vector<Message> messages;
  for (int index = 1; index <= count; ++index) {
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

std::string Found(const char* keyword, int id) {
  const int length = static_cast<int>(std::strlen(keyword));
  char text[QUARION_MAX_MAPPING_LENGTH + 1] = {};
  int text_length = 0;
  CPP_FIND_DYNA(keyword, &length, &id, text, &text_length);
  return std::string(text, text_length);
}

class OneProcess : public testing::Test {
 protected:
  OneProcess() {
    UseBundledConfiguration();
    const int version = 2612;
    int missing = 0;
    EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0);
  }
  ~OneProcess() override { CPP_DELETE_MODEL(); }

  Outcome Convert(const std::string& name) {
    const std::string path = directory_.PathOf(name);
    const int length = static_cast<int>(path.size());
    EXPECT_TRUE(CPP_READ_DYNA_AND_CONVERT(path.data(), &length, nullptr, "", &length)) << name;
    return Observe();
  }
  Outcome Build(const std::string& name) {
    Read(name);
    return Observe();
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

  Outcome Observe() {
    Outcome outcome;
    outcome.block_messages = Messages(false);
    outcome.dyna_messages = Messages(true);
    CPP_GET_UNCONVERTED_NUMBER(&outcome.unconverted);
    outcome.written = WriteModel("written.qrn");
    const std::string mapping = directory_.Write("mapping.txt", "");
    const int length = static_cast<int>(mapping.size());
    CPP_PRINT_DYNA(mapping.data(), &length);
    outcome.mapping = ReadFile(mapping);
    outcome.found_door = Found("/PART", 1);
    outcome.found_lid = Found("/PART", 2);
    outcome.door_material_uses = Uses("/MAT", 3);
    outcome.lid_material_uses = Uses("/MAT", 4);
    return outcome;
  }

  std::string WriteModel(const std::string& name) {
    const std::string path = directory_.Write(name, "");
    const int length = static_cast<int>(path.size());
    CPP_MODEL_OPEN_FILE(path.data(), &length);
    int count = 0;
    const int none = 0;
    CPP_OPTION_COUNT("", &none, &count);
    for (int i = 0; i < count; ++i) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
    CPP_MODEL_CLOSE_FILE();
    return ReadFile(path);
  }

  ScratchDirectory directory_;
};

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

/// A message of another read would name its deck in its file or in its text.
MATCHER_P(Names, deck, "") {
  return arg.file.find(deck) != std::string::npos || arg.text.find(deck) != std::string::npos;
}

std::vector<int> Ids(const std::vector<Message>& messages) {
  std::vector<int> ids;
  for (const Message& message : messages) ids.push_back(message.id);
  return ids;
}

TEST_F(OneProcess, EachLsDynaDeckGivesOnlyItsOwnMessagesModelAndMapping) {
  directory_.Write("door.k", kDoor);
  directory_.Write("lid.k", kLid);
  const Outcome door = Convert("door.k");
  const Outcome lid = Convert("lid.k");
  const Outcome door_again = Convert("door.k");
  const Outcome lid_again = Convert("lid.k");

  // Each deck has its own errors and warnings, and none of the other's.
  ASSERT_FALSE(door.dyna_messages.empty());
  ASSERT_FALSE(lid.dyna_messages.empty());
  EXPECT_THAT(door.dyna_messages, Each(Not(Names("lid.k"))));
  EXPECT_THAT(lid.dyna_messages, Each(Not(Names("door.k"))));
  EXPECT_THAT(Ids(door.dyna_messages), AllOf(Contains(100210), Contains(200049)));
  EXPECT_THAT(Ids(lid.dyna_messages), AllOf(Contains(100210), Contains(200061)));
  // The parameter that the door declared is not the lid's.
  EXPECT_THAT(Ids(lid.dyna_messages), Contains(109999));
  EXPECT_THAT(Ids(lid.dyna_messages), Not(Contains(200049)));
  EXPECT_EQ(door.ExitLevel(), 2);
  EXPECT_EQ(lid.ExitLevel(), 2);

  // The mapping knows the parts of its own deck only.
  EXPECT_THAT(door.found_door, HasSubstr("*PART (1) door"));
  EXPECT_EQ(door.found_lid, "");
  EXPECT_THAT(lid.found_lid, HasSubstr("*PART (2) lid"));
  EXPECT_EQ(lid.found_door, "");
  EXPECT_THAT(lid.mapping, Not(HasSubstr("door")));
  EXPECT_THAT(lid.written, Not(HasSubstr("door")));
  EXPECT_EQ(door.door_material_uses, 1);
  EXPECT_EQ(lid.door_material_uses, 0);
  EXPECT_EQ(lid.lid_material_uses, 1);

  // The same deck again gives exactly what it gave the first time.
  EXPECT_EQ(door_again, door);
  EXPECT_EQ(lid_again, lid);
}

TEST_F(OneProcess, ABlockDeckAndAnLsDynaDeckDoNotSeeEachOther) {
  directory_.Write("door.k", kDoor);
  directory_.Write("plate.rad", kPlate);
  const Outcome plate = Build("plate.rad");
  const Outcome door = Convert("door.k");
  const Outcome plate_again = Build("plate.rad");
  const Outcome door_again = Convert("door.k");

  ASSERT_FALSE(plate.block_messages.empty());
  EXPECT_THAT(Ids(plate.block_messages), AllOf(Contains(100210), Contains(100350)));
  EXPECT_THAT(plate.dyna_messages, testing::IsEmpty());
  EXPECT_EQ(plate.unconverted, 0);
  EXPECT_EQ(plate.mapping,
            "*KEYWORD MAPPING TO QUARION PROCESS \n" + std::string(72, '*') + "\n\n");
  EXPECT_EQ(plate.found_door, "");

  EXPECT_THAT(door.block_messages, testing::IsEmpty());
  EXPECT_THAT(Ids(door.dyna_messages), AllOf(Contains(100210), Contains(200049)));
  EXPECT_EQ(door.unconverted, 1);

  EXPECT_EQ(plate_again, plate);
  EXPECT_EQ(door_again, door);
}

// The LS-DYNA decks that a block deck includes are one read with it: their messages and mapping
// are told together, and the next read starts from nothing.
TEST_F(OneProcess, TheLsDynaIncludesOfABlockDeckAreOneReadWithIt) {
  directory_.Write("door.k", kDoor);
  directory_.Write("lid.k", kLid);
  std::string mixed = kPlate;
  mixed.insert(mixed.find("/END"), "/INCLUDE_LS-DYNA\ndoor.k\n/INCLUDE_LS-DYNA\nlid.k\n");
  directory_.Write("mixed.rad", mixed);
  const Outcome both = Build("mixed.rad");
  EXPECT_THAT(both.dyna_messages, Contains(Field(&Message::file, HasSubstr("door.k"))));
  EXPECT_THAT(both.dyna_messages, Contains(Field(&Message::file, HasSubstr("lid.k"))));
  EXPECT_THAT(both.found_door, HasSubstr("door"));
  EXPECT_THAT(both.found_lid, HasSubstr("lid"));

  const Outcome lid = Convert("lid.k");
  EXPECT_THAT(lid.block_messages, testing::IsEmpty());
  EXPECT_THAT(lid.dyna_messages, Each(Not(Names("door.k"))));
  EXPECT_EQ(lid.found_door, "");
  EXPECT_EQ(Build("mixed.rad"), both);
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
  Read("first.rad");
  CPP_MODEL_OPEN_FILE(path.data(), &length);
  const auto write_all = [] {
    int count = 0;
    const int none = 0;
    CPP_OPTION_COUNT("", &none, &count);
    for (int i = 0; i < count; ++i) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  };
  write_all();
  Read("second.rad");
  write_all();
  CPP_MODEL_CLOSE_FILE();
  const std::string written = ReadFile(path);
  EXPECT_THAT(written, HasSubstr("YOUNG                    210.0\n"));
  EXPECT_THAT(written, HasSubstr("YOUNG                     70.0\n"));
  EXPECT_THAT(Ids(Messages(false)), Not(Contains(100307)));
}

}  // namespace
}  // namespace quarion::test

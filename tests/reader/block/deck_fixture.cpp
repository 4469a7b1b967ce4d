/*
 * Writes a small set of descriptor files, loads them as the kernel and reads deck texts against
 * them, so that the tests rest on a few keywords with known cards. The constructor loads before a
 * test body runs. ReadText then stores a deck in the scratch directory and replaces the model, and
 * the message and node helpers report on that last read. The messages sit in a list outside the
 * fixture, which is why ReadText clears it first.
 */
#include "deck_fixture.hpp"

#include "descriptor/kernel/kernel_holder.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "runtime/text/path_text.hpp"
#include "support/environment.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

constexpr std::string_view kHierarchy = R"(
HIERARCHY { KEYWORD = PART; TYPE = COMPONENT; USER_NAMES = (PART); FILE = "part.cfg"; }
HIERARCHY { KEYWORD = FUNCT; TYPE = CURVE; USER_NAMES = (FUNCT); FILE = "curve.cfg"; }
HIERARCHY { KEYWORD = MAT; TYPE = MATERIAL;
  HIERARCHY { KEYWORD = LAW1; USER_NAMES = (MAT_LAW1); FILE = "value.cfg"; } }
HIERARCHY { KEYWORD = PROP; TYPE = PROPERTY;
  HIERARCHY { KEYWORD = TYPE1; USER_NAMES = (PROP_TYPE1); FILE = "value.cfg"; } }
HIERARCHY { KEYWORD = PLY; TYPE = PLY;
  HIERARCHY { KEYWORD = TYPE19; USER_NAMES = (PROP_TYPE19); FILE = "value.cfg"; } }
HIERARCHY { KEYWORD = FAIL; TYPE = FAILURE;
  HIERARCHY { KEYWORD = TAB1; USER_NAMES = (FAIL_TAB1); FILE = "value.cfg"; } }
HIERARCHY { KEYWORD = SET; TYPE = SETS;
  HIERARCHY { KEYWORD = COLLECT; USER_NAMES = (SET_COLLECT); FILE = "set.cfg"; } }
HIERARCHY { KEYWORD = ADD_ONS; TYPE = SUBOBJECT;
  HIERARCHY { KEYWORD = A; USER_NAMES = (MOVE_FUNCT); FILE = "value.cfg"; }
  HIERARCHY { KEYWORD = B; USER_NAMES = (ALE_CLOSE); FILE = "value.cfg"; }
  HIERARCHY { KEYWORD = C; USER_NAMES = (HEAT_MAT); FILE = "value.cfg"; }
  HIERARCHY { KEYWORD = D; USER_NAMES = (THERM_STRESS_MAT); FILE = "value.cfg"; }
  HIERARCHY { KEYWORD = E; USER_NAMES = (EOS_PUFF); FILE = "value.cfg"; } }
)";

// Each pair is a file name and its text. The names must match the FILE entries of the hierarchy;
// several keywords share value.cfg, whose card is a single real.
constexpr std::pair<std::string_view, std::string_view> kDescriptors[] = {
    {"data_hierarchy.cfg", kHierarchy},
    {"value.cfg", R"(
       ATTRIBUTES(COMMON) { X = VALUE(FLOAT, ""); }
       FORMAT(quarion51) { CARD("%20lg", X); })"},
    {"part.cfg", R"(
       ATTRIBUTES(COMMON) { PROP = VALUE(PROPERTY, ""); MAT = VALUE(MATERIAL, ""); }
       FORMAT(quarion51) { CARD("%10d%10d", PROP, MAT); })"},
    {"curve.cfg", R"(
       ATTRIBUTES(COMMON) { N = SIZE(""); Y = ARRAY[N](FLOAT, ""); LAST = VALUE(INT, ""); }
       FORMAT(quarion51) { CARD("%10d", N); CARD_LIST(N) { CARD("%20lg", Y); } CARD("%10d", LAST); }
     )"},
    {"set.cfg", R"(
       ATTRIBUTES(COMMON) {
         ids_type = VALUE(STRING, ""); N = SIZE(""); ids = ARRAY[N](MULTIOBJECT, "");
       }
       FORMAT(quarion51) { CARD("%10s%10d", ids_type, N); CELL_LIST(N, "%10d", ids, 100); })"},
};

}  // namespace

std::string Begin(int version) {
  const std::string units = Card("", "Mg", "", "mm", "", "s");
  return "#QUARION STARTER\n/BEGIN\nrun\n" + Card(version, 0) + units + units;
}

DeckTest::DeckTest() {
  UseBundledConfiguration();
  for (const auto& [name, text] : kDescriptors) {
    files_.Write("CFG/quarion2612/" + std::string(name), text);
  }
  // Set for the length of the constructor only, so a test that loads the kernel again gets the
  // bundled descriptors.
  const ScopedVariable directory("TQ_KD_CFG_DIR", files_.PathOf("CFG"));
  std::string error;
  EXPECT_TRUE(LoadKernelForProfile("quarion2612", error, {}, /*reload=*/true)) << error;
}

BlockModel& DeckTest::ReadText(std::string_view text) {
  GetQuarionReaderMessages().clear();
  // Replacing the model ends the life of the one before: a reference from an earlier read must not
  // be used after this.
  model_ = ReadBlockDeck(files_.Write("main.qrn", text));
  return *model_;
}

std::vector<std::string> DeckTest::Messages() {
  std::vector<std::string> messages;
  for (const zwReaderMessage& message : GetQuarionReaderMessages()) {
    // Records with id 0 are left out here, while MessageTexts() includes them.
    if (message.id == 0) continue;
    messages.push_back(Printf("%s:%u %u", GetFileNamePart(message.fileName), message.line, message.id));
  }
  return messages;
}

std::string DeckTest::MessageTexts() {
  std::string texts;
  for (const zwReaderMessage& message : GetQuarionReaderMessages()) texts += message.text + '\n';
  return texts;
}

// Ids come in storage order and duplicates stay. A deck must have been read first, since the model
// is null until then.
std::vector<std::uint32_t> DeckTest::NodeIds() const {
  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < model_->mesh.nodes.size(); ++i) ids.push_back(model_->mesh.nodes.IdAt(i));
  return ids;
}

}  // namespace quarion::test

/*
 * Turns LS-DYNA cards given as text into a block model through the starter's exports, and gives
 * tests the means to look at the result. A Model writes its decks into a directory and reads them.
 * Convert then hands them to the exports, whose session is shared by all Models, so g_holder
 * tracks which Model's conversion it holds. Each Convert ends with general checks: ids,
 * references, fields that no converter read, and the deck written from the result. What the
 * exports do not tell, such as which entity came from which, is found by converting the same files
 * once more in ReplayConversions.
 */
#include "convert/kit/conversion_kit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "api/kit/written_deck.hpp"
#include "api/session.hpp"
#include "convert/core/auxiliary.hpp"
#include "quarion/reader.h"
#include "reader/block/messages/block_messages.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "runtime/text/format.hpp"
#include "sdi/block/build_view.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

/// The access faults reported so far, so that one wrong name fails a test once.
uint64_t g_access_faults = 0;

/// A text as the exports take it.
struct ExportText {
  // The length is taken from the member, as the argument has been moved from by then. The exports
  // take the length by address, so the object has to live through the call.
  explicit ExportText(std::string text)
      : value(std::move(text)), length(static_cast<int>(value.size())) {}
  const char* data() const { return value.data(); }
  // Must stay declared before `length`: members are initialised in the order of declaration, and
  // `length` is computed from this one.
  std::string value;
  int length;
};

/// Makes the entity the current one of the exports' walk; false when the walk does not reach it.
bool SelectThroughExports(const sdi::EntityRead& entity) {
  const ExportText keyword(entity.GetKeyword());
  int count = 0;
  // Begins the walk over the keyword's entities. The walk is state inside the exports, so another
  // walk started in between would move the current entity.
  CPP_OPTION_COUNT(keyword.data(), &keyword.length, &count);
  for (int i = 0; i < count; ++i) {
    CPP_OPTION_NEXT();
    int id = 0, unit_id = 0, submodel = 0, keyword_length = 0, title_length = 0;
    // One character more than the longest keyword leaves room for a terminator. The string is cut
    // to the told length below, as trailing null characters would make the comparison fail.
    std::string found(QUARION_MAX_KEYWORD_LENGTH + 1, '\0');
    std::string title(QUARION_MAX_TITLE_LENGTH + 1, '\0');
    CPP_CURRENT_OPTION(&id, &unit_id, &submodel, found.data(), &keyword_length, title.data(),
                       &title_length);
    found.resize(std::max(keyword_length, 0));
    // Ids are unique within a type at most, so the keyword has to match too. Returning here leaves
    // the walk on this entity, which is what ReadThroughExports then reads from.
    if (static_cast<uint32_t>(id) == entity.GetId() && found == keyword.value) return true;
  }
  return false;
}

/// What the starter reads for the name: an integer or a reference's id, else a real. Nothing for
/// an attribute that is declared but has no value; a name that the descriptor lacks has already
/// failed the test through the access observer.
std::optional<double> ReadThroughExports(const std::string& name) {
  const ExportText key(name);
  // If the first read reports a fault, the count has risen and the reads as real and as flag are
  // skipped. Otherwise one wrong name would fail the test up to three times.
  const uint64_t faults_before = g_access_faults;
  int integer = 0, submodel = 0, reference_class = 0;
  bool found = false;
  CPP_GET_INTV(key.data(), &key.length, &integer, &submodel, &found, &reference_class);
  if (found) return integer;
  if (g_access_faults != faults_before) return std::nullopt;
  // Tried after the integer, as the name alone does not tell its type. The index 1 asks for the
  // first value.
  double real = 0;
  const int first = 1;
  int l = 0, m = 0, t = 0, unit_id = 0;
  CPP_GET_FLOATV_INDEX(key.data(), &key.length, &real, &first, &found, &l, &m, &t, &unit_id,
                       &submodel);
  if (found) return real;
  // The last try: a flag comes back as 1 or 0, so that a test can expect it as a number like the
  // others.
  bool flag = false;
  CPP_GET_BOOLV(key.data(), &key.length, &flag, &found);
  if (found) return flag ? 1 : 0;
  return std::nullopt;
}

// Reads from the model without the exports. A reference gives the id it points to, in line with
// what ReadThroughExports gives for one.
double ReadDirectly(const sdi::EntityRead& entity, const std::string& name) {
  sdiValue value;
  entity.GetValue(name, value);
  return value.IsReference() ? CoerceValueToUInt(value) : CoerceValueToDouble(value);
}

// Compares named values of an entity with the expected numbers. An entity of the session's model
// is read through the exports, as the starter would; one of another model, such as a deck or a
// model not yet converted, is read directly.
MATCHER_P(HasNumbers, expected, "") {
  bool matches = arg.IsValid();
  if (!matches) *result_listener << "which does not exist";
  const bool of_exports = matches && arg.GetModelView() == api::GetSession().model();
  // The entity has to be made current first, since ReadThroughExports takes no entity and reads
  // whatever the walk stands on.
  if (of_exports && !SelectThroughExports(arg)) {
    *result_listener << "which the exports do not list";
    return false;
  }
  for (const auto& [name, wanted] : expected) {
    // Stops for an entity that does not exist. After a mere mismatch the loop goes on, so that the
    // failure lists all the values that differ.
    if (!matches && !arg.IsValid()) break;
    const double actual =
        of_exports ? ReadThroughExports(name).value_or(0) : ReadDirectly(arg, name);
    // The tolerance is relative: for a wanted 2.0e8 it is 0.2. A wanted zero would leave no room
    // at all, so it gets 1e-15 instead.
    if (std::abs(actual - wanted) <= 1e-9 * std::abs(wanted) + (wanted == 0 ? 1e-15 : 0)) continue;
    *result_listener << "\n  " << name << " is " << actual << ", not " << wanted;
    matches = false;
  }
  return matches;
}

/// The rows that the element exports give for a keyword, `nodes` ids wide between a cell that
/// they leave alone and the element's id; nothing for a keyword that the kit does not read so.
std::optional<std::vector<int>> ElementRowsThroughExports(std::string_view keyword, int nodes) {
  const ExportText name{std::string(keyword)};
  const int flag = 0;
  int count = 0;
  // The count comes first because it sizes the arrays that the read exports fill.
  CPP_ELEM_COUNT(name.data(), &name.length, &count, &flag);
  // For /SHELL with 4 nodes a row is 6 wide: cell 0 is left alone, cells 1 to 4 hold the nodes and
  // cell 5 the id.
  const int width = nodes + 2, first = 0;
  std::vector<int> rows(static_cast<size_t>(count) * width), parts(count), submodels(count),
      unit_ids(count), skews(count), more(std::max(count, 1) * 8);
  std::vector<double> angles(count), thicknesses(count), vx(count), vy(count), vz(count);
  const int more_width = 8;
  if (keyword == "/SHELL") {
    CPP_SHELL_READ(rows.data(), &width, parts.data(), angles.data(), thicknesses.data(),
                   submodels.data(), unit_ids.data());
  } else if (keyword == "/SH3N") {
    CPP_SH3N_READ(rows.data(), &width, parts.data(), angles.data(), thicknesses.data(),
                  submodels.data(), unit_ids.data());
  } else if (keyword == "/BRICK") {
    CPP_BRICK_READ(rows.data(), &width, parts.data(), submodels.data());
  } else if (keyword == "/TETRA4") {
    CPP_TETRA4_READ(rows.data(), &width, &first, parts.data(), submodels.data());
  } else if (keyword == "/BEAM") {
    CPP_BEAM_READ(rows.data(), &width, parts.data(), submodels.data(), vx.data(), vy.data(),
                  vz.data());
  } else if (keyword == "/TRUSS") {
    CPP_TRUSS_READ(rows.data(), &width, parts.data(), submodels.data());
  } else if (keyword == "/SPRING") {
    CPP_SPRING_READ(rows.data(), &width, more.data(), &more_width, parts.data(), submodels.data(),
                    skews.data());
  } else {
    // Makes NodesOf read the element from the model instead.
    return std::nullopt;
  }
  return rows;
}

/// The text of a block deck with includes of the LS-DYNA decks before its end.
std::string WithDynaIncludes(std::string deck, const std::vector<std::string>& includes) {
  // Without a block deck the includes still need a deck to stand in, so a bare one in kg, m and s
  // is made.
  if (deck.empty()) {
    deck = "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n" +
           Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "m", "s", "kg", "m", "s") + "/END\n";
  }
  std::string lines;
  for (const std::string& include : includes) lines += "/INCLUDE_LS-DYNA\n" + include + "\n";
  // The last /END is taken. A deck without one gets the lines at its end. They keep the order of
  // the list, so the decks are included in the order in which they were converted.
  const std::size_t end = deck.rfind("/END");
  deck.insert(end == std::string::npos ? deck.size() : end, lines);
  return deck;
}

}  // namespace

// Places the nodes at x = id % 2 and y = id / 2 in whole numbers: 1 is at (1, 0), 2 at (0, 1), 3
// at (1, 1), 4 at (0, 2). No two share a place.
std::string NodesOnTwoRows(int count) {
  std::string cards = "*NODE\n";
  for (int id = 1; id <= count; ++id) cards += Printf("%d,%d,%d,0\n", id, id % 2, id / 2);
  return cards;
}

// The entities use ids from 50 up, and the set and the moving skew name only nodes defined here,
// as Check fails on a reference to nothing. The cards are in fixed columns, so the blanks count.
// The text is a format for Printf, so a literal percent sign in it would have to be doubled.
std::string BlockDeckOfEachKind() {
  return Printf(
      "#QUARION STARTER\n/BEGIN\nrun\n      2612         0\n%20s%20s%20s\n%20s%20s%20s\n"
      "/NODE\n        50                 0.0                 0.0                 9.0\n"
      "        51                 1.0                 0.0                 9.0\n"
      "        52                 0.0                 1.0                 9.0\n"
      "/PART/50\nblock part\n         0         0\n"
      "/FUNCT/50\nblock curve\n                 0.0                 0.0\n"
      "                 1.0                 1.0\n"
      "/SET/GENERAL/50\nblock set\n      NODE         3\n        50        51        52\n"
      "/SKEW/FIX/50\nblock system\n                10.0                 0.0                 0.0\n"
      "                 0.0                 1.0                 0.0\n"
      "                -1.0                 0.0                 0.0\n"
      "/SKEW/MOV/60\nblock moving\n        50        52        51X\n"
      "/BOX/RECTA/50\nblock box\n         0\n"
      "         0                 0.0                 0.0                 0.0\n"
      "         0                 1.0                 1.0                 1.0\n/END\n",
      "kg", "m", "s", "kg", "m", "s");
}

// `more` has to be whole lines that end with a line break, as /END follows it directly.
std::string BlockDeckOfEachKind(std::string_view more) {
  std::string block = BlockDeckOfEachKind();
  block.insert(block.rfind("/END"), more);
  return block;
}

// Gives functions 50 and 51 a /MOVE_FUNCT of the same id each, with the same factors. Curve 51
// falls again after its peak, so a test can tell a shift along x from one along y.
std::string BlockDeckOfMovedFunctions() {
  std::string block = BlockDeckOfEachKind();
  const std::string factors = Printf("%20s%20s%20s%20s\n", "2.0", "3.0", "0.5", "0.25");
  block.insert(
      block.rfind("/END"),
      "/MOVE_FUNCT/50\nblock curve\n" + factors + "/FUNCT/51\nblock rise and fall\n" +
          Printf("%20s%20s\n%20s%20s\n%20s%20s\n", "0.0", "0.0", "1.0", "1.0", "2.0", "0.5") +
          "/MOVE_FUNCT/51\nblock rise and fall\n" + factors);
  return block;
}

std::string BlockDeckOfATable() {
  // Takes the values in pairs, x then y, one line for each pair. The count has to be even, as the
  // loop steps by two and reads the value after the current one.
  const auto points = [](std::initializer_list<const char*> values) {
    std::string lines;
    for (auto at = values.begin(); at != values.end(); at += 2)
      lines += Printf("%20s%20s\n", at[0], at[1]);
    return lines;
  };
  // Table 60 refers to functions 61 and 62, so those are inserted along with it. The first row
  // carries a further number, 1.5, that the second leaves out.
  return BlockDeckOfEachKind(
      "/FUNCT/61\nblock yield at 0.25\n" + points({"0.0", "2.0e8", "0.5", "3.0e8"}) +
      "/FUNCT/62\nblock yield at 4\n" + points({"0.0", "1.0e8", "1.0", "4.0e8"}) +
      "/TABLE/1/60\nblock yield by rate\n#dimension\n         2\n" +
      Printf("%10d%10s%20s%40s%20s\n", 61, "", "0.25", "", "1.5") +
      Printf("%10d%10s%20s\n", 62, "", "4.0"));
}

// Sets up the configuration, the observer and the block model before it reads the cards. Nothing
// is converted yet: that takes a call of Convert.
Model::Model(const std::string& cards, const std::map<std::string, std::string>& files,
             const std::string& block_deck)
    : block_deck_(block_deck) {
  UseBundledConfiguration();
  const int version = 2612;
  int missing = 0;
  EXPECT_EQ(TQ_READER_VARIABLES(&missing, &version), 0) << "the configuration is incomplete";
  // Set before any model is built, so that faults met while building are reported as well. The
  // observer that stood before is kept for the destructor.
  observer_before_ = sdi::ModelViewRead::SetDefaultAccessObserver(this);
  // The extra files have to be on disk before the decks that may include them are read.
  for (const auto& [name, text] : files) directory_.Write(name, text);
  // The message list is shared by all readers. Clearing it makes what is collected below belong to
  // this block deck.
  GetQuarionReaderMessages().clear();
  // ReplayConversions reads this file again under the same name, so the name must match there and
  // nothing else may overwrite it.
  model_ = block_deck.empty() ? sdi::CreateEmptyBlockModelView()
                              : sdi::BuildBlockModelView(directory_.Write("main.qrn", block_deck));
  for (const zwReaderMessage& message : GetQuarionReaderMessages()) {
    if (message.id != 0) block_messages_.emplace_back(message.id, std::string(message.text));
    // Errors are kept rather than failed here, because the test may expect them. The destructor
    // fails for them unless the messages were looked at.
    if (message.level == MessageLevel::kError) {
      block_errors_.push_back(
          Printf("%u at line %u: %s", message.id, message.line, std::string(message.text).c_str()));
    }
  }
  model_->SetAccessObserver(this);
  ReadDeck(cards);
}

namespace {
Model* g_holder = nullptr;  // the Model whose conversion the exports hold
}  // namespace

Model::~Model() {
  // Only now is it known whether the test looked at the block messages, so an error nobody asked
  // about fails the test here.
  if (!block_messages_seen_) {
    for (const std::string& error : block_errors_) {
      ADD_FAILURE() << "the block deck's reader told an error that the test does not expect: "
                    << error;
    }
  }
  // Goes before the session's model is deleted, as the conversion was built on target(), which may
  // be that very model.
  conversion_.reset();
  // A Model that was superseded must leave the session alone, since the model there belongs to a
  // later one.
  if (g_holder == this) {
    CPP_DELETE_MODEL();
    g_holder = nullptr;
  }
  // Puts back what the constructor found. Models that overlap therefore have to end in the reverse
  // order of their making.
  sdi::ModelViewRead::SetDefaultAccessObserver(observer_before_);
}

void Model::ReadDeck(const std::string& cards) {
  // The conversion refers to the deck that is replaced below, so it has to go first.
  conversion_.reset();
  GetDynaReaderMessages().clear();
  // The first deck is deck.k; after one conversion the next is deck_2.k. Converted decks stay on
  // disk under their own names, as later includes and the replay read them again.
  deck_name_ = converted_.empty() ? "deck.k" : Printf("deck_%zu.k", converted_.size() + 1);
  deck_ = sdi::BuildDynaModelView(directory_.Write(deck_name_, "*KEYWORD\n" + cards + "*END\n"));
  for (const zwReaderMessage& message : GetDynaReaderMessages()) {
    EXPECT_NE(message.level, MessageLevel::kError) << message.text;
  }
  deck_->SetAccessObserver(this);
}

// Before the first conversion, or when the exports hold no model, this is the Model's own block
// model; afterwards it is the session's. References taken from it do not outlast the next Convert.
sdi::SDIModelViewQuarionblk& Model::target() const {
  if (converted_.empty() || !api::GetSession().model()) return *model_;
  return *api::GetSession().model();
}

// Converts the deck read last, together with all decks converted before, and checks the result.
// Returns the Model so that calls can be chained.
Model& Model::Convert() {
  conversion_.reset();
  // The other Model's conversion points into the session's model, which is about to be replaced.
  // It is dropped, and the mark makes later use of conversion() there fail the test.
  if (g_holder && g_holder != this) {
    g_holder->conversion_.reset();
    g_holder->superseded_ = true;
  }
  g_holder = this;
  superseded_ = false;
  // Recorded before the exports run: the list of includes, target() and the replay behind the
  // checks all go by it.
  converted_.push_back(deck_name_);
  GetDynaReaderMessages().clear();
  GetQuarionReaderMessages().clear();
  // A sole deck with no block deck goes in directly. All else is built anew from a block deck:
  // after deck.k and deck_2.k it includes both, and the exports must tell 2 includes.
  if (block_deck_.empty() && converted_.size() == 1) {
    const ExportText path(directory_.PathOf(deck_name_));
    EXPECT_TRUE(CPP_READ_DYNA_AND_CONVERT(path.data(), &path.length, nullptr, nullptr, nullptr));
  } else {
    // Each conversion goes into what the ones before made, as the includes of a block deck do.
    const ExportText path(
        directory_.Write("main_with_includes.qrn", WithDynaIncludes(block_deck_, converted_)));
    const ExportText folder(directory_.path() + "/");
    int status = 0, includes = 0;
    CPP_BUILD_MODEL_INC(path.data(), &path.length, &status, &includes, folder.data(),
                        &folder.length);
    EXPECT_EQ(includes, static_cast<int>(converted_.size()));
  }
  EXPECT_NE(api::GetSession().model(), nullptr) << "the exports hold no model";
  // The session has a new model after each conversion, so the observer has to be set on it again.
  if (api::GetSession().model()) api::GetSession().model()->SetAccessObserver(this);
  Check();
  CheckUnreadFields();
  // The deck written from the result gives it back: every converted value reaches the starter
  // also when the model goes through a written deck.
  ExpectWrittenDeckReadsBack(directory_);
  return *this;
}

// Adds a further deck to what was converted before. The deck then read last is this one, and
// conversion() and ConvertedFrom look at it as their source.
Model& Model::ConvertAlso(const std::string& cards) {
  ReadDeck(cards);
  return Convert();
}

/// The decks that the exports converted, converted once more beside them: no export gives the
/// conversion log. Ids come out the same, as the conversion depends on nothing else.
struct Model::Replay {
  // The converters hold plain pointers to the model, the decks and the messages. Members are
  // destroyed in reverse order, so the converter has to stay declared after those three.
  std::unique_ptr<sdi::SDIModelViewQuarionblk> model;
  zwReaderMessageList messages;
  std::vector<std::unique_ptr<sdi::SDIModelViewDynakey>> decks;
  std::unique_ptr<sdiD2Q::DynaToQrn> converter;
  std::vector<std::pair<std::string, std::string>> unread;
  /// The entities that a message told as not converted and that made something all the same, or
  /// that more than one message told so.
  std::vector<std::string> told_amiss;
};

std::unique_ptr<Model::Replay> Model::ReplayConversions() const {
  auto replay = std::make_unique<Replay>();
  replay->model = block_deck_.empty() ? sdi::CreateEmptyBlockModelView()
                                      : sdi::BuildBlockModelView(directory_.PathOf("main.qrn"));
  for (const std::string& name : converted_) {
    // All decks are kept, but each round replaces the converter. What remains at the end is the
    // converter of the last deck, with the log of that deck.
    replay->decks.push_back(sdi::BuildDynaModelView(directory_.PathOf(name)));
    replay->converter = std::make_unique<sdiD2Q::DynaToQrn>(
        replay->decks.back().get(), replay->model.get(), "./" + name, &replay->messages);
    replay->converter->Convert();
    for (const sdiD2Q::UnreadField& unread : replay->converter->GetUnreadFields()) {
      const std::pair<std::string, std::string> pair{unread.keyword, unread.field};
      // Each pair is kept once, in the order in which it was first met.
      if (std::ranges::count(replay->unread, pair) == 0) replay->unread.push_back(pair);
    }
    const sdiD2Q::ConversionLog& log = replay->converter->GetConversionLog();
    const sdi::ModelViewRead& deck = *replay->decks.back();
    for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
      for (const sdi::EntityRead& entity : sdi::SelectionRead(&deck, deck.GetKeyword(type))) {
        // The selection by keyword may also give entities of other types. Those count as not told
        // here and are looked at under their own type, so none is examined twice.
        const size_t told = entity.GetType() == type ? log.TimesTold(entity.GetHandle()) : 0;
        if (told == 0) continue;
        const std::string name = entity.GetKeyword() + " " + std::to_string(entity.GetId());
        // The two faults are independent: an entity told twice that also made something adds both
        // lines.
        if (told > 1) replay->told_amiss.push_back(name + " is told as not converted twice");
        if (!log.TargetsOf(entity.GetHandle()).empty())
          replay->told_amiss.push_back(name + " is told as not converted, and made something");
      }
    }
  }
  return replay;
}

// Gives the text of the report for the deck converted last, or nothing when no deck was converted.
std::string Model::Report() {
  const std::unique_ptr<Replay> replay = ReplayConversions();
  if (!replay->converter) return {};
  const std::filesystem::path before = std::filesystem::current_path();
  // The report is written to the current directory, so the test's directory is made current for
  // the call. This holds for the whole process and is therefore undone right after.
  std::filesystem::current_path(directory_.path());
  EXPECT_TRUE(replay->converter->WriteConversionReport(replay->converter->GetConversionLog()));
  std::filesystem::current_path(before);
  // The report is named after the deck without its extension: deck_2.k gives
  // ConversionMessage_deck_2.txt.
  const std::string& last = converted_.back();
  return ReadFile(
      directory_.PathOf("ConversionMessage_" + last.substr(0, last.rfind('.')) + ".txt"));
}

// Made on first use and kept until ReadDeck, Convert or another Model's Convert drops it, as its
// deck or target changes then. A superseded Model fails the test here but still gets an object
// back.
sdiD2Q::Conversion& Model::conversion() {
  if (superseded_) ADD_FAILURE() << "a later Model's conversion replaced this one's in the exports";
  if (!conversion_)
    conversion_ = std::make_unique<sdiD2Q::Conversion>(*deck_, target(), &GetDynaReaderMessages());
  return *conversion_;
}

// Copies the targets out, so that a test can index and count them. A caller that needs the exact
// keyword compares it itself, as ExpectEachToldAtItsCard does.
std::vector<sdiD2Q::Target> Model::All(std::string_view keyword) {
  std::vector<sdiD2Q::Target> all;
  for (const sdiD2Q::Target& entity : conversion().Targets(keyword)) all.push_back(entity);
  return all;
}

// Finds what a source entity of the deck converted last became; an id of 0 takes the first entity
// of the keyword. Only the first target is given. The result is empty if nothing was converted,
// the source is not there or it made nothing.
sdiD2Q::Target Model::ConvertedFrom(std::string_view keyword, uint32_t id) {
  const std::unique_ptr<Replay> replay = ReplayConversions();
  if (!replay->converter) return {};
  sdi::HandleRead source;
  if (id != 0) {
    source = replay->decks.back()->Find(keyword, id);
  } else {
    for (const sdi::EntityRead& entity : sdi::SelectionRead(replay->decks.back().get(), keyword)) {
      source = entity.GetHandle();
      break;
    }
  }
  if (!source) return {};
  const auto targets = replay->converter->GetConversionLog().TargetsOf(source);
  if (targets.empty()) return {};
  // The log's handle belongs to the replay's model and means nothing in the session's. The entity
  // is therefore looked up again by keyword and id, which come out the same in both.
  const sdi::EntityRead made(replay->model.get(), targets.front());
  return conversion().FindTarget(made.GetKeyword(), made.GetId());
}

sdiD2Q::IdList Model::NodesOf(std::string_view keyword, uint32_t id) {
  // The number of node cells for each keyword. It fixes the row width passed to the exports, so it
  // has to cover the same keywords as ElementRowsThroughExports.
  constexpr std::pair<std::string_view, int> kNodesByKeyword[] = {
      {"/SHELL", 4}, {"/SH3N", 3},  {"/BRICK", 8}, {"/TETRA4", 4},
      {"/BEAM", 3},  {"/TRUSS", 2}, {"/SPRING", 3}};
  // Zeros at the end are dropped before returning: a /SPRING row with nodes 7, 8, 0 gives 7 and 8.
  // A zero between nodes stays, so that positions keep their meaning.
  sdiD2Q::IdList nodes;
  const auto known =
      std::ranges::find(kNodesByKeyword, keyword, &std::pair<std::string_view, int>::first);
  std::optional<std::vector<int>> rows;
  if (!converted_.empty() && known != std::end(kNodesByKeyword)) {
    rows = ElementRowsThroughExports(keyword, known->second);
  }
  if (rows) {
    const size_t width = known->second + 2;
    // For /SH3N a row is 5 cells wide: the id is in cell 4 and the nodes in cells 1 to 3. If no
    // row has the id, the list stays empty.
    for (size_t row = 0; row + width <= rows->size(); row += width) {
      if (static_cast<uint32_t>((*rows)[row + width - 1]) != id) continue;
      nodes.assign(rows->begin() + row + 1, rows->begin() + row + width - 1);
      break;
    }
  } else {
    // Taken before a conversion, when the exports have nothing to give yet, and for keywords that
    // have no row export here.
    sdi::SDIModelViewQuarionblk& model = target();
    const auto ids = sdi::ElementRead(&model, model.Find(keyword, id)).GetNodeIds();
    nodes.assign(ids.begin(), ids.end());
  }
  while (!nodes.empty() && nodes.back() == 0) nodes.pop_back();
  return nodes;
}

namespace {

/// The fields that converters are known to drop, which are still to be converted, told, or given
/// a row in the table of fields without effect. A field that is not among them fails the test.
const std::set<std::pair<std::string, std::string>>& KnownDroppedFields() {
  // Built on the first call and kept, so the file is read once in a test run.
  static const std::set<std::pair<std::string, std::string>> known = [] {
    std::set<std::pair<std::string, std::string>> fields;
    const std::string text = ReadFile(SourcePath("tests/convert/kit/dropped_fields.txt"));
    for (const std::string_view line : Split(text, '\n')) {
      if (line.empty() || line.starts_with('#')) continue;
      // The first blank parts keyword and field, so the field's name may hold blanks itself and
      // the keyword may not.
      const size_t blank = line.find(' ');
      fields.emplace(line.substr(0, blank), line.substr(blank + 1));
    }
    return fields;
  }();
  return known;
}

/// Whether the message is the conversion's telling of a field on the list of known dropped ones.
bool TellsKnownDroppedField(uint32_t number, std::string_view text) {
  if (number != sdiD2Q::kFieldNotConverted.number) return false;
  constexpr std::string_view kBefore = ": the field ", kAfter = " is not converted.";
  const size_t field = text.find(kBefore);
  if (field == std::string_view::npos || !text.ends_with(kAfter)) return false;
  // What stands between the two fixed parts: "*MAT_X 5: the field AB is not converted." gives AB,
  // and the text up to the first blank or colon gives *MAT_X. A field told with its value does not
  // match a bare name on the list, so that message remains.
  const std::string_view name =
      text.substr(field + kBefore.size(), text.size() - kAfter.size() - field - kBefore.size());
  return KnownDroppedFields().contains(
      {std::string(text.substr(0, text.find_first_of(" :"))), std::string(name)});
}

}  // namespace

namespace {

/// A converter message as the starter is given it.
struct ToldMessage {
  // The converter's own number, with the base of the conversion's message ids already taken off.
  uint32_t number = 0;
  int level = 0;
  std::string text;
  std::string file;
  int line = 0;
};

/// Those of the exports' messages that are the converter's, less the known dropped fields and the
/// notice of the units taken, which goes to `units_notice`.
std::vector<ToldMessage> ConverterMessages(std::string& units_notice) {
  std::vector<ToldMessage> messages;
  int count = 0;
  CPP_GET_MESSAGE_NUMBER_DYNA(&count);
  // The exports number the messages from 1, so the last index is the count itself.
  for (int index = 1; index <= count; ++index) {
    int id = 0, level = 0, line = 0;
    std::string text(QUARION_MAX_MESSAGE_LENGTH + 1, '\0'), file = text, context1 = text,
                                                            context2 = text;
    CPP_GET_MESSAGE_DYNA(&index, &id, &level, text.data(), file.data(), &line, context1.data(),
                         context2.data());
    // Ids up to the base belong to the reader and are left out. For the others the base is taken
    // off, so a test sees 320 for base + 320.
    if (id > static_cast<int>(sdiD2Q::kConversionMessageIdBase)) {
      // This export tells no length, so the text ends at the first null character. Without the
      // cut, comparisons and searches for an ending would fail on the padding.
      text.resize(text.find('\0'));
      file.resize(file.find('\0'));
      const uint32_t number = id - sdiD2Q::kConversionMessageIdBase;
      // Every deck without *CONTROL_UNITS is told which units it is taken in.
      if (number == sdiD2Q::kUnitsTaken.number) {
        // With several notices the last one remains; without one the caller's string is left as it
        // was.
        units_notice = text;
        continue;
      }
      if (!TellsKnownDroppedField(number, text))
        messages.push_back({number, level, std::move(text), std::move(file), line});
    }
  }
  return messages;
}

std::vector<ToldMessage> ConverterMessages() {
  std::string units_notice;
  return ConverterMessages(units_notice);
}

}  // namespace

std::string Model::UnitsNotice() const {
  std::string notice;
  ConverterMessages(notice);
  return notice;
}

// Asks the exports anew on each call, so it tells of the conversion that the session holds now.
std::vector<std::pair<uint32_t, std::string>> Model::Messages() const {
  std::vector<std::pair<uint32_t, std::string>> messages;
  for (ToldMessage& message : ConverterMessages())
    messages.emplace_back(message.number, std::move(message.text));
  return messages;
}

// Goes through the same filtered list as Messages, so entry i here belongs to entry i there;
// MessagesOfMissing relies on that. The file is given without its directory, which differs from
// test to test.
std::vector<std::tuple<uint32_t, std::string, int>> Model::MessagePlaces() const {
  std::vector<std::tuple<uint32_t, std::string, int>> places;
  for (const ToldMessage& message : ConverterMessages()) {
    places.emplace_back(message.number, std::filesystem::path(message.file).filename().string(),
                        message.line);
  }
  return places;
}

std::vector<uint32_t> Model::WarningNumbers() const {
  std::vector<uint32_t> numbers;
  for (const ToldMessage& told : ConverterMessages()) {
    if (told.level == static_cast<int>(MessageLevel::kWarning)) numbers.push_back(told.number);
  }
  return numbers;
}

// Runs the whole replay again on each call, so keep the result rather than calling it in a loop.
std::vector<std::pair<std::string, std::string>> Model::UnreadFields() const {
  return ReplayConversions()->unread;
}

void Model::CheckUnreadFields() const {
  const std::unique_ptr<Replay> replay = ReplayConversions();
  for (const std::string& fault : replay->told_amiss) {
    std::string told;
    for (const auto& [number, text] : Messages()) {
      // The part before " is told" is the entity's keyword and id, with which its messages begin.
      // They are added to the failure to show what was told.
      if (text.starts_with(fault.substr(0, fault.find(" is told"))))
        told += Printf("\n  %u %s", number, text.c_str());
    }
    ADD_FAILURE() << fault << told;
  }
  // To refresh the list of dropped fields, name a file here: every pair met is added to it.
  const char* const listing = std::getenv("QUARION_LIST_UNREAD_FIELDS");
  for (const auto& [keyword, field] : replay->unread) {
    if (listing) std::ofstream(listing, std::ios::app) << keyword << " " << field << "\n";
    EXPECT_TRUE(KnownDroppedFields().contains({keyword, field}))
        << keyword << " " << field
        << ": the deck gives it and no converter reads it. Convert it, tell it (200022), or give "
           "it a row in the table of fields without effect.";
  }
}

std::vector<uint32_t> Model::MessageNumbers() const {
  std::vector<uint32_t> numbers;
  for (const auto& [number, text] : Messages()) numbers.push_back(number);
  return numbers;
}

// Gives the numbers of all messages but those of fields not converted. The level is not looked at,
// so warnings are among them.
std::vector<uint32_t> Model::ErrorNumbers() const {
  std::vector<uint32_t> numbers = MessageNumbers();
  std::erase(numbers, sdiD2Q::kFieldNotConverted.number);
  return numbers;
}

std::vector<std::string> Model::ToldFields() const {
  std::vector<std::string> fields;
  for (const auto& [number, text] : Messages()) {
    // A part's hourglass card that no property takes names the fields it loses in one message.
    constexpr std::string_view kHourglassLead = "has a place for its ";
    if (number == 320 && text.find(kHourglassLead) != std::string::npos) {
      const size_t begin = text.find(kHourglassLead) + kHourglassLead.size();
      // The list reads as name and value, parted by commas: "IHQ 4, QM 0.1" gives IHQ and QM. The
      // value is cut off at the last blank.
      const std::string values = text.substr(begin, text.find(", which are not converted") - begin);
      for (size_t at = 0; at < values.size();) {
        // After the last value find() gives npos, so the end is capped at the size, and the step
        // over the comma then ends the loop.
        const size_t end = std::min(values.find(", ", at), values.size());
        const std::string value = values.substr(at, end - at);
        fields.push_back(value.substr(0, value.rfind(' ')));
        at = end + 2;
      }
      continue;
    }
    if (number != sdiD2Q::kFieldNotConverted.number) continue;
    // A field may be told with its value, or with the fields told with it.
    const size_t field = text.find("the field ") + 10;
    // The name begins after "the field ", which is 10 characters long. The search from the end
    // lets the name or value hold any text.
    fields.push_back(text.substr(field, text.rfind(" is not converted") - field));
  }
  return fields;
}

void Model::OnAccessFault(const sdi::AccessFault& fault) {
  // Counted for ReadThroughExports, which compares the count before and after a read to tell a
  // wrong name from an attribute without a value.
  ++g_access_faults;
  ADD_FAILURE() << fault.ToString();
}

namespace {

/// Fails the test for each id that a clause of a set lists and that names nothing of its kind:
/// the listed ids of node, element and part clauses, and the corners of segments. Ranges and boxes
/// select what is there, and nested sets are references that the caller checks.
void CheckClauseIds(const sdi::ModelViewRead& model, const sdi::EntityRead& entity) {
  using sdiD2Q::At;
  const sdiD2Q::Fields set(entity);
  for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
    const std::string kind = set.Text(At("KEY_type", clause));
    const auto has = [&](const char* option) { return set.Int(At(option, clause)) != 0; };
    const auto expect_all = [&](const char* name, const std::vector<std::string_view>& of) {
      for (const uint32_t id : set.Ids(At(name, clause))) {
        const auto has_id = [&](std::string_view keyword) { return bool(model.Find(keyword, id)); };
        // An id of 0 names nothing and passes. A kind may stand for several keywords, and it is
        // enough that one of them has the id.
        EXPECT_TRUE(id == 0 || std::ranges::any_of(of, has_id))
            << "clause " << clause + 1 << " (" << kind << ") lists " << of[0] << " " << id
            << ", which the model lacks";
      }
    };
    // With opt_G, opt_B or opt_C set the ids are not a plain list of entities, so they are not
    // looked up as such.
    if (kind != "SET" && kind != "SETCOL" && !kind.starts_with("BOX") &&
        !sdiD2Q::KeywordOfClause(kind).empty() && !has("opt_G") && !has("opt_B") && !has("opt_C"))
      expect_all("ids", sdiD2Q::KeywordsOfClause(kind));
    // The corners are checked for every clause, whatever its kind, and must be nodes.
    for (const char* corner : {"ids1", "ids2", "ids3", "ids4"}) expect_all(corner, {"/NODE"});
  }
}

}  // namespace

// Checks the whole of target(): ids are unique within each type, and each reference leads to an
// entity.
void Model::Check() const {
  const sdi::SDIModelViewQuarionblk& model = target();
  for (sdi::EntityType type = 1; type <= model.GetMaxEntityType(); ++type) {
    // A new set for each type, as a part and a function may well share the id 50.
    std::set<uint32_t> ids;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&model, model.GetKeyword(type))) {
      // An entity of another type that the selection gives is skipped here. Counted under two
      // types, it could be taken for a repeated id.
      if (entity.GetType() != type) continue;
      SCOPED_TRACE(entity.GetKeyword() + " " + std::to_string(entity.GetId()));
      // Entities without an id and /SET/COLLECT may occur several times. The test below then stops
      // before the insert, so they do not enter the set.
      const bool may_repeat = entity.GetId() == 0 || entity.GetKeyword() == "/SET/COLLECT";
      EXPECT_TRUE(may_repeat || ids.insert(entity.GetId()).second) << "the id occurs twice";
      if (entity.GetKeyword().starts_with("/SET/")) CheckClauseIds(model, entity);
      for (const sdi::AttributeKey& key : entity.GetAttributeKeys()) {
        sdiValue value;
        if (!entity.GetValue(key.Optional(), value) || !value.IsReference()) continue;
        sdiValueEntity reference;
        // A single value has an array length of 0 and is still read once, as row 0. An array is
        // read row by row.
        for (uint32_t row = 0; row < std::max(value.GetArrayLength(), 1u); ++row) {
          if (!value.GetValue(reference, row) || reference.id == 0) continue;
          // A clause or other part of an entity has a type without a keyword of its own, and is
          // found through the entity.
          const uint32_t type = reference.type.code();
          if (type != 0 && model.GetKeyword(type).empty()) continue;
          EXPECT_TRUE(model.Find(reference)) << key.name << " refers to nothing: " << reference.id;
        }
      }
    }
  }
}

// Wraps the matcher so that tests can pass a plain map of names and numbers. All values are
// compared as double, ids and flags included.
testing::Matcher<const sdiD2Q::Fields&> HasValues(std::map<std::string, double> expected) {
  return HasNumbers(std::move(expected));
}

bool HasValue(const sdiD2Q::Fields& entity, const char* name) {
  sdiValue value;
  return entity.GetValue(sdiD2Q::Key(name), value);
}

void ExpectRightHandedAlong(const sdiD2Q::Fields& skew, const sdiD2Q::Triple& along) {
  using sdiD2Q::DotProduct, sdiD2Q::VectorLength, sdiD2Q::NormalizeVector;
  const sdiD2Q::Triple y = skew.Vector("X1", "Y1", "Z1"), z = skew.Vector("X2", "Y2", "Z2");
  // The x axis is not stored but follows as y cross z: y = (0, 1, 0) and z = (-1, 0, 0) give x =
  // (0, 0, 1). With y and z swapped it would point the other way and the check along the axis
  // would fail.
  const sdiD2Q::Triple x = sdiD2Q::CrossProduct(y, z);
  // Parallel or zero axes give no x axis. The check ends here, before a vector of length 0 is
  // normalised.
  ASSERT_GT(VectorLength(x), 0);
  EXPECT_NEAR(DotProduct(NormalizeVector(x), NormalizeVector(along)), 1.0, 1e-12);
  // Scaled by both lengths, so the check is about the angle and holds for axes that are not unit
  // vectors.
  EXPECT_NEAR(DotProduct(y, z), 0, 1e-12 * VectorLength(y) * VectorLength(z));
}

std::vector<std::tuple<uint32_t, int, std::string>> MessagesOfMissing(const Model& model,
                                                                      uint32_t id) {
  const auto places = model.MessagePlaces();
  const auto messages = model.Messages();
  // The blank before the number and the comma after it keep id 5 from matching 15 or 51.
  const std::string missing = " " + std::to_string(id) + ", which does not exist";
  std::vector<std::tuple<uint32_t, int, std::string>> told;
  for (size_t at = 0; at < messages.size() && at < places.size(); ++at) {
    if (messages[at].second.find(missing) != std::string::npos)
      told.emplace_back(messages[at].first, std::get<2>(places[at]), messages[at].second);
  }
  return told;
}

void ExpectEachToldAtItsCard(const std::string& deck, std::span<const ToldAtItsCard> cases) {
  const int first = static_cast<int>(std::ranges::count(deck, '\n')) + 2;
  for (const ToldAtItsCard& c : cases) {
    SCOPED_TRACE(c.card);
    const int line = first + c.card_line;
    // A new Model for each case, so that messages and entities of one card do not show up in the
    // next.
    Model model(deck + c.card);
    model.Convert();
    // Exactly one message is expected. The assertion leaves the function otherwise, as the place
    // of message 0 is read next.
    ASSERT_THAT(model.Messages(),
                testing::ElementsAre(testing::Pair(c.message, testing::HasSubstr(c.told))));
    EXPECT_EQ(std::get<2>(model.MessagePlaces()[0]), line);
    size_t made = 0;
    // All may also give entities of other keywords, so only exact matches are counted.
    for (const auto& entity : model.All(c.made)) made += entity.keyword() == c.made;
    EXPECT_EQ(made, c.count);
  }
}

// Writes each clause as one line for comparison: the kind, the flags that are set, the ids, then
// the ranges. Three listed nodes read "NODE 50 51 52", and a range from 5 to 9 adds " 5-9".
std::vector<std::string> SetClauses(const sdiD2Q::Target& set) {
  using sdiD2Q::At;
  using sdiD2Q::Maybe;
  std::vector<std::string> clauses;
  for (size_t clause = 0, count = set.Count("clausesmax"); clause < count; ++clause) {
    std::string text = set.Text(At("KEY_type", clause));
    for (const char* flag : {"opt_D", "opt_I", "opt_G", "opt_B", "opt_A"}) {
      if (set.Int(Maybe(At(flag, clause))) != 0) text += std::string(" ") + flag;
    }
    for (const uint32_t id : set.Ids(Maybe(At("ids", clause)))) text += " " + std::to_string(id);
    const std::vector<int> starts = set.Ints(Maybe(At("start", clause))),
                           ends = set.Ints(Maybe(At("end", clause)));
    for (size_t range = 0; range < starts.size(); ++range) {
      // at() throws if there are fewer ends than starts, where plain indexing would read past the
      // end.
      text += " " + std::to_string(starts[range]) + "-" + std::to_string(ends.at(range));
    }
    clauses.push_back(text);
  }
  return clauses;
}

// The factor for a quantity is the product of the base ratios, each raised to its exponent. For a
// force (1, 1, -2) with ratios 1000, 0.001 and 1 it is 1000 * 0.001 * 1 = 1.
double UnitRatios::Of(Dimension of) const {
  return std::pow(mass, of.mass) * std::pow(length, of.length) * std::pow(time, of.time);
}

// Gives the curve's points, x and y in turn, as they stand after its /MOVE_FUNCT. A function
// without one gives its points unchanged.
std::vector<double> MovedPoints(const sdiD2Q::Target& function) {
  std::vector<double> points = function.Reals("points");
  const sdiD2Q::Target move = function.Ref(sdiD2Q::Maybe("SUBGRP_MOVE_FUNCT"));
  if (!move) return points;
  // A factor of 0 counts as not given and leaves the value as it is, instead of flattening the
  // curve to zero.
  const auto scale = [](double factor) { return factor != 0 ? factor : 1.0; };
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    // Scaled first, then shifted: with Ascalex 2, Ashiftx 0.5, Fscaley 3 and Fshifty 0.25 the
    // point (1, 1) becomes (2.5, 3.25).
    points[i] = points[i] * scale(move.Real("Ascalex")) + move.Real("Ashiftx");
    points[i + 1] = points[i + 1] * scale(move.Real("Fscaley")) + move.Real("Fshifty");
  }
  return points;
}

}  // namespace quarion::test

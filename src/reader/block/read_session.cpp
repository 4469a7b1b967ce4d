/*
 * Drives one read from the first line of a file to the linked model. ReadDeck checks the header,
 * loads the descriptors and then dispatches keywords until /END; Import starts at the keywords,
 * with the descriptors the model already holds. The readers share one DeckReader, whose current
 * line is the only position, so each must leave it behind the cards it took. FinishBlockRead then
 * links what was read and reports repeated ids, which needs all keywords to be in the model.
 */
#include "reader/block/read_session.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "descriptor/kernel/kernel_holder.hpp"
#include "reader/block/includes/begin_card.hpp"
#include "reader/block/keywords/keyword_classifier.hpp"
#include "reader/block/mesh/mesh_cards.hpp"
#include "reader/block/parameters/parameter_card.hpp"
#include "reader/block/read_deck.hpp"
#include "reader/block/repeated_ids.hpp"
#include "reader/block/includes/submodel_card.hpp"
#include "runtime/files/file_handle.hpp"
#include "runtime/files/open_failure.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// Both headers that ReadHeader compares whole, "#QUARION STARTER" and "#QUARION STATE F", are
// exactly 16 characters, so whatever follows them on the line does not matter. Changing this
// length breaks both comparisons.
constexpr std::size_t kHeaderLength = 16;
constexpr int kStateFileVersion = 51;

[[noreturn]] void StopAtFirstLine(BlockMessage id, const std::string& path) {
  AddBlockMessage(id, MessageLevel::kError, {.fileName = path, .line = 1}, path);
  throw BlockReadStopped();
}

}  // namespace

bool LoadBlockProfile(BlockModel& model) {
  std::string error;
  model.kernel = LoadKernelForProfile(MakeBlockProfileName(model.input_version), error);
  if (model.kernel != nullptr) return true;
  constexpr auto kFatal = static_cast<MessageLevel>(3);
  AddBlockMessage(BlockMessage::kCannotLoadProfile, kFatal, {}, error);
  return false;
}

// The field, state file and generic readers are built on deck_ or fields_, so the members must
// stay declared in this order. The hook captures this session, which is why the destructor has to
// replace it.
BlockReadSession::BlockReadSession(BlockModel& model)
    : model_(model),
      deck_(model),
      fields_(deck_, model),
      state_files_(fields_),
      generic_(deck_, model) {
  model_.ResetParameterHooks([this] { return deck_.Place(); });
}

BlockReadSession::~BlockReadSession() {
  // A read that stops still counts what it has met.
  TellUnsupportedKeywordCounts();
  model_.ResetParameterHooks();
}

void BlockReadSession::ReadDeck(const std::string& path) {
  model_.deck_path = path;
  // Keeps the trailing slash: "a/b.rad" gives "a/". Without a slash, npos + 1 wraps to 0 and the
  // directory is empty.
  model_.deck_directory = path.substr(0, path.rfind('/') + 1);
  if (!deck_.OpenMainDeck(path)) {
    if (IsDamagedGzipFile(path)) StopAtFirstLine(BlockMessage::kDamagedCompressedFile, path);
    // A file that cannot be opened has no line to point at.
    AddBlockMessage(BlockMessage::kCannotOpenDeck, MessageLevel::kError, {.fileName = path}, path,
                    WhyDeckFileDidNotOpen(path));
    throw BlockReadStopped();
  }
  const bool echoes = path == "-echo";
  deck_.SetEcho(echoes);

  if (!ReadHeader()) StopAtFirstLine(BlockMessage::kEmptyDeck, path);
  if (!LoadBlockProfile(model_)) throw BlockReadStopped();
  // An /END met while a sub-model is still open does not close the deck, so it draws the same
  // warning as a missing one.
  if (ReadKeywords() && !deck_.level().is_submodel) {
    deck_.ReadNextDeckLine();
  } else {
    deck_.Warn("The deck ends without /END", "Check that the file is complete");
  }
  model_.final_comments = deck_.comments().TakeKept();
  if (!echoes) FinishBlockRead(0);
}

void BlockReadSession::Import(std::string_view file_name) {
  // Without a version from an earlier /BEGIN, the solver's version serves until the file's first
  // /BEGIN is dispatched.
  awaits_version_ = model_.begin.version == 0;
  deck_.SetDeckVersion(awaits_version_ ? model_.input_version : model_.begin.version);
  if (!deck_.OpenIncludeFile(file_name)) {
    const MessagePlace place = {.fileName = file_name, .line = 1};
    // The causes go from the most specific to the plain missing file. Whichever it is, the import
    // returns without finishing, and is_complete keeps its value.
    if (deck_.IsBeingRead(file_name)) {
      AddBlockMessage(BlockMessage::kIncludesItself, MessageLevel::kWarning, place, file_name);
    } else if (IsDamagedGzipFile(deck_.PathOfInclude(file_name))) {
      AddBlockMessage(BlockMessage::kDamagedCompressedFile, MessageLevel::kError, place, file_name);
    } else if (const std::string path = deck_.PathOfInclude(file_name); PathExists(path)) {
      AddBlockMessage(BlockMessage::kUnreadableInclude, MessageLevel::kError, place, file_name,
                      CanonicalPath(path), WhyDeckFileDidNotOpen(path));
    } else {
      AddBlockMessage(BlockMessage::kCannotOpenInclude, MessageLevel::kError, place, file_name,
                      deck_.SearchedFolder(file_name));
    }
    return;
  }
  // Taken right after opening, while the current level is the imported file itself.
  // FinishBlockRead uses it to tell the joined entities from those the model held before.
  const std::uint32_t include_id = deck_.level().include_id;
  model_.parameters.ResumeDeclarations();
  deck_.ReadNextDeckLine();
  // The result is dropped, so an imported file without /END gives no warning, unlike a deck.
  ReadKeywords();
  FinishBlockRead(include_id);
}

bool BlockReadSession::ReadHeader() {
  if (!deck_.ReadNextDeckLine(DeckReader::Comments::kHandOut)) return false;
  const std::string header(TrimRight(deck_.line().TakeLineChars(kHeaderLength)));
  if (header == "#QUARION STATE F") {
    // This form returns without reading a /BEGIN, so the version has to be set here.
    deck_.SetDeckVersion(model_.begin.version = kStateFileVersion);
    deck_.ReadNextDeckLine();
    return true;
  }

  if (header == "#QUARION STARTER") {
    deck_.ReadNextDeckLine();
    ReadLeadingParameters();
  } else if (!header.starts_with("# QUARION") || !FindBeginBehindEngineHeader()) {
    StopAtFirstLine(BlockMessage::kNotAStarterDeck, deck_.level().path);
  }
  ReadBegin();
  return true;
}

bool BlockReadSession::FindBeginBehindEngineHeader() {
  deck_.SkipToKeyword();
  const std::string_view keyword = deck_.line().text();
  if (!keyword.starts_with("/PARAMETER") && !keyword.starts_with("/BEGIN")) SkipEngineSection();
  ReadLeadingParameters();
  return deck_.line().text().starts_with("/BEGIN");
}

void BlockReadSession::SkipEngineSection() {
  while (!deck_.at_end()) {
    // Decided before the next read replaces the line. The loop passes the engine's own /END, so
    // what follows can be searched for /BEGIN.
    const bool is_last =
        deck_.line().IsKeyword() && ClassifyEngineKeyword(deck_.line()) == keyword_code::kEnd;
    deck_.ReadNextDeckLine();
    if (is_last) break;
  }
  deck_.SkipToKeyword();
}

// Declares the parameters that stand before /BEGIN. This runs before ReadDeck loads the
// descriptors.
void BlockReadSession::ReadLeadingParameters() {
  while (deck_.line().IsKeyword() && StartsWithIgnoringCase(deck_.keyword_text(), "/PARAMETER")) {
    DispatchBlockKeyword();
    deck_.SkipToKeyword();
  }
}

void BlockReadSession::ReadBegin() {
  ReadBlockBegin(fields_);
  UnexpectedLineRun lines;
  for (; deck_.AtCard(); deck_.ReadNextDeckLine()) {
    lines.Add(deck_.Place(), std::string(deck_.line().text()));
  }
}

// The loop ends only if each dispatch moves the deck forward; a keyword reader that left the line
// where it was would repeat forever. The deck's /END is the exception, as it leaves the loop with
// its line still current.
bool BlockReadSession::ReadKeywords() {
  while (!deck_.at_end()) {
    if (DispatchBlockKeyword() == Dispatched::kEndKeyword) return true;
  }
  return false;
}

BlockReadSession::Dispatched BlockReadSession::DispatchBlockKeyword() {
  switch (const int code = Classify()) {
    case keyword_code::kEnd:
      return Dispatched::kEndKeyword;
    case keyword_code::kSubmodel:
      ReadSubmodelBlock(fields_);
      break;
    case keyword_code::kEndSubmodel:
      EndSubmodel(deck_);
      break;
    case keyword_code::kParameter:
      ReadBlockParameterKeyword(fields_);
      break;
    case keyword_code::kIncludeBegin:
      // The exchange hands the waiting state to one /BEGIN only; later ones get false.
      ReadIncludeBeginHeader(fields_, std::exchange(awaits_version_, false));
      break;
    case keyword_code::kStateFile:
      state_files_.ReadStateFileRecord();
      break;
    case keyword_code::kNode:
      ReadNodeBlock(fields_);
      break;
    case keyword_code::kCnode:
      ReadCnodeBlock(fields_);
      break;
    case keyword_code::kShellLevel:
      ReadShellLevelBlock(fields_);
      break;
    default:
      if (!ReadElementBlock(fields_, code)) ReadOtherKeyword();
  }
  return Dispatched::kKeyword;
}

int BlockReadSession::Classify() {
  const BlockInputFile& level = deck_.level();
  // Earlier reads may have moved the cursor along this line, and classification starts at its
  // first character.
  deck_.line().SetCursor(0);
  std::string_view obsolete;
  const int code = ClassifyBlockKeyword(deck_.line(),
                                        {.deck_version = level.format.version,
                                         .input_version = model_.input_version,
                                         .is_included = level.include_id != 0,
                                         .is_in_include_file = level.is_in_include_file,
                                         .end_reached = deck_.end_reached()},
                                        &obsolete);
  // Told at the first instance of the keyword; the message of the keyword that is not read
  // counts them all.
  if (!obsolete.empty() && told_obsolete_.insert(std::string(obsolete)).second) {
    deck_.Warn(Printf("/%s keyword is obsolete", obsolete), "This keyword will not be loaded");
  }
  return code;
}

void BlockReadSession::ReadOtherKeyword() {
  if (!deck_.line().IsKeyword()) return SkipUnsupportedKeyword(LinesRead::kTell);
  if (!deck_.line().text().starts_with("/BEGIN")) {
    if (generic_.ReadGenericKeyword()) return;
    TellUnsupportedKeyword();
    // An /END that reaches this point did not end the deck. Marking it changes what Classify
    // passes as end_reached for the keywords that follow.
    if (EqualsIgnoringCase(deck_.keyword_text(), "/END")) deck_.MarkEndReached();
  } else if (deck_.level().include_id == 0) {
    TellRepeatedBegin(fields_);
    // SkipUnsupportedKeyword always passes at least one line, so calling it with no card left
    // would swallow the next keyword.
    if (!deck_.AtCard()) return;
  }
  SkipUnsupportedKeyword();
}

// Each keyword is told once, at its first instance; its ids make no other keyword.
void BlockReadSession::TellUnsupportedKeyword() {
  std::string_view name = deck_.keyword_text();
  const std::size_t last = name.rfind('/');
  std::uint32_t id = 0;
  // Splits off a trailing id: "/FOO/BAR/12" gives id 12 and the name "/FOO/BAR", while "/FOO/7A"
  // stays whole. The size test is needed because all_of is true for the empty text behind "/FOO/".
  // Digits too large for 32 bits are still cut off, but from_chars leaves the id at 0.
  if (last != std::string_view::npos && last > 0 && last + 1 < name.size() &&
      std::ranges::all_of(name.substr(last + 1), IsDigit)) {
    const std::string_view digits = name.substr(last + 1);
    std::from_chars(digits.data(), digits.data() + digits.size(), id);
    name = name.substr(0, last);
  }
  const std::string key = ToUpper(name);
  ++model_.unread_instances;
  // Added before the test for the first instance, so every instance is counted, including the one
  // that the message stands at.
  unsupported_keyword_places_.Add(key, deck_.Place(), id);
  if (!unsupported_keywords_.IsFirst(key)) return;
  const zwReaderMessage& told =
      deck_.ReportError(BlockMessage::kUnsupportedKeyword, deck_.line().text());
  unsupported_keywords_.Keep(told, deck_.line().text());
  unsupported_keyword_places_.Keep(key, told);
}

void BlockReadSession::TellUnsupportedKeywordCounts() {
  deck_.TellFaultCounts();
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  unsupported_keyword_places_.Finish(messages, [this, &messages] {
    unsupported_keywords_.Finish(
        messages, static_cast<std::uint32_t>(BlockMessage::kRepeatedUnsupportedKeyword));
  });
}

// Only the comments behind the last card stay, for the next keyword. A card line that comes here
// is one that the reader of the keyword before had no card for.
void BlockReadSession::SkipUnsupportedKeyword(LinesRead lines) {
  UnexpectedLineRun told;
  do {
    if (const std::string_view text = Trim(deck_.line().text());
        lines == LinesRead::kTell && !text.empty()) {
      told.Add(deck_.Place(), Printf("%s, behind the last card of %s", ShownInMessage(text),
                                     deck_.keyword_text()));
    }
    // Released before each read, so that the comments gathered on the way to a further card are
    // dropped in turn and only those behind the last one are left.
    deck_.comments().Release();
    deck_.ReadNextDeckLine();
  } while (deck_.AtCard());
  deck_.comments().TakeKept().ForEach([this](std::string_view comment) {
    if (DeckLine(comment).IsCommentLine()) deck_.comments().Append(comment);
  });
}

void BlockReadSession::FinishBlockRead(std::uint32_t first_include_id) {
  // Declarations close before the deferred keywords are replayed. An import opens them again
  // through ResumeDeclarations.
  model_.parameters.EndDeclarations();
  generic_.ReplayDeferredKeywords();
  // No line is being read from here on, so parameter messages name the deck alone instead of the
  // last line reached.
  model_.ResetParameterHooks([this] { return MessagePlace{.fileName = model_.DeckName()}; });
  // Moves the sub-objects out of generic_, so the deferred keywords must have been replayed by
  // now.
  LinkBlockKeywords(model_, std::move(generic_.subobjects()), first_include_id);
  model_.parameters.FinishRead();
  // Comes after linking. Repeats leave the keyword lists but stay alive in the model, because
  // links made above may point at them.
  TellRepeatedBlockIds(model_, first_include_id);
  TellUnsupportedKeywordCounts();
}

}  // namespace quarion

#include "reader/block/lines/deck_reader.hpp"

#include <algorithm>
#include <iostream>

#include "reader/block/block_model.hpp"
#include "reader/cards/card_line.hpp"
#include "reader/cards/read_messages.hpp"
#include "runtime/files/file_handle.hpp"
#include "runtime/files/open_failure.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/path_text.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::size_t kIncludeNameColumn = 9;
constexpr std::size_t kMaxIncludeNameLength = 255;

bool IsAbsolute(std::string_view name) { return name.starts_with('/') || Slice(name, 1, 1) == ":"; }

bool IsEndLine(std::string_view text) {
  return text.starts_with("/END") && !text.starts_with("/ENDSUB");
}

}  // namespace

DeckReader::DeckReader(BlockModel& model) : model_(model) {
  levels_.push_back({.file = NOXInputFile::FromText({}, {})});
}

bool DeckReader::OpenMainDeck(const std::string& path) {
  std::shared_ptr<NOXInputFile> file = NOXInputFile::Open(path);
  if (!file) return false;
  file->SetDisplayName(DeckName(path));
  TellCutsOf(*file);
  levels_ = {{.file = std::move(file), .path = path, .identity = CanonicalPath(path)}};
  return true;
}

std::string DeckReader::PathOfInclude(std::string_view name) const {
  const std::string path = path_to_forward_slashes(name);
  return IsAbsolute(path) ? path : model_.deck_directory + path;
}

std::string DeckReader::SearchedFolder(std::string_view name) const {
  // A relative name is sought in the main deck's folder only, which the messages name by a path
  // that the analyst can open from anywhere.
  const std::string path = path_to_forward_slashes(name);
  return IsAbsolute(path)
             ? path.substr(0, path.rfind('/') + 1)
             : CanonicalPath(model_.deck_directory.empty() ? "." : model_.deck_directory);
}

std::string DeckReader::DeckName(std::string_view path) const {
  // One name for every spelling of a file in the deck's folder, "." and ".." worked out; elsewhere
  // as it was opened.
  if (std::string within = PathWithinFolder(model_.deck_directory, std::string(path));
      !within.empty())
    return within;
  const std::string_view folder = model_.deck_directory;
  if (!folder.empty() && path.starts_with(folder)) path.remove_prefix(folder.size());
  return std::string(path);
}

bool DeckReader::IsBeingRead(std::string_view name) const {
  return std::ranges::count(levels_, CanonicalPath(PathOfInclude(name)), &BlockInputFile::identity) !=
         0;
}

// A file that is being read is read on, so nothing of it is lost: a warning, as on the LS-DYNA side.
void DeckReader::ReportUnopenedInclude(std::string_view name) const {
  if (IsBeingRead(name)) {
    AddBlockMessage(BlockMessage::kIncludesItself, MessageLevel::kWarning, Place(), name);
  } else {
    const std::string path = PathOfInclude(name);
    if (IsDamagedGzipFile(path)) {
      ReportError(BlockMessage::kDamagedCompressedFile, name);
    } else if (PathExists(path)) {
      // A folder or a file that may not be read stands where the name leads: say which.
      const std::string where = CanonicalPath(path);
      const std::string key = std::string(name) + '\n' + where;
      unopened_include_places_.Add(key, Place());
      if (unopened_includes_.IsFirst(key)) {
        const zwReaderMessage& told =
            ReportError(BlockMessage::kUnreadableInclude, name, where, WhyDeckFileDidNotOpen(path));
        unopened_includes_.Keep(told, told.text);
        unopened_include_places_.Keep(key, told);
      }
    } else {
      // The same name sought elsewhere is another file.
      const std::string folders = SearchedFolder(name);
      const std::string key = std::string(name) + '\n' + folders;
      unopened_include_places_.Add(key, Place());
      if (unopened_includes_.IsFirst(key)) {
        const zwReaderMessage& told = ReportError(BlockMessage::kCannotOpenInclude, name, folders);
        unopened_includes_.Keep(told, told.text);
        unopened_include_places_.Keep(key, told);
      }
    }
  }
}

bool DeckReader::OpenIncludeFile(std::string_view name, const std::string& original) {
  BlockInputFile included = level();
  included.path = PathOfInclude(name);
  included.told_long_line = false;
  included.identity = CanonicalPath(original.empty() ? included.path : original);
  if (std::ranges::count(levels_, included.identity, &BlockInputFile::identity) != 0) return false;
  included.file = NOXInputFile::Open(included.path);
  if (!included.file) return false;
  included.file->SetDisplayName(DeckName(included.path));
  TellCutsOf(*included.file);

  Includefile_Begin& record = model_.include_tree.AddInclude(level().include_id);
  // Named as the messages name it, from the deck's folder; what quotes the card keeps its text.
  const std::string written = path_to_forward_slashes(name);
  record.file_name = included.file->display_name();
  record.name = written.substr(written.find_last_of("/:") + 1);

  included.include_id = record.id;
  included.is_submodel = false;
  included.is_in_include_file = true;
  included.written_name = written;
  included.holds_data = false;
  if (const NOXInputFile* includer = level().file.get()) {
    included.named_in = includer->display_name();
    included.named_on_line = includer->line_number();
    // A deck may include a file more than once, and each copy is read.
    included.copy = "included at line " + std::to_string(included.named_on_line) + " of " +
                    included.named_in + (level().copy.empty() ? "" : ", itself " + level().copy);
    record.copy = included.copy;
    if (file_copies_) file_copies_->Enter(included.file->display_name(), included.copy);
  }
  levels_.push_back(std::move(included));
  end_reached_ = at_end_ = false;
  return true;
}

std::uint32_t DeckReader::EnterSubmodel() {
  IncludeTree& tree = model_.include_tree;
  const Includefile_Begin* holder = tree.FindInclude(level().include_id);
  Includefile_Begin& record = tree.AddInclude(level().include_id);
  record.name = record.file_name = holder ? holder->file_name : level().path;
  record.copy = level().copy;

  BlockInputFile body = level();
  body.include_id = record.id;
  body.is_submodel = true;
  levels_.push_back(std::move(body));
  return record.id;
}

bool DeckReader::ReturnToEnclosingFile() {
  if (levels_.size() == 1) return false;
  const BlockInputFile& left = levels_.back();
  const bool held_data = left.holds_data;
  if (!left.is_submodel && !held_data) {
    const MessagePlace place = {.context1 = "#include",
                                .fileName = left.named_in,
                                .line = left.named_on_line,
                                .copy = levels_.end()[-2].copy};
    empty_include_places_.Add(left.written_name, place);
    if (empty_includes_.IsFirst(left.written_name)) {
      const zwReaderMessage& told = AddBlockMessage(BlockMessage::kEmptyInclude,
                                                    MessageLevel::kWarning, place,
                                                    left.written_name);
      empty_includes_.Keep(told, told.text);
      empty_include_places_.Keep(left.written_name, told);
    }
  }
  levels_.pop_back();
  // What the file adds, the file that includes it holds.
  if (held_data) levels_.back().holds_data = true;
  line_ = DeckLine();
  end_reached_ = false;
  return true;
}

void DeckReader::Resume(BlockInputFile level, std::string_view keyword_line) {
  levels_ = {std::move(level)};
  end_reached_ = at_end_ = false;
  SetKeywordLine(keyword_line);
}

void DeckReader::SetDeckVersion(int version) {
  for (BlockInputFile& level : levels_) level.format.SetVersion(version);
}

void DeckReader::SkipToKeyword() {
  while (AtCard()) ReadNextDeckLine();
}

bool DeckReader::ReadOnFrom(std::optional<std::string_view> text, Comments comments) {
  for (;; text = level().file->ReadLine()) {
    // Some editors begin a file with the byte-order mark of UTF-8, which is no part of its text.
    if (text && level().file->line_number() == 1 && text->starts_with("\xEF\xBB\xBF")) {
      text = text->substr(3);
    }
    line_ = DeckLine::Cut(text.value_or(""), kMaxLineLength);
    if (text && text->size() > kMaxLineLength) [[unlikely]]
      TellLongLine(*text);
    if (text ? Interpret(line_.text(), comments) : !LeaveExhaustedLevel()) break;
  }
  at_end_ = !text;
  return !at_end_;
}

bool DeckReader::Interpret(std::string_view text, Comments comments) {
  if (echo_) Echo(text);
  if (text.starts_with('#') || text.starts_with('$')) return InterpretComment(text, comments);
  if (text.find_first_not_of(" \t") != text.npos) levels_.back().holds_data = true;
  if (!text.starts_with('/')) return true;
  if (level().include_id != 0 && IsEndLine(text)) {
    // An /END within a sub-model ends it unclosed, and then its file, or the deck.
    while (level().is_submodel && levels_.size() > 1) LeaveUnclosedSubmodel();
    if (level().include_id != 0) {
      EndLevelOnRequest();
      return false;
    }
  }
  SetKeywordLine(text);
  return true;
}

bool DeckReader::InterpretComment(std::string_view text, Comments comments) {
  const bool hand_out = comments == Comments::kHandOut;
  switch (ClassifyCommentLine(text)) {
    case CommentKind::kInclude:
      FollowInclude(text);
      return false;
    case CommentKind::kEndData:
      if (level().include_id == 0) {
        Warn("#enddata directive found without being in an include file", "Ignoring directive");
      }
      EndLevelOnRequest();
      return false;
    case CommentKind::kUserCommentsBegin:
      comments_.Release();
      [[fallthrough]];
    case CommentKind::kUserCommentsEnd:
      comments_.Append(text);
      return false;
    case CommentKind::kFooterBegin:
      comments_.Release();
      return false;
    case CommentKind::kFooterEnd:
      return false;
    case CommentKind::kPlotElementsHeader:
    case CommentKind::kPlotElement:
      return true;
    case CommentKind::kStructuredBlock:
      if (const CommentBlockSyntax* syntax = DetectCommentBlock(text)) {
        model_.comment_blocks.ReadCommentBlock(*syntax, *level().file, level().include_id);
      }
      return false;
    case CommentKind::kIncludeInformation:
      SkipIncludeInformation(text);
      return false;
    case CommentKind::kHeaderComment:
      model_.header_versions.ParseDeckHeaderVersions(text);
      return hand_out;
    case CommentKind::kPreprocessorMarker:
    case CommentKind::kDecoration:
      return hand_out;
    case CommentKind::kStarterHeader:
      if (level().include_id != 0) return false;
      [[fallthrough]];
    case CommentKind::kPlain:
      if (!hand_out) comments_.Append(text);
      break;
  }
  return hand_out;
}

bool DeckReader::LeaveExhaustedLevel() {
  if (!at_end_ && !level().is_submodel && level().file->HasFailed()) {
    ReportErrorText("The file is damaged and could not be read to its end");
  }
  // A keyword read again later resumes its level alone, which ends with the keyword.
  if (level().is_submodel && levels_.size() > 1) {
    LeaveUnclosedSubmodel();
    return true;
  }
  return ReturnToEnclosingFile();
}

// What the sub-model's keyword was meant to hold is not known: every card behind it is its own,
// and takes its offsets.
void DeckReader::LeaveUnclosedSubmodel() {
  const SubmodelRecord* submodel = model_.include_tree.SubmodelWithBody(level().include_id);
  std::string name = submodel ? Printf("//SUBMODEL/%u", submodel->id) : "A //SUBMODEL";
  if (submodel && !Trim(submodel->title).empty())
    name += " (" + std::string(Trim(submodel->title)) + ")";
  AddBlockMessageText(
      MessageLevel::kError,
      {.context1 = "//SUBMODEL",
       .fileName = level().file->display_name(),
       .line = submodel ? submodel->line : level().file->line_number()},
      Printf("%s has no //ENDSUB: the %s ends within it, and each card behind its keyword is read "
             "as its own",
             name, level().is_in_include_file ? "include file" : "deck"),
      "Close the sub-model with //ENDSUB where its cards end.");
  ReturnToEnclosingFile();
}

// In a sub-model of the main deck, where no include file is open, the request is dropped.
void DeckReader::EndLevelOnRequest() {
  if (level().is_in_include_file) ReturnToEnclosingFile();
}

void DeckReader::FollowInclude(std::string_view directive) {
  const std::string name =
      path_to_forward_slashes(Trim(Slice(directive, kIncludeNameColumn, kMaxIncludeNameLength)));
  if (OpenIncludeFile(name)) return;
  ReportUnopenedInclude(name);
  ReportIncludeToHost({.counter = static_cast<int>(model_.include_tree.SkipIncludeNumber()),
                       .name = name,
                       .path = PathOfInclude(name),
                       .parent_index = static_cast<int>(level().include_id)});
}

void DeckReader::SkipIncludeInformation(std::string_view start_line) {
  comments_.Append(start_line);
  while (const std::optional<std::string_view> text = level().file->ReadLine()) {
    if (Contains(*text, "$$INCLUDE_XML_INFO_END")) {
      return comments_.Append(text->substr(0, kMaxLineLength));
    }
  }
}

void DeckReader::SetKeywordLine(std::string_view text) {
  keyword_text_ = keyword_line_ = text;
  std::erase_if(keyword_text_, IsSpace);
  line_ = DeckLine(keyword_line_);
}

void DeckReader::TellCutsOf(NOXInputFile& file) {
  file.OnCut([this, &file](std::string_view kept) { return TellCutLine(file, kept); });
}

// A remark is no part of the model, and a directive, a header comment or a structured block's line
// (read for the versions, the include, the block) is: only the cut of the first loses nothing.
bool DeckReader::TellCutLine(const NOXInputFile& file, std::string_view kept) const {
  const MessagePlace place{keyword_text_, kept.substr(0, 80), file.display_name(),
                           file.line_number()};
  const std::string length = std::to_string(NOXInputFile::kMaxLineLength);
  if (kept.starts_with('#') || kept.starts_with('$')) {
    const CommentKind kind = ClassifyCommentLine(kept);
    if (kind == CommentKind::kPlain || kind == CommentKind::kDecoration ||
        kind == CommentKind::kPreprocessorMarker) {
      // Every cut before it was a remark's, which the first one told.
      if (file.cut_line_count() == 1) {
        AddBlockMessage(BlockMessage::kCommentLineCut, MessageLevel::kWarning, place, length);
      }
      return false;
    }
  }
  AddBlockMessage(BlockMessage::kLineCut, MessageLevel::kError, place, length);
  return true;
}

// A remark may run on as it likes; a card's own last column lies well within the line, and what
// stands past it, but within the line, is told by the card's reader.
bool DeckReader::ReadNextTitleLine(std::size_t width) {
  reads_title_ = true;
  title_cut_.clear();
  const bool has_line = ReadNextDeckLine();
  reads_title_ = false;
  if (!has_line || !AtCard()) return has_line;
  std::string tail(Trim(Slice(line_.text(), width), " \t\r"));
  // The cut comes right behind the line's last column, so the two pieces run on.
  if (!title_cut_.empty()) tail.append(title_cut_);
  if (tail.empty()) return true;
  if (RunsOnFromTitle(line_.text(), width)) tail += kRestOfCutTitle;
  const std::string keyword(KeywordWithoutId(keyword_text_));
  long_title_places_.Add(keyword, Place());
  if (long_titles_.IsFirst(keyword)) {
    const std::string text =
        GetReadMessageText(ReadText::kUnreadData, keyword_text_, ShownInMessage(tail));
    Warn(text);
    long_titles_.Keep(GetQuarionReaderMessages().back(), text);
    long_title_places_.Keep(keyword, GetQuarionReaderMessages().back());
  }
  return true;
}

void DeckReader::TellLongLine(std::string_view text) {
  // A line cut where the file is read is told as such.
  if (text.starts_with('#') || text.starts_with('$') || levels_.back().told_long_line ||
      text.size() >= NOXInputFile::kMaxLineLength)
    return;
  const std::string_view dropped = Trim(text.substr(kMaxLineLength), " \t\r");
  if (dropped.empty()) return;
  // A title's tail is no data that the cut keeps from being read.
  if (reads_title_) {
    title_cut_ = dropped;
    return;
  }
  levels_.back().told_long_line = true;
  const NOXInputFile& file = *level().file;
  AddBlockMessage(BlockMessage::kLongLineCut, MessageLevel::kError,
                  {keyword_text_, text.substr(0, 80), file.display_name(), file.line_number()},
                  std::to_string(kMaxLineLength), std::to_string(text.size()),
                  ShownInMessage(dropped));
}

void DeckReader::Echo(std::string_view text) {
  if (level().path != last_echoed_path_) {
    last_echoed_path_ = level().path;
    std::cout << "File Name : " << last_echoed_path_ << "\n\n";
  }
  std::cout << level().file->line_number() << " : " << text << '\n';
}

}  // namespace quarion

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/block/messages/block_messages.hpp"
#include "reader/block/lines/comment_lines.hpp"
#include "reader/block/lines/deck_format.hpp"
#include "reader/block/lines/deck_line.hpp"
#include "reader/cards/input_file.hpp"
#include "reader/instance/line_store.hpp"
#include "runtime/messages/counted_instances.hpp"

namespace quarion {

struct BlockModel;

/// One level of the input stack: the main deck, an include file or the body of a sub-model.
struct BlockInputFile {
  /// A sub-model shares the file of the level below it.
  std::shared_ptr<NOXInputFile> file = {};
  std::string path = {};
  /// Tells whether two names mean one file.
  std::string identity = {};
  std::uint32_t include_id = 0;
  bool is_submodel = false;
  /// Whether this level, or one below it, is an include file.
  bool is_in_include_file = false;
  DeckFormat format = {};
  /// Of an include file: the name that the deck gives it, where that line stands, and whether a
  /// keyword or a card was read from it, rather than comments alone.
  std::string written_name = {};
  std::string named_in = {};
  std::uint32_t named_on_line = 0;
  /// Which copy of the file this is, as `MessagePlace::copy` gives it; empty for the deck.
  std::string copy = {};
  bool holds_data = false;
  /// Whether a line of the level was told to hold data past the longest line that is read.
  bool told_long_line = false;
};

/// Hands out the lines of a block-format deck that its keyword readers have to see. On the way it
/// follows includes, obeys directives, and gathers the comments for the next keyword.
class DeckReader {
 public:
  /// Longer lines are cut; data that a cut drops is told.
  static constexpr std::size_t kMaxLineLength = 511;

  enum class Comments { kGather, kHandOut };

  /// Starts on an empty main level. Includes and comment blocks are recorded in `model`, and
  /// relative names are sought in its deck directory.
  explicit DeckReader(BlockModel& model);

  bool OpenMainDeck(const std::string& path);

  /// Makes a file the current level; false if it cannot be opened or is being read already. When
  /// the file is a copy, `original` is the path of its source.
  bool OpenIncludeFile(std::string_view name, const std::string& original = {});
  /// Whether the include file of this name is one of the files being read: including it again
  /// would never end.
  bool IsBeingRead(std::string_view name) const;
  /// Tells why the include file of this name was not opened.
  void ReportUnopenedInclude(std::string_view name) const;

  /// Opens a level in the current file for the body of a sub-model; returns its include number.
  std::uint32_t EnterSubmodel();

  /// Leaves the current level; false in the main deck.
  bool ReturnToEnclosingFile();
  /// Tells that the sub-model whose body is the current level has no //ENDSUB, as its file or the
  /// deck ends within it, and leaves it.
  void LeaveUnclosedSubmodel();

  /// Makes a keyword line of an earlier level current again, as the only level.
  void Resume(BlockInputFile level, std::string_view keyword_line);

  /// Moves to the next line, which a keyword takes as its title of `width` characters: what stands
  /// behind them, also past the longest line read, is data after the card's last field, told once
  /// for each keyword with the count of its titles so cut. At the end of the deck: false.
  bool ReadNextTitleLine(std::size_t width);

  /// Moves to the next line. At the end of the deck: false, and an empty line.
  bool ReadNextDeckLine(Comments comments = Comments::kGather) {
    bool has_comma;
    const std::optional<std::string_view> text = level().file->ReadLine(',', has_comma);
    // Most lines begin with a blank or a digit, and need no more than this. A byte-order mark
    // begins with '\xEF'.
    if (text && !text->empty() && text->front() != '/' && text->front() != '#' &&
        text->front() != '$' && text->front() != '\xEF' && text->size() <= kMaxLineLength &&
        !echo_) [[likely]] {
      line_ = DeckLine(*text, has_comma);
      return true;
    }
    return ReadOnFrom(text, comments);
  }

  /// For the mesh readers, which convert a card of plain numbers where it lies: the bytes of the
  /// current file from the next line on, valid until the next read; none while lines are echoed.
  std::string_view UnreadBytes() const {
    return echo_ ? std::string_view() : level().file->Ahead();
  }
  /// Moves on by `count` lines, which the caller walked in UnreadBytes() and found to be plain
  /// numbers and blanks, each followed by a line end with a byte of UnreadBytes() behind it: such
  /// lines are cards in fixed columns, and no directive, comment or keyword. They end at `end`; the
  /// last of them, `last_length` bytes from `last_begin`, becomes current, with its cursor at its
  /// end.
  void TakePlainLines(std::uint32_t count, std::size_t last_begin, std::size_t last_length,
                      std::size_t end) {
    line_ = DeckLine(level().file->TakeLines(count, last_begin, last_length, end), false);
    line_.SetCursor(last_length);
  }

  /// Reads lines until a keyword line is current or the deck has ended.
  void SkipToKeyword();

  /// A keyword line stays valid while the card reader reads on in the file; other lines do not.
  DeckLine& line() { return line_; }
  const DeckLine& line() const { return line_; }
  bool at_end() const { return at_end_; }
  bool AtCard() const { return !at_end_ && !line_.IsKeyword(); }

  /// The last keyword line without any white space.
  const std::string& keyword_text() const { return keyword_text_; }

  const BlockInputFile& level() const { return levels_.back(); }
  const DeckFormat& format() const { return level().format; }
  /// For the whole deck.
  void SetDeckVersion(int version);
  /// Until the current level is left.
  void SetLevelVersion(int version) { levels_.back().format.SetVersion(version); }

  /// Set by an END keyword that did not close its include file, until a file is opened or left.
  bool end_reached() const { return end_reached_; }
  void MarkEndReached() { end_reached_ = true; }

  /// The comment lines met since a reader last took or released them.
  LineStore& comments() { return comments_; }

  /// Has every line printed as it is read.
  void SetEcho(bool echo) { echo_ = echo; }

  /// The folder in which an include's name is sought, as the messages name it: a path that the
  /// analyst can open from anywhere.
  std::string SearchedFolder(std::string_view name) const;

  std::string PathOfInclude(std::string_view name) const;
  /// How the messages name a file: from the main deck's folder when it lies there, else as it was
  /// opened.
  std::string DeckName(std::string_view path) const;
  /// Has the first cut line of `file`, a file that this reader's levels read, told where it is
  /// cut, whichever reader reads it.
  void TellCutsOf(NOXInputFile& file);

  /// The current keyword, line and file.
  MessagePlace Place() const {
    const NOXInputFile& file = *level().file;
    return {keyword_text_, line_.text(), file.display_name(), file.line_number(), level().copy};
  }

  template <class... Arguments>
  zwReaderMessage& ReportError(BlockMessage id, const Arguments&... arguments) const {
    return AddBlockMessage(id, MessageLevel::kError, Place(), arguments...);
  }
  /// An error about a field that may repeat on many cards: told at the first card of each `key`
  /// of the read, and counted there (FieldFaultTally).
  /// The count names each card by `record_id`, its record's id in the model, where it has one.
  void ReportFieldFault(BlockMessage id, std::string_view key, const std::string& shown,
                        MessageLevel level = MessageLevel::kError,
                        std::uint32_t record_id = 0) const {
    field_faults_.Tell(GetQuarionReaderMessages(), FullId(id), Place(), key, shown, level,
                       record_id);
  }
  /// Gives the messages of faults told once for many cards their counts, and that of an include
  /// file that is named more than once, and not found or empty, the count of its names.
  void TellFaultCounts() {
    field_faults_.Finish(GetQuarionReaderMessages());
    zwReaderMessageList& messages = GetQuarionReaderMessages();
    unopened_include_places_.Finish(messages, [this, &messages] {
      unopened_includes_.Finish(
          messages, static_cast<std::uint32_t>(BlockMessage::kCannotOpenRepeatedInclude));
    });
    empty_include_places_.Finish(messages, [this, &messages] {
      empty_includes_.Finish(messages,
                             static_cast<std::uint32_t>(BlockMessage::kRepeatedEmptyInclude));
    });
    long_title_places_.Finish(messages, [this, &messages] {
      long_titles_.Finish(messages, FullId(BlockMessage::kRepeatedUnreadData));
    });
  }
  void ReportErrorText(std::string_view text, std::string_view solution = {}) const {
    AddBlockMessageText(MessageLevel::kError, Place(), text, solution);
  }
  void Warn(std::string_view text, std::string_view solution = {}) const {
    AddBlockMessageText(MessageLevel::kWarning, Place(), text, solution);
  }

  /// Tells `copies` of each copy of an include file that the read enters, so that the messages of
  /// a file read more than once name their copy.
  void NameCopiesIn(FileCopies& copies) { file_copies_ = &copies; }

 private:
  bool ReadOnFrom(std::optional<std::string_view> text, Comments comments);
  /// Each tells whether the line is to be handed out.
  bool Interpret(std::string_view text, Comments comments);
  bool InterpretComment(std::string_view text, Comments comments);

  bool LeaveExhaustedLevel();
  void EndLevelOnRequest();
  void FollowInclude(std::string_view directive);
  void SkipIncludeInformation(std::string_view start_line);
  void SetKeywordLine(std::string_view text);
  /// True when told as the file's cut line: false for a remark, which nothing reads.
  bool TellCutLine(const NOXInputFile& file, std::string_view kept) const;
  /// Tells the first line of the level that holds data past kMaxLineLength.
  void TellLongLine(std::string_view text);
  void Echo(std::string_view text);

  BlockModel& model_;
  FileCopies* file_copies_ = nullptr;
  std::vector<BlockInputFile> levels_;
  DeckLine line_;
  std::string keyword_line_;
  std::string keyword_text_;
  LineStore comments_;
  bool at_end_ = false;
  bool end_reached_ = false;
  bool echo_ = false;
  std::string last_echoed_path_;
  /// The include files not found, each told where the deck first names it.
  mutable RepeatedMessageTally unopened_includes_;
  mutable CountedInstances unopened_include_places_;
  /// The empty include files, each told where the deck first includes it.
  RepeatedMessageTally empty_includes_;
  RepeatedMessageTally long_titles_;
  CountedInstances empty_include_places_;
  CountedInstances long_title_places_;
  /// While a title line is read: what a cut of it drops, which is told with the rest of its tail.
  bool reads_title_ = false;
  std::string title_cut_;
  mutable PlacedFieldFaultTally field_faults_{kCountedFieldFaults};
};

}  // namespace quarion

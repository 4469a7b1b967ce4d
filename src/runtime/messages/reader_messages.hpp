#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/messages/shared_text.hpp"
#include "runtime/text/format.hpp"

// The numbered messages that a deck reader leaves for the starter.

namespace quarion {

enum class MessageLevel : std::uint32_t {
  kInformation = 0,
  kWarning = 1,
  kError = 2,
  kInternalError = 0xFFFFFFFF,  ///< A message was due, but no message file is loaded.
};

/// The most characters of a message's text that a host takes: the starter's buffer holds one more,
/// for its end. A roll of instances names fewer and counts the rest to stay within it
/// (`InstanceRoll`); a text that passes it all the same is cut by `TextWithinCap`.
inline constexpr std::size_t kMessageTextCap = 999;

/// `text` where it is at most `cap` characters; else cut after a word, so that with the mark that
/// says it was cut (" [cut: N more characters]") it is at most `cap`.
std::string TextWithinCap(std::string_view text, std::size_t cap = kMessageTextCap);

/// What the model builders set `idBase` to.
inline constexpr std::uint32_t kReaderMessageIdBase = 100000;

/// The id, below the base, of a text of this level that has no number of its own.
constexpr std::uint32_t DefaultMessageId(MessageLevel level) {
  return 9997 + static_cast<std::uint32_t>(level);
}

/// One message. A record owns its text and its line's text; the title and the solution are the
/// catalogue's own, and the file name and the keyword those of the other records of its list, all
/// shared: so a record costs little more than its text, and outlives a reload of the catalogue.
struct zwReaderMessage {
  std::uint32_t id = 0;  ///< The starter cannot fetch a message whose id is 0.
  MessageLevel level = MessageLevel::kInformation;
  SharedText fileName = {};
  std::uint32_t line = 0;
  /// Which copy of its file the line is of, where the deck reads the file more than once: 1 + an
  /// index into the list's `copies`, or 0. It stands where the record had room to spare.
  std::uint32_t copy = 0;
  SharedText context1 = {};
  SharedText context2 = {};
  SharedText title = {};
  SharedText text = {};
  SharedText solution = {};
};

/// The texts of the reader message file, by full id. A missing text is empty.
struct ReaderMessageDefinitions {
  static ReaderMessageDefinitions Parse(std::string_view file_text);

  std::string_view GetMessageDescription(std::uint32_t id) const;
  std::string_view GetMessageTitle(std::uint32_t id) const { return TitleOf(id); }
  std::string_view GetMessageSolution(std::uint32_t id) const { return SolutionOf(id); }
  /// The texts that records of the id share.
  const SharedText& TitleOf(std::uint32_t id) const;
  const SharedText& SolutionOf(std::uint32_t id) const;

  std::map<std::uint32_t, std::string> descriptions;
  std::map<std::uint32_t, SharedText> titles;
  std::map<std::uint32_t, SharedText> solutions;
};

/// The messages of one reader, in order. The functions below return the record that they append,
/// which stays where it is while records are only appended. Records are stored in chunks, so that
/// a long list grows without moving them or leaving room unused.
struct zwReaderMessageList : std::deque<zwReaderMessage> {
  std::optional<ReaderMessageDefinitions> definitions;
  std::uint32_t idBase = 0;  ///< Added to every id below it.
  /// The file names, keywords and advice of the records, each held once.
  SharedTextPool texts;

  /// A copy of an included file, as a read met it: the file's name as the messages give it, and
  /// the include cards that brought it, "included at line 9 of main.k".
  struct FileCopy {
    std::string file;
    std::string copy;
  };
  /// The copies that the current read or conversion met, in order, from `copies_from` (see
  /// `FileCopies`); empty when none is under way.
  std::vector<FileCopy> copies;
  std::size_t copies_from = 0;
  bool follows_copies = false;
  /// Of the current read, by file name: 1 + the index of the copy last entered. A record appended
  /// at a line of such a file, whose place names no copy, is of that one.
  std::map<std::string, std::uint32_t, std::less<>> entered_copies;
};

/// What a message refers to. The context texts are usually the keyword and the line's text.
struct MessagePlace {
  std::string_view context1 = {};
  std::string_view context2 = {};
  std::string_view fileName = {};
  std::uint32_t line = 0;
  /// Which copy of the file holds the card, "included at line 9 of main.k", where the deck may
  /// include the file more than once; empty for the main deck. The counted messages name it where
  /// two copies stand at one line.
  std::string_view copy = {};
};

/// Knows which copy of an included file each message of a read or a conversion concerns, where the
/// deck reads a file more than once, and says it in their texts. While it lives, the records
/// appended to the list are of the copy that their place names (`MessagePlace::copy`), else of
/// the copy of their file that the read entered last (`Enter`); when it ends, each record of a
/// file that the read or conversion met in two copies or more gains a sentence that names its
/// copy in the words of the counted messages: "This is the copy of door.k included at line 9 of
/// main.k." Records of files met once are left as they are.
class FileCopies {
 public:
  explicit FileCopies(zwReaderMessageList& list);
  ~FileCopies() { Finish(); }
  FileCopies(const FileCopies&) = delete;
  FileCopies& operator=(const FileCopies&) = delete;

  /// A copy of `file` that the read enters, or that the conversion knows of: `copy` names the
  /// include cards that brought it. An empty `copy` (the deck itself) is no copy.
  void Enter(std::string_view file, std::string_view copy);
  /// The same for a copy that the records name in their places alone, as the conversion's do.
  void Know(std::string_view file, std::string_view copy);
  /// Records appended from now on are of the copy that their place names, or of none.
  void StopFollowing() { list_.entered_copies.clear(); }
  /// Names the copies in the texts of the records appended since it began; then it does nothing.
  void Finish();

 private:
  zwReaderMessageList& list_;
  std::size_t first_record_;
  /// What an enclosing one had followed, which it follows again once this one is finished.
  std::size_t outer_copies_from_;
  std::map<std::string, std::uint32_t, std::less<>> outer_entered_;
  bool outer_follows_;
  bool finished_ = false;
};

/// `TQ_MSG_DIR`/CONFIG/msg_zw_quarion_reader.txt.
std::string ReaderMessageFilePath();

/// Replaces the list's definitions; when the file cannot be read, appends message 109002 instead.
bool LoadReaderMessageFile(zwReaderMessageList& list, const std::string& path);

/// Appends a finished record, its texts stripped of trailing line ends.
zwReaderMessage& AppendReaderMessage(zwReaderMessageList& list, zwReaderMessage message);

/// Appends a record without a number.
zwReaderMessage& AddRawReaderMessage(zwReaderMessageList& list, MessageLevel level,
                                     std::string_view text);

/// Appends a finished text. A warning or an error takes the default id of its level.
zwReaderMessage& AddReaderMessageText(zwReaderMessageList& list, MessageLevel level,
                                      const MessagePlace& place, std::string_view text,
                                      std::string_view solution);

/// Appends message `id`, its description filled with `arguments`.
zwReaderMessage& FormatAndAppendReaderMessage(zwReaderMessageList& list, std::uint32_t id,
                                              MessageLevel level, FormatArguments arguments,
                                              const MessagePlace& place);

template <typename... Arguments>
zwReaderMessage& AddReaderMessageAt(zwReaderMessageList& list, std::uint32_t id, MessageLevel level,
                                    const MessagePlace& place, const Arguments&... arguments) {
  return FormatAndAppendReaderMessage(list, id, level, MakeFormatArguments(arguments...), place);
}

template <typename... Arguments>
zwReaderMessage& AddReaderMessage(zwReaderMessageList& list, std::uint32_t id, MessageLevel level,
                                  std::string_view file_name, std::uint32_t line,
                                  const Arguments&... arguments) {
  return AddReaderMessageAt(list, id, level, {.fileName = file_name, .line = line}, arguments...);
}

/// Appends a message known by its text. Its id is the "ERROR CODE:" in the text, else that of the
/// first description that the text contains, else `default_id`. Without arguments the text is
/// taken as finished, so a '%' in it is safe.
zwReaderMessage& AddReaderMessageByText(zwReaderMessageList& list, std::string_view text,
                                        FormatArguments arguments, std::uint32_t default_id,
                                        MessageLevel default_level, const MessagePlace& place);

/// A message that a deck may give for many lines alike, such as an unknown keyword repeated: it is
/// told once for each key, at the first instance, and the instances behind that one are counted.
/// `Finish` then tells the count in the first one's record.
class RepeatedMessageTally {
  struct Tally;

 public:
  /// An instance that `IsFirst` counted, noted so that the reading it belongs to can be taken back.
  struct CountNote {
    Tally* tally = nullptr;
    /// It was the key's first, which its caller told.
    bool told = false;
  };

  /// True for the first instance of `key`, which the caller tells and hands to `Keep`; false for a
  /// repeat, which is counted.
  bool IsFirst(std::string_view key);
  /// The record that tells the instance for which `IsFirst` last gave true, and the argument of
  /// its description.
  void Keep(const zwReaderMessage& told, std::string_view argument);

  /// Turns the record of each key with repeats into message `counted_id`, its description filled
  /// with the first one's argument and the count of all instances, at the same level; then starts
  /// again. A record that is no longer in the list is passed over. The list is searched from its
  /// end, so that a tally finished often costs little.
  void Finish(zwReaderMessageList& list, std::uint32_t counted_id);
  /// The same for records of several numbers: each told id of `counted` becomes its counted one,
  /// and a record of any other number keeps its text.
  struct CountedId {
    std::uint32_t told = 0;
    std::uint32_t counted = 0;
  };
  void Finish(zwReaderMessageList& list, std::span<const CountedId> counted);

  /// Notes each instance that `IsFirst` counts from now on in `notes`, until it is given nullptr.
  /// The notes point into the tally, and hold until the next `Finish`.
  void NoteCountsIn(std::vector<CountNote>* notes) { notes_ = notes; }
  /// Takes back the instances of `notes`, whose messages the caller withdraws: each leaves its
  /// key's count, and a key that one of them told is told again at its next instance, which holds
  /// the count of the others. A key that later instances have joined keeps its record instead, so
  /// that they stay told (`KeepsRecord`). Those of message `kept_id`, whose records stay, are
  /// passed over.
  static void TakeBack(std::span<const CountNote> notes, std::uint32_t kept_id = 0);
  /// Whether `message` is a record that `TakeBack` of `notes` left in place.
  static bool KeepsRecord(std::span<const CountNote> notes, const zwReaderMessage& message);

 private:
  struct Tally {
    std::uint32_t id = 0;
    SharedText file_name;
    std::uint32_t line = 0;
    SharedText text;
    std::string argument;
    int count = 1;
    /// Its record was withdrawn: the next instance is told, and holds the count.
    bool withdrawn = false;
  };
  template <class CountedIdOf>
  void FinishTallies(zwReaderMessageList& list, CountedIdOf counted_id_of);

  std::map<std::string, Tally, std::less<>> tallies_;
  Tally* last_ = nullptr;
  std::vector<CountNote>* notes_ = nullptr;
};

/// Faults of fields that a deck may give on many lines alike, such as a coordinate that is no
/// number on every card of a keyword: each `key` (the field and what it holds wrong, without the
/// record) is told at its first line, and `Finish` gives the count of all in that message.
class FieldFaultTally {
 public:
  /// `counted` pairs each id told here with that of its message with a count.
  explicit FieldFaultTally(std::span<const RepeatedMessageTally::CountedId> counted)
      : counted_(counted) {}

  /// Appends message `id` at `place`, its description filled with `shown`, unless a fault of
  /// `key` is told already; an empty key is always told. The counted message takes `counted`
  /// in place of `shown` where given: the part of the text that its own words do not repeat.
  void Tell(zwReaderMessageList& list, std::uint32_t id, const MessagePlace& place,
            std::string_view key, const std::string& shown,
            MessageLevel level = MessageLevel::kError, std::string_view counted = {});
  void Finish(zwReaderMessageList& list) { told_.Finish(list, counted_); }
  /// The tally of the faults told, for `RepeatedMessageTally::NoteCountsIn`.
  RepeatedMessageTally& tally() { return told_; }

 private:
  std::span<const RepeatedMessageTally::CountedId> counted_;
  RepeatedMessageTally told_;
};

/// The number after "ERROR CODE:"; 0 when there is none.
int ExtractErrorCode(std::string_view text);

}  // namespace quarion

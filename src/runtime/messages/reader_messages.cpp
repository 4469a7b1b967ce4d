#include "runtime/messages/reader_messages.hpp"

#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_causes.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

#include <algorithm>
#include <ranges>
#include <tuple>
#include <utility>

namespace quarion {
namespace {

constexpr std::uint32_t kMessageFileMissing = 109002;

// A deck may give a message for each of its cards: a record holds its texts apart, so that it
// costs one cache line beside them.
static_assert(sizeof(zwReaderMessage) <= 64);
constexpr std::size_t kNone = std::string_view::npos;

template <class Text>
const Text& Find(const std::map<std::uint32_t, Text>& texts, std::uint32_t id) {
  static const Text kEmpty;
  const auto found = texts.find(id);
  return found == texts.end() ? kEmpty : found->second;
}

/// The text without its trailing line ends; the same text when it has none.
SharedText Trimmed(SharedText text) {
  const std::string_view trimmed = TrimTrailingLineEnds(text);
  return trimmed.size() == text.size() ? std::move(text) : SharedText(trimmed);
}

/// Removes and returns the text before the first `delimiter`, which goes too.
std::string_view TakeUntil(std::string_view& text, char delimiter) {
  const std::string_view head = text.substr(0, text.find(delimiter));
  text = Slice(text, head.size() + 1);
  return head;
}

/// Removes and returns the text before the next line that starts with a slash, the head of the
/// next entry; that slash goes too. A slash inside a line is text ("/GRNOD/NODE").
std::string_view TakeUntilEntry(std::string_view& text) {
  const std::size_t head = text.find("\n/");
  const std::string_view body = text.substr(0, head);
  text = head == kNone ? std::string_view() : Slice(text, head + 2);
  return body;
}

std::string ReadMessageText(std::string_view raw) {
  std::string text;
  for (std::string_view line : Split(raw, '\n')) {
    if (line.empty() || line.starts_with('#')) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  return std::string(TrimTrailingLineEnds(text));
}

bool DropFirstLineWith(std::string& text, std::string_view marker) {
  const std::size_t line_end = text.find('\n');
  if (line_end == kNone || text.find(marker) > line_end) return false;
  text.erase(0, line_end + 1);
  return true;
}

/// Without the head lines that name a file, block and line: the record has fields for those.
std::string WithoutHeadLines(std::string text) {
  if (DropFirstLineWith(text, Contains(text, "-- FILE") ? "-- FILE" : "-- BLOCK")) {
    DropFirstLineWith(text, "-- LINE");
  }
  return text;
}

std::uint32_t StoredId(const zwReaderMessageList& list, std::uint32_t id) {
  return id < list.idBase ? id + list.idBase : id;
}

std::uint32_t IdOfText(const ReaderMessageDefinitions& definitions, std::string_view text) {
  if (const int code = ExtractErrorCode(text)) return code;
  for (const auto& [id, description] : definitions.descriptions) {
    if (description.size() > 5 && Contains(text, description)) return id;
  }
  return 0;
}

MessageLevel LevelOfTitle(std::string_view title, MessageLevel fallback) {
  const auto has = [title](std::string word) {
    return Contains(title, word) || Contains(title, ToLower(word)) ||
           Contains(title, ToUpper(word));
  };
  if (has("Error")) return MessageLevel::kError;
  if (has("Warning")) return MessageLevel::kWarning;
  return has("Info") ? MessageLevel::kInformation : fallback;
}

zwReaderMessage& AppendInternalError(zwReaderMessageList& list) {
  return AddRawReaderMessage(list, MessageLevel::kInternalError, "Internal error");
}

/// 1 + the index of the copy of `file` that the current read or conversion calls `copy`, which it
/// then knows of; 0 for none.
std::uint32_t FindCopy(zwReaderMessageList& list, std::string_view file, std::string_view copy) {
  if (copy.empty() || file.empty()) return 0;
  for (std::size_t at = list.copies.size(); at-- > list.copies_from;) {
    if (list.copies[at].file == file && list.copies[at].copy == copy) {
      return static_cast<std::uint32_t>(at + 1);
    }
  }
  list.copies.push_back({std::string(file), std::string(copy)});
  return static_cast<std::uint32_t>(list.copies.size());
}

/// Which copy of its file a record at a line of `file` is of: the one its place names, else the
/// one of that file that the read entered last.
std::uint32_t CopyOfPlace(zwReaderMessageList& list, std::string_view file, std::string_view copy) {
  if (!list.follows_copies) return 0;
  if (!copy.empty()) return FindCopy(list, file, copy);
  if (list.entered_copies.empty()) return 0;
  const auto entered = list.entered_copies.find(file);
  return entered == list.entered_copies.end() ? 0 : entered->second;
}

/// A record at `place`, its texts stripped of trailing line ends; its file name and keyword are
/// those of the list's other records.
zwReaderMessage PlacedRecord(zwReaderMessageList& list, std::uint32_t id, MessageLevel level,
                             const MessagePlace& place, std::string_view text) {
  const std::string_view file = TrimTrailingLineEnds(place.fileName);
  return {.id = id,
          .level = level,
          .fileName = list.texts.Intern(file),
          .line = place.line,
          .copy = place.line == 0 ? 0 : CopyOfPlace(list, file, place.copy),
          .context1 = list.texts.Intern(TrimTrailingLineEnds(place.context1)),
          .context2 = TrimTrailingLineEnds(place.context2),
          .text = TrimTrailingLineEnds(text)};
}

zwReaderMessage& AppendDefined(zwReaderMessageList& list, std::uint32_t id, MessageLevel level,
                               std::string_view text, const MessagePlace& place) {
  zwReaderMessage record = PlacedRecord(list, id, level, place, text);
  // The catalogue's texts are stored stripped already.
  record.title = list.definitions->TitleOf(id);
  record.solution = list.definitions->SolutionOf(id);
  return list.emplace_back(std::move(record));
}

}  // namespace

ReaderMessageDefinitions ReaderMessageDefinitions::Parse(std::string_view file_text) {
  ReaderMessageDefinitions definitions;
  if (!file_text.starts_with('/')) TakeUntilEntry(file_text);
  else file_text.remove_prefix(1);
  while (!file_text.empty()) {
    std::string_view header = TakeUntil(file_text, '\n');
    std::string text = ReadMessageText(TakeUntilEntry(file_text));
    TakeUntil(header, '/');
    const auto number = ReadLeadingInteger(header);
    if (!number) continue;
    const auto id = static_cast<std::uint32_t>(number.value);
    const std::string_view kind = Slice(header, number.length + 1);
    if (Contains(kind, "TITLE")) {
      definitions.titles[id] = text;
    } else if (Contains(kind, "DESCRIPTION")) {
      definitions.descriptions[id] = WithoutHeadLines(std::move(text));
    } else if (Contains(kind, "SOLUTION")) {
      definitions.solutions[id] = text;
    }
  }
  return definitions;
}

std::string_view ReaderMessageDefinitions::GetMessageDescription(std::uint32_t id) const {
  return Find(descriptions, id);
}

const SharedText& ReaderMessageDefinitions::TitleOf(std::uint32_t id) const {
  return Find(titles, id);
}

const SharedText& ReaderMessageDefinitions::SolutionOf(std::uint32_t id) const {
  return Find(solutions, id);
}

std::string ReaderMessageFilePath() {
  return GetEnvironment("TQ_MSG_DIR") + "/CONFIG/msg_zw_quarion_reader.txt";
}

bool LoadReaderMessageFile(zwReaderMessageList& list, const std::string& path) {
  std::string cause;
  const std::optional<std::string> text = ReadTextFile(path, cause);
  if (!text) {
    list.push_back({.id = kMessageFileMissing,
                    .level = MessageLevel::kError,
                    .title = "** ERROR IN ENVIRONMENT",
                    .text = "Cannot open message file " + path + ": " + cause});
    return false;
  }
  list.definitions = ReaderMessageDefinitions::Parse(*text);
  return true;
}

zwReaderMessage& AppendReaderMessage(zwReaderMessageList& list, zwReaderMessage message) {
  message.fileName = list.texts.Intern(TrimTrailingLineEnds(message.fileName));
  if (message.copy == 0 && message.line != 0)
    message.copy = CopyOfPlace(list, message.fileName, {});
  message.context1 = list.texts.Intern(TrimTrailingLineEnds(message.context1));
  for (SharedText* text : {&message.context2, &message.title, &message.text, &message.solution}) {
    *text = Trimmed(std::move(*text));
  }
  return list.emplace_back(std::move(message));
}

zwReaderMessage& AddRawReaderMessage(zwReaderMessageList& list, MessageLevel level,
                                     std::string_view text) {
  return list.emplace_back(zwReaderMessage{.level = level, .text = text});
}

zwReaderMessage& AddReaderMessageText(zwReaderMessageList& list, MessageLevel level,
                                      const MessagePlace& place, std::string_view text,
                                      std::string_view solution) {
  const bool is_numbered = level == MessageLevel::kWarning || level == MessageLevel::kError;
  zwReaderMessage record = PlacedRecord(
      list, is_numbered ? kReaderMessageIdBase + DefaultMessageId(level) : 0, level, place, text);
  // A host's advice is one of a few, given to many notes alike.
  record.solution = list.texts.Intern(TrimTrailingLineEnds(solution));
  return list.emplace_back(std::move(record));
}

zwReaderMessage& FormatAndAppendReaderMessage(zwReaderMessageList& list, std::uint32_t id,
                                              MessageLevel level, FormatArguments arguments,
                                              const MessagePlace& place) {
  if (!list.definitions) return AppendInternalError(list);
  id = StoredId(list, id);
  return AppendDefined(list, id, level,
                       VPrintf(list.definitions->GetMessageDescription(id), arguments), place);
}

zwReaderMessage& AddReaderMessageByText(zwReaderMessageList& list, std::string_view text,
                                        FormatArguments arguments, std::uint32_t default_id,
                                        MessageLevel default_level, const MessagePlace& place) {
  if (!list.definitions) return AppendInternalError(list);
  const std::string formatted = arguments.empty() ? std::string() : VPrintf(text, arguments);
  const std::string_view own_text = arguments.empty() ? text : std::string_view(formatted);
  const std::uint32_t id = IdOfText(*list.definitions, text);
  if (id == 0) {
    return AppendDefined(list, StoredId(list, default_id), default_level, own_text, place);
  }

  // The arguments were meant for the caller's text, so they fill the description only if it agrees.
  const std::string_view description = list.definitions->GetMessageDescription(id);
  const bool agrees = !description.empty() && FormatSignature(description) ==
                                                  (arguments.empty() ? "" : FormatSignature(text));
  const MessageLevel level = LevelOfTitle(list.definitions->GetMessageTitle(id), default_level);
  if (!agrees) return AppendDefined(list, id, level, own_text, place);
  return AppendDefined(list, id, level, VPrintf(description, arguments), place);
}

bool RepeatedMessageTally::IsFirst(std::string_view key) {
  const auto [found, is_new] = tallies_.try_emplace(std::string(key));
  Tally& tally = found->second;
  const bool is_first = is_new || std::exchange(tally.withdrawn, false);
  if (!is_new) ++tally.count;
  last_ = is_first ? &tally : nullptr;
  if (notes_) notes_->push_back({&tally, is_first});
  return is_first;
}

void RepeatedMessageTally::Keep(const zwReaderMessage& told, std::string_view argument) {
  if (last_ == nullptr) return;
  last_->id = told.id;
  last_->file_name = told.fileName;
  last_->line = told.line;
  last_->text = told.text;
  last_->argument = argument;
  last_ = nullptr;
}

void RepeatedMessageTally::TakeBack(std::span<const CountNote> notes, std::uint32_t kept_id) {
  for (const CountNote& note : notes) {
    if (kept_id != 0 && note.tally->id == kept_id) continue;
    --note.tally->count;
  }
  // Whether instances of the key are left once all of the reading's are taken back.
  for (const CountNote& note : notes) {
    if (note.told && note.tally->count == 0) note.tally->withdrawn = true;
  }
}

bool RepeatedMessageTally::KeepsRecord(std::span<const CountNote> notes,
                                       const zwReaderMessage& message) {
  return std::ranges::any_of(notes, [&message](const CountNote& note) {
    const Tally& tally = *note.tally;
    return note.told && !tally.withdrawn && tally.id == message.id && tally.line == message.line &&
           std::string_view(tally.file_name) == std::string_view(message.fileName) &&
           std::string_view(tally.text) == std::string_view(message.text);
  });
}

void RepeatedMessageTally::Finish(zwReaderMessageList& list, std::uint32_t counted_id) {
  FinishTallies(list, [counted_id](std::uint32_t) { return counted_id; });
}

void RepeatedMessageTally::Finish(zwReaderMessageList& list, std::span<const CountedId> counted) {
  FinishTallies(list, [&list, counted](std::uint32_t told) -> std::uint32_t {
    for (const CountedId& pair : counted) {
      if (StoredId(list, pair.told) == told) return pair.counted;
    }
    return 0;
  });
}

void FieldFaultTally::Tell(zwReaderMessageList& list, std::uint32_t id, const MessagePlace& place,
                           std::string_view key, const std::string& shown, MessageLevel level,
                           std::string_view counted) {
  if (key.empty()) {
    AddReaderMessageAt(list, id, level, place, shown);
    return;
  }
  if (!told_.IsFirst(Printf("%u %s", StoredId(list, id), key))) return;
  told_.Keep(AddReaderMessageAt(list, id, level, place, shown),
             counted.empty() ? std::string_view(shown) : counted);
}

template <class CountedIdOf>
void RepeatedMessageTally::FinishTallies(zwReaderMessageList& list, CountedIdOf counted_id_of) {
  // Several faults may be told on one line, each with a count of its own.
  std::map<std::tuple<std::string_view, std::uint32_t, std::string_view>, const Tally*> repeated;
  for (const auto& [key, tally] : tallies_) {
    if (tally.count > 1 && tally.id != 0 && !tally.withdrawn) {
      repeated.try_emplace({tally.file_name, tally.line, tally.text}, &tally);
    }
  }
  if (!repeated.empty() && list.definitions) {
    // From the end: the records of the read that is finishing are the last.
    for (zwReaderMessage& message : std::ranges::reverse_view(list)) {
      const auto found = repeated.find({message.fileName, message.line, message.text});
      if (found == repeated.end()) continue;
      const Tally& tally = *found->second;
      if (message.id != tally.id) continue;
      const std::uint32_t counted_id = counted_id_of(tally.id);
      if (counted_id == 0) continue;
      const std::uint32_t id = StoredId(list, counted_id);
      const std::string argument = tally.argument;
      const int count = tally.count;
      repeated.erase(found);
      message = {.id = id,
                 .level = message.level,
                 .fileName = std::move(message.fileName),
                 .line = message.line,
                 .copy = message.copy,
                 .context1 = std::move(message.context1),
                 .context2 = std::move(message.context2),
                 .title = list.definitions->TitleOf(id),
                 .text = Printf(list.definitions->GetMessageDescription(id), argument, count),
                 .solution = list.definitions->SolutionOf(id)};
      if (repeated.empty()) break;
    }
  }
  tallies_.clear();
  last_ = nullptr;
  if (notes_) notes_->clear();
}

FileCopies::FileCopies(zwReaderMessageList& list)
    : list_(list),
      first_record_(list.size()),
      outer_copies_from_(list.copies_from),
      outer_entered_(std::exchange(list.entered_copies, {})),
      outer_follows_(std::exchange(list.follows_copies, true)) {
  // The records of earlier reads name no copy any more.
  if (!outer_follows_) list_.copies.clear();
  list_.copies_from = list_.copies.size();
}

void FileCopies::Enter(std::string_view file, std::string_view copy) {
  if (finished_ || copy.empty()) return;
  const std::uint32_t found = FindCopy(list_, file, copy);
  list_.entered_copies.insert_or_assign(std::string(file), found);
}

void FileCopies::Know(std::string_view file, std::string_view copy) {
  if (!finished_) FindCopy(list_, file, copy);
}

void FileCopies::Finish() {
  if (std::exchange(finished_, true)) return;
  // A file met in one copy is known by its name alone.
  std::map<std::string_view, int> copies_of_file;
  for (std::size_t at = list_.copies_from; at < list_.copies.size(); ++at) {
    ++copies_of_file[list_.copies[at].file];
  }
  for (std::size_t index = first_record_; index < list_.size(); ++index) {
    zwReaderMessage& message = list_[index];
    const std::uint32_t copy = std::exchange(message.copy, 0);
    if (copy <= list_.copies_from || copy > list_.copies.size()) continue;
    const zwReaderMessageList::FileCopy& named = list_.copies[copy - 1];
    if (copies_of_file[named.file] < 2) continue;
    const std::string_view text = message.text;
    // A counted message whose roll names this copy at this line says it already, as does one
    // that tells a repeat in a later copy.
    if (Contains(text, Printf("%u (%s", message.line, named.copy)) ||
        Contains(text, "this copy is " + named.copy))
      continue;
    message.text = Printf("%s%sThis is the copy of %s %s.", text,
                          text.empty() || text.ends_with('.') ? " " : ". ", named.file, named.copy);
  }
  list_.copies_from = outer_copies_from_;
  list_.entered_copies = std::move(outer_entered_);
  list_.follows_copies = outer_follows_;
  if (!outer_follows_) list_.copies.clear();
}

std::string TextWithinCap(std::string_view text, std::size_t cap) {
  if (text.size() <= cap) return std::string(text);
  // The mark's count has at most as many digits as the text's length.
  const auto mark = [](std::size_t more) {
    return " [cut: " + std::to_string(more) + " more characters]";
  };
  const std::size_t room = cap - std::min(cap, mark(text.size()).size());
  std::size_t end = text.rfind(' ', room);
  if (end == std::string_view::npos || end == 0) {
    // One word longer than the room: cut it, though never inside a character of several bytes.
    end = room;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end)) + mark(text.size() - end);
}

int ExtractErrorCode(std::string_view text) {
  constexpr std::string_view kMarker = "ERROR CODE:";
  const std::size_t marker = text.find(kMarker);
  if (marker == kNone) return 0;
  std::string_view code = Slice(text, marker + kMarker.size() + 1);
  return LeadingInt(TakeUntil(code, ' '));
}

}  // namespace quarion

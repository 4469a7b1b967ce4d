#include "reader/dyna/lines/line_reader.hpp"

#include <algorithm>
#include <stdexcept>

#include "reader/dyna/lines/assembly_comments.hpp"
#include "reader/dyna/includes/include_keywords.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::string_view kCipherEnd = "END PGP MESSAGE";
constexpr std::string_view kCipherStart = "BEGIN PGP MESSAGE";
/// What some editors write at the head of a file in UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The letter that any line which begins an enciphered block holds.
constexpr char kCipherMark = kCipherStart[0];

/// Makes the next line of the current file current, whatever it is; false at the end of the file.
/// `may_begin_cipher` is false for a line that cannot begin an enciphered block.
bool ReadRawLine(DynaReadState& state, bool& may_begin_cipher) {
  NOXInputFile& input = *state.file().input;
  const bool is_first = input.GetPosition().offset == 0;
  const std::optional<std::string_view> line = input.ReadLine(kCipherMark, may_begin_cipher);
  if (!line) {
    state.line.Set({});
    if (!input.HasFailed()) return false;
    throw DynaReadStopped({.fileName = input.display_name(), .line = input.line_number()},
                          Printf("The file %s is damaged or incomplete", input.display_name()));
  }
  std::string_view text = *line;
  if (is_first && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  while (text.ends_with('\t') || text.ends_with('\r')) text.remove_suffix(1);
  // The card readers see the same keyword there, so that no trailer line is taken for a card.
  state.line.Set(IsDynaDeckTrailer(text) ? "*END" : text);
  return true;
}

/// False in the deck itself.
bool PopDynaIncludeFile(DynaReadState& state) {
  if (state.open_includes.size() == 1) return false;
  state.line.Set({});
  if (const DynaIncludeFile& file = state.file(); !file.holds_data) {
    // At the card that named it, in the copy of the file that holds that card.
    const MessagePlace place = {.context1 = file.named_by,
                                .fileName = file.named_in,
                                .line = file.named_on_line,
                                .copy = state.open_includes.end()[-2].copy};
    state.empty_include_places.Add(file.identity, place);
    if (state.empty_includes.IsFirst(file.identity)) {
      const zwReaderMessage& told =
          AddDynaMessage(DynaMessage::kEmptyInclude, place, file.written_name,
                         MessageLevel::kWarning);
      state.empty_includes.Keep(told, told.text);
      state.empty_include_places.Keep(file.identity, told);
      state.empty_include_identities.insert(file.identity);
    }
  }
  state.open_includes.pop_back();
  return true;
}

bool StartsCommentBlock(std::string_view line) {
  return Contains(line, "$$<Vexlor_") || Contains(line, "CONNECTORS_XML_INFO_START") ||
         Contains(line, "IDRULES_XML_INFO_START");
}

/// The number after "Version", or after the colon that follows it; 0 when there is none.
double WriterVersion(std::string_view line) {
  constexpr std::string_view kWord = "Version";
  const std::size_t word = line.find(kWord);
  if (word == line.npos) return 0;
  line.remove_prefix(word + kWord.size());
  const std::size_t colon = line.find(':');
  return LeadingReal(colon == line.npos || colon == 0 ? line : line.substr(colon + 1));
}

// Each of the three tells whether the current line is to be handed out.

bool InterpretComment(DynaReadState& state, DynaComments comments) {
  const std::string_view text = state.line.text();
  if (StartsCommentBlock(text)) return false;
  if (IsDynaRecordComment(text)) {
    ReadDynaAssemblyComment(state);
    return false;
  }
  // What stands between the file names of an include keyword belongs to no other keyword.
  if (state.file().open_keyword) return false;
  if (comments == DynaComments::kHandOut) return true;

  const bool is_header = text.starts_with("$$") && !text.starts_with("$$$");
  if (is_header && state.writer_version == 0) state.writer_version = WriterVersion(text);
  if (!is_header && text != "$" && state.keeps_comments) state.comments.Append(text);
  return false;
}

bool InterpretKeyword(DynaReadState& state) {
  DynaLine& line = state.line;
  state.skip_mode = false;
  state.file().open_keyword.reset();
  state.file().keyword_read = true;

  // A remark is no part of the name, and its signs and words are no format marks or options.
  line.Set(line.text().substr(0, line.text().find('$')));
  const bool is_include = !state.past_deck_end && StartsWithIgnoringCase(line.text(), "*INCLUDE");
  is_include ? line.ToUpperCase() : line.Keep();
  AssignDynaKeywordName(state.keyword_name, line.text());
  state.keeps_comments = line.text().starts_with("*PARAMETER");
  if (state.keeps_comments) state.comments.Release();
  return !is_include || !ReadDynaIncludeKeyword(state);
}

bool InterpretData(DynaReadState& state) {
  if (!state.file().open_keyword) [[likely]]
    return !state.skip_mode;
  if (state.line.IsDataLine() && !state.line.IsBlank()) ContinueDynaIncludeKeyword(state);
  return false;
}

}  // namespace

bool ReadNextDynaLine(DynaReadState& state, DynaComments comments) {
  DynaLine& line = state.line;
  bool is_enciphered = false;
  while (!state.at_end) {
    bool may_begin_cipher;
    if (!ReadRawLine(state, may_begin_cipher)) {
      state.at_end = !PopDynaIncludeFile(state);
      is_enciphered = false;
      continue;
    }
    // Settled at the file's first line of data: the test costs a look at every byte.
    if (bool& holds_data = state.file().holds_data; !holds_data) [[unlikely]]
      holds_data = !line.IsComment() && !line.IsBlank();
    // An enciphered block that lacks its last line ends at the next keyword.
    if (is_enciphered && !line.IsKeyword()) {
      is_enciphered = !Contains(line.text(), kCipherEnd);
    } else if (may_begin_cipher && IsCryptedBlockStart(line.text())) {
      is_enciphered = true;
    } else if (line.IsComment()) {
      if (InterpretComment(state, comments)) return true;
    } else if (line.IsKeyword() ? InterpretKeyword(state) : InterpretData(state)) {
      line.DetectFreeFormat();
      return true;
    } else {
      is_enciphered = false;
    }
  }
  return false;
}

bool ReadDynaCardOfThisFile(DynaReadState& state) {
  NOXInputFile& input = *state.file().input;
  bool may_begin_cipher;
  for (NOXFilePosition start = input.GetPosition(); ReadRawLine(state, may_begin_cipher);
       start = input.GetPosition()) {
    if (state.line.IsKeyword()) {
      state.line.Set({});
      input.SetPosition(start);
      return false;
    }
    if (!TrimLeft(state.line.text(), " ").starts_with('$')) {
      state.line.DetectFreeFormat();
      return true;
    }
    if (IsDynaRecordComment(state.line.text())) ReadDynaAssemblyComment(state);
  }
  return false;
}

void PassDynaBlankLines(DynaReadState& state) {
  if (state.skip_mode || state.file().open_keyword) return;
  std::string_view last;
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  if (state.file().input->TakeBlankLines(is_blank, last) != 0) state.line.Set(last);
}

DynaPassedKeywords PassDynaLinesUpToKeyword(DynaReadState& state, std::string_view name) {
  DynaPassedKeywords passed;
  bool may_begin_cipher;
  while (ReadRawLine(state, may_begin_cipher)) {
    if (!state.line.IsKeyword()) continue;
    const std::string_view text = state.line.text();
    if (EqualsIgnoringCase(DynaKeywordNamePart(text.substr(0, text.find('$'))), name)) {
      passed.found = true;
      return passed;
    }
    ++passed.count;
    if (passed.keywords.IsFull()) {
      passed.keywords.Count();
    } else {
      passed.keywords.Add(0, state.file().input->display_name(),
                          static_cast<std::uint32_t>(state.file().input->line_number()),
                          DynaKeywordNamePart(text.substr(0, text.find('$'))), state.file().copy);
    }
  }
  return passed;
}

void ReadDynaEndKeyword(DynaReadState& state) {
  if (PopDynaIncludeFile(state)) {
    ReadNextDynaLine(state);
  } else {
    // What stands after the deck's *END is no part of the model: an include named there would
    // otherwise be opened, and a missing one reported as an error.
    state.past_deck_end = true;
    while (ReadNextDynaLine(state)) state.comments.Release();
  }
}

std::string_view DynaKeywordNamePart(std::string_view line) {
  // The solver reads a keyword's name up to the first blank; a format mark may end it.
  std::string_view name = line.substr(0, std::ranges::find_if(line, IsSpace) - line.begin());
  if (name.ends_with('%') || name.ends_with('-') || name.ends_with('+')) name.remove_suffix(1);
  return name;
}

std::string_view DynaWordsBehindName(std::string_view line) {
  const std::size_t blank = std::ranges::find_if(line, IsSpace) - line.begin();
  return Trim(line.substr(blank));
}

void TellDynaWordsBehindName(DynaReadState& state) {
  // Pre-processors head their keywords so; the solver passes over it.
  static constexpr std::string_view kWritersRemarks[] = {"(ten nodes format)"};
  const std::string_view words = DynaWordsBehindName(state.line.text());
  if (words.empty() || (words.size() == 1 && Contains("+%-", words))) return;
  // The words of a comment keyword are its own.
  if (StartsWithIgnoringCase(state.keyword_name, "*COMMENT")) return;
  if (std::ranges::any_of(kWritersRemarks, [words](std::string_view remark) {
        return EqualsIgnoringCase(words, remark);
      })) {
    return;
  }
  if (!state.words_behind_names_told.insert(ToUpper(words)).second) return;
  AddDynaMessage(DynaMessage::kWordsBehindName, state.Place(),
                 Printf("\"%s\" behind %s", words, state.keyword_name), MessageLevel::kInformation);
}

std::size_t CopyDynaKeywordName(std::string_view line, char* name) {
  const std::string_view part = DynaKeywordNamePart(line);
  std::ranges::copy(part, name);
  return part.size();
}

void AssignDynaKeywordName(std::string& name, std::string_view line) {
  name.resize(line.size());
  name.resize(CopyDynaKeywordName(line, name.data()));
}

std::string DynaKeywordName(std::string_view line) {
  std::string name;
  AssignDynaKeywordName(name, line);
  return name;
}

}  // namespace quarion

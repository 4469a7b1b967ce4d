#include "reader/dyna/dispatcher.hpp"

#include <limits>
#include <optional>

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/includes/include_keywords.hpp"
#include "reader/dyna/includes/include_offsets.hpp"
#include "reader/dyna/keywords/control_keywords.hpp"
#include "reader/dyna/keywords/key_reader.hpp"
#include "reader/dyna/keywords/keyword_classifier.hpp"
#include "reader/dyna/lines/field_readers.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "reader/dyna/lines/unsupported_data.hpp"
#include "reader/dyna/mesh/mesh_keywords.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using enum DynaKeywordCode;
using KeywordReader = void (*)(DynaReadState&);

/// Null for the keywords that are read through descriptors.
KeywordReader OwnReaderOf(DynaKeywordCode code) {
  switch (code) {
    case kParameterDuplication:
      return ReadDynaParameterDuplicationKeyword;
    case kTitle:
      return ReadDynaTitleKeyword;
    case kKeyword:
      return ReadDynaKeywordCardOptions;
    case kEnd:
      return ReadDynaEndKeyword;
    case kIncludePath:
      return ReadDynaIncludePathKeyword;
    case kNode:
      return ReadDynaNodeKeyword;
    case kBeam:
      return ReadDynaBeamKeyword;
    case kDiscrete:
      return ReadDynaDiscreteKeyword;
    case kSph:
      return ReadDynaSphKeyword;
    case kSeatbelt:
      return ReadDynaSeatbeltKeyword;
    case kShell:
      return ReadDynaShellKeyword;
    case kShellComposite:
      return ReadDynaShellCompositeKeyword;
    case kTShell:
      return ReadDynaTShellKeyword;
    case kSolid:
      return ReadDynaSolidKeyword;
    case kPlotel:
      return ReadDynaPlotelKeyword;
    case kParameter:
      return ReadDynaParameterKeyword;
    case kIncludeTransform:
      return ReadDynaIncludeTransformKeyword;
    default:
      return nullptr;
  }
}

DynaKeywordCode ClassifyKeywordLine(DynaReadState& state, std::string_view text) {
  // Bounded, so that a deck of ever new keyword lines costs no more than a look-up each.
  constexpr std::size_t kMostLines = 4096;
  const int version = state.options.deck_version;
  if (state.keyword_codes_version != version) {
    state.keyword_codes.clear();
    state.keyword_codes_version = version;
  }
  if (const auto known = state.keyword_codes.find(text); known != state.keyword_codes.end())
    return known->second;
  const DynaKeywordCode code = ClassifyDynaKeyword(text, version);
  if (state.keyword_codes.size() < kMostLines) state.keyword_codes.emplace(text, code);
  return code;
}

bool IsSwitchedOff(const DynaReadState& state, DynaKeywordCode code) {
  const DynaReaderOptions& options = state.options;
  if (code != kUnclassified) return options.SkipsType(GetDynaKeywordCategory(code));
  if (options.skip_tokens.empty()) return false;
  const std::string line = ToUpper(state.line.text());
  return std::ranges::any_of(Split(line, '_'), [&](std::string_view token) {
    return options.skip_tokens.contains(token.substr(0, token.find(' ')));
  });
}

void SkipKeyword(DynaReadState& state) {
  state.skip_mode = true;
  ReadNextDynaLine(state);
}

/// Whether all lines behind the first entity of a keyword count as surplus, when those are checked.
bool AllowsUnsupportedFieldCheck(std::string_view name) {
  constexpr std::string_view kAlwaysReadWhole[] = {
      "*ELEMENT",
      "*INTEGRATION_",
      "*DEFINE_STOCHASTIC_VARIATION",
      "*MAT_ADD_",
      "*DEFINE_ELEMENT_",
      "*DEFINE_CONNECTION_PROPERTIES",
      "*CONSTRAINED_JOINT_STIFFNESS",
  };
  return std::ranges::none_of(kAlwaysReadWhole, [name](std::string_view start) {
    return StartsWithIgnoringCase(name, start);
  });
}

/// False, with the line still current, when nothing can be made of the keyword.
bool ReadGenericDynaKeyword(DynaReadState& state, DynaKeywordCode code) {
  if (!state.reader) state.reader = std::make_shared<DynaKeyReader>(state.model);
  const DynaKeywordLine keyword{
      .text = state.line.text(),
      .name = state.keyword_name,
      .is_part = code == kPart,
      .format = state.line.format(),
      .include_id = state.include_id(),
      .line = state.file().input->line_number(),
      .copy = state.file().copy,
  };
  const DynaKeywordEntry* entry = state.reader->AnalyseKeywordLine(keyword);
  if (!entry) return false;
  if (code == kUnclassified) TellDynaWordsBehindName(state);
  if (state.options.SkipsType(entry->type)) {
    SkipKeyword(state);
    return true;
  }
  const bool only_first = state.options.check_unsupported_fields_lines &&
                          AllowsUnsupportedFieldCheck(state.keyword_name);
  const MessagePlace place = state.Place();
  if (state.reader->ReadKeyword(*state.file().input, only_first) == 0) {
    if (!state.reader->EndedBeforeFirstCard()) return false;
    // A keyword that is read, at the end of its file: a file cut short gives it no card.
    AddDynaMessage(DynaMessage::kKeywordEndsFile, place, state.keyword_name);
    ++state.model.unread_instances;
    ReadNextDynaLine(state);
    return true;
  }
  ReadNextDynaLine(state);
  ReportUnsupportedDynaDataLines(state);
  return true;
}

/// The families of keywords whose first field is the id of what they define, and its kind; a
/// keyword that is not read and of none of them keeps nothing. The first field of a *NODE_ or
/// *PART_ keyword names a node or part that another card defines, and a material that is not
/// listed is read.
struct UnreadFamily {
  std::string_view start;
  RefusedRecordKind kind;
  int type_code;
};
constexpr UnreadFamily kUnreadFamilies[] = {
    {"*ELEMENT_", RefusedRecordKind::kElement, type_code::kElement},
    {"*SET_", RefusedRecordKind::kOther, type_code::kSets},
    {"*DEFINE_CURVE", RefusedRecordKind::kOther, type_code::kCurve},
    {"*DEFINE_TABLE", RefusedRecordKind::kOther, type_code::kCurve},
    {"*DEFINE_FUNCTION", RefusedRecordKind::kOther, type_code::kCurve},
    {"*DEFINE_COORDINATE", RefusedRecordKind::kOther, type_code::kSystem},
    {"*DEFINE_VECTOR", RefusedRecordKind::kOther, type_code::kVector},
    {"*DEFINE_BOX", RefusedRecordKind::kOther, type_code::kBox},
    {"*SECTION_", RefusedRecordKind::kOther, type_code::kProperty},
};

/// Keeps the id that the first card of a keyword that is not read gives in its first field, so
/// that a card that names it is told where it may stand: a title card comes before it.
void NoteUnreadCard(DynaReadState& state, const std::string& name, std::uint32_t include_id,
                    const LeadingDataLines& leading, DynaFieldFormat format) {
  const auto family = std::ranges::find_if(
      kUnreadFamilies, [&](const UnreadFamily& each) { return name.starts_with(each.start); });
  const std::size_t card = name.ends_with("_TITLE") ? 1 : 0;
  if (family == std::end(kUnreadFamilies) || leading.count <= card) return;
  const std::string_view text = leading.texts[card];
  const std::size_t width = format == DynaFieldFormat::kLong              ? 20
                            : family->kind == RefusedRecordKind::kElement ? 8
                                                                          : 10;
  const std::size_t comma = text.find(',');
  const std::optional<std::int64_t> id =
      ParseInteger(Trim(text.substr(0, comma != text.npos ? comma : width)));
  if (!id || *id <= 0 || *id > std::numeric_limits<std::int32_t>::max()) return;
  const auto own_id = static_cast<std::uint32_t>(*id);
  state.model.refused_records.Add(
      {.id = DynaModelId(state.model, include_id, own_id, family->type_code, name),
       .include_id = include_id,
       .line = leading.lines[card],
       .kind = family->kind,
       .keyword = name,
       .not_read = true});
}

void DispatchKeywordLine(DynaReadState& state) {
  DynaLine& line = state.line;
  line.SetFormat(FindDynaFormatMark(line.text()).value_or(state.file().field_format));
  DynaKeywordCode code = ClassifyKeywordLine(state, line.text());
  if (code == kUnclassified && Contains(ToLower(line.text()), "%occinfo")) code = kOccurrenceInfo;
  if (IsSwitchedOff(state, code)) return SkipKeyword(state);
  if (code == kUnclassified && IsDynaCaseBegin(state)) return ReadDynaCaseKeywords(state);
  if (code == kUnclassified && IsDynaCaseDefinition(state)) return ReadDynaCaseDefinitions(state);
  // The options of *KEYWORD stand behind its name, and its reader reads them.
  if (code != kKeyword && code != kUnclassified && code != kOccurrenceInfo)
    TellDynaWordsBehindName(state);
  // The file of a binary transform is no deck: its cards are read and kept, and it is not opened.
  const bool is_binary_transform =
      code == kIncludeTransform && state.keyword_name == "*INCLUDE_TRANSFORM_BINARY";
  if (const KeywordReader read = is_binary_transform ? nullptr : OwnReaderOf(code))
    return read(state);

  MessagePlace place = state.Place();
  if (ReadGenericDynaKeyword(state, code)) return;
  // The keyword that is not read goes by its line as the deck has it: words behind its name keep
  // their blanks, which the name of a keyword that is read drops.
  std::string_view text = line.text();
  text = text.substr(0, text.find_last_not_of(" \t\r") + 1);
  place.context1 = text;
  // Told at its first instance; the read's end tells how many there were.
  ++state.model.unread_instances;
  const std::string name = ToUpper(state.keyword_name);
  DynaReadState::UnreadInstances& instances = state.unread_instances[name];
  if (state.unsupported_keywords.IsFirst(name)) {
    // A keyword that is read, named with an option that it does not have, is told so.
    const std::string_view option = state.reader ? state.reader->RefusedOption() : "";
    zwReaderMessage& told =
        option.empty() ? AddDynaMessage(DynaMessage::kUnsupportedKeyword, place, text)
                       : AddDynaMessage(DynaMessage::kUnknownKeywordOption, place,
                                        std::string(text) + ", as " + std::string(option) +
                                            " is no option that *" +
                                            state.reader->KeywordWithoutOption() + " is read with");
    state.unsupported_keywords.Keep(told, text);
    instances.record = GetDynaReaderMessages().size() - 1;
  }
  // The place's texts are the current line's, which the skip replaces.
  const std::string file(place.fileName), copy(place.copy);
  const std::uint32_t line_number = place.line;
  const std::uint32_t include_id = state.include_id();
  const DynaFieldFormat format = line.format();
  LeadingDataLines leading;
  const std::size_t data_lines = SkipUnsupportedDynaKeyword(state, nullptr, &leading);
  NoteUnreadCard(state, name, include_id, leading, format);
  instances.data_lines += data_lines;
  if (instances.lines.IsFull()) {
    instances.lines.Count();
  } else {
    instances.lines.Add(0, file, line_number, data_lines == 0 ? "" : DataLinesOf(data_lines), copy);
  }
}

}  // namespace

void DispatchDynaKeyword(DynaReadState& state) {
  if (state.at_end) return;
  if (!state.line.IsKeyword()) {
    // Data that stands under no keyword, as at the head of an include, is read by nothing.
    UnreadDataLines unread;
    unread.Note(state);
    SkipUnsupportedDynaKeyword(state, &unread);
    unread.Tell();
    return;
  }
  const std::uint32_t last = state.reader ? state.reader->last_read_order() : 0;
  DispatchKeywordLine(state);
  // A keyword that filed nothing parts the instances around it (a table from the curves that
  // follow it only where nothing stands between).
  if (last == 0 || state.reader->last_read_order() != last) return;
  std::vector<std::uint32_t>& between = state.model.keywords_between;
  if (between.empty() || between.back() != last) between.push_back(last);
}

}  // namespace quarion

#include "reader/dyna/keywords/key_reader.hpp"

#include "reader/dyna/includes/include_offsets.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "reader/dyna/includes/include_offsets.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr std::string_view kTitleOption = "LSD_TitleOpt";

/// A view of the descriptor's name, or of `made` where the stem is made for the instance.
std::string_view DefaultTitleStem(const NOXPreObject& instance, const KdDescriptor_t& descriptor,
                                  std::string& made) {
  const std::string& kind = instance.GetKernelFullType();
  if (kind == "/COMMENT/COMMENT") {
    const std::string* word = instance.FindValue<std::string>("commentkeyword");
    return made = word ? ToLower(Replaced(*word, "*", "")) : "comment";
  }
  if (kind == "/PERTURBATION/DEFINE_STOCHASTIC_VARIATION" ||
      kind == "/PERTURBATION/DEFINE_STOCHASTIC_VARIATION_PROPERTIES") {
    return made = ToLower(kind.substr(kind.rfind('/') + 1));
  }
  if (kind == "/CONSTRAINT/CONSTRAINED_INTERPOLATION_SPOTWELD" ||
      kind == "/CONSTRAINT/CONSTRAINED_SPR3") {
    return "constraint";
  }
  return descriptor.getName();
}

}  // namespace

DynaKeyReader::DynaKeyReader(DynaModel& model)
    : model_(model), entries_(model.kernel), factory_(model.keywords, &model.parameters) {}

std::optional<std::string_view> DynaKeyReader::ReadLine(bool /*follow_end*/, bool skip_comments) {
  MarkLineStart();
  while (const std::optional<std::string_view> line = ReadPhysicalLine()) {
    if (IsDynaDeckTrailer(*line)) return "*END";
    if (!skip_comments || !syntax_.IsCommentLine(*line)) return line;
  }
  return std::nullopt;
}

MessagePlace DynaKeyReader::Place() const {
  const NOXInputFile& file = *GetCurrentFile();
  return {written_name_, file.last_line(), file.display_name(), file.line_number(), copy_};
}

std::uint32_t DynaKeyReader::ModelId(std::uint32_t id) const {
  return DynaModelId(model_, include_id_, id, keyword_type(), name_);
}

void DynaKeyReader::Display(ReadSeverity severity, std::string_view text) {
  const MessageLevel level = severity == ReadSeverity::kInformation ? MessageLevel::kInformation
                             : severity == ReadSeverity::kWarning   ? MessageLevel::kWarning
                                                                    : MessageLevel::kError;
  AddDynaMessageText(level, Place(), text);
}

void DynaKeyReader::ReportUnexpectedData(ReadText what, const std::string& text,
                                         std::uint32_t instance_id) const {
  const bool is_unread = what == ReadText::kUnreadData;
  RepeatedMessageTally& tally = is_unread ? unread_data_ : unexpected_fields_;
  CountedInstances& places = is_unread ? unread_data_places_ : unexpected_field_places_;
  zwReaderMessageList& messages = GetDynaReaderMessages();
  places.Add(name_, Place(), ModelId(instance_id));
  if (!tally.IsFirst(name_)) return;
  AddDynaMessageText(MessageLevel::kWarning, Place(), text);
  tally.Keep(messages.back(), text);
  places.Keep(name_, messages.back());
}

void DynaKeyReader::TellFieldFaultCounts() {
  zwReaderMessageList& messages = GetDynaReaderMessages();
  field_faults_.Finish(messages);
  const auto finish = [&](RepeatedMessageTally& tally, CountedInstances& places,
                          DynaMessage counted) {
    places.Finish(messages, [&] { tally.Finish(messages, static_cast<std::uint32_t>(counted)); });
  };
  finish(unread_data_, unread_data_places_, DynaMessage::kRepeatedUnreadData);
  finish(unexpected_fields_, unexpected_field_places_, DynaMessage::kRepeatedUnexpectedField);
}

const DynaKeywordEntry* DynaKeyReader::AnalyseKeywordLine(const DynaKeywordLine& keyword) {
  line_ = TrimRight(keyword.text);
  written_name_ = keyword.name;
  name_ = keyword.name;
  str_to_upper(name_);
  include_id_ = keyword.include_id;
  copy_ = keyword.copy;
  keyword_line_ = keyword.line;
  keyword_ = AnalyseName(keyword.is_part);
  sizes_ = keyword_.entry ? &sizes_by_keyword_[keyword_.entry] : nullptr;
  if (keyword_.entry) {
    cards_.emplace(*this, syntax_, model_.kernel->getProfileIndex(), keyword.format,
                   model_.parameters);
    // Decks leave out an instance's trailing cards, which then take their defaults.
    cards_->SetTrailingCardsOptional(true);
    cards_->SetCardLines(&model_.card_lines);
  }
  return keyword_.entry;
}

DynaKeywordAnalysis DynaKeyReader::AnalyseName(bool is_part) {
  // Bounded, so that a deck of ever new names costs no more than a look-up each.
  constexpr std::size_t kMostNames = 4096;
  analysis_key_.assign(name_).push_back(is_part ? '1' : '0');
  if (const auto known = analyses_.find(analysis_key_); known != analyses_.end())
    return known->second;
  analysed_name_.assign(name_, std::min<std::size_t>(name_.size(), 1));
  const DynaKeywordAnalysis analysis = entries_.Analyse(analysed_name_, is_part);
  if (analyses_.size() < kMostNames) analyses_.emplace(analysis_key_, analysis);
  return analysis;
}

std::size_t DynaKeyReader::ReadKeyword(NOXInputFile& file, bool only_first) {
  // A fault that the keyword's cards repeat is told once for them, with its count, when the read
  // ends (DynaReadState): a deck may give one keyword in many blocks.
  return ReadInstances(file, only_first);
}

std::size_t DynaKeyReader::ReadInstances(NOXInputFile& file, bool only_first) {
  Attach(&file);
  no_cipher_before_ = no_mass_run_before_ = 0;
  ended_before_first_card_ = false;
  if (keyword_.entry->type == type_code::kComment) {
    File(ReadCommentKeyword());
    return 1;
  }
  if (keyword_.entry->format->cards.empty()) {
    File(CreateInstance());
    return 1;
  }
  for (std::size_t count = 0;; ++count) {
    const std::int64_t start = offset();
    cards_->TakeRefusedId();
    cards_->TakeRefusedField();
    refused_id_ = false;
    PreObjectPtr instance = ReadKeywordInstance(/*is_first=*/count == 0);
    const bool took_lines = offset() != start;
    if (!instance || (count > 0 && !took_lines)) return count;
    // Its id is told: an entity 0 in its place would be named by whatever has no id.
    const bool is_refused = cards_->TakeRefusedId() || std::exchange(refused_id_, false);
    // A refused field is told too, and the instance is filed so that what names it finds it; the
    // conversion makes nothing of it, as what it holds there is not what the deck means.
    const std::uint32_t refused_line = cards_->RefusedFieldLine();
    const bool has_refused_field = cards_->TakeRefusedField();
    if (is_refused) {
      ++model_.unread_instances;
    } else {
      NOXPreObject* const refused = has_refused_field ? instance.get() : nullptr;
      if (refused) {
        instance->MarkRefusedField();
        ++model_.refused_instances;
      }
      File(std::move(instance));
      // Where the messages about what names it send the analyst.
      if (refused) model_.card_lines.KeepRefusedLine(*refused, refused_line);
    }
    if (only_first || !took_lines) return count + 1;
  }
}

PreObjectPtr DynaKeyReader::CreateInstance() const {
  // The instances of one keyword hold much the same attributes: each takes the room of the last.
  PreObjectPtr instance =
      CreatePreObjectIn(slabs_by_keyword_[keyword_.entry], sizes_ ? *sizes_ : AttributeTables::TableSizes(),
                        keyword_.entry->full_name, name_);
  instance->ReserveFromDescriptor(*keyword_.entry->descriptor);
  instance->SetAuxString(name_);
  instance->SetIncludeId(include_id_);
  instance->SetLine(keyword_line_);
  return instance;
}

void DynaKeyReader::File(PreObjectPtr instance) {
  instance->SetTypeCode(keyword_.entry->type);
  instance->SetReadOrder(read_order_++);
  model_.card_lines.Keep(*instance, instance->GetLine());
  model_.card_lines.Begin();
  const bool has_title = Contains(name_, "_TITLE");
  if (has_title || !instance->FindValue<int>(kTitleOption))
    instance->Add<int>(kTitleOption, has_title);
  if (sizes_) *sizes_ = instance->GetTableSizes();
  const int type = keyword_.entry->type;
  // Noted while the instance is at hand, so that the read's end visits only these types.
  if (NamesDynaParameter(model_.keywords.Add(type, std::move(instance))))
    parameter_types_.set(static_cast<std::size_t>(type));
}

PreObjectPtr DynaKeyReader::ReadKeywordInstance(bool is_first) {
  const DynaKeywordEntry& entry = *keyword_.entry;
  // Most keywords hold one instance, after which the next keyword follows: nothing is made then.
  if (!is_first && NextKeywordEndsInstances()) return nullptr;
  PreObjectPtr result = CreateInstance();
  NOXPreObject& instance = *result;
  model_.card_lines.Begin();
  cards_->SetCurrentObject(*entry.format, instance, &factory_, *entry.descriptor);
  if (!FindNextInstance(instance, is_first)) return nullptr;

  std::size_t first_card = 0;
  // A format that reads the keyword line sees to the options in it.
  const bool reads_options = entry.format->cards.front().kind == CardKind::kHeader;
  // The keyword line's options come from the copy of it that every instance keeps.
  if (reads_options) cards_->ReadCardAt(first_card);
  // Each instance is told of at its own first card, the title of a *PART among them; one that has
  // no card of its own, at the keyword line.
  if (const std::uint32_t line = PeekLineNumber(); line != 0) instance.SetLine(line);
  const std::uint32_t flags = reads_options ? 0 : keyword_.flags;
  if (flags & (dyna_flag::kHasTitleCard | dyna_flag::kHasIdCard)) {
    ReadTitleOrIdCard(instance);
  } else if (keyword_.number != 0) {
    instance.SetId(keyword_.number);
  }
  for (std::size_t bit = 0; bit < std::size(kDynaFlagNames); ++bit) {
    const std::string_view attribute = kDynaFlagNames[bit].attribute;
    if ((flags >> bit & 1) && !attribute.empty()) instance.Add<int>(attribute, 1);
  }

  if (!ReadCryptedKeywordData(instance, first_card)) {
    if (!ReadElementMassRun(instance) && !cards_->ReadFileFormat(*entry.format, instance, &factory_,
                                                                 *entry.descriptor, first_card)) {
      return nullptr;
    }
    instance.ReadTypeAttribute(*entry.descriptor);
  }
  // Blanks around a title, from a card of its own or a field, only place it in its columns.
  if (const std::string_view title = Trim(instance.GetTitle(), " \t");
      title.size() != instance.GetTitle().size()) {
    instance.SetTitle(title);
  }
  AssignDefaultTitle(instance);
  return result;
}

/// Goes to where the next instance's cards begin, and gives it the comments that stand before them.
/// Without a next instance nothing is consumed.
bool DynaKeyReader::FindNextInstance(NOXPreObject& instance, bool is_first) {
  PushPosition();
  ReadHeaderComments(instance, /*keep_others=*/!is_first);
  std::optional<std::string_view> line = ReadLine(false, false);
  if (line && !is_first && RepeatsKeyword(*line)) {
    // A keyword line with nothing behind it is left for the dispatcher to report.
    const NOXFilePosition behind_keyword = GetCurrentFile()->GetPosition();
    if (Peek() != LineKind::kKeywordOrEnd) {
      DropPosition();
      // This instance and those behind it stand under this keyword line, which their messages
      // name.
      keyword_line_ = behind_keyword.line;
      instance.SetLine(keyword_line_);
      ReadHeaderComments(instance, /*keep_others=*/false);
      GetCurrentFile()->SetPosition(behind_keyword);
      return true;
    }
    PopPosition();
    return false;
  }
  if (!line && is_first) ended_before_first_card_ = true;
  // The first instance is due; any other needs data of its own.
  const bool found =
      line && (is_first || (!syntax_.IsKeywordLine(*line) && !IsCryptedBlockStart(*line) &&
                            !(line->empty() && OnlyBlankLinesFollow())));
  PopPosition();
  return found;
}

bool DynaKeyReader::NextKeywordEndsInstances() {
  PushPosition();
  const std::optional<std::string_view> line = ReadLine(false, true);
  const bool ends = !line || (syntax_.IsKeywordLine(*line) && !RepeatsKeyword(*line));
  PopPosition();
  return ends;
}

bool DynaKeyReader::OnlyBlankLinesFollow() {
  std::optional<std::string_view> line;
  do {
    line = ReadLine(false, true);
  } while (line && line->empty() && (PassBlankLines(), true));
  return !line || syntax_.IsKeywordLine(*line);
}

std::uint32_t DynaKeyReader::PassBlankLines() {
  // The bytes that ReadLine trims from a line's end.
  std::string_view last;
  return GetCurrentFile()->TakeBlankLines(
      [](char c) { return static_cast<unsigned char>(c) <= ' ' && !NOXInputFile::IsLineEnd(c); },
      last);
}

std::uint32_t DynaKeyReader::PeekLineNumber() {
  PushPosition();
  const std::optional<std::string_view> line = ReadLine(false, true);
  const std::uint32_t number =
      line && !syntax_.IsKeywordLine(*line) ? GetCurrentFile()->line_number() : 0;
  PopPosition();
  return number;
}

DynaKeyReader::LineKind DynaKeyReader::Peek() {
  PushPosition();
  const std::optional<std::string_view> line = ReadLine(false, true);
  const LineKind kind = !line || syntax_.IsKeywordLine(*line) ? LineKind::kKeywordOrEnd
                        : IsCryptedBlockStart(*line)          ? LineKind::kCipherStart
                                                              : LineKind::kData;
  PopPosition();
  return kind;
}

// The starter takes ids as signed 32-bit integers: a larger one, or one with text behind it,
// would name another entity. "12." is an integer written as a real; a negative id is kept as it is
// written, bit for bit.
void DynaKeyReader::ReadIdField(NOXPreObject& instance, std::string_view text) {
  if (text.empty()) return;
  const LeadingNumber<double> id = ReadLeadingFortranReal(text);
  if (id.length == text.size() && id.value >= -2147483648.0 && id.value <= 2147483647.0 &&
      id.value == std::trunc(id.value)) {
    instance.SetId(static_cast<std::uint32_t>(static_cast<std::int32_t>(id.value)));
    return;
  }
  AddDynaMessage(DynaMessage::kBadInteger, Place(),
                 Printf("%s in the id field%s", text, kLeavesItsInstanceOut));
  refused_id_ = true;
}

void DynaKeyReader::ReadTitleOrIdCard(NOXPreObject& instance) {
  if (Peek() != LineKind::kData) return;
  std::string_view title = *ReadLine(false, true);
  if (!(keyword_.flags & dyna_flag::kHasTitleCard)) {
    const std::size_t width = cards_->EffectiveFieldWidth(10, cards_->line_length());
    const std::size_t comma = title.substr(0, width + 1).find(',');
    const std::string_view field = title.substr(0, std::min(comma, width));
    if (!ReadIdParameter(instance, field)) ReadIdField(instance, Trim(field, " "));
    title = Slice(title, comma == title.npos ? width : comma + 1);
  }
  if (!title.empty()) instance.SetTitle(title);
}

void DynaKeyReader::AssignDefaultTitle(NOXPreObject& instance) {
  if (!Trim(instance.GetTitle(), " ").empty()) return;
  std::string made;
  const std::string_view stem = DefaultTitleStem(instance, *keyword_.entry->descriptor, made);
  // The title is made in room that the reader keeps: most instances of a deck keep one such as
  // "PART_17", short enough for the instance to hold in itself, and then nothing is allocated.
  std::string& title = default_title_;
  title.clear();
  if (stem.ends_with('_')) {
    // A descriptor that serves a family ("MAT_") is named for the keyword that it read.
    constexpr std::string_view kTitleOption = "_TITLE";
    std::string_view keyword = std::string_view(name_).substr(1);
    for (std::size_t at; (at = keyword.find(kTitleOption)) != std::string_view::npos;) {
      title.append(keyword.substr(0, at));
      keyword.remove_prefix(at + kTitleOption.size());
    }
    title.append(keyword);
  } else {
    title.append(stem);
  }
  if (instance.GetId() != 0 && !title.empty()) {
    char digits[std::numeric_limits<std::uint32_t>::digits10 + 1];
    char* const end = std::to_chars(digits, std::end(digits), instance.GetId()).ptr;
    title.append("_").append(digits, static_cast<std::size_t>(end - digits));
  }
  instance.SetTitle(title, true);
}

PreObjectPtr DynaKeyReader::ReadCommentKeyword() {
  constexpr std::size_t kKeywordLength = std::string_view("*COMMENT").size();
  PreObjectPtr instance = CreateInstance();
  if (const std::string_view words = Trim(std::string_view(line_).substr(kKeywordLength));
      !words.empty()) {
    instance->Add<std::string>("commentkeyword", std::string(words));
  }
  std::vector<std::string> lines;
  while (const std::optional<std::string_view> line = NOXIReadContext::ReadLine(false, false)) {
    if (syntax_.IsKeywordLine(*line)) break;
    lines.emplace_back(*line);
  }
  RewindLine();
  instance->Add<int>("numberoflines", static_cast<int>(lines.size()));
  instance->EditArray<std::string>("commentlines") = std::move(lines);
  AssignDefaultTitle(*instance);
  return instance;
}

}  // namespace quarion

#include "reader/block/keywords/generic_keywords.hpp"

#include <algorithm>
#include <ranges>
#include <utility>

#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "reader/block/includes/submodel_offsets.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr int kFirstTypeWithoutComments = 63;
constexpr std::uint32_t kPropertyKindWithoutComments = 4353;

/// These are ordered by id alone, whatever sub-model they are in.
constexpr int kTypesWithoutIdOffset[] = {type_code::kNode, type_code::kElement,
                                         type_code::kComponent, type_code::kSets,
                                         type_code::kCurve};

/// "/FAIL/JOHNSON" with id 12 gives "Failure_JOHNSON_12".
std::string FailureTitle(const NOXPreObject& failure) {
  const std::string_view keyword = failure.GetInputFullType();
  const std::size_t slash = keyword.find('/', 1);
  return Printf("Failure_%s_%u", slash == keyword.npos ? "" : keyword.substr(slash + 1),
                failure.GetId());
}

/// Descriptors of keywords whose fields are not known collect the cards in LINES.
bool IsKeptAsText(const NOXPreObject& instance) {
  return instance.GetKernelFullType().ends_with("/UNSUPPORTED") ||
         !instance.GetArray<std::string>("LINES").empty();
}

// The lines move into the instance, as the text they were gathered in: a run of millions of them
// would otherwise cost a string each. Their first character, the comment mark, is left out.
void AttachComments(NOXPreObject& instance, int type, KeptLines comments) {
  if (comments.empty() || type >= kFirstTypeWithoutComments) return;
  if (type == type_code::kProperty &&
      instance.GetDescriptorNumber() == kPropertyKindWithoutComments) {
    return;
  }
  instance.AddIntValue("NUM_COMMENTS", static_cast<int>(comments.size()));
  instance.AddIntValue("CommentEnumField", 1);
  instance.AddStringArrayLines("COMMENTS", std::move(comments), 1);
}

/// Whether the instance or one of its sub-objects names a parameter that passes `test`.
bool NamesParameter(const NOXPreObject& instance, const auto& test) {
  if (instance.HasIdParameter() && test(instance.GetIdParameterName())) return true;
  bool names = false;
  instance.GetAttributeParameters().ForEach(
      [&](const ParameterBindings::Binding& binding) { names = names || test(binding.name); });
  if (names) return true;
  for (const PreObjectPtr& subobject : instance.GetSubObjects()) {
    if (NamesParameter(*subobject, test)) return true;
  }
  return false;
}

/// Takes back what the card reader said among the messages from `first` up to `end`, and what
/// they counted, `counts`. Those about parameter expressions stay, since an expression is
/// evaluated only once.
void WithdrawCardMessages(std::size_t first, std::size_t end,
                          const QuarionBlkReader::ReadingCounts& reading = {}) {
  const std::span<const RepeatedMessageTally::CountNote> counts = reading.counts;
  RepeatedMessageTally::TakeBack(counts, FullId(BlockMessage::kUnknownParameter));
  CountedInstances::TakeBack(reading.places, FullId(BlockMessage::kUnknownParameter));
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  const auto is_about_card = [counts](const zwReaderMessage& message) {
    return message.line != 0 &&
           message.id != kReaderMessageIdBase + std::uint32_t(BlockMessage::kUnknownParameter) &&
           !RepeatedMessageTally::KeepsRecord(counts, message);
  };
  const auto last = messages.begin() + end;
  messages.erase(std::remove_if(messages.begin() + first, last, is_about_card), last);
}

}  // namespace

GenericKeywordReader::GenericKeywordReader(DeckReader& deck, BlockModel& model)
    : deck_(deck),
      model_(model),
      reader_(GetQuarionReaderMessages()),
      factory_(model.keywords, &model.parameters) {
  reader_.data_reader().SetCardLines(&model_.card_lines);
}

// A read that stops early leaves no empty places behind.
GenericKeywordReader::~GenericKeywordReader() {
  for (DeferredKeyword& keyword : deferred_) Abandon(keyword);
}

bool GenericKeywordReader::ReadGenericKeyword() {
  if (!deck_.line().IsKeyword() || model_.kernel == nullptr) return false;
  const NOXFilePosition first_card = deck_.level().file->GetPosition();
  const std::size_t first_message = GetQuarionReaderMessages().size();
  reader_.TakeEndInKeyword();
  PreObjectPtr instance = ReadInstance(/*second_reading=*/false);
  if (!instance) {
    deck_.level().file->SetPosition(first_card);
    // The file ends in the keyword, as was told: it is read, and makes nothing.
    if (reader_.TakeEndInKeyword()) {
      ++model_.unread_instances;
      while (deck_.ReadNextDeckLine() && deck_.AtCard()) deck_.comments().Release();
      return true;
    }
    if (!reader_.refused_header()) return false;
    while (deck_.ReadNextDeckLine() && deck_.AtCard()) deck_.comments().Release();
    return true;
  }

  if (reader_.data_reader().IsDeferred()) {
    // The second reading says again what the first said about the cards, and counts it again.
    WithdrawCardMessages(first_message, GetQuarionReaderMessages().size(),
                         reader_.TakeReadingCounts());
    DeferredKeyword keyword = Remember(first_card, deck_.comments().TakeKept());
    keyword.first_reading = FilePlaceholder(*instance);
    keyword.is_placeholder = true;
    deferred_.push_back(std::move(keyword));
    while (deck_.ReadNextDeckLine() && deck_.AtCard()) deck_.comments().Release();
  } else {
    KeptLines comments = deck_.comments().TakeKept();
    const bool is_provisional = model_.include_tree.OwningSubmodel(deck_.level().include_id) &&
                                NamesParameter(*instance, [](std::string_view) { return true; });
    if (is_provisional) {
      provisional_.push_back({Remember(first_card, comments),
                              model_.parameters.store().records().size(), first_message,
                              GetQuarionReaderMessages().size()});
      provisional_.back().keyword.first_reading = instance;
      // Its messages, and what they count, may be taken back when its cards are read again.
      provisional_.back().counts = reader_.TakeReadingCounts();
    }
    if (IsKeptAsText(*instance)) {
      // It keeps its id and its text, but the solver would find none of its values.
      // Told at the first instance of its keyword, and counted there.
      const std::string key = ToUpper(KeywordWithoutId(deck_.keyword_text()));
      MessagePlace place = deck_.Place();
      place.line = first_card.line;
      kept_as_text_places_.Add(key, place, static_cast<std::uint32_t>(instance->GetId()));
      if (kept_as_text_.IsFirst(key)) {
        const zwReaderMessage& told = AddBlockMessage(
            BlockMessage::kUnsupportedKeyword, MessageLevel::kWarning, place, deck_.line().text());
        kept_as_text_.Keep(told, deck_.line().text());
        kept_as_text_places_.Keep(key, told);
      }
    }
    instance->SetLine(first_card.line);
    model_.card_lines.KeepAt(*instance, first_card.line);
    Label(*instance, std::move(comments));
    File(instance);
    deck_.ReadNextDeckLine();
    const std::size_t first_line_message = GetQuarionReaderMessages().size();
    PassLinesBehindLastCard(*instance);
    if (is_provisional) {
      provisional_.back().first_line_message = first_line_message;
      provisional_.back().end_line_message = GetQuarionReaderMessages().size();
    }
  }
  return true;
}

// The descriptor has read all the cards it has; what follows would be lost without a word.
void GenericKeywordReader::PassLinesBehindLastCard(const NOXPreObject& instance) {
  if (!deck_.AtCard()) return;
  const std::string entity = NameInDeck(instance);
  UnexpectedLineRun lines;
  do {
    // A blank line holds no value.
    if (const std::string_view text = Trim(deck_.line().text()); !text.empty()) {
      lines.Add(deck_.Place(),
                Printf("%s, behind the last card of %s", ShownInMessage(text), entity));
    }
    deck_.comments().Release();
    deck_.ReadNextDeckLine();
  } while (deck_.AtCard());
}

auto GenericKeywordReader::Remember(NOXFilePosition first_card, KeptLines comments) const
    -> DeferredKeyword {
  DeferredKeyword keyword{deck_.level(), first_card, std::string(deck_.line().text()),
                          std::move(comments)};
  keyword.level.file.reset();
  return keyword;
}

// Giving such a keyword the new values would not do: a count or a flag decides how its cards read.
void GenericKeywordReader::DeferKeywordsWithHiddenParameters() {
  // From the last, so that the messages of the others stay where they are.
  for (ProvisionalKeyword& read : std::views::reverse(provisional_)) {
    const std::uint32_t scope = model_.include_tree.ScopeOf(read.keyword.level.include_id);
    const auto is_declared_later = [&](std::string_view name) {
      const Parameter* parameter = model_.parameters.FindParameter(name, scope);
      return parameter != nullptr && parameter->sequence_number >= read.parameter_count;
    };
    if (!NamesParameter(*read.keyword.first_reading, is_declared_later)) continue;
    WithdrawCardMessages(read.first_line_message, read.end_line_message);
    WithdrawCardMessages(read.first_message, read.end_message, read.counts);
    deferred_.push_back(std::move(read.keyword));
  }
  provisional_.clear();
}

// The second readings count into the tallies of the first ones, which end with the last.
void GenericKeywordReader::ReplayDeferredKeywords() {
  DeferKeywordsWithHiddenParameters();
  std::ranges::sort(deferred_, {}, [](const DeferredKeyword& keyword) {
    return std::pair(keyword.level.include_id, keyword.first_card.offset);
  });
  std::shared_ptr<NOXInputFile> file;
  for (DeferredKeyword& keyword : deferred_) {
    const std::string& path = keyword.level.path;
    if (!file || file->path() != path) {
      file = NOXInputFile::Open(path);
      if (file) {
        file->SetDisplayName(deck_.DeckName(path));
        deck_.TellCutsOf(*file);
      }
    }
    if (!file) {
      const std::string name = deck_.DeckName(path);
      AddBlockMessage(BlockMessage::kCannotOpenInclude, MessageLevel::kError,
                      {keyword.keyword_line, {}, name, keyword.first_card.line}, name,
                      deck_.SearchedFolder(path));
      Abandon(keyword);
      continue;
    }
    file->SetPosition(keyword.first_card);
    keyword.level.file = file;
    deck_.Resume(std::move(keyword.level), keyword.keyword_line);
    PreObjectPtr instance = ReadInstance(/*second_reading=*/true);
    if (!instance) {
      ++model_.unread_instances;
      deck_.ReportError(BlockMessage::kUnsupportedKeyword, keyword.keyword_line);
      Abandon(keyword);
      continue;
    }
    instance->SetLine(keyword.first_card.line);
    Label(*instance, std::move(keyword.comments));
    if (keyword.first_reading) {
      const bool moves_in_index =
          instance->GetId() != keyword.first_reading->GetId() ||
          instance->GetKernelFullType() != keyword.first_reading->GetKernelFullType();
      *keyword.first_reading = std::move(*instance);
      instance = keyword.first_reading;
      keyword.is_placeholder = false;
      if (moves_in_index) model_.keywords.ForgetIndexes();
    } else {
      File(instance);
    }
    model_.card_lines.KeepAt(*instance, keyword.first_card.line);
    // The first reading passed over the lines behind the cards without a word.
    const KeptLines pending_comments = deck_.comments().TakeKept();
    deck_.ReadNextDeckLine();
    PassLinesBehindLastCard(*instance);
    deck_.comments().Release();
    pending_comments.ForEach(
        [this](std::string_view comment) { deck_.comments().Append(comment); });
  }
  deferred_.clear();
  reader_.TellFaultCounts();
  kept_as_text_places_.Finish(GetQuarionReaderMessages(), [this] {
    kept_as_text_.Finish(GetQuarionReaderMessages(),
                         FullId(BlockMessage::kRepeatedUnsupportedKeyword));
  });
}

PreObjectPtr GenericKeywordReader::ReadInstance(bool second_reading) {
  const BlockInputFile& level = deck_.level();
  reader_.SetDeckVersion(level.format.version);
  reader_.Attach(level.file.get(), level.include_id);
  reader_.SetCopy(level.copy);
  const SubmodelRecord* submodel = model_.include_tree.OwningSubmodel(level.include_id);
  reader_.SetIdOffsets(submodel ? &submodel->resolved_offsets : nullptr);
  reader_.data_reader().BeginKeyword(second_reading);
  reader_.BeginReading();
  model_.card_lines.Begin();
  return reader_.ReadKeywordObject(&factory_, deck_.keyword_text());
}

void GenericKeywordReader::Label(NOXPreObject& instance, KeptLines comments) const {
  const int type = GetEntityTypeFromKeyword(instance.GetKernelFullType());
  if (type == type_code::kFailure) instance.SetTitle(FailureTitle(instance), true);
  instance.SetTypeCode(type);
  AttachComments(instance, type, std::move(comments));

  instance.SetIncludeId(deck_.level().include_id);
  if (const SubmodelRecord* submodel =
          model_.include_tree.OwningSubmodel(instance.GetIncludeId())) {
    instance.SetSubmodelId(submodel->unique_id);
    if (std::ranges::count(kTypesWithoutIdOffset, type) == 0) {
      instance.SetSecondaryNumber(SubmodelOffsetForType(submodel->resolved_offsets, type));
    }
  }
}

void GenericKeywordReader::File(PreObjectPtr instance) {
  const NOXPreObject& kind = *instance;
  FileAs(kind, std::move(instance));
}

void GenericKeywordReader::FileAs(const NOXPreObject& kind, PreObjectPtr instance) {
  const int type = kind.GetTypeCode();
  if (type != type_code::kSubobject) {
    model_.keywords.Add(type, std::move(instance));
  } else if (Contains(deck_.keyword_text(), "/MOVE_FUNCT")) {
    subobjects_.function_moves.push_back(std::move(instance));
  } else if (kind.GetKernelFullType() == "/SUBOBJECT/ALE_CLOSE") {
    subobjects_.ale_closures.push_back(std::move(instance));
  } else {
    subobjects_.material_add_ons.push_back(std::move(instance));
  }
}

// Without id or keyword, nothing finds it before the second reading fills it in.
PreObjectPtr GenericKeywordReader::FilePlaceholder(NOXPreObject& first_reading) {
  first_reading.SetTypeCode(GetEntityTypeFromKeyword(first_reading.GetKernelFullType()));
  auto placeholder = std::make_shared<NOXPreObject>("", "", "", 0, 0);
  placeholder->SetTypeCode(first_reading.GetTypeCode());
  FileAs(first_reading, placeholder);
  return placeholder;
}

void GenericKeywordReader::Abandon(DeferredKeyword& keyword) {
  if (!std::exchange(keyword.is_placeholder, false)) return;
  const PreObjectPtr& placeholder = keyword.first_reading;
  for (KeywordTable::List* list :
       {&model_.keywords.Edit(placeholder->GetTypeCode()), &subobjects_.function_moves,
        &subobjects_.ale_closures, &subobjects_.material_add_ons}) {
    std::erase(*list, placeholder);
  }
}

}  // namespace quarion

#include "api/session.hpp"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "api/frame.hpp"
#include "descriptor/format/card.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/block_model.hpp"
#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion::api {

Session& GetSession() {
  static Session session;
  return session;
}

std::size_t& UnconvertedKeywordCount() {
  static std::size_t count = 0;
  return count;
}

void Session::SetModel(std::unique_ptr<sdi::SDIModelViewQuarionblk> model) {
  ++model_serial_;
  options_ = {};
  has_walk_ = false;
  every_.reset();
  passed_ = 0;
  list_ = {};
  listed_.reset();
  places_ = {};
  begin_.reset();
  kept_from_deck_.clear();
  model_ = std::move(model);
}

namespace {

/// Whether a sub-object has a keyword line of its own, as additions to materials have. Those that
/// have none are written within their owners' cards.
bool StandsAlone(const sdi::SDIModelViewQuarionblk& model, sdi::HandleRead handle) {
  const KdDescriptor_t* descriptor = sdi::EntityRead(&model, handle).GetDescriptor();
  const FileFormat* format =
      descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
  if (!format) return false;
  const auto first = std::ranges::find_if(
      format->cards, [](const Card& card) { return card.kind != CardKind::kComment; });
  return first != format->cards.end() && first->kind == CardKind::kHeader;
}

/// The /BEGIN card of a deck that was read, as the instance that a converted model has of it.
PreObjectPtr BeginInstanceOf(const BeginCard& card) {
  PreObjectPtr begin = CreatePreObject("/BEGIN", "/BEGIN");
  begin->AddStringValue("Runname", card.run_name);
  begin->AddIntValue("Invers", card.version);
  begin->AddIntValue("Irun", card.run_number);
  for (const auto& [units, prefix] :
       {std::pair{&card.input_units, "Input_"}, {&card.work_units, "Work_"}}) {
    begin->AddStringValue(std::string(prefix) + "mass_unit", units->mass);
    begin->AddStringValue(std::string(prefix) + "length_unit", units->length);
    begin->AddStringValue(std::string(prefix) + "time_unit", units->time);
  }
  return begin;
}

bool IsBegin(const sdi::HandleRead& handle) {
  return handle.As<NOXPreObject>()->GetInputFullType().starts_with("/BEGIN");
}

/// How deep the sub-model of that id lies in the include tree: 1 for one of the main deck, 0 for
/// none that the model holds.
std::size_t SubmodelDepth(const sdi::SDIModelViewQuarionblk& model, std::uint32_t submodel_id) {
  std::uint32_t include_id = 0;
  for (const sdi::EntityRead& include : sdi::SelectionRead(&model, "#include")) {
    if (include.Get<std::uint32_t>("shadow_submodelid") == submodel_id) {
      include_id = include.GetId();
      break;
    }
  }
  std::vector<std::uint32_t> chain;
  for (std::uint32_t at = include_id; at != 0 && std::ranges::find(chain, at) == chain.end();) {
    chain.push_back(at);
    const sdi::EntityRead include(&model, model.Find(model.types().include, at));
    at = include ? include.GetIncludeId() : 0;
  }
  return chain.size();
}

/// A sub-model's transformations act on it after those of the sub-models within it, as an include
/// is moved with what it includes. The written deck is flat and moves its nodes in the order of its
/// transformations: those of inner sub-models go first, each sub-model's in its own order, in the
/// places that the transformations of sub-models take; those of groups keep theirs.
void PutInnerSubmodelsFirst(const sdi::SDIModelViewQuarionblk& model,
                            std::vector<sdi::HandleRead>& every) {
  std::vector<std::size_t> places;
  std::vector<std::pair<std::size_t, sdi::HandleRead>> moved;
  std::map<std::uint32_t, std::size_t> depths;
  for (std::size_t at = 0; at < every.size(); ++at) {
    if (model.GetTypeCategory(every[at].type) != type_code::kTransformation) continue;
    const sdi::EntityRead transform(&model, every[at]);
    const int submodel = ReferencedId(transform, sdi::AttributeKey("SUBMODEL").Optional());
    if (submodel <= 0) continue;
    const auto [depth, is_new] = depths.try_emplace(static_cast<std::uint32_t>(submodel), 0);
    if (is_new) depth->second = SubmodelDepth(model, depth->first);
    places.push_back(at);
    moved.emplace_back(depth->second, every[at]);
  }
  std::ranges::stable_sort(moved, std::ranges::greater(), [](const auto& entry) {
    return entry.first;
  });
  for (std::size_t i = 0; i < places.size(); ++i) every[places[i]] = moved[i].second;
}

}  // namespace

// Sub-objects that stand alone follow their owners; the parameters follow the /BEGIN. A model read
// from a deck keeps such sub-objects only with their owners, a converted one also in a list of
// their own.
std::vector<sdi::HandleRead> EveryWrittenEntity(const sdi::SDIModelViewQuarionblk* model) {
  std::vector<sdi::HandleRead> every;
  if (!model) return every;
  std::set<const NOXPreObject*> taken;
  const auto take = [&](sdi::EntityType category, const NOXPreObject& instance) {
    const sdi::EntityType own = model->GetEntityType(instance.GetInputFullType());
    const sdi::HandleRead handle{model->GetTypeCategory(own) == category ? own : category,
                                 &instance};
    if ((category == type_code::kSubobject && !StandsAlone(*model, handle)) ||
        !taken.insert(&instance).second) {
      return;
    }
    every.push_back(handle);
  };
  for (sdi::EntityType category = type_code::kComponent; category < type_code::kMultiObject;
       ++category) {
    // The deck is flat: read back, a kind's keywords come by id, and not include by include, but
    // for those that keep the order of the deck (transformations), which come last.
    std::vector<NOXPreObject*> instances = model->GetInstances(category);
    const std::span<const std::string_view> in_order = model->GetAdditionalKeywords(category);
    std::ranges::stable_sort(instances, {}, [&](const NOXPreObject* instance) {
      const std::string& keyword = instance->GetInputFullType();
      const bool keeps_order = std::ranges::any_of(in_order, [&](std::string_view kept) {
        return keyword.starts_with(kept) || kept.starts_with(keyword);
      });
      return std::pair(keeps_order, keeps_order ? 0 : instance->GetId());
    });
    for (const NOXPreObject* instance : instances) {
      take(category, *instance);
      if (category == type_code::kSubobject) continue;
      for (const PreObjectPtr& part : instance->GetSubObjects()) take(type_code::kSubobject, *part);
    }
  }
  // A deck begins with it, and declares its parameters before they are used.
  const auto begins = std::ranges::stable_partition(every, IsBegin);
  std::vector<sdi::HandleRead> parameters;
  for (const sdi::EntityRead& parameter : sdi::SelectionRead(model, "/PARAMETER")) {
    const auto& record = *parameter.GetHandle().As<Parameter>();
    if (record.defined && !record.negation_derived) parameters.push_back(parameter.GetHandle());
  }
  every.insert(begins.begin(), parameters.begin(), parameters.end());
  PutInnerSubmodelsFirst(*model, every);
  if (model == GetSession().model()) {
    std::erase_if(every, [](const sdi::HandleRead& handle) {
      return GetSession().IsKeptFromWrittenDeck(handle);
    });
  }
  return every;
}

void Session::StartOptions(std::string_view keyword) {
  listed_.reset();
  every_.reset();
  passed_ = 0;
  if (keyword.empty()) {
    every_.emplace();
  } else if (keyword == kWholeDeck) {
    every_ = WholeDeck();
  }
  options_ = sdi::SelectionEdit(model(), keyword);
  has_walk_ = true;
}

bool Session::NextOption() {
  if (every_) {
    const bool is_left = passed_ < every_->size();
    listed_.emplace(model(), is_left ? (*every_)[passed_++] : sdi::HandleRead());
    return is_left;
  }
  if (options_.Next()) return true;
  if (has_walk_) listed_.reset();
  return false;
}

uint32_t Session::CountOptions() const {
  return every_ ? static_cast<uint32_t>(every_->size()) : options_.Count();
}

std::vector<sdi::HandleRead> Session::WholeDeck() {
  std::vector<sdi::HandleRead> every = EveryWrittenEntity(model());
  const BeginCard& card = model_ ? model_->model().begin : BeginCard();
  const sdi::EntityType parameter = model_ ? model_->types().parameter : 0;
  // A sub-model's own /BEGIN does not head the deck.
  const bool has_begin = std::ranges::any_of(every, [&](const sdi::HandleRead& handle) {
    return handle.type != parameter && IsBegin(handle) &&
           handle.As<NOXPreObject>()->GetIncludeId() == 0;
  });
  if (card.version != 0 && !has_begin) {
    if (!begin_) begin_ = BeginInstanceOf(card);
    every.insert(every.begin(), {model_->GetEntityType("/BEGIN"), begin_.get()});
  }
  return every;
}

void Session::StartList(std::string_view keyword) {
  list_.clear();
  if (keyword == kWholeDeck) {
    list_ = WholeDeck();
    return;
  }
  for (const sdi::EntityRead& entity : sdi::SelectionRead(model(), keyword)) {
    list_.push_back(entity.GetHandle());
  }
}

void Session::PositionInList(int position) {
  const bool is_listed = position >= 1 && position <= std::ssize(list_);
  listed_.emplace(model(), is_listed ? list_[position - 1] : sdi::HandleRead());
}

Session::IncludePlace Session::FindPlace(uint32_t include_id) {
  const sdi::EntityRead include(model(), model_->Find(model_->types().include, include_id));
  if (!include) return {};
  IncludePlace place = PlaceOf(include.GetIncludeId());
  const int id = static_cast<int>(include_id);
  if (place.outermost == 0) place.outermost = id;
  if (include.Get<uint32_t>("shadow_submodelid") != 0) place.submodel_index = id;
  if (places_.size() <= include_id) places_.resize(include_id + 1);
  return *(places_[include_id] = place);
}

int ClassOfKeyword(std::string_view keyword) {
  constexpr std::pair<std::string_view, int> kClasses[] = {
      {"/PART", 3}, {"/MAT", 4}, {"/PROP", 5}, {"//SUBMODEL", 6}, {"/SUBSET", 7},
  };
  for (const auto& [prefix, code] : kClasses) {
    if (keyword.starts_with(prefix)) return code;
  }
  return 0;
}

void ReportCurrentException(zwReaderMessageList* list) noexcept {
  zwReaderMessage message{.id = kReaderMessageIdBase + DefaultMessageId(MessageLevel::kError),
                          .level = MessageLevel::kError};
  try {
    throw;
  } catch (const std::exception& error) {
    message.text = error.what();
  } catch (...) {
    message.text = "Unknown failure";
  }
  (list ? *list : GetQuarionReaderMessages()).push_back(std::move(message));
}

namespace {

/// The message of a file that an export could not open or write.
constexpr std::uint32_t kFileNotWritten = 344;

void TellFileFailure(const OutputFile& file, std::string_view failed, std::string_view result) {
  AddReaderMessageAt(GetQuarionReaderMessages(), kReaderMessageIdBase + kFileNotWritten,
                     MessageLevel::kError, {.fileName = file.path()}, failed, file.error(), result);
}

}  // namespace

OutputFile OpenOutput(std::string_view path, const char* mode) {
  OutputFile file = OutputFile::Open(std::string(path), mode);
  if (!file) {
    TellFileFailure(file, *mode == 'a' ? "opened to append to it" : "opened for writing",
                    "nothing is written into it");
  }
  return file;
}

bool CheckOutput(OutputFile& file) {
  if (!file || !file.HasFailed()) return true;
  TellFileFailure(file, "written", "it holds only a part of what was written, or nothing");
  file.Close();
  file = OutputFile();
  return false;
}

bool CloseOutput(OutputFile& file) {
  if (!file) return false;
  const bool closed = file.Close();
  if (!closed) {
    TellFileFailure(file, "written to its end", "it holds only a part of what was written");
  }
  file = OutputFile();
  return closed;
}

CardPlace CardPlaceIn(std::uint32_t include_id, std::uint32_t line) {
  const sdi::SDIModelViewQuarionblk* view = GetSession().model();
  if (line == 0 || !view) return {};
  // The main deck is named as the reader's own messages name it, so that a host finds one file
  // under one name whatever told of it.
  if (include_id == 0) return {.file = view->model().DeckName(), .line = line};
  const sdi::HandleRead include = view->Find(view->types().include, include_id);
  return {.file = include ? view->GetName(include) : std::string(), .line = line};
}

std::string MessageNameOf(const sdi::EntityRead& entity) {
  std::string name = entity.GetKeyword();
  // An id is as the deck writes it, a negative one bit for bit.
  if (entity.GetId() != 0) name += " " + std::to_string(static_cast<int>(entity.GetId()));
  return name;
}

CardPlace CardPlaceOf(const sdi::EntityRead& entity) {
  const sdi::ModelViewRead* view = GetSession().model();
  if (!view) return {};
  if (entity.GetHandle().type == view->types().parameter) {
    const auto& parameter = *entity.GetHandle().As<Parameter>();
    return CardPlaceIn(parameter.include_id, parameter.line);
  }
  if (entity.GetLine() == 0) {
    return FindSourcePlace(entity.GetKeyword(), static_cast<int>(entity.GetId()))
        .value_or(CardPlace{});
  }
  return CardPlaceIn(entity.GetIncludeId(), entity.GetLine());
}

}  // namespace quarion::api

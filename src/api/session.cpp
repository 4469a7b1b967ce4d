#include "api/session.hpp"

#include <exception>

#include "api/frame.hpp"
#include "reader/block/block_messages.hpp"

namespace quarion::api {

Session& GetSession() {
  static Session session;
  return session;
}

void Session::SetModel(std::unique_ptr<sdi::SDIModelViewQuarionblk> model) {
  options_ = {};
  has_walk_ = false;
  list_ = {};
  listed_.reset();
  places_ = {};
  model_ = std::move(model);
}

void Session::StartOptions(std::string_view keyword) {
  listed_.reset();
  options_ = sdi::SelectionEdit(model(), keyword);
  has_walk_ = true;
}

bool Session::NextOption() {
  if (options_.Next()) return true;
  if (has_walk_) listed_.reset();
  return false;
}

void Session::StartList(std::string_view keyword) {
  list_.clear();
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

}  // namespace quarion::api

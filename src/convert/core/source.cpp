#include "convert/core/source.hpp"

#include <algorithm>

#include "reader/instance/pre_object.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {

std::string_view Fields::base_keyword() const {
  const std::string_view whole = keyword();
  return whole.substr(0, whole.find("_TITLE"));
}

bool Fields::HasAny(std::span<const std::string_view> texts) const {
  return std::ranges::any_of(texts, [&](std::string_view text) { return Has(text); });
}

double Fields::RealOr(const Key& key, double if_zero) const {
  const double value = Real(key);
  return value == 0 ? if_zero : value;
}

size_t Fields::Count(const Key& key) const { return std::max(Int(key), 0); }

bool IsLeftOutAsRefused(const sdi::EntityRead& instance) {
  const NOXPreObject* read = instance.GetInstance();
  if (!read || !read->HasRefusedField()) return false;
  const std::string_view keyword = instance.GetKeyword();
  return !keyword.starts_with("*INCLUDE") && !keyword.starts_with("*PARAMETER");
}

bool IsRowLeftOutAsRefused(const sdi::EntityRead& instance, size_t row) {
  const NOXPreObject* read = instance.GetInstance();
  // The rows are the instance's sub-objects, in their order.
  if (!read || row >= read->GetSubObjects().size()) return false;
  return read->GetSubObjects()[row]->HasRefusedField();
}

sdi::HandleRead KeptInstanceOfId(const sdi::ModelViewRead& view, sdi::EntityType type,
                                 uint32_t id) {
  // The view's own walk, which leaves where new entities go as it is.
  const auto walk = view.CreateSelection(view.GetKeyword(type));
  while (const sdi::HandleRead entity = walk ? walk->Next() : sdi::HandleRead()) {
    if (view.GetId(entity) == id && !IsLeftOutAsRefused(Source({&view, entity}))) return entity;
  }
  return {};
}

Source Source::Ref(const Key& key) const {
  const Source named({view_, GetEntity(key)});
  if (view_ && view_->HoldsRefusedFields() && IsLeftOutAsRefused(named)) {
    // The card of the id that the read kept, where the deck gives the id again, is the one named.
    const sdi::HandleRead kept = KeptInstanceOfId(*view_, named.GetType(), named.GetId());
    return kept ? Source({view_, kept}) : Source();
  }
  return named;
}

uint32_t Source::OwnFieldId(const Key& key) const {
  const auto id = static_cast<uint32_t>(Int(Maybe(key)));
  const NOXPreObject* instance = GetInstance();
  return id == 0 || !instance ? id : id + instance->GetSecondaryNumber();
}

namespace {

/// The curve forms, whose first field the read moves by the include's offset as it keeps the line.
bool IsCurveForm(std::string_view keyword) {
  return keyword.starts_with("*DEFINE_CURVE") || keyword.starts_with("*DEFINE_TABLE") ||
         keyword.starts_with("*DEFINE_FUNCTION");
}

}  // namespace

uint32_t Source::IdOfCurveLines() const {
  if (!IsCurveForm(keyword())) return 0;
  // A function's id is its field FID, which the read moved as well.
  const int function = Int(Maybe("FID"));
  return function > 0 ? static_cast<uint32_t>(function) : IdOfLines();
}

uint32_t Source::IdOfLines() const {
  const std::vector<std::string> lines = Texts(Maybe("lines"));
  if (lines.empty()) return 0;
  // The first ten columns, or what stands before the first comma.
  const std::string_view line = lines.front();
  const size_t comma = line.find(',');
  const std::optional<std::int64_t> id =
      ParseInteger(comma != std::string_view::npos ? line.substr(0, comma) : line.substr(0, 10));
  if (!id || *id <= 0 || *id > UINT32_MAX) return 0;
  // A curve's line holds its id moved already; another card's, as its file writes it.
  const NOXPreObject* instance = IsCurveForm(keyword()) ? nullptr : GetInstance();
  return static_cast<uint32_t>(*id) + (instance ? instance->GetSecondaryNumber() : 0);
}

}  // namespace quarion::sdiD2Q

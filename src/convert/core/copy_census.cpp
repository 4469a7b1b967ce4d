#include "convert/core/copy_census.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#include "convert/core/conversion.hpp"
#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/text/format.hpp"
#include "sdi/model_view.hpp"

namespace quarion::sdiD2Q {
namespace {

/// Noting reads changes nothing of the model that the view shows.
sdi::ModelViewRead& ObservedView(const Source& entity) {
  return const_cast<sdi::ModelViewRead&>(*entity.GetModelView());
}

/// How many parts a message names of one copy before it counts the others.
constexpr size_t kPartsNamed = 3;

/// "the /MAT/VOID 10 of part 2 (void)", or of several parts, or of none.
std::string CopyName(const Target& copy, const std::vector<Source>& parts) {
  std::string name = Printf("the %s %u", copy.keyword(), copy.id());
  if (parts.empty()) return name;
  name += parts.size() == 1 ? " of part " : " of parts ";
  const size_t named = parts.size() > kPartsNamed + 1 ? kPartsNamed : parts.size();
  for (size_t i = 0; i < named; ++i) {
    if (i != 0) name += i + 1 == parts.size() ? " and " : ", ";
    constexpr std::string_view kPart = "*PART ";
    name += EntityName("*PART", parts[i].id(), parts[i].title()).substr(kPart.size());
  }
  if (named < parts.size()) name += Printf(" and %zu others", parts.size() - named);
  return name;
}

std::string CopyNames(const std::vector<Target>& copies, const CopyCensus::PartsOfCopy& parts_of) {
  std::string names;
  for (size_t i = 0; i < copies.size(); ++i) {
    if (i != 0) names += i + 1 == copies.size() ? " and " : ", ";
    names += CopyName(copies[i], parts_of(copies[i]));
  }
  return names;
}

}  // namespace

void CopyCensus::Copy::Note(Names& names, uint32_t mark, std::string_view name) {
  const uint32_t number = census_.NumberOf(name);
  uint32_t& last = census_.marks_[number];
  if (last == mark) return;
  // Another list took the name since: this one may hold it already.
  if (std::ranges::find(names, number) == names.end()) names.push_back(number);
  last = mark;
}

CopyCensus::Copy::Copy(CopyCensus& census, const Source& entity)
    : census_(census),
      entity_(entity),
      names_mark_(census.NewMark()),
      told_mark_(census.NewMark()),
      next_(ObservedView(entity).SetReadObserver(this)) {}

CopyCensus::Copy::~Copy() { Stop(); }

void CopyCensus::Copy::OnRead(sdi::HandleRead entity, std::string_view name) {
  // Most reads repeat a name: a new one alone is copied.
  if (entity.object == entity_.GetHandle().object) Note(names_, names_mark_, name);
  if (next_) next_->OnRead(entity, name);
}

void CopyCensus::Copy::OnWithoutEffect(sdi::HandleRead entity, std::string_view name) {
  if (entity.object == entity_.GetHandle().object) Note(names_, names_mark_, name);
  if (next_) next_->OnWithoutEffect(entity, name);
}

void CopyCensus::Copy::OnToldNotConverted(sdi::HandleRead entity, std::string_view name) {
  if (entity.object == entity_.GetHandle().object) Note(told_, told_mark_, name);
  if (next_) next_->OnToldNotConverted(entity, name);
}

void CopyCensus::Copy::Stop() {
  if (!is_watching_) return;
  ObservedView(entity_).SetReadObserver(next_);
  is_watching_ = false;
}

void CopyCensus::Copy::Keep(const Target& made) {
  Stop();
  const auto [place, is_new] =
      census_.places_.try_emplace(entity_.GetHandle().object, census_.copies_.size());
  if (is_new) census_.copies_.push_back({entity_});
  Copies& copies = census_.copies_[place->second];
  std::vector<uint32_t>& pool = census_.kept_names_;
  const auto kept = static_cast<uint32_t>(census_.kept_.size());
  census_.kept_.push_back({made, static_cast<uint32_t>(pool.size()),
                           static_cast<uint32_t>(names_.size()),
                           static_cast<uint32_t>(told_.size())});
  pool.insert(pool.end(), names_.begin(), names_.end());
  pool.insert(pool.end(), told_.begin(), told_.end());
  if (copies.last == kNone) {
    copies.first = kept;
  } else {
    census_.kept_[copies.last].next = kept;
  }
  copies.last = kept;
  ++copies.count;
}

uint32_t CopyCensus::NumberOf(std::string_view name) {
  const uint32_t number = names_.NumberOf(name);
  if (number == marks_.size()) marks_.push_back(0);
  return number;
}

uint32_t CopyCensus::NewMark() {
  if (++last_mark_ == 0) {
    // The lists that hold marks now search themselves.
    std::ranges::fill(marks_, 0);
    last_mark_ = 1;
  }
  return last_mark_;
}

std::set<std::string> CopyCensus::FieldsRead(const Source& entity,
                                             std::span<const uint32_t> names) const {
  std::set<std::string> fields;
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  for (const uint32_t name : names) {
    if (!descriptor) {
      fields.insert(NameOf(name));
      continue;
    }
    for (const int ikeyword : AttributesReadAs(*descriptor, NameOf(name)))
      fields.insert(descriptor->getSKeyword(ikeyword));
  }
  return fields;
}

std::vector<CopyCensus::Loss> CopyCensus::Dropped() const {
  std::vector<Loss> dropped;
  for (const Copies& copies : copies_) {
    if (copies.count < 2) continue;
    const Source& entity = copies.entity;
    // What a copy read and then told as not converted, it did not take.
    std::vector<std::set<std::string>> fields;
    std::vector<Target> made;
    fields.reserve(copies.count);
    for (uint32_t each = copies.first; each != kNone; each = kept_[each].next) {
      const Kept& copy = kept_[each];
      const auto names = std::span(kept_names_).subspan(copy.first);
      std::set<std::string> taken = FieldsRead(entity, names.first(copy.read_count));
      for (const std::string& field :
           FieldsRead(entity, names.subspan(copy.read_count, copy.told_count)))
        taken.erase(field);
      fields.push_back(std::move(taken));
      made.push_back(copy.made);
    }
    // A field is lost where some copy took it and another did not: what any copy took, less
    // what every copy took. A section that thousands of laws share is walked once a copy.
    std::set<std::string> any = fields.front();
    std::set<std::string> every = fields.front();
    for (const std::set<std::string>& taken : std::span(fields).subspan(1)) {
      any.insert(taken.begin(), taken.end());
      std::erase_if(every, [&](const std::string& field) { return !taken.contains(field); });
    }
    std::set<std::string> lost;
    std::ranges::set_difference(any, every, std::inserter(lost, lost.end()));
    if (lost.empty()) continue;
    // What the deck gives is looked up unnoted, so that it still counts as unread elsewhere.
    sdi::ModelViewRead& view = ObservedView(entity);
    sdi::ReadObserver* const noted = view.SetReadObserver(nullptr);
    const std::vector<std::string> given = GivenFields(entity);
    view.SetReadObserver(noted);
    for (const std::string& field : given) {
      if (!lost.contains(field)) continue;
      Loss& loss = dropped.emplace_back(Loss{entity, field, {}, {}});
      for (size_t copy = 0; copy < fields.size(); ++copy)
        (fields[copy].contains(field) ? loss.keeping : loss.dropping).push_back(made[copy]);
    }
  }
  return dropped;
}

// Counted as the field's other messages are: at the deck's first of its keyword, the others in its
// roll with the copies that each drops and keeps it for.
void CopyCensus::TellDropped(Conversion& conversion, const PartsOfCopy& parts_of) const {
  for (const Loss& loss : Dropped()) {
    const std::string dropping = CopyNames(loss.dropping, parts_of),
                      keeping = CopyNames(loss.keeping, parts_of);
    const Source& entity = loss.entity;
    conversion.TellCounted(
        kFieldNotConvertedForCopies, entity,
        {.cause = "not converted for " + dropping + ", kept for " + keeping,
         .field = loss.field,
         .tell = [&conversion, entity, field = loss.field, dropping, keeping](const std::string&) {
           const FieldsWorded fields = WordFields(entity, field);
           conversion.ReportOn(entity, kFieldNotConvertedForCopies, EntityName(entity), fields.are,
                               dropping, fields.it_is, keeping);
         }});
  }
}

}  // namespace quarion::sdiD2Q

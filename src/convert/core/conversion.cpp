#include "convert/core/conversion.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "convert/core/auxiliary.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/node_placements.hpp"
#include "convert/core/part_copies.hpp"
#include "convert/core/rigid_body_index.hpp"
#include "descriptor/model/descriptor.hpp"
#include "reader/cards/card_lines.hpp"
#include "reader/instance/pre_object.hpp"
#include "reader/mesh/refused_records.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::sdiD2Q {

Conversion::Conversion(sdi::ModelViewRead& source, sdi::ModelViewEdit& target,
                       zwReaderMessageList* messages, ConversionRules rules)
    : rules(std::move(rules)),
      units(ConvertControlUnits(source)),
      options(BuildConvertOptions(units)),
      log(source),
      new_ids(source, target),
      source_(source),
      target_(target),
      messages_(messages),
      includes_(target),
      first_include_(target.SetCurrentInclude({target.types().include, nullptr})) {
  source_.SetSelectionObserver(&includes_);
  if (messages_) file_copies_.emplace(*messages_);
  first_record_ = MessageCount();
  if (source_.HoldsRefusedFields()) TakeRefusedInstances();
  // The block deck is imported before the conversion: the sets that the model holds now are its.
  for (const Target& set : Targets("/SET")) block_sets_.insert(set.id());
}

bool HoldsOnlyRefused(Conversion& conversion, const sdi::SelectionRead& selection) {
  if (conversion.RefusedInstances().empty()) return false;
  // The look makes nothing: where new entities would go stays as it is.
  const Conversion::IncludesUnfollowed looks_only(conversion);
  sdi::SelectionRead walk = selection;
  while (walk.Next()) {
    if (!conversion.IsRefused(walk->GetHandle())) return false;
  }
  return true;
}

void Conversion::TakeRefusedInstances() {
  // The reader told each at its refused field: that message is the instance's one.
  const IncludesUnfollowed makes_nothing(*this);
  ForEachKeywordInstance(*this, [&](const Source& instance) {
    if (!IsLeftOutAsRefused(instance)) return;
    refused_.insert(instance.GetHandle().object);
    refused_in_order_.push_back(instance.GetHandle());
    log.MarkTold(instance.GetHandle());
  });
}

CardPlace Conversion::FileAndLineOf(const sdi::EntityRead& entity) const {
  const uint32_t line = entity.GetLine();
  if (line == 0 && !entity.GetInstance()) return {};
  const uint32_t include = entity.GetIncludeId();
  return {.file = include == 0 ? deck_file_
                               : source_.GetName(source_.Find(source_.types().include, include)),
          .line = line,
          .keyword = entity.GetKeyword()};
}

CardPlace Conversion::PlaceOf(const sdi::EntityRead& entity) const {
  CardPlace place = FileAndLineOf(entity);
  const uint32_t include = entity.GetIncludeId();
  if (include == 0 || place.line == 0 || !file_copies_) return place;
  if (!std::exchange(copies_known_, true)) {
    // Whether a file is read more than once is known from all its copies.
    const sdi::EntityType type = source_.types().include;
    for (uint32_t each = 1;; ++each) {
      const sdi::HandleRead card = source_.Find(type, each);
      if (!card.IsValid()) break;
      file_copies_->Know(source_.GetName(card), CopyOfInclude(each));
    }
  }
  place.copy = CopyOfInclude(include);
  return place;
}

uint32_t Conversion::FieldLine(const sdi::EntityRead& entity, std::string_view attribute, int row,
                               int column) const {
  if (attribute.empty()) return 0;
  const sdi::ModelViewRead* view = entity.GetModelView();
  return view ? view->GetFieldLine(entity.GetHandle(), attribute, row, column) : 0;
}

namespace {

/// Where the entity stands in the deck as the analyst reads it: the line of each *INCLUDE on the
/// way from the main deck to its file, then its own. Empty where it has no line.
std::vector<uint32_t> DeckPath(const sdi::ModelViewRead& view, const sdi::EntityRead& entity) {
  const uint32_t line = entity.GetLine();
  if (line == 0) return {};
  std::vector<uint32_t> path = {line};
  const sdi::EntityType include_type = view.types().include;
  for (uint32_t include = entity.GetIncludeId(); include != 0;) {
    const sdi::EntityRead card(&view, view.Find(include_type, include));
    if (!card.IsValid()) return {};
    path.push_back(card.GetLine());
    // An include is numbered after the one that reads it, so the walk falls to the main deck,
    // however deep the includes nest; a chain that did not would never end.
    const uint32_t outer = card.GetIncludeId();
    if (outer >= include) break;
    include = outer;
  }
  std::ranges::reverse(path);
  return path;
}

}  // namespace

bool Conversion::IsEarlierInDeck(const sdi::EntityRead& entity, const sdi::EntityRead& other) {
  const sdi::ModelViewRead* view = entity.GetModelView();
  if (!view || view != other.GetModelView()) return false;
  // Instances are read in the deck's order, an include where it stands.
  const uint32_t read = view->GetReadOrder(entity.GetHandle());
  const uint32_t other_read = view->GetReadOrder(other.GetHandle());
  if (read != 0 && other_read != 0) return read < other_read;
  // So are the records of one keyword in one file.
  if (read == 0 && other_read == 0 && entity.GetHandle().type == other.GetHandle().type &&
      entity.GetIncludeId() == other.GetIncludeId()) {
    const uint64_t record = entity.GetRecordOrder();
    return record != 0 && record < other.GetRecordOrder();
  }
  // Else by their lines and those of the includes that lead to them.
  const std::vector<uint32_t> path = DeckPath(*view, entity);
  const std::vector<uint32_t> other_path = DeckPath(*view, other);
  return !path.empty() && !other_path.empty() && path < other_path;
}

namespace {

/// The copy that holds the entity, as a roll names it, and the id that its card writes where the
/// include's offset moved it: "included at line 9 of deck.k; 56 as written, moved by the offset
/// 100".
std::string CopyAndOffset(std::string copy, const sdi::EntityRead& entity, uint32_t id) {
  const NOXPreObject* instance = Source(entity).GetInstance();
  const uint32_t offset = instance && id != 0 ? instance->GetSecondaryNumber() : 0;
  if (copy.empty() || offset == 0) return copy;
  return copy + Printf("; %lld as written, moved by the offset %d",
                       static_cast<long long>(ShownId(id - offset)), static_cast<int32_t>(offset));
}

}  // namespace

void Conversion::AddToRoll(InstanceRoll& roll, const sdi::EntityRead& entity,
                           std::string_view detail, std::string_view field, int row) const {
  // An add-on, which has no id, by what it adds to; a curve or an equation of state kept as its
  // lines, by their id.
  std::string of;
  uint32_t id = entity.GetId();
  if (id == 0) id = Source(entity).IdOfCurveLines();
  if (id == 0) id = Source(entity).IdOfLines();
  if (detail.empty() && id == 0) detail = of = AddOnOf(Source(entity));
  // The passes walk a keyword's instances by id; the roll names them in the order of the deck.
  const sdi::ModelViewRead* view = entity.GetModelView();
  const uint32_t read = view ? view->GetReadOrder(entity.GetHandle()) : 0;
  // A node or element has no place among the keyword instances, but one among its keyword's
  // records, which the roll of their counted message names them by.
  if (const uint64_t record = read == 0 ? entity.GetRecordOrder() : 0; record != 0) {
    if (!roll.WouldName(record)) return roll.Count();
    const CardPlace place = PlaceOf(entity, FieldLine(entity, field, row));
    return roll.AddAt(record, id, place.file, place.line, detail,
                      CopyAndOffset(CopyOf(entity), entity, id));
  }
  if (read == 0) {
    if (roll.IsFull()) return roll.Count();
    const CardPlace place = PlaceOf(entity, FieldLine(entity, field, row));
    return roll.Add(id, place.file, place.line, detail, CopyAndOffset(CopyOf(entity), entity, id));
  }
  if (!roll.WouldName(read)) return roll.Count();
  const CardPlace place = PlaceOf(entity, FieldLine(entity, field, row));
  // Copies of a file that the deck includes more than once stand at one line of it.
  roll.AddAt(read, id, place.file, place.line, detail, CopyAndOffset(CopyOf(entity), entity, id));
}

void Conversion::SetRollDetail(InstanceRoll& roll, const sdi::EntityRead& entity,
                               std::string_view detail) const {
  // By the order that `AddToRoll` gave it.
  const sdi::ModelViewRead* view = entity.GetModelView();
  const uint32_t read = view ? view->GetReadOrder(entity.GetHandle()) : 0;
  const uint64_t record = read == 0 ? entity.GetRecordOrder() : 0;
  if (read != 0 || record != 0) roll.SetDetailAt(read != 0 ? read : record, detail);
}

namespace {

/// How many parts a message names before it counts the others.
constexpr size_t kPartsNamed = 20;

/// "part 2 (solid)", "part 2 (solid), part 3 and part 4", up to some twenty, then "and N others"
/// for two or more: each is named as a part, so that a search for one finds it.
std::string PartNames(const std::vector<Source>& parts) {
  std::string names;
  const size_t named = parts.size() > kPartsNamed + 1 ? kPartsNamed : parts.size();
  for (size_t at = 0; at < named; ++at) {
    if (at != 0) names += at + 1 == parts.size() ? " and " : ", ";
    constexpr std::string_view kPart = "*PART ";
    names += "part " + EntityName("*PART", parts[at].id(), parts[at].title()).substr(kPart.size());
  }
  if (named < parts.size()) names += Printf(" and %zu others", parts.size() - named);
  return names;
}

}  // namespace

void Conversion::MoveToTheDecksFirst(size_t record, const std::vector<Source>& givers,
                                     const std::string& field, const std::vector<int>& rows) {
  // The passes meet the givers by id; the message that names the first they met is told again,
  // in its place, of the deck's first.
  const auto read_order = [this](const Source& giver) {
    return source_.GetReadOrder(giver.GetHandle());
  };
  const auto at = std::ranges::min_element(givers, {}, read_order);
  const Source& first = *at;
  if (first.GetHandle() == givers.front().GetHandle()) return;
  const size_t before = MessageCount();
  const int row = rows[static_cast<size_t>(at - givers.begin())];
  ReportOnAt(FieldLine(first, field, row), first, kFieldNotConverted, EntityName(first),
             WordFields(first, field).are);
  if (MessageCount() == before) return;
  (*messages_)[record] = std::move(messages_->back());
  messages_->pop_back();
}

void Conversion::FinishToldFields() {
  /// A field of an entity that later passes took for some of the parts that use it.
  struct PartlyTaken {
    Source entity;
    std::string field;
    std::vector<Source> losing;
    std::vector<Source> taking;
    /// The pass of the message that it takes the place of.
    uint32_t pass = 0;
  };
  /// The entities still told of a field whose message is told again, without those that took it.
  struct ToldAgain {
    std::string field;
    std::vector<Source> givers;
    uint32_t pass = 0;
  };
  NotePasses();
  std::vector<size_t> taken_back;
  std::vector<ToldAgain> told_again;
  std::vector<PartlyTaken> partly_taken;
  for (auto& [key, told] : told_fields_) {
    const std::string& field = key.second;
    // Those told otherwise leave the message, which is then told again of the rest that lost it.
    const size_t given = told.givers.size();
    for (size_t at = given; at-- > 0;) {
      if (!told_otherwise_.contains(told.givers[at].GetHandle().object)) continue;
      told.givers.erase(told.givers.begin() + static_cast<std::ptrdiff_t>(at));
      told.rows.erase(told.rows.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const bool is_told_again = told.givers.size() != given;
    std::vector<Source> lost;
    const uint32_t pass = PassOf(told.record);
    for (const Source& giver : told.givers) {
      PartlyTaken parts{giver, field, {}, {}, pass};
      for (const TakenFields::Use& use : taken_fields.UsesOf(giver, DeckFieldName(giver, field)))
        (use.takes ? parts.taking : parts.losing).push_back(use.part);
      if (parts.taking.empty()) {
        lost.push_back(giver);
      } else if (!parts.losing.empty()) {
        partly_taken.push_back(std::move(parts));
      }
    }
    const bool is_own_record =
        messages_ && told.record < messages_->size() &&
        (*messages_)[told.record].id == kConversionMessageIdBase + kFieldNotConverted.number;
    if (!is_told_again && lost.size() == told.givers.size()) {
      InstanceRoll roll;
      roll.SetLead(kGiversLead);
      for (size_t at = 0; at < told.givers.size(); ++at)
        AddToRoll(roll, told.givers[at], {}, field, told.rows[at]);
      if (is_own_record) {
        MoveToTheDecksFirst(told.record, told.givers, field, told.rows);
        roll.AppendTo((*messages_)[told.record]);
      }
      continue;
    }
    // The message names the first giver: it is told again of those that lost the field.
    if (is_own_record) taken_back.push_back(told.record);
    if (!lost.empty()) told_again.push_back({field, std::move(lost), pass});
  }
  told_fields_.clear();
  std::ranges::sort(taken_back, std::greater<>());
  for (const size_t record : taken_back) {
    messages_->erase(messages_->begin() + record);
    if (record >= first_record_ && record - first_record_ < passes_.size())
      passes_.erase(passes_.begin() + static_cast<std::ptrdiff_t>(record - first_record_));
  }
  // What is told again stands in the pass of what it was first told in.
  const uint32_t current_pass = pass_;
  for (const ToldAgain& again : told_again) {
    pass_ = again.pass;
    InstanceRoll roll;
    roll.SetLead(kGiversLead);
    for (const Source& giver : again.givers) AddToRoll(roll, giver, {}, again.field);
    const Source& first = *std::ranges::min_element(again.givers, {}, [this](const Source& giver) {
      return source_.GetReadOrder(giver.GetHandle());
    });
    ReportCountedOn(roll, first, kFieldNotConverted, EntityName(first),
                    WordFields(first, again.field).are);
    NotePasses();
  }
  // Counted as the field's other messages are: at the deck's first of its keyword, the others in
  // its roll with the parts that each loses and keeps it for.
  for (const PartlyTaken& parts : partly_taken) {
    pass_ = parts.pass;
    const std::string losing = PartNames(parts.losing), taking = PartNames(parts.taking);
    const Source& entity = parts.entity;
    TellCounted(kFieldNotConvertedForParts, entity,
                {.cause = "not converted for " + losing + ", converted for " + taking,
                 .field = parts.field,
                 .tell = [this, entity, field = parts.field, losing, taking](const std::string&) {
                   const FieldsWorded fields = WordFields(entity, field);
                   ReportOn(entity, kFieldNotConvertedForParts, EntityName(entity), fields.are,
                            losing, fields.it_is, taking);
                 }});
  }
  pass_ = current_pass;
}

void Conversion::NotePasses() {
  const size_t count = MessageCount() - std::min(first_record_, MessageCount());
  passes_.resize(std::min(passes_.size(), count));
  passes_.resize(count, pass_);
}

uint32_t Conversion::PassOf(size_t record) {
  NotePasses();
  return record >= first_record_ && record - first_record_ < passes_.size()
             ? passes_[record - first_record_]
             : pass_;
}

void Conversion::ListPassesInDeckOrder() {
  NotePasses();
  // Each file of the deck by the number of the include that reads it, a copy of a file read more
  // than once by its own; the main deck is 0.
  std::map<std::pair<std::string, std::string>, uint32_t, std::less<>> copies;
  std::map<std::string, uint32_t, std::less<>> files = {{deck_file_, 0}};
  const sdi::EntityType include_type = source_.types().include;
  for (uint32_t include = 1;; ++include) {
    const sdi::HandleRead card = source_.Find(include_type, include);
    if (!card.IsValid()) break;
    const std::string name = source_.GetName(card);
    files.emplace(name, include);
    copies.emplace(std::pair{name, CopyOfInclude(include)}, include);
  }
  /// Where a message stands in the deck: its file's include, then its line.
  using DeckPlace = std::pair<uint32_t, uint32_t>;
  const auto place_of = [&](const zwReaderMessage& record) -> std::optional<DeckPlace> {
    if (record.line == 0) return std::nullopt;
    const std::string_view file = record.fileName.view();
    if (record.copy != 0 && record.copy <= messages_->copies.size()) {
      const auto copy =
          copies.find(std::pair{std::string(file), messages_->copies[record.copy - 1].copy});
      if (copy != copies.end()) return DeckPlace{copy->second, record.line};
    }
    const auto found = files.find(file);
    if (found == files.end()) return std::nullopt;
    return DeckPlace{found->second, record.line};
  };
  std::vector<size_t> order(passes_.size());
  for (size_t at = 0; at < order.size(); ++at) order[at] = at;
  std::ranges::stable_sort(order, {}, [this](size_t at) { return passes_[at]; });
  for (size_t begin = 0; begin < order.size();) {
    size_t end = begin;
    while (end < order.size() && passes_[order[end]] == passes_[order[begin]]) ++end;
    // The messages of a place take the slots that such messages of the pass hold, in the order of
    // their places; the others stay in theirs.
    std::vector<size_t> slots;
    std::vector<std::pair<DeckPlace, size_t>> placed;
    for (size_t slot = begin; slot < end; ++slot) {
      if (const auto place = place_of((*messages_)[first_record_ + order[slot]])) {
        slots.push_back(slot);
        placed.emplace_back(*place, order[slot]);
      }
    }
    std::ranges::stable_sort(placed, {}, &std::pair<DeckPlace, size_t>::first);
    for (size_t at = 0; at < slots.size(); ++at) order[slots[at]] = placed[at].second;
    begin = end;
  }
  bool is_in_order = true;
  for (size_t at = 0; at < order.size() && is_in_order; ++at) is_in_order = order[at] == at;
  if (is_in_order) return;
  std::vector<zwReaderMessage> listed;
  listed.reserve(order.size());
  for (const size_t at : order) listed.push_back(std::move((*messages_)[first_record_ + at]));
  for (size_t at = 0; at < listed.size(); ++at)
    (*messages_)[first_record_ + at] = std::move(listed[at]);
  std::vector<uint32_t> passes(order.size());
  for (size_t at = 0; at < order.size(); ++at) passes[at] = passes_[order[at]];
  passes_ = std::move(passes);
}

bool Conversion::DropIfRepeated(size_t before) const {
  const auto& [earlier, told_now] = repeats_;
  if (!earlier || !messages_ || messages_->size() <= before) return false;
  const zwReaderMessage& told = messages_->back();
  const auto is_same = [&told](const zwReaderMessage& earlier) {
    return earlier.id == told.id && earlier.line == told.line && earlier.copy == told.copy &&
           earlier.fileName.view() == told.fileName.view() &&
           earlier.text.view() == told.text.view();
  };
  if (std::ranges::any_of(*earlier, is_same)) {
    messages_->pop_back();
    return true;
  }
  told_now->push_back(told);
  return false;
}

void Conversion::AppendRoll(size_t before, const InstanceRoll& roll) const {
  if (messages_ && messages_->size() > before) roll.AppendTo(messages_->back());
}

namespace {

/// The id that the first field of a keyword's first card gives, where its cards are kept as text:
/// the first ten columns, or what stands before the first comma; 0 where it is no id.
uint32_t FirstIdOfText(const std::vector<std::string>& lines) {
  if (lines.empty()) return 0;
  const std::string_view line = lines.front();
  const size_t comma = line.find(',');
  const std::string_view field =
      comma != std::string_view::npos ? line.substr(0, comma) : line.substr(0, 10);
  const std::optional<std::int64_t> id = ParseInteger(field);
  return id && *id > 0 && *id <= UINT32_MAX ? static_cast<uint32_t>(*id) : 0;
}

/// Whether an instance's keyword is that of a curve, a table or a function.
bool IsCurveKeyword(std::string_view keyword) {
  return keyword.starts_with("*DEFINE_CURVE") || keyword.starts_with("*DEFINE_TABLE") ||
         keyword.starts_with("*DEFINE_FUNCTION");
}

/// The id of a curve of any form. Some descriptors hold it as a plain number: a curve's LCID, a
/// function's FID, a table's TBID; a curve of stresses keeps its cards as text, whose first field
/// is LCID.
uint32_t CurveIdOf(const Source& curve) {
  uint32_t id = curve.id();
  for (const char* field : {"LCID", "FID", "TBID"}) {
    if (id == 0) id = static_cast<uint32_t>(curve.Int(Maybe(field)));
  }
  return id != 0 ? id : FirstIdOfText(curve.Texts(Maybe("lines")));
}

}  // namespace

std::string Conversion::FileOfFirstCopy(const sdi::EntityRead& first, const sdi::EntityRead& later,
                                        std::string_view of_first) const {
  const CardPlace place = PlaceOf(first);
  const CardPlace later_place = PlaceOf(later);
  const std::string alone = place.file + std::string(of_first);
  if (place.file != later_place.file || place.line != later_place.line) return alone;
  // Each copy is named by every include card above it, as the sentence that names a message's
  // copy names it, so that the message says which copy it is once.
  const std::string& first_copy = CopyOf(first);
  const std::string& later_copy = CopyOf(later);
  if (first_copy.empty() || later_copy.empty()) return alone;
  return Printf("%s as %s%s; this copy is %s", place.file, first_copy, std::string(of_first),
                later_copy);
}

std::string Conversion::CopyOf(const sdi::EntityRead& entity) const {
  return CopyOfInclude(entity.GetIncludeId());
}

const std::string& Conversion::CopyOfInclude(uint32_t include) const {
  const auto [found, is_new] = copy_of_include_.try_emplace(include);
  if (!is_new) return found->second;
  const sdi::ModelViewRead& deck = source_view();
  std::string copy;
  for (uint32_t each = include; each != 0;) {
    const sdi::EntityRead card(&deck, deck.Find(deck.types().include, each));
    if (!card) break;
    if (card.GetLine() != 0) {
      const CardPlace place = FileAndLineOf(card);
      copy += Printf("%sincluded at line %u of %s", copy.empty() ? "" : ", itself ", place.line,
                     place.file);
    }
    each = card.GetIncludeId();
  }
  found->second = std::move(copy);
  return found->second;
}

Conversion::~Conversion() {
  if (positions_handed_over_ && gives_positions_back) SourceNodeData()->TakePositionsBack();
  source_.SetSelectionObserver(nullptr);
  target_.SetCurrentInclude(first_include_);
}

namespace {

/// Whether a set of `keyword` is of the kind that a message names ("node set", "part set"; "set"
/// for any). A form's words after its kind ("_COLUMN", "_SMOOTH") leave the kind as it is.
bool IsSetOfKind(std::string_view keyword, std::string_view kind) {
  return kind == "set" || SetKindName(keyword) == kind ||
         SetKindName(keyword.substr(0, keyword.find('_', 5))) == kind;
}

}  // namespace

std::string_view Conversion::UnconvertedSetKeyword(std::string_view kind, uint32_t id) const {
  if (!unconverted_sets_) {
    unconverted_sets_.emplace();
    for (const std::string_view family : kUnconvertedSetFamilies) {
      for (const Source& set : SourcesOfFamily(family)) {
        // Their descriptors hold the id as a plain number, which the view gives no entity id.
        (*unconverted_sets_)[static_cast<uint32_t>(set.Int("SID"))].emplace_back(
            set.base_keyword());
      }
    }
    // So are those whose field the read refused, which `TellSetNotConverted` tells as such.
    for (const sdi::HandleRead refused : refused_in_order_) {
      const Source set({&source_, refused});
      if (!set.keyword().starts_with("*SET_")) continue;
      const uint32_t set_id = set.id() != 0 ? set.id() : static_cast<uint32_t>(set.Int("SID"));
      if (set_id != 0) (*unconverted_sets_)[set_id].emplace_back(set.base_keyword());
    }
  }
  // Each kind of set has ids of its own: a part set 71 is not the node set 71 of the deck.
  const auto found = unconverted_sets_->find(id);
  if (found == unconverted_sets_->end()) return {};
  for (const std::string& keyword : found->second) {
    if (IsSetOfKind(keyword, kind)) return keyword;
  }
  return {};
}

std::string_view Conversion::UnconvertedCurveKeyword(uint32_t id) const {
  if (!unconverted_curves_) {
    unconverted_curves_.emplace();
    for (const std::string_view family : kUnconvertedCurveFamilies) {
      for (const Source& curve : SourcesOfFamily(family)) {
        if (const uint32_t curve_id = CurveIdOf(curve); curve_id != 0)
          unconverted_curves_->try_emplace(curve_id, curve.base_keyword());
      }
    }
  }
  const auto found = unconverted_curves_->find(id);
  return found == unconverted_curves_->end() ? std::string_view() : std::string_view(found->second);
}

std::vector<Source> Conversion::SourcesOfFamily(std::string_view prefix) const {
  std::vector<Source> sources;
  for (sdi::EntityType type = 1; type <= source_.GetMaxEntityType(); ++type) {
    // A type is named for the shortest keyword that it holds.
    const std::string& keyword = source_.GetKeyword(type);
    if (keyword.empty() || !(keyword.starts_with(prefix) || prefix.starts_with(keyword))) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&source_, keyword)) {
      if (entity.GetType() == type && entity.GetKeyword().starts_with(prefix) &&
          !IsRefused(entity.GetHandle())) {
        sources.emplace_back(entity);
      }
    }
  }
  return sources;
}

Target Conversion::PartMadeFrom(const Source& part) {
  const std::vector<sdi::HandleRead> made =
      log.TargetsOf(part.GetHandle(), target_.GetEntityType("/PART"));
  return made.empty() ? ConvertedPart(part.id()) : Target(*this, made.front());
}

uint32_t Conversion::ElementsHeld(const Source& part, uint32_t given,
                                  sdi::EntityType type) const {
  if (given == 0 || elements_left_out_.empty()) return given;
  uint32_t left_out = 0;
  for (auto at = elements_left_out_.lower_bound({part.id(), type});
       at != elements_left_out_.end() && at->first.first == part.id(); ++at) {
    if (type != 0 && at->first.second != type) break;
    left_out += at->second;
  }
  return given > left_out ? given - left_out : 0;
}

bool Conversion::HoldsElementsOfItsId(const Source& part) const {
  const sdi::HandleRead first = source_.Find(source_.types().part, part.id());
  // A card that the read refused is left out: the next of the id holds the elements.
  return first == part.GetHandle() ||
         (IsRefused(first) && FindKept(first.type, part.id()) == part.GetHandle());
}

const std::vector<Source>& Conversion::PartsOfMaterial(uint32_t id) {
  if (!parts_by_material_) {
    std::unordered_map<uint32_t, std::vector<Source>>& by_material = parts_by_material_.emplace();
    for (const Source& part : Sources("*PART")) {
      if (const Source named = part.Ref(Maybe("MID"))) by_material[named.id()].push_back(part);
    }
  }
  static const std::vector<Source> kNone;
  const auto found = parts_by_material_->find(id);
  return found == parts_by_material_->end() ? kNone : found->second;
}

void Conversion::AppendCardsOfPartId(size_t before, const Source& part) {
  if (source_.BearsEachIdOnce(source_.types().part)) return;
  if (!parts_by_id_) {
    std::unordered_map<uint32_t, std::vector<Source>>& by_id = parts_by_id_.emplace();
    for (const Source& card : Sources("*PART")) by_id[card.id()].push_back(card);
  }
  const auto found = parts_by_id_->find(part.id());
  if (found == parts_by_id_->end() || found->second.size() < 2) return;
  InstanceRoll roll;
  roll.SetLead(
      Printf(" The deck gives part %u on %%d cards, and the elements are the first's:", part.id()));
  // Each at its id card, which holds the fields that the messages of a part name.
  for (const Source& card : found->second) {
    const Target made = PartMadeFrom(card);
    AddToRoll(roll, card,
              made && made.id() != card.id() ? Printf("converted as /PART %u", made.id()) : "",
              kIdFieldLine);
  }
  AppendRoll(before, roll);
}

Source Conversion::FindSource(std::string_view keyword, uint32_t id) const {
  const sdi::HandleRead found = source_.Find(keyword, id);
  if (!IsRefused(found)) return Source({&source_, found});
  const sdi::HandleRead kept = FindKept(found.type, id);
  return kept ? Source({&source_, kept}) : Source();
}

sdi::HandleRead Conversion::FindKept(sdi::EntityType type, uint32_t id) const {
  const sdi::HandleRead found = source_.Find(type, id);
  // The read left the refused card out: another card of the id, where the deck repeats it, is
  // the one that the model holds.
  return IsRefused(found) ? KeptInstanceOfId(source_, type, id) : found;
}

std::string Conversion::AtLineOf(const sdi::EntityRead& entity) const {
  // A message about another card that names this one sends the analyst to the field to mend.
  const CardPlace place = PlaceOf(entity, FieldLine(entity, kRefusedFieldLine));
  return Printf("at line %u of %s", place.line, place.file.c_str());
}

namespace {
bool NamesKind(std::string_view keyword, std::string_view kind);
}  // namespace

const RefusedRecord* Conversion::FindRefusedRecord(std::string_view kind, uint32_t id) const {
  const RefusedRecords* const records = source_.GetRefusedRecords();
  if (!records) return nullptr;
  if (kind == "node") return records->Find(RefusedRecords::Kind::kNode, id);
  if (kind == "element") return records->Find(RefusedRecords::Kind::kElement, id);
  return records->FindOther([&](const RefusedRecord& record) {
    return record.id == id && NamesKind(record.keyword, kind);
  });
}

Conversion::RefusedCard Conversion::FindRefusedCard(std::string_view kind, uint32_t id) const {
  if (const Source refused = FindRefused(kind, id)) {
    return {std::string(kind == "part" ? refused.base_keyword() : refused.keyword()),
            AtLineOf(refused)};
  }
  const RefusedRecord* const record = FindRefusedRecord(kind, id);
  if (!record) {
    if (const Source card = FindUnconvertedMeshCard(kind, id))
      return {std::string(card.keyword()), AtLineOf(card), true};
    return {};
  }
  const std::string file =
      record->include_id == 0
          ? deck_file_
          : source_.GetName(source_.Find(source_.types().include, record->include_id));
  return {record->keyword, Printf("at line %u of %s", record->line, file.c_str()),
          record->not_converted, record->not_read};
}

namespace {

/// The kinds of what a field names that a sound card of a keyword that is not converted may give,
/// its keywords' start and the field of its id where the entity has none of its own.
struct UnconvertedForm {
  std::string_view kind, family, id_field;
};
constexpr UnconvertedForm kUnconvertedForms[] = {
    {"node", "*NODE", "NID"}, {"element", "*ELEMENT_", "EID"}, {"section", "*SECTION_", "SECID"}};

}  // namespace

Source Conversion::FindUnconvertedMeshCard(std::string_view kind, uint32_t id) const {
  const auto asked = std::ranges::find(kUnconvertedForms, kind, &UnconvertedForm::kind);
  if (asked == std::end(kUnconvertedForms) || id == 0 || !pass_of) return {};
  const auto key = [](size_t form, uint32_t of) { return uint64_t{form} << 32 | of; };
  if (!unconverted_mesh_) {
    unconverted_mesh_.emplace();
    for (sdi::EntityType type = 1; type <= source_.GetMaxEntityType(); ++type) {
      const std::string& name = source_.GetKeyword(type);
      const auto form = std::ranges::find_if(kUnconvertedForms, [&](const UnconvertedForm& each) {
        return name.starts_with(each.family);
      });
      if (form == std::end(kUnconvertedForms)) continue;
      // The pools of the mesh, of millions, are of keywords that are converted.
      const sdi::SDIEntityData* const data = source_.GetEntityData(type);
      if (dynamic_cast<const sdi::SDINodeData*>(data) ||
          dynamic_cast<const sdi::SDIElementData*>(data))
        continue;
      const size_t at = static_cast<size_t>(form - std::begin(kUnconvertedForms));
      // A type's instances mostly share their keyword: its pass is looked up once for a run.
      std::string last_keyword;
      bool is_converted = false;
      for (const sdi::EntityRead& entity : sdi::SelectionRead(&source_, name)) {
        if (entity.GetType() != type || IsRefused(entity.GetHandle())) continue;
        if (const std::string_view keyword = Source(entity).base_keyword();
            keyword != last_keyword) {
          last_keyword = keyword;
          is_converted = !pass_of(keyword).empty();
        }
        if (is_converted) continue;
        // The id as the entity gives it, else the field of the id that its descriptor has.
        uint32_t its_id = entity.GetId();
        const KdDescriptor_t* const descriptor = entity.GetDescriptor();
        const std::string field(form->id_field);
        if (its_id == 0 && descriptor && descriptor->getIKeyword(field) > 0)
          its_id = static_cast<uint32_t>(Source(entity).Int(field));
        // A keyword whose cards are kept as text gives it in its first field.
        if (its_id == 0) its_id = Source(entity).IdOfLines();
        if (its_id != 0) unconverted_mesh_->try_emplace(key(at, its_id), entity.GetHandle());
      }
    }
  }
  const auto found =
      unconverted_mesh_->find(key(static_cast<size_t>(asked - std::begin(kUnconvertedForms)), id));
  return found == unconverted_mesh_->end() ? Source() : Source({&source_, found->second});
}

namespace {

/// Whether a card of the keyword gives what the messages name by `kind` ("material", "curve",
/// "node set", or "set" for any).
bool NamesKind(std::string_view keyword, std::string_view kind) {
  // How the messages name what a field names, by the families that give it.
  constexpr std::pair<std::string_view, std::string_view> kFamilies[] = {
      {"curve", "*DEFINE_CURVE"},
      {"curve", "*DEFINE_TABLE"},
      {"curve", "*DEFINE_FUNCTION"},
      {"equation of state", "*EOS"},
      {"hourglass", "*HOURGLASS"},
      {"hourglass control", "*HOURGLASS"},
      {"transformation", "*DEFINE_TRANSFORM"},
      {"orientation", "*DEFINE_SD_ORIENTATION"},
      {"joint", "*CONSTRAINED_JOINT"},
      {"sensor", "*ELEMENT_SEATBELT_SENSOR"},
  };
  const bool is_curve =
      kind == "curve" || kind == "table" || kind == "function" || kind == "curve or table";
  // "set" names a set of any kind.
  if (keyword.starts_with("*SET_") ? IsSetOfKind(keyword, kind) : KindOfReferenced(keyword) == kind)
    return true;
  return std::ranges::any_of(kFamilies, [&](const auto& row) {
    return (row.first == kind || (is_curve && row.first == "curve")) &&
           keyword.starts_with(row.second);
  });
}

}  // namespace

Source Conversion::FindRefused(std::string_view kind, uint32_t id) const {
  for (const sdi::HandleRead refused : refused_in_order_) {
    const Source instance({&source_, refused});
    const std::string_view keyword = instance.keyword();
    // Sets and curves of some forms may hold their id as a field.
    uint32_t its_id = instance.id();
    if (its_id == 0 && keyword.starts_with("*SET_"))
      its_id = static_cast<uint32_t>(instance.Int(Maybe("SID")));
    if (its_id == 0 && IsCurveKeyword(keyword)) its_id = CurveIdOf(instance);
    if (its_id == id && NamesKind(keyword, kind)) return instance;
  }
  return {};
}

sdi::SDINodeData* Conversion::SourceNodeData() const {
  return dynamic_cast<sdi::SDINodeData*>(source_.GetEntityData(source_.GetEntityType("*NODE")));
}

void Conversion::HandOverSourcePositions(std::span<const sdi::HandleRead> kept) {
  sdi::SDINodeData* const nodes = SourceNodeData();
  if (!nodes) return;
  const sdi::EntityType type = target_.types().node;
  nodes->HandOverPositions(kept, [&target = target_, type](uint32_t id) {
    return sdi::NodeRead(&target, target.Find(type, id)).GetPosition();
  });
  positions_handed_over_ = true;
}

bool Conversion::TakeOverSourceNodes(
    const std::function<void(std::span<const uint32_t> ids)>& note_ids) {
  sdi::SDINodeData* const source = SourceNodeData();
  const sdi::EntityType type = target_.types().node;
  if (!source || !target_.CanTakeOverNodes(type)) return false;
  sdi::HandedOverNodes nodes;
  const bool handed_over = source->HandOverNodes(nodes, [&target = target_, type](uint32_t id) {
    return sdi::NodeRead(&target, target.Find(type, id)).GetPosition();
  });
  if (!handed_over) return false;
  nodes.for_each_stretch([&](size_t, std::span<const uint32_t> ids, uint32_t) { note_ids(ids); });
  target_.TakeOverNodes(type, nodes, [this](uint32_t include_id) {
    includes_.Follow(include_id);
    return target_.GetCurrentIncludeId();
  });
  positions_handed_over_ = true;
  return true;
}

void Conversion::KeepSourcePositionOf(uint32_t node_id) const {
  if (!positions_handed_over_) return;
  const sdi::HandleRead node = source_.Find(source_.GetEntityType("*NODE"), node_id);
  if (node) SourceNodeData()->KeepPosition(node);
}

double Conversion::ModelSize() {
  if (model_size_) return *model_size_;
  std::array<double, 3> low{}, high{};
  bool first = true;
  for (const sdi::NodeRead& node : sdi::SelectionNodeRead(&target_, "/NODE")) {
    const std::array<double, 3> at = node.GetPosition().ToArray();
    if (first) {
      low = high = at;
      first = false;
      continue;
    }
    for (const size_t axis : {0, 1, 2}) {
      low[axis] = std::min(low[axis], at[axis]);
      high[axis] = std::max(high[axis], at[axis]);
    }
  }
  const double size = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
  model_size_ = size;
  return size;
}

Target Conversion::FindTarget(std::string_view keyword, uint32_t id) {
  return {*this, target_.Find(keyword, id)};
}

IdList Conversion::ConvertedPartIds(IdList source_ids) const {
  // Most parts have no copies: the list keeps its place.
  if (scaled_spring_parts.empty()) {
    for (uint32_t& id : source_ids) id = ConvertedPartId(id);
    return source_ids;
  }
  IdList parts;
  parts.reserve(source_ids.size());
  for (const uint32_t id : source_ids) {
    const IdList block_parts = BlockPartsOf(*this, id);
    parts.insert(parts.end(), block_parts.begin(), block_parts.end());
  }
  return parts;
}

Source Conversion::OriginOf(const Target& target) const {
  for (const sdi::HandleRead origin : log.SourcesOf(target)) {
    if (origin) return Source({&source_, origin});
  }
  return {};
}

Target Conversion::Convert(const Source& origin, std::string_view keyword) {
  return Convert(origin, keyword, origin.id());
}

Target Conversion::Convert(const Source& origin, std::string_view keyword, uint32_t id) {
  SetCurrentInclude(origin);
  return Create(keyword, origin.title(), id).LogFrom(origin);
}

void Conversion::MakeHistoryTitle(std::string_view keyword) {
  has_history_title_ = true;
  if (keyword == "/TH/TITLE" || !Targets("/TH/TITLE").empty()) return;
  // In the main deck, whichever include the history goes to.
  const sdi::HandleRead current = target_.SetCurrentInclude({target_.types().include, nullptr});
  Create("/TH/TITLE").LogFrom(Source());
  target_.SetCurrentInclude(current);
}

Target Conversion::Create(std::string_view keyword, std::string_view title, uint32_t id) {
  if (!has_history_title_ && keyword.starts_with("/TH/")) MakeHistoryTitle(keyword);
  sdi::HandleEdit handle;
  target_.CreateEntity(handle, keyword, title, id);
  // Numbered as made, the entity's record lies in the log by that number (mesh records have none).
  if (const sdi::SDIEntityData* data = handle ? target_.GetEntityData(handle.type) : nullptr) {
    if (NOXPreObject* made = data->GetInstance(handle)) log.NumberMade(*made);
  }
  const Target created(*this, handle);
  new_ids.Taken(keyword, created.id());
  return created;
}

Target Conversion::CreateNode(const Triple& position, uint32_t id) {
  // The view's next free id may be that of a node whose card the read refused; a deck of none
  // spares the walk of the ids.
  if (id == 0 && source_.GetRefusedRecords()) [[unlikely]]
    id = GetNewId(IdGroup::kNode);
  const Target node(*this, target_.AddNode(target_.types().node, position, id));
  new_ids.Taken("/NODE", node.id());
  if (node) made_nodes_.insert(node.id());
  return node;
}

Target Conversion::CreateSpring(std::span<const uint32_t> nodes, const Target& part) {
  const Target spring(*this, target_.AddElement(target_.GetEntityType("/SPRING"), nodes, part.id(),
                                                GetNewId(IdGroup::kSpring)));
  new_ids.Taken("/SPRING", spring.id());
  return spring;
}

bool Conversion::HasGivenNode(uint32_t id) {
  return !made_nodes_.contains(id) && FindTarget("/NODE", id).IsValid();
}

bool Conversion::IsBlockDeckSet(const Target& set) const {
  return set && set.keyword().starts_with("/SET") && block_sets_.contains(set.id());
}

uint32_t Conversion::IdIfFree(std::string_view keyword, uint32_t wanted) const {
  // 0 leaves the choice to the view, and asking would walk the keyword's entities.
  if (wanted == 0) return 0;
  return target_.IsIdFree(target_.GetEntityType(keyword), wanted) ? wanted : 0;
}

bool Conversion::IsMadeFromDeck(std::string_view keyword, uint32_t id) {
  const Target made = id != 0 ? FindTarget(keyword, id) : Target();
  return made && OriginOf(made);
}

uint32_t Conversion::IdIfFree(std::string_view keyword, uint32_t wanted, IdGroup group) {
  const uint32_t id = IdIfFree(keyword, wanted);
  return id != 0 && new_ids.IsFree(group, id) ? id : GetNewId(group);
}

}  // namespace quarion::sdiD2Q

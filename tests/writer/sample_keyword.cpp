/*
 * Builds one keyword instance by walking the cards of its format: the walker calls back for the
 * cells, and the callbacks store made-up values through Set. Set keeps the first value given to an
 * attribute and row, and records which fields stand on cards. MakeValue takes values from header
 * words, from constants in the format's conditions or from a running counter. One generator seeded
 * with the variant makes the random choices, so the order of draws affects the result.
 */
#include "writer/sample_keyword.hpp"

#include <cmath>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"
#include "writer/card_layouts.hpp"

namespace quarion::test {

// Members are initialized in the order of their declaration, so instance_ and scanner_ exist
// before keyword_ takes them. `names` is kept by reference and must outlive this object.
SampleKeyword::SampleKeyword(const KdDescriptor_t& descriptor, const FileFormat& format,
                             const std::vector<std::string>& names, unsigned variant)
    : instance_(CreatePreObject("", "", "", kId)),
      keyword_(*instance_, descriptor, &scanner_),
      names_(names),
      random_(variant) {
  // Conditions are collected before the walk, because MakeValue looks in choices_ from the first
  // filled cell on.
  ForEachCard(format.cards, [this](const Card& card) {
    for (const CardBranch& branch : card.branches) NoteChoices(branch.condition.get());
    for (const Cell& cell : card.cells) {
      for (const CellBranch& branch : cell.branches) NoteChoices(branch.condition.get());
    }
  });
  WalkCards(format.cards, kNoRow);
}

void SampleKeyword::NoteChoices(const ExpressionRecord* condition) {
  if (!condition) return;
  NoteChoices(condition->left.get());
  NoteChoices(condition->right.get());
  if (condition->kind != ExpressionKind::kComparison) return;
  std::vector<std::string>& choices = choices_[condition->attribute];
  if (condition->operand == OperandKind::kText) return choices.push_back(condition->text_value);
  const double constant = condition->int_value + (condition->uint_value + condition->float_value);
  // A constant of 3 offers 2, 3 and 4, while 0 offers just 0 and 1: values below zero are left out
  // unless the constant itself is negative.
  for (const double value : {constant - 1, constant, constant + 1}) {
    if (value >= 0 || constant < 0) choices.push_back(Printf("%g", value));
  }
}

/// For "/GRNOD/%s/%d" and the name GRNOD_PART, the word PART.
void SampleKeyword::TakeHeaderWords(const Card& header) {
  const std::string prefix = Replaced(Slice(header.cells.front().text, 1), "/", "_");
  std::vector<std::string> endings;
  for (const std::string& name : names_) {
    if (name.starts_with(prefix) && name != prefix) endings.push_back(name.substr(prefix.size()));
  }
  if (endings.empty()) return;
  const std::string& ending = endings[random_() % endings.size()];
  const auto is_word = [this](const Cell& cell) {
    return keyword_[cell.attribute].value_type == ValueType::kString;
  };
  // An ending A_B goes whole into a header with one string cell, but as A and B into a header with
  // two or more.
  if (std::ranges::count_if(header.cells, is_word) < 2) return header_words_.push_back(ending);
  for (const std::string_view word : Split(ending, '_')) header_words_.emplace_back(word);
}

void SampleKeyword::Assigned(const Assignment& assignment) {
  if (keyword_[assignment.target].kind == AttributeKind::kSize)
    given_.insert({assignment.target, kNoRow});
}

void SampleKeyword::FillAxes(const Cell& cell, int row) {
  for (const int axis : cell.axes) Set(axis, row, Toss() ? "1" : "0");
}

void SampleKeyword::FillDigit(int ikeyword, int row) {
  if (row >= 0 || keyword_.IsAttributeActive(ikeyword)) Fill(ikeyword, row, 1);
}

void SampleKeyword::FillChoice(const Cell& cell, int row) {
  Set(cell.flag_attribute, row, Toss() ? "1" : "0");
  Fill(cell.kind == CellKind::kFlaggedObject ? cell.object_attribute
                                             : keyword_.ChosenAttribute(cell, row).ikeyword,
       row, cell.field.width);
}

void SampleKeyword::FillOptions(const Cell& cell) {
  for (const OptionGroup& group : cell.options) {
    // The entry is drawn before the toss, so a skipped group uses up as many random numbers as a
    // filled one.
    const OptionEntry& entry = group.entries[random_() % group.entries.size()];
    if (!Toss()) continue;
    Set(group.attribute, kNoRow,
        std::visit([](const auto& value) { return Printf("%s", value); }, entry.value));
  }
}

/// The references are not fields: the sub-objects that they name are compared instead.
void SampleKeyword::FillSubobjects(const Card& card) {
  // Each part keeps a reference to its names, so this empty list has to be static to outlive the
  // call.
  static const std::vector<std::string> kNoNames;
  const Attribute& attribute = keyword_[card.subobjects().attribute];
  const KdDescriptor_t* descriptor = GetDescriptorOfKeyword(card.subobjects().keyword);
  const FileFormat* format =
      descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
  if (!format || attribute.value_type != ValueType::kObject) return;
  WalkSizes(attribute);
  for (int at = 0; at < keyword_.ElementCount(attribute); ++at) {
    const SampleKeyword& part = *subobjects_.emplace_back(
        std::make_unique<SampleKeyword>(*descriptor, *format, kNoNames, random_()));
    const auto id = static_cast<std::uint32_t>(subobjects_.size());
    part.instance_->SetId(id);
    part.instance_->SetKernelFullType(card.subobjects().keyword);
    instance_->AddSubObject(part.instance_);
    Set(attribute.ikeyword, attribute.is_array() ? at : kNoRow, Printf("%u", id));
    // Set has just recorded this field under the same key, with a row for arrays alone. The entry
    // in given_ stays, so a later Set cannot replace the reference.
    fields_.erase({attribute.ikeyword, attribute.is_array() ? at : kNoRow});
  }
}

void SampleKeyword::Fill(int ikeyword, int row, int width) {
  Set(ikeyword, row, MakeValue(keyword_[ikeyword], width));
}

void SampleKeyword::Set(int ikeyword, int row, const std::string& value) {
  const Attribute& attribute = keyword_[ikeyword];
  const KdDescriptor_t& descriptor = keyword_.descriptor();
  if (!attribute.is_array()) row = kNoRow;
  // Recorded before the check on given_, so a field whose value came earlier, for instance from a
  // preread card, still counts once it stands on a card.
  if (card().kind != CardKind::kPreread && card().kind != CardKind::kAssign)
    fields_.insert({ikeyword, row});
  if (!given_.insert({ikeyword, row}).second) return;

  if (row >= 0) {
    VisitTableType(TableTypeOf(descriptor, ikeyword), [&]<typename T>() {
      std::vector<T>& array = instance_->EditArray<T>(attribute.skeyword);
      if (std::ssize(array) <= row) array.resize(row + 1);
    });
  }
  if (attribute.value_type != ValueType::kString) {
    SetAttributeFromDouble(*instance_, descriptor, ikeyword, LeadingReal(value), {}, row);
  } else if (row < 0 && attribute.skeyword.starts_with("TITLE")) {
    // T11 becomes "T11 5%d", a title that would come out changed if it were used as a printf
    // format.
    instance_->SetTitle(value + " 5%d");
  } else {
    SetStringAttribute(*instance_, descriptor, ikeyword, value, row);
  }
}

std::string SampleKeyword::MakeValue(const Attribute& attribute, int width) {
  const bool is_text = attribute.value_type == ValueType::kString;
  // A numeric attribute takes the next header word only if that word is an integer; otherwise the
  // word stays queued for a later cell.
  if (!header_words_.empty() && (is_text || ParseInteger(header_words_.front()))) {
    const std::string word = header_words_.front();
    header_words_.pop_front();
    return word;
  }
  if (const auto found = choices_.find(attribute.ikeyword); found != choices_.end()) {
    return found->second[random_() % found->second.size()];
  }
  // One length fits on a line, the other does not.
  if (attribute.kind == AttributeKind::kSize) return Toss() ? "2" : "12";
  if (attribute.value_type == ValueType::kBool) return Toss() ? "1" : "0";
  // A number in a header may name the keyword's owner.
  if (card().kind == CardKind::kHeader && !is_text) return Printf("%u", kId);

  const std::string number = Printf("%d", ++counter_);
  // Narrow fields get just the last digit, so 11 and 21 both give 1; a width of 0 sets no limit.
  if (width > 0 && width < 6) return number.substr(number.size() - 1);
  if (attribute.value_type == ValueType::kFloat) return number + ".25";
  return is_text ? Printf("T%s", number) : number;
}

}  // namespace quarion::test

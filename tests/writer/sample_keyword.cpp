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

SampleKeyword::SampleKeyword(const KdDescriptor_t& descriptor, const FileFormat& format,
                             const std::vector<std::string>& names, unsigned variant)
    : instance_(CreatePreObject("", "", "", kId)),
      keyword_(*instance_, descriptor, &scanner_),
      names_(names),
      random_(variant) {
  ForEachCard(format.cards, [this](const Card& card) {
    for (const CardBranch& branch : card.branches) NoteChoices(branch.condition.get());
    for (const Cell& cell : card.cells) {
      for (const CellBranch& branch : cell.branches) NoteChoices(branch.condition.get());
    }
  });
  FillCards(format.cards, kNoRow);
}

void SampleKeyword::NoteChoices(const ExpressionRecord* condition) {
  if (!condition) return;
  NoteChoices(condition->left.get());
  NoteChoices(condition->right.get());
  if (condition->kind != ExpressionKind::kComparison) return;
  std::vector<std::string>& choices = choices_[condition->attribute];
  if (condition->operand == OperandKind::kText) return choices.push_back(condition->text_value);
  const double constant = condition->int_value + (condition->uint_value + condition->float_value);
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
  if (std::ranges::count_if(header.cells, is_word) < 2) return header_words_.push_back(ending);
  for (const std::string_view word : Split(ending, '_')) header_words_.emplace_back(word);
}

void SampleKeyword::FillCards(const std::vector<Card>& cards, int row) {
  for (const Card& card : cards) FillCard(card, row);
}

void SampleKeyword::FillCard(const Card& card, int row) {
  card_ = &card;
  if (card.size > 0) Fill(card.size, kNoRow);
  if (card.free_attribute > 0) Set(card.free_attribute, kNoRow, "1");
  if (card.kind == CardKind::kHeader) TakeHeaderWords(card);

  switch (card.kind) {
    case CardKind::kIf:
      if (const auto* branch = keyword_.TakenBranch(card.branches, row))
        FillCards(branch->cards, row);
      break;
    case CardKind::kCardList:
      for (int at = 0; at < keyword_.RowsOf(card).end; ++at) FillCards(card.cards, at);
      break;
    case CardKind::kCellList:
      for (const Cell& cell : card.cells) FillSizes(keyword_[cell.attribute]);
      for (const Cell& cell : card.cells) FillRange(cell, keyword_.RowsOf(card, row));
      break;
    case CardKind::kList:
      for (const Cell& cell : card.cells) FillArray(cell.attribute);
      break;
    case CardKind::kObjectList:
      FillArray(card.object_list().first_array);
      FillArray(card.object_list().second_array);
      break;
    case CardKind::kAssign: {
      // What reading would derive from the fields so far.
      Assignment assignment = card.assignment();
      assignment.direction = AssignDirection::kExport;
      if (assignment.operation == AssignOperation::kFreeCardCount)
        return Set(assignment.target, row, "3");
      assignments_.ApplyAssignCard(assignment, keyword_, row);
      if (keyword_[assignment.target].kind == AttributeKind::kSize)
        given_.insert({assignment.target, kNoRow});
      break;
    }
    case CardKind::kSubobjects:
      FillSubobjects(card);
      break;
    case CardKind::kFreeFormatCard:
      break;
    default:
      for (const Cell& cell : card.cells) FillCell(cell, row);
  }
  header_words_.clear();
}

void SampleKeyword::FillCell(const Cell& cell, int row) {
  switch (cell.kind) {
    case CellKind::kId:
      has_id_ = true;
      break;
    case CellKind::kValue:
      return Fill(cell.attribute, row, cell.field.width);
    case CellKind::kDirectionRadio:
      return Set(cell.attribute, row, Printf("%d", 1 + random_() % 3));
    case CellKind::kDirectionFlags:
      for (const int axis : cell.axes) Set(axis, row, Toss() ? "1" : "0");
      break;
    case CellKind::kDigits:
      for (const int digit : cell.digits) {
        if (row >= 0 || keyword_.IsAttributeActive(digit)) Fill(digit, row, 1);
      }
      break;
    case CellKind::kFlaggedObject:
    case CellKind::kScalarOrObject:
    case CellKind::kScalarOrString:
      Set(cell.flag_attribute, row, Toss() ? "1" : "0");
      return Fill(cell.kind == CellKind::kFlaggedObject
                      ? cell.object_attribute
                      : keyword_.ChosenAttribute(cell, row).ikeyword,
                  row, cell.field.width);
    case CellKind::kConditional:
      if (const auto* branch = keyword_.TakenBranch(cell.branches, row))
        FillCell(branch->cell, row);
      break;
    case CellKind::kPair:
      for (const int half : {0, 1})
        Fill(cell.attribute, 2 * std::max(row, 0) + half, cell.field.width);
      break;
    case CellKind::kList:
      if (cell.index < 0 || row >= 0) return FillArray(cell.attribute);
      FillSizes(keyword_[cell.attribute]);
      return Fill(cell.attribute, cell.index, cell.field.width);
    case CellKind::kNameValue:
      for (const NameValuePair& pair : cell.pairs) Fill(pair.attribute, row);
      break;
    case CellKind::kAppendOptions:
      for (const OptionGroup& group : cell.options) {
        const OptionEntry& entry = group.entries[random_() % group.entries.size()];
        if (!Toss()) continue;
        Set(group.attribute, kNoRow,
            std::visit([](const auto& value) { return Printf("%s", value); }, entry.value));
      }
      break;
    default:
      break;
  }
}

void SampleKeyword::FillRange(const Cell& cell, IndexRange range) {
  for (int at = range.first; at < range.end; ++at) FillCell(cell, at);
}

void SampleKeyword::FillSizes(const Attribute& array) {
  for (const KdArrayDimension& dimension : array.dimensions) {
    if (!dimension.is_static) Fill(dimension.value, kNoRow);
  }
}

void SampleKeyword::FillArray(int ikeyword) {
  if (ikeyword < 1) return;
  FillSizes(keyword_[ikeyword]);
  for (int at = 0; at < keyword_.ElementCount(keyword_[ikeyword]); ++at) Fill(ikeyword, at);
}

/// The references are not fields: the sub-objects that they name are compared instead.
void SampleKeyword::FillSubobjects(const Card& card) {
  static const std::vector<std::string> kNoNames;
  const Attribute& attribute = keyword_[card.subobjects().attribute];
  const KdDescriptor_t* descriptor = GetDescriptorOfKeyword(card.subobjects().keyword);
  const FileFormat* format =
      descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
  if (!format || attribute.value_type != ValueType::kObject) return;
  FillSizes(attribute);
  for (int at = 0; at < keyword_.ElementCount(attribute); ++at) {
    const SampleKeyword& part = *subobjects_.emplace_back(
        std::make_unique<SampleKeyword>(*descriptor, *format, kNoNames, random_()));
    const auto id = static_cast<std::uint32_t>(subobjects_.size());
    part.instance_->SetId(id);
    part.instance_->SetKernelFullType(card.subobjects().keyword);
    instance_->AddSubObject(part.instance_);
    Set(attribute.ikeyword, attribute.is_array() ? at : kNoRow, Printf("%u", id));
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
  if (card_->kind != CardKind::kPreread && card_->kind != CardKind::kAssign)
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
    instance_->SetTitle(value + " 5%d");
  } else {
    SetStringAttribute(*instance_, descriptor, ikeyword, value, row);
  }
}

std::string SampleKeyword::MakeValue(const Attribute& attribute, int width) {
  const bool is_text = attribute.value_type == ValueType::kString;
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
  if (card_->kind == CardKind::kHeader && !is_text) return Printf("%u", kId);

  const std::string number = Printf("%d", ++counter_);
  if (width > 0 && width < 6) return number.substr(number.size() - 1);
  if (attribute.value_type == ValueType::kFloat) return number + ".25";
  return is_text ? Printf("T%s", number) : number;
}

}  // namespace quarion::test

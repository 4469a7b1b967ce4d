#include "convert/driver/sample_cards.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "descriptor/format/card.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "runtime/text/format.hpp"
#include "writer/card_layouts.hpp"
#include "writer/data_writer.hpp"
#include "writer/field_text.hpp"
#include "writer/write_context.hpp"

namespace quarion::test {
namespace {

double NumberOf(const DefaultValue* fallback) {
  if (!fallback) return 0;
  return std::visit(
      [](const auto& value) -> double {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>) {
          return static_cast<double>(value);
        } else {
          return 0;
        }
      },
      *fallback);
}

/// Fields that allow a few values only, which the descriptor does not list: each form whose name
/// begins with `keyword`. A sample holds the first of them that is not the default (a row of a
/// list the next one for each row, since rows name different degrees of freedom), and a change
/// the next that no other row holds.
struct Legal {
  std::string_view keyword;
  std::string_view field;
  std::initializer_list<double> values;
};
constexpr Legal kLegalValues[] = {
    {"*MAT_GENERAL_SPRING_DISCRETE_BEAM", "DOF", {1, 2, 3, 4, 5, 6}},
    {"*MAT_GENERAL_SPRING_DISCRETE_BEAM", "TYPE", {0, 1}},
    // A belt's compressive stresses are eliminated (1, or 2 for the shells alone) or kept (0): the
    // change from one to none is the one that the shells' law sees.
    {"*MAT_SEATBELT", "CSE", {1, 0, 2}},
    {"*MAT_B01", "CSE", {1, 0, 2}},
    // Johnson-Cook's solids erode (EROD 0) or do not (any other value).
    {"*MAT_JOHNSON_COOK", "EROD", {1, 0}},
    // A count of the shell's failed points held as a real: of the sample's own values, both would
    // reach every one of its points, which fails the whole thickness alike.
    {"*MAT_JOHNSON_COOK", "NUMINT", {1, 2}},
    // The centre of mass of a rigid body is constrained in global (1) or local (-1) directions.
    {"*CONSTRAINED_NODAL_RIGID_BODY", "CMO", {1, -1}},
    // A rigid material's centre of mass is free (0), or constrained in global (1) or local (-1)
    // directions; in global ones, each of CON1 and CON2 holds a code of 1 to 7 of the directions.
    {"*MAT_RIGID", "CMO", {1, -1, 0}},
    {"*MAT_RIGID", "CON1", {4, 7}},
    {"*MAT_RIGID", "CON2", {2, 7}},
    // Directions as digits 1 to 6: another digit names none.
    {"*CONSTRAINED_INTERPOLATION", "DDOF", {123, 456}},
    // Independent node sets (1) or nodes (0).
    {"*CONSTRAINED_INTERPOLATION", "LSD_ITYP", {1, 0}},
    // A moving wall's curve gives its velocity (0) or its displacement (1).
    {"*RIGIDWALL", "OPT", {1, 0}},
    // The head of a wall's edge vector: the sample's own values put it on the wall's normal, which
    // leaves the wall without a width. These lie well off it, in either sample.
    {"*RIGIDWALL", "XHEV", {10, 11}},
    {"*RIGIDWALL", "YHEV", {0, 1}},
    {"*RIGIDWALL", "ZHEV", {0, 1}},
    // A system's point in its x-y plane: the sample's own values step alike along each axis and
    // put it on the line through the origin and the point on the x axis, which gives the system no
    // plane. These lie well off it, in either sample.
    {"*DEFINE_COORDINATE_SYSTEM", "XP", {10, 11}},
    {"*DEFINE_COORDINATE_SYSTEM", "YP", {0, 1}},
    {"*DEFINE_COORDINATE_SYSTEM", "ZP", {0, 1}},
    // Each row of a reference geometry places a node of its own: rows that name one node leave
    // the positions of all but the last unseen.
    {"*AIRBAG_REFERENCE_GEOMETRY", "nodes_table_node", {1, 2, 3}},
    // A foam's reference geometry is taken for whole solids: its rows place the eight nodes of
    // the setting's brick, and a change moves a row to a node beside it.
    {"*INITIAL_FOAM_REFERENCE_GEOMETRY", "nodes_table_node", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    // Codes and counts that the card holds as reals: a fraction is no code, and two fractions
    // truncate to the same count.
    {"*MAT_ADD_DAMAGE_DIEM", "DITYP", {1, 2, 3, 4, 0}},
    {"*MAT_ADD_DAMAGE_DIEM", "P4", {0, 1}},
    {"*MAT_ADD_DAMAGE_DIEM", "DETYP", {0, 1}},
    {"*MAT_ADD_DAMAGE_DIEM", "DCTYP", {0, 1}},
    // The erosion card's damage criteria, for a negative IDAM, have the damage card's codes.
    {"*MAT_ADD_EROSION", "DITYP", {1, 2, 3, 4, 0}},
    {"*MAT_ADD_EROSION", "DETYP", {0, 1}},
    {"*MAT_ADD_EROSION", "DCTYP", {0, 1}},
    {"*MAT_ADD_DAMAGE_GISSMO", "NUMFIP", {2, 3}},
    {"*MAT_COHESIVE_MIXED_MODE", "INTFAIL", {1, 0}},
    // A composite part's formulation is told by the thin shell forms (9 and -16); its reference
    // surface lies at the top (1), the middle (0) or the bottom (-1).
    {"*PART_COMPOSITE", "ELFORM", {16, -16}},
    {"*PART_COMPOSITE", "NLOC", {1, -1, 0}},
    // Switches of one value: results that do not depend on the number of processors (1, or 2 for
    // off), rates of temperature in the results (1).
    {"*CONTROL_PARALLEL", "CONST", {1, 2}},
    {"*DATABASE_EXTENT_BINARY", "DTDT", {0, 1}},
    // The layers of a table of tables are the tables that the setting gives.
    {"*DEFINE_TABLE_3D", "TableIds", {11, 12, 13}},
    // An inelastic spring acts in tension only (-1) or in compression only (1).
    {"*MAT_SPRING_INELASTIC", "LSD_MAT_CTF", {-1, 1}},
    {"*MAT_S08", "LSD_MAT_CTF", {-1, 1}},
    // The layer of an integration point: 0 glass, 1 polymer.
    {"*MAT_LAMINATED_GLASS", "F", {0, 1}},
};

SampleField::Kind KindOf(const Attribute& attribute) {
  switch (attribute.value_type) {
    case ValueType::kBool:
      return SampleField::Kind::kFlag;
    case ValueType::kInt:
    case ValueType::kUInt:
      return SampleField::Kind::kInteger;
    case ValueType::kObject:
      return SampleField::Kind::kReference;
    case ValueType::kString:
      return SampleField::Kind::kText;
    default:
      return SampleField::Kind::kReal;
  }
}

/// Text fields that hold an option word of their card, with a word that every form of the card
/// takes: a word of the sample's own would be an option that no deck can give. A general set's
/// clauses take PART in every kind of set, and its values are then the ids of parts 1 and 2.
struct OptionWord {
  std::string_view in_keyword;
  std::string_view attribute;
  std::string_view word;
};
constexpr OptionWord kOptionWords[] = {
    {"_GENERAL", "KEY", "PART"},
};

std::string_view OptionWordOf(std::string_view keyword, std::string_view attribute) {
  for (const OptionWord& each : kOptionWords) {
    if (attribute == each.attribute && keyword.find(each.in_keyword) != std::string_view::npos)
      return each.word;
  }
  return {};
}

/// The columns of a line as the LS-DYNA reader takes them: 80, eight fields of 10 to a line of a
/// list, but where a card declares itself wider (the 20-column rows of a large form). A list
/// written wider would lose its ninth and tenth ids of each line before the conversion.
int LineLengthOf(const FileFormat& format) {
  constexpr int kDeckLineLength = 80;
  int widest = kDeckLineLength;
  ForEachCard(format.cards, [&](const Card& card) {
    if (card.kind == CardKind::kCard) {
      int width = 0;
      for (const Cell& cell : card.cells) width += GetCellWidth(cell);
      widest = std::max(widest, width);
    } else if (card.values_per_line > 0) {
      widest = std::max(widest, card.values_per_line);
    }
  });
  return widest;
}

}  // namespace

SampleCards::SampleCards(const KdDescriptor_t& descriptor, const FileFormat& format,
                         std::string_view keyword, unsigned id, std::map<int, double> chosen,
                         std::map<std::pair<int, int>, double> chosen_rows, bool curves,
                         std::map<std::pair<int, int>, std::string> chosen_texts)
    : descriptor_(descriptor),
      keyword_name_(keyword),
      format_(format),
      instance_(CreatePreObject("", "", "", id)),
      keyword_(*instance_, descriptor, &scanner_),
      chosen_(std::move(chosen)),
      chosen_rows_(std::move(chosen_rows)),
      curves_(curves),
      chosen_texts_(std::move(chosen_texts)) {
  ForEachCard(format.cards, [&](const Card& card) {
    if (card.kind == CardKind::kHeader) SetOptions(card, keyword);
  });
  ForEachCard(format.cards, [this](const Card& card) {
    for (const CardBranch& branch : card.branches) NoteChoices(branch.condition.get());
    for (const Cell& cell : card.cells) {
      for (const CellBranch& branch : cell.branches) NoteChoices(branch.condition.get());
    }
  });
  WalkCards(format.cards, kNoRow);
}

void SampleCards::SetOptions(const Card& header, std::string_view keyword) {
  // "_FINITE" is an option of "*RIGIDWALL_PLANAR_FINITE_FORCES", and not of "*..._FINITEX".
  const auto names = [&](std::string_view option) {
    for (size_t at = keyword.find(option); at != std::string_view::npos;
         at = keyword.find(option, at + 1)) {
      const size_t end = at + option.size();
      if (end == keyword.size() || keyword[end] == '_') return true;
    }
    return false;
  };
  for (const Cell& cell : header.cells) {
    if (cell.kind != CellKind::kAppendOptions) continue;
    for (const OptionGroup& group : cell.options) {
      double value = 0;
      for (const OptionEntry& entry : group.entries) {
        if (entry.text.empty() || !names(entry.text)) continue;
        value = std::visit(
            [](const auto& each) -> double {
              if constexpr (std::is_arithmetic_v<std::decay_t<decltype(each)>>) {
                return static_cast<double>(each);
              } else {
                return 0;
              }
            },
            entry.value);
      }
      if (group.attribute < 1 || !given_.insert({group.attribute, kNoRow}).second) continue;
      Put(*instance_, group.attribute, kNoRow, value, {});
    }
  }
}

void SampleCards::NoteChoices(const ExpressionRecord* condition) {
  if (!condition) return;
  NoteChoices(condition->left.get());
  NoteChoices(condition->right.get());
  if (condition->kind != ExpressionKind::kComparison || condition->operand == OperandKind::kText)
    return;
  std::vector<double>& choices = choices_[condition->attribute];
  const double constant = condition->int_value + (condition->uint_value + condition->float_value);
  for (const double value : {constant, constant + 1}) {
    if (std::ranges::find(choices, value) == choices.end()) choices.push_back(value);
  }
}

void SampleCards::FillChoice(const Cell& cell, int row) {
  if (card().kind == CardKind::kPreread) return;
  if (cell.kind == CellKind::kFlaggedObject) {
    // A flag that the setting chooses gives the number its sign: a node set in place of a node.
    if (const auto chosen = chosen_.find(cell.flag_attribute); chosen != chosen_.end())
      Put(*instance_, cell.flag_attribute, row, chosen->second, {});
    return Fill(cell.object_attribute, row, cell.field.width);
  }
  // The flag that chooses between the two is derived from the sign of the number as the card is
  // read. A setting that chooses the flag chooses for that field alone: a curve in one of two
  // such fields, a number in the other.
  if (cell.kind == CellKind::kScalarOrObject) {
    has_curve_choices_ = true;
    const auto chosen = chosen_.find(cell.flag_attribute);
    if (chosen != chosen_.end() ? chosen->second != 0 : curves_) {
      Put(*instance_, cell.flag_attribute, row, 1, {});
      return Fill(cell.object_attribute, row, cell.field.width);
    }
  }
  Put(*instance_, cell.flag_attribute, row, 0, {});
  Fill(cell.scalar_attribute, row, cell.field.width);
}

void SampleCards::Assigned(const Assignment& assignment) {
  if (keyword_[assignment.target].kind == AttributeKind::kSize)
    given_.insert({assignment.target, kNoRow});
}

void SampleCards::Fill(int ikeyword, int row, int width, bool is_field) {
  const Attribute& attribute = keyword_[ikeyword];
  if (attribute.kind == AttributeKind::kNone) return;
  if (!attribute.is_array()) row = kNoRow;
  // A field read ahead takes the value that the setting chooses, so that the cards behind it
  // take the form that the value selects; the card that writes the field samples it.
  if (card().kind == CardKind::kPreread) {
    const auto in_row = chosen_rows_.find({ikeyword, row});
    const auto given = chosen_.find(ikeyword);
    if (in_row != chosen_rows_.end()) {
      Put(*instance_, ikeyword, row, in_row->second, {});
    } else if (given != chosen_.end()) {
      Put(*instance_, ikeyword, row, given->second, {});
    }
    return;
  }
  if (!given_.insert({ikeyword, row}).second) return;
  if (row >= 0) {
    VisitTableType(TableTypeOf(descriptor_, ikeyword), [&]<typename T>() {
      std::vector<T>& array = instance_->EditArray<T>(attribute.skeyword);
      if (std::ssize(array) <= row) array.resize(row + 1);
    });
  }
  const double fallback = NumberOf(descriptor_.findDefaultValue(ikeyword));
  double value = 0;
  std::string text;
  const SampleField::Kind kind = KindOf(attribute);
  if (attribute.kind == AttributeKind::kSize) {
    // Two rows of each list, or as many as chosen: a list's length is its rows, not a value of
    // its own.
    const auto given = chosen_.find(ikeyword);
    value = given != chosen_.end() ? given->second : 2;
    is_field = false;
  } else if (const auto in_row = chosen_rows_.find({ikeyword, row}); in_row != chosen_rows_.end()) {
    value = in_row->second;
  } else if (const auto given = chosen_.find(ikeyword); given != chosen_.end()) {
    value = given->second;
  } else if (const std::span<const double> legal = LegalValues(ikeyword); !legal.empty()) {
    std::vector<double> others(legal.begin(), legal.end());
    std::erase(others, fallback);
    value = others[std::max(row, 0) % others.size()];
  } else if (const auto found = choices_.find(ikeyword); found != choices_.end()) {
    // The first value that a condition tests for, other than the default where it can be.
    value = found->second.front();
    for (const double choice : found->second) {
      if (choice != fallback) {
        value = choice;
        break;
      }
    }
  } else if (kind == SampleField::Kind::kFlag) {
    value = fallback != 0 ? 0 : 1;
  } else if (kind == SampleField::Kind::kReference) {
    value = 1;
  } else if (kind == SampleField::Kind::kInteger) {
    value = fallback + 1;
  } else if (kind == SampleField::Kind::kText) {
    const std::string_view word = OptionWordOf(keyword_name_, attribute.skeyword);
    text = word.empty() ? Printf("T%d", ++counter_) : std::string(word);
    if (const auto in_row = chosen_texts_.find({ikeyword, row}); in_row != chosen_texts_.end()) {
      text = in_row->second;
    } else if (const auto every = chosen_texts_.find({ikeyword, -1}); every != chosen_texts_.end()) {
      text = every->second;
    }
  } else {
    value = 0.25 + 0.125 * ++counter_;
    if (width > 0 && width < 6) value = 1 + counter_ % 8;
  }
  if (is_field && card().kind != CardKind::kPreread && card().kind != CardKind::kAssign &&
      kind != SampleField::Kind::kText) {
    std::vector<std::string> lengths;
    for (const KdArrayDimension& dimension : attribute.dimensions) {
      if (!dimension.is_static) lengths.push_back(keyword_[dimension.value].skeyword);
    }
    fields_.push_back({ikeyword, row, attribute.skeyword, kind, std::move(lengths)});
    values_[{ikeyword, row}] = value;
  }
  Put(*instance_, ikeyword, row, value, text);
}

void SampleCards::Put(NOXPreObject& instance, int ikeyword, int row, double value,
                      const std::string& text) const {
  const Attribute& attribute = keyword_[ikeyword];
  if (attribute.kind == AttributeKind::kNone) return;
  if (attribute.value_type == ValueType::kString) {
    SetStringAttribute(instance, descriptor_, ikeyword, text, attribute.is_array() ? row : kNoRow);
  } else {
    SetAttributeFromDouble(instance, descriptor_, ikeyword, value, {},
                           attribute.is_array() ? row : kNoRow);
  }
}

std::string SampleCards::Write(NOXPreObject& instance) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* file = open_memstream(&buffer, &size);
  {
    const int line_length = LineLengthOf(format_);
    NOXSingleFileWriter lines(file, line_length);
    NOXDataWriter writer(lines, {.line_length = line_length,
                                 .format_version = input_version::kKeyword971,
                                 .write_comments = false});
    writer.WriteCards(format_, instance, descriptor_, nullptr);
  }
  std::fclose(file);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

std::string SampleCards::Text() { return Write(*instance_); }

std::span<const double> SampleCards::LegalValues(int ikeyword) const {
  const std::string& name = keyword_[ikeyword].skeyword;
  for (const Legal& legal : kLegalValues) {
    if (keyword_name_.starts_with(legal.keyword) && name == legal.field)
      return {legal.values.begin(), legal.values.size()};
  }
  return {};
}

double SampleCards::Default(int ikeyword) const {
  return NumberOf(descriptor_.findDefaultValue(ikeyword));
}

std::vector<double> SampleCards::ValuesOf(int ikeyword) const {
  std::vector<double> held;
  for (const auto& [at, value] : values_) {
    if (at.first == ikeyword) held.push_back(value);
  }
  return held;
}

std::string SampleCards::With(const SampleField& field) {
  const double value = values_.at({field.ikeyword, field.row});
  const double fallback = NumberOf(descriptor_.findDefaultValue(field.ikeyword));
  double other = value;
  if (const std::span<const double> legal = LegalValues(field.ikeyword); !legal.empty()) {
    const auto held = [&](double candidate) {
      for (const auto& [at, each] : values_) {
        if (at.first == field.ikeyword && at.second != field.row && each == candidate) return true;
      }
      return false;
    };
    const size_t from = std::ranges::find(legal, value) - legal.begin();
    for (size_t step = 1; step < legal.size(); ++step) {
      const double candidate = legal[(from + step) % legal.size()];
      if (!held(candidate)) {
        other = candidate;
        break;
      }
    }
  } else if (const auto found = choices_.find(field.ikeyword); found != choices_.end()) {
    for (const double choice : found->second) {
      if (choice != value && choice != fallback) other = choice;
    }
    if (other == value) other = value + 1;
  } else {
    switch (field.kind) {
      case SampleField::Kind::kFlag:
        other = value != 0 ? 0 : 1;
        break;
      case SampleField::Kind::kReference:
        other = value != 2 ? 2 : 1;
        break;
      case SampleField::Kind::kInteger:
        other = value + 1;
        break;
      default:
        other = value < 1 ? value + 0.0625 : value + 1;
    }
  }
  if (other == value) return {};
  return Changed(field, other);
}

std::string SampleCards::WithAnother(const SampleField& field) {
  const double value = values_.at({field.ikeyword, field.row});
  const double fallback = NumberOf(descriptor_.findDefaultValue(field.ikeyword));
  // `With` never gives a field that a condition tests its default.
  if ((field.kind == SampleField::Kind::kInteger || choices_.contains(field.ikeyword)) &&
      value != fallback)
    return Changed(field, fallback);
  if (field.kind == SampleField::Kind::kReal && value < 1 && !choices_.contains(field.ikeyword))
    return Changed(field, value + 1);
  return {};
}

std::string SampleCards::WithBlank(const SampleField& field) {
  return InDefaultLayout(field, "  ");
}

std::string SampleCards::WithZero(const SampleField& field) {
  if (descriptor_.findZeroMeaning(field.ikeyword)) return Changed(field, 0);
  return InDefaultLayout(field, " 0");
}

std::string SampleCards::InDefaultLayout(const SampleField& field, std::string_view text_of_field) {
  const PreObjectPtr changed = CreatePreObject("", "", "", instance_->GetId());
  changed->CopyFrom(*instance_);
  Put(*changed, field.ikeyword, field.row, Default(field.ikeyword), {});
  // The writer puts a parameter's name in the field's own columns, which then take the text: no
  // other field of a sample has a parameter.
  constexpr std::string_view kMark = "&Q";
  changed->SetAttributeParameter(kMark.substr(1), field.name,
                                 keyword_[field.ikeyword].is_array() ? field.row : kNoRow);
  std::string text = Write(*changed);
  const size_t at = text.find(kMark);
  if (at == std::string::npos || text.find(kMark, at + 1) != std::string::npos) return {};
  text.replace(at, kMark.size(), text_of_field);
  return text;
}

std::string SampleCards::Changed(const SampleField& field, double other) {
  const PreObjectPtr changed = CreatePreObject("", "", "", instance_->GetId());
  changed->CopyFrom(*instance_);
  Put(*changed, field.ikeyword, field.row, other, {});
  return Write(*changed);
}

}  // namespace quarion::test

/*
 * Splits a name-value field into tokens and stores each one as a scalar of the keyword instance. A
 * token that holds the cell's assignment character is matched to a pair by name; one without it is
 * matched first to the text radio buttons of the descriptor, then to an unnamed pair by the type
 * it reads as. Both ways end in the same store step, which converts the text by the attribute's
 * type. A token that fits nowhere is dropped without a message, so callers get no sign of it.
 */
#include "reader/cards/coded_fields.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "descriptor/features/choice_features.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// The type as which a token is converted: a BOOL is written as an integer.
ValueType TokenType(const Attribute& attribute) {
  return attribute.value_type == ValueType::kBool ? ValueType::kInt : attribute.value_type;
}

// Text is stored whole, a number by what the token begins with. A token without a leading number
// leaves its attribute untouched.
void StoreToken(std::string_view token, const Attribute& attribute, CardTarget& target) {
  if (attribute.value_type == ValueType::kString) return target.PutText(attribute, kNoRow, token);
  if (const std::optional<double> value = LeadingValueOfType(token, TokenType(attribute))) {
    target.PutNumber(attribute, kNoRow, *value);
  }
}

/// The text attribute that has a radio button of this value; 0 when there is none.
int AttributeOfChoice(std::string_view token, const IDescriptor& descriptor) {
  for (const KdDataFeature_t* feature : descriptor.getFeaturesOfType(FeatureType::kRadio, false)) {
    for (const RadioButton& button : static_cast<const KdDataRadioFeature_t*>(feature)->buttons) {
      // Buttons with a value other than text yield null here and are skipped.
      const std::string* value = std::get_if<std::string>(&button.value);
      if (value && *value == token) return feature->getIKeyword();
    }
  }
  return 0;
}

void StoreUnnamedToken(std::string_view token, const Cell& cell, CardTarget& target) {
  const auto is_unnamed = [](const NameValuePair& pair) { return pair.name.empty(); };
  // A cell with named pairs only takes no bare token, not even one that matches a radio button.
  if (std::ranges::none_of(cell.pairs, is_unnamed)) return;
  if (const int choice = AttributeOfChoice(token, target.descriptor())) {
    return target.PutText(target[choice], kNoRow, token);
  }
  ValueType type = ValueType::kString;
  if (LeadingValueOfType(token, ValueType::kFloat)) type = ValueType::kFloat;
  // The INT test comes last so that it overrides FLOAT: "3" reads as both and becomes an INT, ".5"
  // stays a FLOAT, and "FAST" stays a string.
  if (LeadingValueOfType(token, ValueType::kInt)) type = ValueType::kInt;
  // The types must be equal, so an INT token is not offered to a FLOAT pair. A BOOL pair takes
  // part as an INT.
  const auto pair = std::ranges::find_if(cell.pairs, [&](const NameValuePair& candidate) {
    return is_unnamed(candidate) && TokenType(target[candidate.attribute]) == type;
  });
  if (pair != cell.pairs.end()) StoreToken(token, target[pair->attribute], target);
}

void StoreNamedTokens(std::string_view token, const Cell& cell, CardTarget& target) {
  std::vector<std::string> steps;
  kdSplitString(token, steps, {&cell.assignment_char, 1});
  // Names stand at even places with their values behind them; the bound passes over a last name
  // that has no value.
  for (std::size_t name = 0; name + 1 < steps.size(); name += 2) {
    const auto pair = std::ranges::find(cell.pairs, Trim(steps[name]), &NameValuePair::name);
    if (pair != cell.pairs.end()) StoreToken(Trim(steps[name + 1]), target[pair->attribute], target);
  }
}

}  // namespace

// A BOOL gives nothing here, which is why callers in this file turn it into an INT first. Integers
// come back as double, exact up to 2^53.
std::optional<double> LeadingValueOfType(std::string_view text, ValueType type) {
  if (type == ValueType::kFloat) {
    const LeadingNumber<double> number = ReadLeadingFortranReal(text);
    if (number) return number.value;
  } else if (type == ValueType::kInt || type == ValueType::kUInt || type == ValueType::kObject) {
    const LeadingNumber<std::int64_t> number = ReadLeadingInteger(text);
    if (number) return static_cast<double>(number.value);
  }
  return std::nullopt;
}

void ReadNameValueList(std::string_view text, const Cell& cell, CardTarget& target) {
  for (std::string_view token : Split(text, cell.separator_char)) {
    token = Trim(token);
    if (token.find(cell.assignment_char) != std::string_view::npos) {
      StoreNamedTokens(token, cell, target);
    } else if (!token.empty()) {
      StoreUnnamedToken(token, cell, target);
    }
  }
}

}  // namespace quarion

/*
 * Parses a units file, one QUANTITY statement after another, into a database. Each statement is
 * gathered in a Statement and stored only at its end, because its ID may follow other properties.
 * The helpers throw on text they cannot accept, and readFile rethrows the error with the current
 * line and a general message added.
 */
#include "descriptor/units/units_parser.hpp"

#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr MessageSection kSection = MessageSection::kUnits;

enum Message { kNotRead = 0, kUnknownWord = 1, kExpected = 2, kUnknownBaseDimension = 3 };

}  // namespace

KzUnitsDatabase_t KzUnitsParser_t::readFile() {
  KzUnitsDatabase_t database;
  try {
    while (!isEndOfFile()) {
      if (const std::string word = readWord(); word != "QUANTITY") {
        throwMessage(kSection, kUnknownWord, word);
      }
      readQuantity(database);
    }
  } catch (const QE_Error_t& error) {
    throw QE_Error_t("%s\n%s\n%s", error.what(), getCurrentLine(),
                     KernelMessage(kSection, kNotRead));
  }
  return database;
}

void KzUnitsParser_t::readQuantity(KzUnitsDatabase_t& database) {
  Statement quantity;
  // Without an ID the quantity goes one past the highest index so far: after ID = 7 the next one
  // gets 8.
  quantity.index = database.size();
  readName(quantity);
  if (accept('{')) {
    while (!accept('}')) readProperty(quantity);
  } else {
    expect(';');
  }

  database.setQuantity(quantity.index, std::move(quantity.name), std::move(quantity.dimensions));
  for (const auto& [name, value] : quantity.units) database.addUnit(quantity.index, name, value);
}

// ("NAME") or ("NAME<a, b>")
void KzUnitsParser_t::readName(Statement& quantity) {
  expect('(');
  const std::string text = readQuotedString();
  expect(')');

  const std::size_t open = text.find('<');
  // Without a "<", `open` is npos and the whole text is the name.
  quantity.name = text.substr(0, open);
  if (open == std::string::npos) return;
  if (!Contains(text, ">")) throwMessage(kSection, kExpected, ">");

  std::vector<std::string>& parameters = quantity.dimensions.parameter_names;
  // Cuts off the last character and splits what follows the "<" at commas: "F<a, b>" gives "a" and
  // " b", and the loop below removes the blank.
  kdSplitString(Slice(std::string_view(text).substr(0, text.size() - 1), open + 1), parameters,
                ",");
  for (std::string& parameter : parameters) std::erase(parameter, ' ');
}

// Properties may come in any order and repeat: a later ID replaces the earlier one, while units
// accumulate.
void KzUnitsParser_t::readProperty(Statement& quantity) {
  const std::string word = readWord();
  if (word == "ID") {
    quantity.index = readIndex();
  } else if (word == "POW") {
    readPower(quantity.dimensions);
  } else if (word == "ADD_UNIT") {
    quantity.units.push_back(readUnit());
  } else {
    // Passing over a misspelt POW would give the quantity wrong dimensions.
    throwMessage(kSection, kUnknownWord, word);
  }
  expect(';');
}

int KzUnitsParser_t::readIndex() {
  expect('=');
  const int index = readInt();
  // The index becomes a subscript and a vector size in setQuantity, so a negative one would be out
  // of bounds and a huge one would allocate that many entries.
  if (index < 0 || index > KzUnitsDatabase_t::kMaxIndex) {
    throwError("ID %d is not between 0 and %d", index, KzUnitsDatabase_t::kMaxIndex);
  }
  return index;
}

void KzUnitsParser_t::readPower(KzDimensions_t& dimensions) {
  expect('[');
  // From 0 to 8, as readBaseDimension never returns kNone.
  const int base = static_cast<int>(readBaseDimension()) - 1;
  expect(']');
  expect('=');

  std::string text;
  while (peek() != ';') text += skipBlanks();

  // Only a text that is a number to its last character is a constant. "-1" is stored as a value,
  // while "2*a" merely starts with a number and is kept as an expression.
  if (const LeadingNumber<double> number = ReadLeadingReal(text); number.length == text.size()) {
    dimensions.exponents[base] = number.value;
  } else {
    // Makes room for all base dimensions at once; those without an expression keep an empty text,
    // which means none.
    dimensions.symbolic_exponents.resize(kBaseDimensionCount);
    dimensions.symbolic_exponents[base] = std::move(text);
  }
}

BaseDimension KzUnitsParser_t::readBaseDimension() {
  const std::string word = readWord();
  const BaseDimension base = kdBaseDimensionIndex(word);
  // Also refuses the word "UNKNOWN" itself, which the name table holds at index 0.
  if (base == BaseDimension::kNone) throwMessage(kSection, kUnknownBaseDimension, word);
  return base;
}

// ("name", factor) or ("name", factor, offset)
std::pair<std::string, UnitValue> KzUnitsParser_t::readUnit() {
  expect('(');
  std::string name = readQuotedString();
  expect(',');
  UnitValue value{.factor = readDouble()};
  // Without a third argument the offset stays at its default of 0.
  if (accept(',')) value.offset = readDouble();
  expect(')');
  return {std::move(name), value};
}

void KzUnitsParser_t::expect(char c) {
  if (!accept(c)) throwMessage(kSection, kExpected, std::string_view(&c, 1));
}

}  // namespace quarion

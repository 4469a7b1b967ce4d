/*
 * Turns a unit text into the list of its possible meanings by recursive descent over a shrinking
 * view of the text. Products are made of powers, and powers of units or parenthesised products; a
 * unit name is looked up in the database under each SI prefix it could start with. The levels pass
 * on whole lists, so an ambiguous name stays ambiguous until the caller chooses by exponents.
 */
#include "descriptor/units/unit_expression.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

using Meanings = std::vector<KzQuantityUnit_t>;

struct Prefix {
  std::string_view name;
  double factor;
};

// Meanings are tried in this order, which is that of the names' bytes.
constexpr Prefix kPrefixes[] = {
    {"", 1},     {"E", 1e18},  {"G", 1e9},   {"M", 1e6},  {"P", 1e15},  {"T", 1e12},  {"Y", 1e24},
    {"Z", 1e21}, {"a", 1e-18}, {"c", 0.01},  {"d", 0.1},  {"da", 10},   {"f", 1e-15}, {"h", 100},
    {"k", 1000}, {"m", 0.001}, {"mu", 1e-6}, {"n", 1e-9}, {"p", 1e-12}, {"y", 1e-24}, {"z", 1e-21},
};

constexpr std::string_view kSuperscriptTwo = "\xB2";
constexpr std::string_view kSuperscriptThree = "\xB3";
constexpr std::string_view kOperatorChars = "*/^\xB2\xB3";
constexpr int kMaxNesting = 64;

/// Of meanings with the same exponents only the first is ever chosen. Dropping the others keeps
/// their number from multiplying with every operator.
void AddIfNew(Meanings& meanings, const KzQuantityUnit_t& meaning) {
  // The comparison is exact, so exponents that differ only by rounding count as two meanings.
  if (!std::ranges::count(meanings, meaning.exponents, &KzQuantityUnit_t::exponents)) {
    meanings.push_back(meaning);
  }
}

// An empty side gives an empty result, which is how an invalid operand voids the product. `left`
// is the outer loop, so its earlier meanings stay ahead.
Meanings Combine(const Meanings& left, const Meanings& right, bool divide) {
  Meanings result;
  for (const KzQuantityUnit_t& a : left) {
    for (const KzQuantityUnit_t& b : right) {
      KzQuantityUnit_t both;
      for (int i = 0; i < kBaseDimensionCount; ++i) {
        both.exponents[i] = a.exponents[i] + (divide ? -b.exponents[i] : b.exponents[i]);
      }
      both.value.factor =
          divide ? a.value.factor / b.value.factor : a.value.factor * b.value.factor;
      AddIfNew(result, both);
    }
  }
  return result;
}

void Raise(Meanings& meanings, double power) {
  for (KzQuantityUnit_t& meaning : meanings) {
    for (double& exponent : meaning.exponents) exponent *= power;
    // The fresh UnitValue resets the offset to 0, so even a power of 1 drops it.
    meaning.value = {.factor = std::pow(meaning.value.factor, power)};
  }
}

/// Recursive descent. What is invalid has no meanings, and so has everything made of it.
class UnitExpressionParser {
 public:
  UnitExpressionParser(const KzUnitsDatabase_t& database, std::string_view text)
      : database_(database), rest_(text) {}

  Meanings Parse() {
    Meanings meanings = ReadProduct();
    // Leftover text voids the expression: "(m)s" stops with "s" unread.
    return rest_.empty() ? meanings : Meanings();
  }

 private:
  bool Accept(std::string_view token) {
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  /// Up to the next operator, or to the end of the parentheses that it stands in.
  std::string_view ReadToken() {
    // Outside parentheses a ")" is no boundary and becomes part of the token.
    std::size_t length = rest_.find_first_of(kOperatorChars);
    if (nesting_ > 0) length = std::min(length, rest_.find(')'));
    const std::string_view token = rest_.substr(0, length);
    rest_.remove_prefix(token.size());
    return token;
  }

  /// What `read` makes of the text after a "(" that was just accepted; empty when ")" is missing.
  template <typename Result>
  Result ReadParenthesised(Result (UnitExpressionParser::*read)()) {
    // Bounds the recursion, so that a long run of "(" cannot exhaust the stack.
    if (nesting_ == kMaxNesting) return {};
    ++nesting_;
    Result result = (this->*read)();
    --nesting_;
    return Accept(")") ? result : Result();
  }

  Meanings ReadProduct() {
    Meanings meanings = ReadPower();
    while (!meanings.empty()) {
      const bool divide = Accept("/");
      if (!divide && !Accept("*")) break;
      meanings = Combine(meanings, ReadPower(), divide);
    }
    return meanings;
  }

  Meanings ReadPower() {
    Meanings meanings = ReadUnit();
    // Powers chain from the left: "m^2^3" gives the exponent 6. "**" is consumed here, before
    // ReadProduct could take its first "*" for a multiplication.
    while (true) {
      std::optional<double> power;
      if (Accept(kSuperscriptTwo)) {
        power = 2;
      } else if (Accept(kSuperscriptThree)) {
        power = 3;
      } else if (Accept("^") || Accept("**")) {
        power = ReadExponent();
      } else {
        return meanings;
      }
      if (!power) return {};
      Raise(meanings, *power);
    }
  }

  std::optional<double> ReadExponent() {
    if (Accept("(")) return ReadParenthesised(&UnitExpressionParser::ReadExponent);
    // The token ends at an operator, so "m^1/2" takes the power 1 and then divides by "2", which
    // ReadUnit refuses.
    const LeadingNumber<double> number = ReadLeadingReal(ReadToken());
    return number ? std::optional(number.value) : std::nullopt;
  }

  Meanings ReadUnit() {
    if (Accept("(")) return ReadParenthesised(&UnitExpressionParser::ReadProduct);
    const std::string_view name = ReadToken();
    Meanings meanings;
    if (ReadLeadingReal(name)) return meanings;

    for (const auto& [prefix, scale] : kPrefixes) {
      // A prefix must leave at least one character for the unit: "m" is looked up only as itself,
      // but "mm" both as "mm" and as "m" scaled by 0.001. An empty name matches nothing.
      if (prefix.size() >= name.size() || !name.starts_with(prefix)) continue;
      for (const auto& [quantity, unit] : database_.quantitiesOfUnit(name.substr(prefix.size()))) {
        // The prefix scales the factor but not the offset.
        meanings.push_back(
            {database_[quantity].dimensions.exponents, {scale * unit.factor, unit.offset}});
      }
    }
    return meanings;
  }

  const KzUnitsDatabase_t& database_;
  std::string_view rest_;
  int nesting_ = 0;
};

}  // namespace

std::vector<KzQuantityUnit_t> kdParseUnitExpression(const KzUnitsDatabase_t& database,
                                                    std::string_view text) {
  return UnitExpressionParser(database, text).Parse();
}

}  // namespace quarion

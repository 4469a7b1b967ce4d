/*
 * Adds to the token reader the steps that block readers share: required characters, optional
 * words, domains, block heads, integers and a limit on nesting.
 */
#include "descriptor/parser/config_parser.hpp"

#include "descriptor/model/domains.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

constexpr int kMaxNesting = 64;

}  // namespace

void ConfigParser::failExpecting(std::string_view expected) const {
  fail(KernelError::kExpected, expected);
}

void ConfigParser::expect(char c) {
  if (!accept(c)) failExpecting({&c, 1});
}

bool ConfigParser::acceptWord(std::string_view word) {
  // `word` must not be empty, since front() needs a character.
  if (peek() != word.front()) return false;
  const Position start = getPosition();
  if (readWord() == word) return true;
  // The whole word is compared, so "elsewhere" is put back when "else" is wanted.
  setPosition(start);
  return false;
}

int ConfigParser::readDomain() {
  const std::string word = readWord();
  const int domain = kdDomainCode(word);
  if (domain == 0) fail(KernelError::kUnknownDomain, word);
  return domain;
}

int ConfigParser::readBlockHead(bool allow_empty_parentheses) {
  int domain = kCommonDomain;
  if (accept('(')) {
    if (!allow_empty_parentheses || peek() != ')') domain = readDomain();
    expect(')');
  }
  expect('{');
  return domain;
}

int ConfigParser::toInt(std::string_view word) const {
  const auto number = ReadLeadingInteger(word);
  if (!number) fail(KernelError::kNotAnInteger, word);
  return ClampToInt(number.value);
}

ConfigParser::Nesting::Nesting(ConfigParser& parser) : parser_(parser) {
  // The check precedes the increment: a constructor that throws gets no destructor call, so the
  // count must still be unchanged.
  if (parser_.depth_ == kMaxNesting) parser_.throwError("Nested more than %d deep", kMaxNesting);
  ++parser_.depth_;
}

}  // namespace quarion

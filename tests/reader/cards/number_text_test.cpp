#include "reader/cards/number_text.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::test {
namespace {

/// Every text of up to five characters that numbers, their marks, a blank and a tab make.
std::vector<std::string> ShortTexts() {
  constexpr std::string_view kAlphabet = "10.eE+-d x\t";
  std::vector<std::string> texts = {""};
  for (std::size_t begin = 0, length = 1; length <= 5; ++length) {
    const std::size_t end = texts.size();
    for (std::size_t i = begin; i < end; ++i) {
      for (const char c : kAlphabet) texts.push_back(texts[i] + c);
    }
    begin = end;
  }
  return texts;
}

/// The same bytes, at the same place.
testing::AssertionResult SameView(std::string_view made, std::string_view expected) {
  if (made.data() == expected.data() && made.size() == expected.size()) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "'" << made << "' against '" << expected << "'";
}

TEST(NumberText, FieldTrimsGiveWhatTheGeneralTrimsGive) {
  for (const std::string& text : ShortTexts()) {
    EXPECT_TRUE(SameView(TrimLeadingBlanks(text), TrimLeft(text, " ")));
    EXPECT_TRUE(SameView(TrimBlanks(text), Trim(text, " ")));
    EXPECT_TRUE(SameView(TrimWhiteSpace(text), Trim(text)));
  }
  for (const std::string_view text : {"\n 1\r\f", "\v", " \x85 "}) {
    EXPECT_TRUE(SameView(TrimWhiteSpace(text), Trim(text)));
  }
}

// The field readers skip their second look at a field on these grounds: a plain number holds
// nothing behind it, and a real reads no further than an integer that ends at a blank.
TEST(NumberText, APlainNumberIsOneTheLeadingReadersTakeWhole) {
  for (const std::string& text : ShortTexts()) {
    SCOPED_TRACE("'" + text + "'");
    const LeadingNumber<double> real = ReadLeadingFortranReal(text);
    const LeadingNumber<std::int64_t> integer = ReadLeadingInteger(text);
    if (IsPlainNumber(text, /*is_real=*/true)) {
      EXPECT_EQ(real.length, text.size());
    }
    if (IsPlainNumber(text, /*is_real=*/false)) {
      EXPECT_EQ(integer.length, text.size());
      EXPECT_EQ(real.length, text.size());
      EXPECT_EQ(real.value, std::trunc(real.value));
    }
    if (integer && (integer.length == text.size() || text[integer.length] == ' ')) {
      EXPECT_LE(real.length, integer.length);
    }
  }
  const struct {
    std::string_view text;
    bool is_real, is_integer;
  } kCases[] = {
      {"12", true, true},       {"-7", true, true},    {"+0", true, true},  {"7.8e-6", true, false},
      {"1.5E+03", true, false}, {"+.5", true, false},  {"2.", true, false}, {"1.5d3", false, false},
      {"1.5-3", false, false},  {"1e", false, false},  {".", false, false}, {"-", false, false},
      {"1 2", false, false},    {"12x", false, false}, {"", false, false},
  };
  for (const auto& [text, is_real, is_integer] : kCases) {
    EXPECT_EQ(IsPlainNumber(text, true), is_real) << text;
    EXPECT_EQ(IsPlainNumber(text, false), is_integer) << text;
  }
}

}  // namespace
}  // namespace quarion::test

/*
 * Reads the rule file into a map by name, a word and its following separator at a time,
 * remembering only the word and separator before.
 */
#include "convert/core/rules.hpp"

#include <utility>

#include "runtime/platform/environment.hpp"
#include "runtime/text/path_text.hpp"

namespace quarion::sdiD2Q {

ConversionRules ConvertRuleParser::Parse() {
  ConversionRules rules;
  ConversionRule rule;
  std::string name, word, previous_word;
  char separator = 0;
  bool in_block = false;
  while (!isEndOfFile()) {
    if (!word.empty()) previous_word = word;
    word = readWord();
    const char previous_separator = std::exchange(separator, skipBlanks());
    if (separator == '{' || (separator == ';' && !in_block)) {
      name = word;
      rule = {previous_word};
      in_block = separator == '{';
      if (!in_block) rules[name] = rule;
    } else if (separator == '}') {
      // A block is stored only here, so one left unclosed is dropped; a repeated name replaces the
      // earlier rule.
      rules[name] = rule;
      in_block = false;
    } else if (separator == ';' && previous_separator == '=') {
      // In `x = y;` the word is y and the previous one x, so renames[y] is x.
      rule.renames[word] = previous_word;
    }
  }
  return rules;
}

ConversionRules LoadConversionRules() {
  const std::string directory = path_to_forward_slashes(GetEnvironment("TQ_KD_CFG_DIR"));
  return ConvertRuleParser(directory + "/LsDynaToQrn/LsDynaToQrn.cfg").Parse();
}

}  // namespace quarion::sdiD2Q

#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace quarion::test {

/// The values that the converters' sources compare each field of a card against, read from
/// src/convert once for the process: `card.Int("AOPT") == 2` and `card.Real("FAIL") < 0`, and the
/// same through a local that holds the field (`const int aopt = card.Int("AOPT");` followed by
/// `aopt == 2` or a `switch (aopt)` with its cases). A comparison by a bound gives the bound and
/// the value beyond it: `x > 0` gives 0 and 1, `x < 0` gives 0 and -1, so that both ways are
/// taken. The field is named as the converters read it, by its attribute.
const std::map<std::string, std::set<double>, std::less<>>& ComparedValues();

/// The same, of one source's text, added to `values`.
void ReadComparedValues(std::string_view source,
                        std::map<std::string, std::set<double>, std::less<>>& values);

/// The words that the converters' sources compare each text field of a card against, read from
/// src/convert once for the process: `card.Text("DIR") == "Y"`, the same through a local that
/// holds the field (`const std::string axis = system.Text("DIR");` followed by `axis == "Z"`),
/// and `Contains(word, "PSET")`. A field read in a row of a list (`At("OPTION", row)`) counts as
/// the field. The field is named as the converters read it, by its attribute.
const std::map<std::string, std::set<std::string>, std::less<>>& ComparedWords();

/// The same, of one source's text, added to `words`.
void ReadComparedWords(std::string_view source,
                       std::map<std::string, std::set<std::string>, std::less<>>& words);

/// Each field's comparisons as written: the operator ("==", "!=", "<", "<=", ">", ">=", and
/// "==" for a case) and the constant.
using Comparisons = std::map<std::string, std::set<std::pair<std::string, double>>, std::less<>>;

/// ReadComparedValues, with each comparison that it reads added to `comparisons`.
void ReadComparisons(std::string_view source,
                     std::map<std::string, std::set<double>, std::less<>>& values,
                     Comparisons& comparisons);

/// Whether `value` meets the comparison with `constant`.
bool Holds(std::string_view comparison, double value, double constant);

}  // namespace quarion::test

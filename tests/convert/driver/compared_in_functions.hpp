#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "convert/driver/compared_values.hpp"

namespace quarion::test {

/// The functions that some sources define, each with the values it compares fields against (as
/// ComparedValues reads them, but within the function's body alone), the words its body holds
/// and the texts of its string literals. A comparison so belongs to the conversions that run
/// through its function, not to every keyword with a field of its name: E, K and SIGY recur in
/// most laws, and the value that one law compares them against is nothing to the others.
///
/// The sources are read as text: a function is a body at namespace or class level whose head
/// ends in a parameter list, named by the word before it; a function reaches those that its body
/// names, of its own source where that defines the name, else of the other sources of its folder:
/// a converter's helpers stand beside it, and a name of the framework (Set, Tell, Of) would
/// otherwise reach every family.
class ComparingFunctions {
 public:
  using Values = std::map<std::string, std::set<double>, std::less<>>;

  void Read(std::string_view source, std::string_view text);

  /// By field, the values compared in the functions named `roots`, in those whose bodies hold
  /// `literal` as a string (none where it is empty), and in every function that they reach.
  Values ReachedFrom(const std::vector<std::string>& roots, std::string_view literal) const;

  /// The same reach's comparisons as written, operators and constants.
  Comparisons ComparisonsReachedFrom(const std::vector<std::string>& roots,
                                     std::string_view literal) const;

  /// The texts of the string literals in the functions named `roots` and in those they reach.
  std::set<std::string> LiteralsReachedFrom(const std::vector<std::string>& roots) const;

  /// The names of the functions read, for a test.
  std::set<std::string> Names() const;

 private:
  struct Function {
    std::string source, name;
    Values compared;
    Comparisons comparisons;
    std::set<std::string, std::less<>> words, literals;
  };
  std::set<size_t> Reach(const std::vector<std::string>& roots, std::string_view literal) const;

  std::vector<Function> functions_;
  std::multimap<std::string, size_t, std::less<>> by_name_;
};

/// The values that the conversion of a keyword compares its fields against, read from
/// src/convert once for the process: those of the converters that a routing table sends it to
/// (a material's law number, a row {"*SECTION_BEAM", ConvertBeamProperty}), of the functions
/// whose bodies name it as a string (the add-on cards), and of what they reach. Empty for a
/// keyword that none of them reaches.
const ComparingFunctions::Values& ComparedValuesOfKeyword(std::string_view keyword);

/// The comparisons behind ComparedValuesOfKeyword, as written: a value is worth a setting where
/// it meets one of them otherwise than the sample's value does.
const Comparisons& ComparisonsOfKeyword(std::string_view keyword);

/// The materials whose keywords the converters of a keyword name, or whose law numbers they
/// compare (a section's converter tells a fabric, a seatbelt, a spot weld or a spring of
/// number 503 apart by its material), each as the plain named form of its number, in the order
/// of the numbers. A table at namespace level counts as a function that those naming it reach.
std::vector<std::string> MaterialsToldApartBy(std::string_view keyword);

}  // namespace quarion::test

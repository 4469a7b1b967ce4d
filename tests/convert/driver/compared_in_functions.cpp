/*
 * Reads C++ sources as plain text to find which constants the code behind a keyword compares its
 * fields against. Read blanks the comments, follows the braces and stores an entry for each
 * function or table body: its comparisons, words and string literals, under the name that Classify
 * takes from the text before the brace. Reach walks from entry to entry through those words, and
 * the queries merge what the reached entries hold. The keyword functions at the end take their
 * roots from routing tables, which AllConverters parses along with the sources on first use. A
 * query sees only what was read before it.
 */
#include "convert/driver/compared_in_functions.hpp"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <regex>

#include "convert/driver/compared_values.hpp"
#include "runtime/host/dyna_numbers.hpp"
#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// The end of the string or character literal that opens at `at`.
size_t PastLiteral(std::string_view text, size_t at) {
  const char quote = text[at];
  // A backslash takes the next character with it, so an escaped quote does not end the literal:
  // for `"a\"b"` at 0 the scan visits 1, 2, 4 and 5, and the result is 6.
  size_t end = at + 1;
  while (end < text.size() && text[end] != quote) end += text[end] == '\\' ? 2 : 1;
  // The clamp covers a literal that never closes, where `end` has run to the end of the text or
  // one past it.
  return std::min(end + 1, text.size());
}

/// Whether a quote at `at` opens a character literal rather than separating digits (1'000).
bool OpensLiteral(std::string_view text, size_t at) {
  return text[at] == '"' || at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1]));
}

/// The text with its comments blanked, so that positions hold; literals are kept.
std::string WithoutComments(std::string_view text) {
  std::string clean(text);
  for (size_t at = 0; at < clean.size();) {
    // Literals are stepped over before comments are looked for, so that the slashes in "a//b" do
    // not blank the rest of the line.
    if ((clean[at] == '"' || clean[at] == '\'') && OpensLiteral(clean, at)) {
      at = PastLiteral(clean, at);
    } else if (clean.compare(at, 2, "//") == 0) {
      const size_t end = std::min(clean.find('\n', at), clean.size());
      for (; at < end; ++at) clean[at] = ' ';
    } else if (clean.compare(at, 2, "/*") == 0) {
      const size_t close = clean.find("*/", at + 2);
      const size_t end = close == std::string::npos ? clean.size() : close + 2;
      // Newlines stay because Classify later splits the text before a brace into lines to drop the
      // preprocessor ones.
      for (; at < end; ++at) clean[at] = clean[at] == '\n' ? '\n' : ' ';
    } else {
      ++at;
    }
  }
  return clean;
}

bool HasWord(std::string_view text, std::string_view word) {
  // Only whole words count: "class" is not found in "subclass", and the search resumes one
  // character after such a hit.
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !IsWordCharacter(text[at - 1])) &&
        (end == text.size() || !IsWordCharacter(text[end])))
      return true;
  }
  return false;
}

/// The folder of a source, as the sources were named to Read.
std::string_view FolderOf(std::string_view source) {
  // "materials/elastic.cpp" gives "materials". Sources named without a slash all give the empty
  // folder, so Reach treats them as neighbours.
  const size_t slash = source.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : source.substr(0, slash);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

/// What the text before a brace at namespace or class level opens.
enum class Opens { kScope, kFunction, kOther };

/// The head's kind, and for a function its name.
Opens Classify(std::string_view head, std::string& name) {
  // Preprocessor lines stand apart.
  std::string kept;
  // The head reaches back to the previous semicolon or brace at scope level, so includes and
  // conditionals above a definition are part of it. Their lines go, lest a word in them pass for
  // `class` or `namespace`.
  for (size_t at = 0; at < head.size();) {
    const size_t end = std::min(head.find('\n', at), head.size());
    const std::string_view line = Trimmed(head.substr(at, end - at));
    if (!line.starts_with("#")) kept += std::string(line) + "\n";
    at = end + 1;
  }
  std::string_view text = Trimmed(kept);
  if (HasWord(text, "namespace") || text.starts_with("extern \"C\"")) return Opens::kScope;
  // A trailing return type, then the qualifiers after the parameters.
  if (const size_t arrow = text.rfind("->");
      arrow != std::string_view::npos && arrow > text.rfind(')'))
    text = Trimmed(text.substr(0, arrow));
  // Passes repeat until one strips nothing, since the qualifiers may come in another order than
  // the list: `F() const noexcept` loses `noexcept` in the first pass and `const` in the second.
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const std::string_view qualifier : {"const", "noexcept", "override", "final", "mutable"}) {
      if (text.ends_with(qualifier) &&
          (text.size() == qualifier.size() || !IsWordCharacter(text[text.size() - qualifier.size() - 1]))) {
        text = Trimmed(text.substr(0, text.size() - qualifier.size()));
        stripped = true;
      }
    }
  }
  // Tested before the type keywords below, so that a function returning `struct Limits` is still a
  // function.
  if (text.ends_with(')')) {
    int depth = 0;
    size_t open = text.size();
    // Walks back to the partner of the last parenthesis, past nested pairs such as those in
    // default arguments. Where there is none, the final decrement wraps `open` to npos, which the
    // check after the loop relies on.
    while (open-- > 0) {
      if (text[open] == ')') ++depth;
      if (text[open] == '(' && --depth == 0) break;
    }
    if (open == std::string_view::npos) return Opens::kOther;
    size_t end = open;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    size_t begin = end;
    while (begin > 0 && IsWordCharacter(text[begin - 1])) --begin;
    // `double Limits::Bound(const Source& card)` gives "Bound", because the colon ends the word. A
    // member defined outside its class thus has the same name as one defined inside.
    name = std::string(text.substr(begin, end - begin));
    return Opens::kFunction;
  }
  // An equals sign marks an initializer, so `const struct Row kRows[] = {` falls through to the
  // tables.
  if ((HasWord(text, "struct") || HasWord(text, "class") || HasWord(text, "union") ||
       HasWord(text, "enum")) &&
      text.find('=') == std::string_view::npos)
    return Opens::kScope;
  // A table, named by the word before its brackets: `constexpr Kind kKinds[] = {`.
  size_t end = text.rfind('=');
  // For `constexpr int kTable[] =` the scan starts at the equals sign, skips the brackets and
  // yields "kTable". Without an equals sign, as in `Limits kLimits{`, it starts at the end of the
  // head.
  end = end == std::string_view::npos ? text.size() : end;
  while (end > 0 && !IsWordCharacter(text[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && IsWordCharacter(text[begin - 1])) --begin;
  name = std::string(text.substr(begin, end - begin));
  return Opens::kOther;
}

/// The law numbers that a property converter compares its material's against: `switch
/// (context.material_number)` with its cases, `context.material_number == 181`, each noted as
/// the values of "material_number".
void ReadComparedNumbers(std::string_view body, ComparingFunctions::Values& values) {
  constexpr std::string_view kNumber = "material_number";
  if (body.find(kNumber) == std::string_view::npos) return;
  std::string read(body);
  for (size_t at = read.find(kNumber); at != std::string::npos; at = read.find(kNumber, at + 1)) {
    // Only a member reached by a dot is rewritten; a local of the same name, or a longer name that
    // begins with it, stays as it is.
    if (at == 0 || read[at - 1] != '.' ||
        (at + kNumber.size() < read.size() && IsWordCharacter(read[at + kNumber.size()])))
      continue;
    // As if the number were a field of the context: `context.Int("material_number")`.
    const std::string as_field = "Int(\"material_number\")";
    read.replace(at, kNumber.size(), as_field);
    // Moves to the last character inserted, so the next search starts behind the replacement,
    // which itself contains the name.
    at += as_field.size() - 1;
  }
  // Not through ReadComparisons, so law numbers join the values but not the comparisons as
  // written. The body's other fields are read a second time here, and the sets absorb the repeats.
  ReadComparedValues(read, values);
}

}  // namespace

void ComparingFunctions::Read(std::string_view source, std::string_view original) {
  const std::string text = WithoutComments(original);
  // The blocks open at `at`: whether each is a scope, and where the function that holds it began.
  std::vector<Opens> open;
  // `head` is where the text before the next brace starts. `body` and `name` belong to the
  // outermost block that is no scope; they are set only at scope level, so nested braces leave
  // them intact until that block closes.
  size_t head = 0, body = 0;
  std::string name;
  // Also true when nothing is open, so definitions outside a namespace are read too.
  const auto at_scope = [&] {
    return std::ranges::all_of(open, [](Opens each) { return each == Opens::kScope; });
  };
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if ((c == '"' || c == '\'') && OpensLiteral(text, at)) {
      // One short of the literal's end, because the loop's own increment follows.
      at = PastLiteral(text, at) - 1;
      continue;
    }
    if (c == ';' && at_scope()) head = at + 1;
    if (c == '{') {
      Opens kind = Opens::kOther;
      if (at_scope()) {
        kind = Classify(std::string_view(text).substr(head, at - head), name);
        body = at;
      }
      open.push_back(kind);
      head = at + 1;
    }
    if (c == '}' && !open.empty()) {
      const Opens closed = open.back();
      // Popped before at_scope() is asked, so the question is about the block's surroundings: the
      // brace that closes an `if` still finds its function open and records nothing.
      open.pop_back();
      // A function, or a table at namespace level, which the functions that name it reach.
      if (closed != Opens::kScope && at_scope()) {
        // Both braces are included. The view points into the local `text`, so whatever the entry
        // keeps has to be a copy.
        const std::string_view of_body = std::string_view(text).substr(body, at + 1 - body);
        Function& function = functions_.emplace_back();
        function.source = std::string(source);
        function.name = name;
        ReadComparisons(of_body, function.compared, function.comparisons);
        ReadComparedNumbers(of_body, function.compared);
        for (size_t each = 0; each < of_body.size();) {
          if ((of_body[each] == '"' || of_body[each] == '\'') && OpensLiteral(of_body, each)) {
            // `end` lies past the closing quote, hence the 2 taken off below: "E" opening at 10
            // ends at 13 and leaves one character. Character literals are skipped and kept
            // nowhere.
            const size_t end = PastLiteral(of_body, each);
            if (of_body[each] == '"')
              function.literals.emplace(of_body.substr(each + 1, end - each - 2));
            each = end;
          } else if (IsWordCharacter(of_body[each])) {
            size_t end = each;
            while (end < of_body.size() && IsWordCharacter(of_body[end])) ++end;
            // A number is still consumed whole, so that `0x1F` does not leave a word `x1F` behind.
            if (!std::isdigit(static_cast<unsigned char>(of_body[each])))
              function.words.emplace(of_body.substr(each, end - each));
            each = end;
          } else {
            ++each;
          }
        }
        // An index rather than a pointer, since the vector moves its elements as it grows.
        // Overloads and equal names in several sources each keep their own entry.
        by_name_.emplace(function.name, functions_.size() - 1);
      }
      if (at_scope()) head = at + 1;
    }
  }
}

std::set<size_t> ComparingFunctions::Reach(const std::vector<std::string>& roots,
                                           std::string_view literal) const {
  std::set<size_t> reached;
  std::deque<size_t> to_visit;
  const auto visit = [&](size_t function) {
    // Queued only on first insertion, so recursion and mutual calls come to an end.
    if (reached.insert(function).second) to_visit.push_back(function);
  };
  for (const std::string& root : roots) {
    // A root takes every definition of its name, whatever its source or folder; the narrowing
    // below applies only to words found in bodies.
    for (auto [at, end] = by_name_.equal_range(root); at != end; ++at) visit(at->second);
  }
  for (size_t function = 0; !literal.empty() && function < functions_.size(); ++function) {
    if (functions_[function].literals.contains(literal)) visit(function);
  }
  while (!to_visit.empty()) {
    const Function& function = functions_[to_visit.front()];
    to_visit.pop_front();
    // A word counts wherever it stands in the body, called or not, which is how a table is reached
    // by its name.
    for (const std::string& word : function.words) {
      const auto [first, end] = by_name_.equal_range(word);
      // In the test, laws.cpp and other.cpp both define Helper, so ConvertPlastic reaches only the
      // one in laws.cpp. Hardening is not defined there and is taken from hardening.cpp in the
      // same folder.
      const bool own = std::any_of(first, end, [&](const auto& each) {
        return functions_[each.second].source == function.source;
      });
      for (auto at = first; at != end; ++at) {
        const Function& named = functions_[at->second];
        if (own ? named.source == function.source : FolderOf(named.source) == FolderOf(function.source))
          visit(at->second);
      }
    }
  }
  return reached;
}

ComparingFunctions::Values ComparingFunctions::ReachedFrom(const std::vector<std::string>& roots,
                                                           std::string_view literal) const {
  Values values;
  for (const size_t function : Reach(roots, literal)) {
    for (const auto& [field, compared] : functions_[function].compared)
      values[field].insert(compared.begin(), compared.end());
  }
  return values;
}

Comparisons ComparingFunctions::ComparisonsReachedFrom(const std::vector<std::string>& roots,
                                                       std::string_view literal) const {
  Comparisons comparisons;
  for (const size_t function : Reach(roots, literal)) {
    for (const auto& [field, each] : functions_[function].comparisons)
      comparisons[field].insert(each.begin(), each.end());
  }
  return comparisons;
}

std::set<std::string> ComparingFunctions::LiteralsReachedFrom(
    const std::vector<std::string>& roots) const {
  std::set<std::string> literals;
  for (const size_t function : Reach(roots, {}))
    literals.insert(functions_[function].literals.begin(), functions_[function].literals.end());
  return literals;
}

std::set<std::string> ComparingFunctions::Names() const {
  std::set<std::string> names;
  for (const Function& function : functions_) names.insert(function.name);
  return names;
}

namespace {

/// The converters, and the converters that their tables route keywords to.
struct Converters {
  ComparingFunctions functions;
  /// The material pass's: by law number.
  std::map<int, std::string> by_number;
  /// Rows such as {"*SECTION_BEAM", ConvertBeamProperty}: by keyword.
  std::multimap<std::string, std::string, std::less<>> by_keyword;
};

const Converters& AllConverters() {
  // Built once, on the first call, and kept for the process, so the references handed out stay
  // valid.
  static const Converters converters = [] {
    Converters read;
    const std::filesystem::path folder = SourcePath("src/convert");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
      const std::string text = ReadFile(entry.path().string());
      // The path is taken relative to the folder, so FolderOf tells the converter families apart
      // by their subfolders.
      read.functions.Read(std::filesystem::relative(entry.path(), folder).string(), text);
      for (size_t at = text.find("{\"*"); at != std::string::npos; at = text.find("{\"*", at + 1)) {
        // `at + 2` is the asterisk, so the keyword is stored with it and without its quotes.
        const size_t quote = text.find('"', at + 2);
        if (quote == std::string::npos) break;
        size_t name = quote + 1;
        if (name >= text.size() || text[name] != ',') continue;
        while (++name < text.size() && text[name] == ' ') {}
        size_t end = name;
        while (end < text.size() && IsWordCharacter(text[end])) ++end;
        // The brace must follow the word directly, so a row with further fields is not taken as a
        // route.
        if (end > name && end < text.size() && text[end] == '}')
          read.by_keyword.emplace(text.substr(at + 2, quote - at - 2), text.substr(name, end - name));
      }
    }
    // The rows of the material pass's routing table: {15, ConvertJohnsonCook},
    const std::string pass = ReadFile((folder / "materials" / "material_pass.cpp").string());
    // The table has to be spelt exactly so in the source: where the search fails, substr throws
    // std::out_of_range.
    const size_t table = pass.find("kRoutes[] = {");
    const std::string rows = pass.substr(table, pass.find("};", table) - table);
    static const std::regex kNumberRow(R"(\{(\d+), *(\w+)\})");
    for (auto row = std::sregex_iterator(rows.begin(), rows.end(), kNumberRow);
         row != std::sregex_iterator(); ++row)
      read.by_number[std::stoi((*row)[1])] = (*row)[2];
    return read;
  }();
  return converters;
}

/// The number of a material keyword, or of the plainest form that its options leave.
int MaterialNumberOf(std::string keyword) {
  while (true) {
    if (const int number = DynaMaterialNumber(keyword); number != 0) return number;
    if (const int number = DynaMaterialNumber(DynaNamedMaterialForm(keyword)); number != 0)
      return number;
    // Drops one trailing option per round, so the longest form with a number wins. Index 4 is the
    // underscore of "*MAT_": "*MAT_NO_SUCH_LAW" is cut to "*MAT_NO_SUCH" and "*MAT_NO", then gives
    // 0 if none has a number.
    const size_t option = keyword.rfind('_');
    if (option == std::string::npos || option <= 4) return 0;
    keyword.resize(option);
  }
}

/// The converters that the routing tables send a keyword to.
std::vector<std::string> RoutedConvertersOf(std::string_view keyword) {
  const Converters& converters = AllConverters();
  std::vector<std::string> roots;
  if (keyword.starts_with("*MAT")) {
    if (const auto route = converters.by_number.find(MaterialNumberOf(std::string(keyword)));
        route != converters.by_number.end())
      roots.push_back(route->second);
  }
  // A row also serves its keyword with options: "*SECTION_BEAM" takes "*SECTION_BEAM_TITLE" but
  // not "*SECTION_BEAMS". Several rows may match, and Reach visits a converter named twice only
  // once.
  for (const auto& [routed, converter] : converters.by_keyword) {
    if (keyword == routed ||
        (keyword.starts_with(routed) && keyword.substr(routed.size()).starts_with("_")))
      roots.push_back(converter);
  }
  return roots;
}

}  // namespace

const ComparingFunctions::Values& ComparedValuesOfKeyword(std::string_view keyword) {
  static std::map<std::string, ComparingFunctions::Values, std::less<>> of_keyword;
  // Map nodes do not move, so references returned earlier survive later insertions. Empty results
  // are cached as well.
  if (const auto found = of_keyword.find(keyword); found != of_keyword.end()) return found->second;
  // The keyword is passed on as a literal too, which adds the functions that hold exactly this
  // string, options included.
  return of_keyword[std::string(keyword)] =
             AllConverters().functions.ReachedFrom(RoutedConvertersOf(keyword), keyword);
}

const Comparisons& ComparisonsOfKeyword(std::string_view keyword) {
  static std::map<std::string, Comparisons, std::less<>> of_keyword;
  if (const auto found = of_keyword.find(keyword); found != of_keyword.end()) return found->second;
  return of_keyword[std::string(keyword)] =
             AllConverters().functions.ComparisonsReachedFrom(RoutedConvertersOf(keyword), keyword);
}

std::vector<std::string> MaterialsToldApartBy(std::string_view keyword) {
  std::set<int> numbers;
  const ComparingFunctions& functions = AllConverters().functions;
  const std::vector<std::string> roots = RoutedConvertersOf(keyword);
  // The reach starts from the routed converters alone; functions that merely hold the keyword as a
  // string are not added.
  for (const std::string& literal : functions.LiteralsReachedFrom(roots)) {
    if (!literal.starts_with("*MAT_")) continue;
    if (const int number = DynaMaterialNumber(DynaNamedMaterialForm(literal)); number != 0)
      numbers.insert(number);
  }
  const ComparingFunctions::Values compared = functions.ReachedFrom(roots, {});
  if (const auto by_number = compared.find("material_number"); by_number != compared.end()) {
    // A bound brings its neighbour along: `material_number > 100` yields both 100 and 101.
    for (const double number : by_number->second) numbers.insert(static_cast<int>(number));
  }
  std::vector<std::string> materials;
  // The set gives ascending order and drops numbers found both ways. A number without a row in the
  // table adds nothing.
  for (const int number : numbers) {
    // The first keyword of a number is its plain named form.
    for (const DynaKeywordNumber& each : g_dyna_material_numbers) {
      if (each.number != number) continue;
      materials.emplace_back(each.keyword);
      break;
    }
  }
  return materials;
}

}  // namespace quarion::test

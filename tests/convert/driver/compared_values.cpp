#include "convert/driver/compared_values.hpp"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <regex>
#include <string_view>

#include "support/project_paths.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {
namespace {

using Values = std::map<std::string, std::set<double>, std::less<>>;

/// How far after a local's declaration its comparisons are looked for: a function's length.
constexpr size_t kScope = 3000;

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

/// A comparison with a number at `at`: its operator and the number.
struct Comparison {
  std::string_view comparison;
  double constant;
};

std::optional<Comparison> ComparisonAt(std::string_view text, size_t at) {
  at = SkipBlanks(text, at);
  std::string_view comparison;
  for (const std::string_view each : {"==", "!=", "<=", ">=", "<", ">"}) {
    if (text.substr(at).starts_with(each)) {
      comparison = each;
      break;
    }
  }
  // "<<" and ">>" shift, "->" reaches a member.
  if (comparison.empty() || text.substr(at).starts_with("<<") || text.substr(at).starts_with(">>"))
    return std::nullopt;
  at = SkipBlanks(text, at + comparison.size());
  double constant = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), constant);
  if (error != std::errc() || (end < text.data() + text.size() && IsWordCharacter(*end)))
    return std::nullopt;
  return Comparison{comparison, constant};
}

/// Where ReadComparisons keeps each comparison as written, while it reads.
Comparisons* g_comparisons = nullptr;

/// The constant and, for a bound, the value on its other side.
void Add(Values& values, std::string_view field, const Comparison& compared) {
  if (g_comparisons)
    (*g_comparisons)[std::string(field)].emplace(compared.comparison, compared.constant);
  std::set<double>& of_field = values[std::string(field)];
  of_field.insert(compared.constant);
  if (compared.comparison == ">" || compared.comparison == "<=")
    of_field.insert(compared.constant + 1);
  if (compared.comparison == "<" || compared.comparison == ">=")
    of_field.insert(compared.constant - 1);
}

/// The local that a declaration ending at `at` declares, as in `const int aopt = card.Int(...)`,
/// or in the same at the head of an if; empty where it declares none. `wrapped` where the read
/// stands in a call, whose parenthesis opens no statement.
std::string_view DeclaredBefore(std::string_view text, size_t at, bool wrapped) {
  const size_t start = text.find_last_of(wrapped ? ";{}" : ";{}(", at);
  const std::string_view statement =
      text.substr(start == std::string_view::npos ? 0 : start + 1,
                  at - (start == std::string_view::npos ? 0 : start + 1));
  const size_t equals = statement.find('=');
  if (equals == std::string_view::npos) return {};
  size_t end = equals;
  while (end > 0 && std::isspace(static_cast<unsigned char>(statement[end - 1]))) --end;
  size_t begin = end;
  while (begin > 0 && IsWordCharacter(statement[begin - 1])) --begin;
  // A declaration names a type before the local; an assignment names none.
  const std::string_view before = statement.substr(0, begin);
  for (const std::string_view type : {"int ", "double ", "auto ", "int32_t ", "unsigned "}) {
    if (before.find(type) != std::string_view::npos) return statement.substr(begin, end - begin);
  }
  return {};
}

/// Whether the expression that begins at `at` is what a switch chooses by.
bool IsSwitchedOn(std::string_view text, size_t at) {
  size_t before = at;
  while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '(')) --before;
  return text.substr(0, before).ends_with("switch");
}

/// The cases of the switch whose body follows `at`.
void AddCases(std::string_view text, size_t at, std::string_view field, Values& values) {
  const size_t body = text.find('{', at);
  if (body == std::string_view::npos) return;
  size_t closes = body + 1;
  for (int depth = 1; closes < text.size() && depth > 0; ++closes) {
    if (text[closes] == '{') ++depth;
    if (text[closes] == '}') --depth;
  }
  const std::string_view cases = text.substr(body, closes - body);
  for (size_t each = cases.find("case "); each != std::string_view::npos;
       each = cases.find("case ", each + 1)) {
    double constant = 0;
    const char* from = cases.data() + each + 5;
    const auto [past, error] = std::from_chars(from, cases.data() + cases.size(), constant);
    if (error == std::errc() && past < cases.data() + cases.size() && *past == ':')
      Add(values, field, {"==", constant});
  }
}

/// The comparisons and cases of a local in the code that follows its declaration.
void ReadLocal(std::string_view scope, std::string_view local, std::string_view field,
               Values& values) {
  for (size_t at = scope.find(local); at != std::string_view::npos;
       at = scope.find(local, at + 1)) {
    const size_t end = at + local.size();
    if ((at > 0 && IsWordCharacter(scope[at - 1])) ||
        (end < scope.size() && IsWordCharacter(scope[end])))
      continue;
    if (const std::optional<Comparison> compared = ComparisonAt(scope, end))
      Add(values, field, *compared);
    if (IsSwitchedOn(scope, at)) AddCases(scope, end, field, values);
  }
}

using Words = std::map<std::string, std::set<std::string>, std::less<>>;

/// The word of a string literal that an equality with it begins at `at`: `== "Y"` or `!= "Y"`.
std::optional<std::string_view> WordComparedAt(std::string_view text, size_t at) {
  at = SkipBlanks(text, at);
  if (!text.substr(at).starts_with("==") && !text.substr(at).starts_with("!="))
    return std::nullopt;
  at = SkipBlanks(text, at + 2);
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  const size_t closes = text.find('"', at + 1);
  if (closes == std::string_view::npos) return std::nullopt;
  return text.substr(at + 1, closes - at - 1);
}

/// The word of `Contains(..., "W")` whose first argument ends at `at`.
std::optional<std::string_view> WordContainedAt(std::string_view text, size_t at) {
  at = SkipBlanks(text, at);
  if (at >= text.size() || text[at] != ',') return std::nullopt;
  at = SkipBlanks(text, at + 1);
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  const size_t closes = text.find('"', at + 1);
  if (closes == std::string_view::npos || text.substr(closes + 1, 1) != ")") return std::nullopt;
  return text.substr(at + 1, closes - at - 1);
}

/// Whether the expression that begins at `at` is the first argument of a Contains().
bool IsContainedIn(std::string_view text, size_t at) {
  return text.substr(0, at).ends_with("Contains(");
}

void AddWord(Words& words, std::string_view field, std::string_view word) {
  if (!word.empty()) words[std::string(field)].insert(std::string(word));
}

/// The local of text that the statement ending at `at` declares from the read, as in
/// `const std::string axis = system.Text("DIR")` or `std::string card(Trim(contact.Text(...)))`.
std::string DeclaredWordBefore(std::string_view text, size_t at) {
  const size_t start = text.find_last_of(";{}", at);
  const std::string statement(
      text.substr(start == std::string_view::npos ? 0 : start + 1,
                  at - (start == std::string_view::npos ? 0 : start + 1)));
  static const std::regex kDeclaration(R"(std::string(?:_view)?\s+(\w+)\s*[=({])");
  std::smatch match;
  return std::regex_search(statement, match, kDeclaration) ? match[1].str() : std::string();
}

}  // namespace

void ReadComparedWords(std::string_view text, Words& words) {
  constexpr std::string_view kReader = ".Text(";
  for (size_t at = text.find(kReader); at != std::string_view::npos;
       at = text.find(kReader, at + 1)) {
    // The name, through Maybe() and At() where they wrap it.
    size_t name = at + kReader.size();
    for (bool wrapped = true; wrapped;) {
      wrapped = false;
      for (const std::string_view wrapper : {"Maybe(", "At("}) {
        if (text.substr(name).starts_with(wrapper)) name += wrapper.size(), wrapped = true;
      }
    }
    if (name >= text.size() || text[name] != '"') continue;
    const size_t quote = text.find('"', name + 1);
    if (quote == std::string_view::npos) continue;
    const std::string_view field = text.substr(name + 1, quote - name - 1);
    // Past the parenthesis that closes the read.
    size_t after = at + kReader.size();
    for (int depth = 1; after < text.size() && depth > 0; ++after) {
      if (text[after] == '(') ++depth;
      if (text[after] == ')') --depth;
    }
    if (const auto word = WordComparedAt(text, after)) {
      AddWord(words, field, *word);
      continue;
    }
    size_t receiver = at;
    while (receiver > 0 && (IsWordCharacter(text[receiver - 1]) || text[receiver - 1] == '.'))
      --receiver;
    if (IsContainedIn(text, receiver)) {
      if (const auto word = WordContainedAt(text, after)) AddWord(words, field, *word);
      continue;
    }
    // A local that holds the read, wrapped perhaps in a call (Trim) or two.
    size_t ends = SkipBlanks(text, after);
    while (ends < text.size() && text[ends] == ')') ends = SkipBlanks(text, ends + 1);
    if (ends >= text.size() || text[ends] != ';') continue;
    const std::string local = DeclaredWordBefore(text, at);
    if (local.empty()) continue;
    const std::string_view scope = text.substr(ends, kScope);
    for (size_t use = scope.find(local); use != std::string_view::npos;
         use = scope.find(local, use + 1)) {
      const size_t end = use + local.size();
      if ((use > 0 && IsWordCharacter(scope[use - 1])) ||
          (end < scope.size() && IsWordCharacter(scope[end])))
        continue;
      if (const auto word = WordComparedAt(scope, end)) AddWord(words, field, *word);
      if (IsContainedIn(scope, use)) {
        if (const auto word = WordContainedAt(scope, end)) AddWord(words, field, *word);
      }
    }
  }
}

void ReadComparedValues(std::string_view text, Values& values) {
  // A field read by its name, or through Maybe() where the form's card may lack it.
  struct Reader {
    std::string_view opens, closes;
  };
  constexpr Reader kReaders[] = {{".Int(\"", "\")"},        {".Real(\"", "\")"},
                                 {".Id(\"", "\")"},         {".Int(Maybe(\"", "\"))"},
                                 {".Real(Maybe(\"", "\"))"}, {".Id(Maybe(\"", "\"))"}};
  for (const auto& [reader, closes] : kReaders) {
    for (size_t at = text.find(reader); at != std::string_view::npos;
         at = text.find(reader, at + 1)) {
      const size_t name = at + reader.size();
      const size_t quote = text.find('"', name);
      if (quote == std::string_view::npos || text.substr(quote, closes.size()) != closes) continue;
      const std::string_view field = text.substr(name, quote - name);
      const size_t after = quote + closes.size();
      if (const std::optional<Comparison> compared = ComparisonAt(text, after)) {
        Add(values, field, *compared);
        continue;
      }
      const size_t ends = SkipBlanks(text, after);
      // switch (card.Int("ELFORM")) { case 1: ... }
      size_t receiver = at;
      while (receiver > 0 && (IsWordCharacter(text[receiver - 1]) || text[receiver - 1] == '.'))
        --receiver;
      if (ends < text.size() && text[ends] == ')' && IsSwitchedOn(text, receiver)) {
        AddCases(text, ends, field, values);
        continue;
      }
      // A local may hold the field through a call: `const int shape = Truncate(card.Real("CST"));`
      size_t past = ends;
      while (past < text.size() && text[past] == ')') past = SkipBlanks(text, past + 1);
      if (past >= text.size() || text[past] != ';') continue;
      if (const std::string_view local = DeclaredBefore(text, at, past != ends); !local.empty())
        ReadLocal(text.substr(past, kScope), local, field, values);
    }
  }
}

namespace {

/// Reads every source of the converters into `read` by `reader`.
template <typename Read, typename Reader>
Read ReadConverters(Reader reader) {
  Read read;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(SourcePath("src/convert"))) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".cpp" || extension == ".hpp"))
      reader(ReadFile(entry.path().string()), read);
  }
  return read;
}

}  // namespace

void ReadComparisons(std::string_view text, Values& values, Comparisons& comparisons) {
  g_comparisons = &comparisons;
  ReadComparedValues(text, values);
  g_comparisons = nullptr;
}

bool Holds(std::string_view comparison, double value, double constant) {
  if (comparison == "==") return value == constant;
  if (comparison == "!=") return value != constant;
  if (comparison == "<") return value < constant;
  if (comparison == "<=") return value <= constant;
  if (comparison == ">") return value > constant;
  return value >= constant;
}

const Values& ComparedValues() {
  static const Values values = ReadConverters<Values>(ReadComparedValues);
  return values;
}

const Words& ComparedWords() {
  static const Words words = ReadConverters<Words>(ReadComparedWords);
  return words;
}

}  // namespace quarion::test

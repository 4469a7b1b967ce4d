#include <algorithm>

#include "convert/includes/passes.hpp"
#include "reader/parameters/fortran_expression.hpp"

namespace quarion::sdiD2Q {
namespace {

struct ParameterKind {
  uint32_t type;
  std::string_view keyword;
  std::string_view value;
};

constexpr ParameterKind kKinds[] = {
    {0, "REAL", "Rvalue"},       {1, "INTEGER", "Ivalue"},   {2, "TEXT", "Text"},
    {10, "REAL_EXPR", "Rvalue"}, {11, "INT_EXPR", "Ivalue"},
};

/// Takes "(...)" from the front of `text` and gives what is inside.
std::string_view TakeArguments(std::string_view& text) {
  size_t end = 0;
  for (int depth = 0; end < text.size(); ++end) {
    depth += (text[end] == '(') - (text[end] == ')');
    if (depth == 0) break;
  }
  const std::string_view arguments = text.substr(1, end - 1);
  text = Slice(text, end + 1);
  return arguments;
}

/// Without blanks, with a list for the arguments of min and max, and with names spelt as declared.
std::string Rewritten(std::string_view text, const sdi::ModelViewRead& model) {
  std::string result;
  while (!text.empty()) {
    const std::string_view word =
        text.substr(0, std::max<size_t>(text.find_first_of("+-*/ ()^|&!=<>%"), 1));
    text.remove_prefix(word.size());
    sdi::HandleRead parameter;
    if (text.starts_with('(') && (word == "min" || word == "max")) {
      result += Printf("%s({%s})", word, TakeArguments(text));
    } else if (!text.starts_with('(') &&
               model.FindByName(word, model.types().parameter, parameter, true)) {
      result += model.GetName(parameter);
    } else if (word != " ") {
      result += word;
    }
  }
  return result;
}

}  // namespace

void ConvertParameters(Conversion& conversion) {
  for (const Source& source : conversion.Sources("*PARAMETER")) {
    const auto kind = std::ranges::find(kKinds, source.Get<uint32_t>("type"), &ParameterKind::type);
    if (kind == std::end(kKinds)) continue;
    const std::string keyword =
        Printf("/PARAMETER/%s/%s", source.Has("LOCAL") ? "LOCAL" : "GLOBAL", kind->keyword);
    const Target parameter = conversion.Convert(source, keyword, 0).Set("ParName", source.title());
    if (source.Has("EXPRESSION")) {
      // In the order of Fortran, which the block format's expressions do not follow by themselves.
      parameter.Set("Expression", Rewritten(RewriteFortranExpression(source.Text("EXPRESSION")),
                                            conversion.target_view()));
    }
    parameter.Copy(source, "VAL", kind->value);
  }
}

}  // namespace quarion::sdiD2Q

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expr/template/macro.hpp"
#include "expr/template/outputs.hpp"
#include "expr/template/template_text.hpp"
#include "expr/template/value_format.hpp"

namespace quarion::templates {

/// What statements set that outlasts a run: a function keeps it from call to call.
struct TemplateSettings {
  std::map<std::string, MacroDefinition, std::less<>> macros;
  int margins[4] = {0, -1, 0, -1};  ///< Left, right, top, bottom. Only the right one has an effect.
  bool safe_quotes = false;
  bool max_compatibility = false;

  // For a host that lays out reports; the interpreter only records them.
  float report_start_time = 0;
  float report_end_time = 0;
  float report_default_increment = 0;
  float timeout = 0;
  bool report_animate = false;
  bool display_as_output = false;
  int note_at = -1;
  int note_to = -1;
  int page_marker = -1;
};

struct FillResult {
  std::string output;  ///< As far as the run came. Its lines end in CR LF.
  std::string errors;
  ValuePtr return_value;
};

/// One run of a template: literal text is copied, and what stands between braces is executed or
/// printed. A branch or a loop body that is not taken is still scanned, but *suppressed*.
class FillerImplementation {
 public:
  static FillResult Fill(std::shared_ptr<TemplateText> text, MathParserImplementation& evaluator,
                         TemplateSettings& settings);

 private:
  using Statement = void (FillerImplementation::*)();

  /// Thrown to end the run.
  struct Stop {};

  struct Control {
    unsigned skip_depth = 0;
    bool breaking = false;
    bool continuing = false;
    std::string branch_taken = {false};  ///< A flag for each open `if`, after one for none.
  };

  /// Positions are in the loop's own text. One entered while suppressed has no second pass.
  struct Loop {
    std::optional<std::size_t> condition = {};
    std::optional<std::size_t> step = {};
    std::string variable = {};
    MathValue list = {};
    std::ptrdiff_t index = 0;
  };

  /// A text suspended for another, or the start of a loop's body.
  struct TextFrame {
    std::shared_ptr<TemplateText> text;
    std::size_t position;
    Control control;
    bool in_block;
    std::optional<Loop> loop;
  };

  FillerImplementation(std::shared_ptr<TemplateText> text, MathParserImplementation& evaluator,
                       TemplateSettings& settings);

  // filler.cpp: scanning, texts, evaluation and errors.
  void ProcessText();
  void CopyLiteralText();
  void CopyQuotedText();
  void EnterBlock();
  void ProcessItem();
  void SkipComment();
  bool EndOfText();
  void PushFrame(bool in_block, std::optional<Loop> loop = {});
  void PushText(const std::string& text, bool resume_in_block);

  bool Leaving() const { return control_.breaking || control_.continuing; }
  bool Suppressed() const { return Leaving() || control_.skip_depth != 0; }
  TemplateOutput& Output() { return *outputs_.back(); }
  void WriteVisible(std::string_view text);

  /// Null while suppressed, and when the expression has no value. An error ends the run.
  ValuePtr Evaluate();
  ValuePtr EvaluateRequired();
  ValuePtr EvaluateArgument();
  std::optional<std::string> TextArgument(std::string_view wrong_type);
  std::optional<double> ScalarArgument(std::string_view statement);

  void Expect(char c, std::string_view message);
  std::string_view ExpectName(std::string_view message);
  void AddError(std::string_view message);
  void ReportErrorPosition();
  [[noreturn]] void Fail(std::string_view message);
  [[noreturn]] void FailQuietly(std::string_view message);
  [[noreturn]] void ReportExpressionError();

  // statement_table.cpp
  static Statement FindStatement(std::string_view keyword);
  template <auto kMember, auto kValue>
  void Switch();
  template <bool kEnabled>
  void EscapeCharacters();
  template <auto kMember, const char* kName>
  void Setting();
  void Nothing() {}

  // control_statements.cpp
  void If();
  template <bool kDefined>
  void IfDef();
  std::optional<bool> ReadLoneName();
  void ElseIf();
  void Else();
  void EndIf();
  void For();
  void While();
  void ForEach();
  void EndLoop();
  void Break();
  void Continue();
  void Exit();
  void Return();
  void OpenBranch(bool taken);
  bool EvaluateEntryCondition();
  void BeginLoop(bool entered, Loop loop);
  bool NextPass(Loop& loop, bool broken);

  // output_statements.cpp
  void PrintItem();
  void Open();
  void Append();
  void Close();
  void Echo();
  void Format();
  void Table();
  void Tab();
  void Margins();
  void CopyVerbatim();
  void PopOutput();
  std::string FormatValueAtCursor();
  Pattern DefaultPattern(const MathValue& value);
  Pattern ReadItemPattern();
  Layout ExpectLayout();
  [[noreturn]] void FailFormat(char letter);
  std::string_view WriteTable(std::vector<ValuePtr> columns, int first, const MathValue& last);

  // definition_statements.cpp
  void Define();
  void Undef();
  void Def();
  void Function();
  void Parameter();
  void Path();
  void Include();
  void ReadFill();
  void RegisterExternalFunction();
  void RegisterExternalReader();
  void RegisterImportTemplate();
  void RegisterSharedReader();
  void CallMacro(const MacroDefinition& macro);
  std::vector<std::string> ParseMacroParameters();
  bool PushIncludeFile(std::string_view wrong_type);

  MathParserImplementation& evaluator_;
  TemplateSettings& settings_;
  FillResult result_;

  std::shared_ptr<TemplateText> text_;
  Cursor cursor_;
  bool in_block_ = false;
  Control control_;
  std::vector<TextFrame> frames_;

  // A line of nothing but statements and blanks leaves no trace in the output.
  std::vector<std::unique_ptr<TemplateOutput>> outputs_;
  std::size_t pending_blanks_ = 0;
  bool line_has_statement_ = false;
  bool line_has_output_ = false;
  bool has_error_ = false;

  Pattern number_format_ = {"%g"};
  Pattern string_format_ = {"%s"};
  Layout layout_ = Layout::kList;
};

}  // namespace quarion::templates

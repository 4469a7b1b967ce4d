#pragma once

#include "reader/cards/data_reader.hpp"
#include "reader/dyna/lines/dyna_line.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "reader/dyna/parameters/parameter_references.hpp"
#include "reader/parameters/dyna_parameters.hpp"
#include "runtime/text/free_fields.hpp"

namespace quarion {

class NOXDynaSyntaxInfos final : public ISyntaxInfos {
 public:
  bool IsCommentLine(std::string_view line) const override { return line.starts_with('$'); }
  bool IsKeywordLine(std::string_view line) const override { return line.starts_with('*'); }
  /// The commas of an inline expression, "<max(a,b)>", are its own: a line of fixed columns may
  /// hold one.
  bool IsFreeFormatLine(std::string_view line) const override {
    // Most lines hold no comma, or no '<' before it: one look settles those.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    return line.substr(0, comma).find('<') == std::string_view::npos ||
           FindFieldComma(line) != std::string_view::npos;
  }
  /// The armour line of an enciphered block, which the deck's line reader passes over.
  bool IsDataEndLine(std::string_view line) const override {
    return line.starts_with("--") && IsCryptedBlockStart(line);
  }
};

/// The card reader for LS-DYNA lines, whose fields widen with the format.
class NOXDynaDataReader final : public NOXIDataReader {
 public:
  /// `parameters` evaluate the inline expressions of the fields; it must outlive the reader.
  NOXDynaDataReader(NOXIReadContext& context, const ISyntaxInfos& syntax, int version,
                    DynaFieldFormat format, tqDynaParamEvaluationImplHandler& parameters)
      : NOXIDataReader(context, syntax, LineLength(format), static_cast<int>(format)),
        parameters_(parameters) {
    SetVersion(version);
    // LS-DYNA reads a blank number as 0, and gives both the field's default.
    SetZeroReadsAsBlank(true);
  }

  std::uint32_t ModelIdOf(const NOXPreObject& instance) const override;

  int EffectiveFieldWidth(int width, int line_length) const override {
    // Fields of 8 and 16 columns widen as they do in the cards of nodes and elements.
    if (format() == DynaFieldFormat::kWideIntegers && width == 8) return 10;
    if (format() != DynaFieldFormat::kLong) return std::min(width, line_length);
    if (width == 20 && HasUnwidenedFields()) return width;
    return width == 8 || width == 16 ? 20 : 2 * std::min(width, line_length);
  }

  /// The columns that a card is read to. Wide integers widen each field of 8 columns to 10, so
  /// a card of ten such fields, 80 columns in the standard format, takes 100.
  static int LineLength(DynaFieldFormat format) {
    switch (format) {
      case DynaFieldFormat::kLong:
        return 160;
      case DynaFieldFormat::kWideIntegers:
        return 100;
      case DynaFieldFormat::kStandard:
        return 80;
    }
    return 80;
  }

  /// The value of "<expression>" in a field of the include, `expression` being what follows the
  /// '<'. An expression that names a parameter declared later waits for the end of the read, as
  /// the other references do; the uses of the carriers are added then, too.
  InlineValue EvaluateInline(std::string_view expression, bool integer, std::uint32_t include_id) {
    if (!KnowsDynaInlineNames(parameters_, expression, include_id)) {
      return {std::nullopt, "<" + std::string(expression)};
    }
    std::string carrier(expression);
    // An expression that fails leaves its card out, as a refused field does.
    const double value = parameters_.EvaluateInlineExpression(carrier, integer, {}, include_id, {},
                                                              kLeavesItsInstanceOut);
    return {value, std::move(carrier)};
  }

 private:
  DynaFieldFormat format() const { return static_cast<DynaFieldFormat>(mode()); }

  /// Some writers leave the points of a long-format curve in 20 columns, and others double them.
  bool HasUnwidenedFields() const {
    const std::string_view line = TrimRight(context().GetCurrentFile()->last_line());
    return line.size() <= 40 && line.find_first_not_of(' ') < 20;
  }

  /// Refused as the node cards refuse it: the value would be a guess.
  bool OnTextForNumber(std::string_view name, std::string_view text, std::string_view cause,
                       bool is_real) override;
  bool OnBlankId(std::string_view name, std::optional<std::int64_t> value) override;
  void OnLeftOutCard(std::span<const std::string> zeros, const NOXPreObject& instance) override;
  bool OnTextAfterNumber(std::string_view name, std::string_view text, std::string_view ignored,
                         bool is_real) override;
  void OnMixedLine(std::string_view line) override;
  void OnFieldPartedByBlank(std::string_view name, std::string_view text) override;
  void OnLinePastCard(std::string_view line, std::size_t length, std::string_view field) override;
  void OnUnexpectedData(ReadText what, std::string_view keyword, const std::string& text) override;
  /// The conversion never sees an instance of a refused field.
  std::string_view RefusedFieldConsequence() const override {
    return RowConsequence().empty() ? kLeavesItsInstanceOut : RowConsequence();
  }

  std::unique_ptr<NOXIDataReader> Clone() const override {
    return std::make_unique<NOXDynaDataReader>(context(), syntax(), version(), format(),
                                               parameters_);
  }

  std::optional<InlineValue> EvaluateInlineExpression(std::string_view expression,
                                                      bool integer) override {
    return EvaluateInline(expression, integer, current_include_id());
  }

  tqDynaParamEvaluationImplHandler& parameters_;
};

}  // namespace quarion

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reader/cards/data_reader.hpp"

namespace quarion {

/// The card reader with the block format's parameter references, which may stand anywhere in a
/// field: "run_&CASE$_final" has the value of CASE in its middle.
class QuarionBlkDataReader final : public NOXIDataReader {
 public:
  /// Data past a card's last column is told, as data behind its last field is. A blank cell of a
  /// list stays unset, as a blank field does.
  QuarionBlkDataReader(NOXIReadContext& context, const ISyntaxInfos& syntax, int line_length,
                       int mode = 0)
      : NOXIDataReader(context, syntax, line_length, mode) {
    SetTellsDataPastLine(true);
    SetMarksBlankCells(true);
  }

  std::optional<ParameterReference> ReadParameterField(Field field) override;

 private:
  std::unique_ptr<NOXIDataReader> Clone() const override;
  std::optional<std::string> SubstituteParameters(std::string_view text) override;
  bool OnTextForNumber(std::string_view name, std::string_view text, std::string_view cause,
                       bool is_real) override;
  bool OnTextAfterNumber(std::string_view name, std::string_view text, std::string_view ignored,
                         bool is_real) override;
  bool OnUnknownParameter(std::string_view name, std::string_view field) override;
  void OnMixedLine(std::string_view line) override;
  void OnFieldPartedByBlank(std::string_view name, std::string_view text) override;
  void OnUnexpectedData(ReadText what, std::string_view keyword, const std::string& text) override;
  void OnIncompleteKeyword(std::string_view keyword, const std::string& text) override;
  std::uint32_t ModelIdOf(const NOXPreObject& instance) const override;
  /// Tells a refused field, shown as `shown`: an entry of a list says that it is read as blank,
  /// which the counted message says of them all in its own words.
  void ReportRefusedField(bool is_real, std::string_view key, const std::string& shown);
};

}  // namespace quarion

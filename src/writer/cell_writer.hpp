#pragma once

#include <vector>

#include "writer/field_writer.hpp"
#include "writer/written_keyword.hpp"

namespace quarion {

/// Writes the cells of one keyword's cards as fields. Missing values give blank fields.
class CellWriter {
 public:
  CellWriter(FieldWriter& fields, const WrittenKeyword& keyword)
      : fields_(fields), keyword_(keyword) {}

  void WriteCell(const Cell& cell, int row);

  /// A keyword line cannot lack a word, so a value that is missing from it is written as what the
  /// format's conditions take it for: its default, else 0.
  void WriteHeaderCell(const Cell& cell, int row);

  /// One attribute in the cell's format: its parameter if it has one, else its value.
  void WriteAttributeCell(const Cell& cell, const Attribute& attribute, int row) {
    WriteLaidOutCell(cell, attribute, row, -1, true);
  }

  /// The same for an attribute whose position in the instance may be known.
  void WriteLaidOutCell(const Cell& cell, const Attribute& attribute, int row, int position,
                        bool with_parameters);

 private:
  /// How far the rows of a card list have got in an array that they share.
  struct ArrayProgress {
    int ikeyword;
    int row;
    IndexRange elements;
  };

  bool WriteParameter(int width, const Attribute& attribute, int row, bool negate = false);
  void WriteValue(const FieldSpec& format, const StoredValue& value);
  void WriteDefault(const FieldSpec& format, const Attribute& attribute);
  void WriteIdCell(const Cell& cell);
  void WriteDirectionCell(const Cell& cell, int row);
  void WriteDigitsCell(const Cell& cell, int row);
  void WriteScalarOrCell(const Cell& cell, int row);
  void WriteSignedReference(const Cell& cell, int row, bool negated, bool negate_parameter);
  void WritePairCell(const Cell& cell, int row);
  void WriteCellListCell(const Cell& cell, int row);
  IndexRange ElementsOfRow(const Attribute& array, int row);
  void WriteNameValueCell(const Cell& cell, int row);
  void WriteNamedValue(const Attribute& attribute, StoredValue value, int row);
  void WriteOptionsCell(const Cell& cell);

  FieldWriter& fields_;
  const WrittenKeyword& keyword_;
  std::vector<ArrayProgress> progress_;
};

}  // namespace quarion

/*
 * Fills data vectors from a column file for whatever the control has marked. Run opens the file
 * and reads the marked blocks row by row, each row filling every column in one pass; the abscissa
 * is then copied from the first column of the first block, and the index is counted out. Block
 * positions, row labels and word codes live in the reader data shared with identification, and the
 * separator is worked on as a copy that goes back there once Run gets to its end.
 */
#include <algorithm>
#include <memory>

#include "results/core/guards.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/column_reader.hpp"
#include "results/formats/line_file.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

using column_text::ReadField;
using column_text::SkipField;

/// Stands for an infinite value: half the largest finite double.
constexpr double kHuge = 8.988465674311579e307;

// Compares three letters only, so "Infinity" and "NaN(0)" match, as does any longer word that
// begins this way.
bool IsNanOrInf(std::string_view p) {
  return StartsWithIgnoringCase(p, "nan") || StartsWithIgnoringCase(p, "inf");
}

/// One read of a column file: the marked blocks, then the abscissa and the index.
class ColumnRead {
 public:
  explicit ColumnRead(VectorFileControl& control)
      : control_(control), data_(dynamic_cast<ColumnReaderData*>(control.GetReaderData())) {}

  int Run() {
    if (!control_.HasAnyMarks()) return 0;
    if (data_ == nullptr) return 1;
    separator_ = data_->separator;
    if (!file_.Open(control_.fileName)) return 1;
    field_mode_ = column_text::UsesFieldMode(control_.fileName);
    // The abscissa is a copy of column 0 of block 0, so marking it alone must mark that block too,
    // before the marks of data type 0 are looked at.
    if (control_.IsRequestMarked(1, 0) && control_.GetDataVector(0, 0, 0) == nullptr) {
      control_.MarkAllComponents(0, 0);
    }
    std::uint64_t index_size = 0;
    bool index_size_known = false;
    if (control_.HasMarks(0)) {
      const std::uint32_t blocks = control_.requestCounts.empty() ? 0 : control_.requestCounts[0];
      for (std::uint32_t b = 0; b < blocks && b < data_->blocks.size(); ++b) {
        // Vectors from an earlier read are kept; component 0 stands for the whole block in this
        // test.
        if (!control_.IsRequestMarked(0, b) || control_.GetDataVector(0, b, 0) != nullptr) continue;
        const int status = ReadBlock(b);
        if (status != 0) {
          // A block cut short is no data: none of its columns stays behind.
          control_.ReleaseDataVectors(0, static_cast<std::int32_t>(b), -1, false);
          return status;
        }
        // Each block read overwrites the size, so the index is as long as the last one read here.
        index_size = RowsToRead(data_->blocks[b].rows);
        index_size_known = true;
        if (IsReaderProgressEnabled()) {
          ReportProgress("Reading column data", static_cast<int>(b * 80 / blocks));
        }
      }
    }
    file_.Close();
    if (control_.IsRequestMarked(1, 0) && control_.GetDataVector(1, 0, 0) == nullptr) {
      DataVector* abscissa = control_.GetOrCreateDataVector(1, 0, 0, 8);
      if (abscissa == nullptr) return 1;
      if (const DataVector* first = control_.GetDataVector(0, 0, 0)) abscissa->Assign(*first);
    }
    if (IsReaderProgressEnabled()) ReportProgress("Reading column data", 90);
    if (control_.IsRequestMarked(2, 0) && control_.GetDataVector(2, 0, 0) == nullptr) {
      DataVector* index = control_.GetOrCreateDataVector(2, 0, 0, 8);
      if (index == nullptr) return 1;
      // Without a block read now, the index follows the first block, as the abscissa does.
      if (!index_size_known && !data_->blocks.empty()) {
        index_size = RowsToRead(data_->blocks[0].rows);
      }
      index->Resize(index_size, 0.0);
      std::vector<double>& values = *index->doubles();
      // Counts the rows kept, not those of the file: first step 10 and increment 5 still give 0,
      // 1, 2.
      for (std::uint64_t i = 0; i < index_size; ++i) values[i] = static_cast<double>(i);
    }
    // Words are numbered afresh by every read.
    data_->textCodes.clear();
    data_->separator = separator_;
    return 0;
  }

 private:
  /// (min(last, rows − 1) − first + 1) / step, never below 0.
  std::uint64_t RowsToRead(std::uint32_t rows) const {
    // Without this, rows - 1 would wrap to 4294967295, as rows is unsigned.
    if (rows == 0) return 0;
    const std::int64_t last = std::min<std::int64_t>(control_.lastStep, rows - 1);
    // Signed 64-bit arithmetic lets a first step behind the last row give a negative span, not a
    // huge one. For 100 rows, first 10, last 500, increment 3: last becomes 99, the span 90, and
    // 30 rows are read, 10 to 97.
    const std::int64_t span = last - static_cast<std::int64_t>(control_.firstStep) + 1;
    const std::int64_t step = std::max<std::uint32_t>(control_.stepIncrement, 1);
    return span <= 0 ? 0 : static_cast<std::uint64_t>(span / step);
  }

  /// The next row of the block: comment lines are passed over. False at the end of the file, or
  /// at a line too long to be read.
  bool NextRow(std::string_view& line) {
    // Only comment lines are passed over. An empty line counts as a row, and its columns read as
    // 0.
    while (lines_.Next(line)) {
      line = WithoutLineEnd(WithoutByteOrderMark(line));
      const std::string_view text = TrimLeft(line);
      if (!text.empty() && text[0] == '#') continue;
      return true;
    }
    return false;
  }

  // Makes the vectors of all columns before the first row is parsed. On a failure they stay behind
  // partly filled, and Run releases them.
  int ReadBlock(std::uint32_t b) {
    const ColumnReaderData::Block& block = data_->blocks[b];
    const std::uint64_t n = RowsToRead(block.rows);
    const std::uint32_t columns = control_.componentCounts[0];
    columns_.assign(columns, nullptr);
    for (std::uint32_t c = 0; c < columns; ++c) {
      DataVector* vector = control_.GetOrCreateDataVector(0, b, c, 8);
      if (vector == nullptr || vector->doubles() == nullptr) return 1;
      vector->Resize(n, 0.0);
      // Borrowed from the control, which must keep these vectors until the last row is stored.
      columns_[c] = vector->doubles();
      if (c == 0 && !data_->rowLabels.empty()) {
        labels_ = &vector->labels();
        labels_->clear();
      }
    }
    if (!file_.Seek(block.position)) return 2;
    std::string_view line;
    // Lines differ in length, so the rows before the first step can't be jumped over by position.
    for (std::uint32_t k = 0; k < control_.firstStep; ++k) {
      if (!NextRow(line)) return 2;
    }
    const std::uint32_t step = std::max<std::uint32_t>(control_.stepIncrement, 1);
    for (std::uint64_t i = 0; i < n; ++i) {
      if (!NextRow(line)) return 2;
      cut_end_.Check(file_, line, control_.fileName);
      std::string_view cursor = line;
      // i counts the rows stored, row those of the block: first step 10, increment 3 and i = 2
      // give row 16, which picks the label.
      const std::uint64_t row = control_.firstStep + i * step;
      for (std::uint32_t c = 0; c < columns; ++c) {
        (*columns_[c])[i] = ParseValue(cursor, c, i, row);
      }
      // Nothing is passed behind the last kept row, so the block may end there: 10 rows with
      // increment 5 keep rows 0 and 5 and never ask for 6 to 9.
      for (std::uint32_t k = 1; k < step && i + 1 < n; ++k) {
        if (!NextRow(line)) return 2;
      }
    }
    labels_ = nullptr;
    return 0;
  }

  // Moves the cursor behind the value, so the columns of a row must be parsed in order from 0.
  double ParseValue(std::string_view& cursor, std::uint32_t column, std::uint64_t i,
                    std::uint64_t row) {
    cursor = TrimLeft(cursor);
    // A labelled row takes its label from the reader data and passes the text up to the first
    // comma, whatever the separator is. Without a comma nothing is left, and the other columns
    // read as 0.
    if (column == 0 && row < data_->rowLabels.size()) {
      const std::size_t comma = cursor.find(',');
      cursor.remove_prefix(comma == std::string_view::npos ? cursor.size() : comma + 1);
      if (labels_ != nullptr) labels_->emplace_back(std::string_view(data_->rowLabels[row]));
      return static_cast<double>(i);
    }
    return field_mode_ ? FieldValue(cursor) : LegacyValue(cursor);
  }

  // Passes everything up to something that can start a number: "T=3.5;x7" gives 3.5, then 7.
  static double LegacyValue(std::string_view& p) {
    while (!p.empty() && !IsDigit(p[0]) && p[0] != '+' && p[0] != '-' && p[0] != '.' &&
           !IsNanOrInf(p)) {
      p.remove_prefix(1);
    }
    if (p.empty()) return 0.0;
    // The scan stops at a letter only where "nan" or "inf" begins, so no other word gets here.
    if (IsLetter(p[0])) {
      const double value = StartsWithIgnoringCase(p, "nan") ? 0.0 : kHuge;
      p.remove_prefix(std::min<std::size_t>(4, p.size()));
      return value;
    }
    if ((p[0] == '+' || p[0] == '-') && p.size() > 1 && IsLetter(p[1])) {
      double value = p[0] == '+' ? kHuge : -kHuge;
      if (StartsWithIgnoringCase(p.substr(1), "nan")) value = 0.0;
      // Three characters of "-inf" leave the "f", which the scan of the next call passes.
      p.remove_prefix(std::min<std::size_t>(3, p.size()));
      return value;
    }
    const LeadingNumber<double> number = ReadLeadingReal(p);
    // A lone sign or point is no number; passing it keeps the scan moving.
    p.remove_prefix(number ? number.length : 1);
    return number.value;
  }

  // Each field is passed to its end whatever it holds, which keeps the columns aligned: "3.5mm, 7"
  // gives 3.5, then 7.
  double FieldValue(std::string_view& p) {
    if (p.empty()) return 0.0;
    if (IsLetter(p[0])) {
      if (IsNanOrInf(p)) {
        SkipField(p, separator_);
        return kHuge;
      }
      std::string word = ReadField(p, separator_);
      // The size is taken before the insertion, so it is the next free number; a known word keeps
      // its own. "on", "off", "on" give 0, 1, 0, across all columns and blocks of one read.
      const auto [entry, added] = data_->textCodes.try_emplace(
          std::move(word), static_cast<std::int64_t>(data_->textCodes.size()));
      return static_cast<double>(entry->second);
    }
    if ((p[0] == '+' || p[0] == '-') && p.size() > 1 && IsLetter(p[1])) {
      // A signed word that is neither gives 0 and gets no code.
      const double value = IsNanOrInf(p.substr(1)) ? (p[0] == '+' ? kHuge : -kHuge) : 0.0;
      SkipField(p, separator_);
      return value;
    }
    const LeadingNumber<double> number = ReadLeadingReal(p);
    if (number) p.remove_prefix(number.length);
    SkipField(p, separator_);
    return number.value;
  }

  VectorFileControl& control_;
  ColumnReaderData* data_;
  LineFile file_;
  // Holds a reference to file_, so a Seek there decides which line comes next here.
  column_text::ColumnLines lines_{file_};
  CutEndWarning cut_end_;
  bool field_mode_ = false;
  char separator_ = 0;
  std::vector<std::vector<double>*> columns_;
  NameList* labels_ = nullptr;
};

}  // namespace

int ReadColumnData(VectorFileControl& control) {
  try {
    // Growing columns, labels or word codes can run out of memory; the caller gets that as a
    // return code.
    return ColumnRead(control).Run();
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

}  // namespace quarion::results

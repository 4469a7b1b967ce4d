#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "quarion/results/reader_data.hpp"
#include "results/formats/line_file.hpp"

namespace quarion::results {

class VectorFileControl;

/// What the column reader keeps of a file between identification and reading: the blocks, the
/// row labels, the field separator it learnt and the codes given to words in value fields.
class ColumnReaderData : public ReaderDataBase {
 public:
  struct Block {
    std::int64_t position = 0;  ///< the first data line
    std::uint32_t rows = 0;
  };

  ColumnReaderData(VectorFileControl* owner, char separator);

  bool HasTargetVersion() override { return true; }
  double GetTargetVersion() override { return targetVersion; }
  std::string GetReaderName() override { return "Internal column reader"; }

  /// 0 while fields are separated by white space, else ',' or ';'.
  char separator = 0;
  /// Words met in value fields, numbered from 0 in the order met during one read.
  std::unordered_map<std::string, std::int64_t> textCodes;
  double targetVersion = 0.0;
  std::vector<Block> blocks;
  std::vector<std::string> rowLabels;
  std::uint32_t longestBlock = 0;
};

/// Recognises a file of columns of numbers and fills the table of contents: data type 0 holds
/// one request per block and one component per column, data type 1 the abscissa (the first
/// column of the first block), data type 2 the index. 0 when recognised, 1 otherwise.
int IdentifyColumnFile(VectorFileControl& control);

/// Reads every column of each marked block, and the abscissa and index when marked. 0 when done,
/// 1 when the file cannot be opened or a vector made, 2 when a block ends before its rows.
int ReadColumnData(VectorFileControl& control);

namespace column_text {

/// Field mode splits values at the separator; legacy mode takes every number it finds in a line.
/// Field mode needs target version 20 and a path without the legacy markers.
bool UsesFieldMode(const std::string& path);

/// Passes the rest of a field and what separates it from the next, learning the separator from
/// the first comma or semicolon met.
void SkipField(std::string_view& cursor, char& separator);
/// As SkipField, collecting the field's text.
std::string ReadField(std::string_view& cursor, char& separator);

/// The lines of a column file, each of at most LineFile::kLongestLine − 1 characters before its
/// line end. A longer one has too many columns to be read: it is told to the host, and it and the
/// rest of the file read as the end of the file.
class ColumnLines {
 public:
  explicit ColumnLines(LineFile& file) : file_(file) {}

  /// The next line with its line end; false at the end of the file or from a line too long on.
  bool Next(std::string_view& line);

 private:
  LineFile& file_;
  bool too_long_ = false;
};

}  // namespace column_text

}  // namespace quarion::results

/*
 * Scans a text file of columns and builds its table of contents without storing the numbers.
 * ColumnScan works block by block: it interprets an optional header, finds the first data line,
 * counts columns and rows, and then seeks to the end of that block to start the next. Names, row
 * labels and the learnt separator gather in its members, and Finish hands the block positions,
 * labels and separator to a ColumnReaderData owned by the control. The field functions at the top
 * share one separator variable with their caller, where 0 means that none has been learnt yet.
 */
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "expr/functions/messages.hpp"
#include "results/core/registry.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/column_reader.hpp"
#include "results/formats/line_file.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {

ColumnReaderData::ColumnReaderData(VectorFileControl* owner, char separator_learnt)
    : ReaderDataBase(owner), separator(separator_learnt), targetVersion(GetReaderTargetVersion()) {
  textCodes.max_load_factor(1.0f);
  textCodes.rehash(8);
}

namespace column_text {

// Chooses between two ways of counting columns. The markers are searched in the whole path, in
// all-lower or all-upper case, so "run.grade.csv" also selects the legacy count through its
// ".gra".
bool UsesFieldMode(const std::string& path) {
  if (GetReaderTargetVersion() < 20.0) return false;
  for (const char* marker : {".gra", ".GRA", ".kin3", ".KIN3"}) {
    if (path.find(marker) != std::string::npos) return false;
  }
  return true;
}

namespace {

// Takes one field off the cursor and learns the separator on the way. With separator 0, "1.5, 2"
// yields "1.5", sets the separator to ',' and leaves "2". Once ',' is learnt, blanks no longer end
// a field, so "a b,c" yields "a b".
std::string_view PassField(std::string_view& cursor, char& separator) {
  std::size_t n = 0;
  if (separator == 0) {
    while (n < cursor.size() && !IsSpace(cursor[n]) && cursor[n] != ',' && cursor[n] != ';') ++n;
  } else {
    while (n < cursor.size() && cursor[n] != separator) ++n;
  }
  const std::string_view field = cursor.substr(0, n);
  cursor.remove_prefix(n);
  if (cursor.empty()) return field;
  if (cursor[0] == ',' || cursor[0] == ';') {
    separator = cursor[0];
    cursor.remove_prefix(1);
    // Blanks behind a separator are dropped, but a second separator is not, so "1,,2" still yields
    // an empty middle field.
    cursor = TrimLeft(cursor);
  } else if (IsSpace(cursor[0]) && separator == 0) {
    cursor = TrimLeft(cursor);
  }
  return field;
}

}  // namespace

void SkipField(std::string_view& cursor, char& separator) { PassField(cursor, separator); }

bool ColumnLines::Next(std::string_view& line) {
  // An overlong line ends reading for good. The scan sees the same false as at the end of the
  // file, so blocks found before it are kept, and the error is reported once.
  if (too_long_ || !file_.ReadLine(line, LineFile::kLongestLine - 1)) return false;
  if (!file_.last_line_cut()) return true;
  too_long_ = true;
  NotifyHost(ReportLevel::kError, "Error parsing XY data:  Too many columns / line too long.");
  return false;
}

std::string ReadField(std::string_view& cursor, char& separator) {
  return std::string(PassField(cursor, separator));
}

}  // namespace column_text

namespace {

using column_text::SkipField;

// A leading sign or point is enough, so "-inf" passes while a bare "nan" does not.
constexpr bool IsNumberStart(char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.'; }

/// The text of a line as the scan sees it: no byte-order mark, no line end.
std::string_view Clean(std::string_view line) { return WithoutLineEnd(WithoutByteOrderMark(line)); }

bool IsBlankOrComment(std::string_view line) {
  const std::string_view text = TrimLeft(line);
  return text.empty() || text[0] == '#';
}

char FirstNonBlank(std::string_view line) {
  const std::string_view text = TrimLeft(line);
  // The NUL returned for a blank line is neither a letter nor a number start, so callers need no
  // separate test.
  return text.empty() ? '\0' : text[0];
}

/// Length of the number at the start of `p` in the legacy count: sign, digits, '.', digits,
/// 'e' with any run of signs and digits; 0 when there is none.
std::size_t LegacyNumberLength(std::string_view p) {
  std::size_t n = 0;
  if (n < p.size() && (p[n] == '+' || p[n] == '-')) ++n;
  const std::size_t digits_from = n;
  while (n < p.size() && IsDigit(p[n])) ++n;
  if (n < p.size() && p[n] == '.') {
    ++n;
    while (n < p.size() && IsDigit(p[n])) ++n;
  }
  // A sign alone gives 0, but a lone "." counts as a number of length 1, since the point has moved
  // `n` past `digits_from`.
  if (n == digits_from) return 0;
  if (n < p.size() && p[n] == 'e') {
    std::size_t m = n + 1;
    while (m < p.size() && (p[m] == '+' || p[m] == '-')) ++m;
    // The exponent is taken when a digit follows it: "1.5e-3" has length 6, while "2e" has length
    // 1 and leaves the 'e' behind.
    if (m < p.size() && IsDigit(p[m])) {
      while (m < p.size() && IsDigit(p[m])) ++m;
      n = m;
    }
  }
  return n;
}

/// The scan of one file: blocks, names and the table of contents they make.
class ColumnScan {
 public:
  explicit ColumnScan(VectorFileControl& control)
      : control_(control), field_mode_(column_text::UsesFieldMode(control.fileName)) {}

  // A failed block rejects the whole file, even after good blocks. An early end, where a header is
  // cut short, keeps the blocks found so far.
  int Run() {
    if (!file_.Open(control_.fileName)) return 1;
    std::int64_t start = 0;
    while (true) {
      const Outcome outcome = ScanBlock(start);
      if (outcome == Outcome::kFailed) return 1;
      if (outcome == Outcome::kEndOfFile) return Finish(true);
      if (outcome == Outcome::kEarlyEnd) return Finish(false);
      start = block_end_;
    }
  }

 private:
  enum class Outcome { kBlock, kEndOfFile, kEarlyEnd, kFailed };

  bool Next(std::string_view& line) {
    // Noted before the read, because a data line's position is its start and the file has moved
    // past it once the line is known.
    line_start_ = file_.Tell();
    if (!lines_.Next(line)) return false;
    line = Clean(line);
    return true;
  }

  /// The next line that is neither blank nor a comment.
  bool NextContent(std::string_view& line) {
    while (Next(line)) {
      if (!IsBlankOrComment(line)) return true;
    }
    return false;
  }

  Outcome ScanBlock(std::int64_t start) {
    if (!file_.Seek(start)) return Outcome::kFailed;
    // `names_count_` restarts with each block while `names_` may still hold earlier names; that
    // does no harm to the contents, which take names from the first block alone.
    names_count_ = 0;
    title_.reset();
    std::string_view line;
    if (!NextContent(line)) return Outcome::kEndOfFile;
    const char first = FirstNonBlank(line);
    if (IsLetter(first) || first == '"' || first == '\'' || first == ',') {
      const HeaderResult header = ReadHeader(line);
      if (header == HeaderResult::kFailed) return Outcome::kFailed;
      if (header == HeaderResult::kEarlyEnd) return Outcome::kEarlyEnd;
      // Without a data line the text becomes empty, and outside label mode the column count is
      // then 0, which fails the scan.
      if (header == HeaderResult::kFindDataLine && !FindFirstDataLine(line)) line = {};
    } else {
      data_position_ = line_start_;
    }
    data_line_.assign(line);
    const int columns = CountColumns();
    if (columns == 0) return Outcome::kFailed;
    // Names that do not match the columns one to one are all dropped: 3 names above 4 columns give
    // "Column 1" to "Column 4".
    if (columns != static_cast<int>(names_count_)) {
      names_.clear();
      names_count_ = static_cast<std::uint32_t>(columns);
    }
    if (!CountRows()) return Outcome::kFailed;
    AddBlockToContents(static_cast<std::uint32_t>(columns));
    data_line_.clear();
    return Outcome::kBlock;
  }

  enum class HeaderResult { kFindDataLine, kHaveDataLine, kEarlyEnd, kFailed };

  /// A header line and what belongs to it. On kFindDataLine `line` is the last line read, to be
  /// read again as a candidate data line when it is not a header line itself.
  HeaderResult ReadHeader(std::string_view& line) {
    std::string_view text = TrimRight(TrimLeft(line));
    while (!text.empty() && text[0] == '"') text.remove_prefix(1);
    // Here the names follow one per line, up to the first line that does not begin with a letter.
    // The title is what stands behind the first comma: "COL 3, Torque" gives "Torque", and "COL
    // 3," gives "Unknown".
    if (StartsWithIgnoringCase(text, "COL")) {
      if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
        const std::string_view rest = TrimLeft(text.substr(comma + 1));
        title_ = rest.empty() ? std::string("Unknown") : std::string(rest);
      }
      while (true) {
        if (!Next(line)) return HeaderResult::kEarlyEnd;
        if (IsBlankOrComment(line)) continue;
        const std::string_view name = TrimLeft(line);
        if (!IsLetter(name[0])) {
          // This line was read to find the end of the names and may be the first row, so it is
          // marked for another look instead of being lost.
          pending_ = true;
          return HeaderResult::kFindDataLine;
        }
        AddName(name);
      }
    }
    // The first word and the blanks, tabs and commas behind it are passed over, so "XYDATA, Load"
    // gives the title "Load".
    if (StartsWithIgnoringCase(text, "XYD")) {
      std::size_t n = 0;
      while (n < text.size() && IsLetter(text[n])) ++n;
      while (n < text.size() && (text[n] == ' ' || text[n] == '\t' || text[n] == ',')) ++n;
      if (n < text.size()) title_ = std::string(text.substr(n));
      if (!Next(line)) return HeaderResult::kFindDataLine;
      if (!StartsWithIgnoringCase(line, "COL")) {
        pending_ = true;
        return HeaderResult::kFindDataLine;
      }
      const std::size_t blank = line.find(' ');
      if (blank == std::string_view::npos) return HeaderResult::kEarlyEnd;
      // The number behind the first blank says how many lines are names. Blank and comment lines
      // count among them, and a blank one becomes "Unknown".
      const std::int64_t count = ReadLeadingInteger(line.substr(blank + 1), 0).value;
      for (std::int64_t k = 0; k < count; ++k) {
        if (!Next(line)) return HeaderResult::kEarlyEnd;
        std::string_view name = TrimLeft(line);
        if (const std::size_t cr = name.find('\r'); cr != std::string_view::npos) {
          name = name.substr(0, cr);
        }
        AddName(name);
      }
      return HeaderResult::kFindDataLine;
    }
    if (StartsWithIgnoringCase(text, "XGR")) return HeaderResult::kFindDataLine;
    if (text.starts_with('\'')) {
      const std::string_view rest = TrimLeft(text.substr(1));
      if (!rest.empty()) title_ = std::string(rest);
      return HeaderResult::kFindDataLine;
    }
    if (!text.empty() && (IsLetter(text[0]) || text[0] == ',')) return ReadNamesLine(line);
    return HeaderResult::kFindDataLine;  // an ignored line, such as a quoted number
  }

  HeaderResult ReadNamesLine(std::string_view& line) {
    const std::int64_t names_line_start = line_start_;
    std::vector<std::string> fields = SplitNames(line);
    // Once a labelled row has been seen, label mode stays on for the later blocks of the file.
    if (!label_mode_ && HasLabelField(fields)) label_mode_ = true;
    for (const std::string& field : fields) {
      if (label_mode_) {
        // The line is data, not names. "Motor, 5, 7" makes "Column 1" to "Column 3", which agrees
        // with the label plus two numbers found by CountColumns.
        AddName("Column " + std::to_string(names_count_ + 1));
      } else {
        AddName(field);
      }
    }
    if (label_mode_) {
      // The line itself holds the first row; its label is taken by the row count.
      data_position_ = names_line_start;
      return HeaderResult::kHaveDataLine;
    }
    std::string_view next;
    if (!NextContent(next)) return HeaderResult::kFailed;
    // A line of names must be followed by a row that begins like a number, apart from blanks and
    // comments between them; otherwise the file is rejected.
    if (!IsNumberStart(FirstNonBlank(next))) return HeaderResult::kFailed;
    data_position_ = line_start_;
    line = next;
    return HeaderResult::kHaveDataLine;
  }

  /// A field that begins with a letter before a field that is a number alone: a row label.
  bool HasLabelField(const std::vector<std::string>& fields) const {
    // Labels are looked for just in lines split at plain commas. "Motor, 5" has one, whereas
    // "Time, 5s" has none because text follows the number.
    if (!label_comma_list_) return false;
    for (std::size_t k = 0; k + 1 < fields.size(); ++k) {
      if (fields[k].empty() || !IsLetter(fields[k][0])) continue;
      const std::string_view next = fields[k + 1];
      if (next.empty() || IsLetter(next[0])) continue;
      const LeadingNumber<double> number = ReadLeadingReal(next);
      if (number && TrimRight(next.substr(number.length)).empty()) return true;
    }
    return false;
  }

  // Splits a names line by the first rule that fits: quotes, then tabs when blanks occur too, then
  // white space when there is no comma, and commas last. So `"Time" "Load N"` and "Time, Load N"
  // both give the two names "Time" and "Load N".
  std::vector<std::string> SplitNames(std::string_view line) {
    std::vector<std::string> fields;
    label_comma_list_ = false;
    const auto split = [&](auto ends, auto between) {
      std::size_t p = 0;
      while (p < line.size() && between(line[p])) ++p;
      while (p < line.size()) {
        std::size_t q = p;
        while (q < line.size() && !ends(line[q])) ++q;
        fields.emplace_back(line.substr(p, q - p));
        p = q;
        while (p < line.size() && between(line[p])) ++p;
      }
    };
    if (line.find('"') != std::string_view::npos) {
      split([](char c) { return c == '\t' || c == '"' || c == ','; },
            [](char c) { return c == '\t' || c == ' ' || c == '"' || c == ','; });
    } else if (line.find(' ') != std::string_view::npos &&
               line.find('\t') != std::string_view::npos) {
      split([](char c) { return c == '\t' || c == ','; },
            [](char c) { return c == '\t' || c == ','; });
    } else if (line.find(',') == std::string_view::npos) {
      split([](char c) { return IsSpace(c); }, [](char c) { return IsSpace(c); });
    } else {
      label_comma_list_ = true;
      std::size_t p = 0;
      // Runs of commas count as one break, so "a,,b" gives two names and a trailing comma adds
      // none. A comma at the very start does give an empty first name, which AddName turns into
      // "Unknown".
      while (p <= line.size()) {
        while (p < line.size() && line[p] == ' ') ++p;
        std::size_t q = p;
        while (q < line.size() && line[q] != ',') ++q;
        fields.emplace_back(TrimRight(line.substr(p, q - p)));
        if (q >= line.size()) break;
        p = q;
        while (p < line.size() && (line[p] == ' ' || line[p] == ',' || line[p] == '"')) ++p;
        if (p >= line.size()) break;
      }
    }
    return fields;
  }

  /// After a header: the first line that is not blank, a comment or a line of words.
  bool FindFirstDataLine(std::string_view& line) {
    // The line ReadHeader stopped at is judged first. No read has happened since, so `line_start_`
    // still points to it.
    if (pending_) {
      pending_ = false;
      if (!IsBlankOrComment(line) && !IsLetter(FirstNonBlank(line))) {
        data_position_ = line_start_;
        return true;
      }
    }
    while (Next(line)) {
      if (IsBlankOrComment(line) || IsLetter(FirstNonBlank(line))) continue;
      data_position_ = line_start_;
      return true;
    }
    data_position_ = file_.Tell();
    return false;
  }

  void AddName(std::string_view name) {
    names_.emplace_back(name.empty() ? std::string_view("Unknown") : name);
    ++names_count_;
  }

  int CountColumns() {
    // Lower case lets the legacy branch recognise "NaN", "INF" and "1E5" with its lower-case
    // tests. The copy must outlive `p`, which points into it.
    std::string text = ToLower(data_line_);
    std::string_view p = text;
    int count = 0;
    if (label_mode_) {
      const std::size_t comma = p.find(',');
      // The label counts as one column, and counting goes on behind its comma so that digits
      // inside it are not taken for values.
      p.remove_prefix(comma == std::string_view::npos ? p.size() : comma + 1);
      ++count;
    }
    if (field_mode_) {
      p = TrimLeft(p);
      // Text fields count as columns here: "5,ok,7" gives 3, where the legacy loop below finds 2
      // numbers. A trailing separator adds no column.
      while (!p.empty()) {
        ++count;
        const LeadingNumber<double> number = ReadLeadingReal(p);
        if (number && IsNumberStart(p[0])) p.remove_prefix(number.length);
        // This also fixes `separator_` for the rest of the file. Each call takes at least one
        // character off, so the loop ends.
        SkipField(p, separator_);
      }
      return count;
    }
    while (!p.empty()) {
      if (IsSpace(p[0])) {
        p.remove_prefix(1);
      } else if (p.starts_with("+nan") || p.starts_with("+inf") || p.starts_with("-nan") ||
                 p.starts_with("-inf")) {
        ++count;
        p.remove_prefix(4);
      } else if (p.starts_with("nan") || p.starts_with("inf")) {
        ++count;
        p.remove_prefix(3);
      } else if (const std::size_t n = LegacyNumberLength(p); n > 0) {
        ++count;
        p.remove_prefix(n);
      } else {
        // Other characters are passed one at a time, so the 2 in "x2" still counts as a number.
        p.remove_prefix(1);
      }
    }
    return count;
  }

  /// Counts the rows behind the first data line. Comment lines inside the block are passed over
  /// and do not count; a line that does not begin like a number ends the block.
  bool CountRows() {
    rows_ = 1;
    if (label_mode_) AddRowLabel(data_line_);
    // Moves on just for lines that belong to the block. The line that ends it has been read
    // already but lies behind this position, so the next block begins with it.
    block_end_ = file_.Tell();
    std::string_view line;
    bool got = false;
    while (true) {
      got = Next(line);
      const std::string_view text = got ? TrimLeft(line) : std::string_view();
      if (!text.empty() && text[0] == '#') {
        block_end_ = file_.Tell();
        continue;
      }
      if (label_mode_) {
        const std::size_t comma = text.find(',');
        // A labelled row goes on the block when a number start follows its first comma; a line
        // without a comma ends it.
        const std::string_view rest =
            comma == std::string_view::npos ? std::string_view() : TrimLeft(text.substr(comma + 1));
        if (rest.empty() || !IsNumberStart(rest[0])) break;
        AddRowLabel(text);
      } else if (text.empty() || !IsNumberStart(text[0])) {
        break;
      }
      ++rows_;
      block_end_ = file_.Tell();
    }
    // An END line is swallowed with its block, or it would be read as the next block's header.
    // `got` guards against using a line left over from a failed read.
    if (got && StartsWithIgnoringCase(TrimLeft(line), "END")) block_end_ = file_.Tell();
    return rows_ > 0;
  }

  void AddRowLabel(std::string_view line) {
    const std::string_view text = TrimLeft(line);
    // Labels of all blocks go into one list in row order. A line without a comma is taken whole.
    row_labels_.emplace_back(text.substr(0, std::min(text.find(','), text.size())));
  }

  std::string ComponentName(std::uint32_t column) const {
    if (column < names_.size()) return std::string(Trim(names_[column]));
    return "Column " + std::to_string(column + 1);
  }

  // Adds the block as one more request of data type 0. The first block also sets up the three data
  // types and the component count, which later blocks do not change. The control is written at
  // once, so a scan that fails later leaves it partly filled.
  void AddBlockToContents(std::uint32_t columns) {
    const std::uint32_t b = static_cast<std::uint32_t>(blocks_.size());
    if (b == 0) {
      first_name_ = names_.empty() ? std::string("Column 1") : names_[0];
      control_.dataTypeCount = 3;
      control_.dataTypeNames = {"Unknown", ShortString(std::string_view(first_name_)), "Index"};
      control_.abscissaDataType = 1;
      control_.indexDataType = 2;
      control_.abscissaLabel.Assign(std::string_view(first_name_));
      control_.indexLabel.Assign("Index");
      control_.requestCounts = {0, 1, 1};
      control_.requestNames.assign(3, {});
      control_.requestNames[1] = {ShortString(std::string_view(first_name_))};
      control_.requestNames[2] = {"Index"};
      control_.componentCounts = {columns, 1, 1};
      // `columns` is at least 1, since ScanBlock rejects 0, so entry 0 exists in each of the three
      // lists.
      control_.componentNames.assign(3, NameList(columns));
      for (std::uint32_t c = 0; c < columns; ++c) {
        control_.componentNames[0][c].Assign(std::string_view(ComponentName(c)));
      }
      control_.componentNames[1][0].Assign(Trim(first_name_));
      control_.componentNames[2][0].Assign("Index");
    }
    control_.requestCounts[0] = b + 1;
    const std::string name = title_ ? *title_ : "Block " + std::to_string(b + 1);
    control_.requestNames[0].emplace_back(std::string_view(name));
    blocks_.push_back({data_position_, rows_});
    // The strict comparison keeps the first of several equally long blocks, and the start value of
    // -1 lets the first block win.
    if (static_cast<std::int64_t>(rows_) > most_rows_) {
      most_rows_ = rows_;
      longest_ = b;
    }
  }

  int Finish(bool normal_end) {
    file_.Close();
    if (blocks_.empty()) return 1;
    if (normal_end) {
      // An early end skips this step, leaving the request name from the first block and the last
      // step as they were.
      control_.requestNames[1][0].Assign("Index");
      // The last step is brought within the longest block: with 100 rows it becomes at most 99.
      // This must come before `blocks_` is moved away.
      if (control_.lastStep >= blocks_[longest_].rows)
        control_.lastStep = blocks_[longest_].rows - 1;
    }
    auto data = std::make_unique<ColumnReaderData>(&control_, separator_);
    data->blocks = std::move(blocks_);
    data->rowLabels = std::move(row_labels_);
    data->longestBlock = longest_;
    control_.SetReaderData(std::move(data));
    return 0;
  }

  VectorFileControl& control_;
  const bool field_mode_;
  LineFile file_;
  column_text::ColumnLines lines_{file_};
  std::int64_t line_start_ = 0;
  std::int64_t data_position_ = 0;
  std::int64_t block_end_ = 0;
  std::string data_line_;
  bool pending_ = false;
  std::vector<std::string> names_;
  std::uint32_t names_count_ = 0;
  std::optional<std::string> title_;
  bool label_mode_ = false;
  bool label_comma_list_ = false;
  char separator_ = 0;
  std::uint32_t rows_ = 0;
  std::vector<ColumnReaderData::Block> blocks_;
  std::vector<std::string> row_labels_;
  std::string first_name_;
  std::int64_t most_rows_ = -1;
  std::uint32_t longest_ = 0;
};

}  // namespace

int IdentifyColumnFile(VectorFileControl& control) {
  try {
    return ColumnScan(control).Run();
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

}  // namespace quarion::results

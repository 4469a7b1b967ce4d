#include <algorithm>
#include <chrono>
#include <cmath>

#include "expr/functions/messages.hpp"
#include "results/core/text_helpers.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/import/template_reader_state.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

constexpr double kHuge = 8.988465674311579e307;
constexpr std::int32_t kMostNamed = 4096;

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}
constexpr bool IsNumberChar(char c) { return IsDigit(c) || c == '+' || c == '-' || c == '.'; }

/// Days before each month, for the date value of a `date` read.
constexpr std::int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

double DateSerial(std::int64_t day, std::int64_t month, std::int64_t year) {
  const std::int64_t before = month >= 1 && month <= 12 ? kDaysBefore[month - 1] : 0;
  return static_cast<double>((day - 1) + 365 * year + before);
}

/// The month of a three-letter name at `p`, 0 when none.
int MonthAt(std::string_view p) {
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  for (int m = 0; m < 12; ++m) {
    if (StartsWithIgnoringCase(p, kMonths[m])) return m + 1;
  }
  return 0;
}

class Executor {
 public:
  explicit Executor(TemplateReaderState& s) : s_(s), t_(s.import_template()) {}

  bool Run(const ImportOperation* op) {
    for (; op != nullptr; op = op->next()) {
      if (Execute(*op)) return true;
    }
    return false;
  }

 private:
  // ---- Helpers --------------------------------------------------------------------------------

  std::string_view Rest() const {
    return std::string_view(s_.line).substr(std::min(s_.position, s_.line.size()));
  }
  bool Marked() const {
    return s_.currentRequest >= 0 &&
           static_cast<std::size_t>(s_.currentRequest) < s_.selected.size() &&
           s_.selected[static_cast<std::size_t>(s_.currentRequest)];
  }
  /// Stores a value of the current request and component when there is a place for it.
  void Store(double value) {
    if (!Marked()) return;
    const auto r = static_cast<std::size_t>(s_.currentRequest);
    if (r >= s_.values.size() || s_.currentComponent < 0) return;
    const auto c = static_cast<std::size_t>(s_.currentComponent);
    if (c >= s_.values[r].size() || s_.recordIndex < 0) return;
    std::vector<double>& list = s_.values[r][c];
    if (static_cast<std::size_t>(s_.recordIndex) < list.size()) {
      list[static_cast<std::size_t>(s_.recordIndex)] = value;
    }
  }
  void EndOfRead(bool readln) {
    if (readln) s_.DropLine();
  }
  /// Skips blanks (and commas when asked), taking lines; false at the end of the file.
  bool SkipToText(bool commas) {
    while (true) {
      if (!s_.EnsureText()) return false;
      while (!s_.AtEndOfText() &&
             (IsBlank(s_.line[s_.position]) || (commas && s_.line[s_.position] == ','))) {
        ++s_.position;
      }
      if (!s_.AtEndOfText()) return true;
    }
  }
  /// Converts the number at the read position and moves past it; at least one character goes.
  double Convert(bool fast_allowed = true) {
    const std::string_view rest = Rest();
    if (fast_allowed && s_.fastNumbers) {
      const std::string text(rest);
      const char* end = nullptr;
      const double value = fast_strtod(text.c_str(), &end);
      s_.position += std::max<std::size_t>(1, static_cast<std::size_t>(end - text.c_str()));
      return value;
    }
    const LeadingNumber<double> number = ReadLeadingReal(rest);
    s_.position += std::max<std::size_t>(1, number.length);
    return number.value;
  }
  /// Passes over a number without converting it.
  void SkipNumberText() {
    const std::string_view p = Rest();
    std::size_t n = 0;
    if (n < p.size() && (p[n] == '+' || p[n] == '-')) ++n;
    while (n < p.size() && IsDigit(p[n])) ++n;
    if (n < p.size() && p[n] == '.') {
      ++n;
      while (n < p.size() && IsDigit(p[n])) ++n;
    }
    if (n < p.size() && (p[n] == 'e' || p[n] == 'E')) {
      ++n;
      if (n < p.size() && (p[n] == '+' || p[n] == '-')) ++n;
      while (n < p.size() && IsDigit(p[n])) ++n;
    }
    s_.position += std::max<std::size_t>(1, n);
  }

  /// The value scan of time, field and component reads. False at the end of the file.
  bool ScanValue(bool readln, double& value) {
    value = 0.0;
    while (true) {
      if (!SkipToText(true)) return false;
      const std::string_view p = Rest();
      const char c = p[0];
      if (IsDigit(c)) {
        if (Marked()) {
          value = Convert();
        } else if (!readln) {
          SkipNumberText();
        }
        return true;
      }
      if (c == '+' || c == '-' || c == '.') {
        if (StartsWithIgnoringCase(p.substr(1), "nan")) {
          s_.nanSeen = true;
          s_.position += std::min<std::size_t>(4, p.size());
          return true;
        }
        if (StartsWithIgnoringCase(p.substr(1), "inf")) {
          value = c == '-' ? -kHuge : kHuge;
          s_.position += std::min<std::size_t>(4, p.size());
          return true;
        }
        if (Marked()) {
          value = Convert();
        } else if (!readln) {
          SkipNumberText();
        }
        return true;
      }
      if (StartsWithIgnoringCase(p, "nan")) {
        s_.nanSeen = true;
        s_.position += 3;
        return true;
      }
      if (StartsWithIgnoringCase(p, "inf")) {
        value = kHuge;
        s_.position += 3;
        return true;
      }
      if (c == '?') {
        s_.line[s_.position] = '0';
        continue;
      }
      ++s_.position;
    }
  }

  bool CheckRequest() {
    if (s_.currentRequest > s_.requestCount) {
      ReportError("Template read too many requests");
      return false;
    }
    return true;
  }
  bool CheckComponent() {
    if (s_.currentComponent > s_.componentCount) {
      ReportError("Template read too many components");
      return false;
    }
    return true;
  }

  /// The count of `do` and `skipln`.
  std::int32_t CountOf(std::int32_t code, std::int32_t literal) const {
    switch (code) {
      case value_code::kLiteral:
        return literal;
      case value_code::kNumRequests:
        return s_.LoopRequestCount();
      case value_code::kNumComponents:
        return s_.componentCount;
      case value_code::kNumRecords:
        return s_.recordCount;
      default:
        return Variable(code);
    }
  }
  std::int32_t Variable(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < s_.variableValues.size()
               ? s_.variableValues[static_cast<std::size_t>(index)]
               : 0;
  }

  /// Cuts a '/'-separated list; '\' in an element stands for '/'.
  static std::vector<std::string> ListElements(std::string_view text) {
    std::vector<std::string> elements;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t slash = std::min(text.find('/', start), text.size());
      std::string element(text.substr(start, slash - start));
      std::replace(element.begin(), element.end(), '\\', '/');
      elements.push_back(std::move(element));
      start = slash + 1;
    }
    return elements;
  }

  static std::string BaseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const std::size_t backslash = path.rfind('\\');
    if (backslash != std::string_view::npos) path.remove_prefix(backslash + 1);
    return std::string(path);
  }

  // ---- Operations -----------------------------------------------------------------------------

  bool Execute(const ImportOperation& op) {
    using K = ImportOperation::Kind;
    switch (op.kind()) {
      case K::kIf: {
        const auto& o = static_cast<const IfOp&>(op);
        s_.conditionFlag = o.subProgram == nullptr ? 1 : Run(o.subProgram.get()) ? 1 : 0;
        return false;
      }
      case K::kThen:
        return s_.conditionFlag == 0 && Run(static_cast<const ThenOp&>(op).subProgram.get());
      case K::kElse:
        return s_.conditionFlag != 0 && Run(static_cast<const ElseOp&>(op).subProgram.get());
      case K::kDo:
        return Do(static_cast<const DoOp&>(op));
      case K::kSkipLn:
        return SkipLines(static_cast<const SkipLnOp&>(op));
      case K::kRewind:
        return Rewind(static_cast<const RewindOp&>(op));
      case K::kFind:
        return Find(static_cast<const FindOp&>(op));
      case K::kCType:
        return CType(static_cast<const CTypeOp&>(op));
      case K::kPrint:
        return Print(static_cast<const PrintOp&>(op));
      case K::kDisplay:
        return Display(static_cast<const DisplayOp&>(op));
      case K::kTypes:
        for (auto& e : ListElements(static_cast<const TypesOp&>(op).text))
          s_.requestTypeNames.push_back(e);
        return false;
      case K::kRequests:
        for (auto& e : ListElements(static_cast<const RequestsOp&>(op).text)) {
          if (!t_.longNames) s_.shortNames.push_back(e);
          s_.longNames.push_back(std::move(e));
        }
        return false;
      case K::kReqNotes:
        for (auto& e : ListElements(static_cast<const ReqNotesOp&>(op).text))
          s_.requestNotes.push_back(e);
        return false;
      case K::kComponents:
        for (auto& e : ListElements(static_cast<const ComponentsOp&>(op).text))
          s_.componentNames.push_back(e);
        return false;
      case K::kType:
        return Type(static_cast<const TypeOp&>(op));
      case K::kFileName: {
        const auto& o = static_cast<const FileNameOp&>(op);
        const std::string name = ToLower(BaseName(s_.fileName));
        const auto match = o.pattern->Search(name);
        return !(match && match->position == 0);
      }
      case K::kFileExt: {
        const auto& o = static_cast<const FileExtOp&>(op);
        return !o.pattern->Search(ToLower(s_.fileName));
      }
      case K::kSet:
        return Set(static_cast<const SetOp&>(op));
      case K::kReadInt:
        return ReadInt(static_cast<const ReadIntOp&>(op));
      case K::kReadTime:
        return ReadTime(static_cast<const ReadTimeOp&>(op).readln);
      case K::kReadField:
        return ReadField(static_cast<const ReadFieldOp&>(op));
      case K::kReadDouble:
        return ReadDouble(static_cast<const ReadDoubleOp&>(op));
      case K::kReadFieldDigits: {
        const auto& o = static_cast<const ReadFieldDigitsOp&>(op);
        return ReadDigits(o.digits, o.readln, true);
      }
      case K::kReadDoubleDigits: {
        const auto& o = static_cast<const ReadDoubleDigitsOp&>(op);
        return ReadDigits(o.digits, o.readln, false);
      }
      case K::kReadStringDouble:
        return ReadStringDouble(static_cast<const ReadStringDoubleOp&>(op));
      case K::kReadDate:
        return ReadDate(static_cast<const ReadDateOp&>(op).readln);
      case K::kReadStrict:
        return ReadStrict(static_cast<const ReadStrictOp&>(op));
      case K::kReadStr:
        return ReadStr(static_cast<const ReadStrOp&>(op));
    }
    ReportError("Warning:  NOP executed");
    return true;
  }

  bool Do(const DoOp& op) {
    const std::int32_t count = CountOf(op.countCode, op.literal);
    if (count <= 0) {
      s_.conditionFlag = 0;
      return false;
    }
    for (std::int32_t k = 0; k < count; ++k) {
      if (Run(op.body.get())) {
        s_.conditionFlag = 1;
        return true;
      }
    }
    s_.conditionFlag = 1;
    return false;
  }

  bool SkipLines(const SkipLnOp& op) {
    const std::int32_t count = CountOf(op.countCode, op.literal);
    if (count <= 0) return false;
    // The read position keeps its place: at the end of its text the next read takes the line
    // after the skipped ones; inside a line it goes on in the last line skipped.
    const bool at_end = s_.AtEndOfText();
    const std::size_t keep = s_.position;
    for (std::int32_t k = 0; k < count; ++k) {
      if (!s_.NextLine()) return true;
    }
    if (at_end) {
      s_.DropLine();
    } else {
      s_.position = std::min(keep, s_.line.size());
    }
    return false;
  }

  bool Rewind(const RewindOp& op) {
    s_.line.clear();
    s_.position = 0;
    if (!s_.file.is_open()) return true;
    s_.linePosition = op.mode == 0 ? s_.markPosition : s_.mark2Position;
    return !s_.file.Seek(s_.linePosition);
  }

  bool Find(const FindOp& op) {
    if (!s_.EnsureText()) return true;
    for (std::int32_t examined = 0;; ++examined) {
      if (examined > s_.maxFind) return true;
      if (op.quick != 0) {
        const std::size_t at = s_.line.find(op.text, s_.position);
        if (at != std::string::npos) {
          s_.position = at + op.text.size();
          return false;
        }
      } else if (const auto match = op.pattern->Search(s_.line, s_.position)) {
        s_.position = match->position + match->length;
        return false;
      }
      do {
        if (!s_.NextLine()) return true;
      } while (s_.line.empty());
    }
  }

  bool CType(const CTypeOp& op) {
    if (op.kind_code != 1 && op.kind_code != 2) {
      ReportError("Undefined CType requested in CTypeOp");
      return false;
    }
    if (!SkipToText(false)) return true;
    const char c = s_.line[s_.position];
    return op.kind_code == 1 ? !IsLetter(c) : !IsDigit(c);
  }

  bool Print(const PrintOp& op) {
    if (op.text) {
      ReportMessage(*op.text);
    } else if (op.variable == value_code::kBuffer) {
      ReportMessage(s_.textBuffer);
    } else {
      ReportMessage(std::to_string(Variable(op.variable)));
    }
    return false;
  }

  bool Display(const DisplayOp& op) {
    if (VectorFileControl* control = GetCurrentControlObject();
        control != nullptr && op.axis < 4 && op.overlay < 4) {
      control->displayTemplates[op.axis][op.overlay] = op.text;
    }
    return false;
  }

  bool Type(const TypeOp& op) {
    if (!op.text.starts_with('/')) {
      std::string text = op.text;
      const std::size_t slash = text.find('/');
      std::replace(text.begin(),
                   text.begin() + static_cast<std::ptrdiff_t>(std::min(slash, text.size())), '\\',
                   '/');
      if (s_.requestCount != 0) {
        s_.requestTypeNames.push_back(text);
      } else {
        s_.defaultTypeName = text;
      }
      return false;
    }
    const std::string table = ToLower(op.text);
    const std::string key = "//" + ToLower(BaseName(s_.fileName)) + "/";
    const std::size_t at = table.find(key);
    if (at == std::string::npos) return false;
    const std::size_t from = at + key.size();
    const std::size_t to = std::min(op.text.find("//", from), op.text.size());
    s_.defaultTypeName = op.text.substr(from, to - from);
    return false;
  }

  // ---- set ------------------------------------------------------------------------------------

  std::int32_t Operand(std::int32_t code, std::int32_t literal) const {
    if (code == value_code::kLiteral) return literal;
    if (code == value_code::kNumRequests) return s_.requestCount;
    if (code == value_code::kNumComponents) return s_.componentCount;
    return Variable(code);
  }

  /// The lines from the file's position on that count for `count` and `qcount`.
  std::int32_t CountLines(const SetOp& op) {
    std::int32_t counted = 0;
    std::string_view text;
    for (std::int32_t lines = 0; lines <= s_.maxFind; ++lines) {
      s_.linePosition = s_.file.Tell();
      if (!s_.file.ReadLine(text, kLongestTemplateLine)) break;
      text = WithoutLineEnd(text);
      if (op.source == value_code::kCount) {
        if (op.pattern2->Search(text)) break;
        if (op.pattern1->Search(text)) ++counted;
      } else {
        const std::size_t a = text.find(op.text1);
        const std::size_t b = text.find(op.text2);
        if (b != std::string_view::npos) {
          if (a < b) ++counted;
          break;
        }
        if (a != std::string_view::npos) ++counted;
      }
    }
    return counted;
  }

  /// `ccount`: characters equal to the first of text 1 up to the first equal to that of text 2.
  bool CountCharacters(const SetOp& op, std::int32_t& counted) {
    counted = 0;
    const char count_char = op.text1.empty() ? '\0' : op.text1[0];
    const char end_char = op.text2.empty() ? '\0' : op.text2[0];
    if (!s_.EnsureText()) return false;
    for (std::int32_t lines = 0;;) {
      while (!s_.AtEndOfText()) {
        const char c = s_.line[s_.position];
        if (c == end_char) return true;
        if (c == count_char) ++counted;
        ++s_.position;
      }
      if (++lines > s_.maxFind) return true;
      if (!s_.NextLine()) return false;
    }
  }

  std::int64_t ReadPosition() const {
    return s_.AtEndOfText() ? s_.file.Tell()
                            : s_.linePosition + static_cast<std::int64_t>(s_.position);
  }

  bool Set(const SetOp& op) {
    std::int64_t value = 0;
    switch (op.source) {
      case value_code::kSum:
        value = std::int64_t{Operand(op.operand1, op.literal1)} + Operand(op.operand2, op.literal2);
        break;
      case value_code::kDiff:
        value = std::int64_t{Operand(op.operand1, op.literal1)} - Operand(op.operand2, op.literal2);
        break;
      case value_code::kProd:
        value = std::int64_t{Operand(op.operand1, op.literal1)} * Operand(op.operand2, op.literal2);
        break;
      case value_code::kQuot: {
        const std::int64_t divisor = Operand(op.operand2, op.literal2);
        if (divisor == 0) {
          ReportError("Template divides by zero in set");
          return true;
        }
        value = std::int64_t{Operand(op.operand1, op.literal1)} / divisor;
        break;
      }
      case value_code::kCount:
      case value_code::kQCount:
        if (!s_.file.is_open() || (value = CountLines(op)) == 0) return true;
        break;
      case value_code::kCCount: {
        std::int32_t counted = 0;
        if (!CountCharacters(op, counted) || counted == 0) return true;
        value = counted;
        break;
      }
      case value_code::kLiteral:
        value = op.literal1;
        break;
      case value_code::kNumRequests:
        value = s_.requestCount;
        break;
      case value_code::kNumComponents:
        value = s_.componentCount;
        break;
      default:
        if (op.source < 0) {
          ReportError("Undefined rval for set");
        } else {
          value = Variable(op.source);
        }
    }
    // The integer arithmetic of `set` clamps to 32 bits instead of wrapping.
    const std::int32_t v = ClampToInt(value);
    switch (op.target) {
      case value_code::kRequestNum:
        s_.currentRequest = ClampToInt(std::int64_t{v} + (t_.timeName ? 1 : 0));
        s_.currentComponent = 0;
        return false;
      case value_code::kComponentNum:
        s_.currentComponent = v;
        return false;
      case value_code::kNumRequests:
        // Counts size the value lists: they stay within what a template can name.
        if (v < 0 || v > kMostNamed) return true;
        s_.SetRequestCount(v);
        return false;
      case value_code::kNumComponents:
        if (v < 0 || v > kMostNamed) return true;
        s_.componentCount = v;
        return false;
      case value_code::kNumRecords:
        if (v < 0) return true;
        s_.recordCount = v;
        return false;
      case value_code::kPrecision:
        s_.fastNumbers = v < 10;
        return false;
      case value_code::kUnits:
        if (v == 0) {
          ReportError("Template divides by zero in set");
          return true;
        }
        s_.unitScale = 1.0 / v;
        return false;
      case value_code::kMaxFind:
        s_.maxFind = v;
        return false;
      case value_code::kStart:
        s_.dataStart = ReadPosition();
        return false;
      case value_code::kMark:
        s_.markPosition = ReadPosition();
        return false;
      case value_code::kMark2:
        s_.mark2Position = ReadPosition();
        return false;
      case value_code::kSpline:
        return false;
      default:
        if (op.target >= 0 && static_cast<std::size_t>(op.target) < s_.variableValues.size()) {
          s_.variableValues[static_cast<std::size_t>(op.target)] = v;
        } else {
          ReportError("Undefined lval for set");
        }
        return false;
    }
  }

  // ---- Reads ----------------------------------------------------------------------------------

  bool ReadInt(const ReadIntOp& op) {
    std::int64_t value = 0;
    while (true) {
      if (!s_.EnsureText()) return true;
      const char c = s_.line[s_.position];
      if (!IsDigit(c) && c != '+' && c != '-') {
        ++s_.position;
        continue;
      }
      const LeadingNumber<std::int64_t> number = ReadLeadingInteger(Rest(), 0);
      if (!number) {  // a sign without digits
        ++s_.position;
        continue;
      }
      value = number.value;
      s_.position += number.length;
      break;
    }
    EndOfRead(op.readln);
    const std::int32_t v = ClampToInt(value);
    switch (op.target) {
      case value_code::kNumRecords:
        s_.recordCount = std::max(v, 0);
        return false;
      case value_code::kNumComponents:
        if (v < 1 || v > kMostNamed) return true;
        s_.componentCount = v;
        return false;
      case value_code::kNumRequests:
        if (v < 1 || v > kMostNamed) return true;
        s_.SetRequestCount(v);
        return false;
      default:
        if (op.target >= 0 && static_cast<std::size_t>(op.target) < s_.variableValues.size()) {
          s_.variableValues[static_cast<std::size_t>(op.target)] = v;
        }
        return false;
    }
  }

  bool ReadTime(bool readln) {
    if (!CheckRequest()) return true;
    s_.currentComponent = 0;
    double value = 0;
    if (!ScanValue(readln, value)) return true;
    Store(value);
    EndOfRead(readln);
    ++s_.currentRequest;
    return false;
  }

  bool ReadField(const ReadFieldOp& op) {
    if (!CheckRequest()) return true;
    s_.currentComponent = 0;
    if (op.constant != kNoConstant) {
      Store(op.constant);
      ++s_.currentRequest;
      return false;
    }
    const ImportOperation* request = t_.requestProgram.get();
    if (request == nullptr) return ReadTime(op.readln);
    if (Marked() || !op.readln) {
      if (Run(request)) return true;
      EndOfRead(op.readln);
    } else {
      s_.linePosition = s_.file.Tell();
      if (s_.AtEndOfText() && !s_.NextLine()) return true;
      s_.DropLine();
    }
    ++s_.currentRequest;
    return false;
  }

  bool ReadDouble(const ReadDoubleOp& op) {
    if (!CheckComponent()) return true;
    if (op.constant != kNoConstant) {
      Store(op.constant);
    } else if (op.startColumn != ReadDoubleOp::kNoColumn) {
      if (Marked() && static_cast<std::size_t>(s_.currentRequest) < s_.values.size()) {
        const std::int64_t first = op.startColumn < 0
                                       ? std::int64_t{op.startColumn} + s_.currentComponent
                                       : op.startColumn;
        const auto& request = s_.values[static_cast<std::size_t>(s_.currentRequest)];
        const auto record = static_cast<std::size_t>(s_.recordIndex);
        if (first < 0 || first + 3 > static_cast<std::int64_t>(request.size())) {
          ReportError("Template magnitude reads components the record does not have");
          return true;
        }
        double sum = 0;
        for (std::int64_t c = first; c < first + 3; ++c) {
          const auto& list = request[static_cast<std::size_t>(c)];
          const double v = record < list.size() ? list[record] : 0.0;
          sum += v * v;
        }
        Store(std::sqrt(sum));
      }
    } else {
      double value = 0;
      if (!ScanValue(op.readln, value)) return true;
      Store(value);
      EndOfRead(op.readln);
    }
    ++s_.currentComponent;
    return false;
  }

  /// A fixed-width field of the current line: always consumed, so that the fields behind it
  /// stay in their places, whether the request is marked or not.
  bool ReadDigits(std::int32_t digits, bool readln, bool request_value) {
    if (request_value) {
      if (!CheckRequest()) return true;
      s_.currentComponent = 0;
    } else if (!CheckComponent()) {
      return true;
    }
    const std::string_view rest = Rest();
    const std::string field(rest.substr(0, static_cast<std::size_t>(std::max(digits, 0))));
    s_.position += field.size();
    EndOfRead(readln);
    if (Marked()) {
      std::string_view p = field;
      while (!p.empty() && (IsBlank(p[0]) || p[0] == ',')) p.remove_prefix(1);
      double value = 0;
      const auto convert = [&](bool fast_allowed) {
        if (fast_allowed && s_.fastNumbers) {
          const std::string text(p);
          return fast_strtod(text.c_str(), nullptr);
        }
        return ReadLeadingReal(p).value;
      };
      if (p.empty()) {
        value = 0;
      } else if (IsDigit(p[0])) {
        value = convert(true);
      } else if (p[0] == '+' || p[0] == '-' || p[0] == '.') {
        const std::string_view after = p.substr(1);
        if (StartsWithIgnoringCase(after, "nan")) {
          s_.nanSeen = true;
          value = request_value ? 0.0 : convert(true);
        } else if (StartsWithIgnoringCase(after, "inf")) {
          value = request_value ? (p[0] == '-' ? -kHuge : kHuge) : convert(true);
        } else {
          value = convert(!request_value);
        }
      } else if (StartsWithIgnoringCase(p, "nan")) {
        s_.nanSeen = true;
      } else if (StartsWithIgnoringCase(p, "inf")) {
        value = kHuge;
      }
      if (std::isnan(value)) value = 0.0;
      Store(value);
    }
    if (request_value) {
      ++s_.currentRequest;
    } else {
      ++s_.currentComponent;
    }
    return false;
  }

  bool ReadStringDouble(const ReadStringDoubleOp& op) {
    if (!CheckComponent()) return true;
    if (!SkipToText(true)) return true;
    const std::string_view rest = Rest();
    std::size_t n = 0;
    while (n < rest.size() && n < static_cast<std::size_t>(std::max(op.number, 0)) &&
           !IsBlank(rest[n]))
      ++n;
    const double key = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now().time_since_epoch())
                                               .count());
    if (Marked()) {
      s_.notes[key] = std::string(rest.substr(0, n));
      Store(key);
    }
    ++s_.currentComponent;
    return false;
  }

  /// Digits at the read position as a decimal number; none: −1.
  std::int64_t Digits() {
    const std::string_view p = Rest();
    std::size_t n = 0;
    while (n < p.size() && IsDigit(p[n])) ++n;
    if (n == 0) return -1;
    const std::int64_t value =
        ReadLeadingInteger(p.substr(0, std::min<std::size_t>(n, 18)), 10).value;
    s_.position += n;
    return value;
  }
  void SkipBlanksInLine(bool commas) {
    while (!s_.AtEndOfText() &&
           (IsBlank(s_.line[s_.position]) || (commas && s_.line[s_.position] == ','))) {
      ++s_.position;
    }
  }
  void SkipLetters() {
    while (!s_.AtEndOfText() && IsLetter(s_.line[s_.position])) ++s_.position;
  }

  bool ReadDate(bool readln) {
    if (!CheckRequest()) return true;
    s_.currentComponent = 0;
    std::int64_t day = 1, month = 1, year = 0;
    while (true) {
      if (!SkipToText(true)) return true;
      const char c = s_.line[s_.position];
      if (IsDigit(c)) {
        const std::int64_t d1 = Digits();
        SkipBlanksInLine(false);
        if (!s_.AtEndOfText() && s_.line[s_.position] == '/') {
          ++s_.position;
          const std::int64_t d2 = Digits();
          if (d2 < 0) continue;  // no date here; go on after the '/'
          SkipBlanksInLine(false);
          if (!s_.AtEndOfText() && s_.line[s_.position] == '/') {
            ++s_.position;
            const std::int64_t d3 = Digits();
            if (d3 < 0) continue;
            month = d1, day = d2, year = d3;
          } else {
            month = d1, day = 1, year = d2;
          }
          break;
        }
        if (const int m = MonthAt(Rest()); m != 0) {
          day = d1, month = m;
          SkipLetters();
          SkipBlanksInLine(true);
          const std::int64_t y = Digits();
          year = y < 0 ? 0 : y;
          break;
        }
        year = d1, month = 1, day = 1;
        break;
      }
      if (const int m = MonthAt(Rest()); m != 0) {
        month = m;
        SkipLetters();
        SkipBlanksInLine(true);
        const std::int64_t d = Digits();
        day = d < 0 ? 0 : d;
        SkipBlanksInLine(false);
        year = 0;
        if (!s_.AtEndOfText() && s_.line[s_.position] == ',') {
          ++s_.position;
          SkipBlanksInLine(false);
          const std::int64_t y = Digits();
          if (y >= 0) year = y;
        }
        break;
      }
      ++s_.position;
    }
    if (year > 0 && year < 100) year += 1900;
    Store(DateSerial(day, month, year));
    EndOfRead(readln);
    ++s_.currentRequest;
    return false;
  }

  bool ReadStrict(const ReadStrictOp& op) {
    if (!SkipToText(false)) return true;
    const auto match = op.pattern->Search(s_.line, s_.position);
    if (!match || match->position != s_.position) return true;
    s_.position += match->length;
    EndOfRead(op.readln);
    return false;
  }

  bool ReadStr(const ReadStrOp& op) {
    const std::size_t before = s_.position;
    const std::int64_t line_before = s_.linePosition;
    std::string text;
    const std::string line_before_text = s_.line;
    // A `value` label ends the text as an until text does.
    const bool until = op.text && op.kind_code != value_code::kType;
    if (!op.readln) {
      if (!SkipToText(false)) return true;
      const std::string_view rest = Rest();
      std::size_t n = 0;
      if (op.column >= 0 && op.column != ReadStrOp::kLabelColumn) {
        n = std::min(rest.size(), static_cast<std::size_t>(op.column));
      } else {
        while (n < rest.size() && !IsBlank(rest[n])) ++n;
      }
      if (until) n = std::min(n, rest.substr(0, n).find(*op.text));
      n = std::min<std::size_t>(n, 255);
      text.assign(rest.substr(0, n));
      s_.position += n;
    } else {
      if (!SkipToText(false)) return true;
      std::string_view rest = Rest();
      if (until) rest = rest.substr(0, std::min(rest.find(*op.text), rest.size()));
      if (op.column >= 0 && op.column != ReadStrOp::kLabelColumn) {
        rest = rest.substr(0, std::min(rest.size(), static_cast<std::size_t>(op.column)));
      }
      text.assign(rest);
      s_.DropLine();
    }
    while (!text.empty() && IsSpace(text.back())) text.pop_back();
    const auto patterned = [&](std::string value) {
      if (!op.extra || op.kind_code == value_code::kValue) return value;
      return Replaced(Replaced(*op.extra, "%read", value), "%buff", s_.textBuffer);
    };
    switch (op.kind_code) {
      case value_code::kLongName:
        s_.longNames.push_back(patterned(text));
        if (!t_.longNames) s_.shortNames.push_back(s_.longNames.back());
        break;
      case value_code::kShortName:
        s_.shortNames.push_back(patterned(text));
        if (!t_.longNames) s_.longNames.push_back(s_.shortNames.back());
        break;
      case value_code::kComponentName:
        s_.componentNames.push_back(text);
        break;
      case value_code::kRequestNote:
        s_.requestNotes.push_back(patterned(text));
        break;
      case value_code::kCategory:
        s_.categories.push_back(text);
        break;
      case value_code::kBuffer:
        s_.textBuffer = patterned(text).substr(0, 1023);
        break;
      case value_code::kValue:
        if (VectorFileControl* control = GetCurrentControlObject()) {
          if (ReaderDataBase* data = control->GetReaderData()) {
            const std::string name = op.extra.value_or("");
            data->SetChannelValue(ChannelKey(0, static_cast<std::uint32_t>(s_.recordIndex), 0),
                                  name.c_str(), name.c_str(), text.c_str(), -1);
          }
        }
        break;
      case value_code::kType: {
        std::string key = text;
        if (op.readln) {
          const std::size_t slash = key.rfind('/');
          if (slash != std::string::npos) key = key.substr(slash + 1);
        }
        const std::string table = op.text.value_or("");
        const std::string entry = "//" + key + "/";
        const std::size_t at = table.find(entry);
        if (at == std::string::npos) {
          if (op.readln) {  // the line stays unread
            s_.line = line_before_text;
            s_.position = before;
            s_.linePosition = line_before;
          }
          break;
        }
        const std::size_t from = at + entry.size();
        s_.requestTypeNames.push_back(
            table.substr(from, std::min(table.find("//", from), table.size()) - from));
        break;
      }
      default:
        break;  // filenote and null store nothing
    }
    return false;
  }

  TemplateReaderState& s_;
  const ImportTemplate& t_;
};

}  // namespace

bool RunTemplateProgram(const ImportOperation* program, TemplateReaderState& state) {
  return Executor(state).Run(program);
}

}  // namespace quarion::results

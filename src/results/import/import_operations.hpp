#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "expr/regex/regex_pattern.hpp"

namespace quarion::results {

/// Where a count, a set target or an operand of an import operation comes from: negative codes
/// are built-in quantities, codes from 0 on the index of a template variable.
namespace value_code {
inline constexpr std::int32_t kNumRequests = -1;
inline constexpr std::int32_t kNumComponents = -2;
inline constexpr std::int32_t kLongName = -3;
inline constexpr std::int32_t kShortName = -4;
inline constexpr std::int32_t kComponentName = -5;
inline constexpr std::int32_t kLiteral = -6;  ///< also the `null` read
inline constexpr std::int32_t kMaxFind = -7;
inline constexpr std::int32_t kStart = -8;
inline constexpr std::int32_t kSum = -9;
inline constexpr std::int32_t kCount = -10;
inline constexpr std::int32_t kType = -11;
inline constexpr std::int32_t kMark = -12;
inline constexpr std::int32_t kPrecision = -13;
inline constexpr std::int32_t kUnits = -14;
inline constexpr std::int32_t kNumRecords = -15;
inline constexpr std::int32_t kSpline = -16;
inline constexpr std::int32_t kCCount = -17;
inline constexpr std::int32_t kBuffer = -18;
inline constexpr std::int32_t kMark2 = -19;
inline constexpr std::int32_t kRequestNum = -20;
inline constexpr std::int32_t kComponentNum = -21;
inline constexpr std::int32_t kQCount = -22;
inline constexpr std::int32_t kDiff = -23;
inline constexpr std::int32_t kProd = -24;
inline constexpr std::int32_t kQuot = -25;
inline constexpr std::int32_t kRequestNote = -27;
inline constexpr std::int32_t kFileNote = -29;
inline constexpr std::int32_t kCategory = -30;
inline constexpr std::int32_t kValue = -31;
}  // namespace value_code

/// One step of an import-template program. A program is a list: each operation owns the next.
/// The parser fills the fields; the template reader runs the lists.
class ImportOperation {
 public:
  enum class Kind {
    kCType,
    kComponents,
    kDisplay,
    kDo,
    kElse,
    kFileExt,
    kFileName,
    kFind,
    kIf,
    kPrint,
    kReadDate,
    kReadDoubleDigits,
    kReadDouble,
    kReadFieldDigits,
    kReadField,
    kReadInt,
    kReadStr,
    kReadStrict,
    kReadStringDouble,
    kReadTime,
    kReqNotes,
    kRequests,
    kRewind,
    kSet,
    kSkipLn,
    kThen,
    kType,
    kTypes,
  };

  explicit ImportOperation(Kind kind) : kind_(kind) {}
  /// Destroys the rest of the list too, without recursing along it.
  virtual ~ImportOperation();
  ImportOperation(const ImportOperation&) = delete;
  ImportOperation& operator=(const ImportOperation&) = delete;

  Kind kind() const { return kind_; }
  ImportOperation* next() const { return next_.get(); }
  void set_next(std::unique_ptr<ImportOperation> next) { next_ = std::move(next); }
  std::unique_ptr<ImportOperation> release_next() { return std::move(next_); }

 private:
  Kind kind_;
  std::unique_ptr<ImportOperation> next_;
};

using ImportProgram = std::unique_ptr<ImportOperation>;

template <ImportOperation::Kind K>
struct OperationOf : ImportOperation {
  static constexpr Kind kKind = K;
  OperationOf() : ImportOperation(K) {}
};

/// `isalpha` (1) and `isdigit` (2).
struct CTypeOp : OperationOf<ImportOperation::Kind::kCType> {
  std::uint32_t kind_code = 0;
};

/// The statements that carry one quoted text.
template <ImportOperation::Kind K>
struct TextOp : OperationOf<K> {
  std::string text;
};
using TypeOp = TextOp<ImportOperation::Kind::kType>;
using TypesOp = TextOp<ImportOperation::Kind::kTypes>;
using RequestsOp = TextOp<ImportOperation::Kind::kRequests>;
using ReqNotesOp = TextOp<ImportOperation::Kind::kReqNotes>;
using ComponentsOp = TextOp<ImportOperation::Kind::kComponents>;

/// `if`, `then` and `else` with their nested block (null when empty).
template <ImportOperation::Kind K>
struct BlockOp : OperationOf<K> {
  ImportProgram subProgram;
};
using IfOp = BlockOp<ImportOperation::Kind::kIf>;
using ThenOp = BlockOp<ImportOperation::Kind::kThen>;
using ElseOp = BlockOp<ImportOperation::Kind::kElse>;

struct DoOp : OperationOf<ImportOperation::Kind::kDo> {
  std::int32_t countCode = 0;
  std::int32_t literal = 0;
  ImportProgram body;
};

struct SkipLnOp : OperationOf<ImportOperation::Kind::kSkipLn> {
  std::int32_t countCode = 0;
  std::int32_t literal = 0;
};

struct RewindOp : OperationOf<ImportOperation::Kind::kRewind> {
  std::uint32_t mode = 0;  ///< 0 `rewind`, 1 `rewind2`
  std::uint32_t position = 0;
};

struct FindOp : OperationOf<ImportOperation::Kind::kFind> {
  std::unique_ptr<RegexPattern> pattern;
  std::string text;
  std::uint32_t quick = 0;  ///< 1 for `qfind`
};

struct PrintOp : OperationOf<ImportOperation::Kind::kPrint> {
  std::optional<std::string> text;
  std::int32_t variable = 0;  ///< `buff` or a variable index when there is no text
};

struct DisplayOp : OperationOf<ImportOperation::Kind::kDisplay> {
  std::uint32_t axis = 0;     ///< x 0, y 1, header 2, legend 3
  std::uint32_t overlay = 0;  ///< overlay_none 0, overlay_data 1, overlay_comp 2
  std::string text;
};

/// `filename` and `fileext`: the lower-cased text with "$" appended.
template <ImportOperation::Kind K>
struct FilePatternOp : OperationOf<K> {
  std::unique_ptr<RegexPattern> pattern;
  std::string text;  ///< the pattern as compiled
};
using FileNameOp = FilePatternOp<ImportOperation::Kind::kFileName>;
using FileExtOp = FilePatternOp<ImportOperation::Kind::kFileExt>;

struct SetOp : OperationOf<ImportOperation::Kind::kSet> {
  std::int32_t target = 0;
  std::int32_t source = 0;
  std::int32_t operand1 = 0;
  std::int32_t operand2 = 0;
  std::int32_t literal1 = 0;
  std::int32_t literal2 = 0;
  std::unique_ptr<RegexPattern> pattern1;
  std::unique_ptr<RegexPattern> pattern2;
  std::string text1;
  std::string text2;
};

struct ReadIntOp : OperationOf<ImportOperation::Kind::kReadInt> {
  std::int32_t target = 0;
  bool readln = false;
};

struct ReadStrOp : OperationOf<ImportOperation::Kind::kReadStr> {
  static constexpr std::int32_t kNoColumn = -1;
  static constexpr std::int32_t kLabelColumn = std::numeric_limits<std::int32_t>::max();
  std::int32_t kind_code = 0;
  bool readln = false;
  std::int32_t column = kNoColumn;
  std::optional<std::string> text;   ///< the `until` text, the `type` text or the label
  std::optional<std::string> extra;  ///< the `mangle` text, or the name of a `value`
};

struct ReadStrictOp : OperationOf<ImportOperation::Kind::kReadStrict> {
  std::unique_ptr<RegexPattern> pattern;
  bool readln = false;
};

inline constexpr double kNoConstant = std::numeric_limits<double>::max();

struct ReadFieldOp : OperationOf<ImportOperation::Kind::kReadField> {
  bool readln = false;
  double constant = kNoConstant;
};

struct ReadFieldDigitsOp : OperationOf<ImportOperation::Kind::kReadFieldDigits> {
  bool readln = false;
  std::int32_t digits = 0;
};

struct ReadDoubleOp : OperationOf<ImportOperation::Kind::kReadDouble> {
  static constexpr std::int32_t kNoColumn = std::numeric_limits<std::int32_t>::min();
  bool readln = false;
  std::int32_t startColumn = kNoColumn;
  double constant = kNoConstant;
};

struct ReadDoubleDigitsOp : OperationOf<ImportOperation::Kind::kReadDoubleDigits> {
  bool readln = false;
  std::int32_t digits = 0;
};

struct ReadStringDoubleOp : OperationOf<ImportOperation::Kind::kReadStringDouble> {
  std::uint8_t flag = 0;
  std::int32_t number = 0;
};

template <ImportOperation::Kind K>
struct LineReadOp : OperationOf<K> {
  bool readln = false;
};
using ReadTimeOp = LineReadOp<ImportOperation::Kind::kReadTime>;
using ReadDateOp = LineReadOp<ImportOperation::Kind::kReadDate>;

/// The operation as its class when it is one, else null.
template <typename T>
T* As(ImportOperation* operation) {
  return operation != nullptr && operation->kind() == T::kKind ? static_cast<T*>(operation)
                                                               : nullptr;
}

}  // namespace quarion::results

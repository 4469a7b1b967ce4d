#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "reader/parameters/dyna_parameters.hpp"

namespace quarion {

/// What a definition may hold that cannot be read as the deck means it.
enum class ParameterCardFault {
  /// The name field holds blanks within its name, and the value field is blank: the value was
  /// likely written into the name field. The argument is the name field.
  kValueInNameField,
  /// A definition too short to be read, which ends its line. The argument is its text.
  kShortDefinition,
  /// An integer parameter given a number with a fraction, which is dropped. The argument is the
  /// name and the value as written.
  kFractionDropped,
  /// A type letter that is none of R, I and C. The argument is the name field.
  kUnknownType,
  /// A line of fixed columns that holds data past the last column of its card, which is not read.
  /// The argument is the line.
  kDataPastCard,
  /// An integer value that is not one number, as "1.5 2.0", whose point would end it at 1. The
  /// argument is the value as written and the parameter that it is given to.
  kNotOneInteger,
  /// An integer or real value whose text goes on past the columns of its field, so that the
  /// columns hold another number: it is refused. The argument tells the value as written, the
  /// parameter and what the columns hold.
  kIntegerPastField,
  kRealPastField,
};

/// The deck as the reader of *PARAMETER keywords sees it.
class DynaParameterInput {
 public:
  virtual ~DynaParameterInput() = default;

  /// The current line without its line end. The view lives until the next line is read.
  virtual std::string_view Line() const = 0;
  /// False at the end of the deck.
  virtual bool ReadNextLine() = 0;
  /// Whether the current line is neither a keyword line nor a comment.
  virtual bool IsDataLine() const = 0;
  /// Whether the fields of the current line are separated by commas.
  virtual bool IsFreeFormat() const = 0;
  virtual bool IsLongFormat() const = 0;
  /// The include that the current line is in.
  virtual uint32_t IncludeId() const = 0;
  /// Hands over the comment lines gathered so far.
  virtual KeptLines TakeComments() = 0;

  /// The 10-column field (20 in long format; up to the next comma in free format) that starts at
  /// a column of the current line, counted from 0. It may refer to a parameter; blank is 0.
  /// The value of the parameter `name`, whose field begins at `column`; a message about the field
  /// names the parameter. Nothing for a field that is refused.
  virtual std::optional<double> ReadRealField(size_t column, std::string_view name) = 0;
  virtual std::optional<int> ReadIntegerField(size_t column, std::string_view name) = 0;

  /// Tells, at the current line, what of a definition is not read as written. A fault of the
  /// kinds that a keyword may give on many lines, a bad type letter or data past the card, is told
  /// once for the keyword with its count.
  virtual void Report(ParameterCardFault fault, std::string_view argument) = 0;
  /// The same for data past the card's last column, `field` naming the field whose columns end
  /// there ("parameter d", of the value of d), or empty where none does.
  virtual void ReportDataPastCard(std::string_view line, std::string_view /*field*/) {
    Report(ParameterCardFault::kDataPastCard, line);
  }

  /// The number of the current line in its file.
  virtual uint32_t LineNumber() const = 0;
  /// What a definition of a name that the deck defined already gives, beside the first.
  struct Redefinition {
    /// The first definition, as it stood, and what the policy does with this one.
    const tqDynaParamEvaluationImplHandler::Redefinition& first;
    ParameterType type;
    /// The value or the expression, as written.
    std::string_view given;
    /// Whether it gives what the first gives, so that the model is the same whichever is kept.
    bool same;
    /// The line of this definition's name, which an expression may have read past.
    uint32_t line;
  };
  /// Tells a second definition of a name, at its line.
  virtual void Report(const Redefinition& redefinition) = 0;
};

/// Reads *PARAMETER or *PARAMETER_EXPRESSION, with or without _LOCAL. The current line is the
/// keyword line; on return it is the next keyword line, unless the deck has ended.
void ReadDynaParameterKeyword(DynaParameterInput& input,
                              tqDynaParamEvaluationImplHandler& parameters);

}  // namespace quarion

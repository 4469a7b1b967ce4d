#include "reader/dyna/lines/field_readers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "reader/cards/card_line.hpp"
#include "reader/dyna/lines/data_past_card.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "reader/parameters/dyna_parameter_keyword.hpp"
#include "runtime/text/free_fields.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

using Target = decltype(DynaParameterField::target);

constexpr bool IsFieldBlank(char c) { return c == ' ' || c == '\t'; }

/// Whether the digits of an integer field, its fraction dropped, are a number and nothing more: a
/// sign at most, before digits. A lone sign is no 0, nor is "4-" a 4.
bool IsWholeInteger(std::string_view digits, bool is_unsigned) {
  if (!is_unsigned && (digits.starts_with('-') || digits.starts_with('+'))) digits.remove_prefix(1);
  return !digits.empty() && std::ranges::all_of(digits, IsDigit);
}

/// The field without any blanks. Only blanks between its characters make it use `storage`. A tab
/// between them stays, so that the field reads as a bad one. So does a blank between two commas,
/// `is_free`, where it parts two numbers, "7.8e-9 2", that would join as 7.8e-92; an inline
/// expression "<...>" loses its blanks.
std::string_view WithoutBlanks(std::string_view field, std::string& storage, bool is_free = false) {
  while (!field.empty() && IsFieldBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsFieldBlank(field.back())) field.remove_suffix(1);
  if (field.find(' ') == field.npos) return field;
  if (is_free && !field.starts_with('<')) return field;
  storage = field;
  std::erase(storage, ' ');
  return storage;
}

/// The integer of a text without blanks, beyond the range of int64 at its limits.
std::int64_t IntegerValue(std::string_view text, std::string_view digits) {
  if (text.find_first_of("eE", digits.size()) == text.npos) return ReadLeadingInteger(digits).value;
  // Far out of range either way, the sign decides which limit the message names.
  const double real = LeadingReal(text);
  return real >= 0x1p63 ? std::numeric_limits<std::int64_t>::max() : TruncateToInt64(real);
}

/// The field's text as a message shows it, its tabs written out: with what the field is, when the
/// state knows, and why blanks within it refuse it on a line of commas.
std::string Shown(const DynaReadState& state, std::string_view text) {
  std::string shown = ShownInMessage(text);
  if (!state.field_label.empty()) shown = Printf("%s in %s", shown, state.field_label);
  if (state.line.is_free_format() && text.find_first_of(" \t") != text.npos) {
    shown += ", where a blank parts two values between the same two commas";
  }
  return shown;
}

/// A line of fixed columns that holds a comma is told before what it refuses: its commas may
/// part fields that the columns run over. It is read in its columns, once for the line.
void TellIfMixedLine(DynaReadState& state) {
  if (state.line.is_free_format() || FindFieldComma(state.line.text()) == std::string_view::npos)
    return;
  const std::pair<std::uint32_t, std::uint32_t> line = {state.include_id(),
                                                        state.file().input->line_number()};
  if (std::exchange(state.mixed_line_told, line) == line) return;
  state.field_faults.Tell(GetDynaReaderMessages(),
                          static_cast<std::uint32_t>(DynaMessage::kCommaInFixedLine), state.Place(),
                          "comma " + state.keyword_name, std::string(state.line.text()),
                          MessageLevel::kWarning);
}

/// Nothing for a refused field, which leaves its member as it was. `written` is the field as the
/// deck gives it, its inner blanks kept.
std::optional<double> ConvertReal(DynaReadState& state, std::string_view text,
                                  std::string_view written) {
  const LeadingNumber<double> number = ReadLeadingFortranReal(text);
  // "7.85e-" is no 7.85: an exponent cut short is as wrong as any other text behind the number.
  if (std::isfinite(number.value) && number.length == text.size()) return number.value;
  TellIfMixedLine(state);
  state.ReportFieldFault(DynaMessage::kBadReal, Shown(state, written));
  return std::nullopt;
}

/// `is_id` for a field whose values end at the largest id, which the message names.
void RequireSupportedRange(const DynaReadState& state, std::string_view text, std::int64_t value,
                           bool is_id) {
  constexpr std::uint32_t kHighest = 4294967294;
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  if (value >= kLowest && value <= kHighest) return;
  // Beyond what any field can hold, the card's layout is in doubt: the read stops at it.
  throw DynaReadStopped(
      state.Place(),
      Shown(state, text) + ", which is " +
          (value > 0 && is_id ? Printf("beyond the largest id (%d)", 2147483647)
           : value > 0        ? Printf("beyond the maximum supported integer value (%u)", kHighest)
                       : Printf("lesser than the least supported integer value (%d)", kLowest)) +
          "; the read stops here",
      DynaMessage::kBadInteger);
}

/// Nothing for a refused field, which leaves its member as it was.
std::optional<std::int32_t> ConvertInteger(DynaReadState& state, std::string_view text,
                                           std::string_view written, DynaFieldType type,
                                           bool is_linked) {
  const bool is_free = state.line.is_free_format();
  const bool drops_fraction = !is_free || !is_linked;
  const std::string_view digits = drops_fraction ? text.substr(0, text.find('.')) : text;
  const bool is_unsigned = is_free && type == DynaFieldType::kId;

  std::int64_t value = IntegerValue(text, digits);
  if (is_unsigned && !IsDigit(text.front())) value = 0;
  // The ids of nodes and elements, and their parts, end below the integers of other fields.
  const bool is_id = type == DynaFieldType::kId || state.field_record != nullptr;
  RequireSupportedRange(state, written, value, is_id);
  if (value > std::numeric_limits<std::int32_t>::max() || !IsWholeInteger(digits, is_unsigned)) {
    TellIfMixedLine(state);
    const bool is_large = value > std::numeric_limits<std::int32_t>::max();
    state.ReportFieldFault(
        DynaMessage::kBadInteger,
        Shown(state, written) +
            (is_id && is_large ? ", which is beyond the largest id (2147483647)" : ""));
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

/// A field that keeps no link takes a parameter's value in place of "&NAME", on a line of commas as
/// on one of fixed columns: refused there, "&n" of a node field made a triangle of a quadrangle.
bool IsReference(std::string_view text, bool is_linked) {
  if (!is_linked) return text.starts_with('&');
  return text.starts_with('&') || text.starts_with("-&") || text.starts_with('<');
}

ParameterUse UseOf(const DynaFieldLink& link, std::uint32_t include_id) {
  return {.entity_id = link.entity_id,
          .include_id = include_id,
          .entity_type = link.entity_type,
          .entity_sub_type = link.sub_type,
          .attribute_name = Symbol(link.attribute_name),
          .attribute_id = link.attribute_id,
          .index = link.index};
}

/// Nothing for a blank or refused field, and 0 for a parameter whose value is still to come.
std::optional<double> Convert(DynaReadState& state, std::string_view field, DynaFieldType type,
                              const DynaFieldLink* link, Target target = {}) {
  std::string storage;
  const std::string_view text = WithoutBlanks(field, storage, state.line.is_free_format());
  if (text.empty()) return std::nullopt;
  if (!IsReference(text, link != nullptr)) {
    const std::string_view written = Trim(field, " \t");
    if (type == DynaFieldType::kReal) return ConvertReal(state, text, written);
    const std::optional<std::int32_t> integer =
        ConvertInteger(state, text, written, type, link != nullptr);
    return integer ? std::optional<double>(*integer) : std::nullopt;
  }

  DynaParameterField reference = {.text = std::string(text), .type = type, .target = target};
  if (link) reference.use = UseOf(*link, state.include_id());
  return ResolveDynaParameterField(state, std::move(reference)).value_or(0);
}

std::optional<std::int32_t> AsInteger(std::optional<double> value) {
  return value ? std::optional(TruncateToInt(*value)) : std::nullopt;
}

void StoreInteger(DynaReadState& state, std::string_view field, DynaFieldType type,
                  std::int32_t& member, const DynaFieldLink* link) {
  member = AsInteger(Convert(state, field, type, link, &member)).value_or(member);
}

/// The two types may alias each other, and a card's integer is stored bit for bit.
std::int32_t& Signed(std::uint32_t& member) { return reinterpret_cast<std::int32_t&>(member); }

class ParameterCards final : public DynaParameterInput {
 public:
  explicit ParameterCards(DynaReadState& state) : state_(state) {}

  std::string_view Line() const override { return state_.line.text(); }
  bool ReadNextLine() override { return ReadNextDynaLine(state_); }
  bool IsDataLine() const override { return state_.line.IsDataLine(); }
  bool IsFreeFormat() const override { return state_.line.is_free_format(); }
  bool IsLongFormat() const override { return state_.line.is_long_format(); }
  std::uint32_t IncludeId() const override { return state_.include_id(); }
  KeptLines TakeComments() override { return state_.comments.TakeKept(); }

  std::optional<double> ReadRealField(std::size_t column, std::string_view name) override {
    if (IsBlankAt(column)) return 0.0;
    const DynaFieldLabel label(state_, "the value of parameter " + std::string(name));
    return ReadDynaRealField(state_, kWidth);
  }
  std::optional<int> ReadIntegerField(std::size_t column, std::string_view name) override {
    if (IsBlankAt(column)) return 0;
    const DynaFieldLabel label(state_, "the value of parameter " + std::string(name));
    return ReadDynaIntegerField(state_, kWidth);
  }

  void Report(ParameterCardFault fault, std::string_view argument) override {
    switch (fault) {
      case ParameterCardFault::kValueInNameField:
        AddDynaMessage(DynaMessage::kValueInParameterName, state_.Place(), argument);
        break;
      case ParameterCardFault::kShortDefinition:
        AddDynaMessage(DynaMessage::kShortParameterDefinition, state_.Place(), argument,
                       MessageLevel::kWarning);
        break;
      case ParameterCardFault::kFractionDropped:
        AddDynaMessage(DynaMessage::kParameterFractionDropped, state_.Place(), argument,
                       MessageLevel::kWarning);
        break;
      case ParameterCardFault::kUnknownType:
        // A long line of digits is many of them: told once for the keyword, and counted.
        state_.field_faults.Tell(GetDynaReaderMessages(),
                                 static_cast<std::uint32_t>(DynaMessage::kUnknownParameterType),
                                 state_.Place(), "type " + state_.keyword_name,
                                 std::string(argument), MessageLevel::kWarning);
        break;
      case ParameterCardFault::kNotOneInteger:
      case ParameterCardFault::kIntegerPastField:
        AddDynaMessage(DynaMessage::kBadInteger, state_.Place(), argument);
        break;
      case ParameterCardFault::kRealPastField:
        AddDynaMessage(DynaMessage::kBadReal, state_.Place(), argument);
        break;
      case ParameterCardFault::kDataPastCard:
        ReportDataPastCard(argument, {});
        break;
    }
  }

  void ReportDataPastCard(std::string_view line, std::string_view field) override {
    const std::size_t length = state_.line.is_long_format() ? 160 : 80;
    const std::string shown = DescribeDataPastCard(state_.keyword_name, line, length, field);
    if (shown.empty()) return;
    state_.field_faults.Tell(GetDynaReaderMessages(),
                             static_cast<std::uint32_t>(DynaMessage::kDataPastCard),
                             state_.Place(), "past " + state_.keyword_name, shown,
                             MessageLevel::kWarning);
  }

  std::uint32_t LineNumber() const override { return state_.file().input->line_number(); }

  /// LS-DYNA's *PARAMETER_DUPLICATION decides which definition the model takes, by DFLAG: 1, the
  /// default, keeps the first with a warning, 2 takes the second with one, 3 keeps the first and
  /// stops the run. A definition that gives what the first gives changes nothing, unless the run
  /// stops for it.
  void Report(const Redefinition& redefinition) override {
    const tqDynaParamEvaluationImplHandler::Redefinition& first = redefinition.first;
    constexpr int kErrorAndIgnore = 3;
    const bool stops = first.policy == kErrorAndIgnore;
    std::string outcome;
    if (stops) {
      outcome =
          "it is ignored, and LS-DYNA stops on the deck, as DFLAG 3 of "
          "*PARAMETER_DUPLICATION asks";
    } else if (first.accepted) {
      // The fields read before it have taken the first's value.
      outcome = "it replaces the first, as DFLAG 2 of *PARAMETER_DUPLICATION asks, and " +
                (redefinition.same ? std::string("the model is the same")
                                   : "the fields that name " + first.name +
                                         " after it take this value, those before it the first's");
    } else {
      outcome =
          "it is ignored, as LS-DYNA ignores it under DFLAG 1 of *PARAMETER_DUPLICATION, "
          "the default, and " +
          (redefinition.same
               ? std::string("the model is the same")
               : "the fields that name " + first.name + " take the first's value, not this one");
    }
    const MessageLevel level = stops               ? MessageLevel::kError
                               : redefinition.same ? MessageLevel::kInformation
                                                   : MessageLevel::kWarning;
    MessagePlace place = state_.Place();
    place.line = redefinition.line;
    // Two copies of a file that the deck includes twice give the name at one line of it.
    std::string file = first.place.path;
    const std::string& copy = state_.file().copy;
    const std::string first_copy =
        first.include_id != 0 && first.include_id <= state_.model.includes.size()
            ? state_.model.includes[first.include_id - 1].copy
            : std::string();
    if (first.place.path == place.fileName && first.place.line_number == place.line &&
        !copy.empty() && !first_copy.empty() && copy != first_copy) {
      file += Printf(" as %s (this copy is %s)", first_copy, copy);
    }
    AddReaderMessageAt(GetDynaReaderMessages(),
                       static_cast<std::uint32_t>(DynaMessage::kParameterDefinedAgain), level,
                       place, first.name, ValueOf(redefinition.type, redefinition.given),
                       first.place.line_number, file, FirstValueOf(first), outcome);
  }

 private:
  static constexpr std::size_t kWidth = 10;

  /// "the real 2.5", as a definition of the type writes its value.
  static std::string ValueOf(ParameterType type, std::string_view written) {
    const std::string joined = Replaced(written, "\n", " ");
    const std::string_view value = Trim(joined);
    if (value.empty()) return "a blank value";
    switch (type) {
      case ParameterType::kReal:
        return "the real " + std::string(value);
      case ParameterType::kInteger:
        return "the integer " + std::string(value);
      case ParameterType::kText:
        return "the text " + std::string(value);
      case ParameterType::kRealExpression:
      case ParameterType::kIntegerExpression:
        return "the expression " + std::string(value);
      default:
        return "the value " + std::string(value);
    }
  }

  /// The first definition's value as the record holds it: a number as the shortest text that reads
  /// back to it.
  static std::string FirstValueOf(const tqDynaParamEvaluationImplHandler::Redefinition& first) {
    switch (first.type) {
      case ParameterType::kText:
        return ValueOf(first.type, first.text);
      case ParameterType::kRealExpression:
      case ParameterType::kIntegerExpression:
        return ValueOf(first.type, first.expression);
      default: {
        char digits[32];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), first.value).ptr;
        return ValueOf(first.type, std::string_view(digits, end - digits));
      }
    }
  }

  /// Whether the field at the column is blank, which gives 0; the cursor is left at the column.
  bool IsBlankAt(std::size_t column) {
    state_.line.SetCursor(column);
    const bool is_blank = Trim(state_.line.TakeRealField(kWidth), " \t").empty();
    state_.line.SetCursor(column);
    return is_blank;
  }

  DynaReadState& state_;
};

}  // namespace

void TellDynaMixedLine(DynaReadState& state) {
  const std::pair<std::uint32_t, std::uint32_t> line = {state.include_id(),
                                                        state.file().input->line_number()};
  if (std::exchange(state.mixed_line_told, line) == line) return;
  // One message for the line: its blanks part fields as it says.
  state.line.SetPartingTold();
  state.field_faults.Tell(
      GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kMixedLine), state.Place(),
      "mixed " + state.keyword_name, std::string(state.line.text()), MessageLevel::kWarning);
}

void TellDynaFieldPartedByBlank(const DynaReadState& state, std::string_view text,
                                std::string_view field, std::string_view key) {
  state.field_faults.Tell(
      GetDynaReaderMessages(), static_cast<std::uint32_t>(DynaMessage::kFieldPartedByBlank),
      state.Place(), key, DescribeFieldPartedByBlank(text, field), MessageLevel::kWarning);
}

std::optional<double> ReadDynaRealField(DynaReadState& state, std::size_t width,
                                        const DynaFieldLink* link) {
  return Convert(state, state.line.TakeRealField(width), DynaFieldType::kReal, link);
}

std::optional<std::int32_t> ReadDynaIntegerField(DynaReadState& state, std::size_t width,
                                                 const DynaFieldLink* link) {
  return AsInteger(
      Convert(state, state.line.TakeIntegerField(width), DynaFieldType::kInteger, link));
}

std::optional<std::int32_t> ToDynaInteger(DynaReadState& state, std::string_view field) {
  return AsInteger(Convert(state, field, DynaFieldType::kInteger, nullptr));
}

void StoreDynaReal(DynaReadState& state, std::string_view field, double& member,
                   const DynaFieldLink* link) {
  member = Convert(state, field, DynaFieldType::kReal, link, &member).value_or(member);
}

void StoreDynaReal(DynaReadState& state, std::string_view field, double& value, PackedAxis axis,
                   const DynaFieldLink* link) {
  value = Convert(state, field, DynaFieldType::kReal, link, axis).value_or(value);
}

void StoreDynaInteger(DynaReadState& state, std::string_view field, std::int32_t& member,
                      const DynaFieldLink* link) {
  StoreInteger(state, field, DynaFieldType::kInteger, member, link);
}

void StoreDynaInteger(DynaReadState& state, std::string_view field, std::uint32_t& member,
                      const DynaFieldLink* link) {
  StoreDynaInteger(state, field, Signed(member), link);
}

void StoreDynaId(DynaReadState& state, std::string_view field, std::uint32_t& member) {
  StoreInteger(state, field, DynaFieldType::kId, Signed(member), nullptr);
}

bool HoldsDynaInteger(const DynaReadState& state, std::string_view field, bool is_id) {
  std::string storage;
  const std::string_view text = WithoutBlanks(field, storage);
  if (text.empty() || text.starts_with('&')) return true;
  const bool is_unsigned = is_id && state.line.is_free_format();
  return IsWholeInteger(text.substr(0, text.find('.')), is_unsigned);
}

bool IsDynaIntegerBeyondRange(std::string_view field) {
  std::string storage;
  const std::string_view text = WithoutBlanks(field, storage);
  const std::int64_t value = IntegerValue(text, text.substr(0, text.find('.')));
  return value > std::numeric_limits<std::int32_t>::max() ||
         value < std::numeric_limits<std::int32_t>::min();
}

void ReadDynaParameterKeyword(DynaReadState& state) {
  ParameterCards cards(state);
  ReadDynaParameterKeyword(cards, state.model.parameters);
}

}  // namespace quarion

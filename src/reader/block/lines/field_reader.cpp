/*
 * Turns the text of deck fields and keyword-line words into numbers, either directly or through a
 * parameter that the text names. A field is first stripped of blanks into a shared buffer, then
 * read as a literal or passed to Resolve, which looks the parameter up in the scope of the current
 * include and evaluates it. With a link the parameter gains a record of the use; without one a
 * warning is given instead. Faults go to the deck reader under the label, key and record id set
 * last by NameFields, so that call has to come before the fields it describes.
 */
#include "reader/block/lines/field_reader.hpp"

#include <cmath>
#include <utility>

#include "reader/block/block_model.hpp"
#include "reader/cards/number_text.hpp"
#include "reader/instance/parameter_id.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

bool IsNegatedReference(std::string_view field) { return field.starts_with("-&"); }
bool IsReference(std::string_view field) {
  return field.starts_with('&') || IsNegatedReference(field);
}
// Skips past the ampersand wherever it stands, so "&T1" and "-&T1" both give "T1". The result is a
// view into the argument and lives no longer than it.
std::string_view NameOf(std::string_view reference) {
  return reference.substr(reference.find('&') + 1);
}
double ValueOf(const Parameter& parameter, std::string_view reference) {
  return IsNegatedReference(reference) ? -parameter.GetRealValue() : parameter.GetRealValue();
}

}  // namespace

std::optional<double> FieldReader::ToReal(std::string_view field, const FieldLink* link) {
  // The view points into field_, which the next conversion overwrites; the original field is kept
  // for the error message below.
  const std::string_view text = WithoutBlanks(field);
  if (text.empty()) return std::nullopt;

  if (IsReference(text)) {
    Parameter* parameter = Resolve(text, BlockMessage::kBadReal);
    if (link) {
      // Recorded before the check for a failed parameter, so that one without a value still keeps
      // the use. An unresolved one is null here and adds nothing.
      RecordParameterUse({.parameter = parameter, .negated = IsNegatedReference(text)}, *link);
    } else {
      WarnOfLostLink(text, "real");
    }
    // One whose own value was refused has none, which its own error tells.
    if (parameter && parameter->failed) return std::nullopt;
    return parameter ? ValueOf(*parameter, text) : 0;
  }

  // "7.85e-" or "7.85x" holds no number that could be taken for it; a lone sign or point is 0, as
  // a Fortran read gives it.
  const LeadingNumber<double> number = ReadLeadingFortranReal(text);
  // The number has to take up the whole text: in "7.85x" the x is left over, so the lengths differ
  // and the field is refused. An infinite result is refused too.
  if (number.length == text.size() && std::isfinite(number.value)) return number.value;
  if (text.find_first_not_of("+-.") == text.npos) return 0;
  // Shown as the deck gives it: "3     1.0" is not the "31.0" that the blanks' removal reads.
  deck_.ReportFieldFault(BlockMessage::kBadReal, key_, Shown(Trim(field, " ")),
                         MessageLevel::kError, record_id_);
  return std::nullopt;
}

std::optional<std::int32_t> FieldReader::ToInteger(std::string_view field, const FieldLink* link) {
  const std::string_view text = WithoutBlanks(field);
  if (text.empty()) return std::nullopt;
  if (IsReference(text)) return SubstituteIntegerParameter(text, link);
  // A sign at most, then digits: a lone "-" is no 0, nor "4-" a 4.
  if (IsPlainNumber(text, /*is_real=*/false)) {
    // Read in 64 bits and compared with its clamped self, so that 3000000000 is reported as a bad
    // integer and not wrapped by the cast.
    const std::int64_t value = ReadLeadingInteger(text).value;
    if (value == ClampToInt(value)) return static_cast<std::int32_t>(value);
  }
  deck_.ReportFieldFault(BlockMessage::kBadInteger, key_, Shown(Trim(field, " ")),
                         MessageLevel::kError, record_id_);
  return std::nullopt;
}

std::optional<std::uint32_t> FieldReader::ToUnsigned(std::string_view field,
                                                     const FieldLink* link) {
  const std::optional<std::int32_t> value = ToInteger(field, link);
  // An empty or refused field counts as 0 in this test only; what is returned for it is still
  // nothing, so the caller's default stands.
  if (value.value_or(0) >= 0) return value;
  const MessagePlace place = deck_.Place();
  // field_ still holds the stripped text that ToInteger left there, so no other field may be
  // converted before this message is made.
  deck_.Warn(Printf("The value of (%s) is negative. Negative value is not supported for "
                    "unsigned-integer field on line %d, for file %s.",
                    field_, place.line, place.fileName),
             "The value will be replaced with 0.");
  // A negative number gives a real 0, unlike a refused field, which gives nothing: the caller's
  // default is not used.
  return 0;
}

KeywordInteger FieldReader::ReadIntegerFieldWithParameter() {
  // Taken before the word is read, since the text up to here makes the key: "/SHELL/" before the 7
  // becomes "SHELL keyword line".
  const std::size_t start = deck_.line().cursor();
  const std::string word = deck_.line().ReadKeywordToken();
  // The keyword lines of a keyword given in many blocks, such as /SHELL/7 for each part, are
  // counted together: by the keyword's words before this one.
  std::string key =
      Printf("%s keyword line", ToUpper(Trim(deck_.line().text().substr(0, start), "/ ")));
  if (IsReference(word)) {
    std::string label = Printf("the keyword line %s", deck_.keyword_text());
    // Resolve words its messages from label_ and key_, so the keyword line's own are lent to it.
    // Both are swapped back before any return; otherwise the names set for the fields would be
    // lost.
    std::swap(label, label_);
    std::swap(key, key_);
    Parameter* parameter = Resolve(word, BlockMessage::kBadInteger);
    std::swap(key, key_);
    std::swap(label, label_);
    if (parameter == nullptr) return {.refused = true};
    // The minus of "-&NAME" is applied before the conversion to an integer, so the warning below
    // shows the signed value.
    const double value = ValueOf(*parameter, word);
    const std::int32_t integer = TruncateToInt(value);
    if (DropsFraction(value)) {
      deck_.ReportFieldFault(BlockMessage::kFractionOfParameterDropped, "fraction " + key,
                             Printf("the keyword line %s names parameter %s, whose value %.15g "
                                    "gives %d",
                                    deck_.keyword_text(), NameOf(word), value, integer),
                             MessageLevel::kWarning);
    }
    return {integer, parameter, IsNegatedReference(word)};
  }
  // "/SHELL/1x" gives no part 1: a refused number stays at its default, as a refused field does.
  if (word.find_first_not_of("0123456789") == word.npos) {
    const std::int64_t value = ReadLeadingInteger(word).value;
    if (value == ClampToInt(value)) return {static_cast<std::int32_t>(value)};
  }
  deck_.ReportFieldFault(BlockMessage::kBadInteger, key, OnKeywordLine(word));
  return {.refused = true};
}

std::string FieldReader::OnKeywordLine(std::string_view word) const {
  return Printf("%s on the keyword line %s", word, deck_.keyword_text());
}

// Does nothing for a literal or an unresolved name. The include is the one the deck is in now, so
// this has to be called while the line's own include is still being read.
void FieldReader::RecordParameterUse(const KeywordInteger& integer, const FieldLink& link) {
  if (integer.parameter == nullptr) return;
  const std::uint32_t include_id = deck_.level().include_id;
  integer.parameter->uses.push_back({
      .entity_id = link.entity_id != 0 ? link.entity_id : static_cast<std::uint32_t>(integer.value),
      .include_id = include_id,
      .entity_type = link.entity_type,
      .entity_sub_type = link.sub_type,
      .attribute_name = Symbol(link.attribute_name),
      .attribute_id = link.attribute_key,
      .index = link.index,
      .submodel_id = model_.include_tree.GetIncludeOwner(include_id),
      .negated = integer.negated,
  });
}

std::string FieldReader::Shown(std::string_view text) const {
  return label_.empty() ? std::string(text) : Printf("%s in %s", text, label_);
}

// Removes inner blanks as well, so "1 2" becomes "12". The result is valid until the next call,
// and the argument must not be a view of field_, which is cleared first.
std::string_view FieldReader::WithoutBlanks(std::string_view field) {
  field_.clear();
  for (const char c : field) {
    if (!IsSpace(c)) field_ += c;
  }
  return field_;
}

// Null means an unknown name or a parameter that is neither integer nor real. One whose evaluation
// failed is reported but still returned, so a caller that needs a value has to look at its failed
// flag.
Parameter* FieldReader::Resolve(std::string_view reference, BlockMessage if_not_numeric) {
  const std::uint32_t scope = model_.include_tree.ScopeOf(deck_.level().include_id);
  Parameter* parameter = model_.parameters.FindParameter(NameOf(reference), scope);
  // Each parameter is told once for a field of many records.
  const std::string key = key_.empty() ? std::string() : Printf("%s %s", NameOf(reference), key_);
  if (parameter == nullptr) {
    // These cards are read once, so that a parameter declared further on is none of theirs.
    deck_.ReportFieldFault(BlockMessage::kUnknownParameter, key,
                           Shown(NameOf(reference)) + ", which this card needs declared above it,");
    return nullptr;
  }
  if (!parameter->IsInteger() && !parameter->IsReal()) {
    deck_.ReportFieldFault(if_not_numeric, key, std::string(reference));
    return nullptr;
  }
  // Has to precede the look at the failed flag and any reading of the value by the callers.
  model_.parameters.Evaluate(*parameter, scope);
  // Its declaration tells why it has none; the field that loses its value is told here.
  if (parameter->failed) {
    deck_.ReportFieldFault(
        BlockMessage::kParameterWithoutValue, "no value " + key,
        Printf("%s names parameter %s", label_.empty() ? "a field" : label_, NameOf(reference)));
  }
  return parameter;
}

// The link decides how a real value becomes an integer. For a real parameter worth 4, "-&NAME"
// gives -4 with a link, but without one RoundOff raises it to 1. An integer parameter is never
// raised.
std::int32_t FieldReader::SubstituteIntegerParameter(std::string_view reference,
                                                     const FieldLink* link) {
  Parameter* parameter = Resolve(reference, BlockMessage::kBadInteger);
  const double value = parameter ? ValueOf(*parameter, reference) : 0;
  std::int32_t integer = TruncateToInt(value);
  // With a link a dropped fraction is only a warning; the use is recorded with the integer, which
  // serves as the id if the link has none.
  if (link) {
    // Told once for the field of all the records of a keyword.
    if (parameter && DropsFraction(value)) {
      deck_.ReportFieldFault(
          BlockMessage::kFractionOfParameterDropped,
          Printf("fraction %s %s", NameOf(reference), key_),
          Printf("%s names parameter %s, whose value %.15g gives %d",
                 label_.empty() ? "a field" : label_, NameOf(reference), value, integer),
          MessageLevel::kWarning);
    }
    RecordParameterUse({integer, parameter, IsNegatedReference(reference)}, *link);
    return integer;
  }
  if (parameter && parameter->IsReal()) integer = RoundOff(*parameter, value);
  WarnOfLostLink(reference, "integer");
  return integer;
}

// Called for every real parameter in an integer field without a link, so even a whole value such
// as 5.0 brings the warning.
std::int32_t FieldReader::RoundOff(const Parameter& parameter, double value) {
  const MessagePlace place = deck_.Place();
  const std::string problem = Printf(
      "Non integer Parameter with name, %s, referred in integer field on line %d, for file %s. ",
      parameter.name, place.line, place.fileName);
  const std::int32_t integer = TruncateToInt(value);
  // The result is at least 1: 0.5, 0 and -3 all give 1.
  if (integer >= 1) {
    deck_.Warn(
        problem + Printf("Parameter value(%f) will be rounded off to int (%d) ", value, integer),
        "Parameter value will be rounded off to int ");
    return integer;
  }
  deck_.Warn(problem + Printf("Parameter value (%f) will be rounded off to '1' ", value),
             "Parameter value  will be rounded off to '1' ");
  return 1;
}

void FieldReader::WarnOfLostLink(std::string_view reference, std::string_view field_kind) {
  const MessagePlace place = deck_.Place();
  deck_.Warn(Printf("Parameter (%s) is not supported for %s field on line %d, for file %s.",
                    reference, field_kind, place.line, place.fileName),
             "Parameter string will be replaced with actual value");
}

}  // namespace quarion

#include "reader/block/parameters/parameter_card.hpp"

#include <optional>

#include "reader/block/messages/block_messages.hpp"
#include "reader/block/block_model.hpp"
#include "reader/cards/shifted_text.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// The columns are the same in every version, since parameters may precede /BEGIN.
constexpr std::size_t kNameWidth = 10;
constexpr int kIntegerWidth = 10;
constexpr int kRealWidth = 20;
constexpr std::size_t kMaxTitleLength = 258;
constexpr int kMaxContinuationLines = 9;

std::string ReadName(DeckReader& deck, bool is_expression) {
  DeckLine& card = deck.line();
  // The commas in an expression separate arguments, not fields.
  if (is_expression) card.SetFreeFormat(card.text().find(',') <= kNameWidth);
  const std::string_view field = Trim(card.TakeField(kNameWidth));
  // Blanks within the name and nothing after it: the value was likely written into the field.
  if (Contains(field, " ") && Trim(card.rest()).empty()) {
    AddBlockMessage(BlockMessage::kValueInParameterName, MessageLevel::kError, deck.Place(), field);
  }
  std::string name(field);
  std::erase_if(name, IsSpace);
  return name;
}

/// Reads the rest of the card and its continuation lines, and stops on the line behind them. A
/// line is read whole, also beyond the 100 columns of a card: an expression cut there would give
/// another value without a word.
std::string ReadExpression(DeckReader& deck) {
  std::string expression(TrimRight(deck.line().rest()));
  for (int count = 0; deck.ReadNextDeckLine() && deck.AtCard(); ++count) {
    if (deck.line().IsCommentLine()) break;
    const std::string_view piece = Trim(deck.line().rest());
    if (count >= kMaxContinuationLines && !piece.empty()) {
      deck.ReportErrorText("A parameter expression goes on for more than ten lines",
                           "The rest is ignored");
      break;
    }
    expression += piece;
  }
  return expression;
}

/// Reads the value from the card, and a text from the line after it. False when that line is no
/// card, and so is left for the keyword it belongs to.
bool ReadValue(FieldReader& fields, Parameter& parameter) {
  DeckReader& deck = fields.deck();
  fields.NameFields("the value of parameter " + parameter.name);
  // A refused value is none: what names the parameter fails or keeps its default, rather than
  // take a 0 that the deck does not give. A blank one is 0.
  const auto read_number = [&](int width, bool is_integer) {
    DeckLine& line = deck.line();
    const std::size_t start = line.cursor();
    const std::string_view field = line.TakeField(width);
    std::optional<double> value = 0.0;
    // "-2147483649" in ten columns is no -214748364 with a 9 behind it: refused whole.
    if (const std::string_view run = line.is_free_format()
                                         ? std::string_view()
                                         : ValueRunningPastField(line.text(), start, line.cursor());
        !run.empty()) {
      deck.ReportError(is_integer ? BlockMessage::kBadInteger : BlockMessage::kBadReal,
                       Printf("%s in the value of parameter %s, which goes on past the field's %d "
                              "columns; read by its columns it would be %s",
                              run, parameter.name, width, Trim(field)));
      // Its tail is no other data behind the value.
      line.SetCursor(run.data() + run.size() - line.text().data());
      value.reset();
    } else if (!Trim(field).empty()) {
      if (is_integer) {
        const std::optional<std::int32_t> integer = fields.ToInteger(field, nullptr);
        value = integer ? std::optional<double>(*integer) : std::nullopt;
      } else {
        value = fields.ToReal(field, nullptr);
      }
    }
    parameter.value = value.value_or(0);
    parameter.failed = !value;
  };

  switch (parameter.type) {
    case ParameterType::kReal:
      read_number(kRealWidth, false);
      break;
    case ParameterType::kInteger:
      read_number(kIntegerWidth, true);
      break;
    case ParameterType::kText:
      parameter.text_length = fields.ReadUnsignedField(kIntegerWidth);
      fields.NameFields({});
      if (!deck.ReadNextDeckLine() || !deck.AtCard()) {
        deck.ReportErrorText(Printf("The text of parameter %s is missing", parameter.name));
        return false;
      }
      parameter.text = TrimRight(deck.line().text());
      break;
    default:
      parameter.value = fields.ReadRealField(kIntegerWidth);
  }
  fields.NameFields({});
  // A value written a field too far right would be lost, the parameter 0.
  if (parameter.type != ParameterType::kText) {
    if (const std::string_view rest = Trim(deck.line().rest()); !rest.empty()) {
      deck.Warn(Printf("The card of parameter %s holds %s behind its value, which is left out",
                       parameter.name, rest),
                "Write the value in its columns, behind the name's ten.");
    }
  }
  return true;
}

}  // namespace

void ReadBlockParameterKeyword(FieldReader& fields) {
  DeckReader& deck = fields.deck();
  BlockModel& model = fields.model();
  const BlockParameterForm form = ClassifyBlockParameterKeyword(deck.keyword_text());
  const bool is_expression = form.type == ParameterType::kRealExpression ||
                             form.type == ParameterType::kIntegerExpression;

  Parameter parameter{.type = form.type, .local = form.local};
  if (!form.prefix.empty()) {
    const std::string_view rest = Slice(deck.keyword_text(), form.prefix.size());
    parameter.id = fields.ToUnsigned(rest.substr(0, rest.find('/')), nullptr).value_or(0);
  }
  // A keyword line is never taken for the title or the card: it stays for its own keyword.
  constexpr std::string_view kMissingCard = "The card of a parameter is missing";
  deck.ReadNextTitleLine(kMaxTitleLength);
  if (!deck.AtCard()) return deck.ReportErrorText(kMissingCard);
  parameter.title = TrimRight(Unshifted(deck.line().TakeLineChars(kMaxTitleLength)));
  deck.ReadNextDeckLine();
  if (!deck.AtCard()) return deck.ReportErrorText(kMissingCard);

  parameter.include_id = deck.level().include_id;
  parameter.scope = model.include_tree.ScopeOf(parameter.include_id);
  parameter.name = ReadName(deck, is_expression);
  if (KeptLines comments = deck.comments().TakeKept(); !comments.empty()) {
    parameter.comments.Edit() = std::move(comments);
  }
  const MessagePlace place = deck.Place();
  model.parameters.PlaceRecord(parameter, place.fileName, place.line);
  if (model.parameters.CheckBlockParameterDuplicate(parameter.name, parameter.scope, form.local,
                                                    place.line, place.fileName)) {
    return deck.SkipToKeyword();
  }

  if (is_expression) {
    parameter.expression = ReadExpression(deck);
  } else {
    const bool is_complete = parameter.name.empty() || ReadValue(fields, parameter);
    deck.comments().Release();
    if (is_complete) deck.ReadNextDeckLine();
  }
  model.parameters.Declare(std::move(parameter));
}

}  // namespace quarion

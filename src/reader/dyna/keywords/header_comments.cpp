// The comments in which a pre-processor notes the id, title and colour of the entity that follows.

#include "reader/dyna/keywords/key_reader.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion {
namespace {

// A word that may open a header comment, and the number of columns that the id takes behind it.
struct EntityWord {
  std::string_view word;
  std::size_t id_width = 8;
};

/// The first that begins the text counts.
constexpr EntityWord kEntityWords[] = {
    {"COMPS"},
    {"LOADCOLS"},
    {"SYSCOLS"},
    {"SETS"},
    {"PROPS"},
    {"GROUPS"},
    {"CURVES"},
    {"MATS"},
    {"PROPERTIES", 10},
    {"PROPERTY", 10},
    {"MATERIALS", 10},
    {"MATERIALBEHAVIOR", 10},
    {"MATERIAL", 10},
    {"ASSEMS"},
    {"VECTORCOL"},
    {"OUTPUTBLOCKS"},
    {"SENSOR"},
    {"CONTROLVOLS"},
    {"TAG"},
    {"TQASSEM"},
    {"TQREFSYSTEM"},
    {"CONTROLVOL"},
    {"BLOCKS"},
    {"CSURFS"},
    {"BEAMSECTCOLS"},
    {"BEAMSECTS"},
    {"PARAMETER"},
    {"CROSSSECTIONS"},
    {"CONSTRAINEDEXTRANODE"},
    {"CONSTRAINEDRIGIDBODY"},
    {"ACCELEROMETER"},
    {"RIGIDWALLS"},
    {"HOURGLASS"},
    {"PRETENSIONER"},
    {"RETRACTOR"},
    {"SLIPRING"},
    {"ALESMOOTHINGS"},
    {"INTERFACECOMPONENT"},
    {"ALETANKTEST"},
    {"ALEFSIPROJECTION"},
    {"ALEREFERENCESYSTEMNODE"},
    {"ALEREFERENCESYSTEMCURVE"},
    {"ALEREFERENCESYSTEMSWITCH"},
    {"ALEREFERENCESYSTEMGROUP"},
};

void SetIdUnlessZero(NOXPreObject& instance, std::string_view field) {
  const auto id = static_cast<std::uint32_t>(ReadLeadingInteger(field, /*base=*/0).value);
  // A field that gives 0 keeps the id that the instance already has.
  if (id != 0) instance.SetId(id);
}

}  // namespace

/// Consumes the comment lines that come next.
void DynaKeyReader::ReadHeaderComments(NOXPreObject& instance, bool keep_others) {
  constexpr std::string_view kName = "$TQNAME";
  constexpr std::string_view kColor = "$ZWCOLOR";
  // Later comments win over earlier ones, since each sets the id, title or colour anew. The first
  // line that is no comment ends the loop and is given back below.
  for (std::optional<std::string_view> line;
       (line = ReadLine(false, false)) && syntax_.IsCommentLine(*line);) {
    if (line->starts_with("$XK_ID")) {
      // "$XK_ID;12;Bracket" gives the id 12 and the title "Bracket". A title ends at the next
      // semicolon, and an empty one is set too, unlike that of a $TQNAME line.
      const std::vector<std::string_view> pieces = Split(*line, ';');
      if (pieces.size() > 1) SetIdUnlessZero(instance, pieces[1]);
      if (pieces.size() > 2) instance.SetTitle(pieces[2]);
    } else if (line->starts_with(kName)) {
      const std::string_view title = ReadHeaderId(instance, line->substr(kName.size()));
      if (!title.empty()) instance.SetTitle(title);
    } else if (line->starts_with(kColor)) {
      const std::string_view color = ReadHeaderId(instance, line->substr(kColor.size()));
      if (!color.empty()) instance.Add<int>("_ZWCOLOR", LeadingInt(color));
    } else if (keep_others) {
      instance.AddNoteLine(*line);
    }
  }
  RewindLine();
}

/// Reads the entity word and the id behind it, and gives the rest of the text.
std::string_view DynaKeyReader::ReadHeaderId(NOXPreObject& instance, std::string_view text) {
  // Splits by columns, not by blanks, so an id and a title may touch: behind COMPS, six blanks,
  // "12" and "Bracket" give the id 12 from the first 8 columns, and "Bracket" is returned. For a
  // colour line, the rest is the colour's number.
  text = TrimLeft(text, " ");
  // A longer word must be listed before one that it begins with: were MATERIAL ahead of
  // MATERIALBEHAVIOR, "BEHAVIOR" would land in the id's columns.
  const auto listed = std::ranges::find_if(
      kEntityWords, [text](const EntityWord& known) { return text.starts_with(known.word); });
  // An unlisted word is taken to be the keyword's own type word, with 10 columns. If the text does
  // not begin with that either, nothing is removed and the id is read from its start.
  const EntityWord entity =
      listed != std::end(kEntityWords) ? *listed : EntityWord{keyword_.entry->type_word, 10};
  if (text.starts_with(entity.word)) text.remove_prefix(entity.word.size());
  const std::string_view field = text.substr(0, entity.id_width);
  // The parameter is tried first, because a field that names one holds no number to read.
  if (!ReadIdParameter(instance, field)) SetIdUnlessZero(instance, field);
  return Trim(text.substr(field.size()), " ");
}

// True when the field holds a parameter, inline or named, in which case the caller must not read
// it as a number.
bool DynaKeyReader::ReadIdParameter(NOXPreObject& instance, std::string_view field) {
  if (const std::string_view text = Trim(field, " "); text.starts_with('<')) {
    // The id follows the parameter that carries the value, as it would a named one.
    const NOXIDataReader::InlineValue id =
        cards_->EvaluateInline(text.substr(1), true, instance.GetIncludeId());
    instance.SetIdParameterName(id.parameter, GetLineNumber());
    // An expression that names a parameter not yet declared has no value, so the id is 0 for now;
    // the parameter name set above keeps the expression for the end of the read.
    instance.SetId(TruncateToUnsigned(id.value.value_or(0)));
    return true;
  }
  const std::optional<ParameterReference> reference =
      cards_->ReadParameterField({field, static_cast<int>(field.size())});
  // A named parameter leaves the id itself untouched here; only its name and line are recorded.
  if (reference) instance.SetIdParameterName(IdParameterName(*reference), GetLineNumber());
  return reference.has_value();
}

}  // namespace quarion

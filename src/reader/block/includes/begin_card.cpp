#include "reader/block/includes/begin_card.hpp"

#include <algorithm>
#include <cmath>

#include "reader/block/block_model.hpp"
#include "reader/cards/unread_lines.hpp"
#include "runtime/host/startup.hpp"
#include "runtime/text/numbers.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr int kRunNameWidth = 80;
constexpr int kVersionWidth = 10;
constexpr int kUnitWidth = 20;
constexpr int kFirstVersionWithUnits = 100;

struct UnitPrefix {
  std::string_view text;
  /// Of the prefixed metre or second.
  double factor;
  double kilograms;
};

constexpr UnitPrefix kUnitPrefixes[] = {
    {"y", 1e-24, 1e-27}, {"z", 1e-21, 1e-24}, {"a", 1e-18, 1e-21}, {"f", 1e-15, 1e-18},
    {"p", 1e-12, 1e-15}, {"n", 1e-9, 1e-12},  {"mu", 1e-6, 1e-9},  {"m", 1e-3, 1e-6},
    {"c", 1e-2, 1e-5},   {"d", 1e-1, 1e-4},   {"", 1, 1e-3},       {"da", 1e1, 1e-2},
    {"h", 1e2, 1e-1},    {"k", 1e3, 1},       {"M", 1e6, 1e3},     {"G", 1e9, 1e6},
    {"T", 1e12, 1e9},    {"P", 1e15, 1e12},   {"E", 1e18, 1e15},   {"Z", 1e21, 1e18},
    {"Y", 1e24, 1e21},
};

enum class UnknownUnits { kReport, kIgnore };

void ReadUnit(DeckReader& deck, BaseDimension dimension, UnknownUnits unknown, std::string& unit) {
  const std::string_view code = Trim(deck.line().TakeField(kUnitWidth));
  const LeadingNumber<double> size = ReadLeadingFortranReal(code);
  if (std::optional<std::string> name = FindUnitName(dimension, code)) {
    unit = std::move(*name);
  } else if (size.length == code.size() && std::isfinite(size.value) && size.value > 0) {
    // A unit of no name stands as its size in kilograms, metres or seconds, as a deck converted
    // from inches and pounds writes it: "0.0254" reads back as the inch it was.
    unit = std::string(code);
  } else if (unknown == UnknownUnits::kReport) {
    // The deck's values would be taken in the default unit, which the deck need not mean.
    deck.ReportErrorText(Printf("Unit system found in the imported deck is unsupported: (Found %s)\n,\t "
                     "Hence setting it to default unit '%s' ",
                     code, unit));
  }
}

/// Tells data behind the last field of the current line, as the cards of every other keyword do:
/// a number there is dropped.
void TellUnreadData(DeckReader& deck) {
  const DeckLine& line = deck.line();
  const std::string_view whole = line.whole_text();
  UnreadLines unread;
  unread.Note(whole, line.cursor(), whole.size(), line.is_free_format(),
              deck.level().file->display_name(), deck.level().file->line_number());
  if (unread.count() != 0) {
    AddBlockMessageText(MessageLevel::kWarning, unread.Place("/BEGIN"), unread.Text("/BEGIN"));
  }
}

/// Reads the current line, if it is a card, and moves on.
UnitSystem ReadUnits(DeckReader& deck, UnknownUnits unknown) {
  UnitSystem units;
  if (!deck.AtCard()) return units;
  ReadUnit(deck, BaseDimension::kMass, unknown, units.mass);
  ReadUnit(deck, BaseDimension::kLength, unknown, units.length);
  ReadUnit(deck, BaseDimension::kTime, unknown, units.time);
  TellUnreadData(deck);
  deck.comments().Release();
  deck.ReadNextDeckLine();
  return units;
}

std::string_view TakeRunName(DeckLine& line) { return TrimRight(line.TakeLineChars(kRunNameWidth)); }

}  // namespace

std::optional<std::string> FindUnitName(BaseDimension dimension, std::string_view code) {
  const bool is_mass = dimension == BaseDimension::kMass;
  const char symbol = is_mass ? 'g' : dimension == BaseDimension::kLength ? 'm' : 's';
  const double size = ReadLeadingFortranReal(code).value;
  for (const UnitPrefix& prefix : kUnitPrefixes) {
    std::string name = std::string(prefix.text) + symbol;
    if (code == name || size == (is_mass ? prefix.kilograms : prefix.factor)) return name;
  }
  return std::nullopt;
}

void ReadBlockBegin(FieldReader& fields) {
  DeckReader& deck = fields.deck();
  BeginCard card;
  if (deck.line().IsKeyword() && EqualsIgnoringCase(deck.line().ReadKeywordToken(), "BEGIN")) {
    deck.ReadNextDeckLine();
    card.run_name = TakeRunName(deck.line());
    deck.ReadNextDeckLine();
    card.version = fields.ReadIntField(kVersionWidth);
    card.run_number = fields.ReadIntField(kVersionWidth);
    TellUnreadData(deck);
  }
  if (std::ranges::count(kSupportedBlockVersions, card.version) == 0) {
    deck.ReportError(BlockMessage::kUnsupportedVersion, card.version);
    throw BlockReadStopped();
  }

  deck.SetDeckVersion(card.version);
  deck.comments().Release();
  deck.ReadNextDeckLine();
  if (card.version >= kFirstVersionWithUnits) {
    if (!deck.AtCard()) deck.Warn("/BEGIN has no unit lines", "The units are kg, m and s");
    card.input_units = ReadUnits(deck, UnknownUnits::kReport);
    card.work_units = ReadUnits(deck, UnknownUnits::kIgnore);
  }
  fields.model().begin = std::move(card);
}

std::string UnitsText(const UnitSystem& units) {
  return Printf("%s, %s and %s", units.mass, units.length, units.time);
}

void TellRepeatedBegin(FieldReader& fields) {
  DeckReader& deck = fields.deck();
  const MessagePlace place = deck.Place();
  const BeginCard& first = fields.model().begin;
  BeginCard card;
  // The keyword line, the run name, then the versions and the units; a line that is no card
  // leaves the rest as the first gives it.
  deck.ReadNextDeckLine();
  if (deck.AtCard()) deck.ReadNextDeckLine();
  if (deck.AtCard()) {
    card.version = fields.ReadIntField(kVersionWidth);
    deck.ReadNextDeckLine();
  }
  if (card.version >= kFirstVersionWithUnits)
    card.input_units = ReadUnits(deck, UnknownUnits::kIgnore);
  // One deck has one system of units: a /BEGIN in its middle would give the cards before it and
  // those behind it different ones, which no unit of the model can hold.
  const std::string what =
      card.version != first.version || card.input_units != first.input_units
          ? Printf("version %d and units of %s, where the first gives version %d and units of %s",
                   card.version, UnitsText(card.input_units), first.version,
                   UnitsText(first.input_units))
          : std::string("the same version and units as the first");
  const std::string text = Printf(
      "A second /BEGIN in the deck is not read: it gives %s; the cards behind it are read as the "
      "first says",
      what);
  const bool is_same = card.version == first.version && card.input_units == first.input_units;
  AddBlockMessageText(is_same ? MessageLevel::kWarning : MessageLevel::kError, place, text,
                      "Give the deck a single /BEGIN, at its start, and all its values in the "
                      "units that it gives.");
}

void ReadIncludeBeginHeader(FieldReader& fields, bool sets_version) {
  DeckReader& deck = fields.deck();
  Includefile_Begin& include = *fields.model().include_tree.FindInclude(deck.level().include_id);
  BeginCard& card = include.begin;
  const DeckFormat format = deck.format();

  if (format.version <= 44) {
    deck.line().TakeLineChars(format.narrow_width);
    include.name = card.run_name = Trim(deck.line().TakeLineChars(format.narrow_width));
    deck.ReadNextDeckLine();
    return;
  }

  deck.ReadNextDeckLine();
  if (!deck.AtCard()) return;
  include.name = card.run_name = TakeRunName(deck.line());
  deck.ReadNextDeckLine();
  if (!deck.AtCard()) return;
  card.version = fields.ReadIntField(kVersionWidth);
  if (sets_version && card.version != 0) deck.SetDeckVersion(card.version);
  card.run_number = fields.ReadIntField(deck.format().narrow_width);
  TellUnreadData(deck);
  deck.comments().Release();
  deck.ReadNextDeckLine();
  if (deck.format().version < kFirstVersionWithUnits) return;
  card.work_units = card.input_units = ReadUnits(deck, UnknownUnits::kReport);
  ReadUnits(deck, UnknownUnits::kIgnore);
}

}  // namespace quarion

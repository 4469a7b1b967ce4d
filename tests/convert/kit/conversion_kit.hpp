#pragma once

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/geometry.hpp"
#include "convert/driver/dyna_to_qrn.hpp"
#include "sdi/block/block_view.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {

/// *NODE cards of nodes 1 to `count` on two rows: node i at x = i mod 2, y = i / 2.
std::string NodesOnTwoRows(int count);

/// A block deck that an LS-DYNA deck may be converted beside, holding one of each kind that the
/// deck's cards may name by id: nodes 50 at (0, 0, 9), 51 at (1, 0, 9) and 52 at (0, 1, 9); part
/// 50; function 50; the set 50 of nodes 50 to 52; the fixed skew 50 at (10, 0, 0), its y axis along
/// the global y axis and its z axis along -x, so its x axis along z; the moving skew 60 from node
/// 50 toward node 52 along its x axis, node 51 in its x-y plane, so at the start its x axis along
/// the global y axis, its y axis along x and its z axis along -z; and box 50 from (0, 0, 0) to (1,
/// 1, 1).
std::string BlockDeckOfEachKind();
/// The block deck of each kind with the cards `more` before its /END.
std::string BlockDeckOfEachKind(std::string_view more);

/// The block deck of each kind with its function 50 moved by a /MOVE_FUNCT, scaled by 2 and 3 and
/// then shifted by 0.5 and 0.25, so that a card sees (0.5, 0.25) to (2.5, 3.25); and function 51,
/// which rises from (0, 0) to (1, 1) and falls to (2, 0.5), moved alike to (0.5, 0.25),
/// (2.5, 3.25) and (4.5, 1.75).
std::string BlockDeckOfMovedFunctions();

/// The block deck of each kind with /TABLE/1 60, of two rows, as a law reads its yield curves by
/// strain rate: at the rate 0.25, function 61, from (0, 2e8) to (0.5, 3e8), scaled by 1.5; at the
/// rate 4, function 62, from (0, 1e8) to (1, 4e8), its scale left blank, which is 1.
std::string BlockDeckOfATable();

/// An LS-DYNA deck beside a block model, converted as the starter has it converted: through the
/// exports, into their current model, from which the results are read. While it lives, any access
/// to an attribute that its descriptor lacks, or has with another type, fails the test unless the
/// key is a `Maybe`; this holds for the converter, for the exports and for the kit alike.
///
/// The exports have one current model, so only one `Model` may be converted at a time.
class Model : sdi::AccessObserver {
 public:
  /// `cards` go between *KEYWORD and *END; `files` are written beside the deck, by name. Without
  /// the text of a block deck, the block model is empty.
  explicit Model(const std::string& cards, const std::map<std::string, std::string>& files = {},
                 const std::string& block_deck = {});
  ~Model() override;

  /// Runs all passes. Fails the test if a reference then dangles, or an id occurs twice.
  Model& Convert();
  /// The same with a further deck, into the same block model. The starter converts each LS-DYNA
  /// include of a block deck in turn, so the model is read anew with every deck so far as its
  /// includes: edits made through `conversion()` in between are not kept.
  Model& ConvertAlso(const std::string& cards);
  /// What `Convert` checks: fails the test if a reference dangles, or an id occurs twice.
  void Check() const;
  /// The mapping report of the last conversion.
  std::string Report();
  /// For trying one operation by itself, or for reading the result. Before the first conversion
  /// its target is the block model by itself.
  sdiD2Q::Conversion& conversion();

  sdiD2Q::Target Find(std::string_view keyword, uint32_t id) {
    return conversion().FindTarget(keyword, id);
  }
  std::vector<sdiD2Q::Target> All(std::string_view keyword);
  /// The first entity that the last conversion made from the LS-DYNA one, or with id 0 from the
  /// first instance of a keyword that has no ids; invalid if none.
  sdiD2Q::Target ConvertedFrom(std::string_view keyword, uint32_t id);
  /// The ids that the starter is given for the element's nodes.
  sdiD2Q::IdList NodesOf(std::string_view keyword, uint32_t id);
  /// Of the conversion, less their base. The fields on the list of known dropped ones are told
  /// (200022) on every deck that gives them; those messages are left out here, so that a test
  /// sees what its deck is meant to give.
  std::vector<uint32_t> MessageNumbers() const;
  /// The same numbers, each with its text.
  std::vector<std::pair<uint32_t, std::string>> Messages() const;
  /// The same numbers, each with the name of the file and the line that the starter is given.
  std::vector<std::tuple<uint32_t, std::string, int>> MessagePlaces() const;
  /// The text that tells a deck without *CONTROL_UNITS which units it is taken in, which the
  /// other accessors leave out; empty if it was not told.
  std::string UnitsNotice() const;
  /// What the block deck's reader told of the block deck given, read before the LS-DYNA deck:
  /// each number with its text. A fixture's block deck is meant to give none.
  /// A test that reads them has said what it expects of them: otherwise the test fails when the
  /// Model ends if any of them is an error, since a fixture that the reader faults tests less than
  /// it seems to.
  const std::vector<std::pair<uint32_t, std::string>>& BlockReaderMessages() const {
    block_messages_seen_ = true;
    return block_messages_;
  }
  /// The numbers less those that tell of a field not converted (200022).
  std::vector<uint32_t> ErrorNumbers() const;
  /// The numbers of those told at warning level, not as errors.
  std::vector<uint32_t> WarningNumbers() const;
  /// The fields told as not converted, in the order told.
  std::vector<std::string> ToldFields() const;
  /// The keywords and fields that the decks give and that no converter read, once each.
  std::vector<std::pair<std::string, std::string>> UnreadFields() const;

 private:
  struct Replay;
  std::unique_ptr<Replay> ReplayConversions() const;
  /// Fails the test for each unread field that is not known to be dropped, and for each entity
  /// told as not converted twice, or told so and converted.
  void CheckUnreadFields() const;
  void OnAccessFault(const sdi::AccessFault& fault) override;
  void ReadDeck(const std::string& cards);
  /// The model that holds the result: the exports' once converted.
  sdi::SDIModelViewQuarionblk& target() const;

  ScratchDirectory directory_;
  std::string block_deck_;
  std::vector<std::pair<uint32_t, std::string>> block_messages_;
  /// The block reader's errors, each as its number and text, for the check when the Model ends.
  std::vector<std::string> block_errors_;
  mutable bool block_messages_seen_ = false;
  /// The decks converted so far, in order, by file name.
  std::vector<std::string> converted_;
  std::string deck_name_;
  std::unique_ptr<sdi::SDIModelViewDynakey> deck_;
  /// Before any conversion.
  std::unique_ptr<sdi::SDIModelViewQuarionblk> model_;
  std::unique_ptr<sdiD2Q::Conversion> conversion_;
  // The exports hold one model: a later Model's conversion takes it from this one.
  bool superseded_ = false;
  sdi::AccessObserver* observer_before_ = nullptr;
};

/// Matches an entity whose numbers, or the ids in its references, are these to nine digits. An
/// entity of the exports' model is read through the attribute exports.
testing::Matcher<const sdiD2Q::Fields&> HasValues(std::map<std::string, double> expected);

/// Whether the entity holds a value under this name at all, whatever the value is.
bool HasValue(const sdiD2Q::Fields& entity, const char* name);

/// Checks that a /SKEW/FIX, which holds its y and z axes and takes x as y × z, has orthogonal axes
/// and its x axis along `along`, whatever their lengths.
void ExpectRightHandedAlong(const sdiD2Q::Fields& skew, const sdiD2Q::Triple& along);

/// The messages that tell `id` as one that the deck lacks ("... 77, which does not exist"), each
/// with its number, line and text.
std::vector<std::tuple<uint32_t, int, std::string>> MessagesOfMissing(const Model& model,
                                                                      uint32_t id);

/// A card that names what the deck lacks: the one message that tells it, `told` among its text, at
/// the card's line, and `count` entities of keyword `made` in the model.
struct ToldAtItsCard {
  std::string card;
  uint32_t message;
  std::string told;
  std::string_view made;
  size_t count;
  /// Which line of `card` holds the field that the message names, at which it stands; 1 for the
  /// first line under the keyword.
  int card_line = 1;
};
/// Checks each case converted after `deck`, whose cards begin under its last line.
void ExpectEachToldAtItsCard(const std::string& deck, std::span<const ToldAtItsCard> cases);

/// A written set's clauses, each its kind, the flags it sets, its ids and its ranges:
/// "NODE opt_D 101-102".
std::vector<std::string> SetClauses(const sdiD2Q::Target& set);

/// The powers of mass, length and time of a quantity: {1, -1, -2} for a stress.
struct Dimension {
  int mass = 0, length = 0, time = 0;
};

/// A system of units of *CONTROL_UNITS and what a kilogram, a metre and a second are in it,
/// written from the units themselves, for the value tests of functions of a block deck in kg, m, s.
struct UnitRatios {
  const char* card;
  double mass, length, time;

  /// What one of a quantity of the dimension `of` in kg, m and s is in these units.
  double Of(Dimension of) const;
};
/// Two systems that tell apart what one confuses: the second has a time of 1 and a force not.
inline constexpr UnitRatios kOtherUnits[] = {{"mm,ms,kg", 1, 1e3, 1e3},
                                             {"mm,s,mtrc_ton", 1e-3, 1e3, 1}};

/// The points of a written function with the factors of its /MOVE_FUNCT applied, scale first.
std::vector<double> MovedPoints(const sdiD2Q::Target& function);

}  // namespace quarion::test

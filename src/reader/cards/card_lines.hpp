#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "descriptor/format/card.hpp"

namespace quarion {

class NOXPreObject;

/// Names that a view's field lines (`ModelViewRead::GetFieldLine`) take beside the attributes:
/// the card of the id cell, and the card of the first field that the reader refused.
inline constexpr std::string_view kIdFieldLine = "_ID_";
inline constexpr std::string_view kRefusedFieldLine = "_REFUSED_";

/// The line of each card of the instances whose cards stand on more than one line, so that a
/// message about a field stands at the line of the card that holds it. An instance keeps its own
/// first line (`NOXPreObject::GetLine`); an instance of one line, as most are, costs nothing here.
///
/// A reader notes the first line of each card while it reads an instance (`Note`), then keeps the
/// notes for the instance or drops them (`Keep`), once the instance has its place in the read
/// order, which rises from one kept instance to the next. The rows of a card list on lines that
/// follow one another are noted once. The cards are those of the format that read the instance,
/// which lives as long as the configuration.
class CardLines {
 public:
  /// Drops the notes of the instance being read.
  void Begin() {
    notes_.clear();
    continued_.clear();
    shifts_.clear();
  }
  /// The card, of the row `row` (-1 outside card lists), begins at `line`.
  void Note(const Card& card, int row, std::uint32_t line) {
    if (line == 0) return;
    if (!notes_.empty()) {
      const Entry& last = notes_.back();
      // A card read again from its line, or the next row of a list on the next line.
      if (last.line == line && last.card == &card) return;
      if (last.card == &card && !last.several && row > last.row &&
          static_cast<std::int64_t>(line) - last.line == row - last.row) {
        if (continued_.empty() || continued_.back() != notes_.size() - 1)
          continued_.push_back(notes_.size() - 1);
        return;
      }
    }
    notes_.push_back({&card, row, line, 0});
  }
  /// The card is left out of the instance being read: the deck gives it no line, and none of its
  /// fields. Noted as a card of no line, which `LineOf` finds as none.
  void NoteLeftOut(const Card& card) { notes_.push_back({&card, -1, 0, 0}); }
  /// The line `line` of a free list holds `count` of its rows from `first_row`. A line of one row
  /// is noted as `Note` does, so that the lines of a list of one row a line cost one note; a line
  /// of several rows costs one.
  void NoteRows(const Card& card, int first_row, int count, std::uint32_t line);
  /// Where an object list's line holds ids of both its lists: the rows of its second list are
  /// noted from `kSecondListRows`, apart from those of its first, and each list's rows on a line
  /// get a note of their own.
  static constexpr int kSecondListRows = 1 << 30;
  void NoteListRows(const Card& card, int first_row, std::uint32_t line);
  /// The row `row` of the object list of `card` stands `shift` places beyond its distance from
  /// the first row of its line: entries before it there held no id (a blank, a 0), or the line
  /// began the list past its first columns. A line without such entries costs nothing.
  void NoteShift(const Card& card, int row, int shift) {
    if (shift != 0) shifts_.push_back({&card, row, shift});
  }
  /// Keeps the notes for `instance`, whose first line they followed, but those of cards on that
  /// line: nothing where every card stands there. A list whose first row stands there keeps it
  /// where later rows follow on the next lines.
  void Keep(const NOXPreObject& instance, std::uint32_t first_line);

  /// The line of the card that holds the field `ikeyword` of `instance`, at `row` of an array
  /// (-1 for its first row or a scalar); 0 where no note of the instance tells it, as for a field
  /// of the instance's first line.
  std::uint32_t LineOf(const NOXPreObject& instance, int ikeyword, int row = -1) const;
  /// Whether the card that holds the field `ikeyword` of `instance` was left out (NoteLeftOut).
  bool IsLeftOut(const NOXPreObject& instance, int ikeyword) const;
  /// The place on its line of the value at `row` of the list of the field `ikeyword` of
  /// `instance`, as the columns of the line's first value are place 0: 2 for the third value of a
  /// line of a set. A row of no note stands on the instance's first line, where the list begins.
  /// -1 for no row, or one that a card of another layout read.
  int PlaceOf(const NOXPreObject& instance, int ikeyword, int row) const;
  /// The line of the card that holds the instance's id; 0 as for `LineOf`.
  std::uint32_t IdLineOf(const NOXPreObject& instance) const;

  /// Of an instance with a field the reader refused (`NOXPreObject::HasRefusedField`), the line of
  /// the card that holds the first such field, once the instance has its read order; few are.
  void KeepRefusedLine(const NOXPreObject& instance, std::uint32_t line);
  /// That line; 0 where none was kept.
  std::uint32_t RefusedLineOf(const NOXPreObject& instance) const;

  /// The same for the instances of a read that gives them no place in a read order, as a block
  /// deck's: they are found by their address, which stays while the model holds them. Keeping
  /// the notes of an instance at an address replaces those of any instance before it there.
  void KeepAt(const NOXPreObject& instance, std::uint32_t first_line) {
    KeepFrom(instance, first_line, 0);
  }

  /// Where the notes of a sub-object, read within the instance that holds it, begin.
  struct Mark {
    std::size_t notes;
    std::size_t continued;
  };
  Mark Nested() const { return {notes_.size(), continued_.size()}; }
  /// Keeps the notes made since `mark` for the sub-object `part`, found by its address as those of
  /// `KeepAt` are, and takes them from those of the instance being read.
  void KeepNestedAt(const NOXPreObject& part, std::uint32_t first_line, Mark mark) {
    KeepFrom(part, first_line, mark.notes);
    notes_.resize(mark.notes);
    continued_.resize(mark.continued);
  }
  std::uint32_t LineAt(const NOXPreObject& instance, int ikeyword, int row = -1) const;

 private:
  struct Entry {
    const Card* card;
    std::int32_t row;
    std::uint32_t line : 31;
    /// The line holds the rows from `row` up to the next note's: it begins no run of lines.
    std::uint32_t several : 1;
  };
  /// The notes of one instance, from `first` of `kept_` up to the next span's.
  struct Span {
    std::uint32_t read_order;
    std::uint32_t first;
    /// The instance's first line when kept: an instance of the same place made since has another,
    /// or is told at its own.
    std::uint32_t first_line;
  };

  /// `KeepAt` of the notes from `first_note`.
  void KeepFrom(const NOXPreObject& instance, std::uint32_t first_line, std::size_t first_note);
  /// The line of the note for `ikeyword` and `row` among the notes of `span`, which end at `end`.
  std::uint32_t LineIn(const Span& span, std::size_t end, int ikeyword, int row) const;

  /// Whether the note is kept: a note of the first line is needed only where the rows of a list
  /// on the lines after it are noted by it.
  bool IsKept(std::size_t note, std::uint32_t first_line) const;

  /// A row of an object list off its place (`NoteShift`).
  struct Shift {
    const Card* card;
    std::int32_t row;
    std::int32_t shift;
  };
  struct KeptShift {
    std::uint32_t read_order;
    Shift shift;
  };

  std::vector<Entry> notes_;
  /// Of the instance being read.
  std::vector<Shift> shifts_;
  /// By rising read order, and by rising row within an instance's.
  std::vector<KeptShift> kept_shifts_;
  /// The notes of `notes_` that rows on the lines after theirs were noted by, in rising order.
  std::vector<std::size_t> continued_;
  /// By rising read order: the instance's read order and its refused card's line.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> refused_lines_;
  std::vector<Entry> kept_;
  /// By rising read order.
  std::vector<Span> spans_;
  /// By address: the notes of each span are `count` entries of `kept_` from its `first`.
  struct PlacedSpan {
    Span span;
    std::uint32_t count;
  };
  boost::unordered_flat_map<const NOXPreObject*, PlacedSpan> by_address_;
};

}  // namespace quarion

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "descriptor/format/card.hpp"
#include "reader/cards/card_line.hpp"
#include "reader/cards/card_lines.hpp"
#include "reader/cards/card_target.hpp"
#include "reader/cards/read_context.hpp"
#include "reader/cards/read_messages.hpp"
#include "reader/cards/syntax_infos.hpp"

namespace quarion {

/// How the reading of a card ended. Only after `kRead` does the walk over the cards go on.
enum class CardStatus {
  kRead,
  kKeywordEnded,  ///< The keyword has no line for this card.
  kAbandoned,     ///< The card did not read. That was reported, or the keyword was deferred.
  kFailed,        ///< The card did not read, and the keyword's reading counts as failed.
};

/// What a field held. One that does not convert is reported, is refused and reads as 0; a cell
/// leaves the attribute of a refused field as it was, at its default.
template <typename T>
struct FieldValue {
  T value = 0;
  bool empty = false;
  bool refused = false;
};

/// "&name" or "-&name" in a field. The name is a view into the field.
struct ParameterReference {
  std::string_view name;
  bool negated = false;
  /// The reference is only a part of the field's text.
  bool embedded = false;
  /// Which definition of the name was in force where the field stands: how many earlier ones a
  /// later definition had replaced by then; the latest for a name not defined yet.
  uint16_t definition = ParameterBindings::kLatestDefinition;
  /// That of a field that names `parameter` here, null for a name not defined yet.
  static uint16_t DefinitionOf(const Parameter* parameter) {
    if (!parameter) return ParameterBindings::kLatestDefinition;
    // Past so many definitions of one name, the fields take the last that is counted.
    return static_cast<uint16_t>(std::min<std::size_t>(parameter->replaced.size(),
                                                       ParameterBindings::kLatestDefinition - 1));
  }
};

/// The name under which an instance keeps the parameter of its id: "-&NAME" as "-NAME", whose
/// id is the opposite of the value.
inline std::string IdParameterName(const ParameterReference& reference) {
  return reference.negated ? "-" + std::string(reference.name) : std::string(reference.name);
}

/// Reads the card lines of one keyword into its instance, as the cards and cells of the keyword's
/// descriptor say. It knows neither deck format: their readers derive from it and give it a syntax.
///
/// It takes lines from the context, reports there, and leaves it before the first line that is not
/// the keyword's. The context and the syntax must outlive it.
///
/// With the deferral option a keyword is read at most twice. When a first reading meets a parameter
/// or an entity that is not known yet it stops without a message, and `IsDeferred` asks the caller
/// to drop the instance and come back after the deck. Without the option an unknown parameter reads
/// as 0 and is recorded on the instance, for the deck reader to fill in later.
class NOXIDataReader {
 public:
  NOXIDataReader(NOXIReadContext& context, const ISyntaxInfos& syntax, int line_length,
                 int mode = 0);
  NOXIDataReader(const NOXIDataReader&) = delete;
  NOXIDataReader& operator=(const NOXIDataReader&) = delete;
  virtual ~NOXIDataReader() = default;

  int line_length() const { return line_length_; }
  void SetLineLength(int length) { line_length_ = length; }
  /// Whether data past the last column of a fixed-format card is told with the data behind its
  /// last field, rather than being no data.
  void SetTellsDataPastLine(bool tells) { tells_data_past_line_ = tells; }
  /// The cells of a list that a deck leaves blank stay unset, rather than 0: their numbers hold
  /// the unset marker, which a deck written again leaves blank.
  void SetMarksBlankCells(bool marks) { marks_blank_cells_ = marks; }
  /// Whether a number field that holds 0, written or given by a parameter, takes the field's
  /// default other than 0, as a blank one does; the descriptor's ZERO_MEANINGS keep their 0.
  void SetZeroReadsAsBlank(bool reads) { zero_reads_as_blank_ = reads; }
  /// The input version code that chooses the file formats of sub-objects.
  int version() const { return version_; }
  void SetVersion(int version) { version_ = version; }

  /// Where the first line of each card read is noted, for the messages about its fields; null
  /// for none. It must outlive the reading.
  void SetCardLines(CardLines* lines) { card_lines_ = lines; }

  void SetDeferralOption(bool defer) { deferral_option_ = defer; }
  /// Whether cards that an instance leaves out at its end take their defaults without a message,
  /// as an LS-DYNA deck's may, once a card of the instance was read.
  void SetTrailingCardsOptional(bool optional) { trailing_cards_optional_ = optional; }
  /// Clears the deferral and says which reading comes.
  void BeginKeyword(bool second_reading);
  bool IsDeferred() const { return deferred_; }
  /// Whether an id cell was refused since the last call: its instance is to make nothing, since
  /// an id 0 or a clipped one would name another entity.
  bool TakeRefusedId() { return std::exchange(refused_id_, false); }
  /// Whether a field of the instance was refused since the last call, as an error told at it: a
  /// value that does not convert, a negative id, text behind a number, a parameter without a
  /// value. The field keeps its default, which is not what the deck means. An entry that a list
  /// leaves out counts not: the list holds the others.
  bool TakeRefusedField() {
    refused_field_line_ = 0;
    return std::exchange(refused_field_, false);
  }
  /// The line of the card that holds the first field refused since the last `TakeRefusedField`,
  /// where a message about the instance sends the analyst; 0 when none or unknown.
  std::uint32_t RefusedFieldLine() const { return refused_field_line_; }

  /// Reads the cards from `first_card` on, the first of them from `start_column` of its line.
  /// What was read stays in the instance whatever happens. A bad card is reported here and ends
  /// the keyword; the result is false only for `CardStatus::kFailed`.
  bool ReadFileFormat(const FileFormat& format, NOXPreObject& instance, KdModelFactory_t* factory,
                      const IDescriptor& descriptor, std::size_t first_card = 0,
                      int start_column = 0);

  // ---- Single steps, for deck readers that walk some cards themselves

  /// Makes `instance` the one that the following calls fill. The factory may be null.
  void SetCurrentObject(const FileFormat& format, NOXPreObject& instance, KdModelFactory_t* factory,
                        const IDescriptor& descriptor);
  /// Reads a card of any kind, and reports or defers when that fails. After a NO_END card the next
  /// card goes on in the same line.
  CardStatus ReadCard(const Card& card, int row = kNoRow);
  /// Reads the COMMENT, CARD or HEADER card at `index` of the current format and advances the
  /// index. Any other card is `kFailed`; a failure is not reported.
  CardStatus ReadCardAt(std::size_t& index, int start_column = 0);
  /// Reads one cell at the line's column and moves that on. Only in a CARD do fields that should be
  /// blank give warnings.
  bool ReadCell(CardLine& line, const Cell& cell, int row = kNoRow, bool in_card = false);

  /// The next line that is no comment, valid until the next read.
  std::optional<std::string_view> NextDataLine();

  // ---- Fields. `conversion` is the letter of the cell's format; when that is not an integer's,
  // the field is read as a real and truncated.

  FieldValue<int> ReadFieldInt(Field field, char conversion = 'd');
  FieldValue<std::uint32_t> ReadFieldUInt(Field field, char conversion = 'u');
  /// Reports a negative id.
  FieldValue<std::uint32_t> ReadFieldId(Field field, char conversion = 'u');
  FieldValue<double> ReadFieldReal(Field field);

  /// The reference that the field holds, unless the current keyword is flagged NO_PARAMETERS.
  virtual std::optional<ParameterReference> ReadParameterField(Field field);

  /// The columns that a field of a declared, positive width takes.
  virtual int EffectiveFieldWidth(int width, int line_length) const;

  /// The value of an inline expression, and the parameter that carries it. A value that is not
  /// known yet is filled in after the read from what `parameter` names then.
  struct InlineValue {
    std::optional<double> value;
    std::string parameter;
  };

 protected:
  /// A new reader of the same class, context, syntax, line length and mode.
  virtual std::unique_ptr<NOXIDataReader> Clone() const;
  /// The text with its references replaced by their values, in formats that do that; nothing when
  /// one of them has no value.
  virtual std::optional<std::string> SubstituteParameters(std::string_view text);

  /// The value of a field written "<expression>", `expression` being what follows the '<', and
  /// the name of the parameter that carries it; nothing in formats that have no such fields.
  virtual std::optional<InlineValue> EvaluateInlineExpression(std::string_view /*expression*/,
                                                              bool /*integer*/) {
    return std::nullopt;
  }

  /// Told of a number field that holds more than its number, such as "7.85x-6" or "210 0.3":
  /// `name` is the field's, `text` all that it holds, `ignored` the text after the number, which
  /// the value leaves out. Each format tells it in its own way; the base says nothing. Answers
  /// whether the field is refused, as an error, rather than read as its number.
  virtual bool OnTextAfterNumber(std::string_view /*name*/, std::string_view /*text*/,
                                 std::string_view /*ignored*/, bool /*is_real*/) {
    return false;
  }
  /// Told of a number field that holds text and no number at all, such as "abc", or a number
  /// beyond what the field can hold, such as "3000000000" or "1e309", which `cause` then says:
  /// the same fault as text behind a number, which each format tells under the same message.
  /// Answers whether it was told; if not, the reader's own message tells it.
  virtual bool OnTextForNumber(std::string_view /*name*/, std::string_view /*text*/,
                               std::string_view /*cause*/, bool /*is_real*/) {
    return false;
  }
  /// Told of a number field that names a parameter which is not defined, on the keyword's last
  /// reading: `name` is the parameter's, `field` the field's as messages name it. Answers whether
  /// it was told; if not, the reader's own message tells it.
  virtual bool OnUnknownParameter(std::string_view /*name*/, std::string_view /*field*/) {
    return false;
  }
  /// Told of an instance's id field that is blank, or holds 0 or a negative `value`, which no id
  /// is: `name` is the field's, `value` is empty for a blank one. Answers whether the instance is
  /// refused for it, as one whose id is refused.
  virtual bool OnBlankId(std::string_view /*name*/, std::optional<std::int64_t> /*value*/) {
    return false;
  }
  /// Told of a card of the instance that the keyword's end leaves out, and that is read as a
  /// blank one: `zeros` names its reals that no default gives, which are 0 then, of `instance`.
  /// The base says nothing.
  virtual void OnLeftOutCard(std::span<const std::string> /*zeros*/,
                             const NOXPreObject& /*instance*/) {}
  /// Told of a line of numbers that has commas and yet aligns some of its fields in columns, as
  /// "         5                   1.5,2.0" does: its fields are those between blanks and commas,
  /// which need not be the columns meant. The base says nothing.
  virtual void OnMixedLine(std::string_view /*line*/) {}
  /// Told once for a free line on which a blank, not a comma, parts two fields, as in
  /// "1,7.8e-9 2,0.3": `name` is the field that takes the value behind the blank, `text` what
  /// stands between the commas around it. The values are read as the blanks part them. The base
  /// says nothing.
  virtual void OnFieldPartedByBlank(std::string_view /*name*/, std::string_view /*text*/) {}
  /// Told of a line of fixed columns that runs past the `length` columns its card is read to, when
  /// the reader does not tell the data there itself (SetTellsDataPastLine): the format decides
  /// what of `line` past `length` is data; `field` is the deck's name of the field that ends at
  /// `length`, whose value such data may be the rest of (empty where unknown). The base says
  /// nothing.
  virtual void OnLinePastCard(std::string_view /*line*/, std::size_t /*length*/,
                              std::string_view /*field*/) {}
  /// Tells `text`, a warning about data that a card of `keyword` holds where no field takes it
  /// (`what` says which). A format whose keywords may repeat the fault on many cards may count
  /// them; the base tells each at once.
  virtual void OnUnexpectedData(ReadText what, std::string_view keyword, const std::string& text);
  /// Tells `text`, the error of an instance of `keyword` whose cards end before the descriptor's
  /// needed ones; counted as `OnUnexpectedData` is.
  virtual void OnIncompleteKeyword(std::string_view keyword, const std::string& text);
  /// The id that the instance takes in the model, where the read moves it by an offset after
  /// reading it: the messages name both. Its own by default.
  virtual std::uint32_t ModelIdOf(const NOXPreObject& instance) const;
  /// What the reader's own message of a refused field adds about the instance that holds it,
  /// where the format leaves that instance out; nothing where the field keeps its default.
  virtual std::string_view RefusedFieldConsequence() const { return {}; }
  /// Of a reader of one row of another instance's cards (a sub-object) that names an element or
  /// a set, what its refused field leaves out: the element's, or the set's, rows of the card; the
  /// card keeps its others. Empty for any other reader.
  std::string_view RowConsequence() const { return row_consequence_; }

  /// Whether the current keyword's fields may name parameters.
  bool AllowsParameters();
  /// The parameter that `name` means in the current keyword; null when there is none yet.
  const Parameter* FindParameter(std::string_view name) const {
    return target_ ? target_->FindParameter(name) : nullptr;
  }

  /// The number that the current instance holds in attribute `skeyword` (its default when the
  /// deck gave none, an id for a reference); 0 where the descriptor lacks it or none is read.
  double CurrentNumber(std::string_view skeyword) const;

  /// The include of the current instance, in which its fields name parameters.
  std::uint32_t current_include_id() const {
    return target_ ? target_->instance().GetIncludeId() : 0;
  }
  /// The id of the current instance as far as its cards are read: 0 before its id field, or for a
  /// keyword whose instances have none.
  std::uint32_t current_instance_id() const { return target_ ? target_->instance().GetId() : 0; }
  /// The id that a message names the current field's entity by: the instance's own, or, for a
  /// keyword whose cards are rows of a table of its own kind (*ELEMENT_MASS), the id of the row
  /// that the field stands on, as far as it is read. 0 when there is neither.
  std::uint32_t current_named_id() const;
  /// Of a sub-object reader: its row as the deck knows it, by the card that lists it and the
  /// element or set that the row is for ("*INITIAL_STRESS_SHELL for element 7").
  std::string RowName() const;
  /// The same id as the model gives it (`ModelIdOf`): a sub-model's offsets applied.
  std::uint32_t current_model_id() const { return target_ ? ModelIdOf(target_->instance()) : 0; }
  /// Whether the field being read is an entry of a list of ids, which a refused one leaves.
  bool reads_list_entry() const { return reads_list_entry_; }
  NOXIReadContext& context() const { return context_; }
  const ISyntaxInfos& syntax() const { return syntax_; }
  int mode() const { return mode_; }

 private:
  /// A number from a field, written there or taken from a parameter.
  struct Number : FieldValue<double> {
    std::optional<ParameterReference> reference;
    bool unresolved = false;  ///< The cell fails.
    /// The reference's value is not known yet: it is filled in after the read.
    bool later = false;
  };
  struct RowRange {
    std::int64_t first = 0;
    std::int64_t end = 0;
  };
  /// How far a CELL_LIST cell has filled its array over the rows of a card list.
  struct ArrayProgress {
    int ikeyword = 0;
    int row = kNoRow;
    RowRange elements;
  };
  struct IdList;
  struct SubobjectKind;
  struct Subobject;

  // data_reader.cpp: the walk over the cards, and the cards of one line.
  CardStatus DispatchCard(const Card& card, int row);
  CardStatus ReadCardSequence(std::span<const Card> cards, int row);
  CardStatus ReadCards(const Card& card, int row);
  CardStatus ReadCardCells(const Card& card, std::string_view text, std::size_t start, int row);
  CardStatus ReadBlankCard();
  bool ReadCommentCard(const Card& card, int row);
  bool ReadHeaderCard(const Card& card, int row);
  void ReadHeaderCell(CardLine& line, const Cell& cell, std::string_view next_literal, int row);
  void CheckUnreadData(const Card& card, const CardLine& line, std::string_view text);
  /// Of a list's last line, on which no other card goes on: tells the values past the list's
  /// last cell, which a count from another field leaves unread.
  void CheckUnreadListData(const CardLine& line);
  /// Of a list's line of `card`, which is read up to its last column whatever its cells take:
  /// tells the data past that column, when the reader tells such data.
  void CheckDataPastLine(const Card& card, const CardLine& line, std::string_view text);
  /// The deck's name of the field of a line of the list `card` whose columns end at `column`:
  /// "NID8" of *SET_NODE_LIST at 80. Looked up only for a message; empty where none is known.
  std::string ListFieldEndingAt(const Card& card, std::size_t column) const;
  /// The same of the field read last on a card's line (`last_read_`).
  std::string LastReadFieldLabel() const;
  void ReportFailedCard();
  void ReportIncompleteKeyword();
  void CheckIdOfLeftOutCards(const Card& card);
  /// The labels of the card's reals that no default gives, which a left-out card leaves 0.
  void AddLeftOutZeros(const Card& card, std::vector<std::string>& zeros) const;
  CardStatus ReadLeftOutCard(const Card& card, std::size_t start, int row);
  void ReportUnexpected(ReadText text, std::string_view data);
  std::optional<std::string_view> NextKeywordDataLine();
  std::size_t TakeSharedColumn();
  bool IsFreeFormatLine(std::string_view text) const;
  bool HasLoneTextCell(const Card& card) const;
  bool HoldsOnlyNumbers(const Card& card) const;
  CardLine MakeLine(std::string_view text, bool may_be_free = true) const;
  CardLine MakeCardLine(const Card& card, std::string_view text, std::size_t start) const;
  void SkipContinuationMark(CardLine& line) const;
  int FieldWidth(const FieldFormat& format) const;
  int GetCellWidth(const Cell& cell) const;

  // field_readers.cpp: numbers, texts and parameter references.
  FieldValue<std::int64_t> ReadWholeNumber(Field field, std::int64_t highest);
  /// A field whose format is a real's, read into an integer attribute.
  FieldValue<std::int64_t> ReadRealAsWhole(Field field, std::int64_t highest);
  void ReportBadField(ReadText text, Field field);
  /// A field of the instance is refused: the first one's card line is kept.
  [[gnu::cold]] void NoteRefusedField() {
    if (!refused_field_) refused_field_line_ = CardLineNumber();
    refused_field_ = true;
  }
  /// How the messages name the field being read: by the label that its card's comment line gives
  /// `cell`, the deck's own name, or else by `name`.
  struct FieldNaming {
    const Cell* cell = nullptr;
    std::string_view name;
    /// The row of a card list that the field stands on; kNoRow outside one.
    int row = kNoRow;
  };
  /// Names the deck's field in what ReportBadField and CheckTextAfterNumber tell while it lives.
  class NamedField {
   public:
    NamedField(NOXIDataReader& reader, const Cell* cell, std::string_view name, int row = kNoRow)
        : reader_(reader), outer_(std::exchange(reader.field_naming_, {cell, name, row})) {}
    NamedField(const NamedField&) = delete;
    NamedField& operator=(const NamedField&) = delete;
    ~NamedField() { reader_.field_naming_ = outer_; }

   private:
    NOXIDataReader& reader_;
    FieldNaming outer_;
  };
  /// The name of the field that a NamedField gives, looked up only for a message.
  std::string CurrentFieldName() const;
  /// Its deck's name alone, without the entity: "TDEL".
  std::string FieldLabel(const FieldNaming& naming, int list_position) const;
  Field ReadFieldString(CardLine& line, const Cell& cell) const;
  FieldValue<double> ConvertField(Field field, ValueType type, char conversion);
  Number ReadNumber(Field field, ValueType type, char conversion);
  void RecordReference(const ParameterReference& reference, const Attribute& attribute, int row);
  /// The line of the card being read, for a message told once the whole deck is read; 0 unknown.
  std::uint32_t CardLineNumber() const;
  /// The same for the card of an id cell: 0 for the keyword line, which the instance keeps.
  std::uint32_t IdLineNumber() const;
  bool DeferIfPossible();

  // value_cells.cpp: the cells that hold attributes.
  bool ReadPairCell(CardLine& line, const Cell& cell, int row);
  /// `name` is the field's, when it is not the attribute's own.
  bool ReadValueCell(CardLine& line, const Cell& cell, int row, std::string_view name = {});
  /// Whether a 0 of the attribute reads as its blank (SetZeroReadsAsBlank).
  bool TakesDefaultForZero(const Attribute& attribute) const;
  /// Whether the field was refused for what it holds behind its number.
  bool CheckTextAfterNumber(Field field, bool is_real);
  /// Tells the field `text`, which holds `rest` behind its number, and notes a refusal.
  [[gnu::noinline]] bool TellTextAfterNumber(std::string_view text, std::string_view rest,
                                             bool is_real);
  bool ReadTextValue(Field field, const Attribute& attribute, int row);
  bool ReadCellOfKind(CardLine& line, const Cell& cell, int row, bool in_card);
  [[gnu::cold, gnu::noinline]] void TellFieldPartedByBlank(const CardLine& line, const Cell& cell);
  /// Of a field that `cell`, or else `name`, names.
  [[gnu::cold, gnu::noinline]] void TellFieldPartedByBlank(const CardLine& line, const Cell* cell,
                                                           std::string_view name);
  void ReadIdCell(CardLine& line, const Cell& cell);
  std::uint32_t CheckedId(double value, Field field);
  bool ReadScalarOrObjectCell(CardLine& line, const Cell& cell, int row);
  void StoreScalarOrObject(std::uint32_t object_id, const Cell& cell, int row);
  bool ReadFlaggedObjectCell(CardLine& line, const Cell& cell, int row);
  bool ReadScalarOrStringCell(CardLine& line, const Cell& cell, int row);
  bool ReadArrayCell(CardLine& line, const Cell& cell, int row);
  RowRange ElementsOfRow(const Attribute& array, int row);

  // coded_cells.cpp: literals, and the cells whose field is a small language of its own.
  bool ReadTextCell(CardLine& line, const Cell& cell, bool in_card);
  void ReadBlankCell(CardLine& line, const Cell& cell, bool in_card);
  void ReadDirectionCell(CardLine& line, const Cell& cell, int row);
  void ReadDigitsCell(CardLine& line, const Cell& cell, int row);
  bool ReadOptionsCell(CardLine& line, const Cell& cell);

  // list_cards.cpp: LIST, CELL_LIST and the sizing of arrays.
  bool ReadListCard(const Card& card, int row);
  bool ReadCellListCard(const Card& card, int row);
  bool ReadCellListRows(CardLine line, const Card& card, RowRange rows);
  RowRange RangeOfMatrixRow(const Attribute& matrix, int row) const;
  CardLine ListLine(const Card& card, std::string_view text, int width) const;
  void SkipOffset(CardLine& line, const Card& card) const;
  void SizeListArrays(const Card& card, int count);
  void SizeCellArray(const Cell& cell, int count);
  const Attribute* MultiDimensionalFirstCell(const Card& card) const;
  int ListLineWidth(const Card& card) const;
  bool DataCanHold(std::int64_t count);

  // free_cell_list.cpp
  bool ReadFreeCellListCard(const Card& card);
  bool ReadFreeCellListLines(const Card& card, int line_limit, bool test_lines, int& rows);
  bool ReadFreeCellListRow(CardLine& line, const Card& card, int row);
  bool ContinuesCellList(const Card& card, std::string_view text);
  int CountRemainingCardLines(const Card& card, bool& uncountable) const;
  bool CountLinesAfter(std::span<const Card> cards, const Card& card, int& lines,
                       bool& uncountable) const;
  int CountCardLines(const Card& card, bool& uncountable) const;

  // card_list.cpp
  CardStatus ReadCardList(const Card& card);
  int CountCardListRows(const Card& card);
  int CountDataLines(std::span<const std::string> end_markers);
  void SetListLength(const Card& list, int rows);

  // object_list.cpp
  bool ReadObjectListCard(const Card& card);
  bool ReadObjectListItem(Field field, IdList& first, IdList& second);

  // subobjects.cpp
  bool ReadSubobjectsCard(const Card& card);
  bool NextLineStartsCard(const FileFormat& format);
  /// The line number of the next data line of the keyword, without reading it; 0 for none.
  std::uint32_t NextDataLineNumber();
  bool EndsKeyword(const Card& card) const;
  bool ReadSubobjectList(const SubobjectKind& kind, const Card& card);
  Subobject ReadSubobject(const SubobjectKind& kind);
  /// Whether a card of the instance itself, not of a row, that the keyword's end leaves out is
  /// read as a blank one, as the keyword's first card may be. A blank id is told as such: a
  /// *PART of a title alone makes no part.
  bool LeavesOutTrailingCards(int row) const { return trailing_cards_optional_ && row == kNoRow; }

  NOXIReadContext& context_;
  const ISyntaxInfos& syntax_;
  int line_length_;
  bool tells_data_past_line_ = false;
  bool marks_blank_cells_ = false;
  bool zero_reads_as_blank_ = false;
  int mode_;
  int version_ = 0;
  bool deferral_option_ = false;
  bool second_reading_ = false;
  bool deferred_ = false;
  /// A missing card is no error: the list that it is in has a length that is only an upper limit.
  bool quiet_ = false;
  bool trailing_cards_optional_ = false;
  bool is_subobject_reader_ = false;
  /// Of a sub-object reader: the deck's name of the instance whose row it reads, which the
  /// messages name, with the row's element or set, in place of the row's own kind.
  std::string owner_name_;
  /// Whether the instance's cards were told to end early.
  bool incomplete_told_ = false;
  /// Of a sub-object reader: the attribute of the element or set that its row is for; 0 for none.
  int row_subject_ = 0;
  /// Of a sub-object reader whose row names an element or a set: as `RowConsequence`.
  std::string_view row_consequence_;
  /// Another sub-object may follow, so the lines up to the next keyword are not all this one's.
  bool in_subobject_list_ = false;
  /// In a keyword line, where a field ends at the slash before the next word.
  bool in_header_ = false;
  /// The field being read, for the messages about it.
  FieldNaming field_naming_;
  /// The cell whose field a card's line gave last, with its row and, of a list, the place on the
  /// line of its last value: what names the value that the card's last column may cut.
  struct LastRead {
    const Cell* cell = nullptr;
    int row = kNoRow;
    int position = -1;
  };
  LastRead last_read_;
  /// The place on its line of the last value that a list cell read; -1 past its first line.
  int last_list_position_ = -1;
  /// Of a list that runs over the line, the place on it of the value being read: its label is the
  /// field's name. -1 outside such a list.
  int list_position_ = -1;
  /// Of a list of ids, the place on its line of the id being read, which names it as the deck's
  /// label of those columns does; -1 outside one.
  int id_list_place_ = -1;
  bool refused_id_ = false;
  /// The card sequences being read, outermost first, each with the place of its card being read:
  /// what stands behind a card that the keyword leaves out.
  std::vector<std::pair<std::span<const Card>, std::size_t>> sequences_;
  bool refused_field_ = false;
  bool reads_list_entry_ = false;
  std::uint32_t refused_field_line_ = 0;
  CardLines* card_lines_ = nullptr;
  /// The card whose first line is yet to be noted, and its row.
  const Card* card_to_note_ = nullptr;
  int row_to_note_ = kNoRow;

  // Of the current instance.
  std::optional<CardTarget> target_;
  const FileFormat* format_ = nullptr;
  std::optional<bool> allows_parameters_;
  /// Where the next card starts in the line that a NO_END card has given back.
  std::size_t shared_column_ = 0;
  std::vector<ArrayProgress> array_progress_;
  /// The carriers of the inline expressions read, which the references name. A reader is made for
  /// each keyword and most read none, so the empty list costs no allocation.
  std::forward_list<std::string> inline_parameters_;
};

/// The entity as the deck gives it, "/PROP/TYPE1 3 (sheet)", so that the analyst finds its card
/// among those around it. Empty for an instance without a keyword. Where an include's offset
/// gives it another id in the model, `model_id`, it is named by that one and by the id its card
/// writes, as the conversion's messages name it: "*PART 156 (door, 56 as written, moved by the
/// offset 100)".
std::string NameInDeck(const NOXPreObject& instance, std::uint32_t model_id = 0);

/// `keyword` and `written`, the id its card writes, with `title`; by `model_id` and `written` as
/// above where the two differ.
std::string NameWithModelId(std::string_view keyword, std::uint32_t written, std::uint32_t model_id,
                            std::string_view title = {});

}  // namespace quarion

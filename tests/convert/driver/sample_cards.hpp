#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "descriptor/model/fwd.hpp"
#include "reader/instance/pre_object.hpp"
#include "writer/kit/card_walker.hpp"
#include "writer/model_scanner.hpp"
#include "writer/written_keyword.hpp"

namespace quarion::test {

/// One value field of a keyword's cards: an attribute, and its row in a list (`kNoRow` outside).
struct SampleField {
  int ikeyword = 0;
  int row = -1;
  std::string name;
  /// What the field holds, as its descriptor types it.
  enum class Kind { kReal, kInteger, kFlag, kReference, kText } kind = Kind::kReal;
  /// The attributes that give an array its lengths; none outside an array.
  std::vector<std::string> lengths = {};
};

/// An LS-DYNA keyword instance made up from its descriptor's cards, with a legal value other than
/// its default in every field: a reference names entity 1 of its kind, a flag is set, an integer
/// that a condition of the cards tests takes a value that the condition names, any other integer
/// its default plus one, and each real a value of its own. `Text` gives its cards, without the
/// keyword line; `With` the same cards with one field given another legal value (a reference
/// names entity 2, a flag is cleared, an integer or a real changes), or nothing where the field
/// has no other.
class SampleCards final : private CardWalker {
 public:
  /// `keyword` is the form to sample: its options, where one descriptor holds several forms, set
  /// the flags that its header reads, which are not fields.
  /// `chosen` gives some fields, by attribute, the values to hold instead; `chosen_rows` gives
  /// them to single rows of a list, by attribute and row, before `chosen`.
  /// With `curves`, a field that may hold a value or name a curve (a negative number on the card)
  /// names curve 1, and its change curve 2. `chosen_texts` gives text fields their words, by
  /// attribute and row (every row where the row is negative).
  SampleCards(const KdDescriptor_t& descriptor, const FileFormat& format, std::string_view keyword,
              unsigned id, std::map<int, double> chosen = {},
              std::map<std::pair<int, int>, double> chosen_rows = {}, bool curves = false,
              std::map<std::pair<int, int>, std::string> chosen_texts = {});

  const std::vector<SampleField>& fields() const { return fields_; }
  /// Whether a field of the cards may hold a value or name a curve.
  bool has_curve_choices() const { return has_curve_choices_; }
  /// By attribute, the values that the conditions of the cards test it for.
  const std::map<int, std::vector<double>>& choices() const { return choices_; }
  /// The descriptor's default of an attribute, 0 where it has none.
  double Default(int ikeyword) const;
  /// The values that the attribute holds in the cards, a row's each.
  std::vector<double> ValuesOf(int ikeyword) const;
  /// Whether the attribute may hold the value: any, unless the card allows only a few.
  bool IsLegal(int ikeyword, double value) const {
    const std::span<const double> legal = LegalValues(ikeyword);
    return legal.empty() || std::ranges::find(legal, value) != legal.end();
  }
  std::string Text();
  /// Empty when the field has no other legal value.
  std::string With(const SampleField& field);
  /// The cards with the field given a second other value, for where the first may not be one
  /// that the card allows or tells apart: an integer that `With` raised past what the card takes
  /// (a flag of 0 and 1 given 2), and a field that a condition tests, go back to their default,
  /// and a real below 1, which a cycle count truncates, rises by 1. Empty where there is no
  /// second.
  std::string WithAnother(const SampleField& field);
  /// The cards with the field holding `value` (its default, or 0), the others as `Text` has them.
  std::string WithValue(const SampleField& field, double value) { return Changed(field, value); }
  /// The cards with the field's columns blank, the others as `Text` has them; the layout is that
  /// of the field at its default, as a reader takes a blank. Empty where the field is written
  /// nowhere.
  std::string WithBlank(const SampleField& field);
  /// The same with a 0 written in the field's columns: where the reader gives a 0 the field's
  /// default, as LS-DYNA does unless the descriptor's ZERO_MEANINGS name the field, the cards that
  /// its conditions choose are those of the default.
  std::string WithZero(const SampleField& field);

 private:
  /// The cards with the field holding `other`.
  std::string Changed(const SampleField& field, double other);
  /// The cards laid out as for the field at its default, its columns holding `text_of_field`
  /// (two characters, as wide as the mark that stands there); empty where the field is written
  /// nowhere.
  std::string InDefaultLayout(const SampleField& field, std::string_view text_of_field);
  void NoteChoices(const ExpressionRecord* condition);
  void SetOptions(const Card& header, std::string_view keyword);
  WrittenKeyword& keyword() override { return keyword_; }
  /// A field read ahead holds a value only where the setting chooses one: the field that the
  /// card then writes, in the form that value selects, is sampled in its stead.
  bool FillsReadAhead() const override { return true; }
  void Fill(int ikeyword, int row, int width) override { Fill(ikeyword, row, width, true); }
  /// A size is no field of its own: its rows are.
  void FillSize(int ikeyword) override { Fill(ikeyword, kNoRow, 0, false); }
  void SetFreeFormat(int ikeyword) override { Put(*instance_, ikeyword, kNoRow, 1, {}); }
  void SetCardCount(int ikeyword, int row) override { Put(*instance_, ikeyword, row, 1, {}); }
  void FillChoice(const Cell& cell, int row) override;
  /// A length that an assignment derives from the fields, as reading does, is kept.
  void Assigned(const Assignment& assignment) override;
  void Fill(int ikeyword, int row, int width, bool is_field);
  void Put(NOXPreObject& instance, int ikeyword, int row, double value,
           const std::string& text) const;
  std::string Write(NOXPreObject& instance);

  /// The legal values of the field, where the card allows only a few; empty for any other.
  std::span<const double> LegalValues(int ikeyword) const;

  const KdDescriptor_t& descriptor_;
  std::string keyword_name_;
  const FileFormat& format_;
  PreObjectPtr instance_;
  KdModelScanner_t scanner_;
  WrittenKeyword keyword_;
  /// By attribute, the values that the conditions of the cards test it for.
  std::map<int, std::vector<double>> choices_;
  std::map<int, double> chosen_;
  std::map<std::pair<int, int>, double> chosen_rows_;
  bool curves_ = false;
  std::map<std::pair<int, int>, std::string> chosen_texts_;
  bool has_curve_choices_ = false;
  std::set<std::pair<int, int>> given_;
  std::vector<SampleField> fields_;
  /// The value each field holds, by attribute and row.
  std::map<std::pair<int, int>, double> values_;
  int counter_ = 0;
};

}  // namespace quarion::test

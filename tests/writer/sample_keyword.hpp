#pragma once

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "writer/kit/card_walker.hpp"
#include "writer/model_scanner.hpp"

namespace quarion::test {

/// A keyword instance made up from its format alone, with a value of its own in every field, and
/// sub-objects made up the same way, with ids from 1. Where the format has conditions, the
/// `variant` decides which way they go.
class SampleKeyword final : private CardWalker {
 public:
  static constexpr std::uint32_t kId = 7;

  /// An attribute and a row.
  using Field = std::pair<int, int>;

  /// `names` are those of the hierarchy, from which a header's variable words are taken.
  SampleKeyword(const KdDescriptor_t& descriptor, const FileFormat& format,
                const std::vector<std::string>& names, unsigned variant);

  NOXPreObject& instance() { return *instance_; }
  /// Those that stand on the cards.
  const std::set<Field>& fields() const { return fields_; }
  bool has_id() const { return has_id_; }
  /// Those of SUBOBJECTS cards, in the order of the cards and their elements.
  const std::vector<std::unique_ptr<SampleKeyword>>& subobjects() const { return subobjects_; }

 private:
  void NoteChoices(const ExpressionRecord* condition);
  void TakeHeaderWords(const Card& header);
  WrittenKeyword& keyword() override { return keyword_; }
  /// Gives the attribute a value of at most `width` columns, unless it has one.
  void Fill(int ikeyword, int row, int width) override;
  void FillSize(int ikeyword) override { Fill(ikeyword, kNoRow, 0); }
  /// The elements of arrays are made up without regard to their fields.
  int ElementWidth(int /*field_width*/) const override { return 0; }
  void SetFreeFormat(int ikeyword) override { Set(ikeyword, kNoRow, "1"); }
  void SetCardCount(int ikeyword, int row) override { Set(ikeyword, row, "3"); }
  void Assigned(const Assignment& assignment) override;
  void BeginCard(const Card& card) override {
    if (card.kind == CardKind::kHeader) TakeHeaderWords(card);
  }
  void EndCard(const Card& /*card*/) override { header_words_.clear(); }
  void FillSubobjects(const Card& card) override;
  bool FillsReadAhead() const override { return true; }
  void NoteId() override { has_id_ = true; }
  void FillDirection(const Cell& cell, int row) override {
    Set(cell.attribute, row, std::to_string(1 + random_() % 3));
  }
  void FillAxes(const Cell& cell, int row) override;
  void FillDigit(int ikeyword, int row) override;
  void FillChoice(const Cell& cell, int row) override;
  void FillOptions(const Cell& cell) override;
  void Set(int ikeyword, int row, const std::string& value);
  std::string MakeValue(const Attribute& attribute, int width);
  bool Toss() { return random_() % 2 == 1; }

  PreObjectPtr instance_;
  KdModelScanner_t scanner_;
  WrittenKeyword keyword_;
  const std::vector<std::string>& names_;
  std::mt19937 random_;
  /// By attribute, values on either side of the conditions about it.
  std::map<int, std::vector<std::string>> choices_;
  std::deque<std::string> header_words_;
  std::set<Field> given_;
  std::set<Field> fields_;
  std::vector<std::unique_ptr<SampleKeyword>> subobjects_;
  int counter_ = 10;
  bool has_id_ = false;
};

}  // namespace quarion::test

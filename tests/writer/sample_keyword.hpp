#pragma once

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "writer/export_assignment.hpp"
#include "writer/model_scanner.hpp"

namespace quarion::test {

/// A keyword instance made up from its format alone, with a value of its own in every field, and
/// sub-objects made up the same way, with ids from 1. Where the format has conditions, the
/// `variant` decides which way they go.
class SampleKeyword {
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
  void FillCards(const std::vector<Card>& cards, int row);
  void FillCard(const Card& card, int row);
  void FillCell(const Cell& cell, int row);
  void FillRange(const Cell& cell, IndexRange range);
  void FillSizes(const Attribute& array);
  void FillArray(int ikeyword);
  void FillSubobjects(const Card& card);
  /// Gives the attribute a value of at most `width` columns, unless it has one.
  void Fill(int ikeyword, int row, int width = 0);
  void Set(int ikeyword, int row, const std::string& value);
  std::string MakeValue(const Attribute& attribute, int width);
  bool Toss() { return random_() % 2 == 1; }

  PreObjectPtr instance_;
  KdModelScanner_t scanner_;
  WrittenKeyword keyword_;
  ExportAssignments assignments_;
  const std::vector<std::string>& names_;
  std::mt19937 random_;
  /// By attribute, values on either side of the conditions about it.
  std::map<int, std::vector<std::string>> choices_;
  std::deque<std::string> header_words_;
  std::set<Field> given_;
  std::set<Field> fields_;
  std::vector<std::unique_ptr<SampleKeyword>> subobjects_;
  const Card* card_ = nullptr;
  int counter_ = 10;
  bool has_id_ = false;
};

}  // namespace quarion::test

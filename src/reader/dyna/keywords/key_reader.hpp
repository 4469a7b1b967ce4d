#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "reader/dyna/keywords/dyna_data_reader.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "reader/dyna/parameters/instance_parameters.hpp"
#include "reader/dyna/keywords/keyword_entries.hpp"
#include "reader/instance/model_factory.hpp"
#include "runtime/text/format.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/string_map.hpp"
#include "runtime/messages/counted_instances.hpp"

namespace quarion {

struct DynaModel;

/// A keyword line, as the dispatcher has prepared it.
struct DynaKeywordLine {
  std::string_view text;
  /// Without white space and format mark.
  std::string_view name;
  bool is_part = false;
  DynaFieldFormat format = DynaFieldFormat::kStandard;
  std::uint32_t include_id = 0;
  /// In its file.
  std::uint32_t line = 0;
  /// Which copy of its file, as `MessagePlace::copy` gives it.
  std::string_view copy = {};
};

/// Reads the keywords that have descriptors into the keyword table of a model. One serves one read.
class DynaKeyReader final : public NOXIReadContext {
 public:
  explicit DynaKeyReader(DynaModel& model);

  /// Makes a keyword the current one. Null if it cannot be read.
  const DynaKeywordEntry* AnalyseKeywordLine(const DynaKeywordLine& keyword);
  /// Of the keyword line analysed last, where it was refused for an option that its keyword does
  /// not have: the option ("_ID") and the keyword without it ("SECTION_SHELL"); else empty.
  std::string_view RefusedOption() const { return keyword_.refused_option; }
  const std::string& KeywordWithoutOption() const { return keyword_.keyword_without_option; }

  /// Reads the current keyword from behind its line: an instance for each set of cards, also under
  /// the same keyword line again. Leaves `file` before what follows, and gives their number.
  std::size_t ReadKeyword(NOXInputFile& file, bool only_first);
  /// Whether the last `ReadKeyword` that gave no instance met the end of the file right behind
  /// the keyword line: the keyword is read, and the file gives it no card.
  bool EndedBeforeFirstCard() const { return ended_before_first_card_; }

  /// The trailers of some pre-processors read as "*END".
  std::optional<std::string_view> ReadLine(bool follow_end, bool skip_comments) override;
  void Display(ReadSeverity severity, std::string_view text) override;
  /// The current keyword and card line, where a message about it is written. Only while a
  /// keyword is read.
  MessagePlace Place() const;
  /// An error about a field that a keyword's cards may repeat, such as a list of values: told at
  /// the first card of each `key` of a keyword, and counted there when the read ends
  /// (FieldFaultTally).
  /// `instance_id` names the instance whose card it is in the count, where it has one; else its
  /// line does. The count names it by the id it takes in the model, so that the copies of a file
  /// that transforms include more than once are told apart.
  /// `counted`, where given, is what the count tells in place of `shown`.
  void ReportFieldFault(DynaMessage id, std::string_view key, const std::string& shown,
                        MessageLevel level = MessageLevel::kError, std::uint32_t instance_id = 0,
                        std::string_view counted = {}) const {
    // Keyed by keyword too: the count runs over the whole read, so the cards of a keyword that
    // the deck gives in many blocks (a *PART for each part) count together.
    field_faults_.Tell(GetDynaReaderMessages(), static_cast<std::uint32_t>(id), Place(),
                       key.empty() ? key : FaultKey(key), shown, level, ModelId(instance_id),
                       counted);
  }
  /// The id that `id`, of the current keyword, takes in the model once the offsets of the
  /// transforms around its file are added after the read; `id` itself outside them.
  std::uint32_t ModelId(std::uint32_t id) const;
  /// The reader's warning `text` of data on a card of the current keyword that no field takes,
  /// behind its last field or in a field that takes no value (`what`): told at the keyword's first
  /// such card, and counted there, each card named by its instance's `instance_id` (its line where
  /// it is 0), as `ReportFieldFault` names them.
  void ReportUnexpectedData(ReadText what, const std::string& text,
                            std::uint32_t instance_id) const;
  void TellFieldFaultCounts();
  /// `key` of the current keyword.
  std::string FaultKey(std::string_view key) const { return Printf("%s %s", name_, key); }
  /// The entity type of the current keyword; 0 between keywords.
  int keyword_type() const { return keyword_.entry ? keyword_.entry->type : 0; }
  /// The types of the instances filed so far that name a parameter.
  const DynaParameterTypes& parameter_types() const { return parameter_types_; }
  /// The read order of the last instance filed; 0 before the first.
  std::uint32_t last_read_order() const { return read_order_ - 1; }

 private:
  enum class LineKind { kData, kCipherStart, kKeywordOrEnd };
  struct PlainCards;

  // key_reader.cpp
  std::size_t ReadInstances(NOXInputFile& file, bool only_first);
  /// The analysis of the current keyword's name, once for each name of the read.
  DynaKeywordAnalysis AnalyseName(bool is_part);
  PreObjectPtr CreateInstance() const;
  void File(PreObjectPtr instance);
  PreObjectPtr ReadKeywordInstance(bool is_first);
  bool FindNextInstance(NOXPreObject& instance, bool is_first);
  /// Whether the next line that is no comment is another keyword's, or the end: what
  /// FindNextInstance finds no instance behind, told without a line consumed.
  bool NextKeywordEndsInstances();
  bool OnlyBlankLinesFollow();
  /// Moves over the lines behind the current one that ReadLine would give empty, where they lie in
  /// the input; gives how many. A deck may hold millions in a row, each looked at more than once.
  std::uint32_t PassBlankLines();
  void ReadIdField(NOXPreObject& instance, std::string_view text);
  void ReadTitleOrIdCard(NOXPreObject& instance);
  void AssignDefaultTitle(NOXPreObject& instance);
  PreObjectPtr ReadCommentKeyword();
  /// Of the next line that is no comment; nothing is consumed.
  LineKind Peek();
  /// The number of the next line that is no comment, or 0 at the end; nothing is consumed.
  std::uint32_t PeekLineNumber();
  bool RepeatsKeyword(std::string_view line) const { return EqualsIgnoringCase(line, line_); }
  std::int64_t offset() const { return GetCurrentFile()->GetPosition().offset; }

  // header_comments.cpp
  void ReadHeaderComments(NOXPreObject& instance, bool keep_others);
  std::string_view ReadHeaderId(NOXPreObject& instance, std::string_view text);
  bool ReadIdParameter(NOXPreObject& instance, std::string_view field);

  // crypted_data.cpp
  bool ReadCryptedKeywordData(NOXPreObject& instance, std::size_t first_card);
  std::optional<int> CountLinesBeforeCipher();
  void ReadPlainBranch(const Card& choice, NOXPreObject& instance, PlainCards& read);
  void CollectCryptedText(NOXPreObject& instance);

  // element_mass_run.cpp
  bool ReadElementMassRun(NOXPreObject& instance);
  std::optional<int> CountElementMassRun();

  DynaModel& model_;
  mutable PlacedFieldFaultTally field_faults_{kCountedDynaFieldFaults};
  /// The cards with data behind their last field, and in a field that takes no value, by
  /// keyword, and their instances.
  mutable RepeatedMessageTally unread_data_;
  mutable RepeatedMessageTally unexpected_fields_;
  mutable CountedInstances unread_data_places_;
  mutable CountedInstances unexpected_field_places_;
  const NOXDynaSyntaxInfos syntax_;
  const DynaKeywordEntries entries_;
  KdModelFactory_t factory_;
  std::uint32_t read_order_ = 1;
  DynaParameterTypes parameter_types_;
  /// By name in upper case and a mark of part keywords.
  StringMap<DynaKeywordAnalysis> analyses_;
  /// For each keyword, the table sizes of the last instance filed, which the next one reserves.
  std::unordered_map<const DynaKeywordEntry*, AttributeTables::TableSizes> sizes_by_keyword_;
  /// Each keyword's instances lie together, in a slab of their own.
  mutable std::unordered_map<const DynaKeywordEntry*, InstanceSlab> slabs_by_keyword_;

  // Of the current keyword.
  std::string line_;
  std::string written_name_;
  std::string name_;  ///< In upper case.
  std::string analysed_name_;  ///< Room for the name without '*', worked on to find its entry.
  std::string analysis_key_;   ///< Room for the name's key in `analyses_`.
  std::string default_title_;  ///< Room for the title made for an instance that has none.
  std::uint32_t include_id_ = 0;
  std::string copy_;
  std::uint32_t keyword_line_ = 0;
  /// The id card of the current instance gave an id that no entity can have.
  bool refused_id_ = false;
  bool ended_before_first_card_ = false;
  DynaKeywordAnalysis keyword_;
  /// The current keyword's entry in `sizes_by_keyword_`.
  AttributeTables::TableSizes* sizes_ = nullptr;
  std::optional<NOXDynaDataReader> cards_;
  /// The offsets before which the two look-aheads are known to fail.
  std::int64_t no_cipher_before_ = 0;
  std::int64_t no_mass_run_before_ = 0;
};

}  // namespace quarion

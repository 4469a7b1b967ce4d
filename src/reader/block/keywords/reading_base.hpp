#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reader/block/lines/block_syntax.hpp"
#include "reader/block/keywords/object_header.hpp"
#include "reader/cards/data_reader.hpp"
#include "reader/cards/model_reader.hpp"
#include "reader/instance/instance_slab.hpp"

namespace quarion {

class CFGKernel;

/// Reads the keywords of a block deck that have descriptors, with those of the current kernel. It
/// knows the format's geometry, keyword lines and comment directives.
class NOXIReadD00Base : public NOXIReadModelBase {
 public:
  explicit NOXIReadD00Base(int deck_version);

  /// Reads from `file`. Parameters are looked up as that include file sees them.
  void Attach(NOXInputFile* file, std::uint32_t include_id = 0);

  void SetDeckVersion(int version);
  /// The version that the current file declares for itself, else the reader's.
  int GetDeckVersion() const;
  /// Whether a keyword line without an id, or with id 0, gives id 1. True at first.
  void SetDefaultIdOne(bool on) { default_id_one_ = on; }

  int field_width() const { return deck_version_ < 50 ? 8 : 10; }
  int line_length() const { return field_width() * kFieldsPerLine; }
  NOXIDataReader& data_reader() { return *data_reader_; }
  const InputInfos& input_infos() const { return input_infos_; }

  /// Reads the keyword whose line, which the file has just passed, is `keyword_line`. Null, without
  /// a message, when no descriptor serves it; otherwise the instance, however its cards read.
  PreObjectPtr ReadKeywordObject(KdModelFactory_t* model, std::string_view keyword_line);
  /// Called when a keyword's cards are read, whatever became of them.
  virtual void EndKeyword() {}
  /// Whether the last keyword line gave an id that no id can hold, as was told: its keyword makes
  /// nothing, and its cards are passed over.
  bool refused_header() const { return refused_header_; }

  /// Reads a keyword without a model and appends it to `list`, or reports it. When `keyword_line`
  /// is none, the next line is.
  void ReadObject(std::vector<PreObjectPtr>& list, std::string_view keyword_line = {});

  /// Reads and checks the keyword at the next line, whose first word is `keyword`; keeps nothing.
  void ReadObjectByKeyword(KdModelFactory_t* model, std::string_view keyword);

  void CountKeyword(std::string_view keyword, int count, int key, std::string_view keyword_line);
  void ClearKeywordCounts() { keyword_counts_.clear(); }
  void PrintKeywordCounts();
  /// By key and transformation id: how many transformations were counted before it.
  const std::map<int, std::map<int, int>>& transform_table() const { return transform_table_; }

  /// Whether /MECHANISM_START follows in the current file. Nothing is consumed.
  bool HasMechanismSection();

  /// The path that an "#include" line names, resolved against the current file's.
  virtual std::optional<std::string> HandleIncludeLine(std::string_view line) const;

  bool IsCommentLine(std::string_view line) const override;
  bool IsKeywordLine(std::string_view line) const override { return line.starts_with('/'); }
  std::string_view GetKeywordName(std::string_view keyword_line) const override;
  bool IsSubmodelBracket(std::string_view line) const override;

 protected:
  void HandleComment(std::string_view line) override;
  /// Tells an id of a keyword line that is refused, `word`: the keyword makes nothing.
  virtual void ReportRefusedId(std::string_view keyword, std::string_view word);
  /// Tells `text`: `keyword`, which the deck's version lacks, is read in a later version's format.
  /// A reader of decks that give many instances of a keyword may count them; the base tells each.
  virtual void ReportLaterVersion(std::string_view /*keyword*/, const std::string& text) {
    Display(ReadSeverity::kWarning, text);
  }
  /// Tells data behind the last field of a line of `keyword`, as its cards' reader does.
  virtual void ReportUnreadData(std::string_view keyword, const std::string& text);
  /// Words of the keyword line behind its id and unit id, which the format gives no meaning.
  virtual void ReportUnreadKeywordWords(std::string_view keyword, const std::string& text);

  const ISyntaxInfos& syntax() const { return syntax_; }
  void SetDataReader(std::unique_ptr<NOXIDataReader> reader);
  /// The line of the keyword that is being read.
  const std::string& keyword_line() const { return keyword_line_; }

 private:
  static constexpr int kFieldsPerLine = 10;

  /// A keyword line, and as much of what serves it as was found.
  struct ResolvedHeader : ObjectHeader {
    const IDescriptor* descriptor = nullptr;
    const FileFormat* format = nullptr;
  };

  // object_reading.cpp
  bool ParseObjectHeader(std::string_view line, KdModelFactory_t* model, ResolvedHeader& header);
  bool ReadMaterialTitle(ResolvedHeader& header);
  PreObjectPtr CreateObject(const ResolvedHeader& header, std::string_view line) const;
  bool ReadCardsInto(NOXIDataReader& reader, const ResolvedHeader& header, NOXPreObject& object,
                     KdModelFactory_t* model);
  void ReadNamedObject(std::string_view line, KdModelFactory_t* model);
  void ReadOldDensityLine(NOXPreObject& material);
  void ReadBeginBlock();
  std::string NextKeywordLine(std::string_view given);
  std::optional<std::string_view> ReadLineOrReport();
  const KeywordTypes& keyword_types();

  // reading_base.cpp
  void TuneDataReader(NOXIDataReader& reader) const;
  void HandleUnitDirective(const std::string& line);
  void CheckUnit(std::string_view dimension, std::string_view unit);
  void ReportAtPosition(const std::string& text);

  int deck_version_;
  std::uint32_t include_id_ = 0;
  bool default_id_one_ = true;
  bool refused_header_ = false;
  NOXQuarionSyntaxInfos syntax_;
  NOXQuarionInfos input_infos_;
  std::unique_ptr<NOXIDataReader> data_reader_;
  std::string keyword_line_;
  /// The line of the keyword line in its file, which the instance made of it keeps.
  std::uint32_t keyword_line_number_ = 0;
  /// Comments are passed again whenever a line is given back, but acted on only once.
  std::int64_t comments_handled_up_to_ = -1;
  bool in_unit_directive_ = false;

  const CFGKernel* kernel_of_keyword_types_ = nullptr;
  KeywordTypes keyword_types_;
  std::map<std::string, int, std::less<>> keyword_counts_;
  std::map<int, std::map<int, int>> transform_table_;
  /// The instances of one keyword lie in a slab of their own, each with room behind it for the
  /// tables that the last instance of the keyword filled: a deck of a million materials then makes
  /// a million blocks, not four million.
  struct KeywordInstances {
    InstanceSlab slab;
    AttributeTables::TableSizes sizes{};
  };
  mutable std::unordered_map<const IDescriptor*, KeywordInstances> instances_by_descriptor_;
};

/// The reader of the current format generation. A read session drives it keyword by keyword, so it
/// has no whole-deck read.
class KdReadD005X_t : public NOXIReadD00Base {
 public:
  using NOXIReadD00Base::NOXIReadD00Base;

  void ReadModel(const std::string& /*path*/, KdModelFactory_t* /*model*/) override {}
};

}  // namespace quarion

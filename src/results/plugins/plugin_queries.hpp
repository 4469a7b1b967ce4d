#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "results/core/vector_file_control.hpp"
#include "results/plugins/private_data.hpp"

namespace quarion::results {

/// What a plug-in file answers in place of the control object's own tables. Requests are asked
/// of the plug-in on the first query that needs them; the request reader of the data type asked
/// last is kept in the reader data.
class PluginQueries : public ReaderQueries {
 public:
  explicit PluginQueries(VectorFileControl& control);

  std::optional<std::uint32_t> NumRequests(std::uint32_t dt) override;
  /// Texts stay valid for the next nine calls.
  const char* RequestName(std::uint32_t dt, std::uint32_t req) override;
  const NameList* RequestNames(std::uint32_t dt) override;
  std::optional<std::uint32_t> RequestId(std::uint32_t dt, std::uint32_t req) override;
  bool AnswersRequests(std::uint32_t) override { return true; }
  std::uint32_t FindRequestById(std::uint32_t dt, std::uint32_t id) override;
  std::uint32_t FindRequest(std::uint32_t dt, const char* name, bool* exact) override;
  const char* DataTypeEntityName(std::uint32_t dt) override;
  const char* DataTypeEntityCode(std::uint32_t dt) override;
  std::optional<bool> HasEntityRequests(std::uint32_t dt) override;
  std::optional<bool> HasLongRequestNames(std::uint32_t dt) override;
  const char* SolverName() override;
  const char* AnalysisType() override;
  bool IsChannelEmpty(std::uint32_t dt, std::uint32_t req, std::uint32_t comp) override;
  /// A changed file lets the plug-in file go: reads fail until it is identified again.
  std::optional<bool> IsFileUnchanged() override;
  std::optional<std::vector<std::string>> ResultTypeNames() override;
  std::optional<std::vector<std::string>> ResultTypeEntityNames() override;
  std::optional<std::vector<std::string>> ResultTypeComponentNames(std::uint32_t rt) override;
  std::optional<std::vector<std::vector<std::string>>> ResultTypeMembers() override;

 private:
  _FEReaderPrivateData* Data() const;
  bool IsAbscissa(std::uint32_t dt) const;
  PluginDataTypeRecord* Record(std::uint32_t dt, _FEReaderPrivateData** data);
  FEHistoryItemReader* RequestReader(_FEReaderPrivateData& data, PluginDataTypeRecord& record,
                                     std::uint32_t dt);
  /// The requests of a scalar-set record: its members' ids or names, merged, once.
  void BuildScalarSetRequests(PluginDataTypeRecord& record, _FEReaderPrivateData& data);

  /// The first position of each name of `names`, made again when the list changes.
  std::uint32_t FindName(const NameList& names, std::string_view name);

  /// The position FindRequestById gives for `id` over names, from an index made once per list.
  std::uint32_t FindIdInNames(const NameList& names, std::uint32_t id);

  VectorFileControl& control_;
  /// Per id read from the names, the position a walk through the names in order ends at: its
  /// first name, or none when a name with a greater id comes before it.
  struct IdIndex {
    const NameList* list = nullptr;
    std::size_t size = 0;
    const char* first = nullptr;
    bool firstHasId = false;
    std::unordered_map<std::uint32_t, std::uint32_t> positions;
  };
  IdIndex idIndex_;
  struct NameIndex {
    const NameList* list = nullptr;
    std::size_t size = 0;
    const char* first = nullptr;  ///< the first name's text, to notice a list made anew
    std::unordered_map<std::string_view, std::uint32_t> positions;
  };
  NameIndex nameIndex_;
};

/// names[position], or the label of ids[position] (position + 1 without ids); empty beyond them.
std::string FormatPluginRequestName(const FEHistoryItemReader& reader,
                                    const PluginDataTypeRecord& record, std::uint32_t position);

}  // namespace quarion::results

#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "results/plugins/private_data.hpp"

namespace quarion::results {

class VectorFileControl;
class FEHistoryDataItemReader;

/// The reader that claims the file, with the control object filled and its reader data and
/// query answers attached (values stored as floats); null when none does. `reader` restricts the search to one reader;
/// names that declined are added to `tried`.
SharedReaderLibrary* IdentifyWithPluginReaders(VectorFileControl& control,
                                               SharedReaderLibrary* reader, bool text_file,
                                               std::set<std::string>& tried);

void BuildPluginTableOfContents(PluginSubcase& subcase, const std::string& separator,
                                _FEReaderPrivateData& data, bool tessaloom, bool op2,
                                std::uint32_t subcase_index);
void BuildPluginScalarSets(PluginSubcase& subcase, const std::string& separator,
                           _FEReaderPrivateData& data, bool tessaloom, bool op2);

/// The read of plug-in files: 0 done (also with nothing to read or after an abort), 1 when the
/// reader data, the plug-in file or the subcase is gone.
int ReadPluginTimeHistory(VectorFileControl& control);
void FillPluginDataVectors(FEHistoryDataItemReader& reader, std::uint64_t total,
                           std::uint64_t& count);
/// Keeps the positions [first-1, min(last, n)) by step (1-based first and last; kNoIndex: to the
/// end) of each vector present.
void ApplyReadRange(DataVector* abscissa, DataVector* values, DataVector* phases,
                    _FEReaderPrivateData* data, std::uint32_t first, std::uint32_t last,
                    std::uint32_t step);
void SetSharedChannelVector(VectorFileControl& control, std::uint32_t dt, std::uint32_t req,
                            std::uint32_t comp, std::shared_ptr<DataVector> vector);

/// The result types of a plug-in file (null for another file), built once.
const std::vector<PluginResultType>* BuildPluginResultTypeList(VectorFileControl& control);
/// The entity names of the result types, in their order.
std::vector<std::string> GetPluginResultTypeEntities(VectorFileControl& control);
/// The components of a result type, or the member names of a scalar set; null outside the list.
const std::vector<std::string>* GetPluginResultTypeComponents(VectorFileControl& control,
                                                              std::uint32_t result_type);

/// The solver a reader's name stands for; "Unknown" when none.
const char* PluginSolverName(const std::string& reader_name);

/// Installs the plug-in reader in the reader table and the registration statement.
void InstallPluginReaders();

}  // namespace quarion::results

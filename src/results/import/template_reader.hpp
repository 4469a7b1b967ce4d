#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "results/core/reader_data_helper.hpp"
#include "results/core/reader_table.hpp"

namespace quarion::results {

struct ImportTemplate;
class TemplateReaderState;
class VectorFileControl;

/// The private data of a file that an import template claimed: its channel values, and where
/// each request of the template landed in the table of contents.
class TemplateReaderData : public ReaderDataBaseHelper {
 public:
  using ReaderDataBaseHelper::ReaderDataBaseHelper;

  /// Appends a value {name, name, −1, value}; a value of the same name stays.
  void SetChannelValue(const ChannelKey& channel, const char* name, const char* label,
                       const char* value, std::int32_t kind) override;
  /// The base name of the claiming template's file.
  std::string GetReaderName() override;

  /// Per request of the template, its (data type, request) in the table of contents.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> requestPlaces;
  std::vector<std::string> categories;
};

/// The state of the template that claimed the file, null for other readers.
TemplateReaderState* GetTemplateReaderState(const VectorFileControl& control);

/// The long name of the first template request whose short name reads as `id` (decimal, "0x"
/// hexadecimal or leading-"0" octal), with the name of component `component`; none otherwise.
std::optional<std::pair<std::string, std::string>> FindTemplateRequestById(
    const VectorFileControl& control, std::int64_t id, std::int32_t component);

/// Attaches empty template reader data unless the object has reader data: 0.
int CreateTemplateReaderData(VectorFileControl& control);
/// Fills the table of contents from the claiming template's state: 0, 1 without reader data.
int BuildTemplateTableOfContents(VectorFileControl& control);
/// The read of reader kind 2: 0 done, 1 a vector could not be made, 3 the template run failed.
int ReadTemplateResults(VectorFileControl& control);

/// Tries one template; on a claim the control object holds its state and table of contents.
bool ClaimWithTemplate(VectorFileControl& control, const ImportTemplate& t);

/// Offers the file to the registered templates of a group, the latest first: 0 when one claims
/// it (kind 2), −1 when none does.
int TryImportTemplates(VectorFileControl& control, ResultReaders::Group group,
                       const std::string& extension);

}  // namespace quarion::results

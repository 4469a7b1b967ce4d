#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace quarion::results {

class VectorFileControl;

/// Where identification and reading meet the format readers, which install themselves here when
/// they register. A reader that is not installed declines every file and reads nothing.
///
/// Identification attempts answer a claim code: −1 declined, 0 claimed, a positive code for a
/// reader that had the file but failed (which ends the identification with that code).
struct ResultReaders {
  using Attempt = std::function<int(VectorFileControl&)>;

  enum class Group { kPreviouslyUsed, kByExtension, kAll };

  /// Read of each reader kind: 0 when done.
  std::array<Attempt, 11> read;

  Attempt identify_column;       ///< the internal column reader
  Attempt identify_binary_plot;  ///< files beginning with "GYROS TRACE BINARY"
  Attempt run_stream;            ///< the curve stream of the file or of `externalReader`
  Attempt parse_punch;           ///< NASTRAN punch files
  Attempt load_library;          ///< the reader library named by `externalReader`
  Attempt set_up_python;         ///< 0 when a Python reader claims the file

  /// Import templates of a group (the extension only for kByExtension). Sets kind 2 on a claim.
  std::function<int(VectorFileControl&, Group, const std::string& extension)> try_templates;
  /// Of a file an import template claimed: the long name of the first template request whose
  /// short name reads as the integer `id`, and the name of component `component`; none when
  /// there is no such request or component.
  std::function<std::optional<std::pair<std::string, std::string>>(
      const VectorFileControl&, std::int64_t id, std::int32_t component)>
      template_request_by_id;
  /// The sort-order entry of the template that claimed the file (kind 2).
  std::function<std::uint32_t(const VectorFileControl&, std::uint32_t row, std::uint32_t column)>
      template_table_value;
  /// Whether some registered import template names exactly this extension pattern.
  std::function<bool(const std::string& extension)> template_has_extension;
  /// Plug-in readers of a group (the extension empty when there is none); `tried` holds the
  /// names that declined and grows.
  std::function<int(VectorFileControl&, Group, const std::string& extension, bool text_file,
                    std::set<std::string>& tried)>
      try_plugins;
  /// Patterns of the registered Python readers, last registered last.
  std::function<std::vector<std::string>()> python_extensions;
  /// Called when a control object dies, so that no reader keeps a pointer to it.
  std::function<void(VectorFileControl&)> forget_control_object;
};

ResultReaders& GetResultReaders();

}  // namespace quarion::results

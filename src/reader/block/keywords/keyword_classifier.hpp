#pragma once

#include "reader/block/lines/deck_line.hpp"

namespace quarion {

/// The keyword codes that the reader acts on, beside those of the elements (see ElementCode).
/// Keywords with any other code are read through their descriptors.
namespace keyword_code {
inline constexpr int kEnd = -1;
inline constexpr int kUnclassified = 0;
inline constexpr int kIncludeBegin = 31;
inline constexpr int kStateFile = 38;
inline constexpr int kNode = 39;
inline constexpr int kCnode = 40;
inline constexpr int kShellLevel = 208;
inline constexpr int kPlotElement = 227;
inline constexpr int kParameter = 421;
inline constexpr int kSubmodel = 466;
inline constexpr int kEndSubmodel = 467;
}  // namespace keyword_code

/// What a keyword's code depends on beside its words.
struct ClassifierContext {
  int deck_version = 0;
  /// The version of the solver that asks for the read.
  int input_version = 0;
  /// In an include file or in a sub-model.
  bool is_included = false;
  bool is_in_include_file = false;
  /// The include file's END has been met; only positioning data is known behind it.
  bool end_reached = false;
};

/// The code of a line. Leaves the cursor behind the last word that counted. A line that names an
/// obsolete keyword gives its path, such as "LEVSET/SEG", to `obsolete` for the caller to tell.
int ClassifyBlockKeyword(DeckLine& line, const ClassifierContext& context,
                         std::string_view* obsolete = nullptr);

/// The code of a keyword of the engine's run control: -1 for END, 0 for an unknown one.
int ClassifyEngineKeyword(DeckLine& line);

}  // namespace quarion

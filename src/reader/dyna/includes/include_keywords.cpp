/*
 * Turns the include keywords of an LS-DYNA deck into search directories, include records and newly
 * opened files. All functions share the `DynaReadState`: its current line, its current file and
 * that file's `open_keyword`. A keyword line stores its kind and card format in `open_keyword`,
 * and `ContinueDynaIncludeKeyword` later uses them for further lines of the same file. Opening an
 * include changes the current file, so whatever belongs to the including file must be stored or
 * read before that.
 */
#include "reader/dyna/includes/include_keywords.hpp"

#include <algorithm>
#include <stdexcept>

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/includes/include_files.hpp"
#include "reader/dyna/lines/field_readers.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

struct IncludeKeyword {
  std::string_view name;
  DynaIncludeKind kind;
};

// Names are matched whole. A compensation form that is not listed here classifies as nullopt and
// is left to the dispatcher.
constexpr IncludeKeyword kCompensationKeywords[] = {
    {"*INCLUDE_COMPENSATION_BLANK_BEFORE_SPRINGBACK", DynaIncludeKind::kBlankBeforeSpringback},
    {"*INCLUDE_COMPENSATION_BLANK_AFTER_SPRINGBACK", DynaIncludeKind::kBlankAfterSpringback},
    {"*INCLUDE_COMPENSATION_DESIRED_BLANK_SHAPE", DynaIncludeKind::kDesiredBlankShape},
    {"*INCLUDE_COMPENSATION_COMPENSATED_SHAPE", DynaIncludeKind::kCompensatedShape},
    {"*INCLUDE_COMPENSATION_CURRENT_TOOLS", DynaIncludeKind::kCurrentTools},
};

// The name ends at the first blank, tab, "+" or "%", and trailing "_" and "-" are dropped, so
// "*INCLUDE_ " becomes "*INCLUDE" and is plain. "*INCLUDE_TRANSFORM" has an underscore but is not
// in the table, so it gives nullopt.
std::optional<DynaIncludeKind> ClassifyDynaIncludeKeyword(std::string_view line) {
  const std::string_view name = TrimRight(line.substr(0, line.find_first_of(" \t+%")), "_-");
  if (!Contains(name, "_")) return DynaIncludeKind::kPlain;
  const auto keyword = std::ranges::find(kCompensationKeywords, name, &IncludeKeyword::name);
  if (keyword == std::end(kCompensationKeywords)) return std::nullopt;
  return keyword->kind;
}

// Looks one line ahead and puts the position back, so the next read still gets that line.
bool IsAtEndOfFile(NOXInputFile& input) {
  const NOXFilePosition position = input.GetPosition();
  const bool at_end = !input.ReadLine();
  input.SetPosition(position);
  return at_end;
}

/// The cards behind the file name. Those that the keyword leaves out read as blank.
class TransformCards {
 public:
  TransformCards(DynaReadState& state, SubModel& transform)
      : state_(state), transform_(transform) {}

  void Read() {
    // Fields are taken from left to right, so the order of the calls below is the order of the
    // columns. `kDynaIdOffsetFields` must list the offsets in card order, with `other` as the
    // first field of the second card.
    NextCard(0);
    for (const DynaIdOffsetField& field : kDynaIdOffsetFields) {
      if (field.member == &DynaIdOffsets::other) NextCard(1);
      Integer(field.solver_name, field.attribute, transform_.offsets.*field.member);
    }
    // Passes over one ten-column field. Without this call the prefix would be read from the wrong
    // columns.
    Text();
    transform_.prefix = Text();
    transform_.suffix = Text();

    NextCard(2);
    Real("FCTMAS", "massfactor", transform_.mass_factor);
    Real("FCTTIM", "timefactor", transform_.time_factor);
    Real("FCTLEN", "lengthfactor", transform_.length_factor);
    transform_.temperature_unit = Text();
    Integer("INCOUT1", "incout1flag", transform_.output_flag);

    NextCard(3);
    Integer("TRANID", "transformationid", transform_.transformation_id);
  }

 private:
  static constexpr std::size_t kWidth = 10;

  /// Reads the card, and keeps its line where the keyword gives it.
  void NextCard(std::size_t card) {
    // A card that is left out keeps the earlier value of its entry in `card_lines`.
    if (ReadDynaCardOfThisFile(state_)) {
      transform_.card_lines[card] = state_.file().input->line_number();
    }
  }

  DynaFieldLink Link(std::string_view attribute) const {
    return {.entity_type = type_code::kSolverSubmodel,
            .entity_id = transform_.transform_number,
            .attribute_name = attribute};
  }
  /// `field` is the deck's name, for the messages about it.
  void Integer(std::string_view field, std::string_view attribute, auto& member) {
    // The link and the label are named objects so that both last until the value is stored; a
    // temporary label would be gone before then.
    const DynaFieldLink link = Link(attribute);
    const DynaFieldLabel named(state_, FieldOfTransform(field));
    StoreDynaInteger(state_, state_.line.TakeIntegerField(kWidth), member, &link);
  }
  void Real(std::string_view field, std::string_view attribute, double& member) {
    const DynaFieldLink link = Link(attribute);
    const DynaFieldLabel named(state_, FieldOfTransform(field));
    StoreDynaReal(state_, state_.line.TakeRealField(kWidth), member, &link);
  }
  std::string FieldOfTransform(std::string_view field) const {
    // For example "field FCTLEN of *INCLUDE_TRANSFORM 2 (door.k)".
    return Printf("field %s of *INCLUDE_TRANSFORM %u (%s)", field, transform_.transform_number,
                  transform_.file_name);
  }
  std::string_view Text() { return state_.line.ReadLineField(kWidth); }

  DynaReadState& state_;
  SubModel& transform_;
};

/// Reads the five cards that start on the current line and opens their file.
void ReadTransform(DynaReadState& state) {
  // Changing the mode also keeps the warning from being repeated for the next transform, unless
  // merging is set again.
  if (GetIncludeImportMode() == IncludeImportMode::kMerge) {
    SendHostMessageAt(MessageLevel::kWarning, state.Place(),
                      "Input deck with INCLUDE_TRANSFORM cannot be imported with Merge option.",
                      "Import will happen same as Preserve option.");
    SetIncludeImportMode(IncludeImportMode::kPreserve);
  }
  SubModel& transform = state.model.AddInclude(state.include_id());
  // Taken before the name is read, because a name joined by " +" moves the input on to later
  // lines.
  transform.line = state.file().input->line_number();
  transform.kind = DynaIncludeKind::kTransform;
  // The number and the file name must be set before the cards are read, since the field links and
  // messages use them.
  transform.transform_number = ++state.transform_count;
  transform.file_name = ReadDynaIncludeFileName(state);
  TransformCards(state, transform).Read();
  OpenDynaTransformFile(state, transform);
}

}  // namespace

void ReadDynaIncludePathKeyword(DynaReadState& state) {
  const bool is_relative = state.keyword_name == "*INCLUDE_PATH_RELATIVE";
  state.comments.Mark();
  while (ReadDynaCardOfThisFile(state)) {
    const std::string name = ReadDynaIncludeFileName(state);
    // Without this, an empty name under *INCLUDE_PATH_RELATIVE would add the deck's own directory
    // to the search.
    if (name.empty()) continue;
    std::string directory = is_relative ? state.deck_directory + name
                                        : ResolveDynaIncludePath(state.deck_directory, name);
    // With the deck in "runs/a/", the relative name "inc" is stored as "runs/a/inc/". An empty
    // directory stays empty, as a lone slash would mean the root.
    if (!directory.empty() && !directory.ends_with('/')) directory += '/';
    state.include_paths.push_back(std::move(directory));
  }
  ReadNextDynaLine(state);
}

void ReadDynaIncludeTransformKeyword(DynaReadState& state) {
  // Only the kind and format are kept here; `ContinueDynaIncludeKeyword` reads the cards.
  state.file().open_keyword = {DynaIncludeKind::kTransform, state.line.format()};
  ReadNextDynaLine(state);
}

bool ReadDynaIncludeKeyword(DynaReadState& state) {
  const std::optional<DynaIncludeKind> kind = ClassifyDynaIncludeKeyword(state.line.text());
  if (!kind) return false;
  TellDynaWordsBehindName(state);

  const bool has_line = ReadDynaCardOfThisFile(state);
  // The read stops only if no line at all follows. If something else follows, such as another
  // keyword, the missing name is reported below as an error and reading goes on.
  if (!has_line && IsAtEndOfFile(*state.file().input)) {
    throw DynaReadStopped(state.Place(),
                          "The *INCLUDE keyword is the last line of the file, "
                          "without the name of its file");
  }
  // Must come before the file is opened, as `state.file()` is the included file afterwards.
  state.file().open_keyword = {*kind, state.line.format()};
  if (state.line.IsBlank()) {
    AddDynaMessageText(MessageLevel::kError, state.Place(),
                       "No filename is specified inside *INCLUDE", "*INLCUDE is skipped");
  } else {
    // Kept in a variable because reading the name may advance the line number, and C++ does not
    // fix the order in which arguments are evaluated.
    const std::uint32_t line = state.file().input->line_number();
    OpenDynaIncludeFile(state, ReadDynaIncludeFileName(state), *kind, line);
  }
  return true;
}

void ContinueDynaIncludeKeyword(DynaReadState& state) {
  // Copied, not referenced, as the current file changes below. `open_keyword` must hold a value
  // here.
  const auto [kind, format] = *state.file().open_keyword;
  if (TrimLeft(state.line.text()).starts_with('$')) return;
  if (kind == DynaIncludeKind::kTransform) {
    state.keyword_name = "*INCLUDE_TRANSFORM";
    // Brings back the format of the keyword line, whatever format the lines read since then have
    // set.
    state.line.SetFormat(format);
    ReadTransform(state);
    return;
  }
  state.keyword_name = "*INCLUDE";
  if (kind == DynaIncludeKind::kPlain) {
    state.skip_mode = true;
    const std::uint32_t line = state.file().input->line_number();
    OpenDynaIncludeFile(state, ReadDynaIncludeFileName(state), kind, line);
  } else {
    AddDynaMessageText(MessageLevel::kWarning, state.Place(),
                       "A compensation include takes one file; this line is ignored");
  }
}

}  // namespace quarion

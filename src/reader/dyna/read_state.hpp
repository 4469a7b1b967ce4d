#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "reader/cards/input_file.hpp"
#include "reader/dyna/lines/dyna_line.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "reader/dyna/keywords/keyword_classifier.hpp"
#include "reader/dyna/parameters/late_fields.hpp"
#include "reader/dyna/parameters/parameter_references.hpp"
#include "reader/dyna/reader_options.hpp"
#include "reader/instance/line_store.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/text/string_map.hpp"
#include "runtime/messages/counted_instances.hpp"

namespace quarion {

class DynaKeyReader;

/// One open file: the deck or an include.
struct DynaIncludeFile {
  /// An include keyword of this file whose further lines may name further files.
  struct OpenKeyword {
    DynaIncludeKind kind;
    DynaFieldFormat format;
  };

  std::unique_ptr<NOXInputFile> input = {};
  /// Tells whether two names mean one file.
  std::string identity = {};
  std::uint32_t include_id = 0;
  /// The innermost transformed include that is or holds this file; 0 if there is none.
  std::uint32_t transform_id = 0;
  /// What the file's *KEYWORD card declares: the format of its keywords without a mark.
  DynaFieldFormat field_format = DynaFieldFormat::kStandard;
  std::optional<OpenKeyword> open_keyword = {};
  /// The keyword that named an include file, where its card stands, and the name it gives.
  std::string named_by = {};
  std::string named_in = {};
  std::uint32_t named_on_line = 0;
  std::string written_name = {};
  /// Which copy of the file this is, as `MessagePlace::copy` gives it: "included at line 3 of
  /// frame.k, itself included at line 9 of main.k"; empty for the deck.
  std::string copy = {};
  /// Whether a keyword or a card was read from the file, rather than comments alone.
  bool holds_data = false;
  /// Whether a keyword line of the file was read: data lines before the first stand under none.
  bool keyword_read = false;
};

/// The lines on which one column of one keyword held a field that is not read.
struct UnsupportedFieldRecord {
  /// Orders the report.
  std::uint32_t include_id = 0;
  /// The lines that hold it, each once however many copies of the file the deck reads.
  std::vector<std::uint32_t> line_numbers = {};
  /// The file as the messages name it.
  std::string file = {};
};

/// By file, keyword and field; field 0 for the data lines that the keyword does not read.
using UnsupportedDynaFields =
    std::map<std::tuple<std::string, std::string, int>, UnsupportedFieldRecord>;

/// All that lives for one read of an LS-DYNA deck; what outlives it goes into the model.
///
/// A keyword reader is called with its keyword line current, and returns with the next keyword
/// line current or `at_end`. One that throws a `std::exception` ends the read with that text.
/// Ends the read at a card that cannot be read on: the message is told at the card's file and
/// line, which its text need not repeat, and under its number when the fault has one.
class DynaReadStopped : public std::runtime_error {
 public:
  DynaReadStopped(const MessagePlace& place, const std::string& text,
                  std::optional<DynaMessage> number = std::nullopt)
      : std::runtime_error(text), file_(place.fileName), line_(place.line), number_(number) {}

  MessagePlace place() const { return {.fileName = file_, .line = line_}; }
  std::optional<DynaMessage> number() const { return number_; }

 private:
  std::string file_;
  std::uint32_t line_;
  std::optional<DynaMessage> number_;
};

struct DynaReadState {
  /// Stands before the first line of `deck`.
  DynaReadState(DynaModel& target, std::unique_ptr<NOXInputFile> deck);
  DynaReadState(const DynaReadState&) = delete;
  DynaReadState& operator=(const DynaReadState&) = delete;
  ~DynaReadState();

  /// The file being read. A card reader may read on in its `input`; the line reader goes on from
  /// wherever that stands.
  DynaIncludeFile& file() { return open_includes.back(); }
  const DynaIncludeFile& file() const { return open_includes.back(); }
  std::uint32_t include_id() const { return file().include_id; }

  /// Whether the current line still belongs to the keyword being read.
  bool AtCard() const { return !at_end && !line.IsKeyword(); }

  /// The current keyword, line and file.
  MessagePlace Place() const {
    return {keyword_name, line.text(), file().input->display_name(), file().input->line_number(),
            file().copy};
  }
  /// An error about the field being read, at the current line; once for `field_key`. A node or
  /// an element of a refused field is left out, as its message says; an *INCLUDE or a *PARAMETER
  /// is read without the field.
  void ReportFieldFault(DynaMessage id, const std::string& shown) const {
    if (!mesh_record) {
      field_faults.Tell(GetDynaReaderMessages(), static_cast<std::uint32_t>(id), Place(), field_key,
                        shown, MessageLevel::kError, field_record_id);
      return;
    }
    mesh_record->is_refused = mesh_record->has_refused_field = true;
    field_faults.Tell(GetDynaReaderMessages(), static_cast<std::uint32_t>(id), Place(), field_key,
                      shown + std::string(kLeavesItsInstanceOut), MessageLevel::kError,
                      field_record_id, shown);
  }

  /// Has the placeholders of undeclared parameters name the current line.
  void ResetParameterPlace();
  /// Has the first cut line of `input`, a file of this read, told where it is cut, whichever
  /// reader reads it.
  void TellCutsOf(NOXInputFile& input);

  DynaModel& model;
  DynaReaderOptions options;
  /// The include and line of the last line told for mixing columns and commas, which is told once.
  std::pair<std::uint32_t, std::uint32_t> mixed_line_told{};

  DynaLine line;
  /// The deck has ended, and the line is empty.
  bool at_end = false;
  /// The deck's own *END has been read: what follows is scanned for assembly records only, and
  /// opens no include.
  bool past_deck_end = false;
  /// Makes the line reader pass over data lines; the next keyword line clears it.
  bool skip_mode = false;
  /// The name of the last keyword line, up to its first blank and without its format mark. The
  /// line reader sets it from every keyword line that it hands out.
  std::string keyword_name;
  /// What the field being read is, for the messages about it, when the keyword's own field names
  /// do not say it; empty otherwise.
  std::string field_label;
  /// The same field of every record of the keyword, "field X of *NODE", when the label names a
  /// field of many records: a fault of it is told at its first record only, and counted there.
  std::string field_key;
  /// The id in the model of the record whose field is read, by which the count of `field_key`
  /// names it; 0 where it has none.
  std::uint32_t field_record_id = 0;
  /// The faults of fields told once for many records.
  mutable PlacedFieldFaultTally field_faults{kCountedDynaFieldFaults};
  /// The comment lines met since a reader last took or released them.
  LineStore comments;
  /// Whether a reader will take the comment lines met from here on. Only the deck's header and
  /// the records of a *PARAMETER keyword take any: elsewhere a run of millions of them would be
  /// held only to be dropped at the next record or keyword.
  bool keeps_comments = true;
  /// The version of the program that wrote the deck; 0 until a header comment gives it.
  double writer_version = 0;

  /// The deck first.
  std::vector<DynaIncludeFile> open_includes;
  /// Where relative include names are sought: empty, or ending in a slash.
  std::string deck_directory;
  /// The directories of *INCLUDE_PATH, in order.
  std::vector<std::string> include_paths;
  /// Where each include opened so far was named, by its `transform_id` and `identity`: a plain
  /// include that names one of them again is told at its card, and the file is not read again.
  struct ReadInclude {
    std::string named_in;
    std::uint32_t named_on_line = 0;
  };
  std::map<std::pair<std::uint32_t, std::string>, ReadInclude> read_includes;
  std::uint32_t transform_count = 0;
  /// The element keywords already told to lose some of their data in the model: once per keyword
  /// is enough.
  std::set<std::string, std::less<>> unconverted_keywords_told;
  /// The elements of keywords that are read and kept out of the model, by keyword: where the
  /// message that tells of the keyword stands in the list, and how many elements the deck gives,
  /// which the read's end adds to it.
  struct LeftOutElements {
    std::size_t record = SIZE_MAX;
    /// The elements by id, at their first cards.
    InstanceRoll elements;
    std::uint32_t first_id = 0;
  };
  std::map<std::string, LeftOutElements, std::less<>> left_out_elements;

  /// The record of the mesh card field being read, when the field gives the record its id, part or
  /// node; null otherwise.
  DynaFieldRecord* field_record = nullptr;
  /// The mesh record being read, while a mesh keyword is read: a field refused leaves it out.
  DynaFieldRecord* mesh_record = nullptr;
  /// The fields whose parameters had no value yet when they were read.
  DynaLateFields late_fields;
  UnsupportedDynaFields unsupported_fields;
  /// The keywords that are not read, each told at its first instance.
  RepeatedMessageTally unsupported_keywords;
  /// The instances of each, in upper case, by their keyword lines, and the record that tells them.
  struct UnreadInstances {
    std::size_t record = SIZE_MAX;
    InstanceRoll lines;
    /// The data lines of all their blocks, which are what the model lacks.
    std::size_t data_lines = 0;
  };
  std::map<std::string, UnreadInstances, std::less<>> unread_instances;
  /// The words behind keyword names told so far, in upper case: each is told once.
  std::set<std::string, std::less<>> words_behind_names_told;
  /// The include files not found, each told at the first card that names it.
  mutable RepeatedMessageTally unopened_includes;
  mutable CountedInstances unopened_include_places;
  /// The include files that held nothing, by `identity`, each told at the first card that names it.
  RepeatedMessageTally empty_includes;
  CountedInstances empty_include_places;
  std::set<std::string, std::less<>> empty_include_identities;

  /// The codes of the keyword lines classified so far, for the deck version they were classified
  /// for: a deck repeats a few keyword lines many times.
  StringMap<DynaKeywordCode> keyword_codes;
  int keyword_codes_version = 0;

  /// The reader of the keywords that have descriptors; the dispatcher makes it on first use.
  std::shared_ptr<DynaKeyReader> reader;
  /// Told of each copy of an include file that the read enters, so that the messages of a file
  /// read more than once name their copy; null where nobody asks.
  FileCopies* file_copies = nullptr;
};

}  // namespace quarion

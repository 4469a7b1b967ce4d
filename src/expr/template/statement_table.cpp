#include <algorithm>
#include <type_traits>

#include "expr/template/filler.hpp"
#include "runtime/text/numbers.hpp"

namespace quarion::templates {
namespace {

// As the statements' messages call them.
constexpr char kNoteAt[] = "attach_note_at";
constexpr char kNoteTo[] = "attach_note_on";
constexpr char kIncrement[] = "report_default_incr";
constexpr char kEndTime[] = "report_end_time";
constexpr char kStartTime[] = "report_start_time";
constexpr char kTimeout[] = "timeout";

}  // namespace

// Switches act even while suppressed.
template <auto kMember, auto kValue>
void FillerImplementation::Switch() {
  settings_.*kMember = kValue;
}

template <bool kEnabled>
void FillerImplementation::EscapeCharacters() {
  evaluator_.SetEscapeCharacters(kEnabled);
}

template <auto kMember, const char* kName>
void FillerImplementation::Setting() {
  const std::optional<double> value = ScalarArgument(kName);
  if (!value) return;
  if constexpr (std::is_same_v<decltype(kMember), int TemplateSettings::*>) {
    settings_.*kMember = TruncateToInt(*value);
  } else {
    settings_.*kMember = static_cast<float>(*value);
  }
}

FillerImplementation::Statement FillerImplementation::FindStatement(std::string_view keyword) {
  using F = FillerImplementation;
  using S = TemplateSettings;
  struct Row {
    std::string_view keyword;
    Statement statement;
  };
  static constexpr Row kStatementTable[] = {
      {"append", &F::Append},
      {"attach_note_at", &F::Setting<&S::note_at, kNoteAt>},
      {"attach_note_to", &F::Setting<&S::note_to, kNoteTo>},
      {"break", &F::Break},
      {"calqora_off", &F::CopyVerbatim},
      {"calqora_on", &F::Nothing},
      {"close", &F::Close},
      {"continue", &F::Continue},
      {"def", &F::Def},
      {"define", &F::Define},
      {"display_as_output", &F::Switch<&S::display_as_output, true>},
      {"echo", &F::Echo},
      {"else", &F::Else},
      {"elseif", &F::ElseIf},
      {"endif", &F::EndIf},
      {"endloop", &F::EndLoop},
      {"escape_characters_off", &F::EscapeCharacters<false>},
      {"escape_characters_on", &F::EscapeCharacters<true>},
      {"exit", &F::Exit},
      {"for", &F::For},
      {"foreach", &F::ForEach},
      {"format", &F::Format},
      {"function", &F::Function},
      {"if", &F::If},
      {"ifdef", &F::IfDef<true>},
      {"ifndef", &F::IfDef<false>},
      {"include", &F::Include},
      {"margins", &F::Margins},
      {"max_compatibility_off", &F::Switch<&S::max_compatibility, false>},
      {"max_compatibility_on", &F::Switch<&S::max_compatibility, true>},
      {"open", &F::Open},
      {"page", &F::Switch<&S::page_marker, -1>},
      {"parameter", &F::Parameter},
      {"path", &F::Path},
      {"readfill", &F::ReadFill},
      {"registerexternalfunction", &F::RegisterExternalFunction},
      {"registerexternalreader", &F::RegisterExternalReader},
      {"registerimporttemplate", &F::RegisterImportTemplate},
      {"registersharedreader", &F::RegisterSharedReader},
      {"report_animate", &F::Switch<&S::report_animate, true>},
      {"report_default_incr", &F::Setting<&S::report_default_increment, kIncrement>},
      {"report_end_time", &F::Setting<&S::report_end_time, kEndTime>},
      {"report_start_time", &F::Setting<&S::report_start_time, kStartTime>},
      {"report_static", &F::Switch<&S::report_animate, false>},
      {"return", &F::Return},
      {"safe_quotes_off", &F::Switch<&S::safe_quotes, false>},
      {"safe_quotes_on", &F::Switch<&S::safe_quotes, true>},
      {"set", &F::Nothing},
      {"tab", &F::Tab},
      {"table", &F::Table},
      {"timeout", &F::Setting<&S::timeout, kTimeout>},
      {"undef", &F::Undef},
      {"while", &F::While},
  };
  static_assert(std::ranges::is_sorted(kStatementTable, {}, &Row::keyword));
  const Row* row = std::ranges::lower_bound(kStatementTable, keyword, {}, &Row::keyword);
  return row != std::end(kStatementTable) && row->keyword == keyword ? row->statement : nullptr;
}

}  // namespace quarion::templates

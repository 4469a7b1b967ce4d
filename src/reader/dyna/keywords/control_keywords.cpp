#include "reader/dyna/keywords/control_keywords.hpp"

#include "descriptor/model/type_map.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"
#include "reader/dyna/lines/field_readers.hpp"
#include "reader/dyna/lines/line_reader.hpp"
#include "reader/dyna/lines/unsupported_data.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr std::string_view kCaseBegin = "*CASE_BEGIN";

/// Calls `read` on the keyword's one card, if it is there.
void ReadOnlyCard(DynaReadState& state, auto read) {
  ReadNextDynaLine(state);
  if (state.AtCard()) {
    read();
    ReadNextDynaLine(state);
  }
  ReportUnsupportedDynaDataLines(state);
}

}  // namespace

void ReadDynaKeywordCardOptions(DynaReadState& state) {
  DynaFieldFormat& format = state.file().field_format;
  if (state.include_id() != 0) format = DynaFieldFormat::kStandard;
  std::vector<std::string> words;
  kdSplitString(ToUpper(state.line.text()), words, " \t=");
  for (std::size_t i = 1; i + 1 < words.size(); ++i) {
    const std::string& word = words[i];
    const bool is_long = word.starts_with("LONG");
    if (is_long || word == "I10") {
      if (!words[i + 1].starts_with('Y')) continue;
      format = is_long ? DynaFieldFormat::kLong : DynaFieldFormat::kWideIntegers;
      state.line.SetFormat(format);
    } else if (word.starts_with("NC") || word.starts_with("MEMO")) {
      ++i;  // Its value.
    }
  }
  // The job name of _JOBID names the run's output files, and nothing of the model. The plain
  // header takes no card: what stands under it is lost, and told.
  if (StartsWithIgnoringCase(state.keyword_name, "*KEYWORD_JOBID")) {
    ReadOnlyCard(state, [] {});
  } else {
    const std::string where =
        "under " + state.keyword_name + ", which takes its options on its own line and no card";
    ReadNextDynaLine(state);
    ReportUnsupportedDynaDataLines(state, where);
  }
  state.comments.Release();
}

void ReadDynaTitleKeyword(DynaReadState& state) {
  ReadOnlyCard(state, [&] {
    DynaModel::Title& title = state.model.title;
    if (title.line != 0) return;
    title = {.text = std::string(Trim(state.line.text())),
             .file = std::string(state.file().input->display_name()),
             .line = state.file().input->line_number()};
  });
}

void ReadDynaParameterDuplicationKeyword(DynaReadState& state) {
  constexpr std::uint32_t kDflagAttribute = 8951;
  const DynaFieldLink link{.entity_type = type_code::kCard,
                           .entity_id = NextEntityCount(type_code::kCard),
                           .attribute_id = kDflagAttribute};
  // A blank DFLAG, 0 and a card left out are the card's default: a second definition of a
  // parameter is told, and the first kept.
  constexpr int kDefaultPolicy = 1;
  int policy = 0;
  ReadOnlyCard(state, [&] {
    policy = ReadDynaIntegerField(state, 10, &link).value_or(0);
    CheckUnsupportedDynaFields(state, 1, 70, 10);
  });
  state.model.parameters.SetDuplicatePolicy(policy == 0 ? kDefaultPolicy : policy);
}

bool IsDynaCaseBegin(const DynaReadState& state) {
  return StartsWithIgnoringCase(state.keyword_name, kCaseBegin);
}

bool IsDynaCaseDefinition(const DynaReadState& state) {
  return EqualsIgnoringCase(state.keyword_name, "*CASE");
}

void ReadDynaCaseDefinitions(DynaReadState& state) {
  AddDynaMessage(DynaMessage::kCasesNotRun, state.Place(), state.keyword_name,
                 MessageLevel::kWarning);
  // The runs that it defines are not made: it counts among the instances not converted.
  ++state.model.unread_instances;
  SkipUnsupportedDynaKeyword(state);
}

void ReadDynaCaseKeywords(DynaReadState& state) {
  const std::string begin = state.keyword_name;
  const std::string line(state.line.text());
  const std::string file(state.file().input->display_name());
  const std::uint32_t line_number = state.file().input->line_number();
  const std::string end = "*CASE_END" + begin.substr(kCaseBegin.size());
  DynaPassedKeywords passed = PassDynaLinesUpToKeyword(state, end);
  // None of them reaches the model: each counts among the instances not converted.
  state.model.unread_instances += passed.count;
  passed.keywords.SetLead(" They stand");
  passed.keywords.AppendTo(AddDynaMessage(
      DynaMessage::kCaseLeftOut,
      {.context1 = begin, .context2 = line, .fileName = file, .line = line_number},
      Printf(
          "the case of %s holds %zu keyword%s%s", begin, passed.count, passed.count == 1 ? "" : "s",
          passed.found ? "" : Printf(", up to the end of its file, which has no %s", end).c_str())));
  ReadNextDynaLine(state);
}

}  // namespace quarion

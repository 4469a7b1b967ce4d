/*
 * Keeps message formats by section and number, and writes and counts the messages displayed.
 * Lookups go to one process-wide table, which starts with an empty array for each section and is
 * filled from two configuration files by the first lookup made while TQ_MSG_DIR is set. Displaying
 * is separate: it takes finished text and touches only the counters.
 */
#include "runtime/messages/kernel_messages.hpp"

#include <array>
#include <cstdio>

#include "runtime/messages/parser_base.hpp"
#include "runtime/platform/environment.hpp"

namespace quarion {
namespace {

struct SectionName {
  std::string_view keyword;
  MessageSection section;
};

constexpr SectionName kSections[] = {
    {"UTILS", MessageSection::kUtils},      {"KERNEL", MessageSection::kKernel},
    {"MODEL_IO", MessageSection::kModelIo}, {"READ_D00_5X", MessageSection::kReadD005x},
    {"PARSER", MessageSection::kParser},    {"KZNITS", MessageSection::kUnits},
    {"GLOBAL", MessageSection::kGlobal},
};

std::string_view KeywordOf(MessageSection section) {
  for (const SectionName& name : kSections) {
    if (name.section == section) return name.keyword;
  }
  return "UNKNOWN";
}

KdMsgTable_t EmptyTable() {
  KdMsgTable_t table;
  for (const SectionName& name : kSections) table.emplace(name.section, KdMsgArray_t(name.section));
  return table;
}

/// A file of blocks such as `UTILS { 0 "text" 2 "text" }`.
class KdMsgArrayFile_t : public KdParserBase_t {
 public:
  // The constructor does the whole parse, so a temporary object is enough. The error texts are
  // built in because a numbered one would ask GetMessageArray for the table while it is still
  // being loaded, and start the load again.
  KdMsgArrayFile_t(const std::string& path, KdMsgTable_t& table)
      : KdParserBase_t(path, ErrorTexts::kBuiltIn) {
    while (!isEndOfFile()) readBlock(table);
  }

 private:
  void readBlock(KdMsgTable_t& table) {
    const std::string keyword = readWord();
    if (!accept('{')) throwError("missing '{'");
    const std::optional<MessageSection> section = GetMessageSectionId(keyword);
    if (!section) {
      // The block of an unknown section is still read up to its brace, its texts dropped, so that
      // the next block starts in the right place.
      DisplayMessageF(Severity::kWarning, "WARNING: \"%s\" is not a valid message keyword\n",
                      keyword);
    }
    while (!accept('}')) {
      const int number = readInt();
      if (number < 0) throwError("negative message number %d", number);
      std::string text = readQuotedString();
      if (section) table.at(*section).SetMessageText(number, std::move(text));
    }
  }
};

// Indexed by the value of Severity, so a further severity needs a longer array.
std::array<int, 4> g_message_counts;

}  // namespace

std::optional<MessageSection> GetMessageSectionId(std::string_view keyword) {
  for (const SectionName& name : kSections) {
    if (name.keyword == keyword) return name.section;
  }
  return std::nullopt;
}

std::string KdMsgArray_t::operator[](int number) const {
  const auto found = texts_.find(number);
  if (found != texts_.end()) return found->second;
  return Printf("Message %d of section %s", number, KeywordOf(section_));
}

std::string KdMsgArray_t::Format(int number, FormatArguments arguments) const {
  std::string format = (*this)[number];
  if (!Has(number)) {
    // With the one argument "YES", an undefined message 7 of PARSER becomes "Message 7 of section
    // PARSER: YES".
    for (std::size_t i = 0; i < arguments.size(); ++i) format += i == 0 ? ": %s" : ", %s";
  }
  return VPrintf(format, arguments);
}

KdMsgTable_t LoadMessageTable(const std::string& directory) {
  KdMsgTable_t table = EmptyTable();
  // Both files fill the same table in this order, so msg_table.cfg wins where both define a
  // number.
  for (const char* name : {"msg_arrays.cfg", "msg_table.cfg"}) {
    KdMsgArrayFile_t(directory + "/CONFIG/" + name, table);
  }
  return table;
}

const KdMsgArray_t& GetMessageArray(MessageSection section) {
  static KdMsgTable_t table = EmptyTable();
  static bool loaded = false;
  if (!loaded) {
    if (const std::string directory = GetEnvironment("TQ_MSG_DIR"); !directory.empty()) {
      // The files are read into a table of their own first, so a failure throws before a section
      // here changes and leaves the flag unset for another try. Assigning to the existing entries
      // keeps references handed out earlier valid.
      for (auto& [id, texts] : LoadMessageTable(directory)) table.at(id) = std::move(texts);
      loaded = true;
    }
  }
  return table.at(section);
}

void DisplayMessage(Severity severity, std::string_view text) {
  ++g_message_counts.at(static_cast<int>(severity));
  if (severity == Severity::kSilent) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int GetMessageCount(Severity severity) { return g_message_counts.at(static_cast<int>(severity)); }

void ResetMessageCount(Severity severity) { g_message_counts.at(static_cast<int>(severity)) = 0; }

void ResetMessageCounts() {
  for (Severity severity : {Severity::kError, Severity::kWarning, Severity::kInformation}) {
    ResetMessageCount(severity);
  }
}

}  // namespace quarion

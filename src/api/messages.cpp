/*
 * Copies the readers' messages, one at a time, into buffers that the caller owns. The block reader
 * and the LS-DYNA reader keep separate lists, and a caller asks for a list's count, then for its
 * messages by an index from 1, and for the advice by the same index. The exported functions choose
 * the list and how line breaks are treated, and leave the copying to two shared helpers.
 */
#include "api/frame.hpp"
#include "api/session.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/dyna/messages/dyna_messages.hpp"

using namespace quarion;
using namespace quarion::api;

// The buffers below are filled up to the public length, so the build stops if the two limits drift
// apart.
static_assert(kMessageTextCap == QUARION_MAX_MESSAGE_LENGTH);

namespace {

enum class Lines { kAsTheyAre, kJoined };

/// The catalogue's advice for the message; empty for a note, and for an index outside the list.
void FetchSolution(const zwReaderMessageList& list, int index, char* solution) {
  // The signed size lets a zero or negative index compare correctly. Index 1 reads element 0.
  const bool is_listed = index >= 1 && index <= std::ssize(list);
  TextOut(is_listed ? std::string_view(list[index - 1].solution) : std::string_view(), solution,
          QUARION_MAX_MESSAGE_LENGTH);
}

// An index outside the list sets only `id`, to 0, and leaves the other outputs as they were. A
// note gives 0 too, so `id` alone does not tell the two apart.
void Fetch(const zwReaderMessageList& list, Lines lines, int index, int* id, int* level, char* text,
           char* file, int* line, char* context1, char* context2) {
  *id = 0;
  if (index < 1 || index > std::ssize(list)) return;
  // A note that a reader sent through the host has no number, yet has its level and its text.
  const zwReaderMessage& message = list[index - 1];
  *id = static_cast<int>(message.id);
  *level = static_cast<int>(message.level);
  *line = static_cast<int>(message.line);
  // A text longer than the buffer is cut after a word, and says so.
  const int length = TextOut(TextWithinCap(message.text, QUARION_MAX_MESSAGE_LENGTH), text,
                             QUARION_MAX_MESSAGE_LENGTH);
  // Changes the caller's copy only: the stored message keeps its line breaks.
  if (lines == Lines::kJoined) std::replace(text, text + length, '\n', ' ');
  TextOut(message.fileName, file, QUARION_MAX_MESSAGE_LENGTH);
  TextOut(message.context1, context1, QUARION_MAX_MESSAGE_LENGTH);
  TextOut(message.context2, context2, QUARION_MAX_MESSAGE_LENGTH);
}

}  // namespace

// Adds to `count` instead of setting it, so the caller must initialise it: 3 on entry with 5
// messages gives 8.
void CPP_GET_MESSAGE_NUMBER(int* count) {
  *count += static_cast<int>(GetQuarionReaderMessages().size());
}
QUARION_ALIAS(CPP_GET_MESSAGE_NUMBER, cpp_get_message_number);
QUARION_ALIAS(CPP_GET_MESSAGE_NUMBER, cpp_get_message_number__);
QUARION_ALIAS_AS(CPP_GET_MESSAGE_NUMBER, CPP_GET_MESSAGE_NUMBER_QUARION,
                 cpp_get_message_numberr_quarion, cpp_get_message_numberr_quarion__);

void CPP_GET_MESSAGE_NUMBER_DYNA(int* count) {
  *count += static_cast<int>(GetDynaReaderMessages().size());
}
QUARION_ALIASES(CPP_GET_MESSAGE_NUMBER_DYNA, cpp_get_message_number_dyna);

void CPP_GET_MESSAGE(const int* index, int* id, int* level, char* text, char* file, int* line,
                     char* context1, char* context2) {
  Fetch(GetQuarionReaderMessages(), Lines::kAsTheyAre, *index, id, level, text, file, line,
        context1, context2);
}
QUARION_ALIASES(CPP_GET_MESSAGE, cpp_get_message);

void CPP_GET_MESSAGE_QUARION(const int* index, int* id, int* level, char* text, char* file,
                             int* line, char* context1, char* context2) {
  Fetch(GetQuarionReaderMessages(), Lines::kJoined, *index, id, level, text, file, line, context1,
        context2);
}
QUARION_ALIASES(CPP_GET_MESSAGE_QUARION, cpp_get_message_quarion);

// The index counts within the LS-DYNA list alone, even where the caller summed both counts.
void CPP_GET_MESSAGE_DYNA(const int* index, int* id, int* level, char* text, char* file, int* line,
                          char* context1, char* context2) {
  Fetch(GetDynaReaderMessages(), Lines::kJoined, *index, id, level, text, file, line, context1,
        context2);
}
QUARION_ALIASES(CPP_GET_MESSAGE_DYNA, cpp_get_message_dyna);

void CPP_GET_MESSAGE_SOLUTION(const int* index, char* solution) {
  FetchSolution(GetQuarionReaderMessages(), *index, solution);
}
QUARION_ALIASES(CPP_GET_MESSAGE_SOLUTION, cpp_get_message_solution);

void CPP_GET_MESSAGE_SOLUTION_DYNA(const int* index, char* solution) {
  FetchSolution(GetDynaReaderMessages(), *index, solution);
}
QUARION_ALIASES(CPP_GET_MESSAGE_SOLUTION_DYNA, cpp_get_message_solution_dyna);

// Block reads and conversions both raise this total, which is added to the caller's value.
void CPP_GET_UNCONVERTED_NUMBER(int* count) {
  *count += static_cast<int>(UnconvertedKeywordCount());
}
QUARION_ALIASES(CPP_GET_UNCONVERTED_NUMBER, cpp_get_unconverted_number);

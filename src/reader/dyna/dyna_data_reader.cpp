/*
 * Turns field values that do not read as numbers, and mixed lines, into numbered messages at the
 * place of the key reader that is the current context. With a context of another kind nothing is
 * added, and the two number handlers return false to say so.
 */
#include "reader/dyna/dyna_data_reader.hpp"

#include "reader/dyna/dyna_messages.hpp"
#include "reader/dyna/key_reader.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {

bool NOXDynaDataReader::OnTextAfterNumber(std::string_view name, std::string_view text,
                                          std::string_view /*ignored*/, bool is_real) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader) return false;
  AddDynaMessage(is_real ? DynaMessage::kBadReal : DynaMessage::kBadInteger, reader->Place(),
                 Printf("%s in field %s", Replaced(text, "\t", "<tab>"), name));
  return true;
}

// The cause follows the field name with nothing between, so it has to bring its own leading blank
// or punctuation.
bool NOXDynaDataReader::OnTextForNumber(std::string_view name, std::string_view text,
                                        std::string_view cause, bool is_real) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (!reader) return false;
  AddDynaMessage(is_real ? DynaMessage::kBadReal : DynaMessage::kBadInteger, reader->Place(),
                 Printf("%s in field %s%s", Replaced(text, "\t", "<tab>"), name, cause));
  return true;
}

// Added as a warning, where the number handlers leave the level at its default, an error.
void NOXDynaDataReader::OnMixedLine(std::string_view line) {
  const auto* const reader = dynamic_cast<const DynaKeyReader*>(&context());
  if (reader)
    AddDynaMessage(DynaMessage::kMixedLine, reader->Place(), line, MessageLevel::kWarning);
}

}  // namespace quarion

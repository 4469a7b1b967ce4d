#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "reader/dyna/read_state.hpp"

// The numbers of the cards that are read without a descriptor. Blanks within a field of fixed
// columns do not count, but a tab between two of its characters is no blank, nor is a blank between
// two commas: two numbers never join. A bad field is reported and gives the number that it begins
// with. An integer far out of range throws. A field may name a parameter: with a link the parameter
// keeps a use of it, and without one a warning says that only the value stays.

namespace quarion {

// These are told at the first line of the read that gives them for the keyword, or the field,
// and the others are counted there (DynaReadState::field_faults).

/// Warns, once for the line, that the current line mixes fixed columns and commas.
void TellDynaMixedLine(DynaReadState& state);
/// Warns that on the current line a blank parts `text`, which stands between two commas, into two
/// fields; `field` names the second, as "field E of *MAT_ELASTIC 1", and `key` the same field of
/// every record, as "field X of *NODE".
void TellDynaFieldPartedByBlank(const DynaReadState& state, std::string_view text,
                                std::string_view field, std::string_view key);

/// Whose field is being read.
struct DynaFieldLink {
  std::uint32_t entity_type = 0;
  /// For elements, the family.
  std::uint32_t sub_type = 0;
  std::uint32_t entity_id = 0;
  /// The attribute, by number or by name.
  std::uint32_t attribute_id = 0;
  std::string_view attribute_name = {};
  int index = -1;
};

/// Names the field that the state reads, "field X of *NODE 7", in the messages about it, while
/// it lives; `key` names it without its record, "field X of *NODE" (DynaReadState::field_key), and
/// `record_id` is the id the record takes in the model, by which a count of the key names it.
class DynaFieldLabel {
 public:
  DynaFieldLabel(DynaReadState& state, std::string label, std::string key = {},
                 std::uint32_t record_id = 0)
      : state_(state),
        previous_(std::exchange(state.field_label, std::move(label))),
        previous_key_(std::exchange(state.field_key, std::move(key))),
        previous_id_(std::exchange(state.field_record_id, record_id)) {}
  ~DynaFieldLabel() {
    state_.field_label = std::move(previous_);
    state_.field_key = std::move(previous_key_);
    state_.field_record_id = previous_id_;
  }
  DynaFieldLabel(const DynaFieldLabel&) = delete;
  DynaFieldLabel& operator=(const DynaFieldLabel&) = delete;

 private:
  DynaReadState& state_;
  std::string previous_;
  std::string previous_key_;
  std::uint32_t previous_id_;
};

// These take the next field of the current line, and give nothing for a blank one. The value is
// needed at once, so a parameter that is declared only later gives 0 and an error.

std::optional<double> ReadDynaRealField(DynaReadState& state, std::size_t width,
                                        const DynaFieldLink* link = nullptr);
std::optional<std::int32_t> ReadDynaIntegerField(DynaReadState& state, std::size_t width,
                                                 const DynaFieldLink* link = nullptr);

/// The same for a field that is already cut.
std::optional<std::int32_t> ToDynaInteger(DynaReadState& state, std::string_view field);

// These convert a field that was cut from the current line into a member of a record of the model,
// which a blank field leaves alone. A parameter that is declared later fills it in after the read.

void StoreDynaReal(DynaReadState& state, std::string_view field, double& member,
                   const DynaFieldLink* link = nullptr);
/// The same for a coordinate of a node: `value` takes what the field gives now, and a parameter
/// declared later is written to `axis`, whose position outlasts the read.
void StoreDynaReal(DynaReadState& state, std::string_view field, double& value, PackedAxis axis,
                   const DynaFieldLink* link);
void StoreDynaInteger(DynaReadState& state, std::string_view field, std::int32_t& member,
                      const DynaFieldLink* link = nullptr);
void StoreDynaInteger(DynaReadState& state, std::string_view field, std::uint32_t& member,
                      const DynaFieldLink* link = nullptr);
/// For the id of a node, which takes no sign in free format.
void StoreDynaId(DynaReadState& state, std::string_view field, std::uint32_t& member);

/// Whether a field that is no parameter reference holds its integer and nothing behind it, as the
/// readers above take it without a message. `is_id` for a node's id.
bool HoldsDynaInteger(const DynaReadState& state, std::string_view field, bool is_id);

/// Whether the integer of a field lies beyond what an int32 holds, which the readers above clamp.
bool IsDynaIntegerBeyondRange(std::string_view field);

/// Reads *PARAMETER or *PARAMETER_EXPRESSION, with or without _LOCAL.
void ReadDynaParameterKeyword(DynaReadState& state);

}  // namespace quarion

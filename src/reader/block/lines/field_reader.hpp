#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "reader/block/lines/deck_reader.hpp"
#include "reader/instance/parameter.hpp"

namespace quarion {

/// The attribute numbers under which fields without a name are linked to parameters.
namespace attribute_key {
inline constexpr std::uint32_t kBeamVx = 139;  ///< Vy and Vz follow.
inline constexpr std::uint32_t kThickness = 431;
inline constexpr std::uint32_t kUnit = 3350;
inline constexpr std::uint32_t kPhiZ = 5103;
}  // namespace attribute_key

/// Whose field is being read, for the use that a parameter keeps of each reference to it.
struct FieldLink {
  std::uint32_t entity_type = 0;
  /// For elements, the object class.
  std::uint32_t sub_type = 0;
  /// 0 for the field that is the id itself.
  std::uint32_t entity_id = 0;
  std::string_view attribute_name = {};
  std::uint32_t attribute_key = 0;
  int index = -1;
};

/// An integer of a keyword line, and the parameter that gave it, if one did.
struct KeywordInteger {
  std::int32_t value = 0;
  Parameter* parameter = nullptr;
  bool negated = false;
  /// The word was told as no integer, or as naming no parameter.
  bool refused = false;
};

/// Converts the fields of the keywords that are read without a descriptor.
///
/// Blanks within a field do not count. A field may name a parameter, as "&NAME" or "-&NAME": with a
/// link the parameter keeps a use of it, and without one a warning says that only the value stays.
/// A bad field is reported and reads as an empty one: the value keeps its default.
class FieldReader {
 public:
  FieldReader(DeckReader& deck, BlockModel& model) : deck_(deck), model_(model) {}

  DeckReader& deck() const { return deck_; }
  BlockModel& model() const { return model_; }

  /// These three give nothing for an empty field, and for one that they refuse.
  std::optional<double> ToReal(std::string_view field, const FieldLink* link);
  std::optional<std::int32_t> ToInteger(std::string_view field, const FieldLink* link);
  std::optional<std::uint32_t> ToUnsigned(std::string_view field, const FieldLink* link);

  /// These take the next field of the current line; an empty one gives 0.
  double ReadRealField(int width, const FieldLink* link = nullptr) {
    return ToReal(deck_.line().TakeField(width), link).value_or(0);
  }
  std::int32_t ReadIntField(int width, const FieldLink* link = nullptr) {
    return ToInteger(deck_.line().TakeField(width), link).value_or(0);
  }
  std::uint32_t ReadUnsignedField(int width, const FieldLink* link = nullptr) {
    return ToUnsigned(deck_.line().TakeField(width), link).value_or(0);
  }

  /// Names the fields that follow in the messages about them, "the value of parameter N", until
  /// it is called again; an empty label names none. A field of many records alike, such as X of
  /// the nodes, is also named by `key` without its record: a fault of it is then told at the
  /// first record only, and counted there, by `record_id`, the record's id in the model.
  void NameFields(std::string label, std::string key = {}, std::uint32_t record_id = 0) {
    label_ = std::move(label);
    key_ = std::move(key);
    record_id_ = record_id;
  }

  /// The next word of the keyword line as an integer; 0 when there is none.
  KeywordInteger ReadIntegerFieldWithParameter();

  /// Adds a use to the parameter that gave a keyword line's integer, if any did.
  void RecordParameterUse(const KeywordInteger& integer, const FieldLink& link);

 private:
  std::string_view WithoutBlanks(std::string_view field);
  /// A field's text as a message shows it: with its label, if it has one.
  std::string Shown(std::string_view text) const;
  /// The evaluated numeric parameter that a reference names; null after a message.
  Parameter* Resolve(std::string_view reference, BlockMessage if_not_numeric);
  std::int32_t SubstituteIntegerParameter(std::string_view reference, const FieldLink* link);
  std::int32_t RoundOff(const Parameter& parameter, double value);
  /// "1x on the keyword line /SHELL/1x".
  std::string OnKeywordLine(std::string_view word) const;
  void WarnOfLostLink(std::string_view reference, std::string_view field_kind);

  DeckReader& deck_;
  BlockModel& model_;
  std::string field_;
  std::string label_;
  std::string key_;
  std::uint32_t record_id_ = 0;
};

}  // namespace quarion

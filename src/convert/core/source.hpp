#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/strings.hpp"
#include "sdi/entity.hpp"

namespace quarion::sdiD2Q {

using Key = sdi::AttributeKey;
using IdList = std::vector<uint32_t>;
using sdi::Triple;

/// One row of an array attribute, or one cell of a table; both count from 0.
inline Key At(const Key& key, size_t row, uint32_t column = kNoIndex) {
  return key.At(static_cast<uint32_t>(row), column);
}

/// An attribute that only some of the keywords in question have. The tests fail on every other
/// access to a name that the descriptor lacks.
inline Key Maybe(const Key& key) { return key.Optional(); }

/// Typed reads of an entity of either model. A value that is absent or of another type reads as
/// zero or empty, and so does every value of an invalid entity.
class Fields : public sdi::EntityRead {
 public:
  Fields() = default;
  explicit Fields(const sdi::EntityRead& entity) : EntityRead(entity) {}

  uint32_t id() const { return GetId(); }
  std::string title() const { return GetName(); }
  const std::string& keyword() const { return GetKeyword(); }
  /// The keyword up to its "_TITLE".
  std::string_view base_keyword() const;

  /// Whether the keyword contains the text, which is how options are told: `Has("COMPOSITE")`.
  bool Has(std::string_view text) const { return Contains(keyword(), text); }
  bool HasAny(std::span<const std::string_view> texts) const;
  bool HasAny(std::initializer_list<std::string_view> texts) const {
    return HasAny({texts.begin(), texts.size()});
  }

  int Int(const Key& key) const { return Get<int>(key); }
  double Real(const Key& key) const { return Get<double>(key); }
  /// For the many fields in which 0 stands for a default.
  double RealOr(const Key& key, double if_zero) const;
  std::string Text(const Key& key) const { return Get<std::string>(key); }
  Triple Vector(const Key& x, const Key& y, const Key& z) const {
    return {Real(x), Real(y), Real(z)};
  }
  /// A size attribute; never negative.
  size_t Count(const Key& key) const;

  std::vector<int> Ints(const Key& key) const { return Get<sdiIntList>(key); }
  std::vector<double> Reals(const Key& key) const { return Get<sdiDoubleList>(key); }
  std::vector<std::string> Texts(const Key& key) const { return Get<sdiStringList>(key); }

  /// The id in a reference, whether or not an entity has it.
  uint32_t Id(const Key& key) const { return Get<sdiValueEntity>(key).id; }
  IdList Ids(const Key& key) const { return Get<sdiValueEntityList>(key).ids; }

  /// Of a node.
  Triple position() const { return sdi::NodeRead(view_, handle_).GetPosition(); }
};

/// An entity of the LS-DYNA model.
class Source : public Fields {
 public:
  using Fields::Fields;

  /// The entity that a reference names; invalid when there is none, or when the read refused a
  /// field of it (`IsLeftOutAsRefused`), which the conversion does not convert.
  Source Ref(const Key& key) const;
  /// The id that a card which carries its id as a field gives in `key`, as the references of its
  /// file name it: moved by the offset of the include that holds the card, as theirs are. 0 where
  /// the field is blank.
  uint32_t OwnFieldId(const Key& key) const;
  /// The id that a card kept as its lines (an *EOS_ whose layout varies with its values) gives as
  /// the first field of its first line, moved as OwnFieldId's is (a curve form's line holds it
  /// moved already); 0 for a card read by fields, or where that field holds no id.
  uint32_t IdOfLines() const;
  /// The id of a curve form that has none of its own: the FID of a *DEFINE_FUNCTION, or the first
  /// field of the first line of one kept as its lines (*DEFINE_CURVE_STRESS), which the read moved
  /// by its include's offset already; 0 for any other entity, or where that field holds no id.
  uint32_t IdOfCurveLines() const;
};

/// Whether the read refused a field of the instance, as an error told at that field, so that the
/// conversion makes nothing of it and what names it finds it not: every keyword but the includes
/// and parameters, whose cards the read has taken in already.
bool IsLeftOutAsRefused(const sdi::EntityRead& instance);
/// Whether the read refused a field of row `row` of the instance, a row read as a sub-object of
/// its own for an element or a set, which the read told as left out alone: its element's rows.
bool IsRowLeftOutAsRefused(const sdi::EntityRead& instance, size_t row);
/// The instance of that type and id that the read kept, where the deck gives the id again beside
/// one that it left out as refused: the first in the deck's order of its type; invalid where none.
sdi::HandleRead KeptInstanceOfId(const sdi::ModelViewRead& view, sdi::EntityType type, uint32_t id);

/// One row of a table that is searched by keyword.
template <typename Value>
struct KeywordRule {
  std::vector<std::string_view> any_of;
  Value value;
};

/// The value of the first rule that has a text which the entity's keyword contains; or null.
template <typename Value, size_t kCount>
const Value* FirstMatch(const Fields& entity, const KeywordRule<Value> (&rules)[kCount]) {
  for (const KeywordRule<Value>& rule : rules) {
    if (entity.HasAny(rule.any_of)) return &rule.value;
  }
  return nullptr;
}

}  // namespace quarion::sdiD2Q

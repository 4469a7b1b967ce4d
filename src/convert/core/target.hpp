#pragma once

#include <initializer_list>
#include <string_view>

#include "convert/core/source.hpp"

namespace quarion::sdiD2Q {

class Conversion;

/// An entity of the block model, made or found by a `Conversion`. Every edit returns the entity,
/// and does nothing on an invalid one, so a creation needs no test before it is filled:
///
///     law.Copy(foam, {{"RHO", "RHO_I"}, {"PR", "nu"}})
///         .Compute(foam, "9*BULK*G/(3*BULK + G)", "E")
///         .Set({{"Ismooth", 1}, {"Fcut", 1e4}});
class Target : public Fields {
 public:
  struct Setting {
    Key key;
    sdiValue value;
  };
  struct Mapping {
    Key from;
    Key to;
  };

  Target() = default;
  Target(Conversion& conversion, sdi::HandleRead handle);

  /// The entity that a reference names; invalid when there is none.
  Target Ref(const Key& key) const;

  const Target& Set(const Key& key, const sdiValue& value) const;
  const Target& Set(std::initializer_list<Setting> settings) const;
  const Target& SetVector(const Key& x, const Key& y, const Key& z, const Triple& vector) const;
  /// A size attribute. No other write changes one.
  const Target& SetCount(const Key& key, size_t count) const;

  /// Copies numbers and texts; an absent value copies nothing. References take `Refer`, because the
  /// two models number their entity types differently.
  const Target& Copy(const Source& source, const Key& from, const Key& to) const;
  const Target& Copy(const Source& source, std::initializer_list<Mapping> mappings) const;
  const Target& CopySame(const Source& source, std::initializer_list<Key> keys) const;

  /// Writes the value of a formula whose names are attributes of `source`; an absent one counts as
  /// 0, and so does a formula that cannot be evaluated. The integer form truncates.
  const Target& Compute(const Source& source, std::string_view formula, const Key& to) const;
  const Target& ComputeInt(const Source& source, std::string_view formula, const Key& to) const;

  /// An invalid `referenced` writes nothing.
  const Target& Refer(const Key& key, const Target& referenced) const;
  /// For an entity that keeps its LS-DYNA id, and need not exist yet. Id 0 refers to none.
  const Target& Refer(const Key& key, std::string_view keyword, uint32_t id) const;
  const Target& ReferAll(const Key& key, std::string_view keyword, IdList ids) const;
  /// A list whose entries may be of different kinds, such as frames among skews.
  const Target& ReferAll(const Key& key, const std::vector<sdiValueEntity>& references) const;
  /// To the parts converted from the LS-DYNA parts of these ids (`Conversion::ConvertedPartId`).
  const Target& ReferToParts(const Key& key, IdList source_ids) const;
  /// To the set or block group of that id that `FindConvertedSetId` found for the kind.
  const Target& ReferToConvertedSet(const Key& key, std::string_view kind, uint32_t id) const;
  /// To what the LS-DYNA set of that kind ("*SET_NODE") and id became, or to the block deck's set
  /// or group of the id, for a set that the caller has found (FindConvertedSetId) and told where
  /// the deck lacks it: a set that is neither is not written.
  const Target& ReferToSet(const Key& key, std::string_view kind, uint32_t source_id) const;
  /// The same for the set that `field` of the deck's `card` names: one that the deck lacks is
  /// told at the card, by the deck's name of the field.
  const Target& ReferToSet(const Key& key, std::string_view kind, const Source& card,
                           const Key& field) const;
  /// To the function that the deck's curve of that id became, or to the block deck's function of
  /// the id, for a curve that the caller has found (HasDeckCurve) and told where the deck lacks
  /// it: a curve that is neither is not written.
  const Target& ReferToCurve(const Key& key, uint32_t source_id) const;
  /// The same for the curve that `field` of the deck's `card` names: one that the deck lacks is
  /// told at the card, by the deck's name of the field.
  const Target& ReferToCurve(const Key& key, const Source& card, const Key& field) const;
  /// Whether the deck's curve of that id, which `field` of `card` names for `key` of this entity,
  /// is a table of curves: the block attribute takes one curve, and a function of the table's id
  /// would be another or none. Such a field is told at the card (200050), and the caller writes
  /// nothing for it.
  bool TellsTableWhereACurveStands(const Key& key, const Source& card, std::string_view field,
                                   uint32_t source_id) const;

  /// Enters the entity in the conversion log as made from `origin`, unless it is there already.
  const Target& LogFrom(const sdi::EntityRead& origin) const;
  const Target& Renumber(uint32_t id) const;
  /// Takes a keyword instance out of the model and the log.
  void Remove() const;

  /// For the rare edit that has no short form here.
  sdi::EntityEdit edit() const;

 private:
  /// Runs `edit` on a valid entity alone: the one place where an edit of an invalid one is
  /// dropped, as the class promises.
  template <typename Edit>
  const Target& IfValid(Edit edit) const;
  /// Of a valid entity.
  const Target& Evaluate(const Source& source, std::string_view formula, const Key& to,
                         bool is_real) const;

  Conversion* conversion_ = nullptr;
};

}  // namespace quarion::sdiD2Q

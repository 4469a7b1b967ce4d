#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/core/named_instances.hpp"

// LS-DYNA stops on a card that names what the deck lacks. A converter that reads such a field
// finds nothing and makes nothing of it, so the field's value is lost without a word unless the
// converter says so. This check, after the last pass, tells each one that no message did.

namespace quarion::sdiD2Q {

/// Finds, in the keyword instances that the passes converted or used, the references to what
/// neither the deck nor the block deck holds, and tells each that no message about the instance
/// named already (200185, or 200186 for the cards of a keyword), at the instance's card, with
/// the field's deck name and the first id it lacks. A reference that a converter wrote into the
/// block model to what it lacks is taken out, so that nothing names what is not there.
class AbsentReferences {
 public:
  explicit AbsentReferences(Conversion& conversion) : conversion_(conversion) {}

  /// An instance that was converted or used, and not told of as a whole; with its sub-objects.
  void Take(const Source& instance);
  /// The fields of the instance taken last that are told here: no other message tells them.
  std::vector<std::string> FieldsOfLast() const;
  /// An instance that made nothing, that no pass used and that nothing used names: where it
  /// names what the model lacks, that is told as why it is not converted (200188, 200189), and
  /// it is told as such. Solver settings and definitions, which act through what uses them, are
  /// left to be told as left over.
  /// Whether it names such.
  bool TakeUnconverted(const Source& instance);
  /// Tells what the instances taken lack, once for each keyword, field and kind.
  void Tell();

 private:
  struct Absent {
    Source instance;
    std::string field;
    std::string deck_field;
    std::string what;
    uint32_t first = 0;
    int count = 0;
    bool is_unconverted = false;
    /// Whether the field is the instance's own, not one of a sub-object.
    bool is_own = true;
    /// The row of the first id that the model lacks, of an array field; -1 for a scalar. Of a
    /// sub-object's field, the sub-object's row of the instance, at whose first card it stands.
    int row = -1;
    /// Each id that the model lacks, once, in the order met, and the row of each as `row`.
    std::vector<uint32_t> ids = {};
    std::vector<int> rows = {};
  };
  /// Whether the instance names what the model lacks.
  bool TakeAs(const Source& instance, bool is_unconverted);
  /// `subobject` is the row of the instance that `holder` is, where it is a sub-object of it.
  void Check(const Source& instance, const Source& holder, bool is_unconverted,
             int subobject = -1);
  /// How many ids, each once, the field of `absent` names, in its instance or in the rows of it.
  size_t NamedBy(const Absent& absent);
  /// What a message calls what the reference names, or empty where the model has it.
  std::string AbsentKind(const Source& instance, const sdiValueEntity& reference);
  /// Takes out of what the instance made each reference to one of its ids that the block model
  /// lacks.
  void Unlink(const Source& instance, const std::vector<uint32_t>& ids);

  Conversion& conversion_;
  NamedInstances references_;
  std::vector<Absent> absent_;
  /// Where those of the instance being checked begin in `absent_`.
  size_t instance_begins_ = 0;
};

}  // namespace quarion::sdiD2Q

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {

/// The input units of a /BEGIN written into a deck; a deck has one.
struct BeginUnits {
  std::string text;
  /// In kilograms, metres and seconds; 0 for a unit that the units system does not know.
  std::array<double, 3> factors{};
};

/// The units of a /BEGIN from its mass, length and time units, each a unit's name or a factor.
BeginUnits BeginUnitsOf(const std::array<std::string_view, 3>& units);

/// Same text, or the same known factors.
bool AreSameUnits(const BeginUnits& first, const BeginUnits& second);

/// A deck of one file declares each parameter name once, where the model may declare it in several
/// sub-models. The first parameter of a name in the walk is written; there the name means that
/// one, so a field or an expression that means another parameter of the name is written as its
/// value. It points at the parameters it was given, which must outlive it.
class SharedParameterNames {
 public:
  /// In the order of the walk. A parameter that is not defined, or that a negation made, is none.
  void Add(const Parameter& parameter);

  /// The parameter written under the name of `parameter`, when that is another one; else null.
  const Parameter* WrittenInsteadOf(const Parameter& parameter) const;

  /// Whether the name, read in that sub-model of the written deck, may mean another parameter
  /// than the one that gave the value there.
  bool IsAmbiguous(std::string_view name, std::uint32_t scope) const;

  /// Whether the expression names a parameter that is ambiguous in that sub-model.
  bool NamesAmbiguous(std::string_view expression, std::uint32_t scope) const;

 private:
  std::map<std::string, const Parameter*, std::less<>> first_;
  std::set<std::string, std::less<>> shared_;
};

/// The parameter as the written deck gives it: an expression that would be read with another
/// parameter of a name it uses becomes its value.
Parameter WrittenParameter(const Parameter& parameter, const SharedParameterNames& names);

/// The instance as the written deck gives it: a field whose parameter the written deck would read
/// as another one holds its value. Null when the instance is written as it is.
PreObjectPtr WithoutAmbiguousParameters(const NOXPreObject& instance,
                                        const SharedParameterNames& names);

/// What one written deck has taken so far, from its opening to its closing: the units of its
/// /BEGIN, and the parameter names of the model it is written from.
class DeckWrite {
 public:
  /// A deck has one /BEGIN: the first written. Null when these units are taken; else the units
  /// of the deck, which the caller tells of when they differ from these.
  const BeginUnits* TakeBegin(BeginUnits units);

  /// The names of the model, made by `make` for each model that is written: a host may read
  /// another deck while the file is open.
  template <typename Make>
  const SharedParameterNames& NamesOf(std::uint64_t model_serial, Make&& make) {
    if (!names_ || names_model_ != model_serial) {
      names_.emplace(make());
      names_model_ = model_serial;
    }
    return *names_;
  }

 private:
  std::optional<BeginUnits> units_;
  std::optional<SharedParameterNames> names_;
  /// The model whose parameters `names_` points at.
  std::uint64_t names_model_ = 0;
};

}  // namespace quarion

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/instance/kept_lines.hpp"
#include "reader/instance/lazy.hpp"
#include "reader/instance/symbol.hpp"

namespace quarion {

/// The entity type under which parameters are counted and referred to.
inline constexpr uint32_t kParameterEntityType = 64;

enum class ParameterType {
  kReal = 0,
  kInteger = 1,
  kText = 2,
  kRealExpression = 10,
  kIntegerExpression = 11,
  kUnknown = 12,
};

/// One place that refers to a parameter: a field of a card, or another parameter's expression. A
/// deck may have millions, so the keyword and the attribute are the descriptors' interned words.
struct ParameterUse {
  /// The referring entity; its id is 0 while it has none.
  uint32_t entity_id = 0;
  uint32_t include_id = 0;
  uint32_t entity_type = 0;
  /// For elements, the family.
  uint32_t entity_sub_type = 0;
  Symbol keyword{};
  /// The attribute, by number or by name.
  Symbol attribute_name{};
  uint32_t attribute_id = 0;
  /// Row and column within an array attribute.
  int index = -1;
  int index2 = -1;
  /// The sub-model that owns the include.
  uint32_t submodel_id = 0;
  /// The field holds the value in place of the reference. After the read the parameter's integer
  /// value is written to the target, if there is one.
  int* write_back_target = nullptr;
  bool write_back = false;
  /// The reference was written "-&".
  bool negated = false;
};

/// One parameter of a deck of either format. A `ParameterStore` owns it and never moves it.
struct Parameter {
  bool IsInteger() const {
    return type == ParameterType::kInteger || type == ParameterType::kIntegerExpression;
  }
  bool IsReal() const {
    return type == ParameterType::kReal || type == ParameterType::kRealExpression;
  }
  bool IsNumber() const { return IsInteger() || IsReal(); }
  /// The stored number; that of an expression is 0 until `evaluated`.
  double GetRealValue() const { return value; }
  int GetIntValue() const;
  /// Stores a number, truncated toward zero in an integer parameter.
  void SetValue(double number);

  /// 0 marks a deleted record.
  uint32_t id = 0;
  uint32_t include_id = 0;
  /// Where the name is declared: a sub-model in block decks, an include in LS-DYNA decks.
  uint32_t scope = 0;
  /// The record's place in order of creation.
  uint32_t sequence_number = 0;
  /// Where it is declared, for its messages: a file as its handler numbers them from 1 (0 for
  /// none), and a line. A placeholder or a hidden parameter is where the field is that first
  /// named it.
  uint32_t file = 0;
  uint32_t line = 0;
  /// Change it through `ParameterStore::Rename`.
  std::string name{};
  std::string title{};
  ParameterType type = ParameterType::kReal;
  /// The length that the card of a text parameter gives.
  uint32_t text_length = 0;

  double value = 0;
  std::string text{};
  std::string expression{};

  bool is_expression = false;
  /// Declared with one of the LOCAL keywords.
  bool local = false;
  /// Declared with one of the MUTABLE keywords: a later declaration of the name replaces it,
  /// whatever the policy for duplicates.
  bool redefinable = false;
  /// False for the placeholder of a name that was referred to but not declared.
  bool defined = true;
  /// Made by the reader to carry a negated reference.
  bool negation_derived = false;
  /// Made by the reader to carry the expression of a field written "<expression>".
  bool carries_field = false;
  /// The expression has been evaluated, successfully or not. Clear it to have it evaluated again.
  bool evaluated = false;
  bool cyclic = false;
  /// The expression could not be evaluated: the value 0 stands for none, and what uses it fails.
  bool failed = false;
  /// The expression names a parameter that was never declared.
  bool unresolved = false;
  /// Some expression names this parameter.
  bool used = false;

  std::vector<ParameterUse> uses{};
  /// The definitions that later ones replaced, in deck order: a field read while one of them was
  /// in force keeps its value, as LS-DYNA substitutes a parameter where it reads the card. Empty
  /// for a name defined once.
  struct Replaced {
    double value = 0;
    /// False for a definition whose value was refused or failed, or not known yet when it was
    /// replaced: the field takes the record's own.
    bool has_value = false;
  };
  std::vector<Replaced> replaced{};
  /// The comment lines in front of the card, as they were gathered: a deck may put millions there,
  /// and most parameters have none.
  Lazy<KeptLines> comments{};
  /// For a placeholder: what to report if the name is never declared.
  std::string message{};
};

/// How the card reader gets at the parameters of a read.
class ParameterSource {
 public:
  virtual ~ParameterSource() = default;

  /// The parameter that `name` means in that include file, its expression evaluated. Null when
  /// there is none, and when its value depends on a name that may still be declared.
  virtual const Parameter* Resolve(std::string_view name, uint32_t include_id) = 0;
};

}  // namespace quarion

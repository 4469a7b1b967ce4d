#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "expr/parser/node.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::ParserUtilties_NS {
class ListNode;
}

namespace quarion::MathParser_NS {

/// What names mean to the nodes. It keeps the names, for the whole process; their values and
/// functions are those of the thread's current context. Failures throw `ParserCore_NS::Error`.
class CalqoraSymtabAdaptor {
 public:
  static CalqoraSymtabAdaptor& Instance();

  /// Safe on any thread. The symbol lives as long as the process.
  Symbol InternSymbol(std::string_view name);

  bool IsFunction(std::string_view name) const;

  /// A call of a function that must exist. `arguments` is null for none.
  ParserCore_NS::NodePtr CreateFunctionCall(
      const ParserCore_NS::Parser& parser, ParserCore_NS::Position position, std::string name,
      std::unique_ptr<ParserUtilties_NS::ListNode> arguments) const;

  /// What a name stands for, without copying a variable. A name that is none is resolved by the
  /// context's callbacks or a `def` function, and then `resolved` owns the value.
  const MathValue& Reference(Symbol symbol, ValuePtr& resolved) const;

  /// A copy of what the name stands for, or of the part that `subscripts` pick.
  ValuePtr GetVariable(Symbol symbol, std::span<const ValuePtr> subscripts = {}) const;

  /// A copy of the part of a variable that an assignment will replace. The name is not resolved: a
  /// new variable is empty.
  ValuePtr ReferenceSubscripted(const ParserCore_NS::NodeValue& target) const;

  /// Stores a copy of `source` in a variable, or in the part that the target's subscripts pick. A
  /// frozen variable stays as it is.
  void AssignSubscripted(const ParserCore_NS::NodeValue& target, const MathValue& source) const;

  /// The store of an increment, which makes no new variable.
  void StoreScalarInVariable(Symbol symbol, double number) const;

 private:
  std::mutex mutex_;
  std::unordered_set<std::string, StringHash, std::equal_to<>> names_;
};

inline CalqoraSymtabAdaptor& SymbolTable() { return CalqoraSymtabAdaptor::Instance(); }

/// A switch of this thread, off except during the life of an object that turns it on.
template <typename Tag>
class ThreadSwitch {
 public:
  explicit ThreadSwitch(bool on = true) : outer_(std::exchange(on_, on)) {}
  ~ThreadSwitch() { on_ = outer_; }
  ThreadSwitch(const ThreadSwitch&) = delete;
  ThreadSwitch& operator=(const ThreadSwitch&) = delete;

  static bool IsOn() { return on_; }

 private:
  static inline thread_local bool on_ = false;
  bool outer_;
};

/// While on, a name without value evaluates to its own text.
using NamesAsText = ThreadSwitch<struct NamesAsTextTag>;

/// While on, calls are built without unit conversions.
using UnitsSuppression = ThreadSwitch<struct UnitsSuppressionTag>;

}  // namespace quarion::MathParser_NS

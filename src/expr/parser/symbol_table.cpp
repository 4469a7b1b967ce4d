/*
 * Connects names to values for the nodes. Names are interned once for the process, while values
 * and functions are looked up in the current context, so everything except interning needs one.
 * Reads through Reference prefer a stored variable and fall back on ResolveUnboundName. Writes go
 * directly to the context's variable and announce the change first.
 */
#include "expr/parser/symbol_table.hpp"

#include "expr/calls/call_factory.hpp"
#include "expr/nodes/list_node.hpp"
#include "expr/parser/context.hpp"
#include "expr/parser/subscripts.hpp"
#include "expr/parser/value_operations.hpp"

namespace quarion::MathParser_NS {
namespace {

using ParserCore_NS::Error;
using ParserCore_NS::NodeValue;

/// Trees are only built and evaluated by a context.
MathParserImplementation& Context() { return *GetCurrentMathParserImplementation(); }

// The order sets the priority: the context's callback wins, then the name's own text if that
// switch is on, and only then is a `def` function run without arguments. Null means that nothing
// matched, which Reference turns into an error.
ValuePtr ResolveUnboundName(const std::string& name) {
  if (ValuePtr value = Context().AskGetFuncs(name)) return value;
  if (NamesAsText::IsOn()) return MakeString(name);
  const FunctionRecord* function = Context().FindFunction(name);
  if (!function || !function->is_def) return nullptr;

  const auto kept_alive = function->shared_from_this();  // It may redefine itself.
  FunctionArgs no_arguments;
  ValuePtr value = CallFunction(*function, no_arguments);
  ThrowIfFunctionError();
  return value;
}

}  // namespace

CalqoraSymtabAdaptor& CalqoraSymtabAdaptor::Instance() {
  static CalqoraSymtabAdaptor instance;
  return instance;
}

// Equal names give the same pointer, so symbols can be compared by address. The pointers stay
// valid as the set grows, because rehashing an unordered_set does not move its elements. The lock
// covers both lookup and insertion, or two threads could change the set at once.
Symbol CalqoraSymtabAdaptor::InternSymbol(std::string_view name) {
  const std::lock_guard lock(mutex_);
  const auto kept = names_.find(name);
  return kept != names_.end() ? &*kept : &*names_.emplace(name).first;
}

bool CalqoraSymtabAdaptor::IsFunction(std::string_view name) const {
  return Context().FindFunction(name) != nullptr;
}

ParserCore_NS::NodePtr CalqoraSymtabAdaptor::CreateFunctionCall(
    const ParserCore_NS::Parser& parser, ParserCore_NS::Position position, std::string name,
    std::unique_ptr<ParserUtilties_NS::ListNode> arguments) const {
  auto call = CreateFunctionCallNode(parser, position, std::move(name), std::move(arguments));
  if (!call) throw Error("Unknown function", position);
  return call;
}

// For a stored variable `resolved` is left untouched, which is how GetVariable tells the two cases
// apart. Otherwise the reference points into `resolved` and must not outlive it.
const MathValue& CalqoraSymtabAdaptor::Reference(Symbol symbol, ValuePtr& resolved) const {
  if (const MathValue* stored = Context().FindSymbolValue(symbol)) return *stored;
  resolved = ResolveUnboundName(*symbol);
  if (!resolved) throw Error("Unknown symbol \"" + *symbol + "\"");
  return *resolved;
}

ValuePtr CalqoraSymtabAdaptor::GetVariable(Symbol symbol,
                                           std::span<const ValuePtr> subscripts) const {
  ValuePtr resolved;
  const MathValue& value = Reference(symbol, resolved);
  if (!subscripts.empty()) return ApplySubscripts(value, subscripts);
  // A resolved value already belongs to this call and is handed on; a stored one stays in the
  // context and has to be copied.
  return resolved ? std::move(resolved) : std::make_unique<MathValue>(value);
}

ValuePtr CalqoraSymtabAdaptor::ReferenceSubscripted(const NodeValue& target) const {
  const MathValue& stored = Context().GetSymbolValue(target.symbol);
  return target.subscripts.empty() ? MakeValue(stored) : ApplySubscripts(stored, target.subscripts);
}

void CalqoraSymtabAdaptor::AssignSubscripted(const NodeValue& target,
                                             const MathValue& source) const {
  if (!target.symbol) throw Error("Assignments to constants not allowed");
  if (!Context().options().assignments_allowed) throw Error("Assignments not allowed");
  Context().NoteVariableChange();
  MathValue& stored = Context().GetSymbolValue(target.symbol);
  // Tested before the subscripts are looked at, so freezing protects single elements as well as
  // the whole variable.
  if (stored.frozen()) return;
  if (!target.subscripts.empty()) return AssignElements(stored, target.subscripts, source);

  // An empty or abort value leaves the old contents in place. The copy is complete before
  // SetContents starts, so a source that is the variable itself is still read intact.
  if (!source.IsEmpty() && !source.IsAbort()) stored.SetContents(MathValue(source));
  // The flag is only ever switched on here: assigning a value that is not global does not clear
  // it.
  if (source.global()) stored.set_global(true);
}

void CalqoraSymtabAdaptor::StoreScalarInVariable(Symbol symbol, double number) const {
  Context().NoteVariableChange();
  MathValue& stored = Context().GetSymbolValue(symbol);
  // Anything but an unfrozen scalar is left alone without an error. A scalar keeps its number in
  // element 0.
  if (stored.IsScalar() && !stored.frozen()) stored.elements()[0] = number;
}

}  // namespace quarion::MathParser_NS

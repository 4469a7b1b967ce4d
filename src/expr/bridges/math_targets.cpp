#include "quarion/math_targets.hpp"

#include <algorithm>
#include <utility>

#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::Calqora {

MathReference::MathReference(MathReferenceRegistry& registry, std::string name, std::string note)
    : note(std::move(note)),
      registry_(registry),
      name_(std::move(name)),
      kind_(registry.current_kind) {
  registry_.by_name_[name_] = this;
  registry_.changed_ = true;
}

MathReference::~MathReference() {
  if (const auto destroyed = GetTargetHooks().destroyed) destroyed(*this);
  registry_.changed_ = true;
  if (registry_.FindMathReference(name_) == this) registry_.by_name_.erase(name_);
}

bool MathReference::SetValue(const std::string& value) {
  if (value == value_) return false;
  value_ = value;
  if (kind_.empty() || match_text_.empty()) match_text_ = value;
  return registry_.changed_ = true;
}

const std::string& MathReference::GetValue(bool refresh) {
  if (refresh && value_.empty() && registry_.current_kind.empty() && registry_.changed_) {
    if (registry_.on_refresh) registry_.on_refresh();
    registry_.changed_ = false;
  }
  return value_;
}

void MathReference::SetName(std::string name) {
  if (registry_.FindMathReference(name_) == this) registry_.by_name_.erase(name_);
  name_ = std::move(name);
  registry_.by_name_[name_] = this;
}

MathTarget::MathTarget(MathReferenceRegistry& registry, void* context)
    : MathReference(registry, registry.MakeUniqueReferenceName("target")), context(context) {}

MathReference* MathReferenceRegistry::FindMathReference(const std::string& name) const {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

std::string MathReferenceRegistry::MakeUniqueReferenceName(const std::string& base) {
  std::string name;
  do name = Printf("%s_%u", base, ++counters_[base]);
  while (by_name_.contains(name));
  return name;
}

MathTarget& MathReferenceRegistry::GetOrCreateContextTarget(void* context) {
  std::unique_ptr<MathTarget>& target = by_context_[context];
  if (!target) target = std::make_unique<MathTarget>(*this, context);
  return *target;
}

MathTarget& MathReferenceRegistry::LinkContextTargets(void* a, void* b) {
  MathTarget& target = GetOrCreateContextTarget(a);
  if (b == nullptr) return target;
  const std::string value = GetOrCreateContextTarget(b).GetValue();
  target.kind_ = current_kind;
  target.value_ = target.match_text_ = value;
  changed_ = true;
  return target;
}

void MathReferenceRegistry::RemoveContextTarget(void* context) { by_context_.erase(context); }

MathReferenceRegistry::Prefix MathReferenceRegistry::FindTargetByValuePrefix(
    std::string_view text, const std::string& kind) {
  Prefix best;
  if (!current_kind.empty() || text.empty() || !IsLetter(text[0])) return best;
  for (const bool of_kind : {true, false}) {
    for (const auto& [context, target] : by_context_) {
      if (target->kind_.starts_with("copy") || (target->kind_ == kind) != of_kind) continue;
      const bool by_match_text = !kind.empty() && !target->match_text_.empty();
      const std::string& start = by_match_text ? target->match_text_ : target->GetValue();
      if (start.size() > best.length && text.starts_with(start))
        best = {target.get(), start.size()};
    }
  }
  return best;
}

void* MathReferenceRegistry::ResolveMathName(const std::string& name, const std::string& other) {
  std::string text = name;
  Prefix found = FindTargetByValuePrefix(text);
  const std::string base = name.substr(0, name.find('.'));
  if (MathReference* reference = found.target ? nullptr : FindMathReference(base)) {
    text = reference->GetValue() + "." + std::string(Slice(name, base.size() + 1));
    found = FindTargetByValuePrefix(text);
  }
  text = found.target ? text.substr(found.length) : name;
  MathTarget* target = found.target ? found.target : FindTargetByValuePrefix(other).target;
  return target && target->callback ? target->callback(text, other, target->context) : nullptr;
}

std::string MathReferenceRegistry::ExpandTargetToken(std::string_view& text) {
  const auto in_name = [](char c) { return IsLetterOrDigit(c) || c == '_'; };
  const bool is_name = !text.empty() && IsLetter(text[0]);
  const std::string token(
      text.substr(0, is_name ? std::ranges::find_if_not(text, in_name) - text.begin() : 1));
  text.remove_prefix(token.size());
  if (!is_name) return token;
  if (MathReference* reference = FindMathReference(token)) return reference->GetValue();

  // A target may also be named by the address of its context.
  for (const auto& [context, target] : by_context_) {
    const std::string start = Printf("target_%#xq", reinterpret_cast<std::uintptr_t>(context));
    if (token.starts_with(start)) return target->GetValue() + token.substr(start.size());
  }
  return token;
}

}  // namespace quarion::Calqora

namespace quarion {
namespace {

std::string SameText(const std::string& text) { return text; }

Calqora::MathReference* LinkInRegistry(void* a, void* b) {
  return &GetMathReferenceRegistry().LinkContextTargets(a, b);
}

void RemoveFromRegistry(void* context) { GetMathReferenceRegistry().RemoveContextTarget(context); }

void* ResolveInRegistry(const std::string& name, const std::string& other) {
  return GetMathReferenceRegistry().ResolveMathName(name, other);
}

int NothingToDo(Calqora::MathReference&) { return 0; }

}  // namespace

Calqora::MathReferenceRegistry& GetMathReferenceRegistry() {
  static auto* const registry = new Calqora::MathReferenceRegistry;  // outlives every reference
  return *registry;
}

TargetHooks& GetTargetHooks() {
  static TargetHooks hooks = {SameText, LinkInRegistry, RemoveFromRegistry, ResolveInRegistry,
                              NothingToDo};
  return hooks;
}

std::string ExpandTargetNames(std::string_view text) {
  Calqora::MathReferenceRegistry& registry = GetMathReferenceRegistry();
  if (registry.IsEmpty()) return std::string(text);
  std::string expanded;
  while (!text.empty()) expanded += registry.ExpandTargetToken(text);
  return expanded;
}

}  // namespace quarion

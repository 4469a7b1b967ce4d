#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "quarion/export.h"

// How a host ties names in expressions to objects of its own. An object, the *context*, has a
// target; the target's value is the path by which expressions know the object, such as "p1w1c1".
// The library keeps one registry for the process and only consults it: error messages show the
// failing expression with the names of references replaced by their values. A host fills it,
// directly or through the `TargetHooks`; none of it is locked.

namespace quarion::Calqora {

class MathReferenceRegistry;

/// A named text, found in its registry under that name for as long as it lives.
class QUARION_EXPORT MathReference {
 public:
  MathReference(MathReferenceRegistry& registry, std::string name, std::string note = {});
  MathReference(const MathReference&) = delete;
  MathReference& operator=(const MathReference&) = delete;
  virtual ~MathReference();

  /// False when nothing changed.
  bool SetValue(const std::string& value);

  /// With `refresh`, an empty value first gives the host a chance to fill it in.
  const std::string& GetValue(bool refresh = true);

  const std::string& GetName() const { return name_; }
  void SetName(std::string name);
  std::string GetBaseName() const { return name_.substr(0, name_.find('_')); }

  std::string note;

 private:
  friend class MathReferenceRegistry;

  MathReferenceRegistry& registry_;
  std::string name_;
  std::string kind_;
  std::string value_;
  std::string match_text_;  // Under a kind, the first value that it had.
};

class QUARION_EXPORT MathTarget : public MathReference {
 public:
  MathTarget(MathReferenceRegistry& registry, void* context);

  /// Resolves the part of a name after the target's value.
  std::function<void*(const std::string& text, const std::string& other, void* context)> callback;
  void* const context;
};

class QUARION_EXPORT MathReferenceRegistry {
 public:
  MathReference* FindMathReference(const std::string& name) const;

  /// `base`, '_' and the next number that is free.
  std::string MakeUniqueReferenceName(const std::string& base);

  MathTarget& GetOrCreateContextTarget(void* context);

  /// Gives the target of `a` the value of the target of `b`, unless `b` is null.
  MathTarget& LinkContextTargets(void* a, void* b);
  void RemoveContextTarget(void* context);

  struct Prefix {
    MathTarget* target = nullptr;
    std::size_t length = 0;
  };

  /// The target whose value is the longest start of `text`; one of `kind` wins a tie. Targets
  /// whose kind begins with "copy" are never found.
  Prefix FindTargetByValuePrefix(std::string_view text, const std::string& kind = {});

  /// What the host makes of `name`, seen from the object that `other` names; null for nothing.
  void* ResolveMathName(const std::string& name, const std::string& other);

  /// Removes one name or one other character from `text`; a reference's name gives its value.
  std::string ExpandTargetToken(std::string_view& text);

  /// No reference lives in it.
  bool IsEmpty() const { return by_name_.empty() && by_context_.empty(); }

  /// The kind that new references get. While it is set, nothing is refreshed or found by prefix.
  std::string current_kind;
  std::function<void()> on_refresh;

 private:
  friend class MathReference;

  bool changed_ = false;
  std::map<std::string, MathReference*> by_name_;
  std::map<std::string, unsigned> counters_;
  std::map<void*, std::unique_ptr<MathTarget>> by_context_;  // Last: its targets use the others.
};

}  // namespace quarion::Calqora

namespace quarion {

/// The registry of the process, which the library's error messages consult. Never destroyed.
QUARION_EXPORT Calqora::MathReferenceRegistry& GetMathReferenceRegistry();

/// What a host calls to create, link, remove and resolve targets of the process's registry, and
/// what the library calls when a reference dies. Each entry begins as its default; a host may
/// replace any, and a null entry does nothing.
struct TargetHooks {
  /// Default: the text unchanged.
  std::string (*transform)(const std::string& text);
  /// Default: the registry's `LinkContextTargets`.
  Calqora::MathReference* (*link)(void* a, void* b);
  /// Default: the registry's `RemoveContextTarget`.
  void (*remove)(void* context);
  /// Default: the registry's `ResolveMathName`.
  void* (*resolve)(const std::string& name, const std::string& other);
  /// Told of every reference, of any registry, as it is destroyed. Default: nothing, 0.
  int (*destroyed)(Calqora::MathReference& reference);
};

QUARION_EXPORT TargetHooks& GetTargetHooks();

/// `text` with every name of a reference of the process's registry replaced by its value.
QUARION_EXPORT std::string ExpandTargetNames(std::string_view text);

}  // namespace quarion

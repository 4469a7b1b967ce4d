#pragma once

// The entries of a DRAWABLES block: named real values that a keyword computes for its objects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/features/visibility.hpp"

namespace quarion {

class DrExpression_t;
class KdDescriptor_t;

/// The object for which a drawable is evaluated. The caller supplies it.
class IDrawableContext {
 public:
  virtual ~IDrawableContext() = default;

  virtual double getValue(int ikeyword) const = 0;

  /// Appends the elements of an array attribute to `values`.
  virtual void getValues(int ikeyword, std::vector<double>& values) const = 0;

  /// Stores a drawable of the object that the attribute refers to in `value`, if there is one.
  virtual void getSubdrawable(int ikeyword, const std::string& name, double& value) const = 0;
};

enum class DrawableType {
  kScalar = 1,
  kSubdrawable = 2,
  kWhileZero = 3,
  kEval = 4,
  kTimeStep = 5,
  kMax = 6,
  kMin = 7,
  kVolume = 8,
  kArea = 9,
};

/// A drawable may use earlier drawables of its descriptor, which owns them all.
class KdDrawable_t {
 public:
  virtual ~KdDrawable_t() = default;

  DrawableType getType() const { return type_; }
  virtual double evaluate(const IDrawableContext& context) const = 0;

  /// The attribute of a SCALAR drawable; 0 for every other kind.
  virtual int getIKeyword() const { return 0; }

  const std::string name;
  const Visibility visibility;

 protected:
  KdDrawable_t(DrawableType type, std::string name, Visibility visibility)
      : name(std::move(name)), visibility(visibility), type_(type) {}

 private:
  DrawableType type_;
};

using DrawableList = std::vector<const KdDrawable_t*>;

/// The value of one attribute.
class KdDrawableScalar_t final : public KdDrawable_t {
 public:
  KdDrawableScalar_t(std::string name, Visibility visibility, int ikeyword)
      : KdDrawable_t(DrawableType::kScalar, std::move(name), visibility), ikeyword_(ikeyword) {}

  double evaluate(const IDrawableContext& context) const override;
  int getIKeyword() const override { return ikeyword_; }

 private:
  int ikeyword_;
};

/// A drawable of a referenced object; 0 when it has none of that name.
class KdDrawableSubdrawable_t final : public KdDrawable_t {
 public:
  KdDrawableSubdrawable_t(std::string name, Visibility visibility, int ikeyword,
                          std::string subdrawable)
      : KdDrawable_t(DrawableType::kSubdrawable, std::move(name), visibility),
        ikeyword_(ikeyword),
        subdrawable_(std::move(subdrawable)) {}

  double evaluate(const IDrawableContext& context) const override;

 private:
  int ikeyword_;
  std::string subdrawable_;
};

/// The first value of a list that is not zero.
class KdDrawableWhileZero_t final : public KdDrawable_t {
 public:
  KdDrawableWhileZero_t(std::string name, Visibility visibility, DrawableList drawables)
      : KdDrawable_t(DrawableType::kWhileZero, std::move(name), visibility),
        drawables_(std::move(drawables)) {}

  double evaluate(const IDrawableContext& context) const override;

 private:
  DrawableList drawables_;
};

/// An arithmetic expression over numbers and earlier drawables.
class KdDrawableEval_t final : public KdDrawable_t {
 public:
  /// Throws QE_Error_t when `text` is malformed.
  KdDrawableEval_t(std::string name, Visibility visibility, std::string_view text,
                   const KdDescriptor_t& descriptor);
  ~KdDrawableEval_t() override;

  double evaluate(const IDrawableContext& context) const override;

  /// Null when the text holds no expression; the value is then 0.
  const DrExpression_t* expression() const { return expression_.get(); }

 private:
  std::unique_ptr<DrExpression_t> expression_;
};

/// MAX or MIN: over the elements of an array attribute when one is given, else over drawables.
/// Its value is 0 when there is nothing to choose from.
class KdDrawableOpt_t final : public KdDrawable_t {
 public:
  /// `type` is kMax or kMin.
  KdDrawableOpt_t(DrawableType type, std::string name, Visibility visibility,
                  DrawableList drawables, int array_ikeyword)
      : KdDrawable_t(type, std::move(name), visibility),
        drawables_(std::move(drawables)),
        array_ikeyword_(array_ikeyword) {}

  double evaluate(const IDrawableContext& context) const override;

 private:
  DrawableList drawables_;
  int array_ikeyword_;
};

/// TIME_STEP, VOLUME or AREA. These need the mesh, which a descriptor does not see: a host
/// recognises them by their type, and their value here is 0.
class KdDrawablePlaceholder_t final : public KdDrawable_t {
 public:
  KdDrawablePlaceholder_t(DrawableType type, std::string name, Visibility visibility)
      : KdDrawable_t(type, std::move(name), visibility) {}

  double evaluate(const IDrawableContext&) const override { return 0.0; }
};

}  // namespace quarion

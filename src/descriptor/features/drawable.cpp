/*
 * Evaluates drawables against a context that supplies the object's values. Composite kinds call
 * evaluate on the drawables they point to, passing the same context on.
 */
#include "descriptor/features/drawable.hpp"

#include <algorithm>

#include "descriptor/features/drawable_expression.hpp"

namespace quarion {

double KdDrawableScalar_t::evaluate(const IDrawableContext& context) const {
  return context.getValue(ikeyword_);
}

double KdDrawableSubdrawable_t::evaluate(const IDrawableContext& context) const {
  // Stays 0 when the context finds no such drawable and stores nothing.
  double value = 0.0;
  context.getSubdrawable(ikeyword_, subdrawable_, value);
  return value;
}

double KdDrawableWhileZero_t::evaluate(const IDrawableContext& context) const {
  double value = 0.0;
  for (const KdDrawable_t* drawable : drawables_) {
    value = drawable->evaluate(context);
    // Later drawables are not evaluated: values 0, 5, 7 give 5. An empty list or all zeros give 0.
    if (value != 0.0) break;
  }
  return value;
}

KdDrawableEval_t::KdDrawableEval_t(std::string name, Visibility visibility, std::string_view text,
                                   const KdDescriptor_t& descriptor)
    : KdDrawable_t(DrawableType::kEval, std::move(name), visibility),
      expression_(ParseDrawableExpression(descriptor, text)) {}

// Defined here because destroying the unique_ptr needs the complete DrExpression_t, which the
// header only declares.
KdDrawableEval_t::~KdDrawableEval_t() = default;

double KdDrawableEval_t::evaluate(const IDrawableContext& context) const {
  return expression_ ? expression_->evaluate(context) : 0.0;
}

double KdDrawableOpt_t::evaluate(const IDrawableContext& context) const {
  std::vector<double> values;
  // A positive array attribute takes precedence, and the drawables are then ignored.
  if (array_ikeyword_ > 0) {
    context.getValues(array_ikeyword_, values);
  } else {
    for (const KdDrawable_t* drawable : drawables_) values.push_back(drawable->evaluate(context));
  }
  // Taking the maximum or minimum of an empty range is undefined, so this must come first.
  if (values.empty()) return 0.0;
  return getType() == DrawableType::kMax ? std::ranges::max(values) : std::ranges::min(values);
}

}  // namespace quarion

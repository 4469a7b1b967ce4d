/*
 * Swaps an environment variable on construction and puts the earlier state back on destruction,
 * where an empty optional stands for an unset variable.
 */
#include "support/environment.hpp"

#include <cstdlib>

namespace quarion::test {
namespace {

void Assign(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

}  // namespace

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // Copied before Assign, since setenv may invalidate the pointer from getenv.
  if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
  Assign(name_, value);
}

ScopedVariable::~ScopedVariable() { Assign(name_, previous_); }

}  // namespace quarion::test

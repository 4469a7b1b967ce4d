#pragma once

#include <string>

#include <gmock/gmock.h>

#include "results/core/registry.hpp"

namespace quarion::results {

/// The shared fixture as every reader must give it: "Displacement" of "Node 2", "Y" and the time.
inline void ExpectFixtureCurves(const std::string& path) {
  using ::testing::ElementsAre;
  const auto y = ReadCurveValuesByName(path, 0, "Displacement", "Node 2", "Y");
  ASSERT_TRUE(y.has_value());
  EXPECT_THAT(*y, ElementsAre(220, 221, 222, 223, 224));
  const auto time = ReadCurveValuesByName(path, 0, "Time", "Time", "Time");
  ASSERT_TRUE(time.has_value());
  EXPECT_THAT(*time, ElementsAre(0, 0.001, 0.002, 0.003, 0.004));
}

}  // namespace quarion::results

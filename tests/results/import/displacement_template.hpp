#pragma once

#include <cstdio>
#include <string>

namespace quarion::results::test_fixture {

/// The main fixture: two nodes with X and Y per time step, described by a template.
constexpr const char* kDisplacementTemplate = R"(explicit time
header {
  fileext ".dsp"
  find "nodes"
  read numrequests
  set numcomponents = 2
  types "Displacement/Displacement"
  requests "Node 1/Node 2"
  components "X/Y"
  skipln 1
  set start
}
record {
  read time
  do numrequests {
    read request
  }
}
request {
  read component
  read component
}
)";

inline std::string DisplacementText() {
  std::string text = "Displacement of two nodes\nnodes 2\ntime n1x n1y n2x n2y\n";
  for (int s = 0; s < 5; ++s) {
    char line[96];
    std::snprintf(line, sizeof line, "%.3f %d %d %d %d\n", s * 0.001, 110 + s, 120 + s, 210 + s,
                  220 + s);
    text += line;
  }
  return text;
}

}  // namespace quarion::results::test_fixture

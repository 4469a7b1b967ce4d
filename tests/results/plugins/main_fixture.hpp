#pragma once

#include <string>

namespace quarion::results::test_fixture {

/// The file the plug-in peer reads: displacement of "Node 1" and "Node 2" in X and Y over five
/// steps, value = 100 r + 10 c + s.
inline std::string MainFixture() {
  std::string text = "PEERRESULT\nsubcase 2 Transient\nsimulation t = 0\n"
                     "set plain double 0 0 Displacement;\ncomponent X\ncomponent Y\n";
  for (int r = 1; r <= 2; ++r) {
    text += "item " + std::to_string(r) + " Node " + std::to_string(r) + "\n";
    for (int c = 1; c <= 2; ++c) {
      for (int s = 0; s < 5; ++s) {
        text += "value " + std::string(c == 1 ? "X" : "Y") + " " + std::to_string(s * 0.001) +
                " " + std::to_string(100 * r + 10 * c + s) + "\n";
      }
    }
  }
  return text + "end\n";
}

}  // namespace quarion::results::test_fixture

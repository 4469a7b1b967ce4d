#include "plate.hpp"

#include <cmath>
#include <fstream>

#include "runtime/text/format.hpp"

namespace quarion {

void WritePlate(const std::string& path) {
  std::ofstream deck(path);
  deck << "#QUARION STARTER\n/BEGIN\nplate\n2612,0\nkg,mm,ms\nkg,mm,ms\n/NODE\n";
  for (int node = 0; node < (kPlateSide + 1) * (kPlateSide + 1); ++node) {
    const double x = node % (kPlateSide + 1) * 1.0371;
    const double y = node / (kPlateSide + 1) * 0.9713;
    deck << Printf("%10d%20.7f%20.7f%20.7f\n", node + 1, x, y, std::sin(0.01 * x + 0.02 * y));
  }
  for (int shell = 0; shell < kPlateShells; ++shell) {
    if (shell % kPlateSide == 0) deck << "/SHELL/" << shell / kPlateSide + 1 << '\n';
    const int node = shell + shell / kPlateSide + 1;
    deck << Printf("%10d%10d%10d%10d%10d\n", shell + 1, node, node + 1, node + kPlateSide + 2,
                   node + kPlateSide + 1);
  }
  deck << "/END\n";
}

}  // namespace quarion

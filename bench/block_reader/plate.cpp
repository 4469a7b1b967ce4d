/*
 * Generates the synthetic decks that the benchmarks read. The block and LS-DYNA plates take their
 * node numbers, positions and shell corners from the same two helpers, so both describe one mesh
 * and differ only in card layout and keywords. The decks of small units are built separately, from
 * arithmetic on the unit's number. Everything is streamed card by card, so no mesh is held in
 * memory.
 */
#include "plate.hpp"

#include <cmath>
#include <fstream>

#include "runtime/text/format.hpp"

namespace quarion {
namespace {

// The plate's node n, counted from 0, and its position.
struct PlateNode {
  // Nodes run along x first, with `kPlateSide + 1` to a row: n = 1001 gets id 1002, x = 0 and y =
  // 0.9713.
  explicit PlateNode(int n)
      : id(n + 1), x(n % (kPlateSide + 1) * 1.0371), y(n / (kPlateSide + 1) * 0.9713) {}
  int id;
  double x;
  double y;
  double z() const { return std::sin(0.01 * x + 0.02 * y); }
};

constexpr int kPlateNodes = (kPlateSide + 1) * (kPlateSide + 1);

/// The first node of shell s, counted from 0; the others follow it anticlockwise.
int FirstNodeOf(int shell) { return shell + shell / kPlateSide + 1; }

}  // namespace

void WritePlate(const std::string& path, bool commas) {
  std::ofstream deck(path);
  deck << "#QUARION STARTER\n/BEGIN\nplate\n2612,0\nkg,mm,ms\nkg,mm,ms\n/NODE\n";
  const char* const node_card = commas ? "%d,%.7f,%.7f,%.7f\n" : "%10d%20.7f%20.7f%20.7f\n";
  const char* const shell_card = commas ? "%d,%d,%d,%d,%d\n" : "%10d%10d%10d%10d%10d\n";
  for (int n = 0; n < kPlateNodes; ++n) {
    const PlateNode node(n);
    deck << Printf(node_card, node.id, node.x, node.y, node.z());
  }
  for (int shell = 0; shell < kPlateShells; ++shell) {
    // Shells are written row by row, so a header is due only when the row changes: shell 1000
    // opens `/SHELL/2`.
    if (shell % kPlateSide == 0) deck << "/SHELL/" << shell / kPlateSide + 1 << '\n';
    const int node = FirstNodeOf(shell);
    deck << Printf(shell_card, shell + 1, node, node + 1, node + kPlateSide + 2,
                   node + kPlateSide + 1);
  }
  deck << "/END\n";
}

void WriteDynaPlate(const std::string& path) {
  std::ofstream deck(path);
  deck << "*KEYWORD\n*MAT_ELASTIC\n1,7.8e-6,210.0,0.3\n*SECTION_SHELL\n1,2,1.0,3\n"
          "1.5,1.5,1.5,1.5\n";
  for (int row = 1; row <= kPlateSide; ++row)
    deck << "*PART\nstrip " << row << '\n' << row << ",1,1\n";
  deck << "*NODE\n";
  for (int n = 0; n < kPlateNodes; ++n) {
    const PlateNode node(n);
    deck << Printf("%8d%16.7f%16.7f%16.7f\n", node.id, node.x, node.y, node.z());
  }
  deck << "*ELEMENT_SHELL\n";
  for (int shell = 0; shell < kPlateShells; ++shell) {
    const int node = FirstNodeOf(shell);
    // The second field is the row's part, numbered from 1 to match the `*PART` cards above.
    deck << Printf("%8d%8d%8d%8d%8d%8d\n", shell + 1, shell / kPlateSide + 1, node, node + 1,
                   node + kPlateSide + 2, node + kPlateSide + 1);
  }
  deck << "*END\n";
}

void WriteDynaUnits(const std::string& path, int count) {
  std::ofstream deck(path);
  deck << "*KEYWORD\n";
  for (int k = 1; k <= count; ++k) {
    // Four ids for each unit, so that no two units share a node: unit 1 has 4 to 7, unit 2 has 8
    // to 11.
    const int n = 4 * k;
    deck << Printf("*DEFINE_CURVE\n%d\n0.0,0.2\n1.0,0.4\n", k)
         << Printf(
                "*MAT_PIECEWISE_LINEAR_PLASTICITY\n%d,7.8e-6,210.0,0.3,0.2\n0.0,0.0,%d\n0.0\n0.0\n",
                k, k)
         << Printf("*SECTION_SHELL\n%d,2,1.0,3\n1.5,1.5,1.5,1.5\n", k)
         << Printf("*PART\npatch %d\n%d,%d,%d\n*NODE\n", k, k, k, k);
    for (int i = 0; i < 4; ++i) {
      // The corners go anticlockwise round a unit square, and the step of 2 in x leaves a gap
      // between neighbours.
      deck << Printf("%8d%16.7f%16.7f%16.7f\n", n + i, 2.0 * k + (i == 1 || i == 2), 1.0 * (i >= 2),
                     0.0);
    }
    // The rigid body is numbered from `count + 1`, beyond the ids of the parts.
    deck << Printf("*ELEMENT_SHELL\n%8d%8d%8d%8d%8d%8d\n", k, k, n, n + 1, n + 2, n + 3)
         << Printf("*SET_NODE_LIST\n%d\n%d,%d\n", k, n, n + 1)
         << Printf("*CONSTRAINED_NODAL_RIGID_BODY\n%d,0,%d\n", count + k, k)
         << Printf("*BOUNDARY_SPC_NODE\n%d,0,1,1,1\n", n + 2)
         << Printf("*INITIAL_VELOCITY_NODE\n%d,1.0\n", n + 3)
         << Printf("*LOAD_NODE_POINT\n%d,3,%d,1.0\n", n + 3, k);
  }
  deck << "*END\n";
}

}  // namespace quarion

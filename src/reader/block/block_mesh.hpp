#pragma once

#include <tuple>
#include <type_traits>

#include "reader/block/mesh_records.hpp"
#include "reader/mesh/mesh_pool.hpp"

namespace quarion {

/// The nodes and elements of a block-format model, one pool for each record class.
class BlockMesh {
 public:
  MeshPool<QuarionNODE> nodes;
  MeshPool<CnodeRecord> cnodes;

  template <class Element>
  MeshPool<Element>& elements() {
    return std::get<MeshPool<Element>>(elements_);
  }
  template <class Element>
  const MeshPool<Element>& elements() const {
    return std::get<MeshPool<Element>>(elements_);
  }

  /// Calls `visit` with the pool of one element class.
  template <class Visitor>
  decltype(auto) VisitElementPool(ElementCode code, Visitor&& visit) {
    return VisitElementClass(code,
                             [&]<class Element>(std::type_identity<Element>) -> decltype(auto) {
                               return visit(elements<Element>());
                             });
  }

  /// Calls `visit` with each element pool, in the order of the entity types they serve.
  template <class Visitor>
  void ForEachElementPool(Visitor&& visit) {
    std::apply([&](auto&... pools) { (visit(pools), ...); }, elements_);
  }

  /// Calls `visit` with the two node pools and then with each element pool.
  template <class Visitor>
  void ForEachPool(Visitor&& visit) {
    visit(nodes);
    visit(cnodes);
    ForEachElementPool(visit);
  }

 private:
  template <class... Elements>
  using Pools = std::tuple<MeshPool<Elements>...>;

  Pools<QuarionSpring, QuarionBeam, QuarionTruss, QuarionSh3n, QuarionShell, QuarionTria,
        QuarionQuad, QuarionBrick, QuarionTetra10, QuarionShell16, QuarionBrick20, QuarionXelem,
        QuarionRivet, QuarionSPHCEL>
      elements_;
};

}  // namespace quarion

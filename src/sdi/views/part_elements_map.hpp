#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <span>
#include <vector>

#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

/// The elements of a view by the id of their part. A part's are in order of type, and within a type
/// in the order of its walk, followed by those that came later.
class PartElementsMap {
 public:
  /// Walks all elements of the view.
  explicit PartElementsMap(const ModelViewPO& view);

  void Add(HandleRead element, uint32_t part_id);
  /// Notes that an element has gone from one part to another.
  void Move(HandleRead element, uint32_t from, uint32_t to);
  /// Has the part's elements put in the view's order again, after one of them got another id.
  void Renumbered(uint32_t part_id) { parts_[part_id].is_renumbered = true; }

  /// Good until the next change.
  std::span<const HandleRead> ElementsOf(uint32_t part_id);

 private:
  /// Edits only append and mark; the list is put right when it is next asked for.
  struct Part {
    std::vector<HandleRead> elements;
    bool is_unsorted = false;
    bool is_renumbered = false;
    bool has_lost_elements = false;
  };

  void DropLostElements(Part& part, uint32_t part_id) const;
  void SortById(Part& part) const;

  const ModelViewPO& view_;
  boost::unordered_flat_map<uint32_t, Part> parts_;
};

}  // namespace quarion::sdi

/*
 * Counts the elements of the part that the option walk stands on; the result is set before
 * Guarded, so an exception leaves 0.
 */
#include "api/edits/model_edit.hpp"
#include "api/frame.hpp"
#include "api/session.hpp"
#include "sdi/selection.hpp"

using namespace quarion;
using namespace quarion::api;

// 0 when the option walk stands on no part.
void CPP_COUNT_ELEMENTS_IN_PART(int* count) {
  *count = 0;
  Guarded([&] {
    const sdi::EntityEdit& part = GetSession().entity();
    if (part) *count = static_cast<int>(sdi::SelectionElementRead(part).Count());
  });
}
QUARION_ALIASES(CPP_COUNT_ELEMENTS_IN_PART, cpp_count_elements_in_part);

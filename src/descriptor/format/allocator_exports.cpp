// The exported allocator. It serves hosts only: the library's own records manage their memory.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "quarion/file_format.h"

void* my_malloc(int count, size_t size) { return count < 1 ? nullptr : std::calloc(count, size); }

void* my_realloc(void* block, int old_count, int new_count, size_t size) {
  if (old_count == new_count) return new_count == 0 ? nullptr : block;
  void* resized = my_malloc(new_count, size);
  if (!resized && new_count > 0) return nullptr;
  if (block && resized && old_count > 0) {
    std::memcpy(resized, block, std::min(old_count, new_count) * size);
  }
  own_free_(block);
  return resized;
}

void own_free_(void* block) { std::free(block); }

#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace quarion::test {

/// What `write` writes to the file that it is given.
std::string Captured(const auto& write) {
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&bytes, &size);
  write(file);
  std::fclose(file);
  std::string text(bytes, size);
  std::free(bytes);
  return text;
}

}  // namespace quarion::test

/*
 * Opens buffered files and keeps each in a map, under its own address, until it is closed. With
 * delayed destruction a closed file then waits in a list for the next open. Otherwise it is
 * destroyed, and the name of an inflated copy is noted for Shutdown to delete.
 */
#include "runtime/files/file_manager.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "runtime/text/path_text.hpp"

namespace quarion {

zwFile& zwFileManager::Open(std::string_view path, std::string_view mode, bool is_inflated_copy) {
  if (path.empty()) throw std::runtime_error("Invalid file");
  Entry entry;
  entry.key = path_to_forward_slashes(path);
  entry.is_inflated_copy = is_inflated_copy;
  if (settings_.delay_destruction) entry.stamp = GetFileStatus(entry.key);

  // Emptying the list first means that every file not reused here is destroyed on leaving, even if
  // opening throws.
  std::vector<Entry> unused = std::exchange(delayed_, {});
  const auto same = std::ranges::find_if(unused, [&](const Entry& other) {
    return other.key == entry.key && other.stamp == entry.stamp && !other.file->Failed();
  });
  if (same != unused.end()) {
    entry.file = std::move(same->file);
    entry.file->Restart(mode);
  } else {
    entry.file = std::make_unique<zwFile>(entry.key, mode, settings_);
  }
  // Moving the entry moves only the pointer, so this reference and the map key stay valid.
  zwFile& file = *entry.file;
  in_use_.emplace(&file, std::move(entry));
  return file;
}

void zwFileManager::CloseFile(const zwFile& file) {
  auto node = in_use_.extract(&file);
  if (node.empty()) return;
  if (settings_.delay_destruction) {
    delayed_.push_back(std::move(node.mapped()));
  } else if (node.mapped().is_inflated_copy) {
    released_copies_.insert(node.mapped().key);
  }
}

void zwFileManager::Shutdown() {
  delayed_.clear();
  for (const auto& [file, entry] : in_use_) {
    entry.file->StopWorker();
    // Another handle may have released the same copy, which must not be deleted while this one
    // still reads it.
    released_copies_.erase(entry.key);
  }
  for (const std::string& copy : std::exchange(released_copies_, {})) DeleteFileByName(copy);
}

}  // namespace quarion

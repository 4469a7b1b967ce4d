#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "quarion/file.hpp"
#include "runtime/files/file_manager.hpp"

/// The handle behind the exported functions.
struct zwFileExt {
  explicit zwFileExt(std::unique_ptr<quarion::InputStream> own)
      : own_stream(std::move(own)), stream(*own_stream) {}
  zwFileExt(quarion::zwFileManager& manager, quarion::zwFile& file)
      : manager(&manager), stream(file) {}

  ~zwFileExt() {
    if (manager != nullptr) manager->CloseFile(static_cast<quarion::zwFile&>(stream));
  }

  std::unique_ptr<quarion::InputStream> own_stream;
  quarion::zwFileManager* manager = nullptr;  ///< The owner of a buffered stream.
  quarion::InputStream& stream;
  bool read_aborted = false;
};

namespace quarion {

/// `zwfopenExt` under the settings of `manager`, which must outlive the handle.
zwFileExt* OpenWithManager(zwFileManager& manager, std::string_view path, std::string_view mode,
                           bool use_inflated_copy, FileTypeEnum type) noexcept;

}  // namespace quarion

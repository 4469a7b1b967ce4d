#pragma once

#include <string>
#include <string_view>

namespace quarion::test {

/// A new private directory, removed with its contents at the end of the scope.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(std::string_view name) const;

  /// Writes a file, making its directories as needed, and returns its absolute path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
};

/// The bytes of a file. Throws when it cannot be opened.
std::string ReadFile(const std::string& path);

/// `text` with every LF turned into CR LF.
std::string WithCrLf(std::string_view text);
/// `text` with its LFs turned into CR, CR LF, LF CR and LF in turn.
std::string WithMixedLineEnds(std::string_view text);

/// `bytes` as the contents of a gzip file.
std::string Gzipped(std::string_view bytes);

}  // namespace quarion::test

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reader/block/lines/field_reader.hpp"

namespace quarion {

/// Reads /STATE/STR_FILE keywords. The copies that they ask for are removed with the reader.
class StateFileReader {
 public:
  explicit StateFileReader(FieldReader& fields) : fields_(fields) {}
  StateFileReader(const StateFileReader&) = delete;
  StateFileReader& operator=(const StateFileReader&) = delete;
  ~StateFileReader();

  /// Reads the current keyword and goes on in the file that it names.
  void ReadStateFileRecord();

 private:
  bool OpenCopyOf(const std::string& name);

  FieldReader& fields_;
  std::vector<std::string> directories_;
};

}  // namespace quarion

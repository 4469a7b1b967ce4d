#pragma once

#include <string>

#include "descriptor/features/visibility.hpp"
#include "descriptor/parser/config_parser.hpp"

namespace quarion {

/// Reads any `public:` and `private:` labels into `visibility`, and gives the word after them.
inline std::string ReadLabelledWord(ConfigParser& in, Visibility& visibility) {
  std::string word = in.readWord();
  for (; word == "public" || word == "private"; word = in.readWord()) {
    visibility = word == "public" ? Visibility::kPublic : Visibility::kPrivate;
    in.expect(':');
  }
  return word;
}

}  // namespace quarion

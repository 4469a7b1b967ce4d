#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/messages/instance_roll.hpp"
#include "runtime/messages/reader_messages.hpp"

namespace quarion {

/// The lines of one keyword that hold data behind the last field of their card: how many, the
/// first of them, and the records of the first few by id or line. A mesh keyword may have millions
/// of lines with the same fault, so the keyword is told once.
class UnreadLines {
 public:
  /// Notes the line if it holds data from `cursor` on. Fixed columns past `length` are no data, as
  /// for the cards of every other keyword.
  /// `id` is the record's id in the model, 0 where the line names it; `copy` the copy of the file
  /// that holds it (`MessagePlace::copy`); `field` the deck's name of the field read last, whose
  /// value the data may be the rest of, or empty where it is not known.
  void Note(std::string_view text, std::size_t cursor, std::size_t length, bool is_free,
            std::string_view file, std::uint32_t line, std::uint32_t id = 0,
            std::string_view copy = {}, std::string_view field = {});

  std::uint32_t count() const { return count_; }
  /// The warning for `keyword`, a name without its leading mark.
  std::string Text(std::string_view keyword) const;
  /// Where the first of the lines stands.
  MessagePlace Place(std::string_view keyword) const {
    return {.context1 = keyword, .context2 = text_, .fileName = file_, .line = line_};
  }

 private:
  std::uint32_t count_ = 0;
  std::string unread_;
  std::string text_;
  std::string file_;
  std::uint32_t line_ = 0;
  InstanceRoll roll_;
  bool has_ids_ = false;
};

}  // namespace quarion

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "reader/cards/input_file.hpp"
#include "reader/cards/message_manager.hpp"
#include "reader/cards/syntax_infos.hpp"

namespace quarion {

class NOXPreObjectAttributeHandler_t;

/// What the card reader needs of a deck reader: lines, a way back, and somewhere to report.
///
/// A context lives as long as one read. It does not follow includes: before each keyword the deck
/// reader attaches the file that it is in, and afterwards goes on from where that file stands.
class NOXIReadContext : public NOXMsgManager {
 public:
  /// What `GetLineNumber` gives without a file.
  static constexpr std::uint32_t kNoLine = 0xFFFFFFFF;

  NOXIReadContext();
  ~NOXIReadContext() override;

  /// Reads from `file`, which must outlive its use; null detaches.
  void Attach(NOXInputFile* file);
  NOXInputFile* GetCurrentFile() const { return file_; }

  /// The next line without trailing white space, valid until the next read; nothing at the end of
  /// the file. Formats that act on comments do so, and skip them, when asked to `interpret`; those
  /// to which the end is an error report it under `follow_end`. The base does neither.
  virtual std::optional<std::string_view> ReadLine(bool follow_end, bool interpret);

  /// Gives back what the last `ReadLine` took. Doing so twice changes nothing.
  virtual void RewindLine();

  /// A stack of positions: each push is ended by a pop, which returns there, or by a drop.
  void PushPosition();
  void PopPosition();
  void DropPosition();

  std::string_view GetFileName() const;
  std::uint32_t GetLineNumber() const { return file_ ? file_->line_number() : kNoLine; }

  /// Displays `text` as a message about the current line, which gives its file and number.
  void DisplayAtPosition(ReadSeverity severity, std::string_view text);

  /// The lines, comments aside, between here and the next keyword line or the end of the file.
  /// Nothing is consumed, and each keyword is scanned once however often it is asked.
  int CountDataLines(const ISyntaxInfos& syntax);

  /// Numbers the sub-objects of each entity type, from 1 in each read.
  std::uint32_t NextSubobjectId(int type) { return ++subobject_counts_[type]; }

  /// What evaluates the expressions of ASSIGN cards; made on first use.
  NOXPreObjectAttributeHandler_t& attribute_handler();

 protected:
  /// Makes the current position the one that `RewindLine` returns to.
  void MarkLineStart();

  /// The next line of the file as `ReadLine` hands it out, without moving the mark.
  std::optional<std::string_view> ReadPhysicalLine();

 private:
  /// Where the data lines between two offsets begin; the second is that of a keyword line.
  struct ScannedLines {
    std::int64_t begin = -1;
    std::int64_t end = -1;
    std::vector<std::int64_t> offsets;
  };

  void ScanDataLines(const ISyntaxInfos& syntax);

  NOXInputFile* file_ = nullptr;
  NOXFilePosition line_start_;
  ScannedLines scanned_;
  std::map<int, std::uint32_t> subobject_counts_;
  std::unique_ptr<NOXPreObjectAttributeHandler_t> attribute_handler_;
};

}  // namespace quarion

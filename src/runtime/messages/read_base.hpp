#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarion {

/// Where a reader takes the texts of its own errors from. Only the reader of the message files
/// needs the built-in ones.
enum class ErrorTexts { kFromMessageFiles, kBuiltIn };

/// A configuration file's contents, for parsing what is not on disk.
struct NamedText {
  std::string name;
  std::string text;
};

/// Hands out one text file character by character, from memory. After a final line feed comes one
/// zero character; reading beyond the end throws `QE_Error_t`.
class KdReadBase_t {
 public:
  using Position = std::size_t;

  /// Throws `QE_Error_t` when the file cannot be read.
  explicit KdReadBase_t(const std::string& file_name,
                        ErrorTexts texts = ErrorTexts::kFromMessageFiles);
  explicit KdReadBase_t(NamedText source, ErrorTexts texts = ErrorTexts::kFromMessageFiles);

  char getNextChar() {
    if (isAtEnd()) throwEndOfFile();
    return text_[position_++];
  }

  /// Makes the character just read the next one again.
  void stepBack() { position_ -= position_ > 0; }

  /// For going back further than one character.
  Position getPosition() const { return position_; }
  void setPosition(Position position) { position_ = position; }

  /// Discards the rest of the line. Meeting the end of the file here is no error.
  void skipLine();

  bool isAtEnd() const { return position_ >= text_.size(); }
  const std::string& getFileName() const { return file_name_; }

  /// The line of the next character, from 1. It is counted on demand, for messages.
  int getLineNumber() const;
  /// The line of the character last read, with its line end.
  std::string_view getCurrentLine() const;

 protected:
  [[noreturn]] void throwEndOfFile() const;
  bool usesBuiltInTexts() const { return texts_ == ErrorTexts::kBuiltIn; }
  std::string_view unread() const { return std::string_view(text_).substr(position_); }

 private:
  std::string file_name_;
  std::string text_;
  Position position_ = 0;
  ErrorTexts texts_;
};

}  // namespace quarion

#pragma once

#include <string_view>

#include "descriptor/kernel/kernel_error.hpp"
#include "runtime/messages/parser_base.hpp"

namespace quarion {

/// What the parsers of descriptor and hierarchy files add to the token reader.
class ConfigParser : public KdParserBase_t {
 public:
  using KdParserBase_t::KdParserBase_t;

  /// Throws the message with the file name and the line.
  template <typename... Arguments>
  [[noreturn]] void fail(KernelError error, const Arguments&... arguments) const {
    throwMessage(MessageSection::kKernel, static_cast<int>(error), arguments...);
  }

  [[noreturn]] void failExpecting(std::string_view expected) const;

  /// Consumes the next character that is not blank, which must be `c`.
  void expect(char c);

  /// Consumes the next word if it is `word`.
  bool acceptWord(std::string_view word);

  /// Reads a domain word and gives its bit.
  int readDomain();

  /// Reads the head of a block, `[ '(' domain ')' ] '{'`, and gives the domain: `COMMON` when none
  /// is named.
  int readBlockHead(bool allow_empty_parentheses = false);

  /// The integer at the start of `word`, clamped; an error when there is none.
  int toInt(std::string_view word) const;

  /// Counts one level of a recursive construct for the length of its scope, so that a damaged file
  /// gives an error before it exhausts the stack.
  class Nesting {
   public:
    explicit Nesting(ConfigParser& parser);
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    ConfigParser& parser_;
  };

 private:
  int depth_ = 0;
};

}  // namespace quarion

#pragma once

#include "expr/parser/parser.hpp"

namespace quarion::MathParser_NS {

/// The grammar of the expression language. One instance serves every thread of the process.
class StandardParser final : public ParserCore_NS::Parser {
 public:
  static const StandardParser& Instance();

 private:
  StandardParser();
};

}  // namespace quarion::MathParser_NS

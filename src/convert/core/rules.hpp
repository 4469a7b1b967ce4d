#pragma once

#include <map>
#include <string>

#include "runtime/messages/parser_base.hpp"

namespace quarion::sdiD2Q {

/// `KEYWORD : NAME { target = source; ... }` in the rule file.
struct ConversionRule {
  std::string keyword;
  /// Target attributes by source attribute.
  std::map<std::string, std::string> renames = {};

  bool operator==(const ConversionRule&) const = default;
};

/// By name.
using ConversionRules = std::map<std::string, ConversionRule, std::less<>>;

/// Reads a rule file. What does not fit the grammar is passed over; a file that cannot be opened,
/// or that ends on a word, throws `QE_Error_t`.
class ConvertRuleParser : public KdParserBase_t {
 public:
  using KdParserBase_t::KdParserBase_t;
  ConversionRules Parse();
};

/// Reads `TQ_KD_CFG_DIR`/LsDynaToQrn/LsDynaToQrn.cfg.
ConversionRules LoadConversionRules();

}  // namespace quarion::sdiD2Q

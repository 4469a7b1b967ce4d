#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "descriptor/kernel/hierarchy_node.hpp"
#include "descriptor/parser/config_parser.hpp"

namespace quarion {

class CFGKernel;

/// Reads one hierarchy file. On the way it declares the file's flags and keyword kinds to the
/// kernel, and has it read each descriptor file that is named.
class KdDataCfgParser_t : private ConfigParser {
 public:
  KdDataCfgParser_t(CFGKernel& kernel, const std::string& path)
      : ConfigParser(path), kernel_(kernel) {}

  /// The root of the file's tree. Throws `QE_Error_t`.
  KdHierarchyNode_t readFile(std::string root_title);

 private:
  struct Block;

  KdHierarchyNode_t readHierarchy(int type, int domain, std::uint32_t flags);
  void readStatement(Block& block);
  void readValue(const std::string& key, Block& block);
  void readFlags(std::uint32_t& mask);
  void readUserNames(std::vector<std::string>& names);
  std::string readQuotedOrWord();
  void settleSubtype(Block& block);

  CFGKernel& kernel_;
};

}  // namespace quarion

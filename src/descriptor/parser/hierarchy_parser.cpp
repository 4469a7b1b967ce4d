/*
 * Reads a hierarchy file into a tree of nodes and informs the kernel on the way. `readFile` takes
 * the top level, and `readHierarchy` calls itself for each nested block, gathering the statements
 * in a `Block` until the closing brace. Only then does `settleSubtype` fix the node's kind, after
 * which the descriptor file it names is loaded; children are therefore finished before their
 * parent. Type, domain and flags go down by value as they stand when a child begins, so the order
 * of statements matters.
 */
#include "descriptor/parser/hierarchy_parser.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "descriptor/kernel/cfg_kernel.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

// The keys that take `= value`. `readValue` tests them one by one and treats what is left as
// `OPTIONAL_HEADER_NAMES`, so a key added here needs a branch of its own there.
constexpr std::string_view kValueKeys[] = {
    "KEYWORD", "USER_NAMES", "FILE",           "TITLE",   "TYPE",    "SUBTYPE",
    "EXPAND",  "USER_ID",    "TQ_CONFIG_TYPE", "TQ_TYPE", "ID_POOL", "CARD_IMAGE",
    "HTYPE",   "OPTIONAL_HEADER_NAMES"};

}  // namespace

/// What the statements of one block have said so far.
struct KdDataCfgParser_t::Block {
  KdHierarchyNode_t node;
  KdSubtype_t kind;
  // Empty when there was no SUBTYPE statement, which `settleSubtype` must tell apart from a
  // SUBTYPE that the kernel did not find.
  std::optional<std::string> subtype_word;
  std::string file;
};

KdHierarchyNode_t KdDataCfgParser_t::readFile(std::string root_title) {
  KdHierarchyNode_t root;
  root.title = std::move(root_title);
  // Starts from the kernel's current flags. A FLAGS statement at this level affects only the
  // blocks that come after it.
  std::uint32_t flags = kernel_.getCurrentFlag();
  while (!isEndOfFile()) {
    const std::string word = readWord();
    if (word == "HIERARCHY") {
      root.addChild(readHierarchy(0, root.domain, flags));
    } else if (word == "FLAGS") {
      readFlags(flags);
    } else {
      fail(KernelError::kUnknownWord, word);
    }
  }
  return root;
}

KdHierarchyNode_t KdDataCfgParser_t::readHierarchy(int type, int domain,
                                                   std::uint32_t flags) {
  const Nesting nesting(*this);
  Block block;
  block.node.type.type = type;
  block.node.domain = domain;
  block.node.flags = flags;

  if (accept('(')) {
    block.node.domain = readDomain();
    expect(')');
  }
  if (!accept('{')) fail(KernelError::kExpectedBlock);
  while (!accept('}')) readStatement(block);

  settleSubtype(block);
  // Has to follow `settleSubtype`, which sets the node's subtype and may add the keyword or the
  // card image to these names.
  if (!block.file.empty()) kernel_.loadDescriptor(block.node, block.file, block.kind.names);
  return std::move(block.node);
}

void KdDataCfgParser_t::readStatement(Block& block) {
  KdHierarchyNode_t& node = block.node;
  const std::string key = readWord();
  if (key == "HIERARCHY") {
    // The child gets the values reached so far: if TYPE comes after a nested HIERARCHY, that child
    // still has the type inherited from further out.
    node.addChild(readHierarchy(node.type.type, node.domain, node.flags));
  } else if (key == "FLAGS") {
    readFlags(node.flags);
  } else if (std::ranges::find(kValueKeys, key) != std::end(kValueKeys)) {
    if (!accept('=')) fail(KernelError::kExpectedEqualSign);
    readValue(key, block);
    const char end = skipBlanks();
    if (key == "HTYPE" ? end != ';' : !isSeparator(end)) fail(KernelError::kExpectedSeparator);
  } else {
    fail(KernelError::kUnknownWord, key);
  }
}

void KdDataCfgParser_t::readValue(const std::string& key, Block& block) {
  KdHierarchyNode_t& node = block.node;
  if (key == "KEYWORD") {
    node.keyword = readQuotedOrWord();
  } else if (key == "USER_NAMES") {
    readUserNames(block.kind.names);
  } else if (key == "FILE") {
    // Type 0 means that neither this block nor an enclosing one has given a type yet.
    if (node.type.type == 0) fail(KernelError::kFileWithoutType, node.title);
    block.file = readQuotedString();
  } else if (key == "TITLE") {
    node.title = readQuotedString();
  } else if (key == "TYPE") {
    const std::string word = readWord();
    node.type.type = kdTypeCode(word);
    if (node.type.type == 0) fail(KernelError::kUnknownType, word);
  } else if (key == "SUBTYPE") {
    if (node.type.type == 0) fail(KernelError::kSubtypeWithoutType);
    const std::string& word = block.subtype_word.emplace(readWord());
    // USER is not looked up, since its kind is declared by USER_NAMES, which may come later in the
    // block. A null result is reported by `settleSubtype`.
    if (word != "USER") node.type.subtype = kernel_.getSubtypeDescriptor(node.type.type, word);
  } else if (key == "EXPAND") {
    // Once TRUE, the setting stays: a later FALSE does not clear it.
    node.expand |= readWord() == "TRUE";
  } else if (key == "USER_ID") {
    block.kind.user_id = readInt();
  } else if (key == "TQ_CONFIG_TYPE") {
    block.kind.config_type = readInt();
  } else if (key == "TQ_TYPE") {
    block.kind.tq_type = readInt();
  } else if (key == "ID_POOL") {
    block.kind.id_pool = static_cast<std::int16_t>(readInt());
  } else if (key == "CARD_IMAGE") {
    block.kind.card_image = readWord();
  } else if (key == "HTYPE") {
    node.htype = readWord();
  } else {
    expect('(');
    do {
      std::string name = readWord();
      // Empty names are skipped, so `()` is a valid list here, whereas `readUserNames` rejects an
      // empty name.
      if (!name.empty()) block.kind.optional_header_names.insert(std::move(name));
    } while (accept(','));
    expect(')');
  }
}

void KdDataCfgParser_t::readFlags(std::uint32_t& mask) {
  if (!accept('=')) fail(KernelError::kExpectedEqualSign);
  expect('(');
  std::string list;
  for (char c = skipBlanks(); c != ')'; c = skipBlanks()) {
    // Reports a missing ')' at the end of the statement instead of reading on into the next one.
    if (c == ';') failExpecting(")");
    list += c;
  }
  expect(';');

  // Names are applied from left to right to the mask as it stands, so inherited flags that are not
  // named survive. If A has bit 1 and B bit 2, `(!A | B)` turns a mask of 5 into 6. A negated name
  // is declared to the kernel too.
  for (std::string_view name : Split(list, '|')) {
    if (name.starts_with('!')) {
      mask &= ~kernel_.declareFlag(name.substr(1));
    } else if (!name.empty()) {
      mask |= kernel_.declareFlag(name);
    }
  }
}

void KdDataCfgParser_t::readUserNames(std::vector<std::string>& names) {
  expect('(');
  do {
    if (names.emplace_back(readQuotedOrWord()).empty()) fail(KernelError::kEmptyUserName);
  } while (accept(','));
  expect(')');
}

std::string KdDataCfgParser_t::readQuotedOrWord() {
  return peek() == '"' ? readQuotedString() : readWord();
}

// A block with names declares a kind of its own; one without keeps the kind that SUBTYPE found.
void KdDataCfgParser_t::settleSubtype(Block& block) {
  KdHierarchyNode_t& node = block.node;
  KdSubtype_t& kind = block.kind;
  const std::string subtype_word = block.subtype_word.value_or("");

  // A SUBTYPE that found nothing is accepted only as USER along with USER_NAMES: `SUBTYPE=USER`
  // alone fails.
  if (block.subtype_word && !node.type.subtype) {
    if (subtype_word != "USER" || kind.names.empty()) {
      fail(KernelError::kUnknownSubtype, subtype_word);
    }
  } else if (kind.names.empty()) {
    if (node.keyword == kNoKeyword && node.title == kNoTitle) {
      fail(KernelError::kUnknownSubtype, subtype_word);
    }
    // A positive id is enough for a kind of its own, named after the keyword. With USER_ID 5 and
    // no names, the keyword becomes the only name; with just a TITLE the list stays empty and
    // nothing is registered.
    if (kind.user_id > 0 || kind.config_type > 0 || kind.tq_type > 0) {
      kind.names.push_back(node.keyword);
    }
  }
  if (!kind.card_image.empty()) kind.names.push_back(kind.card_image);
  if (!kind.names.empty()) {
    // The registered kind replaces one that SUBTYPE found. The last argument says whether the node
    // is a leaf, which is settled by now because the whole block has been read.
    node.type.subtype = kernel_.registerSubtype(node.type.type, kind, node.children.empty());
  }
}

}  // namespace quarion

// Prints a descriptor in the syntax of descriptor files, for inspection.

#include <algorithm>
#include <optional>
#include <ostream>

#include "descriptor/features/attribute_test.hpp"
#include "descriptor/features/feature.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr int kLocalIdentifier = -1;
constexpr std::string_view kValueTypeWords[] = {"BOOL", "INT", "UINT", "FLOAT", "STRING"};

class DescriptorPrinter {
 public:
  DescriptorPrinter(const KdDescriptor_t& descriptor, std::ostream& out)
      : descriptor_(descriptor), out_(out) {
    for (const Attribute* attribute : AttributesOf(kAllDomains)) {
      name_width_ = std::max(name_width_, attribute->skeyword.size());
    }
  }

  void Print() {
    PrintAttributeBlocks("ATTRIBUTE", &DescriptorPrinter::PrintDeclarations);
    PrintAttributeBlocks("SKEYWORDS_IDENTIFIER", &DescriptorPrinter::PrintIdentifiers);
    PrintAttributeBlocks("DEFAULTS", &DescriptorPrinter::PrintDefaults);
    for (const int domain : kdDomainsOfMask(kAllDomains)) PrintTests(domain);
    for (const int domain : kdDomainsOfMask(kAllDomains)) PrintGui(domain);
    out_.flush();
  }

 private:
  using Attributes = std::vector<const Attribute*>;

  Attributes AttributesOf(int mask) const {
    Attributes attributes;
    for (const int ikeyword : descriptor_.getIKeywordTables(mask).Flattened()) {
      attributes.push_back(descriptor_.findAttribute(ikeyword));
    }
    return attributes;
  }

  /// One block for each domain that has attributes.
  void PrintAttributeBlocks(std::string_view word,
                            void (DescriptorPrinter::*print_body)(int, const Attributes&)) {
    for (const int domain : kdDomainsOfMask(kAllDomains)) {
      const Attributes attributes = AttributesOf(domain);
      if (attributes.empty()) continue;
      OpenBlock(word, domain);
      (this->*print_body)(domain, attributes);
      out_ << "}\n";
    }
  }

  void OpenBlock(std::string_view word, int domain) {
    out_ << word << '(' << kdDomainName(domain) << ") {\n";
  }

  std::ostream& BeginLine(std::string_view indent, std::string name) {
    name.resize(std::max(name.size(), name_width_), ' ');
    return out_ << indent << name;
  }

  void PrintDeclarations(int domain, const Attributes& attributes) {
    Attributes local;
    for (const Attribute* attribute : attributes) {
      if (descriptor_.getIdentifierValue(domain, attribute->ikeyword) == kLocalIdentifier) {
        local.push_back(attribute);
      } else {
        PrintDeclaration(*attribute);
      }
    }
    out_ << "//local attributes\n";
    for (const Attribute* attribute : local) PrintDeclaration(*attribute);
  }

  void PrintDeclaration(const Attribute& attribute) {
    BeginLine("  ", attribute.skeyword) << " = ";
    PrintShape(attribute);
    out_ << '"' << attribute.title << '"';
    if (!attribute.solver_name.empty()) {
      out_ << ",\"" << attribute.solver_name << "\");\n";
    } else if (!attribute.allowed_targets.empty()) {
      PrintSubtypes(attribute.allowed_targets);
    } else {
      out_ << ");\n";
    }
  }

  /// A declaration up to its title.
  void PrintShape(const Attribute& attribute) {
    switch (attribute.kind) {
      case AttributeKind::kSize:
        out_ << "SIZE(";
        return;
      case AttributeKind::kStaticArray:
        out_ << "ARRAY[" << descriptor_.getArraySize(attribute.ikeyword) << "](";
        break;
      case AttributeKind::kDynamicArray:
        out_ << "ARRAY[" << descriptor_.getSizeSKeyword(attribute.ikeyword) << "](";
        break;
      default:
        out_ << "VALUE(";
    }
    if (attribute.value_type == ValueType::kObject) {
      out_ << kdTypeName(attribute.object_type) << ", ";
    } else {
      out_ << kValueTypeWords[static_cast<int>(attribute.value_type)] << ", ";
    }
  }

  void PrintSubtypes(const std::vector<AllowedTarget>& targets) {
    out_ << ") { SUBTYPES = (";
    for (const AllowedTarget& target : targets) {
      out_ << " /" << kdTypeName(target.type);
      if (!target.subtype.empty()) out_ << '/' << target.subtype;
      if (&target != &targets.back()) out_ << ',';
    }
    out_ << ") ; }\n";
  }

  void PrintIdentifiers(int domain, const Attributes& attributes) {
    for (const Attribute* attribute : attributes) {
      if (const int value = descriptor_.getIdentifierValue(domain, attribute->ikeyword)) {
        BeginLine("    ", attribute->skeyword) << " = " << value << ";\n";
      }
    }
  }

  void PrintDefaults(int domain, const Attributes& attributes) {
    for (const Attribute* attribute : attributes) {
      const DefaultValue* value = descriptor_.findDefaultValue(attribute->ikeyword, domain);
      if (!value || attribute->value_type == ValueType::kObject) continue;
      BeginLine("    ", attribute->skeyword) << " = ";
      std::visit([&](const auto& typed) { PrintValue(*attribute, typed); }, *value);
      out_ << ";\n";
    }
  }

  void PrintValue(const Attribute&, std::monostate) {}
  void PrintValue(const Attribute&, const auto& number) { out_ << +number; }
  void PrintValue(const Attribute& attribute, const std::string& text) {
    const char* quote = text.empty() || Contains(attribute.skeyword, "_type") ? "\"" : "";
    out_ << quote << text << quote;
  }

  void PrintTests(int domain) {
    const std::vector<const KdTest_t*> tests = descriptor_.getTests(domain);
    if (tests.empty()) return;
    OpenBlock("CHECK", domain);
    for (const KdTest_t* test : tests) {
      BeginLine("    ", descriptor_.getSKeyword(test->ikeyword))
          << ' ' << test->comparison << ' ' << test->getOperand(descriptor_) << ";\n";
    }
    out_ << "}\n";
  }

  void PrintGui(int domain) {
    // Features of a branch are printed by their `if`.
    const FeatureList in_branches = descriptor_.getIfElseFeatures(domain);
    FeatureList features = descriptor_.getFeatures(domain);
    std::erase_if(features,
                  [&](auto* feature) { return std::ranges::count(in_branches, feature); });
    if (features.empty()) return;

    OpenBlock("GUI", domain);
    std::optional<bool> is_optional;
    for (const KdDataFeature_t* feature : features) {
      if (is_optional != feature->optional) {
        out_ << (feature->optional ? "optional:\n" : "mandatory:\n");
      }
      is_optional = feature->optional;
      feature->display(out_, descriptor_, 1) << '\n';
    }
    out_ << "}\n\n";
  }

  const KdDescriptor_t& descriptor_;
  std::ostream& out_;
  std::size_t name_width_ = 0;
};

}  // namespace

std::ostream& KdDescriptor_t::display(std::ostream& out) const {
  DescriptorPrinter(*this, out).Print();
  return out;
}

}  // namespace quarion

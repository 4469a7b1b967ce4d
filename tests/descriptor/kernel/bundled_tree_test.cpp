// Guards the configuration tree in data/ as it grows.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "descriptor/format/card_labels.hpp"
#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/host/startup.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

/// Older block versions are read with this one's profile.
constexpr int kOldestBlockProfile = 110;

std::string TreePath(const std::string& relative) {
  return SourcePath("data/config/CFG/" + relative);
}

/// The parser lets these pass, and the readers would then drop values without a word.
void ExpectSoundCards(const CFGKernel& kernel, const KdDescriptor_t& descriptor,
                      const std::vector<Card>& cards) {
  for (const Card& card : cards) {
    if (card.kind == CardKind::kAssign && descriptor.getIKeyword("_IOMODE_") == 0) {
      EXPECT_NE(card.assignment().target, 0) << "no such target for " << card.assignment().text;
    }
    if (card.kind == CardKind::kSubobjects) {
      const std::string& keyword = card.subobjects().keyword;
      EXPECT_TRUE(kernel.getDescriptor(keyword)) << "no such sub-object: " << keyword;
    }
    ExpectSoundCards(kernel, descriptor, card.cards);
    for (const CardBranch& branch : card.branches) {
      ExpectSoundCards(kernel, descriptor, branch.cards);
    }
  }
}

void ExpectEveryNameResolves(const CFGKernel& kernel) {
  ASSERT_TRUE(kernel.getHierarchy());
  kernel.getHierarchy()->forEachDescendant([&](const KdHierarchyNode_t& node) {
    const bool is_family = !node.children.empty() || node.title != kNoTitle;
    if (is_family) return;
    ASSERT_TRUE(node.type.subtype) << node.keyword << " has no USER_NAMES";
    for (const std::string& name : node.type.subtype->names) {
      SCOPED_TRACE(name);
      const KdQualifiedType_t type(kernel, node.type.type, name);
      EXPECT_EQ(type.subtype, node.type.subtype) << "two keywords have this name";
      const KdDescriptor_t* descriptor = kernel.getDescriptorOfType(type);
      ASSERT_TRUE(descriptor);
      const FileFormat* format = descriptor->getFileFormatOrPrevious(kernel.getProfileIndex());
      ASSERT_TRUE(format);
      ExpectSoundCards(kernel, *descriptor, format->cards);
    }
  });
}

/// Loads the profile by itself, so that the process does not keep them all.
void ExpectProfileIsSound(const std::string& profile) {
  SCOPED_TRACE(profile);
  UseBundledConfiguration();
  const CFGKernel kernel(profile);
  EXPECT_NE(kernel.getProfileIndex(), input_version::kUnknown);
  ExpectEveryNameResolves(kernel);
}

TEST(BundledTree, EveryBlockVersionLoadsAndResolvesItsNames) {
  for (const int version : kSupportedBlockVersions) {
    const std::string profile = Printf("quarion%d", version);
    EXPECT_TRUE(CanRead(TreePath(profile + "/data_hierarchy.cfg"))) << profile;
    if (version >= kOldestBlockProfile) ExpectProfileIsSound(profile);
  }
}

TEST(BundledTree, EveryDynaVersionLoadsAndResolvesItsNames) {
  for (int code = input_version::kKeyword971; code <= input_version::kLastDyna; ++code) {
    ExpectProfileIsSound(kdVersionName(code));
  }
}

// The readers look a keyword up by its name alone, whatever its type.
TEST(BundledTree, NoNameBelongsToTwoTypes) {
  for (const char* profile : {kBlockProfile, kDynaProfile}) {
    std::map<std::string, int> types;
    LoadBundledKernel(profile).getHierarchy()->forEachDescendant([&](const auto& node) {
      const int type = node.type.type;
      if (!node.type.subtype || type == type_code::kSubobject) return;
      for (const std::string& name : node.type.subtype->names) {
        if (name == "UNSUPPORTED") continue;
        EXPECT_EQ(types.emplace(name, type).first->second, type) << name << " in " << profile;
      }
    });
  }
}

/// The array attributes that the cards give as lists, which run over the line.
void CollectLists(const std::vector<Card>& cards, std::set<int>& lists) {
  for (const Card& card : cards) {
    if (card.kind == CardKind::kObjectList) {
      for (const int array : {card.object_list().first_array, card.object_list().second_array})
        if (array != 0) lists.insert(array);
    } else if (card.has_cells()) {
      for (const Cell& cell : card.cells) {
        const bool is_list = cell.kind == CellKind::kList ||
                             (card.kind == CardKind::kCellList && cell.kind == CellKind::kValue);
        if (is_list && cell.attribute != 0) lists.insert(cell.attribute);
      }
    }
    CollectLists(card.cards, lists);
    for (const CardBranch& branch : card.branches) CollectLists(branch.cards, lists);
  }
}

bool IsWrittenAsTheDeckWritesIt(std::string_view name) {
  return std::ranges::all_of(name, [](char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c); });
}

// Messages name a field by the label over its columns: a list whose card has no comment line
// would be named by its attribute ("ids", "points"), which no deck has.
TEST(BundledTree, EveryDynaListIsNamedAsTheDeckNamesIt) {
  UseBundledConfiguration();
  const CFGKernel kernel(kDynaProfile);
  std::set<const KdDescriptor_t*> seen;
  const KdDescriptor_t* curve = nullptr;
  const auto check = [&](const KdDescriptor_t& descriptor, const std::string& keyword) {
    if (!seen.insert(&descriptor).second) return;
    const FileFormat* format = descriptor.getFileFormatOrPrevious(kernel.getProfileIndex());
    if (!format) return;
    std::set<int> lists;
    CollectLists(format->cards, lists);
    for (const int list : lists) {
      const std::string& attribute = descriptor.getSKeyword(list);
      if (IsWrittenAsTheDeckWritesIt(attribute)) continue;
      EXPECT_TRUE(CardLabel(format->cards, list)) << keyword << " " << attribute;
    }
  };
  kernel.getHierarchy()->forEachDescendant([&](const KdHierarchyNode_t& node) {
    if (!node.type.subtype) return;
    for (const std::string& name : node.type.subtype->names) {
      const KdDescriptor_t* descriptor =
          kernel.getDescriptorOfType(KdQualifiedType_t(kernel, node.type.type, name));
      if (!descriptor) continue;
      if (name == "DEFINE_CURVE") curve = descriptor;
      check(*descriptor, name);
      const FileFormat* format = descriptor->getFileFormatOrPrevious(kernel.getProfileIndex());
      std::vector<const Card*> walk;
      if (format) for (const Card& card : format->cards) walk.push_back(&card);
      while (!walk.empty()) {
        const Card& card = *walk.back();
        walk.pop_back();
        if (card.kind == CardKind::kSubobjects) {
          if (const KdDescriptor_t* rows = kernel.getDescriptor(card.subobjects().keyword))
            check(*rows, name + " " + card.subobjects().keyword);
        }
        for (const Card& inner : card.cards) walk.push_back(&inner);
        for (const CardBranch& branch : card.branches)
          for (const Card& inner : branch.cards) walk.push_back(&inner);
      }
    }
  });
  // The names as they read: a pair of columns, a run of them.
  ASSERT_TRUE(curve);
  EXPECT_EQ(CardLabel(curve->getFileFormatOrPrevious(kernel.getProfileIndex())->cards,
                      curve->getIKeyword("points")),
            "A1, O1");
}

/// Whether a label runs from one name into another across blanks, as a comment line whose names
/// stand off their columns cuts them: "AT     SCO" over SCOAT for a line two columns short.
bool RunsAcrossBlanks(std::string_view label) {
  const auto is_name = [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || c == '_'; };
  for (size_t at = 1; at + 1 < label.size(); ++at) {
    if (label[at] != ' ' || !is_name(label[at - 1])) continue;
    size_t next = at;
    while (next < label.size() && label[next] == ' ') ++next;
    if (next < label.size() && is_name(label[next])) return true;
  }
  return false;
}

// Messages name a field by the label over its columns: a comment line whose names do not stand
// over their fields' columns names them in pieces, or by a neighbour's name.
TEST(BundledTree, EveryDynaFieldIsNamedByOneNameOverItsColumns) {
  UseBundledConfiguration();
  const CFGKernel kernel(kDynaProfile);
  std::set<const KdDescriptor_t*> seen;
  std::map<std::string, std::string> named;
  kernel.getHierarchy()->forEachDescendant([&](const KdHierarchyNode_t& node) {
    if (!node.type.subtype) return;
    for (const std::string& name : node.type.subtype->names) {
      const KdDescriptor_t* descriptor =
          kernel.getDescriptorOfType(KdQualifiedType_t(kernel, node.type.type, name));
      if (!descriptor || !seen.insert(descriptor).second) continue;
      const FileFormat* format = descriptor->getFileFormatOrPrevious(kernel.getProfileIndex());
      if (!format) continue;
      for (const int field : *descriptor) {
        const std::optional<std::string> label = CardLabel(format->cards, field);
        if (!label) continue;
        named[name + " " + descriptor->getSKeyword(field)] = *label;
        EXPECT_FALSE(RunsAcrossBlanks(*label))
            << name << " " << descriptor->getSKeyword(field) << ": " << *label;
      }
    }
  });
  // The names as the deck's card layouts write them, hyphens and underscores alike.
  EXPECT_EQ(named["MAT_FABRIC ECOAT"], "ECOAT");
  EXPECT_EQ(named["MAT_TAILORED_PROPERTIES LCSS"], "LCSS");
  EXPECT_EQ(named["MAT_TAILORED_PROPERTIES VP"], "VP");
  EXPECT_EQ(named["MAT_SAMP-1 LCID_LC"], "LCID_LC");
  EXPECT_EQ(named["MAT_SAMP-1 LCID_D"], "LCID_D");
  EXPECT_EQ(named["MAT_SAMP-1 LCID_TRI"], "LCID-TRI");
  EXPECT_EQ(named["MAT_TRANSVERSELY_ANISOTROPIC_ELASTIC_PLASTIC_ECHANGE_NLP_FAILURE STRAINLT"],
            "STRAINLT");
  // A name wider than its columns runs into its neighbours' on the comment line: what stands over
  // the field is no name, and the field is named by its attribute.
  EXPECT_FALSE(named.contains("CONTROL_UNITS LENGTH_SCALE"));
  EXPECT_FALSE(named.contains("CONTROL_UNITS TIME_SCALE"));
}

/// The field that an ASSIGN card fills from one other field, as LSD_SYSTEM from -AOPT.
void CollectFilledFields(const std::vector<Card>& cards, std::set<int>& filled) {
  for (const Card& card : cards) {
    if (card.kind == CardKind::kAssign && card.assignment().direction == AssignDirection::kImport) {
      const Assignment& assignment = card.assignment();
      const bool arithmetic = assignment.operation >= AssignOperation::kAdd &&
                              assignment.operation <= AssignOperation::kMultiply;
      if ((arithmetic && (assignment.first_attribute != 0) != (assignment.second_attribute != 0)) ||
          assignment.operation == AssignOperation::kAttribute)
        filled.insert(assignment.target);
    }
    CollectFilledFields(card.cards, filled);
    for (const CardBranch& branch : card.branches) CollectFilledFields(branch.cards, filled);
  }
}

// A message about a field that the card fills from another names the one that the deck writes:
// AOPT for the coordinate system of a material's axes, which no deck has a column for.
TEST(BundledTree, EveryDynaFieldFilledFromAnotherIsNamedAsTheDeckWritesIt) {
  UseBundledConfiguration();
  const CFGKernel kernel(kDynaProfile);
  std::map<std::string, std::string> named;
  kernel.getHierarchy()->forEachDescendant([&](const KdHierarchyNode_t& node) {
    if (!node.type.subtype) return;
    for (const std::string& name : node.type.subtype->names) {
      const KdDescriptor_t* descriptor =
          kernel.getDescriptorOfType(KdQualifiedType_t(kernel, node.type.type, name));
      const FileFormat* format =
          descriptor ? descriptor->getFileFormatOrPrevious(kernel.getProfileIndex()) : nullptr;
      if (!format) continue;
      std::set<int> filled;
      CollectFilledFields(format->cards, filled);
      for (const int field : filled) {
        const std::string& attribute = descriptor->getSKeyword(field);
        const std::optional<std::string> label = CardLabel(format->cards, field);
        EXPECT_TRUE(label) << name << " " << attribute;
        named[name + " " + attribute] = label.value_or("");
      }
    }
  });
  EXPECT_EQ(named["MAT_ORTHOTROPIC_ELASTIC LSD_SYSTEM"], "AOPT");
  EXPECT_EQ(named["MAT_ANISOTROPIC_VISCOPLASTIC LSD_SYSTEM"], "AOPT");
  EXPECT_EQ(named["MAT_FABRIC axisOptFlag"], "AOPT");
  EXPECT_EQ(named["SECTION_SHELL LSD_IRID"], "QR/IRID");
  // Read ahead of its card, the field takes the label of the card that reads it again.
  EXPECT_EQ(named["AIRBAG_HYBRID LSD_GO"], "LCC23");
}

TEST(BundledTree, EveryDescriptorFileIsInItsHierarchy) {
  for (const std::string version : {"quarion110", "Keyword971"}) {
    const std::string root = TreePath(version + "/");
    const std::string hierarchy = ReadFile(root + "data_hierarchy.cfg");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string file = entry.path().string().substr(root.size());
      if (!file.ends_with(".cfg") || file == "data_hierarchy.cfg") continue;
      EXPECT_TRUE(Contains(hierarchy, '"' + file + '"')) << version << "/" << file;
    }
  }
}

}  // namespace
}  // namespace quarion::test

/*
 * Loads small configuration trees into kernels and checks what the kernels answer. The fixture
 * writes a tree to a scratch directory and loads it before the test body runs. The tests then ask
 * the kernel itself, or free functions that take no kernel and answer from the current one, so a
 * load has to come first. Later tests build trees of their own, hierarchy nodes by hand, or a bare
 * search path.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/kernel/profiles.hpp"
#include "descriptor/kit/descriptor_kit.hpp"
#include "descriptor/model/type_map.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Pair;
using type_code::kComponent;
using type_code::kMaterial;
using type_code::kProperty;

constexpr char kHierarchyFile[] = "quarion2612/data_hierarchy.cfg";

/// A descriptor that can be told from the others by the name of its one attribute.
std::string Marked(const std::string& mark) {
  return "ATTRIBUTES { " + mark + " = VALUE(INT, \"\"); }";
}

// The first attribute of a descriptor file has keyword number 2, so this yields the mark given to
// `Marked`.
std::string MarkOf(const KdDescriptor_t* descriptor) {
  return descriptor ? descriptor->getSKeyword(2) : "none";
}

class Kernel : public ::testing::Test {
 protected:
  // Must stand before `kernel_`, whose initializer loads from it. K2 and K3 share the numbers 3
  // and 5, PARTX begins with PART, and sub/two.cfg exists in two versions: the lookups below
  // depend on these overlaps.
  FixtureTree tree_{{
      {kHierarchyFile, R"(
        FLAGS = (!A | !B);
        HIERARCHY { KEYWORD=MAT; TYPE=MAT; TITLE="Materials"; USER_NAMES=(MAT);
          HIERARCHY { KEYWORD=ELASTIC; FLAGS = (A);
            HIERARCHY { KEYWORD=K1; USER_NAMES=(LAW1, ELAST); ID_POOL=4; FILE="one.cfg"; }
            HIERARCHY { KEYWORD=K2; USER_NAMES=("LAW2"); USER_ID=22; TQ_CONFIG_TYPE=3; TQ_TYPE=5;
                        ID_POOL=6; CARD_IMAGE=M2; FLAGS = (!A | B); FILE="sub/two.cfg"; } }
          HIERARCHY(CRASH) { KEYWORD=K3; USER_NAMES=(LAW3, A/B); FLAGS = (!TQ_SUPPORTED);
                             TQ_CONFIG_TYPE=3; TQ_TYPE=5; FILE="refs.cfg"; } }
        HIERARCHY { KEYWORD=PARTS; TYPE=COMPONENT;
          HIERARCHY { KEYWORD=PARTX; USER_ID=1; FILE="sub/two.cfg"; }
          HIERARCHY { KEYWORD=PART; TQ_TYPE=7; FILE="one.cfg"; } }
        HIERARCHY { KEYWORD=PROP; TYPE=PROP; FLAGS = (!TQ_SUPPORTED); FILE="one.cfg"; }
        HIERARCHY { KEYWORD=SUB; TYPE=SUBOBJECT; USER_NAMES=(SUB); FILE="one.cfg"; })"},
      {"quarion110/one.cfg", Marked("ONE")},
      {"quarion110/sub/two.cfg", Marked("OLD")},
      {"quarion2020/sub/two.cfg", Marked("TWO") + R"(
        FORMAT(quarion51) { COMMENT("#  Iform"); CARD("%8d", TWO); })"},
      {"quarion110/refs.cfg", R"(
        ATTRIBUTES {
          LAW = VALUE(MAT, "") { SUBTYPES = (/MAT/LAW2); }
          ANY = VALUE(MULTIOBJECT, "") { SUBTYPES = (/PROP, /MAT/ELASTIC); }
          ANY_type = VALUE(STRING, "");
          PLAIN = VALUE(MAT, ""); }
        DEFAULTS { ANY_type = "/PROP"; })"},
  }};
  const CFGKernel& kernel_ = tree_.Load();
};

TEST_F(Kernel, QualifiesKeywords) {
  // A kind prints under the first of its user names, so ELAST gives LAW1. The card image M2 and
  // the name A/B, slash included, are found too. An unknown material keeps its text, LAW1X,
  // whereas PARTXY falls back to PART, not to the longer PARTX, and leaves no text.
  const struct {
    const char *keyword, *printed, *text;
  } cases[] = {
      {"/MAT/ELAST", "/MATERIAL/LAW1", ""},   {"/MAT/A/B", "/MATERIAL/LAW3", ""},
      {"/MAT/M2", "/MATERIAL/LAW2", ""},      {"/MAT/LAW1X", "/MATERIAL", "LAW1X"},
      {"/MAT/MAT", "/MATERIAL", "MAT"},       {"MAT", "/MATERIAL", ""},
      {"/MAT/", "/MATERIAL", ""},             {"/NOSUCH/X", "/UNKNOWN", "X"},
      {"/COMPONENT/PARTX", "/COMPONENT/PARTX", ""}, {"/COMPONENT/PARTXY", "/COMPONENT/PART", ""},
  };
  for (const auto& [keyword, printed, text] : cases) {
    const KdQualifiedType_t type(kernel_, keyword);
    EXPECT_EQ(type.toString(), printed) << keyword;
    EXPECT_EQ(type.subtype_text, text) << keyword;
  }
  const KdQualifiedType_t law(kernel_, "/MAT/LAW1");
  EXPECT_TRUE(law.matches(KdQualifiedType_t(kMaterial)));
  EXPECT_FALSE(KdQualifiedType_t(kMaterial).matches(law));
}

TEST_F(Kernel, FindsDescriptorsByKeywordAndByNumbers) {
  EXPECT_EQ(MarkOf(kernel_.getDescriptor("/MAT/ELAST")), "ONE");
  EXPECT_EQ(MarkOf(kernel_.getDescriptor("/MAT/LAW2")), "TWO") << "the newer version wins";
  EXPECT_EQ(MarkOf(kernel_.getDescriptor("/MAT/LAW9")), "none");
  // The PROP block carries its FILE itself and has no children, so an unknown subtype text still
  // ends at one.cfg. The MAT block has no file of its own, hence "none" for LAW9 above.
  EXPECT_EQ(MarkOf(kernel_.getDescriptor("/PROP/ANYTHING")), "ONE") << "kept on a nameless node";
  EXPECT_EQ(MarkOf(kernel_.getDescriptor("/SUBOBJECT/SUB")), "ONE");

  EXPECT_EQ(kernel_.findDescriptorEntry(kMaterial, 3, 5, "")->name, "K2") << "the first of two";
  // PART sets TQ_TYPE=7 and no config type. It answers to -1 but not to 0, so 0 does not stand for
  // an unset config type.
  EXPECT_EQ(kernel_.findDescriptorEntry(kComponent, -1, 7, "")->name, "PART");
  EXPECT_EQ(kernel_.findDescriptorEntry(kComponent, 0, 7, ""), nullptr);
  EXPECT_EQ(kernel_.findDescriptorEntry(kMaterial, 0, 0, "ELAST")->name, "K1");
}

TEST_F(Kernel, GivesDescriptorsTheirHeaderAndSolverNames) {
  const KdDescriptor_t& law = *kernel_.getDescriptor("/MAT/LAW2");
  EXPECT_EQ(std::tuple(law.getName(), law.getCode(), law.getConfigType(), law.getTqType(),
                       law.getCardImage(), law.getIdPool()),
            std::tuple("K2", 22, 3u, 5u, "M2", 6));
  // "#  Iform" is eight characters wide, like the %8d field below it, so the word over the field
  // becomes the solver name of attribute TWO.
  EXPECT_EQ(law.getSKeywordOfSolverName("Iform"), "TWO");
}

TEST_F(Kernel, AnswersForTheHierarchy) {
  // MAT names no flag and still has bit 1. The root's FLAGS line names A and B first, which gives
  // them bits 2 and 4. K1 inherits A from ELASTIC, 1 | 2 = 3; K2 takes A away and adds B, 1 | 4 =
  // 5.
  EXPECT_EQ(GetHierarchyFlagsOfName(kMaterial, ""), 1u);
  EXPECT_EQ(GetHierarchyFlagsOfName(kMaterial, "ELAST"), 1u | 2u);
  EXPECT_EQ(GetHierarchyFlagsOfName(kMaterial, "K2"), 1u | 4u);
  EXPECT_EQ(GetHierarchyFlagsOfName(kProperty, "ELAST"), 0u);
  EXPECT_EQ(GetHighestHierarchyFlag(), 4u);
  EXPECT_EQ(kernel_.getHierarchy()->children[0].children[1].domain, 4);

  // ELASTIC has no pool, so the group answers with that of its first leaf, K1. LAW3 exists without
  // a pool and gives 0, while `nullopt` means an unknown name: K1 has user names, and its keyword
  // is not one of them.
  EXPECT_EQ(GetIdPool(kMaterial, 0, 0, "ELASTIC"), 4);
  EXPECT_EQ(GetIdPool(kMaterial, 3, 5, ""), 6);
  EXPECT_EQ(GetIdPool(kMaterial, 0, 0, "LAW3"), 0);
  EXPECT_EQ(GetIdPool(kMaterial, 0, 0, "K1"), std::nullopt);

  // The set gathers over the calls. MAT stays out although its child K3 is unsupported, as the
  // type's own block decides. K3 is then reported by its user names.
  std::set<int> types;
  for (const TopLevelDataType& top : ListTopLevelDataTypes()) {
    CollectTypeIfNotSupported(top.type, types);
  }
  EXPECT_THAT(types, ElementsAre(kProperty));
  std::set<std::string> names;
  CollectUnsupportedSubtypeNames(kMaterial, names);
  EXPECT_THAT(names, ElementsAre("A/B", "LAW3"));

  EXPECT_TRUE(HasTypeWithChildren(kMaterial));
  EXPECT_FALSE(HasTypeWithChildren(kProperty));
  EXPECT_THAT(BuildNameTypeMap(true), IsSupersetOf({Pair("PROP", kProperty), Pair("M2", kMaterial)}));
  EXPECT_FALSE(BuildNameTypeMap(false).contains("PROP"));
}

TEST_F(Kernel, ResolvesTheTargetsOfReferences) {
  const KdDescriptor_t& refs = *kernel_.getDescriptor("/MAT/LAW3");
  std::vector<std::string> allowed;
  for (const KdQualifiedType_t& type : GetAllowedObjectTypes(refs, refs.getIKeyword("ANY"))) {
    allowed.push_back(type.toString());
  }
  EXPECT_THAT(allowed, ElementsAre("/PROPERTY", "/MATERIAL/LAW1", "/MATERIAL/LAW2"));

  const auto target = [&](const char* name, std::optional<std::string> selector = {}) {
    const auto found = GetObjectAttributeTarget(refs, name, [&](auto) { return selector; });
    return found ? std::pair(found->type, found->subtype_id) : std::pair(0, 0);
  };
  EXPECT_THAT(target("LAW"), Pair(kMaterial, 22));
  // LAW allows one subtype, so nothing has to be selected. ANY allows two: without a selector the
  // default of ANY_type, /PROP, decides, and a given selector overrides it. "/" names no type and
  // does not fall back to the default. PLAIN lists no SUBTYPES and has no target.
  EXPECT_THAT(target("ANY"), Pair(kProperty, 0));
  EXPECT_THAT(target("ANY", "/MAT/LAW2"), Pair(kMaterial, 22));
  EXPECT_THAT(target("ANY", "/"), Pair(0, 0));
  EXPECT_THAT(target("PLAIN"), Pair(0, 0));
}

TEST_F(Kernel, HolderKeepsOneKernelAProfileAndTracksTheCurrentOne) {
  std::string error;
  const CFGKernel* older = LoadKernelForProfile("quarion120", error);
  EXPECT_EQ(GetCurrentKernel(), older);
  EXPECT_EQ(older->getHierarchy(), nullptr) << "newer versions are not on its chain";
  {
    // The inner override ends at once and must give back `kernel_`, not `older`. The load in this
    // block finds the kernel already held for its profile, and the end of the block makes `older`
    // current again.
    const ScopedProfileOverride outer(kernel_);
    { const ScopedProfileOverride inner(*older); }
    EXPECT_EQ(MarkOf(GetDescriptorOfKeyword("/MAT/LAW1")), "ONE");
    EXPECT_EQ(LoadKernelForProfile(kBlockProfile, error), &kernel_);
  }
  EXPECT_EQ(GetCurrentKernel(), older);
  EXPECT_THAT(error, IsEmpty());

  for (const char* refused : {"quarion7", "quarion52", ""}) {
    error.clear();
    EXPECT_EQ(LoadKernelForProfile(refused, error), nullptr);
    EXPECT_NE(error, "") << refused;
    EXPECT_EQ(GetDescriptorOfKeyword("/MAT/LAW1"), nullptr);
  }
}

TEST_F(Kernel, UserDirectoryOverlaysTheInstallation) {
  // one.cfg exists in quarion110 on both sides, and the user's copy wins. The user's two.cfg of
  // quarion110 loses to the tree's quarion2020 one, as the version counts before the root. The
  // hierarchies are merged, though their version folders differ.
  const ScratchDirectory user;
  user.Write("quarion110/one.cfg", Marked("MINE"));
  user.Write("quarion110/sub/two.cfg", Marked("TOO_OLD"));
  user.Write("quarion2026/data_hierarchy.cfg", R"(
    HIERARCHY { KEYWORD=MAT; TYPE=MAT; HIERARCHY { KEYWORD=U1; USER_ID=9; FILE="one.cfg"; } }
    HIERARCHY { KEYWORD=COMPONENTS; TYPE=COMPONENT; }
    HIERARCHY { KEYWORD=BOX; TYPE=BOX; FILE="one.cfg"; })");
  user.Write("tree_hierarchy_domain.cfg",
             "HIERARCHY { TITLE=\"Mine\"; TYPE=MAT; SUBTYPE=ELAST; EXPAND=TRUE; }");
  const ScopedVariable descriptors("KD_USR_DIR", user.path());
  const ScopedVariable domains("TQ_USER_DH_DIR", user.path());

  const CFGKernel& kernel = tree_.Load();
  EXPECT_EQ(MarkOf(kernel.getDescriptor("/MAT/LAW1")), "MINE");
  EXPECT_EQ(MarkOf(kernel.getDescriptor("/MAT/LAW2")), "TWO");
  EXPECT_EQ(MarkOf(kernel.getDescriptor("/BOX")), "MINE");
  EXPECT_THAT(kernel.getSubtypeNamesOfKeyword(kMaterial, "MAT"), ElementsAre("LAW3", "U1"));
  // MAT, PARTS, PROP and SUB from the tree, plus the user's BOX. COMPONENTS adds no node beside
  // PARTS, which has the same type.
  EXPECT_EQ(kernel.getHierarchy()->children.size(), 5u);
  EXPECT_EQ(kernel.getTreeDomainRoot()->children.at(0).type.toString(), "/MATERIAL/LAW1");
}

TEST(KernelHierarchy, NestedBlocksInheritWhatStandsBeforeThem) {
  // A nested block takes the settings read so far. EARLY stands before TYPE and the second FLAGS
  // line: type 0 and X. LATE stands after both: material, with X cleared and Y set.
  const FixtureTree tree({{kHierarchyFile, R"(
    HIERARCHY { TITLE = "Only a title"; }
    HIERARCHY { KEYWORD = GROUP; FLAGS = (X);
      HIERARCHY { KEYWORD = EARLY; }
      TYPE = MAT; FLAGS = (!X | Y);
      HIERARCHY { KEYWORD = LATE; } })"}});
  const CFGKernel& kernel = tree.Load();
  const KdHierarchyNode_t& root = *kernel.getHierarchy();
  ASSERT_EQ(root.children.size(), 2u);
  const KdHierarchyNode_t& titled = root.children[0];
  EXPECT_EQ(std::tie(titled.keyword, titled.type.type), std::tuple(kNoKeyword, 0));
  EXPECT_THAT(root.type_codes, ElementsAre(0, kMaterial));

  const KdHierarchyNode_t& group = root.children[1];
  const std::uint32_t x = kernel.getFlagBit("X");
  const std::uint32_t y = kernel.getFlagBit("Y");
  ASSERT_EQ(group.children.size(), 2u);
  EXPECT_EQ(group.children[0].type.type, 0);
  EXPECT_EQ(group.children[1].type.type, kMaterial);
  EXPECT_EQ(group.children[0].flags & (x | y), x);
  EXPECT_EQ(group.children[1].flags & (x | y), y);
}

TEST(KernelHierarchy, FindsTheFirstLeafThatStandsForAKind) {
  // Two empty subtypes are enough, because a subtype is told by its address, not by its contents.
  KdSubtype_t law1;
  KdSubtype_t law2;
  const auto node = [](KdQualifiedType_t type, std::vector<KdHierarchyNode_t> children = {}) {
    KdHierarchyNode_t made;
    made.type = type;
    for (KdHierarchyNode_t& child : children) made.addChild(std::move(child));
    return made;
  };
  const KdQualifiedType_t any_material(kMaterial);
  KdHierarchyNode_t root;
  root.addChild(node(KdQualifiedType_t(kProperty), {node(any_material)}));
  root.addChild(node(KdQualifiedType_t(0), {node(KdQualifiedType_t(kMaterial, &law2))}));
  root.addChild(node(any_material));

  // The any-material leaf under the property node comes first in the tree and is passed over in
  // both searches. law2 has a leaf of its own; law1 has none, so the general material leaf at the
  // end stands for it.
  EXPECT_EQ(root.findByType(KdQualifiedType_t(kMaterial, &law2)), &root.children[1].children[0]);
  EXPECT_EQ(root.findByType(KdQualifiedType_t(kMaterial, &law1)), &root.children[2]);
  EXPECT_EQ(root.findByType(KdQualifiedType_t(kComponent)), nullptr);
  EXPECT_THAT(root.type_codes, ElementsAre(0, kProperty, kMaterial));

  // A grandchild is not removed through the root: the call changes nothing. Removing a direct
  // child works, yet `type_codes` keeps its code, so `containsType` can be true with no such node
  // left.
  root.removeChild(&root.children[0].children[0]);
  EXPECT_EQ(root.children[0].children.size(), 1u);
  root.removeChild(&root.children[0]);
  EXPECT_EQ(root.children.size(), 2u);
  EXPECT_TRUE(root.containsType(kProperty));
}

TEST(KernelFlags, RunOutAfterThirtyTwo) {
  std::string flags;
  // Bit 1 is taken before the file is read, so Fn gets 1 << (n - 1): F2 has 2 and F32 has
  // 0x80000000. F33 finds no bit left and gets 0.
  for (int i = 2; i <= 33; ++i) flags += Printf("F%d|", i);
  const FixtureTree tree({{kHierarchyFile, "HIERARCHY { KEYWORD=A; FLAGS=(" + flags + "); }"}});
  const CFGKernel& kernel = tree.Load();
  EXPECT_EQ(kernel.getFlagBit("F33"), 0u);
  EXPECT_EQ(kernel.getCurrentFlag(), 0x80000000u);
  EXPECT_EQ(GetHighestHierarchyFlag(), 0x80000000u);
}

TEST(KernelLoading, ReportsMissingSettingsAndFiles) {
  const FixtureTree tree({{kHierarchyFile, R"(HIERARCHY { KEYWORD=A; TYPE=MAT; FILE="a.cfg"; })"}});
  EXPECT_EQ(tree.LoadError(), KernelText(0, "a.cfg"));
  EXPECT_EQ(GetCurrentKernel(), nullptr);
  // A descriptor is read at its first use, once whichever threads ask: a faulty one is told then,
  // and its keyword has none.
  tree.Write("quarion110/a.cfg", "\nATTRIBUTES { A = VALUE(FOO, \"\"); }");
  const CFGKernel& kernel = tree.Load();
  testing::internal::CaptureStderr();
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] { EXPECT_EQ(kernel.getDescriptor("/MAT/A"), nullptr); });
  for (std::thread& reader : readers) reader.join();
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_THAT(told, AllOf(HasSubstr("a.cfg"), HasSubstr("line 2")));
  // First and last position agree when the text occurs once, so four threads give one report. The
  // check above is needed too: with no report at all, both would be `npos` and equal.
  EXPECT_EQ(told.find("line 2"), told.rfind("line 2")) << told;

  for (const char* setting : {"TQ_KD_CFG_DIR", "TQ_KD_UNITS_DIR"}) {
    const ScopedVariable unset(setting, std::nullopt);
    EXPECT_THAT(tree.LoadError(), HasSubstr(setting));
  }
}

TEST(KernelLoading, ScansAnInstallationForAnUnknownProfile) {
  const FixtureTree tree;
  const std::string config = std::string(kInstalledConfigDirectory).substr(1);
  tree.Write(config + "/UNITS/units.cfg", ReadFile(SourcePath("data/config/CFG/UNITS/units.cfg")));
  tree.Write(config + "/site/common/a.cfg", Marked("SITE"));
  tree.Write(config + "/site/house2/data_hierarchy.cfg",
             R"(HIERARCHY { KEYWORD=A; TYPE=MAT; FILE="a.cfg"; })");
  std::string error;
  // a.cfg is in the common folder, not in house2, so it is found because the chain of a scanned
  // profile goes on to common.
  const CFGKernel* kernel = LoadKernelForProfile(
      "house2", error, {.installation_root = tree.path(), .sub_directory = "site/"});
  ASSERT_TRUE(kernel) << error;
  EXPECT_EQ(MarkOf(kernel->getDescriptor("MAT")), "SITE");
}

TEST(Profiles, SelectTheirVersionChains) {
  const struct {
    const char *profile, *chain_start;
    int solver_code;
  } cases[] = {
      {"quarion2024", "quarion2024:quarion2023:", 20},
      {"Keyword971", "Keyword971_R16.0:", 9},
      {"NastranNX", "NastranNX:common_nas_qx", 1},
      {"explicit", "abaqus/explicit:abaqus/abaqus_common", 2},
      {"EnggKernel", "EnggKernel/sub", 100},
  };
  for (const auto& [profile, chain_start, solver_code] : cases) {
    const ProfileVersion version = ResolveProfileVersion("sub", profile).value();
    EXPECT_THAT(version.chain, ::testing::StartsWith(chain_start));
    EXPECT_EQ(version.solver_code, solver_code);
  }
  EXPECT_FALSE(ResolveProfileVersion("", "quarion2030"));
}

TEST(Profiles, FindAFileInTheNewestVersionThatHoldsItsFolder) {
  // Versions that lack a folder, one whose folder is a file or a link, one not there at all in a
  // root, an empty one, folders of two levels and none: each file where a probe of every version
  // finds it, the newer version first, then the earlier root.
  const ScratchDirectory first;
  const ScratchDirectory second;
  first.Write("v2/MAT/a.cfg", "");
  second.Write("v3/MAT/a.cfg", "");
  first.Write("v3/PROP", "");
  first.Write("v1/PROP/p.cfg", "");
  std::filesystem::create_directory_symlink(first.PathOf("v1/PROP"), first.PathOf("v2/LINK"));
  second.Write("v1/A/B/c.cfg", "");
  first.Write("v1/top.cfg", "");
  std::filesystem::create_directories(second.PathOf("v2"));
  // MAT/a.cfg comes from v3 in the second root, ahead of v2 in the first. PROP is a file in v3, so
  // the search goes on to v1. A linked folder is followed, and the path found keeps the link's
  // name.
  ConfigSearchPath path({first.path(), second.path()}, "v3:v2:v1");
  const std::pair<const char*, std::string> cases[] = {
      {"MAT/a.cfg", second.path() + "/v3/MAT/a.cfg"},
      {"PROP/p.cfg", first.path() + "/v1/PROP/p.cfg"},
      {"LINK/p.cfg", first.path() + "/v2/LINK/p.cfg"},
      {"A/B/c.cfg", second.path() + "/v1/A/B/c.cfg"},
      {"top.cfg", first.path() + "/v1/top.cfg"},
      {"MAT/b.cfg", ""},
      {"NONE/a.cfg", ""},
  };
  for (const auto& [file, found] : cases) EXPECT_EQ(path.find(file), found) << file;
}

}  // namespace
}  // namespace quarion::test

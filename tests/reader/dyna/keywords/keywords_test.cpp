#include "deck_fixture.hpp"
#include "descriptor/model/type_map.hpp"
#include "runtime/text/format.hpp"

namespace quarion::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

class DynaKeywords : public DynaDeck {
 protected:
  void ReadKeywords(std::string_view text, std::string_view options = {}) {
    Read("*KEYWORD\n" + std::string(text) + "*END\n", options);
  }
  const KeywordTable::List& All(std::string_view type) const {
    return model_->keywords.Instances(kdTypeCode(type));
  }
  /// "id title" of each instance.
  std::vector<std::string> Heads(std::string_view type) const {
    std::vector<std::string> heads;
    for (const PreObjectPtr& instance : All(type)) {
      heads.push_back(std::to_string(instance->GetId()) + " " + std::string(instance->GetTitle()));
    }
    return heads;
  }
  static std::string MessageTexts() {
    std::string texts;
    for (const zwReaderMessage& message : Messages()) texts += message.text + "\n";
    return texts;
  }
};

/// The last value of an attribute of any numeric type; the id of a reference.
std::optional<double> LastValue(const NOXPreObject& instance, std::string_view name) {
  if (const auto* value = instance.FindValue<double>(name)) return *value;
  if (const auto* value = instance.FindValue<int>(name)) return *value;
  if (const auto* value = instance.FindValue<ObjectRef>(name)) return value->id();
  if (const auto& array = instance.GetArray<double>(name); !array.empty()) return array.back();
  if (const auto& array = instance.GetArray<int>(name); !array.empty()) return array.back();
  if (const auto& array = instance.GetArray<ObjectRef>(name); !array.empty()) {
    return array.back().id();
  }
  return std::nullopt;
}

TEST_F(DynaKeywords, EveryBundledDescriptorReadsToItsLastCard) {
  const struct {
    const char* type;
    const char* text;
    std::vector<std::pair<const char*, double>> values;
  } kCases[] = {
      {"COMPONENT",
       "*part_inertia_contact_print\nA, b\n1,2,3\n0,0,0,5,1\n1\n1\n1,0,0,0,1,0,7\n.3\n2\n",
       {{"SECID", 2}, {"TM", 5}, {"CID", 7}, {"FS", .3}, {"PRBF", 2}}},
      {"COMPONENT",
       "*PART_COMPOSITE\nt\n1,16\n1,.1,0,0,2,.2,45,0\n3,.3,90\n",
       {{"NIP", 3}, {"MID", 3}, {"B", 90}}},
      {"SENSOR", "*PART_SENSOR\n1,2,1\n", {{"SIDA", 2}}},
      {"MATERIAL", "*MAT_001_TITLE\nsteel\n1,7.8e-9,2.1e5,.3\n", {{"E", 2.1e5}, {"PR", .3}}},
      {"MATERIAL", "*MAT_EMMI\n4,2.5,1\n1,2\n", {{"Rho", 2.5}, {"numberoflines", 2}}},
      {"MATERIAL",
       "*MAT_ARUP_ADHESIVE\n1,1e-9,2e3,.3,30,1,20,1\n2,2,0,0,1,0,0,1\n40,2,25,3,2,2\n"
       ".5,.5,.5,.5,.9,.8\n1,1,1,.7\n.2,1\n",
       {{"TMAXE", 40}, {"PWRSE", 2}, {"SOFTS", .8}, {"SGEFAC", .7}, {"BTHK", .2}, {"OUTFAIL", 1}}},
      {"MATERIAL",
       "*MAT_240\n1,1e-9,0,1,2e3,800,0,0\n1,2,3,4,5,6,7,0\n1,2,3,4,5,6,7,0\n0,0,0,1,,1\n"
       "1,2,3,4,5,6,7,8\n9,10,11,12,13,14,15,16\n",
       {{"XMU", 1}, {"USRFAIL", 1}, {"USRV1", 1}, {"USRV8", 8}, {"USRV16", 16}}},
      {"MATERIAL",
       "*MAT_037\n1,7.8e-9,2.1e5,.3,200,1e3,1.2\n,,,5,,.25\n",
       {{"ICFLD", 5}, {"STRAINLT", .25}}},
      {"MATERIAL",
       "*MAT_RIGID\n1,7.8e-9,2.1e5,.3\n1,4,7,12,1.5,2.5,3.5\n0,0,0,0,0,0,1\n",
       {{"CON2", 7}, {"SPCNID", 12}, {"XSPC", 1.5}, {"ZSPC", 3.5}, {"BNDLCO", 1}}},
      {"MATERIALBEHAVIOR",
       "*MAT_ADD_EROSION\n1\n0,0,0,-9\n1,0,5\n0,2\n0,0,.4\n",
       {{"MXEPS_CURVE", 9}, {"LCSDG", 5}, {"REFSZ", 2}, {"EPSTHIN", .4}}},
      {"PROPERTY",
       "*SECTION_SHELL\n1,16,,3.,,-4,1\n1.5,1.5,1.5,1.25\n0,45,90\n",
       {{"LSD_NIP", 3}, {"LSD_IRID", 4}, {"T4", 1.25}, {"LSD_B", 90}}},
      {"PROPERTY",
       "*SECTION_SOLID\n1,101\n2,0,0,1,9,0,0\n1,0,0,.5\n-1,0,0,.5\n1,2,3,4,5,6,7,8\n9\n",
       {{"NIP", 2}, {"LMC", 9}, {"XI", -1}, {"WGT", .5}, {"PI", 9}}},
      {"SETS", "*SET_NODE_LIST\n1\n1,2,3,4,5,6,7,8\n9,0,0\n", {{"idsmax", 9}, {"ids", 9}}},
      {"SETS", "*SET_SEGMENT\n1\n1,2,3,4\n5,6,7,8\n", {{"segmax", 2}, {"N4", 8}}},
      // A blank set type is a node set.
      {"CARD", "*SET_NODE_ADD_ADVANCED\n1\n2,2,3\n", {{"SID2", 3}, {"TYPE1", 2}, {"TYPE2", 1}}},
      {"CURVE",
       "*DEFINE_CURVE\n1,0,2\n0,0\n                 1.0                 5.5\n",
       {{"SFA", 2}, {"numberofpoints", 2}, {"points", 5.5}}},
      {"VECTOR", "*DEFINE_SD_ORIENTATION\n1,2,0,0,0,5,6\n", {{"NID2", 6}}},
      {"POSITION",
       "*DEFINE_TRANSFORMATION\n1\nSCALE,2,2,2\nTRANSL,1,2,3\n",
       {{"transformations_count", 2}, {"A3", 3}}},
      {"FRICTION", "*DEFINE_FRICTION\n1,.2\n1,2,.3\n", {{"FS_D", .2}, {"FS_IJ", .3}}},
      {"PERTURBATION", "*DEFINE_STOCHASTIC_VARIATION\n1,2,0,0,1,3\n1,2\n8\n", {{"LCID_F", 8}}},
      {"PERTURBATION",
       "*DEFINE_STOCHASTIC_VARIATION_PROPERTIES\n1,24,2,0,0,1\n1,0,4\n",
       {{"R1", 4}}},
      {"SOLVERMASS",
       "*ELEMENT_INERTIA_OFFSET\n1,2\n1,0,0,1,0,1,9\n0,0,3\n",
       {{"MASS", 9}, {"Z_OFF", 3}}},
      {"RETRACTOR", "*ELEMENT_SEATBELT_RETRACTOR\n1,2,3,4\n0,0,5,6,7\n", {{"LFED", 7}}},
      {"CARD", "*CONTROL_OUTPUT\n1\n\n\n\n\n1,2,3\n", {{"NPOPT", 1}, {"IELOGSOL", 3}}},
      {"CONTROLVOL",
       "*AIRBAG_PARTICLE\n1,1,2,1\n1000,1,0,300,.1,0\n0,1,0,1,2,3\n5,6,.03,1,2,3\n4.5\n",
       {{"NP", 1000}, {"XMi", .03}, {"XOFF", 4.5}}},
      // The bag's surface card comes first, as in every bag.
      {"CONTROLVOL",
       "*AIRBAG_FLUID_AND_GAS\n5,1,0,1.5\n.2,.3,.4,.5,9\n",
       {{"SID", 5}, {"SIDTYP", 1}, {"VSCA", 1.5}, {"XWINI", .2}, {"TEND", 9}}},
      {"CARD", "*INTERFACE_SPRINGBACK_LSDYNA\n3,20\n", {{"NHSV", 20}}},
      {"CARD",
       "*INTERFACE_SPRINGBACK_LSDYNA\n3,20\nOPTCARD,1,5\n7,1,0\n8,3,4\n",
       {{"NCYC", 5}, {"NNODES", 2}, {"NID", 8}}},
      {"DAMPING", "*DAMPING_GLOBAL\n0,12.5\n", {{"VALDAMP", 12.5}}},
      {"CONSTRAINT", "*CONSTRAINED_SPR3\n1,2,3,0,0,0,0,2\n5\n1\n0,4\n", {{"MRS", 4}}},
      {"ELEMENTBEHAVIOR",
       "*CONSTRAINED_JOINT_STIFFNESS_GENERALIZED\n1,2,3\n4\n1,-7\n-5,5\n",
       {{"LSD_FMPH_CURVE", 7}, {"PSAPH", 5}}},
      {"GROUP",
       "*CONTACT_FORCE_TRANSDUCER_PENALTY\n1,0,2,0\n\n\n\n\n,,,,,,,9\n",
       {{"SSID", 1}, {"SSTYP", 2}, {"CID_RCF", 9}}},
      {"GROUP",
       "*CONTACT_AUTOMATIC_SINGLE_SURFACE_MPP_ID\n5,c\n0,50\n&,1\n7,0,2\n.2\n\n2\n0,0,0,0,0,0,3\n",
       {{"BCKT", 50}, {"CHKSEGS", 1}, {"SSID", 7}, {"LSDYNA_FS", .2}, {"SLDTHK", 3}}},
  };
  for (const auto& [type, text, values] : kCases) {
    SCOPED_TRACE(text);
    ReadKeywords(text);
    EXPECT_EQ(MessageTexts(), "");
    ASSERT_EQ(All(type).size(), 1);
    for (const auto& [name, value] : values)
      EXPECT_EQ(LastValue(*All(type)[0], name), value) << name;
  }
}

/// Every order of every set of the options, each set with its words sorted.
std::vector<std::vector<std::string>> OrdersOfOptions(std::vector<std::string> options) {
  std::vector<std::vector<std::string>> orders;
  for (unsigned chosen = 0; chosen < 1u << options.size(); ++chosen) {
    std::vector<std::string> set;
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (chosen >> i & 1) set.push_back(options[i]);
    }
    std::ranges::sort(set);
    do orders.push_back(set);
    while (std::ranges::next_permutation(set).found);
  }
  return orders;
}

bool HasOption(const std::vector<std::string>& options, std::string_view option) {
  return std::ranges::find(options, option) != options.end();
}

std::string Joined(std::string_view stem, const std::vector<std::string>& options) {
  std::string name(stem);
  for (const std::string& option : options) name += "_" + option;
  return name;
}

/// One keyword of a form, its cards and what they must give.
struct Form {
  std::string keyword, cards;
  std::vector<std::pair<std::string, double>> values;

  /// Appends the cards of an option and what they give.
  void Add(const Form& option) {
    cards += option.cards;
    values.insert(values.end(), option.values.begin(), option.values.end());
  }
};

// Joints, rigid walls and contacts take their options in any order that the classifier admits,
// and each form is read with the cards that its options add.
// However many instances an unknown keyword has, the message list holds one record for it.
TEST_F(DynaKeywords, AnUnknownKeywordRepeatedCostsOneMessage) {
  std::string deck = "*KEYWORD\n";
  for (int i = 0; i < 20000; ++i) deck += "*NOSUCH_KEYWORD_AT_ALL\n1\n";
  Read(deck + "*END\n");
  const std::vector<zwReaderMessage> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  const zwReaderMessage& message = messages[0];
  EXPECT_EQ(message.id, 100340u);
  EXPECT_EQ(message.line, 2u);
  EXPECT_EQ(message.level, MessageLevel::kError);
  EXPECT_THAT(message.text, testing::HasSubstr(", 20000 in all,"));
}

TEST_F(DynaKeywords, EveryOptionFormOfTheConvertedFamiliesReads) {
  std::vector<Form> joints, walls, contacts;
  // A joint that drives its bodies has a card of the drive after that of the nodes, and a gear
  // also its helix angle.
  const std::pair<const char*, Form> kJoints[] = {
      {"CONSTANT_VELOCITY", {}},
      {"CYLINDRICAL", {}},
      {"GEARS", {"", "1.5,0,1,0.5,30\n", {{"PARM", 1.5}, {"H_ANGLE", 30}}}},
      {"LOCKING", {}},
      {"PLANAR", {}},
      {"PULLEY", {"", "1.5,0,1,0.5\n", {{"R1", 0.5}}}},
      {"RACK_AND_PINION", {"", "1.5,0,1,0.5\n", {{"R1", 0.5}}}},
      {"REVOLUTE", {}},
      {"ROTATIONAL_MOTOR", {"", "1.5,0,2,0.5\n", {{"LSD_TYPE", 2}}}},
      {"SCREW", {"", "1.5,0,1,0.5\n", {{"R1", 0.5}}}},
      {"SPHERICAL", {}},
      {"TRANSLATIONAL", {}},
      {"TRANSLATIONAL_MOTOR", {"", "1.5,0,2,0.5\n", {{"LSD_TYPE", 2}}}},
      {"UNIVERSAL", {}},
  };
  for (const auto& [kind, drive] : kJoints) {
    for (const std::vector<std::string>& options : OrdersOfOptions({"LOCAL", "FAILURE", "ID"})) {
      Form form{Joined(std::string("CONSTRAINED_JOINT_") + kind, options), "", {{"RPS", 2.5}}};
      if (HasOption(options, "ID")) form.cards += "12,hinge\n";
      form.cards += "1,2,3,4,0,0,2.5\n";
      form.Add(drive);
      if (HasOption(options, "LOCAL")) {
        form.cards += "7,1\n";
        form.values.emplace_back("RAID", 7);
      }
      if (HasOption(options, "FAILURE")) {
        form.cards += "0,1.5,0.5\n1,2,3,4,5,6\n";
        form.values.insert(form.values.end(), {{"TFAIL", 1.5}, {"MZZ", 6}});
      }
      joints.push_back(form);
    }
  }

  // The cards of a wall's options come in one order, whatever the order of their names.
  for (const std::vector<std::string>& options :
       OrdersOfOptions({"ORTHO", "FINITE", "MOVING", "FORCES", "DISPLAY", "ID"})) {
    if (HasOption(options, "ORTHO") && HasOption(options, "MOVING")) continue;
    Form form{Joined("RIGIDWALL_PLANAR", options), "1\n0,0,0,0,0,1,0.1\n", {{"FRIC", 0.1}}};
    if (HasOption(options, "ID")) form.cards.insert(0, "4,wall\n");
    const std::pair<const char*, Form> kCards[] = {
        {"ORTHO", {"", "0.2\n1,2\n", {{"SFRICA", 0.2}, {"NODE2", 2}}}},
        {"FINITE", {"", "1,0,0,10,20\n", {{"LENM", 20}}}},
        {"MOVING", {"", "5.0,3.0\n", {{"V0", 3}}}},
        {"FORCES", {"", "1,0,1,2,3,4\n", {{"N4", 4}}}},
    };
    for (const auto& [option, card] : kCards) {
      if (HasOption(options, option)) form.Add(card);
    }
    walls.push_back(form);
  }
  const std::pair<const char*, Form> kShapes[] = {
      {"FLAT", {"", "1,0,0,10,20\n", {{"LENM", 20}}}},
      {"PRISM", {"", "1,0,0,10,20,30\n", {{"LENP", 30}}}},
      {"CYLINDER", {"", "2.0,5.0,1\n1.0,2.0\n", {{"LENCYL", 5}, {"HEIGHT", 2}}}},
      {"SPHERE", {"", "3.0\n", {{"RADSPH", 3}}}},
  };
  for (const auto& [shape, card] : kShapes) {
    for (const std::vector<std::string>& options :
         OrdersOfOptions({shape, "MOTION", "DISPLAY", "ID"})) {
      if (!HasOption(options, shape)) continue;
      Form form{Joined("RIGIDWALL_GEOMETRIC", options), "", card.values};
      if (HasOption(options, "ID")) form.cards += "4,wall\n";
      form.cards += "1\n0,0,0,0,0,1,0.1\n" + card.cards;
      if (HasOption(options, "MOTION")) {
        form.cards += "1,0,0,0,1\n";
        form.values.emplace_back("VZ", 1);
      }
      if (HasOption(options, "DISPLAY")) {
        form.cards += "77,2e-9\n";
        form.values.insert(form.values.end(), {{"PID", 77}, {"RO", 2e-9}});
      }
      walls.push_back(form);
    }
  }

  // The forms of the contacts that a converter takes, each with the options that any contact has.
  // The tiebreak contacts have a card of their option and, but for the mortar one, of the filter.
  // The other contacts of the family, which no rule takes, are read alike.
  const std::pair<const char*, bool> kContacts[] = {
      {"AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_DAMPING", false},
      {"AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_TIEBREAK_USER", false},
      {"AUTOMATIC_SINGLE_SURFACE_TIED", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_COMPOSITE", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_LUBRICATION", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_MORTAR_TIED_WELD", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_DAMPING", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_USER", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_USER_MORTAR", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIED_WELD", false},
      {"ONE_WAY_SURFACE_TO_SURFACE_INTERFERENCE", false},
      {"ONE_WAY_SURFACE_TO_SURFACE_SMOOTH", false},
      {"SURFACE_TO_SURFACE_CONTRACTION_JOINT", false},
      {"SURFACE_TO_SURFACE_INTERFERENCE", false},
      {"SURFACE_TO_SURFACE_SMOOTH", false},
      {"SURFACE_TO_SURFACE_THERMAL_FRICTION", false},
      {"TIEBREAK_SURFACE_TO_SURFACE_ONLY", false},
      {"TIED_SHELL_EDGE_TO_SOLID", false},
      {"AUTOMATIC_GENERAL_EDGEONLY", false},
      {"AUTOMATIC_GENERAL_TIEBREAK", true},
      {"AUTOMATIC_GENERAL_TIEBREAK_BEAM_OFFSET", true},
      {"AUTOMATIC_NODES_TO_SURFACE_SMOOTH", false},
      {"AUTOMATIC_ONE_WAY_SURFACE_TO_SURFACE_ORTHO_FRICTION", false},
      {"AUTOMATIC_SINGLE_SURFACE_MORTAR", false},
      {"AUTOMATIC_SINGLE_SURFACE_SMOOTH", false},
      {"AUTOMATIC_SINGLE_SURFACE_TIEBREAK", true},
      {"AUTOMATIC_SINGLE_SURFACE_TIEBREAK_BEAM_OFFSET", true},
      {"AUTOMATIC_SURFACE_TO_SURFACE_MORTAR", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_MORTAR_ORTHO_FRICTION", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_MORTAR_TIED", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_ORTHO_FRICTION", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_SMOOTH", false},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK", true},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_MORTAR", true},
      {"FORMING_NODES_TO_SURFACE", false},
      {"FORMING_NODES_TO_SURFACE_SMOOTH", false},
      {"NODES_TO_SURFACE_SMOOTH", false},
      {"NODES_TO_SURFACE_INTERFERENCE", false},
      {"CONSTRAINT_NODES_TO_SURFACE", false},
      {"SPOTWELD_BEAM_OFFSET", false},
      {"SPOTWELD_WITH_TORSION", false},
      {"TIED_NODES_TO_SURFACE_CONSTRAINED_OFFSET", false},
      {"TIED_NODES_TO_SURFACE_OFFSET", false},
      {"TIED_SHELL_EDGE_TO_SURFACE_BEAM_OFFSET", false},
      {"TIED_SHELL_EDGE_TO_SURFACE_CONSTRAINED_OFFSET", false},
      {"TIED_SHELL_EDGE_TO_SURFACE_OFFSET", false},
      {"TIED_SURFACE_TO_SURFACE_CONSTRAINED_OFFSET", false},
      {"TIED_SURFACE_TO_SURFACE_FAILURE", false},
      {"TIED_SURFACE_TO_SURFACE_OFFSET", false},
  };
  for (const auto& [name, is_tiebreak] : kContacts) {
    for (const char* suffix : {"", "_ID", "_TITLE", "_MPP", "_MPP_ID", "_ID_MPP"}) {
      Form form{std::string("CONTACT_") + name + suffix, "", {{"SSID", 3}, {"LSDYNA_SST", 0.5}}};
      if (Contains(suffix, "_ID") || Contains(suffix, "_TITLE")) form.cards += "5,contact\n";
      if (Contains(suffix, "_MPP")) {
        form.cards += "0,50\n";
        form.values.emplace_back("BCKT", 50);
      }
      form.cards += "3,4,3,3\n0.2\n1,1,0.5,0.5\n";
      // Some options add cards of their own.
      const std::pair<const char*, Form> kOptionCards[] = {
          {"ORTHO_FRICTION", {"", "0.1\n0.2\n0.3\n0.4,0.5\n", {{"FS1_SA", 0.1}, {"FD2_SB", 0.5}}}},
          {"INTERFERENCE", {"", "0,7\n", {{"LCID2", 7}}}},
          {"CONSTRAINT", {"", "2.0\n", {{"KPF", 2}}}},
          // Each of these ends with the optional card A, so that its own cards are seen to end
          // where they should: a weld's NTPRM parameters, eight a line, and the fracture cards of
          // a damped tiebreak's option 13 among them.
          {"COMPOSITE", {"", "0.5,2\n2\n", {{"MODEL", 2}, {"LSDYNA_SOFT", 2}}}},
          {"LUBRICATION", {"", "0.5,2\n2\n", {{"TFAIL", 0.5}, {"LSDYNA_SOFT", 2}}}},
          {"TIEBREAK_DAMPING",
           {"",
            "13,10.0\n0.1,,0.3\n1.0\n2.0\n0.25\n2\n",
            {{"TIEBREAK_OPTION", 13},
             {"DMP_3", 0.3},
             {"G2C_0", 2},
             {"RFILTF", 0.25},
             {"LSDYNA_SOFT", 2}}}},
          {"TIEBREAK_USER",
           {"",
            "101,4\n1.5\n,,,,,,,16.0\n2\n",
            {{"NHV", 4}, {"UP1", 1.5}, {"UP16", 16}, {"LSDYNA_SOFT", 2}}}},
          {"TIED_WELD",
           {"",
            "1000.0,0.1,0.2,10\n1,2,3,4,5,6,7,8\n9,10\n2\n",
            {{"TEMP", 1000}, {"TPRM", 10}, {"LSDYNA_SOFT", 2}}}},
          {"SINGLE_SURFACE_TIED", {"", "0.05\n2\n", {{"CLOSE", 0.05}, {"LSDYNA_SOFT", 2}}}},
          {"CONTRACTION_JOINT",
           {"", "1,0.5,0.25,0,0,1\n2\n", {{"MTCJ", 1}, {"TSVZ", 1}, {"LSDYNA_SOFT", 2}}}},
          {"THERMAL_FRICTION",
           {"",
            "1.5,,2.0,,,0.25\n3,4,1,0.5,1.5,2,3.5,5\n2\n",
            {{"H0", 2}, {"FTOSA", 0.25}, {"D", 3.5}, {"LSDYNA_SOFT", 2}}}},
          {"SURFACE_TO_SURFACE_ONLY", {"", "10.0,20.0\n2\n", {{"SFLS", 20}, {"LSDYNA_SOFT", 2}}}},
      };
      for (const auto& [option, card] : kOptionCards) {
        if (Contains(name, option)) form.Add(card);
      }
      if (is_tiebreak) {
        form.cards += Contains(name, "MORTAR") ? "6,10.0,20.0\n" : "6,10.0,20.0\n0.1\n";
        form.values.insert(form.values.end(), {{"TIEBREAK_OPTION", 6}, {"SFLS", 20}});
      }
      contacts.push_back(form);
    }
  }

  for (const auto& [type, forms] : {std::pair{"JOINT", &joints}, std::pair{"RIGIDWALL", &walls},
                                    std::pair{"GROUP", &contacts}}) {
    std::string deck;
    for (const Form& form : *forms) deck += "*" + form.keyword + "\n" + form.cards;
    ReadKeywords(deck);
    EXPECT_EQ(MessageTexts(), "");
    ASSERT_EQ(All(type).size(), forms->size()) << type;
    for (std::size_t i = 0; i < forms->size(); ++i) {
      const Form& form = (*forms)[i];
      const NOXPreObject& instance = *All(type)[i];
      SCOPED_TRACE(form.keyword);
      EXPECT_EQ(instance.GetInputFullType(), "*" + form.keyword);
      if (Contains(form.keyword, "_ID") || Contains(form.keyword, "_TITLE")) {
        EXPECT_NE(instance.GetId(), 0u);
      }
      for (const auto& [name, value] : form.values) {
        EXPECT_EQ(LastValue(instance, name), value) << name;
      }
    }
  }
}

// Decks written before the filter card existed end a tiebreak contact with the card of its option.
TEST_F(DynaKeywords, ATiebreakContactMayEndWithTheCardOfItsOption) {
  const std::pair<const char*, const char*> kForms[] = {
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK", ""},
      {"AUTOMATIC_GENERAL_TIEBREAK_ID", ""},
      {"AUTOMATIC_SURFACE_TO_SURFACE_TIEBREAK_DAMPING", "0.1,,0.3\n"},
  };
  for (const auto& [name, damping] : kForms) {
    SCOPED_TRACE(name);
    const std::string id = Contains(name, "_ID") ? "5\n" : "";
    ReadKeywords("*CONTACT_" + std::string(name) + "\n" + id + "3,4,3,3\n0.2\n\n6,10.0,20.0\n" +
                 damping + "*PART\np\n7,1,1\n");
    EXPECT_EQ(MessageTexts(), "");
    ASSERT_EQ(All("GROUP").size(), 1u);
    EXPECT_EQ(LastValue(*All("GROUP")[0], "SFLS"), 20);
    EXPECT_EQ(All("COMPONENT").size(), 1u);
  }
}

// Where one instance ends is where the next begins: each form reads all its cards, and a second
// instance under the same keyword line holds its own values.
TEST_F(DynaKeywords, EachConstraintFormReadsItsCardsAndTheNextInstanceAfterThem) {
  struct Case {
    const char* type;
    std::string keyword;
    /// The cards of one instance; the text A stands for its first value, Z for its last.
    std::string cards;
    const char* first;
    const char* last;
  };
  // The six points of a joint by coordinates, but the last coordinate.
  const std::string kPoints = "0,0,0\n1,0,0\n2,0,0\n3,0,0\n4,0,0\n5,0,";
  std::vector<Case> cases = {
      {"JOINT", "CONSTRAINED_JOINT_HARMONIC", "A,2,3,4\n5,6,7\nZ,0,1,2\n", "N1", "PARM"},
      {"JOINT", "CONSTRAINED_JOINT_COOR_HARMONIC_ID", "A\n1,2\n" + kPoints + "Z\n9,9,9\n1,0,1,2\n",
       "", "Z6"},
      {"JOINT", "CONSTRAINED_JOINT_COOR_GEARS", "A,2\n" + kPoints + "Z\n1,0,1,2\n", "RBID_A", "Z6"},
      {"CARD", "CONSTRAINED_JOINT_USER_FORCE", "A,2,3\n1,2,3,4,5,6,7,Z\n", "", "CONST8"},
      {"ELEMENTBEHAVIOR", "CONSTRAINED_JOINT_STIFFNESS_CYLINDRICAL",
       "A,1,2\n1,,2,3,4,5,6,7\n1,2,,,3,4,5,6\n,7,,,8,9,10,Z\n", "", "FD"},
      {"ELEMENTBEHAVIOR", "CONSTRAINED_JOINT_STIFFNESS_FLEXION-TORSION",
       "A,1,2\n1,2,3,4,5,6\n1,2,3,4\n5,6,Z\n", "", "PSABT"},
      {"ELEMENTBEHAVIOR", "CONSTRAINED_JOINT_STIFFNESS_GENERAL",
       "A,1,2\n1,2,3,4,5,6\n1,2,3,4,5,6\n1,2,3,4,5,Z\n", "", "PSAPS"},
      {"CONSTRAINT", "CONSTRAINED_RIGID_BODIES_SET", "A,2,Z\n", "PIDL", "IFLAG"},
      {"CONSTRAINT", "CONSTRAINED_SPOTWELD_FILTERED_FORCE", "A,2,1,1\n3,Z\n", "N1", "TW"},
  };
  for (const char* kind : {"CONSTANT_VELOCITY", "CYLINDRICAL", "LOCKING", "PLANAR", "REVOLUTE",
                           "SPHERICAL", "TRANSLATIONAL", "UNIVERSAL"}) {
    cases.push_back({"JOINT", std::string("CONSTRAINED_JOINT_COOR_") + kind,
                     "A,2\n" + kPoints + "Z\n", "RBID_A", "Z6"});
  }
  for (const char* kind :
       {"PULLEY", "RACK_AND_PINION", "ROTATIONAL_MOTOR", "SCREW", "TRANSLATIONAL_MOTOR"}) {
    cases.push_back({"JOINT", std::string("CONSTRAINED_JOINT_COOR_") + kind,
                     "A,2\n" + kPoints + "0\nZ,0,1,2\n", "RBID_A", "PARM"});
  }
  for (const Case& each : cases) {
    SCOPED_TRACE(each.keyword);
    std::string deck = "*" + each.keyword + "\n";
    for (const char* value : {"11", "12"}) {
      std::string cards = each.cards;
      cards.replace(cards.find('A'), 1, value);
      cards.replace(cards.find('Z'), 1, value);
      deck += cards;
    }
    ReadKeywords(deck);
    EXPECT_EQ(MessageTexts(), "");
    ASSERT_EQ(All(each.type).size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const NOXPreObject& instance = *All(each.type)[i];
      const double value = 11.0 + i;
      // An empty name is the instance's id.
      if (*each.first == '\0') {
        EXPECT_EQ(instance.GetId(), value);
      } else {
        EXPECT_EQ(LastValue(instance, each.first), value);
      }
      EXPECT_EQ(LastValue(instance, each.last), value) << each.last;
    }
  }
}

TEST_F(DynaKeywords, EachSetOfCardsIsAnInstanceWithItsOwnTitle) {
  ReadKeywords(
      "*MAT_ELASTIC_TITLE\n first\n1,1,1\n\n2,1,1\n"
      "$ about the third\n*MAT_ELASTIC_TITLE\n$TQNAME MATS       3named\n\n3,1,1\n"
      "*MAT_ELASTIC\n4,1,1\n\n\n*MAT_209\n5,1,1\n*DAMPING_GLOBAL\n$XK_ID;15;by comment\n0,1\n"
      "*CONTACT_AUTOMATIC_SINGLE_SURFACE_TITLE +\n                  12wide\n\n\n\n");
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_THAT(Heads("MATERIAL"),
              ElementsAre("1 first", "2 MAT_ELASTIC_2", "3 named", "4 MAT_ELASTIC_4",
                          "5 MAT_209_5"));
  EXPECT_THAT(Heads("DAMPING"), ElementsAre("15 by comment"));
  EXPECT_THAT(All("MATERIAL")[2]->GetNoteLines(), ElementsAre("$ about the third"));
  EXPECT_EQ(All("MATERIAL")[0]->Get<int>("LSD_TitleOpt"), 1);
  EXPECT_EQ(All("MATERIAL")[3]->Get<int>("LSD_TitleOpt"), 0);
  EXPECT_THAT(Heads("GROUP"), ElementsAre("12 wide"));

  // After some words the id takes ten columns, and leading zeros make it octal.
  ReadKeywords(
      "*DAMPING_GLOBAL\n$TQNAME PROPERTY  00000012 damped \n$ZWCOLOR PROPERTY  00000012  5\n0,1\n");
  EXPECT_THAT(Heads("DAMPING"), ElementsAre("10 damped"));
  EXPECT_EQ(All("DAMPING")[0]->Get<int>("_ZWCOLOR"), 5);
}

// A title's columns count bytes: one that ends within a character leaves the character out.
TEST_F(DynaKeywords, ATitleCutByItsColumnsKeepsWholeCharacters) {
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += "\u00fc";
  ReadKeywords("*PART\na" + wide + "\n1,1,1\n*PART\n" + wide + "\n2,1,1\n");
  EXPECT_THAT(Heads("COMPONENT"),
              ElementsAre("1 a" + wide.substr(0, 78), "2 " + wide.substr(0, 80)));
}

TEST_F(DynaKeywords, ACouplingHasACardOfIdAndTitleOnlyInTheFormsThatNameIt) {
  ReadKeywords(
      "*CONSTRAINED_LAGRANGE_IN_SOLID\n11,22,1,1\n"
      "*CONSTRAINED_LAGRANGE_IN_SOLID_TITLE\n5,coupling\n33,44,1,1\n"
      "*CONSTRAINED_LAGRANGE_IN_SOLID_EDGE_ID\n6\n55,66\n");
  EXPECT_EQ(MessageTexts(), "");
  const auto couplings = All("CARD");
  ASSERT_EQ(couplings.size(), 3u);
  EXPECT_THAT(Heads("CARD"),
              ElementsAre(testing::Not(HasSubstr("11")), "5 coupling", testing::StartsWith("6 ")));
  EXPECT_EQ(LastValue(*couplings[0], "LSTRSID"), 11);
  EXPECT_EQ(LastValue(*couplings[1], "ALESID"), 44);
  EXPECT_EQ(LastValue(*couplings[2], "MASTER"), 66);
}

TEST_F(DynaKeywords, AFormatMarkHoldsForItsOwnKeywordOnly) {
  ReadKeywords(
      "*MAT_ELASTIC +\n                   1                 2.0\n"
      "*MAT_ELASTIC\n         2       3.0\n"
      "*ELEMENT_MASS +\n                   1                   2                 4.5\n"
      "*ELEMENT_MASS %\n         1         2             5.5\n");
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_EQ(LastValue(*All("MATERIAL").at(0), "Rho"), 2);
  EXPECT_EQ(LastValue(*All("MATERIAL").at(1), "Rho"), 3);
  EXPECT_EQ(LastValue(*All("SOLVERMASS").at(0), "masses"), 4.5);
  EXPECT_EQ(LastValue(*All("SOLVERMASS").at(1), "masses"), 5.5);
}

// Wide integers widen every field of 8 columns to 10, so that a card runs past column 80: its
// last fields are read, not cut there, and only data behind 100 columns is told.
TEST_F(DynaKeywords, ACardOfWideIntegersIsReadToItsLastField) {
  const std::string row = Printf("%10d%16s%16s%16s%10d%10s%10s", 5, "1.0", "2.0", "3.0", 3, "2.5",
                                 "1.5");
  ReadKeywords("*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY %\n1\n" + row + "\n" + row +
               std::string(22, ' ') + "77\n");
  const NOXPreObject& geometry = *All("BOUNDARYCONDITION").at(0);
  EXPECT_THAT(geometry.GetArray<double>("BIRTH"), ElementsAre(1.5, 1.5));
  EXPECT_THAT(geometry.GetArray<double>("DEATH"), ElementsAre(2.5, 2.5));
  EXPECT_THAT(MessageTexts(), HasSubstr("*BOUNDARY_PRESCRIBED_FINAL_GEOMETRY reads its cards to "
                                        "column 100, and columns 111 to 112 hold 77"));
}

TEST_F(DynaKeywords, LongCurvesMayHaveEitherWidth) {
  for (const char* point : {"%20s%20s\n", "%40s%40s\n"}) {
    ReadKeywords("*DEFINE_CURVE +\n1\n" + Printf(point, "1.0", "5.5") + Printf(point, "2.0", "6"));
    EXPECT_THAT(All("CURVE").at(0)->GetArray<double>("points"), ElementsAre(1, 5.5, 2, 6));
  }
}

TEST_F(DynaKeywords, ARemarkOnTheKeywordLineChangesNothing) {
  ReadKeywords(
      "*MAT_ELASTIC $ E + 5%\n         1       2.0       3.0\n"
      "*ELEMENT_SHELL $ no offset\n1,1,1,2,3,4\n2,1,1,2,3,4\n");
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_EQ(LastValue(*All("MATERIAL").at(0), "E"), 3);
  EXPECT_EQ(model_->mesh.elements<ElemShell>().size(), 2);
}

TEST_F(DynaKeywords, ANegativeParameterNamesACurveAsTheNumberWould) {
  const std::string parameters = "*PARAMETER\nIlc,7,Iminus,-7\n";
  const std::string materials = "*MAT_ELASTIC\n1,1,-&lc\n*MAT_ELASTIC\n2,1,&minus\n";
  for (const std::string& deck : {parameters + materials, materials + parameters}) {
    ReadKeywords(deck);
    ASSERT_EQ(All("MATERIAL").size(), 2);
    for (const PreObjectPtr& material : All("MATERIAL")) {
      EXPECT_EQ(LastValue(*material, "E_CURVE"), 7);
      EXPECT_EQ(LastValue(*material, "E"), 0);
    }
  }
}

// "-&NAME" gives a keyword's own id the opposite of the value, as it gives any other field,
// whether the parameter is declared before or after: -&NEG with NEG -5 is id 5, and -&NP with NP 5
// is no id, which is told with what the parameter gives.
TEST_F(DynaKeywords, ANegatedParameterGivesAKeywordsIdItsOpposite) {
  const std::string parameters = "*PARAMETER\nINEG,-5,INP,5\n";
  const std::string keywords =
      "*PART\np\n-&NEG,-&NEG,-&NEG\n*SECTION_SHELL\n-&NEG\n1.0\n*SET_NODE_LIST\n-&NEG\n1\n"
      "*PART\nq\n-&NP,1,1\n*SET_NODE_LIST\n-&NP\n1\n";
  for (const std::string& deck : {parameters + keywords, keywords + parameters}) {
    SCOPED_TRACE(deck);
    ReadKeywords(deck);
    for (const char* type : {"COMPONENT", "PROPERTY", "SETS"}) {
      ASSERT_EQ(All(type).size(), 1u) << type;
      EXPECT_EQ(All(type)[0]->GetId(), 5u) << type;
    }
    EXPECT_EQ(LastValue(*All("COMPONENT")[0], "SECID"), 5);
    EXPECT_THAT(
        MessageTexts(),
        testing::AllOf(HasSubstr("field PID of *PART (q) names parameter NP, whose value 5 gives "
                                 "the id -5, which is no id"),
                       HasSubstr("field SID of *SET_NODE_LIST names parameter NP, whose value 5"),
                       testing::Not(HasSubstr("4294967291"))));
  }
}

// An id, or any field of whole numbers, takes the whole part of a real parameter, as it takes an
// integer parameter declared with a fraction: the 2 of 2.7 is told, once for the field of every
// element, wherever the parameter is declared.
TEST_F(DynaKeywords, AnIdTellsTheFractionThatItDropsOfARealParameter) {
  const std::string parameter = "*PARAMETER\nR RID      2.7\n";
  const std::string keywords =
      "*PART\np\n&RID,&RID,1\n*SECTION_SHELL\n&RID\n1.0\n"
      "*ELEMENT_SHELL\n1,&RID,1,2,3,4\n2,&RID,1,2,3,4\n";
  for (const std::string& deck : {parameter + keywords, keywords + parameter}) {
    SCOPED_TRACE(deck);
    ReadKeywords(deck);
    EXPECT_EQ(All("COMPONENT").at(0)->GetId(), 2u);
    std::vector<std::string> told;
    for (const zwReaderMessage& message : Messages()) {
      if (message.id == 100365) told.emplace_back(message.text.view().substr(89));
    }
    EXPECT_THAT(told,
                testing::UnorderedElementsAre(
                    "field PID of *PART (p) names parameter RID, whose value 2.7 gives the id 2",
                    "field SECID of *PART 2 (p) names parameter RID, whose value 2.7 gives 2",
                    "field SECID of *SECTION_SHELL names parameter RID, whose value 2.7 gives "
                    "the id 2",
                    testing::StartsWith("field PID of *ELEMENT_SHELL 1 names parameter RID, "
                                        "whose value 2.7 gives 2")))
        << MessageTexts();
  }
}

TEST_F(DynaKeywords, AnInlineExpressionGivesItsValueToAnyField) {
  // The second curve names a parameter that is declared after it, in fixed columns and in commas.
  ReadKeywords(
      "*PARAMETER\nR p              1.5\n"
      "*DEFINE_CURVE\n         7         0     <p*2>       1.0\n0.0,0.0\n"
      "*DEFINE_CURVE\n8,0,<q+1>,<p>\n0.0,0.0\n"
      "*PARAMETER\nR q              2.0\n");
  EXPECT_EQ(MessageTexts(), "");
  const KeywordTable::List& curves = All("CURVE");
  ASSERT_EQ(curves.size(), 2);
  EXPECT_EQ(LastValue(*curves[0], "SFA"), 3.0);
  EXPECT_EQ(LastValue(*curves[1], "SFA"), 3.0);
  EXPECT_EQ(LastValue(*curves[1], "SFO"), 1.5);
  // Each field is tied to the parameter that carries its value, so that a new value reaches it.
  for (const PreObjectPtr& curve : curves) {
    const std::string_view sfa = curve->GetAttributeParameter("SFA", -1);
    ASSERT_FALSE(sfa.empty());
    EXPECT_FALSE(sfa.starts_with('<')) << sfa;
  }
  // The commas and blanks of a function's arguments divide no fields.
  ReadKeywords(
      "*PARAMETER\nR p              1.5\n*DEFINE_CURVE\n9,0,< max(p, 4.0) >,<p>\n0.0,0.0\n");
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_EQ(LastValue(*All("CURVE").at(0), "SFA"), 4.0);
  EXPECT_EQ(LastValue(*All("CURVE").at(0), "SFO"), 1.5);
  // Nor do they make a line of fixed columns one of commas.
  ReadKeywords(
      "*PARAMETER\nR T              2.0\n*DEFINE_CURVE\n1\n"
      "                 1.0<max(T,3.0)>\n                 2.0     <max(T,4.0)>\n");
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_THAT(All("CURVE").at(0)->GetArray<double>("points"), ElementsAre(1.0, 3.0, 2.0, 4.0));
  // An id and the members of a list take them too.
  ReadKeywords(
      "*PARAMETER\nI n                3\n"
      "*SET_NODE_LIST\n     <n+4>\n         1     <n*2>         5\n");
  EXPECT_EQ(MessageTexts(), "");
  ASSERT_EQ(All("SETS").size(), 1);
  EXPECT_EQ(All("SETS")[0]->GetId(), 7u);
  EXPECT_THAT(All("SETS")[0]->GetArray<ObjectRef>("ids"), testing::SizeIs(3));
  EXPECT_EQ(LastValue(*All("SETS")[0], "ids"), 5);
  EXPECT_EQ(All("SETS")[0]->GetArray<ObjectRef>("ids")[1].id(), 6u);
  // And the id card of an _ID option, also before its parameter is declared.
  ReadKeywords(
      "*BOUNDARY_SPC_NODE_ID\n     <k+1>fixed\n1,0,1,1,1\n*PARAMETER\nI k                8\n");
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_THAT(Heads("BOUNDARYCONDITION"), ElementsAre("9 fixed"));
}

TEST_F(DynaKeywords, AParameterDeclaredLaterReachesWhicheverKeywordNamesItAmongManyThatDoNot) {
  // The read's last pass visits only the types whose instances name a parameter: one named by a
  // row of an initial strain alone, one by a field, one by an id, among keywords that name none.
  std::string deck;
  for (int id = 1; id <= 3; ++id) {
    deck += Printf("*DEFINE_CURVE\n%10d\n0.0,0.0\n*MAT_ELASTIC\n%d,7.8e-6,210.0,0.3\n", id, id);
  }
  deck +=
      "*INITIAL_STRAIN_SHELL\n"
      "         5         1         1\n"
      "       0.1       0.2       0.3       0.4       0.5       0.6       &t\n"
      "*MAT_ELASTIC\n4,&rho,210.0,0.3\n"
      "*SET_NODE_LIST\n&sid\n1,2\n"
      "*PARAMETER\nR t,-0.5,R rho,7.9e-6,I sid,8\n";
  ReadKeywords(deck);
  EXPECT_EQ(MessageTexts(), "");
  ASSERT_EQ(All("LOAD").size(), 1);
  ASSERT_EQ(All("LOAD")[0]->GetSubObjects().size(), 1);
  EXPECT_EQ(LastValue(*All("LOAD")[0]->GetSubObjects()[0], "t"), -0.5);
  ASSERT_EQ(All("MATERIAL").size(), 4);
  EXPECT_EQ(LastValue(*All("MATERIAL")[3], "Rho"), 7.9e-6);
  EXPECT_EQ(LastValue(*All("MATERIAL")[0], "Rho"), 7.8e-6);
  EXPECT_EQ(All("CURVE").size(), 3);
  // The default title is made before the parameter gives the id.
  EXPECT_THAT(Heads("SETS"), ElementsAre("8 SET_NODE"));
}

// Node cards refuse a number with text behind it; so does every field that a descriptor reads,
// in fixed columns and between commas, of each kind of cell.
TEST_F(DynaKeywords, ANumberFieldThatHoldsMoreThanItsNumberIsRefused) {
  const std::string parameter = "*PARAMETER\nR dens    7.85e-6\n";
  const struct {
    const char* rho;
    std::vector<std::uint32_t> messages;
  } kDensities[] = {
      {"7.85x-6", {100102}}, {"7.85e-", {100102}},   {"7.85e-6x", {100102}},
      {"1.5 2.0", {100102}}, {"7.85\t2", {100102}}, {"7.85D-6", {}},
      {"7.85-6", {}},        {" .785E-5", {}},       {"&dens", {}},
      {"<dens*1>", {}},      {"", {}},              {"abc", {100102}},
      {"x7.85", {100102}},
  };
  for (const auto& [rho, messages] : kDensities) {
    SCOPED_TRACE(rho);
    for (const bool is_free : {false, true}) {
      if (is_free && (Contains(rho, " ") || Contains(rho, "\t"))) continue;  // free fields end there
      const char* form = is_free ? "%s,%s,%s\n" : "%10s%10s%10s\n";
      ReadKeywords(parameter + "*MAT_ELASTIC\n" + Printf(form, "1", rho, "2.1e5"));
      EXPECT_THAT(MessageIds(), ElementsAreArray(messages)) << MessageTexts();
      if (messages.empty() && *rho != '\0') {
        EXPECT_DOUBLE_EQ(*LastValue(*All("MATERIAL").at(0), "Rho"), 7.85e-6);
      } else if (!messages.empty()) {
        // Refused, the field keeps its default: 7.85 would be a million times too dense.
        EXPECT_EQ(LastValue(*All("MATERIAL").at(0), "Rho"), std::nullopt);
      }
    }
  }
  // The message names the field as the deck does, and the entity whose card it is.
  ReadKeywords("*MAT_ELASTIC_TITLE\nSteel\n1,7.85x-6\n");
  EXPECT_THAT(MessageTexts(), HasSubstr("7.85x-6 in field RO of *MAT_ELASTIC_TITLE 1 (Steel)"));
  // Text with no number at all is the same fault, told the same way.
  ReadKeywords("*MAT_ELASTIC_TITLE\nSteel\n1,abc\n");
  EXPECT_THAT(MessageTexts(), HasSubstr("abc in field RO of *MAT_ELASTIC_TITLE 1 (Steel)"));

  // Integers, references and the cells that read a number or a curve.
  const struct {
    const char* deck;
    std::vector<std::uint32_t> messages;
  } kOthers[] = {
      {"*PART\np\n1,2x,3\n", {100101}},
      {"*PART\np\n1,abc,3\n", {100101}},
      {"*PART\np\n         1       abc         3\n", {100101}},
      {"*PART\np\n1,2.5,3\n", {100101}},
      {"*PART\np\n         1       2.0       3\n", {}},
      {"*PART\np\n1,1.5e1,3\n", {}},
      {"*MAT_ELASTIC\n1,1.0,2.1e5x\n", {100102}},
      {"*MAT_ELASTIC\n        1x       1.0\n", {100101}},
      {"*SET_NODE_LIST\n1\n1,2x,3\n", {100101}},
  };
  for (const auto& [deck, messages] : kOthers) {
    SCOPED_TRACE(deck);
    ReadKeywords(deck);
    EXPECT_THAT(MessageIds(), ElementsAreArray(messages)) << MessageTexts();
  }
  ReadKeywords("*PART\np\n1,1.5e1,3\n");
  EXPECT_EQ(LastValue(*All("COMPONENT").at(0), "SECID"), 15);
}

// Between commas a blank parts fields as a comma does, so the fields behind it are not those that
// the commas give: the values are read as the blanks part them, and the card is told once, by the
// field that takes the value behind the blank. Blanks around a comma, and texts, part nothing.
TEST_F(DynaKeywords, ABlankThatPartsAFreeFieldIsToldByTheFieldBehindIt) {
  ReadKeywords("*MAT_ELASTIC\n1,7.8e-9 2,210000.0,0.3\n");
  const NOXPreObject& material = *All("MATERIAL").at(0);
  EXPECT_EQ(LastValue(material, "Rho"), 7.8e-9);
  EXPECT_EQ(LastValue(material, "E"), 2.0);
  EXPECT_EQ(LastValue(material, "PR"), 210000.0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].level, MessageLevel::kWarning);
  EXPECT_EQ(Messages()[0].line, 3u);

  const struct {
    std::string deck;
    std::string told;  ///< what the one message says of the card; empty for none
  } cases[] = {
      {"*MAT_ELASTIC\n1,7.8e-9 2,210000.0,0.3\n",
       "\"7.8e-9 2\" gives 2 values, and the second is read as field E of *MAT_ELASTIC 1"},
      {"*MAT_ELASTIC_TITLE\nSteel\n1,7.8e-9,2 1 0.3\n",
       "\"2 1 0.3\" gives 3 values, and the second is read as field PR of *MAT_ELASTIC_TITLE 1 "
       "(Steel)"},
      {"*MAT_ELASTIC +\n1,7.8e-9\t2,210000.0\n",
       "\"7.8e-9<tab>2\" gives 2 values, and the second is read as field E of *MAT_ELASTIC 1"},
      {"*SET_NODE_LIST\n1\n1,2 3,4\n",
       "\"2 3\" gives 2 values, and the second is read as field NID3 of *SET_NODE_LIST 1"},
      {"*MAT_ELASTIC\n1 , 7.8e-9 ,\t2.1e5, 0.3  \n", ""},
      {"*MAT_ELASTIC_TITLE\nmy steel, cold\n1,7.8e-9,2.1e5\n", ""},
      {"*DEFINE_CURVE_TITLE\nload, first\n1,0,1.0,1.0\n0.0,1.0\n", ""},
      {"*PARAMETER\nR dens,7.8e-9\n*MAT_ELASTIC\n1,&dens,<dens * 2>\n", ""},
      {"*PARAMETER_EXPRESSION\nR dens,7.8e-9 * 1.0\n*MAT_ELASTIC\n1,&dens\n", ""},
  };
  for (const auto& [deck, told] : cases) {
    SCOPED_TRACE(deck);
    ReadKeywords(deck);
    std::vector<std::string> texts;
    for (const zwReaderMessage& message : Messages()) {
      texts.push_back(
          Printf("%u %s", message.id, message.text.view().substr(message.text.view().find(": ") + 2)));
    }
    const std::vector<std::string> expected =
        told.empty() ? std::vector<std::string>{} : std::vector<std::string>{"100116 " + told};
    EXPECT_EQ(texts, expected);
  }
}

// The starter takes ids as signed 32-bit integers: a larger one would reach it negative. A card
// whose own id is refused makes nothing, where an entity 0 would stand for it; a reference beyond
// the range is left unset, as a blank one. A negative id is kept as written.
TEST_F(DynaKeywords, AnIdBeyondTheStartersRangeIsRefused) {
  for (const char* id : {"2147483648", "3000000000"}) {
    SCOPED_TRACE(id);
    ReadKeywords(Printf("*MAT_ELASTIC\n%10s       1.0\n*MAT_ELASTIC\n         5       1.0\n"
                        "*PART\np\n1,%s\n",
                        id, id));
    // Told as text in a number field is, under the same message, with the deck's field.
    EXPECT_THAT(MessageIds(), ElementsAre(100101, 100101)) << MessageTexts();
    EXPECT_THAT(MessageTexts(),
                testing::AllOf(HasSubstr(Printf(": %s in field MID of *MAT_ELASTIC, which is more "
                                                "than the field can hold; the instance that "
                                                "holds it is left out\n",
                                                id)),
                               HasSubstr(Printf(": %s in field SECID of *PART 1 (p), which", id))));
    EXPECT_THAT(Heads("MATERIAL"), ElementsAre(testing::StartsWith("5 ")));
    EXPECT_EQ(LastValue(*All("COMPONENT").at(0), "SECID"), std::nullopt);
  }
  // The id card of an _ID option, and text behind its number.
  const struct {
    const char* card;
    const char* told;
  } kIdCards[] = {{"3000000000,fixed", "3000000000 in the id field"},
                  {"12x,fixed", "12x in the id field"}};
  for (const auto& [card, told] : kIdCards) {
    SCOPED_TRACE(card);
    ReadKeywords(Printf("*BOUNDARY_SPC_NODE_ID\n%s\n1,0,1,1,1\n*BOUNDARY_SPC_NODE_ID\n"
                        "8,kept\n1,0,1,1,1\n",
                        card));
    EXPECT_THAT(MessageIds(), ElementsAre(100101)) << MessageTexts();
    EXPECT_THAT(MessageTexts(), HasSubstr(told));
    EXPECT_THAT(Heads("BOUNDARYCONDITION"), ElementsAre("8 kept"));
  }
  // An id field that holds text behind its number is refused as any number field is, and its
  // card makes nothing: neither a material, a curve, a set nor a part 5, which the message does
  // not name either.
  const struct {
    const char* keyword;
    const char* card;
    const char* type;
    const char* field;
  } kIdsWithText[] = {{"*MAT_ELASTIC", "        5x       1.0\n", "MATERIAL", "MID"},
                      {"*DEFINE_CURVE", "       5x\n0.0,1.0\n", "CURVE", "LCID"},
                      {"*SET_NODE_LIST", "5x\n1,2,3\n", "SETS", "SID"},
                      {"*PART", "p\n5x,1,1\n", "COMPONENT", "PID"}};
  for (const auto& [keyword, card, type, field] : kIdsWithText) {
    SCOPED_TRACE(keyword);
    ReadKeywords(Printf("%s\n%s", keyword, card));
    EXPECT_THAT(MessageIds(), ElementsAre(100101)) << MessageTexts();
    EXPECT_THAT(MessageTexts(),
                testing::ContainsRegex(Printf(
                    "5x in field %s of \\%s( \\(p\\))?; the instance that holds it is left out\n",
                    field, keyword)));
    EXPECT_THAT(All(type), IsEmpty());
  }
  ReadKeywords("*MAT_ELASTIC\n2147483647       1.0\n*BOUNDARY_SPC_NODE_ID\n12.,a\n1,0,1,1,1\n");
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_EQ(All("MATERIAL").at(0)->GetId(), 2147483647u);
  EXPECT_THAT(Heads("BOUNDARYCONDITION"), ElementsAre("12 a"));
}

TEST_F(DynaKeywords, AReferenceToSeveralTypesTakesTheOffsetOfTheOneChosen) {
  Write("contact.k", "*CONTACT_AUTOMATIC_SINGLE_SURFACE\n5,6,3,2\n0\n0\n");
  ReadKeywords("*INCLUDE_TRANSFORM\ncontact.k\n0,0,300,0,500\n800\n");
  EXPECT_EQ(LastValue(*All("GROUP").at(0), "SSID"), 305);
  EXPECT_EQ(LastValue(*All("GROUP").at(0), "MSID"), 506);
}

TEST_F(DynaKeywords, WhatIsUnknownIsReportedAndTakesNothingElseWithIt) {
  ReadKeywords(
      "*PART_NOTHING\n1,2\n*PARTICLE_BLAST\n1\n*MAT_ADD_NOTHING\n1\n*INCLUDE_NOTHING\nx\n"
      "*MECHANISM_START\n1\n*ASSEMBLY\n2\n*MECHANISM_END\n"
      "*SECTION_SHELL_TITLE\n*PART\np\n7,1,1\n");
  EXPECT_THAT(MessageIds(), ElementsAre(100210, 100210, 100210, 100210, 100210, 100310));
  EXPECT_EQ(Messages()[1].context1, "*PARTICLE_BLAST");
  EXPECT_EQ(Messages()[1].line, 4);
  EXPECT_THAT(Heads("COMPONENT"), ElementsAre("7 p"));
}

// No keyword takes an option twice. Each of these is refused as a name that the tree lacks,
// whichever reader or fallback its family has; a word that the name itself repeats is no option.
TEST_F(DynaKeywords, AnOptionGivenTwiceIsRefusedInEveryFamily) {
  const char* repeated[] = {"*PART_INERTIA_INERTIA",
                            "*PART_TITLE_TITLE",
                            "*MAT_ELASTIC_TITLE_TITLE",
                            "*MAT_024_ID_ID",
                            "*CONTACT_AUTOMATIC_SINGLE_SURFACE_MPP_MPP",
                            "*CONTACT_AUTOMATIC_SINGLE_SURFACE_ID_MPP_ID",
                            "*RIGIDWALL_PLANAR_FINITE_FINITE",
                            "*CONSTRAINED_JOINT_REVOLUTE_LOCAL_LOCAL",
                            "*ELEMENT_BEAM_OFFSET_OFFSET",
                            "*SECTION_SHELL_TITLE_TITLE"};
  std::string deck;
  for (const char* name : repeated) deck += std::string(name) + "\nx\n1,1,1\n";
  ReadKeywords(deck +
               "*CONTACT_AUTOMATIC_SURFACE_TO_SURFACE_ID\n3\n1,2,3,3\n0.1\n0\n*PART\np\n7,1,1\n");
  std::vector<std::string> refused;
  for (const zwReaderMessage& message : Messages()) {
    EXPECT_EQ(message.id, 100210u) << message.text;
    refused.push_back(message.context1.str());
  }
  EXPECT_THAT(refused, testing::ElementsAreArray(repeated));
  EXPECT_EQ(All("GROUP").size(), 1u);
  EXPECT_THAT(Heads("COMPONENT"), ElementsAre("7 p"));
}

TEST_F(DynaKeywords, ARunOfSingleMassesIsOneInstanceUpToTheNextName) {
  ReadKeywords(
      "*ELEMENT_MASS\n1,11,.5\n$ note\n*ELEMENT_MASS\n       2      12             1.5       3\n"
      "$TQNAME ELEMENT_MASS         9heavy\n*ELEMENT_MASS\n3,13,2.5\n4,14,3.5\n"
      "*ELEMENT_MASS\n5,15,4.5\n$ note\n*ELEMENT_MASS\n");
  EXPECT_EQ(MessageTexts(), "");
  ASSERT_EQ(All("SOLVERMASS").size(), 3);
  EXPECT_THAT(All("SOLVERMASS")[0]->GetArray<double>("masses"), ElementsAre(.5, 1.5));
  EXPECT_EQ(LastValue(*All("SOLVERMASS")[0], "componentid"), 3);
  EXPECT_THAT(All("SOLVERMASS")[1]->GetArray<double>("masses"), ElementsAre(2.5, 3.5));
  EXPECT_EQ(Heads("SOLVERMASS")[1], "9 heavy");
  EXPECT_THAT(All("SOLVERMASS")[2]->GetArray<double>("masses"), ElementsAre(4.5));
}

TEST_F(DynaKeywords, EncipheredCardsAreKeptAsText) {
  const std::string block = "-----BEGIN PGP MESSAGE-----\nhQEM\n-----END PGP MESSAGE-----\n";
  const std::string material = block + "$ MAT-ID: 12\n$ DENSITY: 7.85e-9\n";
  ReadKeywords("*MAT_ELASTIC_TITLE\nsecret\n" + material + "*SECTION_SHELL\n5,16\n" + block +
               "*DAMPING_GLOBAL\n0,1\n" + block + "*DEFINE_CURVE\n3\n0,0\n1,2\n" + block);
  EXPECT_EQ(MessageTexts(), "");
  EXPECT_THAT(Heads("MATERIAL"), ElementsAre("12 secret"));
  EXPECT_EQ(All("MATERIAL").at(0)->GetCryptedContent(), material);
  EXPECT_EQ(LastValue(*All("MATERIAL").at(0), "Rho"), 7.85e-9);
  EXPECT_EQ(All("PROPERTY").at(0)->GetCryptedContent(), "5,16\n" + block);
  EXPECT_EQ(LastValue(*All("PROPERTY").at(0), "LSD_ELFORM"), 16);
  EXPECT_EQ(All("DAMPING").size(), 1);
  // A block behind a curve's last point is no point of it.
  ASSERT_EQ(All("CURVE").size(), 1);
  EXPECT_THAT(All("CURVE")[0]->GetArray<double>("points"), ElementsAre(0, 0, 1, 2));
  EXPECT_FALSE(All("CURVE")[0]->GetCryptedContent());
}

TEST_F(DynaKeywords, CommentsKeepTheirLines) {
  ReadKeywords("*COMMENT\n One, two\n$ three\n*Comment Mine\n*INCLUDE_QUARION\nsub dir/a,b.rad\n");
  EXPECT_THAT(Heads("COMMENT"), ElementsAre("0 comment", "0 mine"));
  EXPECT_THAT(All("COMMENT")[0]->GetArray<std::string>("commentlines"),
              ElementsAre(" One, two", "$ three"));
  EXPECT_EQ(All("INCLUDE").at(0)->Get<std::string>("FileName"), "sub dir/a,b.rad");
}

// A parameter keeps the comment lines between its keyword and its card as the text they were
// gathered in, however many, in their order; "$" alone is no comment it keeps.
TEST_F(DynaKeywords, AParameterKeepsTheCommentLinesInFrontOfItsCard) {
  std::string comments;
  for (int row = 0; row < 200000; ++row) comments += "$ note " + std::to_string(row) + "\n";
  ReadKeywords("*PARAMETER\n" + comments + "$\nR thick   1.5\n$ of the curve\n*PARAMETER\n" +
               "I lc      7\n");
  EXPECT_THAT(Messages(), IsEmpty());
  const Parameter& thick = *model_->parameters.FindParameter("thick", 0);
  EXPECT_EQ(thick.value, 1.5);
  const std::vector<std::string_view> lines = thick.comments->Lines();
  ASSERT_EQ(lines.size(), 200000u);
  EXPECT_EQ(lines.front(), "$ note 0");
  EXPECT_EQ(lines[123456], "$ note 123456");
  EXPECT_EQ(lines.back(), "$ note 199999");
  // What stands behind the card is the next keyword's, which its own keyword line drops.
  EXPECT_TRUE(model_->parameters.FindParameter("lc", 0)->comments->empty());
}

TEST_F(DynaKeywords, GlobalDampingTwiceInOneFileIsReportedOnce) {
  Write("damping.k", "*DAMPING_GLOBAL\n0,3\n");
  ReadKeywords("*DAMPING_GLOBAL\n0,1\n*INCLUDE\ndamping.k\n");
  EXPECT_EQ(MessageTexts(), "");
  ReadKeywords("*DAMPING_GLOBAL\n0,1\n*DAMPING_GLOBAL\n0,2\n*DAMPING_GLOBAL\n0,3\n");
  // At the card of the second, with the line of the first and what the model gets.
  EXPECT_EQ(MessageTexts(),
            "*DAMPING_GLOBAL repeats the one at line 3 of the same file: each is converted to a "
            "damping of its own over every node, and the model is damped by each\n");
  EXPECT_EQ(Printf("%s:%u", Messages().at(0).fileName, Messages().at(0).line), "deck.k:5");
  EXPECT_EQ(All("DAMPING").size(), 3);
}

// A blank or 0 DFLAG is the card's default, 1: a second definition is told and the first kept.
TEST_F(DynaKeywords, ABlankDuplicationFlagKeepsTheFirstParameter) {
  const std::pair<std::string_view, double> kCases[] = {
      {"\n", 1.0},
      {"         0\n", 1.0},
      {"         2\n", 2.0},
      {"         2\n*PARAMETER_DUPLICATION\n", 1.0},
  };
  for (const auto& [card, value] : kCases) {
    SCOPED_TRACE(card);
    ReadKeywords("*PARAMETER_DUPLICATION\n" + std::string(card) +
                 "*PARAMETER\nR A              1.0\n*PARAMETER\nR A              2.0\n");
    const Parameter* parameter = model_->parameters.FindParameter("A", 0);
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->GetRealValue(), value);
    EXPECT_THAT(MessageTexts(), HasSubstr("Parameter A is defined again"));
  }
}

TEST_F(DynaKeywords, OptionsSkipFamiliesAndReportSurplus) {
  const std::string deck =
      "*PARAMETER_DUPLICATION\n         2       0.0         5\n"
      "*MAT_ELASTIC\n1,1,1\n2,1,1\n3,1,1\n*DAMPING_GLOBAL\n0,1\n*ELEMENT_MASS\n1,1,1\n*NODE\n1\n";
  ReadKeywords(deck, "MATERIALS_SKIP DAMPINGS_SKIP SOLVERMASSES_SKIP NODES_SKIP");
  EXPECT_EQ(MessageTexts(), "");
  for (const char* type : {"MATERIAL", "DAMPING", "SOLVERMASS"}) EXPECT_THAT(All(type), IsEmpty());
  EXPECT_TRUE(model_->mesh.nodes.empty());
  EXPECT_EQ(model_->parameters.duplicate_policy(), 2);

  ReadKeywords(deck, "CHECK_UNSUPPORTED_FIELDS_LINES");
  EXPECT_EQ(All("MATERIAL").size(), 1);
  ASSERT_EQ(Messages().size(), 2);
  EXPECT_EQ(Messages()[0].text,
            "Unsupported field of *PARAMETER_DUPLICATION, not read: field 3 of its card");
  EXPECT_EQ(Messages()[1].text,
            "Unsupported data line of *MAT_ELASTIC, not read. They are at line 6 and at line 7.");
}

}  // namespace
}  // namespace quarion::test

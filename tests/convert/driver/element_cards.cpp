#include "convert/driver/element_cards.hpp"

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace quarion::test {
namespace {

/// The cards that a setting adds to the model, by the setting's name. The model has nodes 1 to
/// 12, shell sections 1 to 3 (1 and 3 of 16, 2 of 2), solid section 4 (1), beam section 5 (1),
/// elastic materials 1 and 2 and coordinate systems 1 and 2; parts 1 and 2 are shell parts.
struct Around {
  std::string_view setting, cards;
};
constexpr Around kArounds[] = {
    {"shell", "*PART\nprobe\n7,1,1\n"},
    // A part given twice, whose first card is the one that elements name.
    {"shell+repeated-part", "*PART\nprobe\n7,1,1\n*PART\nagain\n7,2,2\n"},
    // Parts that the deck lacks, of which beams name the first too; a part of an hourglass
    // control that the deck lacks.
    {"shell+absent-parts", "*ELEMENT_BEAM\n50,99,1,2\n"},
    {"shell+absent-hourglass", "*PART\nprobe\n7,1,1,0,99\n"},
    // Assemblies of parts, one within another, as comments of the deck give them; a part of
    // plies.
    {"shell+assemblies",
     "*PART\nprobe\n7,1,1\n$TQASSEM        5       3Wheel\n$TQASSEM_IDS        7\n"
     "$TQASSEM        6       1Car\n$TQASSEM_ASSEM_IDS        5      99\n"
     "$TQASSEM        8       1Spare\n$TQASSEM_ASSEM_IDS        5\n"},
    {"shell+composite-part",
     "*PART_COMPOSITE\nlayers\n7,16,0.833\n1,0.5,0.0,0,2,0.5,90.0,0\n1,0.5,45.0,0\n"},
    // A part of a contact thickness of its own.
    {"shell+contact-part", "*PART_CONTACT\nprobe\n7,1,1\n0.1,0.1,0.0,0.0,0.5\n"},
    {"solid", "*PART\nprobe\n7,4,1\n"},
    // Midside nodes of a hexahedron of nodes 1 to 8.
    {"solid+twenty-nodes",
     "*PART\nprobe\n7,4,1\n*NODE\n21,0.5,0,0\n22,1,0.5,0\n23,0.5,1,0\n24,0,0.5,0\n25,0,0,0.5\n"
     "26,1,0,0.5\n27,1,1,0.5\n28,0,1,0.5\n29,0.5,0,1\n30,1,0.5,1\n31,0.5,1,1\n32,0,0.5,1\n"},
    {"tshell", "*PART\nprobe\n7,6,1\n*SECTION_TSHELL\n6\n"},
    // A part of a form that no pass converts, beside the thick shell part.
    {"tshell+composite-part",
     "*PART\nprobe\n7,6,1\n*SECTION_TSHELL\n6\n*PART_COMPOSITE_TSHELL\nlayers\n97,1\n"
     "1,0.5,0.0,0,2,0.5,90.0,0\n"},
    // Two parts of forms that no pass converts, each named by thick shells of the keyword.
    {"tshell+unconverted-parts",
     "*PART\nprobe\n7,6,1\n*SECTION_TSHELL\n6\n*PART_COMPOSITE_TSHELL\nlayers\n97,1\n"
     "1,0.5,0.0,0,2,0.5,90.0,0\n*PART_FIELD\nfield\n96,6,1\n0\n"
     "*ELEMENT_TSHELL\n60,96,1,2,3,4,5,6,7,8\n"},
    {"beam", "*PART\nprobe\n7,5,1\n"},
    // The beam formulations that make other elements: a truss (3), a discrete beam (6), and a
    // resultant beam (4) of a null material, which is a truss too; a weld beam.
    {"truss", "*PART\nprobe\n7,6,1\n*SECTION_BEAM\n6,3,0.8\n1.0\n"},
    {"discrete-beam", "*PART\nprobe\n7,6,1\n*SECTION_BEAM\n6,6,0.8\n1.0,1.0\n"},
    {"null-beam", "*PART\nprobe\n7,6,9\n*SECTION_BEAM\n6,4,0.8\n0.5,0.5\n*MAT_NULL\n9,1.0e-9\n"},
    {"weld-beam",
     "*PART\nprobe\n7,6,9\n*SECTION_BEAM\n6,9,0.8\n0.5,0.5\n"
     "*MAT_SPOTWELD\n9,7.8e-9,210000.0,0.3,300.0\n"},
    // Springs with orientations 1 and 2, 3 projected on a plane, which makes no skew, and a node
    // along the direction that a spring's moving frame takes aside of its axis.
    {"discrete",
     "*PART\nprobe\n7,6,3\n*SECTION_DISCRETE\n6\n*MAT_SPRING_ELASTIC\n3,100.0\n"
     "*DEFINE_SD_ORIENTATION\n1,0,1.0,0.0,0.0\n*DEFINE_SD_ORIENTATION\n2,0,0.0,1.0,0.0\n"
     "*DEFINE_SD_ORIENTATION\n3,1,1.0,0.0,0.0\n"
     "*NODE\n40,1.0,2.0,3.0\n"},
    {"seatbelt", "*PART\nbelt\n7,6,3\n*SECTION_SEATBELT\n6,0.1\n*MAT_SEATBELT\n3,0.1,1\n"},
    {"sph", "*PART\nprobe\n7,6,1\n*SECTION_SPH\n6\n"},
    // Particles given by volume of a material without a density: they would weigh nothing.
    {"sph+weightless", "*PART\nprobe\n7,6,9\n*SECTION_SPH\n6\n*MAT_ELASTIC\n9,0.0,210000.0,0.3\n"},
    {"alone", ""},
    // A section of the id that the plot elements' own property would take.
    {"plot+taken-property", "*SECTION_SHELL\n10000000,2,0.8\n1.0,1.0,1.0,1.0\n"},
};

/// The cards of the setting, or of the longest beginning of its name before a "+" that has
/// some: "shell+no-thicknesses" lies on the shell part.
std::string_view AroundOf(std::string_view setting) {
  for (size_t end = setting.size(); end != std::string_view::npos;
       end = end == 0 ? std::string_view::npos : setting.rfind('+', end - 1)) {
    for (const Around& around : kArounds) {
      if (around.setting == setting.substr(0, end)) return around.cards;
    }
  }
  throw std::invalid_argument("no cards for the element setting " + std::string(setting));
}

/// A form of an element keyword in one setting: its cards, a line each, as fields "NAME=VALUE"
/// apart by blanks, where VALUE is the value of the sample and those of its changes, apart by
/// slashes ("N4=5/0/6"); an empty value is a blank field, and a field "-" is one the card leaves
/// unused. The first field of the first card is the id; the first instance takes `first_id`, and
/// every other field as the sample has it, so that what the sample gets wrong the first instance
/// gets wrong too.
struct Form {
  std::string_view keyword, setting;
  /// Each card as pieces, which follow one another.
  std::initializer_list<std::initializer_list<std::string_view>> cards;
  std::string_view first_id = "6";
  /// How many first instances there are, each of `first_id`.
  int copies = 1;
  /// Whether the instance under test stands under a keyword line of its own, a second run of the
  /// keyword.
  bool in_a_second_run = false;
};

// The cards that recur. The first card of a shell, a beam and a spring, with a node left out
// (0), one that the model lacks (99), the first instance's id (6), a part that the deck lacks
// (99), a triangle (N4 of 0, or N4 as N3), and a second node that is the first; the first card
// of a solid and the nodes of a hexahedron; a shell's card of thicknesses with an angle, or with
// a system; the option cards of a beam.
constexpr std::string_view kShell =
    "EID=7/8/6/0 PID=7/2/99/0 N1=1/9/0/99 N2=2/10 N3=6/11 N4=5/0/6/99";
constexpr std::string_view kThicknesses =
    "THIC1=0.5/0.7/0 THIC2=0.6/0.9 THIC3=0.7/1.2 THIC4=0.8/1.4";
constexpr std::string_view kAngle = "BETA=30.0/45.0/0";
constexpr std::string_view kSystem = "MCID=1/2/0";
constexpr std::string_view kOffset = "OFFSET=0.1/0.2/0";
constexpr std::string_view kHexahedron = "N1=1/9/0/99 N2=2 N3=3 N4=4/12 N5=5/0 N6=6 N7=7 N8=8/12";
constexpr std::string_view kHead = "EID=7/8/6 PID=7/99";
constexpr std::string_view kBeam =
    "EID=7/8/6/0 PID=7/99/0 N1=1/9/0/99 N2=2/10/1/0 N3=3/4/0 RT1=0/1 RR1=0/1 RT2=0/1 RR2=0/1 "
    "LOCAL=2/1";
constexpr std::string_view kParameters =
    "PARM1=0.5/0.6/0 PARM2=0.4/0.5/ PARM3=0.3/0.4 PARM4=0.2/0.3 PARM5=0.1/0.2";
constexpr std::string_view kScalars =
    "VOL=1.0/2.0/0 INER=0.5/0.6/ CID=1/2 DOFN1=2.0/1.0 DOFN2=3.0/1.0";
constexpr std::string_view kScalr =
    "VOL=1.0/2.0 INER=0.5/0.6 SCALR3=1.0/2.0 SCALR4=1.0/2.0 SCALR5=1.0/2.0";
constexpr std::string_view kSection =
    "STYPE=SECTION_01/SECTION_02 D1=10.0/12.0 D2=8.0/9.0 D3=1.0/2.0 D4=0.5/0.7 D5=0.2/0.3 "
    "D6=0.1/0.2";
constexpr std::string_view kPids = "PID1=1/2/0 PID2=2/1/0";
constexpr std::string_view kOffsets =
    "WX1=0.1/0.2/0 WY1=0.1/0.2/ WZ1=0.1/0.2 WX2=0.1/0.2 WY2=0.1/0.2 WZ2=0.1/0.2";
constexpr std::string_view kOrientation = "VX=0.0/1.0 VY=1.0/0.0/2.0 VZ=0.0/1.0";
constexpr std::string_view kDiscrete =
    "EID=7/8/6 PID=7/99 N1=1/9/0 N2=2/10/1/40 VID=0/1/99/3 S=2.5/1.0/0 PF=0/1 OFFSET=0.0/0.1";

// Not constexpr: the cards of a form are lists of lists.
const Form kForms[] = {
    // Shells: a plain card, which takes the path of plain shells until a midside node is given.
    {"*ELEMENT_SHELL", "shell", {{kShell, "N5=/9 N6=/10 N7=/11 N8=/12"}}},
    {"*ELEMENT_SHELL_THICKNESS", "shell", {{kShell}, {kThicknesses, kAngle}}},
    {"*ELEMENT_SHELL_THICKNESS",
     "shell+no-thicknesses",
     {{kShell}, {"THIC1=/0.5 THIC2= THIC3= THIC4= BETA=/30.0"}}},
    // Midside nodes, with the card of their thicknesses.
    {"*ELEMENT_SHELL_THICKNESS",
     "shell+midside-nodes",
     {{"EID=7/8/6 PID=7 N1=1 N2=2 N3=6 N4=5 N5=9/0 N6=10 N7=11 N8=12"},
      {kThicknesses, kAngle},
      {"THIC5=0.5/0.6 THIC6=0.5/0.6 THIC7=0.5/0.6 THIC8=0.5/0.6"}}},
    {"*ELEMENT_SHELL_BETA", "shell", {{kShell}, {kThicknesses, kAngle}}},
    {"*ELEMENT_SHELL_MCID", "shell", {{kShell}, {kThicknesses, kSystem}}},
    {"*ELEMENT_SHELL_OFFSET", "shell", {{kShell}, {kOffset}}},
    {"*ELEMENT_SHELL_THICKNESS_OFFSET", "shell", {{kShell}, {kThicknesses, kAngle}, {kOffset}}},
    {"*ELEMENT_SHELL_BETA_OFFSET", "shell", {{kShell}, {kThicknesses, kAngle}, {kOffset}}},
    {"*ELEMENT_SHELL_MCID_OFFSET", "shell", {{kShell}, {kThicknesses, kSystem}, {kOffset}}},
    {"*ELEMENT_SHELL_SHL4_TO_SHL8", "shell", {{kShell}}},
    // Shells of a second run of their keyword; on a part given twice, on one of contact
    // thickness, and on parts that the deck lacks; shells that lack a node, the first and the
    // one under test alike; ids that three shells give.
    {"*ELEMENT_SHELL_THICKNESS",
     "shell+second-run",
     {{kShell}, {kThicknesses, kAngle}},
     "6",
     1,
     true},
    {"*ELEMENT_SHELL", "shell+repeated-part", {{"EID=7/8 PID=7/2 N1=1 N2=2 N3=6 N4=5"}}},
    {"*ELEMENT_SHELL", "shell+contact-part", {{"EID=7/8 PID=7/2 N1=1 N2=2 N3=6 N4=5"}}},
    {"*ELEMENT_SHELL", "shell+absent-parts", {{"EID=7/8 PID=99/98 N1=1 N2=2 N3=6 N4=5"}}},
    {"*ELEMENT_SHELL", "shell+absent-hourglass", {{"EID=7/8 PID=7/2 N1=1 N2=2 N3=6 N4=5"}}},
    {"*ELEMENT_SHELL", "shell+assemblies", {{"EID=7/8 PID=7/2 N1=1 N2=2 N3=6 N4=5"}}},
    {"*ELEMENT_SHELL", "shell+composite-part", {{"EID=7/8 PID=7/2 N1=1 N2=2 N3=6 N4=5"}}},
    {"*ELEMENT_SHELL", "shell+missing-node", {{"EID=7/8 PID=7 N1=1 N2=0/2 N3=6 N4=5"}}},
    {"*ELEMENT_SHELL", "shell+repeated-ids", {{"EID=6/7 PID=7 N1=1/9 N2=2 N3=6 N4=5"}}, "6", 2},
    // Thick shells, with an angle and with layers.
    {"*ELEMENT_TSHELL", "tshell", {{kHead, kHexahedron}}},
    {"*ELEMENT_TSHELL", "tshell+composite-part", {{"EID=7/8 PID=97/7 ", kHexahedron}}},
    {"*ELEMENT_TSHELL", "tshell+unconverted-parts", {{"EID=7/8 PID=97/7 ", kHexahedron}}},
    {"*ELEMENT_TSHELL_BETA", "tshell", {{kHead, kHexahedron}, {"-= -= -= -=", kAngle}}},
    {"*ELEMENT_TSHELL_COMPOSITE",
     "tshell",
     {{kHead, kHexahedron},
      {"MID1=1/2 THICK1=0.5/0.6 B1=0.0/30.0 -= MID2=2/1 THICK2=0.5/0.7 B2=90.0/45.0"}}},
    // Solids: hexahedra on two cards and on one; tetrahedra of a repeated fourth node, of a
    // blank upper face and of ten nodes; hexahedra of twenty nodes, also with an upper face
    // that is an edge; orthotropic axes; the options that would add midside nodes; the nodes of
    // extra degrees of freedom.
    {"*ELEMENT_SOLID", "solid", {{kHead}, {kHexahedron}}},
    {"*ELEMENT_SOLID", "solid+one-card", {{kHead, kHexahedron}}},
    {"*ELEMENT_SOLID",
     "solid+tetrahedron",
     {{kHead}, {"N1=1 N2=2 N3=3 N4=5/6 N5=5/4 N6=5 N7=5 N8=5"}}},
    {"*ELEMENT_SOLID",
     "solid+tetrahedron-without-top",
     {{kHead}, {"N1=1 N2=2 N3=3 N4=5 N5=/6 N6= N7= N8="}}},
    {"*ELEMENT_SOLID",
     "solid+ten-nodes",
     {{kHead}, {"N1=1 N2=2 N3=3 N4=5 N5=9 N6=10 N7=11 N8=12 N9=6/0 N10=7/0"}}},
    {"*ELEMENT_SOLID_H20",
     "solid+twenty-nodes",
     {{kHead},
      {"N1=1 N2=2 N3=3 N4=4 N5=5 N6=6 N7=7 N8=8 N9=21/12 N10=22"},
      {"N11=23 N12=24 N13=25 N14=26 N15=27 N16=28 N17=29 N18=30 N19=31 N20=32/0"}}},
    {"*ELEMENT_SOLID_H20",
     "solid+twenty-nodes+edge-top",
     {{kHead},
      {"N1=1 N2=2 N3=3 N4=4 N5=5 N6=5 N7=8/7 N8=8 N9=21 N10=22"},
      {"N11=23 N12=24 N13=25 N14=26 N15=27 N16=28 N17=29 N18=30 N19=31 N20=32/0"}}},
    {"*ELEMENT_SOLID_ORTHO",
     "solid",
     {{kHead},
      {kHexahedron},
      {"A1=1.0/2.0/0 A2=0.0/1.0 A3=0.0/1.0"},
      {"D1=0.0/1.0 D2=1.0/2.0/0 D3=0.0/1.0"}}},
    {"*ELEMENT_SOLID_ORTHO",
     "solid+no-axes",
     {{kHead}, {kHexahedron}, {"A1=0/1.0 A2=0 A3=0"}, {"D1=0 D2=0 D3=0"}}},
    {"*ELEMENT_SOLID_TET4TOTET10", "solid", {{kHead, kHexahedron}}},
    {"*ELEMENT_SOLID_H8TOH20", "solid", {{kHead, kHexahedron}}},
    {"*ELEMENT_SOLID_DOF",
     "solid",
     {{kHead, kHexahedron}, {"-= -= NS1=9/10 NS2=10 NS3=11 NS4=12 NS5=9 NS6=10 NS7=11 NS8=12"}}},
    // Beams, with each option card, and their plain form on the formulations that make other
    // elements of them.
    {"*ELEMENT_BEAM", "beam", {{kBeam}}},
    {"*ELEMENT_BEAM_THICKNESS", "beam", {{kBeam}, {kParameters}}},
    {"*ELEMENT_BEAM_SCALAR", "beam", {{kBeam}, {kScalars}}},
    {"*ELEMENT_BEAM_SCALR", "beam", {{kBeam}, {kScalr}}},
    {"*ELEMENT_BEAM_SECTION", "beam", {{kBeam}, {kSection}}},
    {"*ELEMENT_BEAM_PID", "beam", {{kBeam}, {kPids}}},
    {"*ELEMENT_BEAM_OFFSET", "beam", {{kBeam}, {kOffsets}}},
    {"*ELEMENT_BEAM_ORIENTATION", "beam", {{kBeam}, {kOrientation}}},
    {"*ELEMENT_BEAM_WARPAGE", "beam", {{kBeam}, {"SN1=9/10 SN2=10/11"}}},
    {"*ELEMENT_BEAM_ORIENTATION_OFFSET", "beam", {{kBeam}, {kOrientation}, {kOffsets}}},
    {"*ELEMENT_BEAM_SECTION_PID", "beam", {{kBeam}, {kSection}, {kPids}}},
    {"*ELEMENT_BEAM_THICKNESS_SCALAR", "beam", {{kBeam}, {kParameters}, {kScalars}}},
    // The options' values where the first of a test is at its default: the degrees of freedom
    // alone, the dimensions of a section without its type.
    {"*ELEMENT_BEAM_SCALAR",
     "beam+degrees-of-freedom",
     {{kBeam}, {"VOL=0 INER=0 CID=0 DOFN1=2.0/1.0 DOFN2=1.0"}}},
    {"*ELEMENT_BEAM_SECTION",
     "beam+dimensions",
     {{kBeam}, {"STYPE= D1=10.0/0 D2=0 D3=0 D4=0 D5=0 D6=0"}}},
    // Beams whose second node is their first, the first beam and the one under test alike.
    {"*ELEMENT_BEAM", "beam+lone-nodes", {{"EID=7/8 PID=7 N1=1 N2=1/2 N3=3"}}},
    {"*ELEMENT_BEAM", "truss", {{kBeam}}},
    {"*ELEMENT_BEAM_ORIENTATION", "truss", {{kBeam}, {kOrientation}}},
    {"*ELEMENT_BEAM", "discrete-beam", {{kBeam}}},
    {"*ELEMENT_BEAM_ORIENTATION", "discrete-beam", {{kBeam}, {kOrientation}}},
    {"*ELEMENT_BEAM", "null-beam", {{kBeam}}},
    {"*ELEMENT_BEAM", "weld-beam", {{kBeam}}},
    {"*ELEMENT_BEAM_ORIENTATION", "weld-beam", {{kBeam}, {kOrientation}}},
    // Springs, belts of two nodes and of four, particles by mass and by volume (one on a node that
    // the deck lacks), plot elements.
    {"*ELEMENT_DISCRETE", "discrete", {{kDiscrete}}},
    {"*ELEMENT_DISCRETE_LCO", "discrete", {{kDiscrete}, {"LCID=1/2/0 LCIDDR=0/1"}}},
    {"*ELEMENT_DISCRETE_LCO", "discrete+release-curve", {{kDiscrete}, {"LCID=0 LCIDDR=1/0"}}},
    {"*ELEMENT_SEATBELT",
     "seatbelt",
     {{kHead, "N1=1/9/0 N2=2/10/1 SBRID=0/1 SLEN=0.0/0.5 N3=/3 N4=/4/99"}}},
    {"*ELEMENT_SEATBELT",
     "seatbelt+four-nodes",
     {{"EID=7/8/6 PID=7 N1=1/9 N2=2/10/1 SBRID=0 SLEN=0.0 N3=3/0 N4=4/0"}}},
    {"*ELEMENT_SPH", "sph", {{"NID=9/10/5/99 PID=7/99 MASS=0.001/0.002/0 NEND=0/12/99"}}, "5"},
    {"*ELEMENT_SPH_VOLUME", "sph", {{"NID=9/10/5 PID=7/99 MASS=0.001/0.002/0 NEND=0/12"}}, "5"},
    {"*ELEMENT_SPH_VOLUME", "sph+weightless", {{"NID=9/10 PID=7 MASS=0.001/0.002/0"}}, "5"},
    {"*ELEMENT_PLOTEL", "alone", {{"EID=7/8/6 N1=1/9/0 N2=2/10/1"}}},
    {"*ELEMENT_PLOTEL", "plot+taken-property", {{"EID=7/8 N1=1/9 N2=2/10"}}},
    // Nodes: a repeated id (1 and 14), id 0, which the model gives one of its own, and the
    // constraint codes, among them two that fix nothing known (9 and -1).
    {"*NODE",
     "alone",
     {{"NID=13/15/14/1/0 X=3.0/3.5/-1.0 Y=0.0/0.5 Z=0.0/0.5 TC=0/7/1/9/-1 RC=0/7/1"}},
     "14"},
    {"*NODE", "alone+repeated-ids", {{"NID=14/13 X=3.0 Y=0.0 Z=0.0"}}, "14", 2},
};

/// A field of a card: its name and its values, the sample's first.
struct Field {
  std::string name;
  std::vector<std::string> values;
};

std::vector<Field> FieldsOf(std::string_view card) {
  std::vector<Field> fields;
  std::istringstream words{std::string(card)};
  for (std::string word; words >> word;) {
    Field& field = fields.emplace_back();
    const size_t equals = word.find('=');
    field.name = word.substr(0, equals);
    std::istringstream values(word.substr(equals + 1));
    for (std::string value; std::getline(values, value, '/');) field.values.push_back(value);
    if (field.values.empty()) field.values.emplace_back();
  }
  return fields;
}

/// A card as a line, each field holding its first value but the one at `changed`, which holds
/// `value`.
std::string LineOf(const std::vector<Field>& fields, size_t changed = -1,
                   std::string_view value = {}) {
  std::string line;
  for (size_t at = 0; at < fields.size(); ++at) {
    if (at != 0) line += ',';
    line += at == changed ? std::string(value) : fields[at].values.front();
  }
  return line + "\n";
}

}  // namespace

std::vector<ElementSample> ElementSamples() {
  std::vector<ElementSample> samples;
  for (const Form& form : kForms) {
    std::vector<std::vector<Field>> cards;
    for (const auto& pieces : form.cards) {
      std::string card;
      for (const std::string_view piece : pieces) card += std::string(piece) + " ";
      cards.push_back(FieldsOf(card));
    }
    // The first instance: the id of its own, every other field as the sample has it.
    std::vector<Field> first_card = cards.front();
    first_card.front().values = {std::string(form.first_id)};
    std::string first = std::string(form.keyword) + "\n";
    for (int copy = 0; copy < form.copies; ++copy) {
      first += LineOf(first_card);
      for (size_t card = 1; card < cards.size(); ++card) first += LineOf(cards[card]);
    }
    if (form.in_a_second_run) first += std::string(form.keyword) + "\n";
    const auto with = [&](size_t changed_card, size_t changed_field, std::string_view value) {
      std::string text = first;
      for (size_t card = 0; card < cards.size(); ++card) {
        text +=
            card == changed_card ? LineOf(cards[card], changed_field, value) : LineOf(cards[card]);
      }
      return text;
    };
    ElementSample& sample = samples.emplace_back();
    sample.keyword = form.keyword;
    sample.setting = form.setting;
    sample.around = AroundOf(form.setting);
    sample.cards = with(-1, -1, {});
    for (size_t card = 0; card < cards.size(); ++card) {
      for (size_t at = 0; at < cards[card].size(); ++at) {
        const Field& field = cards[card][at];
        for (size_t other = 1; other < field.values.size(); ++other) {
          const std::string name =
              other == 1
                  ? field.name
                  : field.name + "=" +
                        (field.values[other].empty() ? std::string("blank") : field.values[other]);
          sample.changes.push_back({name, with(card, at, field.values[other])});
        }
      }
    }
  }
  return samples;
}

}  // namespace quarion::test

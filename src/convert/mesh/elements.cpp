#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

#include "convert/core/geometry.hpp"
#include "convert/core/messages.hpp"
#include "convert/mesh/passes.hpp"

namespace quarion::sdiD2Q {
namespace {

/// The keyword and id of the first element that names the part, and the part's id.
constexpr Message kElementPartMissing{62, MessageLevel::kError};

/// What the reader stores for a blank field of an element.
constexpr double kNotGiven = std::numeric_limits<double>::max();

double Given(const Source& element, const Key& key) {
  const double value = element.Real(key);
  return value == kNotGiven ? 0 : value;
}

/// The element being converted, with its nodes padded with zeros.
struct Element {
  Source source;
  uint32_t id = 0;
  /// Invalid, and 0, when the deck has no such part.
  Source part;
  uint32_t part_id = 0;
  std::array<uint32_t, 20> nodes = {};
};

/// A keyword with options, and the last keyword string compared with it.
struct KeywordForm {
  std::string_view keyword;
  const std::string* last = nullptr;
  bool is_it = false;
};

class ElementConverter {
 public:
  explicit ElementConverter(Conversion& conversion)
      : conversion_(conversion), model_(conversion.target_view()) {}

  void Run() {
    ForEach("*ELEMENT_BEAM", [&](Element& e) { ConvertBeam(e); });
    ForEach("*ELEMENT_DISCRETE", [&](Element& e) {
      TellDiscreteFields(e.source);
      Orient(e, Add(spring_, e, 2));
    });
    // Plot elements name no part: they all go into one of their own.
    ForEach("*ELEMENT_PLOTEL", /*has_part=*/false, [&](Element& e) {
      model_.AddElement(spring_, {e.nodes.data(), 2}, PlotPartId(), e.id);
    });
    ForEach("*ELEMENT_SEATBELT", [&](Element& e) {
      if (e.source.Id("SBRID") != 0) dropped_.Report(e.source, "SBRID");
      if (Given(e.source, "SLEN") != 0) dropped_.Report(e.source, "SLEN");
      e.nodes[2] && e.nodes[3] ? Add(shell_, e, 4) : Add(spring_, e, 2);
    });
    ForEach("*ELEMENT_SHELL", [&](Element& e) { ConvertShell(e); });
    ForEach("*ELEMENT_SOLID", [&](Element& e) { ConvertSolid(e); });
    ForEach("*ELEMENT_SPH", [&](Element& e) { ConvertParticles(e); });
    ForEach("*ELEMENT_TSHELL", [&](Element& e) {
      if (IsKeyword(e.source, beta_thick_shell_) && Given(e.source, "BETA") != 0)
        dropped_.Report(e.source, "BETA");
      Add(brick_, e, 8);
    });
  }

 private:
  template <typename Convert>
  void ForEach(std::string_view family, Convert convert) {
    ForEach(family, true, convert);
  }

  template <typename Convert>
  void ForEach(std::string_view family, bool has_part, Convert convert) {
    Element element;
    std::optional<uint32_t> last_part;
    for (const sdi::ElementRead& source :
         sdi::SelectionElementRead(&conversion_.source_view(), family)) {
      const sdi::ElementFields fields = source.GetFields();
      if (fields.id == 0) continue;
      if (fields.part_id != last_part) {
        last_part = fields.part_id;
        element.part = conversion_.FindSource("*PART", fields.part_id);
        // A part of the block deck serves as well; without either, the element has none.
        element.part_id = conversion_.ConvertedPart(fields.part_id)
                              ? conversion_.ConvertedPartId(fields.part_id)
                              : 0;
        if (has_part && element.part_id == 0 && missing_parts_.insert(fields.part_id).second) {
          conversion_.Report(kElementPartMissing, source.GetKeyword(), fields.id,
                             static_cast<int32_t>(fields.part_id));
        }
      }
      element.source = Source(source);
      element.id = fields.id;
      element.nodes = {};
      std::copy_n(fields.node_ids.begin(), std::min(fields.node_ids.size(), element.nodes.size()),
                  element.nodes.begin());
      convert(element);
    }
  }

  Target Add(sdi::EntityType type, const Element& element, size_t node_count) {
    return {conversion_, model_.AddElement(type, {element.nodes.data(), node_count},
                                           element.part_id, element.id)};
  }

  void ConvertShell(const Element& element) {
    static const Key kThicknesses[] = {"THIC1", "THIC2", "THIC3", "THIC4"}, kBeta = "BETA",
                     kAngle = "PHI_Z";
    const size_t corners = element.nodes[3] == element.nodes[2] || element.nodes[3] == 0 ? 3 : 4;
    const Target shell = Add(corners == 3 ? triangle_ : shell_, element, corners);
    // A shell with midside nodes keeps its corners: the block format has no eight-node shell.
    if (std::any_of(element.nodes.begin() + 4, element.nodes.begin() + 8,
                    [](uint32_t node) { return node != 0; }))
      dropped_.Report(element.source, "N5, N6, N7, N8");
    // A shell of a keyword without either option has no card that gives an angle.
    if (!HasThicknessOrAngle(element.source)) return void(shell.Set(kAngle, 0.0));
    double sum = 0, given = 0;
    for (const Key& key : std::span(kThicknesses, corners)) {
      const double thickness = element.source.Real(key);
      if (thickness != kNotGiven) sum += thickness, ++given;
    }
    if (sum != 0) shell.Set("Thick", sum / given);
    shell.Set(kAngle, Given(element.source, kBeta));
    if (shell_has_system_ && element.source.Int("MCID") != 0)
      dropped_.Report(element.source, "MCID");
  }

  /// The force scale factor counts as 1 when blank or 0.
  void TellDiscreteFields(const Source& discrete) {
    if (const double scale = discrete.Real("S"); scale != kNotGiven && scale != 0 && scale != 1)
      dropped_.Report(discrete, "S");
    if (discrete.Int("PF") != 0) dropped_.Report(discrete, "PF");
    if (Given(discrete, "OFFSET") != 0) dropped_.Report(discrete, "OFFSET");
  }

  /// A particle is a node of its own id. A card makes one and, up to NEND, one on each existing
  /// node after it, all of one mass. The volume form gives a volume, which the density of the
  /// part's material makes a mass.
  void ConvertParticles(Element& element) {
    double mass = Given(element.source, "MASS");
    if (element.source.Has("VOLUME")) mass *= element.part.Ref("MID").Real(Maybe("RO"));
    const uint32_t first = element.id;
    const int end = element.source.Int("NEND");
    const uint32_t last = end > 0 ? std::max(first, static_cast<uint32_t>(end)) : first;
    Add(particle_, element, 0).Set("MASS", mass);
    for (uint32_t node = first; node++ < last;) {
      if (!conversion_.FindTarget("/NODE", node)) continue;
      element.id = node;
      Add(particle_, element, 0).Set("MASS", mass);
    }
  }

  void ConvertSolid(Element& element) {
    static const Key kDirections[] = {"A1", "A2", "A3", "D1", "D2", "D3"};
    if (IsKeyword(element.source, ortho_solid_) &&
        std::ranges::any_of(kDirections,
                            [&](const Key& key) { return Given(element.source, key) != 0; }))
      dropped_.Report(element.source, "A1, A2, A3, D1, D2, D3");
    auto& n = element.nodes;
    const auto upper_face_is = [&](uint32_t id) { return std::count(&n[4], &n[8], id) == 4; };
    if (upper_face_is(n[3]) || upper_face_is(0)) {
      n = {n[0], n[1], n[3], n[2]};
      Add(tetra4_, element, 8);
    } else if (n[8] && n[9] && !n[10]) {
      std::rotate(&n[7], &n[9], &n[10]);
      Add(tetra10_, element, 10);
    } else if (LastMidsideNode(n)) {
      Add(brick20_, element, 20);
    } else {
      // Without N20 the solid keeps its corners, and the midside nodes it has are left out.
      if (std::any_of(n.begin() + 8, n.end(), [](uint32_t node) { return node != 0; }))
        dropped_.Report(element.source, "N9 to N19");
      Add(brick_, element, 8);
    }
  }

  /// N20 of a hexahedron's card. The reader puts the midside nodes of the upright edges before
  /// those of the upper face, so N17 to N20 stand at 12 to 15; a solid whose upper face is an edge
  /// keeps the card's order.
  static uint32_t LastMidsideNode(const std::array<uint32_t, 20>& n) {
    return n[4] == n[5] && n[6] == n[7] ? n[19] : n[15];
  }

  void ConvertBeam(Element& element) {
    const Source material = element.part.Ref("MID");
    if (!material) return void(Add(beam_, element, 3));
    const int form = element.part.Ref("SECID").Int(Maybe("ELFORM"));
    sdi::EntityType type = beam_;
    size_t node_count = 3;
    if (material.HasAny({"*MAT_SPOTWELD", "*MAT_100", "*MAT_MUSCLE", "*MAT_156"})) {
      type = spring_;
    } else if (form == 3 || form == 6 || (form > 2 && material.HasAny({"*MAT_NULL", "*MAT_009"}))) {
      type = form == 6 ? spring_ : truss_;
      node_count = 2;
    }
    if (type != truss_ && element.source.Has("ORIENT")) {
      const Source& beam = element.source;
      const Triple vector(Given(beam, "VX"), Given(beam, "VY"), Given(beam, "VZ"));
      const Target first = conversion_.FindTarget("/NODE", element.nodes[0]);
      if (first && VectorLength(vector) != 0) {
        element.nodes[2] = NewNode(first.position() + vector).id();
        node_count = 3;
      }
    }
    Add(type, element, node_count);
  }

  /// A discrete element without an orientation of its own gets a skew that moves with it.
  void Orient(const Element& element, const Target& spring) {
    if (const Source orientation = element.source.Ref("VID")) {
      const auto& skews = conversion_.renumbering.orientation_skews;
      if (skews.contains(orientation.id()))
        spring.Refer("Skew_ID", "/SKEW", skews.at(orientation.id()));
      return;
    }
    const Target first = conversion_.FindTarget("/NODE", element.nodes[0]);
    const Target second = conversion_.FindTarget("/NODE", element.nodes[1]);
    const Triple axis = second.position() - first.position();
    if (!first || !second || VectorLength(axis) == 0) return;
    Triple aside(1, 2, 3);
    if (VectorLength(CrossProduct(NormalizeVector(axis), NormalizeVector(aside))) < 1e-8)
      aside = {4, 5, 6};
    const Target third = NewNode(first.position() + aside);
    const Target skew = conversion_.Create("/SKEW/MOV").LogFrom(element.source);
    third.LogFrom(element.source);
    spring.Refer("Skew_ID", SetMovingFrame(skew, first.id(), second.id(), third.id(),
                                           Printf("Elem_Disc_%u", element.id)));
  }

  Target NewNode(const Triple& position) {
    return conversion_.CreateNode(position, conversion_.GetNewId(IdGroup::kNode));
  }

  /// All plot elements share one part of springs that weigh next to nothing.
  uint32_t PlotPartId() {
    constexpr uint32_t kId = 10000000;
    if (!plot_part_) {
      const bool is_section = conversion_.FindSource("*SECTION", kId).IsValid();
      const uint32_t property_id = is_section ? conversion_.GetNewId(IdGroup::kProperty)
                                              : conversion_.IdIfFree("/PROP", kId);
      plot_part_ = conversion_.Create("/PART", "PLOTEL", conversion_.IdIfFree("/PART", kId));
      plot_part_.Refer(
          "prop_ID", conversion_.Create("/PROP/TYPE4", "PLOTEL", property_id).Set("MASS", 1.1e-15));
    }
    return plot_part_.id();
  }

  sdi::EntityType TypeOf(std::string_view keyword) const { return model_.GetEntityType(keyword); }

  /// Whether the shell's keyword has a card of thicknesses (with an angle or a system). Shells come
  /// in runs of one keyword, so the answer for the last keyword is kept.
  bool HasThicknessOrAngle(const Source& shell) {
    const std::string& keyword = shell.keyword();
    if (keyword != shell_keyword_) {
      shell_keyword_ = keyword;
      shell_has_system_ = Contains(keyword, "MCID");
      shell_has_options_ =
          Contains(keyword, "THICK") || Contains(keyword, "BETA") || shell_has_system_;
    }
    return shell_has_options_;
  }

  /// Whether the element's keyword is the one that `form` keeps. Runs of one keyword come as one
  /// string, so mostly its address tells.
  static bool IsKeyword(const Source& element, KeywordForm& form) {
    const std::string& keyword = element.keyword();
    if (&keyword != form.last) {
      form.last = &keyword;
      form.is_it = keyword == form.keyword;
    }
    return form.is_it;
  }

  Conversion& conversion_;
  sdi::ModelViewEdit& model_;
  const sdi::EntityType spring_ = TypeOf("/SPRING"), beam_ = TypeOf("/BEAM"),
                        truss_ = TypeOf("/TRUSS"), triangle_ = TypeOf("/SH3N"),
                        shell_ = TypeOf("/SHELL"), brick_ = TypeOf("/BRICK"),
                        tetra4_ = TypeOf("/TETRA4"), tetra10_ = TypeOf("/TETRA10"),
                        brick20_ = TypeOf("/BRIC20"), particle_ = TypeOf("/SPHCEL");
  Target plot_part_;
  std::string shell_keyword_;
  bool shell_has_options_ = false;
  bool shell_has_system_ = false;
  KeywordForm ortho_solid_{"*ELEMENT_SOLID_ORTHO"}, beta_thick_shell_{"*ELEMENT_TSHELL_BETA"};
  /// The parts that elements name and the model lacks, each told once.
  std::unordered_set<uint32_t> missing_parts_;
  DroppedFields dropped_{conversion_};
};

}  // namespace

void ConvertElem(Conversion& conversion) { ElementConverter(conversion).Run(); }

}  // namespace quarion::sdiD2Q

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "convert/core/entity_name.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/geometry.hpp"
#include "convert/core/mesh_queries.hpp"
#include "convert/properties/builders.hpp"
#include "convert/properties/material_axes.hpp"
#include "descriptor/model/descriptor.hpp"
#include "runtime/text/format.hpp"

namespace quarion::sdiD2Q {

std::string PropertyOfPart(const Target& property, const Source& part) {
  return Printf("the %s %u of %s", property.keyword(), property.id(), EntityName(part, "part"));
}

namespace {

/// A /SKEW/FIX whose y axis is `y` and z axis `z`, referred to by `property`. The vectors keep the
/// lengths that the material gives them. None is made for vectors that span no system, which would
/// leave the material without axes. LS-DYNA builds the axes of the material's vectors where its
/// include places them: in a mirrored file the x axis of a, and the y axis, follow the mirror, and
/// z completes them, as the file holds a system's frame.
void CreateSkew(Conversion& conversion, const Target& property, std::string_view attribute,
                const Triple& y, const Triple& z, std::string_view title,
                std::string_view shown_title, const sdi::EntityRead& origin) {
  if (!Accepts(property, attribute) || VectorLength(CrossProduct(y, z)) == 0) return;
  const Target skew = conversion.Create("/SKEW/FIX", title, conversion.GetNewId(IdGroup::kSkew));
  const Frame held = HeldByFile(conversion, {{}, CrossProduct(y, z), y, z}, skew.GetIncludeId(),
                                CompletedAxis::kZ);
  SetFixedFrame(skew, {{}, {}, held.y, held.z}, shown_title);
  property.Refer(attribute, skew);
  skew.LogFrom(origin);
}

}  // namespace

void TellUnknownAxisOption(Conversion& conversion, const Source& material, const Source& part,
                           const Source& section, const Target& property) {
  if (!property || AxisOption(material) != AxisOptionCode::kUnknown) return;
  // The plies' angles turn the material's axes, which the property does not take.
  const std::vector<double> plies = section.Reals(Maybe("LSD_B"));
  const bool has_plies = section.Int(Maybe("LSD_ICOMP")) == 1 &&
                         std::ranges::any_of(plies, [](double angle) { return angle != 0; });
  const std::string lost = has_plies ? Printf(", nor the ply angles %s of %s",
                                              DeckFieldName(section, "LSD_B"), EntityName(section))
                                     : "";
  // Once for the materials of the keyword, each with every property that takes no axes of it;
  // a section whose plies it loses is its own cause, which the roll names.
  const std::string option = AxisOptionField(material);
  conversion.TellCounted(kUnknownAxisOption, material,
                         {has_plies ? Printf("%s, with the ply angles %s of %s", option,
                                             DeckFieldName(section, "LSD_B"), EntityName(section))
                                    : option,
                          PropertyOfPart(property, part), "for", "AOPT",
                          [&conversion, material, option, lost](const std::string& whom) {
                            const bool several = whom.find(" and ") != std::string::npos;
                            conversion.ReportOnAt(conversion.FieldLine(material, "AOPT"), material,
                                                  kUnknownAxisOption, EntityName(material), option,
                                                  whom + (several ? " take" : " takes"), lost);
                          }});
}

Triple MaterialVector(const Source& material, std::string_view stem) {
  const std::string name(stem);
  return material.Vector(Maybe(name + "1"), Maybe(name + "2"), Maybe(name + "3"));
}

const Target& CopyMaterialVector(Conversion& conversion, const Target& property,
                                 const Source& material, std::string_view stem,
                                 std::string_view to) {
  // A point is given as XP, YP, ZP; a vector as V1, V2, V3.
  const bool is_point = stem == "P";
  std::array<std::string, 3> from;
  for (const char axis : {'x', 'y', 'z'}) {
    from[axis - 'x'] = is_point
                           ? std::string(1, static_cast<char>(axis - 'x' + 'X')) + std::string(stem)
                           : std::string(stem) + static_cast<char>(axis - 'x' + '1');
    property.Copy(material, Maybe(from[axis - 'x']), std::string(to) + axis);
  }
  if (!MayMoveNodes(conversion)) return property;
  // LS-DYNA places the material's points and vectors as its include places its nodes; nothing
  // moves a property's vector later, so it takes them placed.
  const Triple given = material.Vector(Maybe(from[0]), Maybe(from[1]), Maybe(from[2]));
  const Triple placed = is_point ? PlacedPoint(conversion, given, material.GetIncludeId(), 0)
                                 : PlacedDirection(conversion, given, material.GetIncludeId(), 0);
  if (placed.x != given.x || placed.y != given.y || placed.z != given.z) {
    const std::string prefix(to);
    property.SetVector(prefix + 'x', prefix + 'y', prefix + 'z', placed);
  }
  return property;
}

std::string ShellMaterialAngleField(const Source& material) {
  // *MAT_ENHANCED_COMPOSITE_DAMAGE names its angle MANGLE: its BETA weighs the shear stress.
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  return descriptor && descriptor->getIKeyword("MANGLE") > 0 ? "MANGLE" : "BETA";
}

double ShellMaterialAngle(const Source& material) {
  // A negative angle turns the other way; it is not dropped.
  const double beta = material.Real(Maybe(ShellMaterialAngleField(material)));
  switch (AxisOption(material)) {
    case AxisOptionCode::kByElement:
    case AxisOptionCode::kByNormal:
      return beta;
    default:
      return 0.0;
  }
}

Target SystemSkew(Conversion& conversion, const Source& material) {
  const uint32_t system = material.Id(Maybe("LSD_SYSTEM"));
  if (system == 0) return {};
  return conversion.ConvertedSystem(system);
}

void TellSecondVectorNotConverted(Conversion& conversion, const Source& material,
                                  const Source& part, const Target& property,
                                  std::string_view kind) {
  // Materials name the vector d either way.
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  if (!descriptor) return;
  const std::string stem = descriptor->getIKeyword("LSDYNA_D1") > 0 ? "LSDYNA_D" : "D";
  std::vector<std::string> fields;
  bool is_given = false;
  for (const char axis : {'1', '2', '3'}) {
    const std::string field = stem + axis;
    if (descriptor->getIKeyword(field) <= 0) return;
    is_given |= GivesValue(material, field);
    fields.push_back(DeckFieldName(material, field));
  }
  if (!is_given || !property) return;
  // At the card of the vector, which the fields' joined names no longer point at.
  const std::string names = Printf("%s, %s, %s", fields[0], fields[1], fields[2]);
  conversion.TellCounted(
      kAxisVectorNotConverted, material,
      {"on " + std::string(kind), PropertyOfPart(property, part), "for", stem + '1',
       [&conversion, material, names, first = stem + '1',
        kind = std::string(kind)](const std::string& whom) {
         conversion.ReportOnAt(conversion.FieldLine(material, first), material,
                               kAxisVectorNotConverted, EntityName(material), names, whom, kind);
       }});
}

void CreateSkewFromVectorsAD(Conversion& conversion, const Target& property,
                             std::string_view attribute, const Triple& a, const Triple& d,
                             std::string_view title, std::string_view shown_title,
                             const sdi::EntityRead& origin) {
  const Triple w = CrossProduct(a, d);
  CreateSkew(conversion, property, attribute, CrossProduct(w, a), w, title, shown_title, origin);
}

void CreateSkewFromVectorA(Conversion& conversion, const Target& property,
                           std::string_view attribute, const Triple& a, std::string_view title,
                           std::string_view shown_title, const sdi::EntityRead& origin) {
  const Triple along_z = CrossProduct(a, {0, 0, 1});
  const Triple reference = VectorLength(along_z) == 0 ? Triple{1, 0, 0} : Triple{0, 0, 1};
  const Triple first = CrossProduct(reference, a);
  CreateSkew(conversion, property, attribute, first, CrossProduct(a, first), title, shown_title,
             origin);
}

namespace {

/// The deck's names of a vector's fields, as "A1, A2, A3"; empty where the descriptor lacks them.
std::string VectorFieldNames(const Source& material, std::string_view stem) {
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  if (!descriptor) return {};
  std::string names;
  for (const char axis : {'1', '2', '3'}) {
    const std::string field = std::string(stem) + axis;
    if (descriptor->getIKeyword(field) <= 0) return {};
    names += (names.empty() ? "" : ", ") + DeckFieldName(material, field);
  }
  return names;
}

/// Tells the axes that `material` gives by `fields` and the solid `property` has no place for,
/// at the card of AOPT, which names them.
void TellAxesNotHeld(const PropertyContext& context, const Target& property,
                     const std::string& fields) {
  const Source& material = context.material;
  Conversion& conversion = context.conversion;
  conversion.TellCounted(kMaterialAxesNotHeld, material,
                         {fields, PropertyOfPart(property, context.part), "for", "AOPT",
                          [&conversion, material, fields](const std::string& whom) {
                            conversion.ReportOnAt(conversion.FieldLine(material, "AOPT"), material,
                                                  kMaterialAxesNotHeld, EntityName(material),
                                                  fields, whom);
                          }});
}

}  // namespace

std::string AxisOptionField(const Source& material) {
  const std::string name = DeckFieldName(material, "AOPT");
  return Printf("%s %g", name, material.Real(Maybe("AOPT")));
}

namespace {

/// What gives axes by a point (AOPT 1) or about a cylinder (AOPT 4), by the deck's names: "the
/// axes by a point XP, YP, ZP", "the axes of a cylinder by XP, YP, ZP and V1, V2, V3".
std::string AxesByPointFields(const Source& material, bool is_cylinder) {
  std::string fields;
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  for (const auto& names : {std::array{"XP", "YP", "ZP"}, std::array{"V1", "V2", "V3"}}) {
    if (!is_cylinder && names[0][0] == 'V') break;
    std::string given;
    for (const char* name : names) {
      if (!descriptor || descriptor->getIKeyword(name) <= 0) break;
      given += (given.empty() ? "" : ", ") + DeckFieldName(material, name);
    }
    if (given.find(',') == std::string::npos) continue;
    fields += (fields.empty() ? (is_cylinder ? " by " : " ") : " and ") + given;
  }
  return (is_cylinder ? "the axes of a cylinder" : "the axes by a point") + fields;
}

/// Whether every part that names the material has shells or thick shells, whose messages of its
/// axes tell their fields: the census then tells none of them again. Where another part drops
/// them, its loss is the census's to tell.
bool IsOnShellsAlone(Conversion& conversion, const Source& material) {
  for (const Source& part : conversion.PartsOfMaterial(material.id())) {
    const Source section = part.Ref(Maybe("SECID"));
    if (!section ||
        (section.base_keyword() != "*SECTION_SHELL" && section.base_keyword() != "*SECTION_TSHELL"))
      return false;
  }
  return true;
}

/// Tells `message` of the axes that the material's AOPT gives by `fields`, at the card of AOPT,
/// counted with those of the other materials of its keyword.
void TellAxesByOption(Conversion& conversion, Message message, const Source& material,
                      const std::string& fields, std::string whom) {
  const std::string option = AxisOptionField(material);
  conversion.TellCounted(message, material,
                         {option + ", " + fields, std::move(whom), "for", "AOPT",
                          [&conversion, message, material, option, fields](const std::string& to) {
                            conversion.ReportOnAt(conversion.FieldLine(material, "AOPT"), material,
                                                  message, EntityName(material), option, fields,
                                                  to);
                          }});
}

/// Marks the fields of the axes as told where the message that names them is all that tells of
/// them: looked for once a material.
void TakeAxesAsTold(Conversion& conversion, Message message, const Source& material,
                    std::initializer_list<std::string_view> fields) {
  if (conversion.IsFirstTelling(message, material, "fields") &&
      IsOnShellsAlone(conversion, material))
    TakeAsTold(material, fields);
}

}  // namespace

bool TellsShellAxesNotHeld(Conversion& conversion, const Source& material, const Source& of_part,
                           const Target& property) {
  const AxisOptionCode option = AxisOption(material);
  if (option != AxisOptionCode::kByCylinder && option != AxisOptionCode::kByPoint) return false;
  const bool is_cylinder = option == AxisOptionCode::kByCylinder;
  const std::string fields = AxesByPointFields(material, is_cylinder);
  // A cylinder's fields are told here for every part; a point that solids take is theirs.
  if (is_cylinder) TakeAsTold(material, {"XP", "YP", "ZP", "V1", "V2", "V3"});
  TakeAxesAsTold(conversion, kSolidAxesOfShells, material, {"XP", "YP", "ZP"});
  TellAxesByOption(conversion, kSolidAxesOfShells, material, fields,
                   PropertyOfPart(property, of_part));
  return true;
}

void TellThickShellAxesNotHeld(Conversion& conversion, const Source& material,
                               const Source& of_part, const Target& property) {
  std::string fields;
  switch (AxisOption(material)) {
    case AxisOptionCode::kByPoint:
    case AxisOptionCode::kByCylinder:
      fields = AxesByPointFields(material, AxisOption(material) == AxisOptionCode::kByCylinder);
      break;
    case AxisOptionCode::kBySystem:
      // A negative AOPT names the coordinate system, which is told with it.
      fields = Printf("the axes of coordinate system %u", material.Id(Maybe("LSD_SYSTEM")));
      TakeAsTold(material, {"LSD_SYSTEM"});
      break;
    default:
      return;
  }
  TakeAxesAsTold(conversion, kThickShellAxesNotHeld, material,
                 {"AOPT", "XP", "YP", "ZP", "V1", "V2", "V3"});
  TellAxesByOption(conversion, kThickShellAxesNotHeld, material, fields,
                   PropertyOfPart(property, of_part));
}

void TellSolidAxesNotHeld(const PropertyContext& context, const Target& property) {
  const Source& material = context.material;
  // The orthotropy settings of such a solid take the axes (CreateOrthotropicSkew).
  if (Accepts(property, "Ip")) return;
  switch (AxisOption(material)) {
    case AxisOptionCode::kBySystem:
      if (!SystemSkew(context.conversion, material)) return;
      TellAxesNotHeld(context, property,
                      Printf("%s (coordinate system %u)", AxisOptionField(material),
                             material.Id(Maybe("LSD_SYSTEM"))));
      return;
    case AxisOptionCode::kByVectors: {
      // Read, the vectors that the message names are not told again as fields not converted.
      static_cast<void>(MaterialVector(material, "LSDYNA_A"));
      static_cast<void>(MaterialVector(material, "LSDYNA_D"));
      std::string fields = AxisOptionField(material);
      const char* joint = " with ";
      for (const char* stem : {"A", "D"}) {
        std::string names = VectorFieldNames(material, std::string("LSDYNA_") + stem);
        if (names.empty()) names = VectorFieldNames(material, stem);
        if (!names.empty()) {
          fields += joint + names;
          joint = " and ";
        }
      }
      TellAxesNotHeld(context, property, fields);
      return;
    }
    default:
      return;
  }
}

void CreateOrthotropicSkew(const PropertyContext& context, const Target& property) {
  const Source& material = context.material;
  // An isotropic solid has no material axes.
  if (!Accepts(property, "Ip")) return;
  const auto axes = [&](int ip) { property.Set({{"Ip", ip}, {"Phi", 0.0}}); };
  switch (AxisOption(material)) {
    case AxisOptionCode::kByElement:
      axes(20);
      property.SetVector("Vx", "Vy", "Vz", {}).Refer("skew_ID", "/SKEW", 0);
      return;
    case AxisOptionCode::kByPoint:
      axes(21);
      CopyMaterialVector(context.conversion, property, material, "P");
      return;
    case AxisOptionCode::kByVectors:
      axes(0);
      TellAxesWithoutDirection(context.conversion, material, context.part, property, "A");
      CreateSkewFromVectorsAD(context.conversion, property, "skew_ID",
                              MaterialVector(material, "A"), MaterialVector(material, "D"),
                              "ORTH_" + property.title(), context.section.title(), context.section);
      return;
    case AxisOptionCode::kByNormal:
      axes(23);
      CopyMaterialVector(context.conversion, property, material, "V");
      return;
    case AxisOptionCode::kByCylinder:
      axes(24);
      CopyMaterialVector(context.conversion, property, material, "P", "P");
      CopyMaterialVector(context.conversion, property, material, "V");
      return;
    case AxisOptionCode::kBySystem:
      axes(0);
      property.Refer("skew_ID", SystemSkew(context.conversion, material));
      return;
    default:
      return;
  }
}

std::vector<double> PlyAngles(const Source& section, int layers) {
  if (section.Int(Maybe("LSD_ICOMP")) != 1 || layers <= 0) return {};
  // One angle for each integration point, two where NIP is 0.
  const int points = section.Int("NIP");
  if ((points == 0 ? 2 : points) != layers) return {};
  std::vector<double> angles = section.Reals(Maybe("LSD_B"));
  angles.resize(layers, 0.0);
  return angles;
}

bool TakesPlyAngles(const PropertyContext& context, int layers) {
  // Axes that the shell has no place for leave the element's, which the plies turn all the same.
  if (AxisOption(context.material) == AxisOptionCode::kNone) return false;
  return !PlyAngles(context.section, layers).empty();
}

int OrthotropicShellLayers(const Source& section) {
  // A section with its own integration rule never comes here, so its layers are even.
  if (section.Int(Maybe("Sect_Option")) != 0) return 1;
  const int points = section.Int("NIP");
  return points == 0 ? 2 : points;
}

void SetLayeredShellAxes(const PropertyContext& context, const Target& shell,
                         const std::function<void(int ip)>& layers) {
  const Source &section = context.section, &material = context.material;
  switch (AxisOption(material)) {
    case AxisOptionCode::kByElement:
      layers(20);
      break;
    case AxisOptionCode::kByPoint:
    case AxisOptionCode::kByCylinder:
      layers(20);
      TellsShellAxesNotHeld(context.conversion, material, context.part, shell);
      break;
    case AxisOptionCode::kByVectors:
      layers(22);
      TellAxesWithoutDirection(context.conversion, material, context.part, shell, "LSDYNA_A");
      CreateSkewFromVectorA(context.conversion, shell, "SKEW_CSID",
                            MaterialVector(material, "LSDYNA_A"), "", section.title(), section);
      TellSecondVectorNotConverted(context.conversion, material, context.part, shell, "a shell");
      break;
    case AxisOptionCode::kByNormal:
      layers(23);
      CopyMaterialVector(context.conversion, shell, material, "LSDYNA_V");
      break;
    case AxisOptionCode::kBySystem:
      layers(0);
      shell.Refer("SKEW_CSID", SystemSkew(context.conversion, material));
      break;
    default:
      break;
  }
}

Target ConvertOrthotropicShell(const PropertyContext& context) {
  const Source &section = context.section, &material = context.material;
  const Target shell = context.NewProperty("/PROP/SH_SANDW");
  const double thickness = section.Real("T1");
  shell.Copy(section, "T1", "Thick").Copy(section, "NIP", "N");

  const bool is_even = section.Int(Maybe("Sect_Option")) == 0;
  const int layers = OrthotropicShellLayers(section);
  shell.Set("Ipos", is_even ? 0 : 1);
  if (layers > 0) {
    shell.SetCount("layers", layers)
        .Set("Z", std::vector<double>(layers, 0.0))
        .Set("Prop_Thick", std::vector<double>(layers, is_even ? thickness / layers : thickness))
        .ReferAll("m", "/MAT", IdList(layers, context.MaterialId()));
  }

  // LS-DYNA turns each ply further by its own angle.
  const double angle = ShellMaterialAngle(material);
  const std::vector<double> plies = PlyAngles(section, layers);
  const auto angles = [&](int ip) {
    shell.Set("Ip", ip);
    for (int layer = 0; layer < layers; ++layer) {
      shell.Set(At("Phi", layer), angle + (plies.empty() ? 0.0 : plies[layer]));
    }
  };
  SetLayeredShellAxes(context, shell, angles);
  return shell;
}

/// Axes by vectors (AOPT 2) whose vector a is 0, 0, 0: the material's name, its AOPT, the fields
/// of a, and the properties that get no direction of the axes.
constexpr Message kAxesWithoutDirection{360, MessageLevel::kError, true};

void TellAxesWithoutDirection(Conversion& conversion, const Source& material, const Source& part,
                              const Target& property, std::string_view stem) {
  if (!property || AxisOption(material) != AxisOptionCode::kByVectors ||
      VectorLength(MaterialVector(material, stem)) != 0)
    return;
  // Named as the deck names them, whichever name the converter reads them by.
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  std::string own(stem);
  if (own.starts_with("LSDYNA_") && descriptor && descriptor->getIKeyword(own + '1') <= 0)
    own.erase(0, 7);
  std::string names;
  for (const char axis : {'1', '2', '3'})
    names += (names.empty() ? "" : ", ") + DeckFieldName(material, own + axis);
  // Once for the materials of the keyword, each with every property that takes its axes.
  const std::string option = AxisOptionField(material), first = own + '1';
  conversion.TellCounted(kAxesWithoutDirection, material,
                         {option, PropertyOfPart(property, part), "for", first,
                          [&conversion, material, option, names, first](const std::string& whom) {
                            const bool several = whom.find(" and ") != std::string::npos;
                            conversion.ReportOnAt(conversion.FieldLine(material, first), material,
                                                  kAxesWithoutDirection, EntityName(material),
                                                  option, names,
                                                  whom + (several ? " get" : " gets"));
                          }});
}

}  // namespace quarion::sdiD2Q

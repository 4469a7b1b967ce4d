/*
 * Appends a section on the model's parameters to a listing file, those of the main deck before
 * those of sub-models. CPP_PRINT_PARAMETERS sorts them into the two groups, and ListedParameter
 * turns each value into text once. WriteValuesAndUses then prints all values of a group, followed
 * by the places where each parameter is used, as worded by DescribeUse.
 */
#include <span>

#include "api/frame.hpp"
#include "api/session.hpp"
#include "runtime/text/strings.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

struct ListedParameter {
  explicit ListedParameter(const sdi::EntityRead& parameter)
      : entity(parameter), reference(entity.Get<std::string>("ParName")) {
    if (Contains(entity.GetKeyword(), "REAL")) {
      value = Printf("%lg", entity.Get<double>("Rvalue"));
    } else if (Contains(entity.GetKeyword(), "INT")) {
      // Kept as a number too, since DescribeUse may need it as a part id.
      integer = entity.Get<int>("Ivalue");
      value = std::to_string(integer);
    } else {
      value = entity.Get<std::string>("Text");
    }
  }

  // Must stay declared before the reference, which is initialized by reading from it.
  sdi::EntityRead entity;
  std::string reference;
  std::string value;
  int integer = 0;
};

/// The line that says where a use is; empty for one that is not listed.
std::string DescribeUse(const ListedParameter& parameter, uint32_t use) {
  const sdi::ModelViewRead& model = *parameter.entity.GetModelView();
  // The two attributes are parallel arrays: the same index gives the entity that uses the
  // parameter and the field it fills.
  const auto user = parameter.entity.Get<sdiValueEntity>(sdi::AttributeKey("ids").At(use));
  const auto field = parameter.entity.Get<std::string>(sdi::AttributeKey("datanames").At(use));
  const sdi::EntityType type = model.GetReferencedType(user.type);
  // A type code of 0 has no keyword in the model, so the one that the reference itself carries is
  // taken.
  const std::string& keyword = user.type.code() != 0 ? model.GetKeyword(type) : user.type.keyword();
  // The slice drops the leading slash. Uses within other parameters are not listed.
  if (keyword.empty() || Slice(keyword, 1).starts_with("PARAMETER")) return {};

  const sdi::EntityKind kind = model.GetEntityKind(type);
  if (kind == sdi::EntityKind::kNode && field == "unit_ID") return "* IN /NODE \n";
  const bool is_solid = Slice(keyword, 1).starts_with("BRIC");
  if (kind != sdi::EntityKind::kElement || (field != "collector" && field != "unit_ID")) {
    return Printf("* %s WITH ID : %u\n", is_solid ? "solid element" : keyword, user.id);
  }
  // In the collector field the parameter's value is itself the part id: a value of 12 used in
  // /SHELL gives "IN /SHELL ELEMENT OF PART 12". In unit_ID the value is a unit, so the part is
  // read from the element, and an element not found leaves the use unlisted.
  int part_id = parameter.integer;
  if (field == "unit_ID") {
    const sdi::ElementRead element(&model, model.Find(type, user.id));
    if (!element) return {};
    part_id = static_cast<int>(element.GetPartId());
  }
  return Printf("* IN %s ELEMENT OF PART %d\n", is_solid ? "solid elements" : keyword, part_id);
}

void WriteValuesAndUses(OutputFile& file, std::span<const ListedParameter> parameters) {
  for (const ListedParameter& parameter : parameters) {
    Write(file, Printf("*\n"
                       "*      %s\n"
                       "*              REFERENCE . . . = %s\n"
                       "*              VALUE. .  . . . = %s\n",
                       parameter.entity.GetName(), parameter.reference, parameter.value));
  }
  for (const ListedParameter& parameter : parameters) {
    Write(file, "*\n");
    for (int use = 0, count = parameter.entity.Get<int>("idsmax"); use < count; ++use) {
      const std::string place = DescribeUse(parameter, use);
      if (place.empty()) continue;
      Write(file, Printf("* IN OPTION :\n%s"
                         "*     PARAMETER REFERENCE : \n"
                         "*             %s\n"
                         "*             REPLACED BY VALUE\n"
                         "*                 %s\n",
                         place, parameter.reference, parameter.value));
    }
  }
}

}  // namespace

void CPP_PRINT_PARAMETERS(const char* path, const int* length) {
  Guarded([&] {
    Session& session = GetSession();
    if (!session.model()) return;
    OutputFile file = OpenOutput(TextIn(path, length), "a");
    std::vector<ListedParameter> global;
    std::vector<ListedParameter> local;
    for (const sdi::EntityRead& parameter : sdi::SelectionRead(session.model(), "/PARAMETER")) {
      // Sub-model index 0 is the main deck.
      const bool is_global = session.SubmodelIndex(parameter.GetIncludeId()) == 0;
      (is_global ? global : local).emplace_back(parameter);
    }
    if (global.empty() && local.empty()) return;

    const std::string rule = "*\n" + std::string(72, '*') + "\n";
    Write(file, "*\n*       PARAMETERS\n*       ----------\n" + rule);
    if (!global.empty()) Write(file, rule + "* GLOBAL PARAMETERS\n*\n" + rule);
    // An empty group writes nothing here, so only its heading needs a test.
    WriteValuesAndUses(file, global);
    if (!local.empty()) Write(file, "*\n" + rule + "* LOCAL PARAMETERS\n*\n" + rule);
    WriteValuesAndUses(file, local);
    Write(file, rule);
    // Failed writes are not checked along the way; this call reports what it finds at the end.
    CloseOutput(file);
  });
}
QUARION_ALIASES(CPP_PRINT_PARAMETERS, cpp_print_parameters);

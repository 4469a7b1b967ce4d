#include "api/frame.hpp"
#include "api/session.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/units/units.hpp"
#include "reader/block/block_messages.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "writer/instance_model.hpp"
#include "writer/write_keyword.hpp"
#include "writer/write_parameter.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

OutputFile g_output_file;
OutputFile g_debug_file;
bool g_debug_file_opened = false;

/// The input units of the /BEGIN written into the output file; a deck has one.
struct BeginUnits {
  std::string text;
  /// In kilograms, metres and seconds; 0 for a unit that the units system does not know.
  std::array<double, 3> factors{};
};

std::optional<BeginUnits> g_written_units;

/// The messages of a write, below the message list's id base.
enum class WriteMessage : std::uint32_t {
  kValueTooWide = 301,
  kRealNotFinite = 302,
  kTextShifted = 303,
  kTitleCut = 304,
  kUnitsNotWritten = 305,
  kParameterShadowed = 307,
  kTitleNotWritten = 367,
};

struct WriteMessageOf {
  WriteMessage id;
  MessageLevel level;
};

WriteMessageOf MessageOf(FieldLoss::Kind kind) {
  switch (kind) {
    case FieldLoss::Kind::kNotFinite:
      return {WriteMessage::kRealNotFinite, MessageLevel::kWarning};
    case FieldLoss::Kind::kShifted:
      return {WriteMessage::kTextShifted, MessageLevel::kInformation};
    case FieldLoss::Kind::kCut:
      return {WriteMessage::kTitleCut, MessageLevel::kWarning};
    case FieldLoss::Kind::kNoTitleCard:
      return {WriteMessage::kTitleNotWritten, MessageLevel::kWarning};
    default:
      return {WriteMessage::kValueTooWide, MessageLevel::kWarning};
  }
}

/// The written instance within the model: its sub-objects, and the entities that they name.
class ViewModel final : public InstanceModel {
 public:
  ViewModel(const sdi::ModelViewRead& view, const NOXPreObject& instance)
      : InstanceModel(instance), view_(view) {}

 private:
  const NOXPreObject* FindEntity(std::string_view type_name,
                                 const ObjectRef& reference) const override {
    const auto type = static_cast<sdi::EntityType>(GetEntityTypeFromKeyword(type_name));
    // Null for nodes, elements and the other records that are no keyword instances.
    return type == 0 ? nullptr
                     : sdi::EntityRead(&view_, view_.Find(type, reference.id())).GetInstance();
  }

  const sdi::ModelViewRead& view_;
};

/// A sub-model's /BEGIN may give its units as factors.
BeginUnits InputUnitsOf(const sdi::EntityRead& begin) {
  constexpr std::pair<const char*, const char*> kUnits[] = {
      {"Input_mass_unit", "MASS"}, {"Input_length_unit", "LENGTH"}, {"Input_time_unit", "TIME"}};
  BeginUnits units;
  for (std::size_t i = 0; i < std::size(kUnits); ++i) {
    const std::string unit(
        Trim(begin.Get<std::string>(sdi::AttributeKey(kUnits[i].first).Optional())));
    units.text += (i == 0 ? "" : " ") + unit;
    double& factor = units.factors[i];
    if (kdIsNumber(unit)) {
      factor = std::strtod(unit.c_str(), nullptr);
    } else {
      factor = kdUnitValue(kdDimensionIndex(kUnits[i].second), unit).factor;
    }
  }
  return units;
}

bool AreSameUnits(const BeginUnits& first, const BeginUnits& second) {
  if (first.text == second.text) return true;
  for (std::size_t i = 0; i < first.factors.size(); ++i) {
    if (first.factors[i] == 0 || !kdUnitValuesEqual({first.factors[i]}, {second.factors[i]})) {
      return false;
    }
  }
  return true;
}

/// A deck has one /BEGIN: the first written. Another, as a transformed include has, gives the units
/// of that include's values, which the written deck then gives in the units of the first; it is
/// told when they differ. True when the entity is written.
bool TakeBegin(const sdi::EntityRead& begin) {
  BeginUnits units = InputUnitsOf(begin);
  if (!g_written_units) {
    g_written_units = std::move(units);
    return true;
  }
  if (!AreSameUnits(units, *g_written_units)) {
    // The values of the include then differ from the model's, so the written deck is not it.
    const sdi::ModelViewRead* view = GetSession().model();
    const sdi::HandleRead include =
        view ? view->Find(view->types().include, begin.GetIncludeId()) : sdi::HandleRead();
    const std::string name = include ? view->GetName(include) : std::string();
    // At the card that gave the include its units, which is the include's own when the /BEGIN
    // was made for it.
    CardPlace place = CardPlaceOf(begin);
    if (place.line == 0 && include) place = CardPlaceOf(sdi::EntityRead(view, include));
    AddReaderMessageAt(
        GetQuarionReaderMessages(),
        kReaderMessageIdBase + static_cast<std::uint32_t>(WriteMessage::kUnitsNotWritten),
        MessageLevel::kError, {.context1 = "/BEGIN", .fileName = place.file, .line = place.line},
        units.text, static_cast<int>(begin.GetIncludeId()), name, g_written_units->text);
  }
  return false;
}

/// A deck of one file declares each parameter name once, where the model may declare it in several
/// sub-models. The first parameter of a name in the walk is written; there the name means that
/// one, so a field or an expression that means another parameter of the name is written as its
/// value.
class SharedNames {
 public:
  explicit SharedNames(const sdi::ModelViewRead& view) {
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&view, "/PARAMETER")) {
      const auto& parameter = *entity.GetHandle().As<Parameter>();
      if (!parameter.defined || parameter.negation_derived) continue;
      if (!first_.try_emplace(parameter.name, &parameter).second) shared_.insert(parameter.name);
    }
  }

  /// The parameter written under the name of `parameter`, when that is another one; else null.
  const Parameter* WrittenInsteadOf(const Parameter& parameter) const {
    const auto first = first_.find(parameter.name);
    return first == first_.end() || first->second == &parameter ? nullptr : first->second;
  }

  /// Whether the name, read in that sub-model of the written deck, may mean another parameter
  /// than the one that gave the value there.
  bool IsAmbiguous(std::string_view name, std::uint32_t scope) const {
    return shared_.contains(name) && first_.find(name)->second->scope != scope;
  }

  /// Whether the expression names a parameter that is ambiguous in that sub-model.
  bool NamesAmbiguous(std::string_view expression, std::uint32_t scope) const {
    for (std::size_t at = 0; at < expression.size();) {
      const auto is_name = [&](std::size_t i) {
        const auto c = static_cast<unsigned char>(expression[i]);
        return std::isalnum(c) || c == '_';
      };
      if (!is_name(at)) {
        ++at;
        continue;
      }
      const std::size_t begin = at;
      while (at < expression.size() && is_name(at)) ++at;
      if (IsAmbiguous(expression.substr(begin, at - begin), scope)) return true;
    }
    return false;
  }

 private:
  std::map<std::string, const Parameter*, std::less<>> first_;
  std::set<std::string, std::less<>> shared_;
};

std::optional<SharedNames> g_shared_names;
/// The model whose parameters `g_shared_names` points at.
std::uint64_t g_shared_names_model = 0;

/// Made for each model that is written: a host may read another deck while the file is open.
const SharedNames& SharedNamesOfModel() {
  const Session& session = GetSession();
  if (!g_shared_names || g_shared_names_model != session.model_serial()) {
    g_shared_names.emplace(*session.model());
    g_shared_names_model = session.model_serial();
  }
  return *g_shared_names;
}

/// The parameter as the written deck gives it: an expression that would be read with another
/// parameter of a name it uses becomes its value. False when another parameter of its name is
/// written, which is told.
bool TakeParameter(const Parameter& parameter, Parameter& written) {
  const SharedNames& names = SharedNamesOfModel();
  if (const Parameter* first = names.WrittenInsteadOf(parameter)) {
    const CardPlace place = CardPlaceIn(parameter.include_id, parameter.line);
    AddReaderMessageAt(
        GetQuarionReaderMessages(),
        kReaderMessageIdBase + static_cast<std::uint32_t>(WriteMessage::kParameterShadowed),
        MessageLevel::kWarning,
        {.context1 = "/PARAMETER", .fileName = place.file, .line = place.line}, parameter.name,
        static_cast<int>(parameter.scope), static_cast<int>(first->scope));
    return false;
  }
  written = parameter;
  if ((parameter.is_expression || parameter.type == ParameterType::kRealExpression ||
       parameter.type == ParameterType::kIntegerExpression) &&
      names.NamesAmbiguous(parameter.expression, parameter.scope)) {
    written.is_expression = false;
    written.expression.clear();
    written.type = parameter.IsInteger() ? ParameterType::kInteger : ParameterType::kReal;
  }
  return true;
}

/// The instance as the written deck gives it: a field whose parameter the written deck would read
/// as another one holds its value. Null when the instance is written as it is.
PreObjectPtr WithoutAmbiguousParameters(const NOXPreObject& instance) {
  const SharedNames& names = SharedNamesOfModel();
  std::vector<NOXPreObject::Field> fields;
  instance.GetAttributeParameters().ForEach([&](const ParameterBindings::Binding& binding) {
    if (names.IsAmbiguous(binding.name, instance.GetSubmodelId())) {
      fields.emplace_back(binding.attribute, binding.row);
    }
  });
  if (fields.empty()) return nullptr;
  PreObjectPtr copy =
      CreatePreObject(instance.GetKernelFullType(), instance.GetInputFullType(),
                      instance.GetTitle(), instance.GetId(), instance.GetUnitId());
  copy->CopyFrom(instance);
  copy->SetAuxString(instance.GetAuxString());
  copy->SetIncludeId(instance.GetIncludeId());
  copy->SetSubmodelId(instance.GetSubmodelId());
  for (const auto& [name, row] : fields) copy->ReplaceAttributeParameter({}, name, row);
  return copy;
}

/// Writes the entity with all that it holds, and tells of each value that the deck cannot hold.
/// A parameter is a record of its own, which a deck declares as a keyword.
void WriteEntity(std::FILE* file, const sdi::EntityRead& entity) {
  const sdi::ModelViewRead* view = GetSession().model();
  if (!view || !entity) return;
  const std::string& keyword = entity.GetKeyword();
  const std::string name = MessageNameOf(entity);
  const CardPlace place = CardPlaceOf(entity);
  const auto tell = [&](const FieldLoss& loss) {
    const WriteMessageOf message = MessageOf(loss.kind);
    AddReaderMessageAt(GetQuarionReaderMessages(),
                       kReaderMessageIdBase + static_cast<std::uint32_t>(message.id), message.level,
                       {.context1 = keyword, .fileName = place.file, .line = place.line}, loss.text,
                       loss.attribute, name, loss.width);
  };
  if (entity.GetHandle().type == view->types().parameter) {
    Parameter written;
    if (TakeParameter(*entity.GetHandle().As<Parameter>(), written)) {
      WriteBlockParameter(file, written, tell);
    }
    return;
  }
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  NOXPreObject* instance = entity.GetHandle().As<NOXPreObject>();
  if (!descriptor || !instance) return;
  if (instance->GetInputFullType().starts_with("/BEGIN") && !TakeBegin(entity)) return;
  const PreObjectPtr with_values = WithoutAmbiguousParameters(*instance);
  NOXPreObject& written = with_values ? *with_values : *instance;
  ViewModel model(*view, written);
  WriteBlockKeyword(file, written, *descriptor, &model, tell);
}

}  // namespace

void CPP_MODEL_OPEN_FILE(const char* path, const int* length) {
  CloseOutput(g_output_file);
  g_written_units.reset();
  g_shared_names.reset();
  Guarded([&] { g_output_file = OpenOutput(TextIn(path, length), "w"); });
}
QUARION_ALIASES(CPP_MODEL_OPEN_FILE, cpp_model_open_file);

void CPP_MODEL_CLOSE_FILE() {
  Guarded([] { CloseOutput(g_output_file); });
}
QUARION_ALIASES(CPP_MODEL_CLOSE_FILE, cpp_model_close_file);

void CPP_GLOBAL_ENTITY_SDI_WRITE(const void*) {
  Guarded([] {
    GetSession().NextOption();
    if (!g_output_file) return;
    WriteEntity(g_output_file.get(), GetSession().entity());
    CheckOutput(g_output_file);
  });
}
QUARION_ALIASES(CPP_GLOBAL_ENTITY_SDI_WRITE, cpp_global_entity_sdi_write);

void CPP_OPTION_WRITE(const void* unused) {
  CPP_OPTION_NEXT();
  CPP_GLOBAL_ENTITY_SDI_WRITE(unused);
}
QUARION_ALIASES(CPP_OPTION_WRITE, cpp_option_write);

void CPP_DEBUG_MODEL_OPEN_FILE(const char* path, const int* length) {
  CloseOutput(g_debug_file);
  const char* mode = std::exchange(g_debug_file_opened, true) ? "a" : "w";
  Guarded([&] { g_debug_file = OpenOutput(TextIn(path, length), mode); });
}
QUARION_ALIASES(CPP_DEBUG_MODEL_OPEN_FILE, cpp_debug_model_open_file);

void CPP_DEBUG_MODEL_CLOSE_FILE() {
  Guarded([] { CloseOutput(g_debug_file); });
}
QUARION_ALIASES(CPP_DEBUG_MODEL_CLOSE_FILE, cpp_debug_model_close_file);

void CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE() {
  constexpr std::string_view kTitle =
      "////////////////////////////  PRE-OBJECT IN MEMORY  "
      "////////////////////////////////////////////////\n";
  Guarded([&] {
    GetSession().NextOption();
    if (!g_debug_file) return;
    const std::string banner = std::string(100, '/') + "\n";
    std::string text = banner + std::string(kTitle) + banner;
    const sdi::EntityRead& entity = GetSession().entity();
    if (const NOXPreObject* instance = entity.GetInstance()) {
      text += instance->Print(entity.GetDescriptor(), GetDescriptorOfKeyword) + " \n";
    }
    Write(g_debug_file, text + banner + banner + banner + "\n\n\n");
    CheckOutput(g_debug_file);
  });
}
QUARION_ALIASES(CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE, cpp_debug_global_entity_sdi_write);

#include "api/frame.hpp"
#include "api/session.hpp"

#include <array>
#include <optional>
#include <string>

#include "descriptor/kernel/kernel_queries.hpp"
#include "reader/block/messages/block_messages.hpp"
#include "reader/instance/attribute_functions.hpp"
#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/text/format.hpp"
#include "writer/deck_write.hpp"
#include "writer/instance_model.hpp"
#include "writer/write_keyword.hpp"
#include "writer/write_parameter.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

OutputFile g_debug_file;
bool g_debug_file_opened = false;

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

/// The deck that is written, from its opening to its closing.
struct OutputDeck {
  OutputFile file;
  DeckWrite write;
};

OutputDeck g_output;

/// A sub-model's /BEGIN may give its units as factors.
BeginUnits InputUnitsOf(const sdi::EntityRead& begin) {
  constexpr const char* kUnits[] = {"Input_mass_unit", "Input_length_unit", "Input_time_unit"};
  std::array<std::string, 3> units;
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = begin.Get<std::string>(sdi::AttributeKey(kUnits[i]).Optional());
  }
  return BeginUnitsOf({units[0], units[1], units[2]});
}

/// A deck has one /BEGIN: the first written. Another, as a transformed include has, gives the units
/// of that include's values, which the written deck then gives in the units of the first; it is
/// told when they differ. True when the entity is written.
bool TakeBegin(const sdi::EntityRead& begin) {
  BeginUnits units = InputUnitsOf(begin);
  const BeginUnits* written = g_output.write.TakeBegin(units);
  if (!written) return true;
  if (!AreSameUnits(units, *written)) {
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
        units.text, static_cast<int>(begin.GetIncludeId()), name, written->text);
  }
  return false;
}

/// The parameter names of the model that is written.
const SharedParameterNames& SharedNamesOfModel() {
  const Session& session = GetSession();
  return g_output.write.NamesOf(session.model_serial(), [&] {
    SharedParameterNames names;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(session.model(), "/PARAMETER")) {
      names.Add(*entity.GetHandle().As<Parameter>());
    }
    return names;
  });
}

/// The parameter as the written deck gives it. False when another parameter of its name is
/// written, which is told.
bool TakeParameter(const Parameter& parameter, Parameter& written) {
  const SharedParameterNames& names = SharedNamesOfModel();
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
  written = WrittenParameter(parameter, names);
  return true;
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
  const PreObjectPtr with_values = WithoutAmbiguousParameters(*instance, SharedNamesOfModel());
  NOXPreObject& written = with_values ? *with_values : *instance;
  ViewModel model(*view, written);
  WriteBlockKeyword(file, written, *descriptor, &model, tell);
}

}  // namespace

void CPP_MODEL_OPEN_FILE(const char* path, const int* length) {
  CloseOutput(g_output.file);
  g_output.write = DeckWrite();
  Guarded([&] { g_output.file = OpenOutput(TextIn(path, length), "w"); });
}
QUARION_ALIASES(CPP_MODEL_OPEN_FILE, cpp_model_open_file);

void CPP_MODEL_CLOSE_FILE() {
  Guarded([] { CloseOutput(g_output.file); });
}
QUARION_ALIASES(CPP_MODEL_CLOSE_FILE, cpp_model_close_file);

void CPP_GLOBAL_ENTITY_SDI_WRITE(const void*) {
  Guarded([] {
    GetSession().NextOption();
    if (!g_output.file) return;
    WriteEntity(g_output.file.get(), GetSession().entity());
    CheckOutput(g_output.file);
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

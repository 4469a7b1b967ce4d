#include "api/frame.hpp"
#include "api/session.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "reader/instance/pre_object.hpp"
#include "writer/write_keyword.hpp"

using namespace quarion;
using namespace quarion::api;

namespace {

OutputFile g_output_file;
OutputFile g_debug_file;
bool g_debug_file_opened = false;

}  // namespace

void CPP_MODEL_OPEN_FILE(const char* path, const int* length) {
  g_output_file.reset();
  Guarded([&] { g_output_file = OpenOutput(TextIn(path, length), "w"); });
}
QUARION_ALIASES(CPP_MODEL_OPEN_FILE, cpp_model_open_file);

void CPP_MODEL_CLOSE_FILE() { g_output_file.reset(); }
QUARION_ALIASES(CPP_MODEL_CLOSE_FILE, cpp_model_close_file);

void CPP_GLOBAL_ENTITY_SDI_WRITE(const void*) {
  Guarded([] {
    GetSession().NextOption();
    if (!g_output_file) return;
    const sdi::EntityRead& entity = GetSession().entity();
    if (const KdDescriptor_t* descriptor = entity.GetDescriptor()) {
      WriteBlockKeyword(g_output_file.get(), *entity.GetHandle().As<NOXPreObject>(), *descriptor);
    }
  });
}
QUARION_ALIASES(CPP_GLOBAL_ENTITY_SDI_WRITE, cpp_global_entity_sdi_write);

void CPP_OPTION_WRITE(const void* unused) {
  CPP_OPTION_NEXT();
  CPP_GLOBAL_ENTITY_SDI_WRITE(unused);
}
QUARION_ALIASES(CPP_OPTION_WRITE, cpp_option_write);

void CPP_DEBUG_MODEL_OPEN_FILE(const char* path, const int* length) {
  g_debug_file.reset();
  const char* mode = std::exchange(g_debug_file_opened, true) ? "a" : "w";
  Guarded([&] { g_debug_file = OpenOutput(TextIn(path, length), mode); });
}
QUARION_ALIASES(CPP_DEBUG_MODEL_OPEN_FILE, cpp_debug_model_open_file);

void CPP_DEBUG_MODEL_CLOSE_FILE() { g_debug_file.reset(); }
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
  });
}
QUARION_ALIASES(CPP_DEBUG_GLOBAL_ENTITY_SDI_WRITE, cpp_debug_global_entity_sdi_write);

#include "expr/functions/host_hooks.hpp"

#include "runtime/platform/environment.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

struct Installation {
  std::optional<InstallationInfo> info;
  std::map<std::string, std::string> product_directories;
};

Installation& CurrentInstallation() {
  static Installation installation;
  return installation;
}

ReaderExtensionGate g_gate = nullptr;
std::FILE* g_reader_log = nullptr;
thread_local void* t_script_host = nullptr;

/// From the last line of the file: "2026.1" for 2026.1.3, and "2026" for 2026.0.2.
std::string InstalledVersion(const std::string& path) {
  std::string text = ReadTextFile(path).value_or("");
  if (text.ends_with('\n')) text.pop_back();
  const std::vector<std::string_view> numbers = Split(Split(text, '\n').back(), '.');
  const std::string major(numbers[0]);
  return numbers.size() == 1 || numbers[1] == "0" ? major : major + "." + std::string(numbers[1]);
}

}  // namespace

void SetInstallationInfo(std::optional<InstallationInfo> info) {
  CurrentInstallation() = {std::move(info), {}};
}

const InstallationInfo* GetInstallationInfo() {
  const std::optional<InstallationInfo>& info = CurrentInstallation().info;
  return info ? &*info : nullptr;
}

std::string InstallationBinDirectory() {
  const InstallationInfo* info = GetInstallationInfo();
  return info != nullptr ? info->root + "/zw/bin/" + info->platform : "";
}

std::optional<std::string> GetInstalledProductDirectory(const std::string& product) {
  auto& [info, directories] = CurrentInstallation();
  if (!info || !info->products.contains(product)) return std::nullopt;
  const auto [entry, is_new] = directories.try_emplace(product);
  if (is_new) {
    const std::string& prefix = info->products.at(product);
    const std::string version = InstalledVersion(info->root + "/../updates/installed-Vexlor" +
                                                 prefix + "_" + info->platform + ".txt");
    if (!version.empty()) entry->second = info->root + "/../" + prefix + version;
  }
  return entry->second;
}

void SetReaderExtensionGate(ReaderExtensionGate gate) { g_gate = gate; }
bool IsReaderExtensionGateOpen() { return g_gate != nullptr && g_gate() != 0; }

void SetScriptHost(void* host) { t_script_host = host; }
void* GetCurrentScriptHost() { return t_script_host; }

void SetReaderLogFile(std::FILE* log) { g_reader_log = log; }
std::FILE* GetReaderLogFile() { return g_reader_log; }

namespace {

bool IsEnvironmentName(const std::string& name) {
  return !name.empty() && name.find('=') == std::string::npos;
}

bool GivesText(EnvironmentHooks::Getter getter, const std::string& name) {
  const std::optional<std::string> value = AskHook(getter, name);
  return value && !value->empty();
}

}  // namespace

std::optional<std::string> DefaultGetEnv(const std::string& name) { return FindEnvironment(name); }

bool DefaultSetEnv(const std::string& name, const std::string& value) {
  if (!IsEnvironmentName(name)) return false;
  SetEnvironment(name, value);
  return true;
}

bool DefaultUnsetEnv(const std::string& name) {
  if (!IsEnvironmentName(name)) return false;
  UnsetEnvironment(name);
  return true;
}

bool IsEnvSetPrimary(const std::string& name) {
  return GivesText(GetEnvironmentHooks().primary, name);
}

bool IsEnvSetSecondary(const std::string& name) {
  return GivesText(GetEnvironmentHooks().secondary, name);
}

EnvironmentHooks& GetEnvironmentHooks() {
  static EnvironmentHooks hooks = {DefaultGetEnv,    DefaultSetEnv,   DefaultGetEnv,
                                   DefaultSetEnv,    DefaultUnsetEnv, IsEnvSetPrimary,
                                   IsEnvSetSecondary};
  return hooks;
}

std::optional<std::string> FindSetting(const std::string& name) {
  if (std::optional<std::string> value = FindEnvironment(name)) return value;
  return AskHook(GetEnvironmentHooks().secondary, name);
}

}  // namespace quarion

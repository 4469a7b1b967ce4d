// A plug-in result reader for the tests, written against the public interface alone. It reads a
// small text file:
//
//   PEERRESULT
//   subcase <analysis type> <name>
//   simulation <name>
//   set <plain|wrapper|matrix|named> <double|float> <entity code> <index> <name>;<entity text>
//   component <name>
//   item <id> <name>
//   value <component> <x> <value> [<phase>]
//   message <kind> <text>
//   end
//
// Sets, items and values belong to the subcase, set and item above them; an item's messages go
// to the host each time its values are read, and every probe sends one too. A file without "end"
// or with a line it cannot read does not open. The reader is named after the file of the library:
// a copy "Second peer.so" is the reader "Second peer", the library as built "Peer Result Reader".
// A copy refuses every file while QUARION_PEER_REFUSING holds its name, and fills its table but
// answers that it cannot serve while QUARION_PEER_UNSERVING does. "matrix" sets are of the
// class the adapter merges, "wrapper" sets of the plain wrapper class, "named" sets ask the item
// reader for names. The table's unused first word tells what version word the library was handed.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "quarion/results/plugin_reader.hpp"

namespace peer {

using namespace quarion::results;

ReaderHostCallback host = nullptr;

void Tell(std::int32_t kind, const std::string& text) {
  if (host == nullptr) return;
  ReaderHostMessage message;
  message.kind = kind;
  message.text = text.c_str();
  host(&message);
}

struct Point {
  double x, value, phase;
  bool complex;
};

class ItemData : public PluginItemData {
 public:
  std::vector<std::pair<std::string, Point>> points;
  std::vector<std::pair<std::int32_t, std::string>> messages;
  bool floats = false;

  bool Read(const char* component, rxHistoryDataReader& reader) override {
    for (const auto& [kind, text] : messages) Tell(kind, text);
    std::size_t n = 0;
    for (const auto& [name, point] : points) n += name == component;
    reader.Begin(n);
    for (const auto& [name, p] : points) {
      if (name != component) continue;
      if (floats) {
        const auto x = static_cast<float>(p.x);
        if (p.complex) {
          reader.AddComplex(x, static_cast<float>(p.value), static_cast<float>(p.phase));
        } else {
          reader.Add(x, static_cast<float>(p.value));
        }
      } else if (p.complex) {
        reader.AddComplex(p.x, p.value, p.phase);
      } else {
        reader.Add(p.x, p.value);
      }
    }
    return true;
  }
};

class Item : public PluginItem {
 public:
  ItemData* GetDataObject() override { return data.get(); }
  std::unique_ptr<ItemData> data = std::make_unique<ItemData>();
};

class Set : public rxHistorySet {
 public:
  void ReadComponents(rxHistorySetComponentReader& reader) override {
    reader.Reserve(components.size());
    for (const std::string& c : components) reader.OnComponent(c.c_str());
  }
  std::uint32_t ReadItems(rxHistoryItemReader& reader) override {
    if (items.empty()) return 0;
    reader.Begin(items.size(), byName);
    for (const auto& item : items) reader.OnItem(*item);
    return 1;
  }
  std::uint32_t GetIndex() override { return index; }

  std::vector<std::string> components;
  std::vector<std::unique_ptr<Item>> items;
  std::uint32_t index = 0;
  bool byName = false;
};

}  // namespace peer

// The two classes the adapter recognises by name.
class rxHistoryWrapper : public peer::Set {};
class V3RMtxHistorySet : public peer::Set {};

namespace peer {

class Simulation : public PluginSimulation {
 public:
  explicit Simulation(std::string name) : name_(std::move(name)) {}
  const char* GetName() override { return name_.c_str(); }

 private:
  std::string name_;
};

class Subcase : public PluginSubcase {
 public:
  std::uint32_t GetSimulationCount() override {
    return static_cast<std::uint32_t>(simulations.size());
  }
  PluginSimulation* GetSimulation(std::uint32_t i) override {
    return i < simulations.size() ? simulations[i].get() : nullptr;
  }
  std::int32_t GetAnalysisType() override { return analysis; }
  std::uint32_t QuerySetCount() override { return static_cast<std::uint32_t>(sets.size()); }
  rxHistorySet* QuerySet(std::uint32_t i) override {
    return i < sets.size() ? sets[i].get() : nullptr;
  }

  std::int32_t analysis = 2;
  std::vector<std::unique_ptr<Simulation>> simulations;
  std::vector<std::unique_ptr<Set>> sets;
};

class File : public PluginResultFile {
 public:
  void AddRef() override { ++count_; }
  void Release() override {
    if (--count_ == 0) delete this;
  }
  std::uint32_t GetSubcaseCount() override { return static_cast<std::uint32_t>(subcases.size()); }
  PluginSubcase* GetSubcase(std::uint32_t i) override {
    return i < subcases.size() ? subcases[i].get() : nullptr;
  }

  std::vector<std::unique_ptr<Subcase>> subcases;

 private:
  int count_ = 0;
};

std::string Rest(std::istringstream& line) {
  std::string rest;
  std::getline(line >> std::ws, rest);
  return rest;
}

std::unique_ptr<File> Parse(const char* path) {
  std::ifstream in(path);
  std::string text;
  if (!std::getline(in, text) || text != "PEERRESULT") return nullptr;
  auto file = std::make_unique<File>();
  Subcase* subcase = nullptr;
  Set* set = nullptr;
  Item* item = nullptr;
  bool floats = false;
  bool ended = false;
  while (std::getline(in, text)) {
    if (ended) return nullptr;
    std::istringstream line(text);
    std::string word;
    line >> word;
    if (word == "end") {
      ended = true;
    } else if (word == "subcase") {
      file->subcases.push_back(std::make_unique<Subcase>());
      subcase = file->subcases.back().get();
      if (!(line >> subcase->analysis)) return nullptr;
      subcase->name = Rest(line);
      set = nullptr;
      item = nullptr;
    } else if (word == "simulation" && subcase != nullptr) {
      subcase->simulations.push_back(std::make_unique<Simulation>(Rest(line)));
    } else if (word == "set" && subcase != nullptr) {
      std::string kind, width;
      std::unique_ptr<Set> made;
      line >> kind >> width;
      if (kind == "wrapper") {
        made = std::make_unique<rxHistoryWrapper>();
      } else if (kind == "matrix") {
        made = std::make_unique<V3RMtxHistorySet>();
      } else if (kind == "plain" || kind == "named") {
        made = std::make_unique<Set>();
      } else {
        return nullptr;
      }
      made->byName = kind == "named" || kind == "matrix";
      floats = width == "float";
      if (!(line >> made->entityType >> made->index)) return nullptr;
      const std::string rest = Rest(line);
      const std::size_t bar = rest.find(';');
      made->name = rest.substr(0, bar);
      made->entityText = bar == std::string::npos ? "" : rest.substr(bar + 1);
      made->subcase = subcase;
      set = made.get();
      subcase->sets.push_back(std::move(made));
      item = nullptr;
    } else if (word == "component" && set != nullptr) {
      set->components.push_back(Rest(line));
    } else if (word == "item" && set != nullptr) {
      set->items.push_back(std::make_unique<Item>());
      item = set->items.back().get();
      item->data->floats = floats;
      if (!(line >> item->id)) return nullptr;
      item->name = Rest(line);
    } else if (word == "value" && item != nullptr) {
      std::string component;
      Point p{};
      if (!(line >> component >> p.x >> p.value)) return nullptr;
      p.complex = static_cast<bool>(line >> p.phase);
      item->data->points.emplace_back(component, p);
    } else if (word == "message" && item != nullptr) {
      std::int32_t kind = 0;
      if (!(line >> kind)) return nullptr;
      item->data->messages.emplace_back(kind, Rest(line));
    } else if (!word.empty()) {
      return nullptr;
    }
  }
  return ended ? std::move(file) : nullptr;
}

std::string name;

class Info : public SharedReaderInfoItem, public SharedReaderInfoList {
 public:
  std::uint32_t GetCount() override { return 1; }
  SharedReaderInfoItem* GetItem(std::uint32_t index) override {
    return index == 0 ? this : nullptr;
  }
  std::uint32_t GetId() override { return 7; }
  const char* GetName() override { return name.c_str(); }
  std::uint32_t GetTextCount() override { return 2; }
  const char* GetText(std::uint32_t index) override { return index == 0 ? "*.peer" : nullptr; }
  const char* GetSecondText() override { return "Peer results"; }
};

Info info;

}  // namespace peer

extern "C" __attribute__((visibility("default"))) bool SupplyReaderFunctionTable(
    quarion::results::SharedReaderFunctionTable* table) {
  const std::string path(table->libraryPath,
                         strnlen(table->libraryPath, sizeof table->libraryPath));
  std::string base = path.substr(path.find_last_of('/') + 1);
  base = base.substr(0, base.rfind(".so"));
  peer::name = base == "results_plugin_peer" ? "Peer Result Reader" : base;
  table->reserved = table->version;
  table->probe = [](const char* path) {
    peer::Tell(0, "probing " + std::string(path));  // never shown: a probe is silent
    const char* refusing = std::getenv("QUARION_PEER_REFUSING");
    if (refusing != nullptr && peer::name == refusing) return false;
    std::ifstream in(path);
    std::string first;
    return static_cast<bool>(std::getline(in, first)) && first == "PEERRESULT";
  };
  table->open = [](const char* path, quarion::results::rxAllocator*)
      -> quarion::results::PluginResultFile* { return peer::Parse(path).release(); };
  table->setHostCallback = [](quarion::results::ReaderHostCallback callback) {
    peer::host = callback;
  };
  table->readerInformation = []() -> quarion::results::SharedReaderInfoList* {
    return &peer::info;
  };
  const char* unserving = std::getenv("QUARION_PEER_UNSERVING");
  return unserving == nullptr || peer::name != unserving;
}

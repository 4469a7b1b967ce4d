#include "api/kit/written_deck.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "api/session.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "quarion/reader.h"
#include "reader/block/messages/block_messages.hpp"
#include "reader/block/block_model.hpp"
#include "reader/instance/parameter.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"
#include "sdi/block/build_view.hpp"
#include "support/shortest_real.hpp"
#include "writer/card_layouts.hpp"
#include "writer/real_fields.hpp"
#include "writer/written_keyword.hpp"

namespace quarion::test {
namespace {

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

/// What the starter's --write does: every entity of the walk of the whole deck.
std::string WriteThroughExports(const std::string& path) {
  const int length = static_cast<int>(path.size());
  CPP_MODEL_OPEN_FILE(path.data(), &length);
  int count = 0;
  const int deck = 4;
  CPP_OPTION_COUNT("DECK", &deck, &count);
  for (int i = 0; i < count; ++i) CPP_GLOBAL_ENTITY_SDI_WRITE(nullptr);
  CPP_MODEL_CLOSE_FILE();
  return Contents(path);
}

/// The width of the narrowest field of each attribute that the cards name, by ikeyword.
class FieldWidths {
 public:
  explicit FieldWidths(const FileFormat& format) {
    ForEachCard(format.cards, [this](const Card& card) {
      for (const Cell& cell : card.cells) Note(cell);
      if (card.size > 0) Note(card.size, 0);
      if (card.kind == CardKind::kObjectList) {
        const ObjectList& list = card.object_list();
        for (const int ikeyword :
             {list.first_array, list.second_array, list.first_size, list.second_size}) {
          Note(ikeyword, 0);
        }
      }
    });
  }
  const std::map<int, int>& widths() const { return widths_; }

 private:
  void Note(const Cell& cell) {
    for (const int ikeyword : {cell.attribute, cell.flag_attribute, cell.scalar_attribute,
                               cell.object_attribute, cell.string_attribute}) {
      Note(ikeyword, cell.field.width);
    }
    for (const int ikeyword : cell.digits) Note(ikeyword, 1);
    for (const NameValuePair& pair : cell.pairs) Note(pair.attribute, 0);
    for (const OptionGroup& group : cell.options) Note(group.attribute, 0);
    for (const CellBranch& branch : cell.branches) Note(branch.cell);
  }
  void Note(int ikeyword, int width) {
    if (ikeyword < 1) return;
    const auto [at, is_new] = widths_.try_emplace(ikeyword, width);
    if (!is_new && width > 0 && (at->second == 0 || width < at->second)) at->second = width;
  }

  std::map<int, int> widths_;
};

/// A real as a field of that width shows it.
std::string TextOf(const StoredValue& value, int width, bool exact);

/// A real of a strict snapshot: its double, then "=" and the field's text where the field holds
/// the shortest text that reads back as it, else "as" and that text.
constexpr char kRealMark[] = "real ";

std::string StrictTextOf(const StoredValue& value, int width) {
  const auto* real = std::get_if<double>(&value);
  if (!real || !std::isfinite(*real)) return TextOf(value, width, false);
  const bool fits = width == 0 || ShortestLength(*real) <= static_cast<std::size_t>(width);
  // A negated zero is written as zero, which reads back as the same number.
  return Printf("%s%.17g %s %s", kRealMark, *real == 0 ? 0.0 : *real, fits ? "=" : "as",
                TextOf(value, width, false));
}

/// Whether two values of strict snapshots are alike.
bool Alike(const std::string& before, const std::string& after) {
  if (before == after) return true;
  if (!before.starts_with(kRealMark) || !after.starts_with(kRealMark)) return false;
  const std::size_t shown = before.find(" as ");
  const std::size_t shown_after = after.find(" = ");
  return shown != std::string::npos && shown_after != std::string::npos &&
         before.substr(shown + 4) == after.substr(shown_after + 3);
}

std::string TextOf(const StoredValue& value, int width, bool exact) {
  if (exact) return StrictTextOf(value, width);
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(Trim(*text));
  if (const auto* real = std::get_if<double>(&value)) {
    if (width == 0) return Printf("%.15g", *real);
    return std::string(
        Trim(ViewOf(FormatDoubleField(width, *real, false, {.mode = RealMode::kTrimmed}))));
  }
  return Printf("%.17g", AsNumber(value));
}

using Fields = std::map<std::string, std::string>;

/// As the model view names an instance without its title, which its TITLE then does not repeat.
std::string NameInPlaceOfTitle(const NOXPreObject& instance) {
  for (const std::string_view attribute : {"TITLE", "titlestr", "displayname"}) {
    const std::string* name = instance.GetStringValue(attribute);
    if (name && !name->empty() && (attribute != "TITLE" || *name != instance.GetTitle())) {
      return *name;
    }
  }
  return {};
}

/// As the model view names an instance, but for a title that was made up, which no deck gave and
/// the written deck leaves blank.
std::string NameOf(const NOXPreObject& instance) {
  if (instance.IsTitleMadeUp()) return {};
  if (!instance.GetTitle().empty()) return std::string(instance.GetTitle());
  return NameInPlaceOfTitle(instance);
}

/// The size of the sub-objects that a SUBOBJECTS card writes, which the reader counts; 0 for
/// another card.
int SubobjectCountOf(const Card& card, const WrittenKeyword& keyword) {
  if (card.kind != CardKind::kSubobjects) return 0;
  const Attribute& holder = keyword[card.subobjects().attribute];
  if (!holder.is_array() || holder.dimensions.empty()) return 0;
  const KdArrayDimension& size = holder.dimensions.front();
  return size.is_static ? 0 : size.value;
}

/// The mark of a field that the reader works out from the cards.
constexpr char kWorkedOut[] = " (worked out)";

/// The values of the instance that its block cards name, and those of its sub-objects in turn.
void Describe(const NOXPreObject& instance, std::string_view prefix, Fields& fields,
              bool exact = false) {
  const KdDescriptor_t* descriptor = GetDescriptorOfKeyword(instance.GetKernelFullType());
  const FileFormat* format =
      descriptor ? descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock) : nullptr;
  if (!format) return;
  // Only read.
  const WrittenKeyword keyword(const_cast<NOXPreObject&>(instance), *descriptor);
  const FieldWidths widths(*format);
  // Strictly, every attribute that the instance holds, whether a card names it or not. What the
  // reader works out from the cards, as an assigned value, the flag of a card that may be left out
  // or the count of sub-objects, is marked: a model that was not read lacks it.
  std::map<int, int> named = widths.widths();
  std::set<int> worked_out;
  if (exact) {
    ForEachCard(format->cards, [&](const Card& card) {
      for (const int ikeyword : {card.kind == CardKind::kAssign ? card.assignment().target : 0,
                                 card.free_attribute, SubobjectCountOf(card, keyword)}) {
        if (ikeyword > 0 && !named.contains(ikeyword)) worked_out.insert(ikeyword);
      }
    });
    for (const int ikeyword : *descriptor) named.try_emplace(ikeyword, 0);
  }
  for (const auto& [ikeyword, width] : named) {
    const Attribute& attribute = keyword[ikeyword];
    // The title is the name that the exports give the entity, which its title card carries.
    // Strictly, that name is compared for every entity.
    if (attribute.skeyword == "TITLE") {
      if (!exact || !prefix.empty()) fields[Printf("%sTITLE", prefix)] = Trim(NameOf(instance));
      continue;
    }
    // The sub-objects themselves are compared, whatever numbers name them.
    if (attribute.value_type == ValueType::kObject &&
        attribute.object_type == type_code::kSubobject) {
      continue;
    }
    const int count = attribute.is_array() ? keyword.ElementCount(attribute) : 1;
    for (int row = 0; row < count; ++row) {
      const StoredValue value = keyword.Value(attribute, attribute.is_array() ? row : kNoRow);
      if (IsSet(value)) {
        fields[Printf("%s%s[%d]%s", prefix, attribute.skeyword, row,
                      worked_out.contains(ikeyword) ? kWorkedOut : "")] =
            TextOf(value, width, exact);
      }
    }
  }
  int part = 0;
  for (const PreObjectPtr& subobject : instance.GetSubObjects()) {
    Describe(*subobject, Printf("%s%s %d.", prefix, subobject->GetKernelFullType(), ++part), fields,
             exact);
  }
}

bool WritesId(const FileFormat& format) {
  bool found = false;
  ForEachCard(format.cards, [&](const Card& card) {
    found |= std::ranges::any_of(card.cells,
                                 [](const Cell& cell) { return cell.kind == CellKind::kId; });
  });
  return found;
}

/// Every entity that a written deck holds, by the name of its descriptor, its id where the deck
/// gives one, and its rank among those alike. The /BEGIN card is the head of a deck, of which the
/// reader makes no instance.
std::map<std::string, Fields> Snapshot(const sdi::SDIModelViewQuarionblk* model,
                                       bool exact = false) {
  std::map<std::string, Fields> entities;
  std::map<std::string, int> ranks;
  for (const sdi::HandleRead& handle : api::EveryWrittenEntity(model)) {
    if (handle.type == model->types().parameter) {
      const auto& parameter = *handle.As<Parameter>();
      const std::string name = "PARAMETER " + parameter.name;
      entities[Printf("%s #%d", name, ++ranks[name])] = {
          {"title", parameter.title},
          {"value", Printf("%d %.15g %s %s", static_cast<int>(parameter.type), parameter.value,
                           parameter.text, parameter.expression)}};
      continue;
    }
    const sdi::EntityRead entity(model, handle);
    const NOXPreObject* instance = entity.GetInstance();
    const KdDescriptor_t* descriptor = entity.GetDescriptor();
    if (!instance || !descriptor || instance->GetInputFullType().starts_with("/BEGIN")) continue;
    const FileFormat* format = descriptor->getBlockFileFormatAtOrBelow(input_version::kLastBlock);
    std::string name = descriptor->getName();
    if (format && WritesId(*format)) name += Printf("/%u", instance->GetId());
    // The keyword as the model names it, which the solver is told.
    Fields& fields = entities[Printf("%s #%d", name, ++ranks[name])];
    if (exact) {
      std::string scratch;
      fields["keyword"] = instance->GetInputFullType();
      // A title that was made up is no name that the written deck gives.
      fields["name"] = instance->IsTitleMadeUp() ? NameInPlaceOfTitle(*instance)
                                                 : std::string(entity.ViewName(scratch));
    }
    Describe(*instance, "", fields, exact);
  }
  return entities;
}

/// The fields of `before` that `after` does not hold alike, each with what `after` holds. Where a
/// card writes one attribute in place of another, as a title in place of the title, the deck
/// gives the value back under the other's name: that is no difference, nor is the other's value,
/// which the deck never held.
std::map<std::string, std::string> Differences(const Fields& before, const Fields& after) {
  std::map<std::string, std::string> differences;
  for (const auto& [name, value] : before) {
    const auto read = after.find(name);
    if (read == after.end() || read->second != value) {
      differences[name] = read == after.end() ? "(none)" : read->second;
    }
  }
  std::set<std::string> columns;
  for (auto difference = differences.begin(); difference != differences.end();) {
    const std::string& value = before.at(difference->first);
    const auto moved = std::ranges::find_if(after, [&](const auto& field) {
      const auto held = before.find(field.first);
      // The title may well be the same text.
      return field.first != difference->first && field.second == value &&
             (held == before.end() || held->second != value || field.first == "TITLE");
    });
    if (moved == after.end()) {
      ++difference;
      continue;
    }
    columns.insert(moved->first);
    difference = differences.erase(difference);
  }
  for (const std::string& column : columns) differences.erase(column);
  return differences;
}

/// The units of a transformed include, which a deck of one file cannot give: told, and not
/// compared.
constexpr std::uint32_t kUnitsNotWritten = 100305;
/// A title that no card of its keyword holds: told, and the name compared apart.
constexpr std::uint32_t kTitleNotWritten = 100367;
/// A transformation of a sub-model, which a deck of one file holds none of: told, and the
/// transformation compared as written.
constexpr std::uint32_t kSubmodelNotWritten = 100316;
/// The deck written here holds no mesh, so its references to nodes and elements find nothing; an
/// entity that the writer loses shows in the comparison of the two models.
constexpr std::uint32_t kReferenceToNothing = 100350;

/// Fails for each message appended from `first` on, at `worst` or above, but one numbered
/// `allowed`, and takes them all off.
void ExpectNoMessagesFrom(std::size_t first, MessageLevel worst, std::string_view what,
                          std::uint32_t allowed = 0) {
  zwReaderMessageList& messages = GetQuarionReaderMessages();
  for (std::size_t i = first; i < messages.size(); ++i) {
    if (messages[i].id != 0 && messages[i].id != kUnitsNotWritten &&
        messages[i].id != kReferenceToNothing && messages[i].id != kTitleNotWritten &&
        messages[i].id != kSubmodelNotWritten &&
        messages[i].id != allowed && messages[i].level >= worst) {
      ADD_FAILURE() << what << ": " << messages[i].text;
    }
  }
  if (messages.size() > first) messages.erase(messages.begin() + first, messages.end());
}

}  // namespace

std::string ExpectWrittenDeckReadsBack(const ScratchDirectory& directory) {
  const sdi::SDIModelViewQuarionblk* model = api::GetSession().model();
  if (!model) {
    ADD_FAILURE() << "the exports hold no model to write";
    return {};
  }
  const std::map<std::string, Fields> before = Snapshot(model);
  std::size_t known = GetQuarionReaderMessages().size();
  const std::string text = WriteThroughExports(directory.PathOf("written.qrn"));
  ExpectNoMessagesFrom(known, MessageLevel::kWarning, "writing");
  SCOPED_TRACE("the written deck:\n" + text);

  // A block deck is headed by its /BEGIN, of which the model then has no instance.
  const std::string begin =
      "/BEGIN\nrun\n      2612         0\n" +
      Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms");
  const std::string deck = directory.PathOf("written_again.qrn");
  std::ofstream(deck) << "#QUARION STARTER\n"
                      << (text.starts_with("/BEGIN") ? "" : begin) << text << "/END\n";
  known = GetQuarionReaderMessages().size();
  const std::unique_ptr<sdi::SDIModelViewQuarionblk> again = sdi::BuildBlockModelView(deck);
  // The sub-models' entities are written flat, with the ids they have within their sub-model:
  // read alone, those of two sub-models repeat each other's.
  const bool is_flattened = !model->model().include_tree.submodels.empty();
  ExpectNoMessagesFrom(
      known, MessageLevel::kError, "reading",
      is_flattened ? kReaderMessageIdBase + std::uint32_t(BlockMessage::kRepeatedId) : 0);

  // Of a repeated id, the read keeps the first only: MAT_LAW1/1 #1 stands for MAT_VOID/1 #1.
  const std::map<std::string, Fields> after = Snapshot(again.get());
  const auto kind_and_id = [](std::string_view entity) {
    const std::size_t slash = entity.find('/');
    if (slash == entity.npos) return std::string(entity);
    return std::string(entity.substr(0, std::min(entity.find('_'), slash))) +
           std::string(entity.substr(slash, entity.find(' ') - slash));
  };
  std::set<std::string> kept;
  for (const auto& [entity, fields] : after) kept.insert(kind_and_id(entity));
  std::size_t left_out = 0;
  for (const auto& [entity, fields] : before) {
    const auto found = after.find(entity);
    if (found == after.end()) {
      if (is_flattened && kept.contains(kind_and_id(entity))) {
        ++left_out;
      } else {
        ADD_FAILURE() << entity << " is not read again";
      }
      continue;
    }
    for (const auto& [name, problem] : Differences(fields, found->second)) {
      ADD_FAILURE() << entity << ", " << name << ": " << problem;
    }
  }
  EXPECT_EQ(after.size() + left_out, before.size());
  return text;
}

std::string ExpectWrittenDeckIsAFixedPoint(const ScratchDirectory& directory,
                                           const std::vector<KnownDifference>& known) {
  const sdi::SDIModelViewQuarionblk* model = api::GetSession().model();
  if (!model) {
    ADD_FAILURE() << "the exports hold no model to write";
    return {};
  }
  const std::map<std::string, Fields> before = Snapshot(model, /*exact=*/true);
  std::size_t messages = GetQuarionReaderMessages().size();
  const std::string first = WriteThroughExports(directory.PathOf("first.qrn"));
  ExpectNoMessagesFrom(messages, MessageLevel::kWarning, "writing");
  SCOPED_TRACE("the written deck:\n" + first);

  const std::string begin =
      "/BEGIN\nrun\n      2612         0\n" +
      Printf("%20s%20s%20s\n%20s%20s%20s\n", "kg", "mm", "ms", "kg", "mm", "ms");
  const std::string deck = directory.Write(
      "first_deck.qrn",
      "#QUARION STARTER\n" + (first.starts_with("/BEGIN") ? "" : begin) + first + "/END\n");
  messages = GetQuarionReaderMessages().size();
  // Read as the starter reads a deck, which gives the ids of sub-models their offsets.
  const int length = static_cast<int>(deck.size());
  const std::string folder = directory.path() + "/";
  const int folder_length = static_cast<int>(folder.size());
  int status = -1, includes = 0;
  CPP_BUILD_MODEL_INC(deck.data(), &length, &status, &includes, folder.data(), &folder_length);
  ExpectNoMessagesFrom(messages, MessageLevel::kError, "reading");
  const sdi::SDIModelViewQuarionblk* again = api::GetSession().model();
  if (!again) {
    ADD_FAILURE() << "the written deck gives no model";
    return first;
  }
  const std::map<std::string, Fields> after = Snapshot(again, /*exact=*/true);
  EXPECT_EQ(WriteThroughExports(directory.PathOf("second.qrn")), first)
      << "the deck written from the model read back";

  const auto is_known = [&known](const std::string& difference) {
    return std::ranges::any_of(known, [&](const KnownDifference& known_one) {
      return std::regex_search(difference, std::regex(known_one.pattern));
    });
  };
  const auto expect_alike = [&](const std::string& entity, const Fields* was, const Fields* is) {
    std::set<std::string> names;
    for (const Fields* fields : {was, is}) {
      if (!fields) continue;
      for (const auto& [name, value] : *fields) names.insert(name);
    }
    if (names.empty()) names.insert("(entity)");
    for (const std::string& name : names) {
      const auto value_in = [&name](const Fields* fields) -> std::string {
        if (!fields) return "(no entity)";
        const auto found = fields->find(name);
        return found == fields->end() ? "(unset)" : found->second;
      };
      const std::string old_value = value_in(was), new_value = value_in(is);
      if (Alike(old_value, new_value)) continue;
      if (old_value == "(unset)" && name.ends_with(kWorkedOut)) continue;
      const std::string difference = Printf("%s, %s: %s -> %s", entity, name, old_value, new_value);
      if (!is_known(difference)) ADD_FAILURE() << difference;
    }
  };
  for (const auto& [entity, fields] : before) {
    const auto found = after.find(entity);
    expect_alike(entity, &fields, found == after.end() ? nullptr : &found->second);
  }
  for (const auto& [entity, fields] : after) {
    if (!before.contains(entity)) expect_alike(entity, nullptr, &fields);
  }
  return first;
}

}  // namespace quarion::test

#include "convert/kit/conversion_kit.hpp"

#include <cmath>
#include <filesystem>
#include <set>

#include "descriptor/model/descriptor.hpp"
#include "reader/dyna/dyna_messages.hpp"
#include "sdi/block/build_view.hpp"
#include "support/project_paths.hpp"

namespace quarion::test {
namespace {

MATCHER_P(HasNumbers, expected, "") {
  bool matches = arg.IsValid();
  if (!matches) *result_listener << "which does not exist";
  for (const auto& [name, wanted] : expected) {
    sdiValue value;
    arg.GetValue(name, value);
    const double actual = value.IsReference() ? CoerceValueToUInt(value) : CoerceValueToDouble(value);
    if (std::abs(actual - wanted) <= 1e-9 * std::abs(wanted) + (wanted == 0 ? 1e-15 : 0)) continue;
    *result_listener << "\n  " << name << " is " << actual << ", not " << wanted;
    matches = false;
  }
  return matches;
}

/// Sub-objects, such as the clauses of a set, are parts of their entity and have no ids.
bool IsSubobjectList(const sdi::EntityRead& entity, const std::string& name) {
  constexpr int kSubobject = 379;
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  const int ikeyword = descriptor ? descriptor->getIKeyword(name) : 0;
  return ikeyword > 0 && descriptor->getObjectType(ikeyword) == kSubobject;
}

}  // namespace

Model::Model(const std::string& cards, const std::map<std::string, std::string>& files,
             const std::string& block_deck) {
  UseBundledConfiguration();
  for (const auto& [name, text] : files) directory_.Write(name, text);
  model_ = block_deck.empty() ? sdi::CreateEmptyBlockModelView()
                              : sdi::BuildBlockModelView(directory_.Write("main.qrn", block_deck));
  model_->SetAccessObserver(this);
  LoadReaderMessageFile(messages_, ReaderMessageFilePath());
  ReadDeck(cards);
}

void Model::ReadDeck(const std::string& cards) {
  conversion_.reset();
  GetDynaReaderMessages().clear();
  deck_ = sdi::BuildDynaModelView(directory_.Write("deck.k", "*KEYWORD\n" + cards + "*END\n"));
  for (const zwReaderMessage& message : GetDynaReaderMessages()) {
    EXPECT_NE(message.level, MessageLevel::kError) << message.text;
  }
  deck_->SetAccessObserver(this);
}

Model& Model::Convert() {
  conversion_.reset();
  converter_ = std::make_unique<sdiD2Q::DynaToQrn>(deck_.get(), model_.get(), "./deck.k", &messages_);
  converter_->Convert();
  CheckIdsAndReferences();
  return *this;
}

Model& Model::ConvertAlso(const std::string& cards) {
  ReadDeck(cards);
  return Convert();
}

std::string Model::Report() {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(directory_.path());
  EXPECT_TRUE(converter_->WriteConversionReport(converter_->GetConversionLog()));
  std::filesystem::current_path(before);
  return ReadFile(directory_.PathOf("ConversionMessage_deck.txt"));
}

sdiD2Q::Conversion& Model::conversion() {
  if (!conversion_) conversion_ = std::make_unique<sdiD2Q::Conversion>(*deck_, *model_, &messages_);
  return *conversion_;
}

std::vector<sdiD2Q::Target> Model::All(std::string_view keyword) {
  std::vector<sdiD2Q::Target> all;
  for (const sdiD2Q::Target& entity : conversion().Targets(keyword)) all.push_back(entity);
  return all;
}

sdiD2Q::IdList Model::NodesOf(std::string_view keyword, uint32_t id) {
  const auto ids = sdi::ElementRead(model_.get(), model_->Find(keyword, id)).GetNodeIds();
  sdiD2Q::IdList nodes(ids.begin(), ids.end());
  while (!nodes.empty() && nodes.back() == 0) nodes.pop_back();
  return nodes;
}

std::vector<uint32_t> Model::MessageNumbers() const {
  std::vector<uint32_t> numbers;
  for (const auto& message : messages_) numbers.push_back(message.id - sdiD2Q::kConversionMessageIdBase);
  return numbers;
}

void Model::OnAccessFault(const sdi::AccessFault& fault) { ADD_FAILURE() << fault.ToString(); }

void Model::CheckIdsAndReferences() const {
  for (sdi::EntityType type = 1; type <= model_->GetMaxEntityType(); ++type) {
    std::set<uint32_t> ids;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(model_.get(), model_->GetKeyword(type))) {
      if (entity.GetType() != type) continue;
      SCOPED_TRACE(entity.GetKeyword() + " " + std::to_string(entity.GetId()));
      const bool may_repeat = entity.GetId() == 0 || entity.GetKeyword() == "/SET/COLLECT";
      EXPECT_TRUE(may_repeat || ids.insert(entity.GetId()).second) << "the id occurs twice";
      for (const sdi::AttributeKey& key : entity.GetAttributeKeys()) {
        sdiValue value;
        if (!entity.GetValue(key.Optional(), value) || !value.IsReference()) continue;
        if (IsSubobjectList(entity, key.name)) continue;
        sdiValueEntity reference;
        for (uint32_t row = 0; row < std::max(value.GetArrayLength(), 1u); ++row) {
          if (!value.GetValue(reference, row) || reference.id == 0) continue;
          EXPECT_TRUE(model_->Find(reference)) << key.name << " refers to nothing: " << reference.id;
        }
      }
    }
  }
}

testing::Matcher<const sdiD2Q::Fields&> HasValues(std::map<std::string, double> expected) {
  return HasNumbers(std::move(expected));
}

}  // namespace quarion::test

// The block reader's way from a keyword line to a filled keyword instance.

#include "descriptor/kernel/kernel_holder.hpp"
#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/block/keywords/reading_base.hpp"
#include "reader/block/lines/format_versions.hpp"
#include "reader/block/messages/object_messages.hpp"
#include "reader/cards/card_line.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

constexpr int kFirstVersionWithTitleCards = 50;
constexpr int kFirstVersionWithUnitCards = 100;
constexpr int kFirstVersionNamedByYear = 2017;

// Objects of such a type are created with id 0, whatever id the keyword line or the default gave.
bool IsTypeWithoutId(int type) { return type == type_code::kInitialGeometry; }

std::string_view ShortVersionName(int version) {
  constexpr std::string_view kProduct = "quarion";
  const std::string_view name = kdVersionName(version);
  return name.starts_with(kProduct) ? name.substr(kProduct.size()) : name;
}

}  // namespace

// The header is resolved first because that may take the material's title line, after which the
// cards begin. A null return skips EndKeyword. The result of the card read is ignored, so the
// caller gets the object even when an error was told.
PreObjectPtr NOXIReadD00Base::ReadKeywordObject(KdModelFactory_t* model,
                                                std::string_view keyword_line) {
  keyword_line_ = NextKeywordLine(keyword_line);
  ResolvedHeader header;
  if (!ParseObjectHeader(keyword_line_, model, header)) return nullptr;
  PreObjectPtr object = CreateObject(header, keyword_line_);
  ReadCardsInto(*data_reader_, header, *object, model);
  EndKeyword();
  return object;
}

// With no model an "&name" id is not looked up: its value stays 0 and becomes 1 under the default
// id, while ReadCardsInto can still record the name. An object whose cards fail is reported there
// and not appended, but EndKeyword still runs.
void NOXIReadD00Base::ReadObject(std::vector<PreObjectPtr>& list, std::string_view keyword_line) {
  keyword_line_ = NextKeywordLine(keyword_line);
  ResolvedHeader header;
  if (!ParseObjectHeader(keyword_line_, nullptr, header)) {
    return Display(ReadSeverity::kError, GetObjectMessageText(ObjectText::kObjectNotRead,
                                                              keyword_line_, header.id.value));
  }
  PreObjectPtr object = CreateObject(header, keyword_line_);
  if (ReadCardsInto(*data_reader_, header, *object, nullptr)) list.push_back(std::move(object));
  EndKeyword();
}

void NOXIReadD00Base::ReadObjectByKeyword(KdModelFactory_t* model, std::string_view keyword) {
  if (keyword == "BEGIN") return ReadBeginBlock();
  if (keyword == "TITLE") {
    // The first read takes the keyword line, the second the title. The second is tried only when
    // the first succeeds, so the end of the file is told once.
    if (ReadLineOrReport()) ReadLineOrReport();
    return;
  }
  keyword_line_ = NextKeywordLine({});
  ReadNamedObject(keyword_line_, model);
}

// A unit directive calls this in the middle of another keyword, which is why the line is an
// argument and keyword_line_ is left alone.
void NOXIReadD00Base::ReadNamedObject(std::string_view line, KdModelFactory_t* model) {
  ResolvedHeader header;
  if (!ParseObjectHeader(line, model, header)) {
    // ParseObjectHeader refuses an id before it looks for a descriptor, so without this return the
    // same line would also be reported as an unknown keyword.
    if (refused_header_) return;
    if (!header.descriptor) {
      ReportAtPosition(GetObjectMessageText(ObjectText::kUnknownKeyword, header.input_keyword));
    } else if (!header.format) {
      // Versions below 2017 are shown without their last digit: 51 gives 5 and 140 gives 14, while
      // 2017 is shown as it is.
      const int version = GetDeckVersion();
      ReportAtPosition(
          GetObjectMessageText(ObjectText::kNotInDeckVersion, header.input_keyword,
                               version < kFirstVersionNamedByYear ? version / 10 : version));
    }
    return;
  }
  const PreObjectPtr object = CreateObject(header, line);
  // This line stands before the cards that the descriptor's format describes. Left unread, it
  // would be taken for the first of them.
  if (header.type == type_code::kMaterial && GetDeckVersion() < kFirstVersionWithTitleCards &&
      header.descriptor != GetDescriptorOfKeyword("/MAT/VOID")) {
    ReadOldDensityLine(*object);
  }
  // The reader's own card reader may be in the middle of another keyword.
  NOXIDataReader reader(*this, syntax_, line_length());
  TuneDataReader(reader);
  ReadCardsInto(reader, header, *object, model);
}

// Fills the header step by step, so that on failure its gaps tell the caller why: no descriptor,
// or a descriptor without a format. If both are there, the title line could not be read, and
// ReadLineOrReport has told that.
bool NOXIReadD00Base::ParseObjectHeader(std::string_view line, KdModelFactory_t* model,
                                        ResolvedHeader& header) {
  const int deck_version = GetDeckVersion();
  std::optional<ObjectHeader> words = SplitObjectHeader(line, deck_version, keyword_types());
  if (!words) {
    header.input_keyword = line;
    return false;
  }
  static_cast<ObjectHeader&>(header) = std::move(*words);
  refused_header_ = false;
  for (HeaderId* id : {&header.id, &header.unit_id}) {
    if (!id->refused.empty()) {
      ReportRefusedId(header.input_keyword, id->refused);
      refused_header_ = true;
    }
    if (model && !id->parameter.empty()) {
      id->value = model->GetIntParameterValue(id->parameter, include_id_);
    }
  }
  if (refused_header_) return false;
  if (!header.unread_words.empty()) {
    ReportUnreadKeywordWords(header.input_keyword,
                             Printf("%s holds %s behind its ids", Trim(line), header.unread_words));
  }
  // This follows the parameter lookup, so a parameter whose value is 0 gives id 1 as well.
  if (default_id_one_ && header.id.value == 0) header.id.value = 1;

  header.descriptor = FindDescriptorOfHeader(header);
  if (!header.descriptor) return false;
  const auto [format, later_version] = ChooseBlockFormat(*header.descriptor, deck_version);
  header.format = format;
  if (!format) return false;
  if (later_version != 0) {
    ReportLaterVersion(header.input_keyword,
                       GetObjectMessageText(ObjectText::kLaterVersionUsed, header.input_keyword,
                                            ShortVersionName(later_version)));
  }
  // The title is read last, once a format is known, so a keyword that is turned down for want of
  // one has not used up a line.
  return header.type != type_code::kMaterial || deck_version < kFirstVersionWithTitleCards ||
         ReadMaterialTitle(header);
}

// The title is the line up to its last column; what stands behind it is told, not dropped.
bool NOXIReadD00Base::ReadMaterialTitle(ResolvedHeader& header) {
  const std::optional<std::string_view> line = ReadLineOrReport();
  if (!line) return false;
  // The title line is missing. The line is given back so that it can be read as the next keyword,
  // and the title stays as the keyword line left it.
  if (IsKeywordLine(*line)) {
    RewindLine();
    return true;
  }
  header.title = TrimLeft(line->substr(0, longest_line()), " ");
  if (const std::string_view tail = Trim(Slice(*line, longest_line()), " \t\r"); !tail.empty()) {
    std::string entity = Printf("%s %d", header.input_keyword, header.id.value);
    if (const std::string_view title = Trim(header.title); !title.empty()) {
      entity.append(" (").append(title).append(")");
    }
    std::string told = ShownInMessage(tail);
    if (RunsOnFromTitle(*line, longest_line())) told += kRestOfCutTitle;
    ReportUnreadData(header.input_keyword, GetReadMessageText(ReadText::kUnreadData, entity, told));
  }
  return true;
}

// The first object of a descriptor makes a map entry with zero sizes. Later ones get room by the
// sizes that ReadCardsInto noted after the object before. The map is mutable so that this const
// method can add to it.
PreObjectPtr NOXIReadD00Base::CreateObject(const ResolvedHeader& header,
                                           std::string_view line) const {
  KeywordInstances& instances = instances_by_descriptor_[header.descriptor];
  PreObjectPtr object = CreatePreObjectIn(
      instances.slab, instances.sizes, header.kernel_keyword, header.input_keyword, header.title,
      IsTypeWithoutId(header.type) ? 0 : header.id.value, header.unit_id.value);
  object->ReserveFromDescriptor(*header.descriptor);
  object->SetAuxString(line);
  object->SetIncludeId(include_id_);
  object->SetLine(keyword_line_number_);
  return object;
}

bool NOXIReadD00Base::ReadCardsInto(NOXIDataReader& reader, const ResolvedHeader& header,
                                    NOXPreObject& object, KdModelFactory_t* model) {
  const bool was_read = reader.ReadFileFormat(*header.format, object, model, *header.descriptor);
  instances_by_descriptor_[header.descriptor].sizes = object.GetTableSizes();
  if (!object.HasIdParameter()) {
    object.SetIdParameterName(header.id.parameter, keyword_line_number_);
  }
  if (!header.unit_id.parameter.empty()) {
    object.SetAttributeParameter(header.unit_id.parameter, "UNIT", kNoRow);
  }
  if (!was_read) {
    Display(ReadSeverity::kError,
            GetObjectMessageText(ObjectText::kObjectNotRead, header.input_keyword, object.GetId()));
  }
  return was_read;
}

// Takes two double-width fields: with a field width of 8, RHO_I is in columns 1 to 16 and RHO_0 in
// 17 to 32. At the end of the file an empty line stands in, and both attributes are still added.
void NOXIReadD00Base::ReadOldDensityLine(NOXPreObject& material) {
  CardLine line(ReadLineOrReport().value_or(""), line_length(), /*is_free=*/false);
  for (const std::string_view name : {"RHO_I", "RHO_0"}) {
    material.AddFloatValue(name, data_reader_->ReadFieldReal(line.Take(2 * field_width())).value);
  }
}

void NOXIReadD00Base::ReadBeginBlock() {
  constexpr int kUnitWidth = 20;
  // The keyword line and the run name come before the versions.
  if (!ReadLineOrReport() || !ReadLineOrReport()) return;
  const std::optional<std::string_view> text = ReadLineOrReport();
  if (!text) return;
  CardLine versions(*text, line_length(), /*is_free=*/false);
  const int version = data_reader_->ReadFieldInt(versions.Take(field_width())).value;
  data_reader_->ReadFieldInt(versions.Take(field_width()));
  // An include's version is stored on its file, where GetDeckVersion finds it before the reader's
  // own. Its unit lines are not checked.
  if (include_id_ > 0) return GetCurrentFile()->SetDeckVersion(version);
  if (version < kFirstVersionWithUnitCards) return;

  // The units of the input, then those of the work.
  for (int system = 0; system < 2; ++system) {
    const std::optional<std::string_view> units_text = ReadLineOrReport();
    if (!units_text) return;
    // These fields are 20 columns wide whatever the deck's field width: mass in 1 to 20, length in
    // 21 to 40, time in 41 to 60.
    CardLine units(*units_text, 3 * kUnitWidth, /*is_free=*/false);
    for (const std::string_view dimension : {"MASS", "LENGTH", "TIME"}) {
      CheckUnit(dimension, units.Take(kUnitWidth).text);
    }
  }
}

// A given line is used when it starts with '/'; an empty one, ReadObject's default, makes this
// read the next line. The number is asked for after that read, so it belongs to the line returned.
std::string NOXIReadD00Base::NextKeywordLine(std::string_view given) {
  std::string line(given.starts_with('/') ? given : ReadLineOrReport().value_or(""));
  keyword_line_number_ = GetLineNumber() == kNoLine ? 0 : GetLineNumber();
  return line;
}

/// Here the end of the file is an error even to a reader that takes it quietly among cards.
std::optional<std::string_view> NOXIReadD00Base::ReadLineOrReport() {
  return NOXIReadModelBase::ReadLine(/*follow_end=*/true, /*interpret=*/true);
}

const KeywordTypes& NOXIReadD00Base::keyword_types() {
  if (const CFGKernel* kernel = GetCurrentKernel(); kernel != kernel_of_keyword_types_) {
    kernel_of_keyword_types_ = kernel;
    keyword_types_ = BuildNameTypeMap(/*with_keywords=*/true);
  }
  return keyword_types_;
}

}  // namespace quarion

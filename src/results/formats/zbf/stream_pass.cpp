// The grammar of a curve stream, read by two passes: the opening pass claims the source and fills
// the table of contents; the data pass reads the values of the marked channels.

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "expr/functions/host_hooks.hpp"
#include "expr/functions/messages.hpp"
#include "results/core/abscissa_map_writer.hpp"
#include "results/core/guards.hpp"
#include "results/core/reader_table.hpp"
#include "results/core/reader_timing.hpp"
#include "results/core/registry.hpp"
#include "results/core/text_helpers.hpp"
#include "results/core/vector_file_control.hpp"
#include "results/formats/zbf/reader_program.hpp"
#include "results/formats/zbf/value_blocks.hpp"
#include "results/formats/zbf/zbf_pass.hpp"
#include "results/formats/zbf/zbf_queries.hpp"
#include "results/formats/zbf/zbf_reader.hpp"
#include "results/formats/zbf/zbf_reader_data.hpp"
#include "results/formats/zbf/zbf_stream.hpp"
#include "runtime/platform/file_system.hpp"
#include "runtime/text/format.hpp"
#include "runtime/text/strings.hpp"

namespace quarion::results {
namespace {

// A Pass works through the stream in order: ReadHeader settles kind and version, ReadRecords
// compression and byte order, ReadContentsHead subcases and the number of data types, and
// ReadDataType descends through ReadRequest to ReadLink and ReadValueBlock. Many fields depend on
// version_, so a read left out or moved shifts everything behind it. Both passes share this code,
// and opening_ decides whether the control object's tables are filled or checked against. From a
// pipe the data pass expects what the checklist asked for; in a file it seeks to positions noted
// by the opening pass. Damage is thrown as ZbfFailure, a refusal is returned as a code.
constexpr std::string_view kHeadText = "GYROTRACER EXTERNAL XY ";
constexpr std::size_t kHeadSize = 64;
constexpr std::size_t kOldNameSize = 256;
constexpr std::int32_t kMaxDataTypes = 32767;  // data types are 16-bit in channel keys

/// The leading decimal number of a text, as the writers print versions; 0 without one.
double LeadingNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // from_chars leaves the value alone when it finds no number, so the 0 set here is then the
  // answer. Whatever follows the number is ignored: "11.2 abc" gives 11.2.
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Before format 3.0 a name takes a fixed field of 256 bytes, all of which are consumed whatever
// its length. strnlen ends the text at the first zero byte, or at the field's end when there is
// none.
std::string OldName(ZbfStream& in) {
  char name[kOldNameSize];
  in.ReadZbfExact(name, 1, sizeof name);
  return std::string(name, strnlen(name, sizeof name));
}

std::uint16_t Swapped16(std::uint16_t value) {
  return static_cast<std::uint16_t>(value >> 8 | value << 8);
}

std::uint32_t Swapped32(std::uint32_t value) {
  swap_element_bytes(&value, 4, 1);
  return value;
}

/// A count from the stream whose entries take at least `bytes_each` bytes.
std::uint32_t CheckedCount(ZbfStream& in, std::int64_t count, std::uint64_t bytes_each) {
  // Keeps the count within a signed 32-bit integer and refuses negative ones. Require is then
  // asked for the bytes before a caller loops or allocates by the count: 1000 entries of 16 bytes
  // need 16000.
  if (count < 0 || count > 0x7fffffff) throw ZbfFailure{};
  in.Require(static_cast<std::uint64_t>(count) * bytes_each);
  return static_cast<std::uint32_t>(count);
}

/// One pass over a stream.
class Pass {
 public:
  Pass(VectorFileControl& control, ZbfStream& in, bool opening)
      : control_(control), in_(in), opening_(opening), map_(&control) {}

  /// The opening pass from its header to the end. A program asked for timing output starts its
  /// stream with "TIMING".
  int Open(bool timing) {
    // Answers 0 when the contents, or an error message in their place, have been read, 1 when the
    // source is refused and -2 when the pass has to be run again.
    if (timing) {
      char prefix[6];
      in_.ReadZbfExact(prefix, 1, sizeof prefix);
      if (std::string_view(prefix, sizeof prefix) != "TIMING") return 1;
      PrintReaderTimingLine(GetReaderLogFile(), "Start Reader Execution",
                            IdentificationStopwatch());
    }
    if (const int code = ReadHeader(); code >= 0) return code;
    ReadRecords();
    ReadContentsHead();
    // Set when the wanted subcase does not exist. ReadContentsHead has then stopped before the
    // data types, so nothing behind it can be read in this pass.
    if (restart_) return -2;
    for (std::uint32_t t = 0; t < dataTypeCount_; ++t) ReadDataType(t);
    // Needs the final pointCount_, which the value blocks may still raise while the data types are
    // read.
    AppendSecondaryAbscissa();
    if (version_ >= 3.2) ReadAbsentChannels(true);
    if (fixedStride_ && std::any_of(control_.dataTypeNames.begin(), control_.dataTypeNames.end(),
                                    [](const ShortString& name) { return name.view() == "Unit"; })) {
      data_->ClearUnits();
    }
    if (version_ < 3.0 && !oldMessage_.empty()) ReportWarning(oldMessage_);
    return 0;
  }

  /// The data pass from its header to the values of the marked channels.
  int Read() {
    if (const int code = ReadHeader(); code >= 0) return code;
    ReadRecords();
    ReadContentsHead();
    const std::uint32_t count = control_.GetNumDataTypes();
    // The control object can list one data type more than the stream, the index abscissa that
    // AppendSecondaryAbscissa adds at the end; it has no block of its own to read.
    for (std::uint32_t t = 0; t < count && t < data_->dataTypes.size(); ++t) {
      // An abort seen between data types ends the pass normally with what is stored so far, while
      // one seen inside a data type is thrown as a failure.
      if (data_->abortRequested) break;
      if (in_.is_pipe()) {
        // A program sends every data type, with the entries asked for in its checklist.
        if (t >= dataTypeCount_) break;
      } else {
        // In a file a data type without marks is not read at all; the next one is reached by its
        // noted position.
        if (!control_.HasMarks(t) || data_->dataTypes[t].position < 0) continue;
        in_.Seek(data_->dataTypes[t].position);
      }
      ReadDataType(t);
      if (IsReaderProgressEnabled()) {
        ReportProgress("Reading ZBF data", static_cast<int>(t * 100 / std::max(count, 1u)));
      }
    }
    // Has to follow the data types: sparse values are appended to the vectors that ReadValueBlock
    // creates, and that method would replace what was appended before it.
    if (!in_.is_pipe() && fixedStride_ && sparsePosition_ >= 0) ReadSparseValues();
    // The list is read off the pipe here but not recorded again, as the opening pass has already
    // done that.
    if (in_.is_pipe() && version_ >= 3.2 && version_ < 10) ReadAbsentChannels(false);
    return 0;
  }

  bool restart() const { return restart_; }

 private:
  /// −1 to go on; otherwise the pass's answer.
  int ReadHeader() {
    // The head is 64 bytes: 23 for the fixed text, 7 for the kind and the rest for the status,
    // which is a version number or begins with FAILED or ERROR.
    char head[kHeadSize];
    in_.ReadZbfExact(head, 1, sizeof head);
    const std::string_view text(head, sizeof head);
    if (text.substr(0, kHeadText.size()) != kHeadText) return 1;
    const std::string_view kind = text.substr(23, 7);
    if (kind != "READER " && kind != "HEADER ") return 1;
    // A "HEADER " stream is read by the same steps but has no value blocks, which ReadRequest must
    // know to stay in step.
    carriesValues_ = kind == "READER ";
    const std::string_view status = text.substr(30);
    if (opening_) control_.readerKind = ReaderKind::kStream;
    if (status.starts_with("FAILED")) return 1;
    if (status.starts_with("ERROR")) {
      // A text of 256 bytes follows the head. Once it is reported the pass answers 0 instead of
      // refusing the source, and no contents are read.
      char message[256];
      in_.ReadZbfExact(message, 1, sizeof message);
      ReportError(std::string(message, strnlen(message, sizeof message)));
      if (opening_ && control_.externalReader.find("wqnastran_pch_combined.exe") !=
                          std::string::npos) {
        control_.flags |= 2u;
      }
      return 0;
    }
    version_ = LeadingNumber(std::string(status));
    in_.version = version_;
    if (opening_) {
      // Set up before the version is judged, so formatVersion holds the version of a refused
      // stream too. The raw pointer stays usable because ownership moves to the control object.
      auto data = std::make_unique<ZBFReaderPrivateDatatype>(&control_, control_.externalReader);
      data_ = data.get();
      control_.SetReaderData(std::move(data));
      control_.SetReaderQueries(std::make_unique<ZbfQueries>(control_));
      data_->formatVersion = version_;
      data_->targetVersion = GetReaderTargetVersion();
      if (version_ < 2.0 || version_ > 14.0) return 1;
    } else {
      data_ = dynamic_cast<ZBFReaderPrivateDatatype*>(control_.GetReaderData());
      // The table of contents was read by the rules of the earlier version, so a stream that now
      // gives another one cannot be matched to it.
      if (data_ == nullptr || version_ != data_->formatVersion) return 1;
    }
    return -1;
  }

  void CheckMagic() {
    // Finds the byte order from a 16-bit mark whose low four bits may be anything. The bytes D7 C5
    // read as C5D7 on a little-endian machine and fail the first test; turned round they give D7C5
    // and pass, and in_.swap stays set for the rest of the stream.
    std::uint16_t magic = static_cast<std::uint16_t>(in_.ReadZbfInt16());
    if ((magic & 0xFFF0) == 0xD7C0) return;
    const std::uint16_t as_read = magic;
    in_.swap = true;
    magic = Swapped16(magic);
    if ((magic & 0xFFF0) == 0xD7C0) return;
    char hex[8];
    const auto end = std::to_chars(hex, hex + sizeof hex, as_read, 16).ptr;
    ReportMessage("bad magic number " + std::string(hex, end) + " in ZBF file");
    throw ZbfFailure{};
  }

  void ReadRecords() {
    if (version_ < 3.0) {
      // Formats before 3.0 have one fixed text instead of tagged records. It is held back here,
      // and Open reports it once the contents are read without failure.
      oldMessage_ = OldName(in_);
      return;
    }
    if (version_ >= 9.0) {
      // This word stands before the magic number, so its byte order is still unknown and is judged
      // by size: valid words run from 0 to 9, and a 6 in the other order reads as 0x06000000 and
      // is turned back. Setting in_.swap is left to CheckMagic.
      std::uint32_t word = in_.ReadZbfUInt32();
      if (word > 9) word = Swapped32(word);
      if (word > 9) throw ZbfFailure{};
      in_.compression = word;
    }
    if (version_ > 3.0) CheckMagic();
    while (true) {
      // Tagged records may come in any order and number until BNRY, behind which the contents
      // begin. An unknown tag gives no length to skip by, so it ends the pass.
      char tag[4];
      in_.ReadZbfExact(tag, 1, sizeof tag);
      const std::string_view name(tag, sizeof tag);
      if (name == "BNRY") {
        if (version_ > 3.0 && version_ < 3.01) CheckMagic();
        if (in_.AtEnd()) throw ZbfFailure{};
        return;
      }
      if (name == "WARN" || name == "MESS") {
        const std::string text = in_.ReadZbfString();
        if (text.empty()) throw ZbfFailure{};
        if (name == "WARN") {
          ReportWarning(text);
        } else {
          ReportMessage(text);
        }
      } else if (name == "NOTE") {
        const std::string text = in_.ReadZbfString();
        // The data pass repeats warnings and messages but neither annotations nor the storing of
        // VALS entries.
        if (opening_) ReportAnnotation("file annotation:\n" + text);
      } else if (name == "VALS") {
        ReadChannelValueList(true, opening_);
      } else {
        throw ZbfFailure{};
      }
    }
  }

  void ReadChannelValueList(bool detect_byte_order, bool store) {
    std::uint32_t count = in_.ReadZbfUInt32();
    // Format 3.0 has no magic number before its VALS record, so the count itself shows the byte
    // order: a 3 in the other order reads as 50331648, and 65536 or more is taken as swapped.
    if (detect_byte_order && count >= 65536) {
      in_.swap = true;
      count = Swapped32(count);
    }
    // An entry has at least three 32-bit numbers and two strings, the strings counted at 2 bytes
    // each, so 16 bytes.
    count = CheckedCount(in_, count, 12 + 2 * 2);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::int32_t dt = in_.ReadZbfInt32();
      const std::int32_t req = in_.ReadZbfInt32();
      const std::int32_t comp = in_.ReadZbfInt32();
      const std::string name = in_.ReadZbfString();
      std::string label;
      std::int32_t kind = 0;
      if (version_ >= 3.2) {
        label = in_.ReadZbfString();
        kind = in_.ReadZbfInt32();
      }
      const std::string value = in_.ReadZbfString();
      if (store) {
        ChannelKey key;
        key.data_type = static_cast<std::int16_t>(dt);
        key.request = req;
        key.component = comp;
        data_->SetChannelValue(key, name.c_str(), label.c_str(), value.c_str(), kind);
      }
    }
  }

  void ReadAliases(const std::function<void(const std::string&)>& add) {
    // The data pass still reads each alias to reach what follows, but `add` is called only in the
    // opening pass and not for an empty text.
    const std::uint32_t count = CheckedCount(in_, in_.ReadZbfInt32(), 2);
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::string& alias = in_.ReadZbfString();
      if (opening_ && !alias.empty()) add(alias);
    }
  }

  std::string ReadText() { return version_ < 3.0 ? OldName(in_) : in_.ReadZbfString(); }

  void ReadContentsHead() {
    if (version_ >= 10) {
      const std::int32_t width = in_.ReadZbfInt32();
      const std::string solver = in_.ReadZbfString();
      if (opening_) {
        control_.SetValuePrecision(static_cast<std::uint32_t>(width));
        // Only 4 and 8 are taken over, since ReadSparseValues relies on this width and reads 8
        // bytes for everything but 4.
        if (width == 4 || width == 8) data_->defaultValueWidth = static_cast<std::uint32_t>(width);
        if (solver != "Unknown") control_.solverName = solver;
      }
      // Has to be known before ReadSubcases, which reads a further position for such a stream, and
      // before the value blocks, whose size it fixes.
      if (version_ >= 11.1) fixedStride_ = in_.ReadZbfByte() != 0;
    }
    if (version_ >= 7) ReadSubcases();
    if (restart_) return;
    // In a file this list lies behind the seek to the chosen subcase. Unlike the VALS record it is
    // stored by both passes.
    if (version_ >= 7) ReadChannelValueList(false, true);
    if (version_ >= 8.01) {
      const std::string name = in_.ReadZbfString();
      if (opening_ && !name.empty()) control_.abscissaLabel.Assign(name.c_str());
    }
    if (version_ >= 8.02) {
      // The index abscissa is filled up to this count, so a file must be able to hold as many
      // values in one channel; a program's stream says what it will send.
      pointCount_ = in_.ReadZbfInt32();
      if (pointCount_ > 0) in_.CheckBlockFits(static_cast<std::uint64_t>(pointCount_));
    }
    if (version_ >= 8.1) {
      const double reader_version = in_.ReadZbfDouble();
      if (opening_) control_.readerVersion = reader_version;
    }
    if (version_ >= 11.02) {
      for (const char* word : {"node", "mass", "line", "shell", "solid"}) {
        // Each entry is a 32-bit id and a string, so at least 6 bytes.
        const std::uint32_t count = CheckedCount(in_, in_.ReadZbfUInt32(), 6);
        for (std::uint32_t i = 0; i < count; ++i) {
          const auto id = static_cast<std::uint32_t>(in_.ReadZbfInt32());
          const std::string& name = in_.ReadZbfString();
          data_->AddEntityName(word, id, name.c_str());
        }
      }
    }
    if (version_ >= 11.3 && in_.is_pipe()) {
      const std::uint32_t count = CheckedCount(in_, in_.ReadZbfUInt32(), 2);
      std::vector<std::string> texts;
      for (std::uint32_t i = 0; i < count; ++i) texts.push_back(in_.ReadZbfString());
      if (opening_ && !texts.empty()) data_->stringList = std::move(texts);
    }
    std::int32_t count = in_.ReadZbfInt32();
    // Formats before 3.0 have no magic number, so this count shows the byte order. A valid count
    // is at most kMaxDataTypes, while a 5 in the other order reads as 83886080.
    if (version_ < 3.0 && static_cast<std::uint32_t>(count) >= 65536) {
      in_.swap = true;
      count = static_cast<std::int32_t>(Swapped32(static_cast<std::uint32_t>(count)));
    }
    if (count < 0 || count > kMaxDataTypes) throw ZbfFailure{};
    in_.ReadZbfInt32();
    dataTypeCount_ = static_cast<std::uint32_t>(count);
    // A smaller count is allowed, because the table can hold the added index abscissa on top of
    // the stream's own data types.
    if (!opening_ && dataTypeCount_ > data_->dataTypes.size()) throw ZbfFailure{};  // changed
    if (opening_) {
      // All these tables get the same length, since one data type index serves them all;
      // ReadDataType and ReadRequest fill them by that index.
      control_.dataTypeCount = count;
      control_.dataTypeNames.assign(dataTypeCount_, ShortString());
      control_.dataTypeAliases.assign(dataTypeCount_, ShortString());
      control_.requestNames.assign(dataTypeCount_, {});
      control_.requestAliases.assign(dataTypeCount_, {});
      control_.componentNames.assign(dataTypeCount_, {});
      control_.componentAliases.assign(dataTypeCount_, {});
      control_.requestCounts.assign(dataTypeCount_, 0);
      control_.componentCounts.assign(dataTypeCount_, 0);
      data_->dataTypes.assign(dataTypeCount_, {});
    }
  }

  void ReadSubcases() {
    const std::uint32_t count = CheckedCount(in_, in_.ReadZbfInt32(), 2);
    if (count == 0) {
      // Without subcases, format 11.1 with a fixed stride gives the subcase text here, and 11.2
      // onwards gives auxText. The test for equality works because parsing "11.1" yields the same
      // double as the literal.
      if (fixedStride_ && version_ == 11.1) {
        const std::string text = in_.ReadZbfString();
        if (opening_) control_.subcaseText = text;
      } else if (version_ >= 11.2) {
        const std::string text = in_.ReadZbfString();
        if (opening_ && !text.empty()) control_.auxText = text;
      }
    } else {
      for (std::uint32_t s = 0; s < count; ++s) {
        std::string name = in_.ReadZbfString();
        // Unnamed subcases are numbered from 1, so the one at index 0 becomes "Subcase 1".
        if (name.empty()) name = "Subcase " + std::to_string(s + 1);
        if (opening_) control_.subcaseNames.emplace_back(name);
        if (version_ >= 10.01) {
          ReadAliases([&](const std::string& alias) { data_->AddSubcaseAlias(s, alias.c_str()); });
        }
        if (version_ >= 14.0) {
          const auto id = static_cast<std::uint32_t>(in_.ReadZbfInt32());
          if (opening_) control_.subcaseIds.push_back(id);
        }
      }
      std::vector<std::int64_t> positions;
      if (!in_.is_pipe()) {
        for (std::uint32_t s = 0; s < count; ++s) {
          // From format 10 a position has 64 bits, low half first: low 16 and high 1 give
          // 4294967312. Older files have the low half alone.
          const auto low = static_cast<std::uint32_t>(in_.ReadZbfInt32());
          const auto high =
              version_ >= 10 ? static_cast<std::uint32_t>(in_.ReadZbfInt32()) : 0u;
          positions.push_back(static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 |
                                                        low));
        }
      }
      if (version_ >= 11.01) {
        const std::string text = in_.ReadZbfString();
        if (opening_ && !text.empty()) control_.subcaseText = text;
      }
      if (version_ >= 11.2) {
        const std::string text = in_.ReadZbfString();
        if (opening_ && !text.empty()) control_.auxText = text;
      }
      if (control_.GetSubcaseIndex() >= count) {
        // A subcase beyond the file's: the whole pass again for the first.
        control_.SetSubcaseIndex(0);
        restart_ = true;
        return;
      }
      // Each subcase has its own contents in a file, so reading goes on at the chosen one's. A
      // pipe has no positions and simply continues.
      if (!positions.empty()) in_.Seek(positions[control_.GetSubcaseIndex()]);
    }
    if (version_ >= 11.1 && fixedStride_) {
      // Read behind the seek, so in a file with subcases the position is the chosen subcase's own.
      const auto low = static_cast<std::uint32_t>(in_.ReadZbfInt32());
      const auto high = static_cast<std::uint32_t>(in_.ReadZbfInt32());
      sparsePosition_ = static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
    }
  }

  void ReadDataType(std::uint32_t t) {
    ZbfDataTypeFacts& facts = data_->dataTypes[t];
    // Taken before the name, since the data pass seeks here and runs this same method from its
    // first field.
    if (opening_ && !in_.is_pipe()) facts.position = in_.Tell();
    const std::string name = ReadText();
    std::string alternative;
    if (version_ >= 3.0) alternative = in_.ReadZbfString();
    if (version_ >= 5.01) {
      const std::string text = in_.ReadZbfString();
      if (opening_) facts.text = text;
    }
    if (version_ >= 8) {
      ReadAliases([&](const std::string& alias) { data_->AddDataTypeAlias(t, alias.c_str()); });
    }
    bool request_independent = false;
    if (version_ >= 10) {
      const std::string entity_name = in_.ReadZbfString();
      const std::string entity_code = in_.ReadZbfString();
      if (opening_) {
        if (!EqualsIgnoringCase(entity_name, "unknown")) facts.entityName = entity_name;
        if (!EqualsIgnoringCase(entity_code, "unknown")) facts.entityCode = entity_code;
      }
      if (version_ >= 11) {
        const std::string unit_type = in_.ReadZbfString();
        const std::string unit = in_.ReadZbfString();
        if (opening_ && !unit_type.empty()) data_->SetDataTypeUnitType(t, unit_type.c_str());
        if (opening_ && !unit.empty()) data_->SetDataTypeUnit(t, unit.c_str());
      }
      const bool long_prefix = in_.ReadZbfInt32() != 0;
      request_independent = in_.ReadZbfInt32() != 0;
      if (opening_) facts.longPrefix = long_prefix;
    }
    const std::int32_t role = in_.ReadZbfInt32();
    if (opening_) {
      control_.dataTypeNames[t].Assign(name.c_str());
      control_.dataTypeAliases[t].Assign(alternative.c_str());
      if (request_independent) map_.SetRequestIndependent(t, true);
      // Role 1 or 2 settles the abscissa or the index outright. With role 0 the name is compared
      // with abscissaLabel, then with secondaryAbscissaName, and only while none is set, so the
      // first match stays unless a later role 1 or 2 replaces it.
      if (role == 1 || (role == 0 && control_.abscissaDataType == kNoIndex &&
                        name == control_.abscissaLabel.view())) {
        control_.abscissaDataType = t;
        control_.abscissaLabel.Assign(name.c_str());
      } else if (role == 2 || (role == 0 && control_.indexDataType == kNoIndex &&
                               !data_->secondaryAbscissaName.empty() &&
                               name == data_->secondaryAbscissaName)) {
        control_.indexDataType = t;
        data_->secondaryAbscissaName = name;
      }
    }
    const std::uint32_t requests =
        CheckedCount(in_, in_.ReadZbfInt32(), version_ < 3.0 ? kOldNameSize : 2);
    const std::uint32_t components = CheckedCount(in_, in_.ReadZbfInt32(), 0);
    // Requests then come with a number in place of a name: the numbers go to requestIds, and
    // requestNames stays empty for this data type.
    const bool by_id = version_ >= 10 && in_.ReadZbfInt32() != 0;
    // Every channel takes a byte at least (a link code), before 8 three strings. Without requests
    // nothing follows for the components, and their count alone must still fit the file.
    in_.Require(static_cast<std::uint64_t>(std::max<std::uint32_t>(requests, 1)) * components *
                (version_ >= 8 ? 1 : 6));
    if (opening_) {
      control_.requestCounts[t] = requests;
      control_.componentCounts[t] = components;
      control_.componentNames[t].assign(components, ShortString());
      control_.componentAliases[t].assign(components, ShortString());
      facts.referenceTexts.assign(components, std::string());
      if (!by_id) control_.requestNames[t].reserve(requests);
      control_.requestAliases[t].reserve(requests);
      facts.requestNotes.reserve(requests);
    } else if (control_.requestCounts[t] != requests || control_.componentCounts[t] != components) {
      throw ZbfFailure{};  // the file changed under the reader
    }
    for (std::uint32_t r = 0; r < requests; ++r) {
      if (data_->abortRequested) throw ZbfFailure{};
      // The program leaves out requests that the checklist did not ask for, so there is nothing to
      // read for them. In a file they are present and must be read through.
      if (!opening_ && in_.is_pipe() && !control_.IsRequestMarked(t, r)) continue;
      ReadRequest(t, r, by_id, components);
    }
  }

  void ReadRequest(std::uint32_t t, std::uint32_t r, bool by_id, std::uint32_t components) {
    ZbfDataTypeFacts& facts = data_->dataTypes[t];
    if (version_ < 3.0) {
      const std::string name = OldName(in_);
      if (opening_) control_.requestNames[t].emplace_back(name);
    } else {
      if (by_id) {
        const auto id = static_cast<std::uint32_t>(in_.ReadZbfInt32());
        if (opening_) facts.requestIds.push_back(id);
      } else {
        const std::string& name = in_.ReadZbfString();
        if (opening_) control_.requestNames[t].emplace_back(name);
      }
      const std::string first = in_.ReadZbfString();
      const std::string& second = in_.ReadZbfString();
      if (opening_) {
        control_.requestAliases[t].emplace_back(first);
        facts.requestNotes.emplace_back(second);
      }
      if (version_ >= 8) {
        ReadAliases(
            [&](const std::string& alias) { data_->AddRequestAlias(t, r, alias.c_str()); });
      }
    }
    // From 11.03 the strings and aliases of a component stand only with request 0. Before that
    // every request repeats them; the name is kept from request 0, and of the alternatives and
    // references the first that is not empty.
    const bool names_once = version_ >= 11.03;
    for (std::uint32_t c = 0; c < components; ++c) {
      // From format 10 the checklist asks by component, so unmarked ones are absent from the pipe.
      // Before 10 it asks by request, and every component of a marked request is read.
      if (!opening_ && in_.is_pipe() && version_ >= 10 && !control_.IsMarked(t, r, c)) continue;
      if (version_ < 3.0) {
        const std::string name = OldName(in_);
        if (opening_ && r == 0) control_.componentNames[t][c].Assign(name.c_str());
      } else if (!names_once || r == 0) {
        const std::string name = in_.ReadZbfString();
        const std::string alternative = in_.ReadZbfString();
        const std::string& reference = in_.ReadZbfString();
        if (opening_) {
          if (r == 0) control_.componentNames[t][c].Assign(name.c_str());
          if (!alternative.empty() && control_.componentAliases[t][c].empty()) {
            control_.componentAliases[t][c].Assign(alternative.c_str());
          }
          if (!reference.empty() && facts.referenceTexts[c].empty()) {
            facts.referenceTexts[c] = reference;
          }
        }
      }
      if (version_ >= 8 && (!names_once || r == 0)) {
        ReadAliases(
            [&](const std::string& alias) { data_->AddComponentAlias(t, c, alias.c_str()); });
      }
      if (version_ >= 8) ReadLink(t, r, c);
      // Once a component has a reference text, no value block is expected for it. In the data pass
      // the texts kept by the opening pass already apply.
      if (!facts.referenceTexts[c].empty() || !carriesValues_) continue;
      // The opening pass keeps values only when they come through a pipe; in a file it steps over
      // the blocks and leaves them to the data pass.
      const bool store = opening_ ? in_.is_pipe() : control_.IsMarked(t, r, c);
      const std::int32_t count = ReadValueBlock(t, r, c, store);
      // With a fixed stride pointCount_ sets the size of each block, so it must stay as the
      // contents gave it. Otherwise it grows to the longest channel.
      if (!fixedStride_) pointCount_ = std::max(pointCount_, count);
      if (!opening_ && store) ExtendSecondaryAbscissa(static_cast<std::uint32_t>(count));
    }
  }

  void ReadLink(std::uint32_t t, std::uint32_t r, std::uint32_t c) {
    // The code says how much of the abscissa's address is given: 0 nothing, 1 the component, 2
    // request and component, above 2 the data type as well. What is missing is the channel's own,
    // so code 1 with component 0 links channel (2, 5, 3) to (2, 5, 0).
    const std::uint8_t code = in_.ReadZbfByte();
    std::int32_t adt = -1, areq = -1, acomp = -1;
    if (code > 2) adt = in_.ReadZbfInt32();
    if (code > 1) areq = in_.ReadZbfInt32();
    if (code != 0) acomp = in_.ReadZbfInt32();
    if (!opening_ || acomp == -1) return;
    map_.MapToAbscissa(t, r, c, adt == -1 ? t : static_cast<std::uint32_t>(adt),
                       areq == -1 ? r : static_cast<std::uint32_t>(areq),
                       static_cast<std::uint32_t>(acomp));
  }

  /// The value block of one channel; stores it when asked. Answers the count kept.
  std::int32_t ReadValueBlock(std::uint32_t t, std::uint32_t r, std::uint32_t c, bool store) {
    const std::int32_t count = in_.ReadZbfInt32();
    if (count < 0) throw ZbfFailure{};
    // Formats before 3.0 give neither width nor kind; their values are read as 8-byte floating
    // point.
    std::int32_t width = 8;
    bool floats = true;
    if (version_ >= 3.0) {
      width = in_.ReadZbfInt32();
      floats = in_.ReadZbfInt32() != 0;
    }
    const ValueBlockReader reader = FindValueBlockReader(width, floats);
    if (reader == nullptr) throw ZbfFailure{};
    const auto bytes = static_cast<std::uint64_t>(width);
    // With a fixed stride each block takes pointCount_ + 1 slots however few are used. For 100
    // points of 4 bytes that is 404 bytes, and a channel with 30 values leaves 71 slots, 284
    // bytes, to skip after reading.
    const std::uint64_t slots = static_cast<std::uint64_t>(std::max(pointCount_, 0)) + 1;
    // Also keeps the subtraction of count from slots further down from wrapping round to a huge
    // skip.
    if (fixedStride_ && static_cast<std::uint64_t>(count) > slots) throw ZbfFailure{};
    // An unwanted block is still consumed, so that the next read starts behind it. The count
    // returned is then the stream's own, not cut by the read window.
    if (!store) {
      if (version_ < 3.0) {
        in_.SkipBytes(static_cast<std::uint64_t>(count) * 8);
      } else if (fixedStride_) {
        in_.SkipBytes(slots * bytes);
      } else {
        in_.SkipValueBlock(static_cast<std::uint64_t>(count) * bytes);
      }
      return count;
    }
    DataVector* vector = control_.GetOrCreateDataVector(t, r, c, 8);
    if (vector == nullptr) throw ZbfFailure{};
    if (const NameList& names = control_.requestAliases[t]; r < names.size() && !names[r].empty()) {
      vector->SetName(names[r].c_str());
    }
    if (count > 0) {
      if (!reader(*vector, in_, count)) throw ZbfFailure{};
    } else {
      vector->Resize(0, 0.0);
    }
    if (fixedStride_) in_.SkipBytes((slots - static_cast<std::uint64_t>(count)) * bytes);
    const std::int32_t kept = Thin(*vector, count);
    // Comes after Thin, which works in place and would otherwise cut a vector that other channels
    // share. `vector` is not to be used after the exchange, as the channel then holds another one.
    if (control_.IsAbscissaChannel(t, r, c)) {
      if (std::shared_ptr<DataVector> shared = map_.FindShareableVector(vector);
          shared && shared.get() != vector) {
        map_.StoreChannel(t, r, c, std::move(shared));
      }
    }
    return kept;
  }

  /// Keeps the values inside the control object's read window.
  std::int32_t Thin(DataVector& vector, std::int32_t count) {
    const std::uint32_t first = control_.firstStep;
    // A step of 0 counts as 1; the division below would fail on it.
    const std::uint32_t step = std::max(control_.stepIncrement, 1u);
    // An empty channel leaves here, because count - 1 would turn into the largest unsigned number
    // in the next line.
    if (count <= 0) return count;
    const std::uint32_t end = std::min<std::uint32_t>(control_.lastStep, count - 1);
    if (first > end) {
      vector.Resize(0, 0.0);
      return 0;
    }
    // With 10 values, firstStep 2, stepIncrement 3 and lastStep 100, `end` is 9 and (9 - 2) / 3 +
    // 1 gives 3 kept values, those at 2, 5 and 8.
    const std::uint32_t kept = (end - first) / step + 1;
    if (static_cast<std::uint32_t>(count) <= kept) return count;
    std::uint32_t out = 0;
    if (std::vector<double>* d = vector.doubles()) {
      // Moves values towards the front of the same vector. `out` never runs ahead of `i`, so no
      // value is overwritten before it is read.
      for (std::uint32_t i = first; i <= end; i += step) (*d)[out++] = (*d)[i];
    } else if (std::vector<float>* f = vector.floats()) {
      for (std::uint32_t i = first; i <= end; i += step) (*f)[out++] = (*f)[i];
    }
    vector.Resize(kept, 0.0);
    return static_cast<std::int32_t>(kept);
  }

  void AppendSecondaryAbscissa() {
    // The added data type has one request and one component, holding 0, 1, 2 and so on up to
    // pointCount_ - 1. It is left out when a data type already has that name, whatever the case of
    // its letters.
    if (IsReadingFurtherPart() || version_ < 8.02) return;
    const std::string& name = data_->secondaryAbscissaName;
    for (std::uint32_t t = 0; t < dataTypeCount_; ++t) {
      if (EqualsIgnoringCase(control_.dataTypeNames[t].view(), name)) return;
    }
    const std::uint32_t t = dataTypeCount_;
    // Every table has to grow by one entry together, or index t would lie outside some of them.
    control_.dataTypeNames.emplace_back(name);
    control_.dataTypeAliases.emplace_back();
    control_.requestNames.push_back({ShortString(name)});
    control_.requestAliases.push_back({ShortString()});
    control_.componentNames.push_back({ShortString(name)});
    control_.componentAliases.push_back({ShortString()});
    control_.requestCounts.push_back(1);
    control_.componentCounts.push_back(1);
    control_.dataTypeCount = static_cast<std::int32_t>(t + 1);
    control_.indexDataType = t;
    data_->dataTypes.emplace_back();
    data_->dataTypes.back().referenceTexts.assign(1, std::string());
    if (DataVector* vector = control_.GetOrCreateDataVector(t, 0, 0, 8)) {
      vector->Resize(0, 0.0);
      for (std::int32_t i = 0; i < pointCount_; ++i) vector->Append(i);
    }
  }

  void ExtendSecondaryAbscissa(std::uint32_t count) {
    if (control_.indexDataType == kNoIndex) return;
    DataVector* vector = control_.GetDataVector(control_.indexDataType, 0, 0);
    if (vector == nullptr) return;
    // Each value equals its index, so a longer channel just continues the row: with 3 entries and
    // a count of 5, the values 3 and 4 are added. A shorter channel changes nothing.
    for (std::uint64_t i = vector->Size(); i < count; ++i) vector->Append(static_cast<double>(i));
  }

  void ReadAbsentChannels(bool record) {
    const std::uint32_t count = CheckedCount(in_, in_.ReadZbfUInt32(), 12);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::int32_t dt = 0, req = 0, comp = 0;
      // From format 10 an entry is a packed 12-byte record: a 16-bit data type at 0, two bytes
      // passed over, then request at 4 and component at 8. The swap is done field by field because
      // the widths differ. Older entries are three 32-bit numbers, also 12 bytes.
      if (version_ >= 10) {
        unsigned char entry[12];
        in_.ReadZbfPacked(entry, 12, 1);
        std::int16_t dt16 = 0;
        std::memcpy(&dt16, entry, 2);
        std::memcpy(&req, entry + 4, 4);
        std::memcpy(&comp, entry + 8, 4);
        if (in_.swap) {
          swap_element_bytes(&dt16, 2, 1);
          swap_element_bytes(&req, 4, 1);
          swap_element_bytes(&comp, 4, 1);
        }
        dt = dt16;
      } else {
        dt = in_.ReadZbfInt32();
        req = in_.ReadZbfInt32();
        comp = in_.ReadZbfInt32();
      }
      // Entries are skipped only after they have been read, so the stream ends up behind the list
      // in either case.
      if (!record || dt < 0 || req < 0 || comp < 0) continue;
      if (control_.IsValidChannel(static_cast<std::uint32_t>(dt), static_cast<std::uint32_t>(req),
                                  static_cast<std::uint32_t>(comp))) {
        control_.emptyChannels.insert(ChannelKey(static_cast<std::uint32_t>(dt),
                                                 static_cast<std::uint32_t>(req),
                                                 static_cast<std::uint32_t>(comp)));
      }
    }
  }

  void ReadSparseValues() {
    const std::int64_t back = in_.Tell();
    in_.Seek(sparsePosition_);
    // Channels are coded as steps from the one before. From this start code 1 gives (0, 0, 0),
    // then 4 gives (0, 0, 1) and 2 gives (0, 1, 0), each followed by its value; code 0 ends the
    // list.
    std::int32_t dt = -1, req = -1, comp = -1;
    const std::uint32_t width = data_->defaultValueWidth;
    while (true) {
      const std::uint8_t code = in_.ReadZbfByte();
      if (code == 0) break;
      if (code == 1) {
        ++dt;
        req = comp = 0;
      } else if (code == 2) {
        ++req;
        comp = 0;
      } else if (code == 4) {
        ++comp;
      }
      // The bits 8, 16 and 32 give a part of the address outright, in this order, and parts
      // without their bit keep their value. Code 56 gives all three.
      if (code & 8) dt = in_.ReadZbfInt16();
      if (code & 16) req = in_.ReadZbfInt32();
      if (code & 32) comp = in_.ReadZbfInt16();
      if (dt < 0 || req < 0 || comp < 0 ||
          !control_.IsValidChannel(static_cast<std::uint32_t>(dt), static_cast<std::uint32_t>(req),
                                   static_cast<std::uint32_t>(comp))) {
        continue;
      }
      double value = 0.0;
      if (width == 4) {
        float f = 0;
        in_.ReadZbfPacked(&f, 4, 1);
        if (in_.swap) swap_element_bytes(&f, 4, 1);
        value = f;
      } else {
        in_.ReadZbfPacked(&value, 8, 1);
        if (in_.swap) swap_element_bytes(&value, 8, 1);
      }
      const auto t = static_cast<std::uint32_t>(dt), r = static_cast<std::uint32_t>(req),
                 c = static_cast<std::uint32_t>(comp);
      // Tested only after the value is read, so that the next byte is a code again.
      if (!control_.IsMarked(t, r, c)) continue;
      if (DataVector* vector = control_.GetDataVector(t, r, c)) vector->Append(value);
    }
    in_.Seek(back);
  }

  VectorFileControl& control_;
  ZbfStream& in_;
  bool opening_;
  AbscissaMapWriter map_;
  // Owned by the control object; null until ReadHeader has attached or fetched it.
  ZBFReaderPrivateDatatype* data_ = nullptr;
  double version_ = 0.0;
  bool carriesValues_ = true;
  bool fixedStride_ = false;
  bool restart_ = false;
  // From 8.02 the count given in the contents, raised by longer channels unless the stride is
  // fixed. It becomes the length of the added index abscissa.
  std::int32_t pointCount_ = 0;
  // Stays -1 unless ReadSubcases finds a position, and Read then leaves out the sparse values.
  std::int64_t sparsePosition_ = -1;
  // The stream's own count, without the added index abscissa.
  std::uint32_t dataTypeCount_ = 0;
  std::string oldMessage_;
};

}  // namespace

std::string WhyZbfHeadIsRefused(std::string_view head) {
  // Goes through the head as ReadHeader does, so the two have to be changed together. The length
  // comes first because the slices at 23 and 30 rely on 64 bytes.
  if (head.size() < kHeadSize) return Printf("it ends inside its head of %zu bytes", kHeadSize);
  if (!head.starts_with(kHeadText)) {
    return "its head does not begin \"" + std::string(kHeadText) + "\"";
  }
  const std::string_view kind = head.substr(23, 7);
  if (kind != "READER " && kind != "HEADER ") {
    return "its head gives the kind \"" + std::string(TrimRight(kind)) +
           "\", neither READER nor HEADER";
  }
  const std::string_view status = head.substr(30, kHeadSize - 30);
  if (status.starts_with("FAILED")) return "its head says that the program that wrote it failed";
  const double version = LeadingNumber(status);
  // A status without a leading number gives 0 and so ends here as well.
  if (version < 2.0 || version > 14.0) {
    return Printf("its version %g is none that is read (2 to 14)", version);
  }
  return "it is cut short or damaged behind its head";
}

int RunOpeningPass(VectorFileControl& control, ZbfStream& in, bool timing, bool* restart) {
  Pass pass(control, in, true);
  // `restart` is set on both ways out, so the caller can read it even when the pass ends in an
  // exception.
  try {
    const int code = pass.Open(timing);
    *restart = pass.restart();
    return code;
  } catch (...) {
    *restart = pass.restart();
    throw;
  }
}

int RunDataPass(VectorFileControl& control, ZbfStream& in) {
  // Works on the reader data that an opening pass left on the same control object; without them
  // ReadHeader answers 1. Exceptions go through to the caller.
  Pass pass(control, in, false);
  return pass.Read();
}

}  // namespace quarion::results

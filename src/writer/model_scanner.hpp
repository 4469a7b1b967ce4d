#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "writer/writer_model.hpp"

namespace quarion {

/// One file of a written deck.
struct ScannedFile {
  enum class State { kWritable = 0, kReadOnly = 2 };

  /// How an included file is placed in its parent. Kind 0 leaves it as it is.
  struct Transform {
    int kind = 0;
    std::array<int, 2> codes = {};
    std::array<int, 6> ids = {};
    double scale = 0;
    std::vector<std::array<double, 3>> vectors = {};
  };
  struct Details {
    std::array<std::uint32_t, 8> id_offsets = {};
    std::array<double, 3> values = {};
    std::string text = {};
    std::array<std::uint32_t, 2> codes = {};
  };

  std::string name = {};
  std::string path = {};
  State state = State::kWritable;
  std::array<std::uint32_t, 3> values = {};
  bool flag_a = false;
  bool flag_b = false;
  Transform transform = {};
  Details details = {};
  /// Where `CountUnused` and `SeekUnused` stand: an entry, and its rank among the unused ones.
  int entry = -1;
  int rank = -1;
};

/// The model and the files of a write, and which entities have been written. The keyword writer
/// asks it only for the model. It knows of no entities itself: a writer of whole decks derives from
/// it and overrides the questions about them.
///
/// An index out of range gets a neutral answer: null, `kNoValue`, a set flag.
class KdModelScanner_t : public NOXIModelScanner {
 public:
  static constexpr int kMainFileMode = 3;
  static constexpr std::uint32_t kNoValue = 0xFFFFFFFF;

  explicit KdModelScanner_t(WriterModel* model = nullptr, bool is_main_file = false)
      : model_(model), is_main_file_(is_main_file) {}

  WriterModel* GetModel() const override { return model_; }

  /// 1, 2, 3, ...
  std::uint32_t NextCounter() { return ++counter_; }

  // ---- Files

  /// Only the main file gets a record.
  void RegisterFile(const std::string& path, int mode);
  bool is_main_file() const { return is_main_file_; }

  int GetFileCount() const { return static_cast<int>(files_.size()); }
  const ScannedFile* GetFile(int index) const;
  const char* GetFileName(int index) const;
  const char* GetFilePath(int index) const;
  std::uint32_t GetFileValue1(int index) const { return FileValue(index, 0); }
  std::uint32_t GetFileValue2(int index) const { return FileValue(index, 1); }
  std::uint32_t GetFileValue3(int index) const { return FileValue(index, 2); }
  void SetFileValue3(int index, std::uint32_t value);
  bool IsFileFlagA(int index) const { return !GetFile(index) || GetFile(index)->flag_a; }
  bool IsFileFlagB(int index) const { return !GetFile(index) || GetFile(index)->flag_b; }
  const ScannedFile::Transform* GetFileTransform(int index) const;
  const ScannedFile::Details* GetFileDetails(int index) const;

  /// All files are of level 0.
  int GetLastFileIndex(int level) const { return level == 0 ? GetFileCount() - 1 : 0; }
  static int NextFileIndex(int level, int index) { return level == 0 ? index + 1 : -1; }

  // ---- Marks. A type counts as used when its mark 0 is set; a negative index marks nothing.

  void MarkTypeUsed(std::string_view type_name, int index);
  void MarkCodeUsed(int code, int index) { Mark(code_marks_, code, index); }
  void MarkExtraUsed(std::string_view type_name, int index);
  void MarkIdUsed(std::uint32_t id) { used_ids_.insert(id); }

  bool IsTypeUsed(std::string_view type_name) const;
  bool IsIdUsed(std::uint32_t id) const { return used_ids_.contains(id); }

  /// Whether the reference is 0 or its type is marked, by name or by the given code.
  bool IsReferenceUsed(const NOXPreObject& instance, std::string_view attribute, int index) const;
  bool IsReferenceUsedByCode(int code, const NOXPreObject& instance, std::string_view attribute,
                             int index) const;

  /// Whether the attribute refers to something, and `target`, if given, has an id.
  static bool ResolveReference(const NOXPreObject& instance, std::string_view attribute,
                               int index = -1, const NOXPreObject* target = nullptr);

  /// The number of unused entries of a type in a file, at the first of which the file then stands.
  int CountUnused(std::string_view type_name, int file);
  /// Moves to the unused entry of that rank, from 0, and returns it; null when there is none.
  const NOXPreObject* SeekUnused(std::string_view type_name, int file, int rank);

  // ---- Entities

  /// The index of an include file; -1 when it is unknown.
  virtual int FindFile(std::string_view /*name*/) const { return -1; }
  virtual int GetEntryCount(std::string_view /*type_name*/, int /*file*/) const { return 0; }
  virtual const NOXPreObject* GetEntry(std::string_view /*type_name*/, int /*file*/,
                                       int /*index*/) const {
    return nullptr;
  }
  int GetConnectionCount(int file) const { return GetEntryCount("CONNECTION", file); }

  int GetObjectCount() const { return static_cast<int>(objects_.size()); }
  const NOXPreObject* GetObjectAt(int index) const;
  /// The first of the objects that has this title, or null.
  const NOXPreObject* FindByName(std::string_view name) const;
  int GetCodeCount() const { return static_cast<int>(codes_.size()); }

 protected:
  std::vector<ScannedFile> files_;
  std::vector<const NOXPreObject*> objects_;
  std::vector<std::uint32_t> codes_;

 private:
  using Marks = std::map<int, std::vector<bool>>;

  static void Mark(Marks& marks, int code, int index);
  static bool IsMarked(const Marks& marks, int code);
  std::uint32_t FileValue(int index, int which) const;

  WriterModel* model_;
  bool is_main_file_;
  std::uint32_t counter_ = 0;
  Marks type_marks_;
  Marks code_marks_;
  Marks extra_marks_;
  std::set<std::uint32_t> used_ids_;
};

}  // namespace quarion

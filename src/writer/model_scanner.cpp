/*
 * Keeps the registered files, the objects and the marks of the types in use, and answers questions
 * about them. Types are marked under their codes, and the entries of a type without a mark are the
 * ones that `CountUnused` and `SeekUnused` report, so marking has to come before counting. A file
 * index out of range is harmless to the file queries: they answer with null or `kNoValue`.
 */
#include "writer/model_scanner.hpp"

#include <algorithm>

#include "descriptor/model/type_map.hpp"
#include "runtime/platform/file_system.hpp"

namespace quarion {
namespace {

const ObjectRef& ReferenceOf(const NOXPreObject& instance, std::string_view attribute, int index) {
  // A negative index means that the attribute is a scalar, not an element of an array.
  const TableKind kind = index < 0 ? TableKind::kScalar : TableKind::kArray;
  return instance.GetElement<ObjectRef>(instance.GetIndex(kind, TableType::kObject, attribute),
                                        index);
}

}  // namespace

void KdModelScanner_t::RegisterFile(const std::string& path, int mode) {
  is_main_file_ = mode == kMainFileMode;
  // Another mode adds no file, but it still clears the main-file flag of an earlier call.
  if (!is_main_file_) return;
  using State = ScannedFile::State;
  files_.push_back({.name = path,
                    .path = path,
                    .state = CanWrite(path) ? State::kWritable : State::kReadOnly,
                    .flag_a = true});
}

const ScannedFile* KdModelScanner_t::GetFile(int index) const {
  return index >= 0 && index < GetFileCount() ? &files_[index] : nullptr;
}

const char* KdModelScanner_t::GetFileName(int index) const {
  return GetFile(index) ? files_[index].name.c_str() : nullptr;
}

const char* KdModelScanner_t::GetFilePath(int index) const {
  return GetFile(index) ? files_[index].path.c_str() : nullptr;
}

std::uint32_t KdModelScanner_t::FileValue(int index, int which) const {
  return GetFile(index) ? files_[index].values[which] : kNoValue;
}

void KdModelScanner_t::SetFileValue3(int index, std::uint32_t value) {
  // The 3 counts from 1: `FileValue` reads this value back with a `which` of 2.
  if (GetFile(index)) files_[index].values[2] = value;
}

const ScannedFile::Transform* KdModelScanner_t::GetFileTransform(int index) const {
  return GetFile(index) ? &files_[index].transform : nullptr;
}

const ScannedFile::Details* KdModelScanner_t::GetFileDetails(int index) const {
  return GetFile(index) ? &files_[index].details : nullptr;
}

void KdModelScanner_t::Mark(Marks& marks, int code, int index) {
  // Returning before the lookup matters: `marks[code]` would create an empty list, and `IsMarked`
  // reads the first flag of each list it finds.
  if (index < 0) return;
  std::vector<bool>& flags = marks[code];
  // The list grows to reach the index, with false in the gaps: a first mark at 3 makes four flags.
  // The sum is formed as a `size_t`, so the largest int does not overflow.
  if (std::ssize(flags) <= index) flags.resize(index + std::size_t{1});
  flags[index] = true;
}

bool KdModelScanner_t::IsMarked(const Marks& marks, int code) {
  const auto found = marks.find(code);
  // Only the flag at index 0 answers, so a type marked at 3 alone does not count as used.
  return found != marks.end() && found->second.front();
}

void KdModelScanner_t::MarkTypeUsed(std::string_view type_name, int index) {
  Mark(type_marks_, kdTypeCode(type_name), index);
}

void KdModelScanner_t::MarkExtraUsed(std::string_view type_name, int index) {
  Mark(extra_marks_, kdTypeCode(type_name), index);
}

bool KdModelScanner_t::IsTypeUsed(std::string_view type_name) const {
  return IsMarked(type_marks_, kdTypeCode(type_name));
}

bool KdModelScanner_t::IsReferenceUsed(const NOXPreObject& instance, std::string_view attribute,
                                       int index) const {
  const ObjectRef& reference = ReferenceOf(instance, attribute, index);
  // A reference with id 0 points to nothing and counts as used, whatever its type.
  return reference.id() == 0 || IsTypeUsed(reference.type());
}

bool KdModelScanner_t::IsReferenceUsedByCode(int code, const NOXPreObject& instance,
                                             std::string_view attribute, int index) const {
  return ReferenceOf(instance, attribute, index).id() == 0 || IsMarked(code_marks_, code);
}

bool KdModelScanner_t::ResolveReference(const NOXPreObject& instance, std::string_view attribute,
                                        int index, const NOXPreObject* target) {
  // A null target is no objection, while a target that is given must have an id other than 0.
  return ReferenceOf(instance, attribute, index).id() != 0 && (!target || target->GetId() != 0);
}

int KdModelScanner_t::CountUnused(std::string_view type_name, int file) {
  const int count = IsTypeUsed(type_name) ? 0 : GetEntryCount(type_name, file);
  // Counting also moves the file's position: to the first entry if there are unused ones, else to
  // -1.
  if (GetFile(file)) files_[file].entry = files_[file].rank = count > 0 ? 0 : -1;
  return count;
}

const NOXPreObject* KdModelScanner_t::SeekUnused(std::string_view type_name, int file, int rank) {
  if (rank < 0 || rank >= CountUnused(type_name, file)) return nullptr;
  // One mark serves all entries of a type, so they are all unused.
  if (GetFile(file)) files_[file].entry = files_[file].rank = rank;
  return GetEntry(type_name, file, rank);
}

const NOXPreObject* KdModelScanner_t::GetObjectAt(int index) const {
  return index >= 0 && index < GetObjectCount() ? objects_[index] : nullptr;
}

const NOXPreObject* KdModelScanner_t::FindByName(std::string_view name) const {
  // The search goes in list order, so the first of several objects with the same title is found.
  const auto found = std::ranges::find(objects_, name, &NOXPreObject::GetTitle);
  return found != objects_.end() ? *found : nullptr;
}

}  // namespace quarion

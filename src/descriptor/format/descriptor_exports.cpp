// The exported queries of descriptor records.

#include <cstddef>

#include "descriptor/format/export_support.hpp"

namespace quarion::qfmt {
namespace {

// QFMT_ATTRIBUTE_DIMENSIONS hands out the record's own array of dimensions, which a caller steps
// through as QfmtDimension, so size and offset must agree.
static_assert(sizeof(QfmtDimension) == sizeof(KdArrayDimension) &&
              offsetof(QfmtDimension, is_static) == offsetof(KdArrayDimension, is_static));

constexpr int kWrongIKeyword = 2;
constexpr int kNoResult = 3;
constexpr int kNullNameOutput = 3;
constexpr int kArrayTable = 6;

/// For a code that only some attributes have: the others get a zero.
template <typename T>
int PutOrZero(bool applies, void* out, T value) {
  // The status also ends the walk in WalkPairs: the pairs after a code that does not apply are not
  // read, and their outputs keep what they held.
  Put(out, applies ? value : T());
  return applies ? kDone : kNoResult;
}

int GetAttributeValue(const DescriptorRecord& record, const Attribute& attribute, int code,
                      void* out) {
  const bool is_array = attribute.is_array();
  const bool is_dynamic = attribute.kind == AttributeKind::kDynamicArray;
  // For a static array this is the size itself, for a dynamic one the ikeyword of the attribute
  // that holds the size.
  const int first_dimension = is_array ? attribute.dimensions.front().value : 0;
  switch (code) {
    case QFMT_ATTRIBUTE_TABLE:
      // An array answers 6 whatever it holds; QFMT_ATTRIBUTE_VALUE_TYPE still tells its value
      // type.
      return Put(out, is_array ? kArrayTable : static_cast<int>(attribute.value_type));
    case QFMT_ATTRIBUTE_POSITION:
      return Put(out, attribute.position);
    case QFMT_ATTRIBUTE_KIND:
      return Put(out, attribute.kind);
    case QFMT_ATTRIBUTE_VALUE_TYPE:
      return Put(out, attribute.value_type);
    case QFMT_ATTRIBUTE_SKEYWORD:
      return Put(out, attribute.skeyword);
    case QFMT_ATTRIBUTE_TITLE:
      return Put(out, attribute.title);
    case QFMT_ATTRIBUTE_SOLVER_NAME:
      return Put(out, attribute.solver_name);
    case QFMT_ATTRIBUTE_WIDTH:
      return Put(out, attribute.width);
    case QFMT_ATTRIBUTE_OBJECT_TYPE:
      return PutOrZero(attribute.value_type == ValueType::kObject, out, attribute.object_type);
    case QFMT_ATTRIBUTE_ARRAY_SIZE:
      return PutOrZero(is_array && !is_dynamic, out, first_dimension);
    case QFMT_ATTRIBUTE_SIZE_IKEYWORD:
      return PutOrZero(is_dynamic, out, first_dimension);
    case QFMT_ATTRIBUTE_SIZE_SKEYWORD: {
      const Attribute* size = record.Find(first_dimension);
      // The name is worked out before PutOrZero tests the condition, hence the guard on `size`. A
      // static array of 3 may find the unrelated attribute 3 here; `is_dynamic` rejects it.
      return PutOrZero(is_dynamic && size, out, size ? size->skeyword.c_str() : nullptr);
    }
    case QFMT_ATTRIBUTE_NB_USERS:
      // For an attribute that is not a size the output is left as it was, not set to zero.
      return attribute.kind == AttributeKind::kSize ? Put(out, Count(attribute.users)) : kNoResult;
    case QFMT_ATTRIBUTE_NB_DIMENSIONS:
      return PutOrZero(is_array, out, Count(attribute.dimensions));
    case QFMT_ATTRIBUTE_DIMENSIONS:
      // The caller gets a pointer into the attribute, to be used only while the record lives and
      // nothing more is added to it.
      return PutOrZero(is_array, out, attribute.dimensions.data());
    default:
      return kWrongCode;
  }
}

// The member pointer `find` chooses between the exact version and the one before it; the rest of
// the query is common to both.
int GetFormat(const QfmtDescriptor* descriptor, int version, const QfmtFormat** format,
              const FileFormat* (DescriptorRecord::*find)(int) const) {
  const int status = QueryCleared(descriptor, format, [&](const DescriptorRecord& record) {
    return ToHandle((record.*find)(version));
  });
  // A null `format` has already given kNullOutput, so it is not dereferenced here. A search that
  // finds nothing leaves null and turns kDone into kNoResult.
  return status == kDone && !*format ? kNoResult : status;
}

}  // namespace
}  // namespace quarion::qfmt

using namespace quarion;
using namespace quarion::qfmt;

// The pairs are an int code and an output pointer, ended by the code 0. Outputs written before a
// failing pair stay written.
int QFMT_get_descriptor_attribute(const QfmtDescriptor* descriptor, int ikeyword, ...) {
  if (!descriptor) return kNullHandle;
  const DescriptorRecord& record = *FromHandle(descriptor);
  const Attribute* attribute = record.Find(ikeyword);
  if (!attribute) return kWrongIKeyword;

  std::va_list pairs;
  va_start(pairs, ikeyword);
  // The status is kept, not returned at once, because va_end must run on failure too.
  const int status = WalkPairs(
      pairs, [&](int code, void* out) { return GetAttributeValue(record, *attribute, code, out); });
  va_end(pairs);
  return status;
}

int QFMT_get_descriptor_attribute_tab(const QfmtDescriptor* descriptor, int ikeyword, int code,
                                      int index, int* element) {
  constexpr int kNullElementOutput = 3;
  constexpr int kOutOfRange = 4;
  if (!descriptor) return kNullHandle;
  const Attribute* attribute = FromHandle(descriptor)->Find(ikeyword);
  if (!attribute) return kWrongIKeyword;
  // `users[index]` below is evaluated before PutIf looks at the code, so the index must be in
  // range by then.
  if (!HasIndex(attribute->users, index)) return kOutOfRange;
  if (!element) return kNullElementOutput;
  if (code == QFMT_ATTRIBUTE_DIMENSIONS) return kDone;
  return PutIf(code == QFMT_ATTRIBUTE_USERS, element, attribute->users[index]);
}

int QFMT_get_descriptor_skeyword(const QfmtDescriptor* descriptor, int ikeyword,
                                 const char** skeyword) {
  constexpr int kNoAttribute = 4;
  // The output is checked before the descriptor so that it can be cleared for each later failure.
  if (!skeyword) return kNullNameOutput;
  *skeyword = nullptr;
  if (!descriptor) return kNullHandle;
  const DescriptorRecord& record = *FromHandle(descriptor);
  // Tells an ikeyword beyond the table from a gap within it: with 1, 2 and 5 in use, 6 gives
  // kWrongIKeyword and 4 gives kNoAttribute.
  if (ikeyword < 1 || ikeyword > record.highest_ikeyword()) return kWrongIKeyword;
  const Attribute* attribute = record.Find(ikeyword);
  return attribute ? Put(skeyword, attribute->skeyword) : kNoAttribute;
}

int QFMT_get_descriptor_ikeyword(const QfmtDescriptor* descriptor, const char* skeyword,
                                 int* ikeyword) {
  constexpr int kNullName = 2;
  if (!ikeyword) return kNullNameOutput;
  *ikeyword = 0;
  if (!descriptor) return kNullHandle;
  // An unknown name is no failure: the status is kDone and the ikeyword 0.
  return skeyword ? Put(ikeyword, FromHandle(descriptor)->IKeywordOf(skeyword)) : kNullName;
}

int QFMT_get_descriptor_first_ikeyword(const QfmtDescriptor* descriptor, int* first) {
  // Ikeywords are positive, so the next one above 0 is the lowest.
  return QFMT_get_descriptor_next_ikeyword(descriptor, 0, first);
}

int QFMT_get_descriptor_next_ikeyword(const QfmtDescriptor* descriptor, int ikeyword, int* next) {
  // The end of the walk is 0 with kDone: with 1, 2 and 5 in use, repeated calls from 0 give 1, 2,
  // 5, 0.
  return QueryCleared(descriptor, next, [&](const DescriptorRecord& record) {
    return record.NextIKeyword(ikeyword);
  });
}

int QFMT_get_descriptor_nb_ikeywords(const QfmtDescriptor* descriptor, int* highest) {
  // This is the highest ikeyword, not a count of attributes: 1, 2 and 5 give 5. Gaps have to be
  // expected when counting up to it.
  return QueryCleared(descriptor, highest,
                      [](const DescriptorRecord& record) { return record.highest_ikeyword(); });
}

int QFMT_get_descriptor_code(const QfmtDescriptor* descriptor, int* code) {
  // Query does not clear, so `*code` keeps its value on failure, and a null descriptor is reported
  // ahead of a null output.
  return Query(descriptor, code, [](const DescriptorRecord& record) { return record.code; });
}

int QFMT_get_descriptor_fileformat(const QfmtDescriptor* descriptor, int version,
                                   const QfmtFormat** format) {
  return GetFormat(descriptor, version, format, &DescriptorRecord::FindFormat);
}

int QFMT_get_descriptor_previous_fileformat(const QfmtDescriptor* descriptor, int version,
                                            const QfmtFormat** format) {
  return GetFormat(descriptor, version, format, &DescriptorRecord::FindPreviousFormat);
}

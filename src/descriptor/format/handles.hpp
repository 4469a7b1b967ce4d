/*
 * Defines, for six record types, the overloads that turn a record's address into its opaque handle
 * and back, without a copy or a table.
 */
#pragma once

// The opaque handles of quarion/file_format.h are the addresses of the records.

#include "descriptor/format/card.hpp"
#include "descriptor/format/descriptor_record.hpp"
#include "quarion/file_format.h"

namespace quarion {

// The argument's type selects the overload. Null converts to null, so a handle must be tested
// before its record is used.
#define QUARION_HANDLE(Record, Handle)                    \
  inline const Handle* ToHandle(const Record* record) {   \
    return reinterpret_cast<const Handle*>(record);       \
  }                                                       \
  inline const Record* FromHandle(const Handle* handle) { \
    return reinterpret_cast<const Record*>(handle);       \
  }

QUARION_HANDLE(DescriptorRecord, QfmtDescriptor)
QUARION_HANDLE(FileFormat, QfmtFormat)
QUARION_HANDLE(Card, QfmtCard)
QUARION_HANDLE(Cell, QfmtCell)
QUARION_HANDLE(Branch, QfmtBranch)
QUARION_HANDLE(ExpressionRecord, QfmtExpression)

#undef QUARION_HANDLE

}  // namespace quarion

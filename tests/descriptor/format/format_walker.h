#ifndef QUARION_TESTS_FORMAT_WALKER_H_
#define QUARION_TESTS_FORMAT_WALKER_H_

#include <stdio.h>

#include "quarion/file_format.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Prints every card and cell of a format as a C host sees it: the kind, then `code=value` for each
 * code that the record answers. */
void PrintFormat(FILE* out, const QfmtDescriptor* descriptor, int version);

#ifdef __cplusplus
}
#endif

#endif /* QUARION_TESTS_FORMAT_WALKER_H_ */

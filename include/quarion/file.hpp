#pragma once

#include <cstddef>
#include <cstdint>
// The C library names `fclose` in attributes, which it can only do before the name is overloaded.
#include <cstdio>
#include <cwchar>

#include "quarion/export.h"

// Reading files, gzip-compressed or not, through overloads of the standard I/O functions. A handle
// is used by one thread at a time, and so are `zwfopenExt` and `fclose`.

struct zwFileExt;

enum FileTypeEnum : int { kDetectFileType = 0, kPlainFile = 1, kGzipFile = 2 };

/// Opens a file for reading; null on failure. With `useInflatedCopy`, a gzip file below 100 MiB is
/// inflated once into the cache directory, and fails to open when it is damaged.
QUARION_EXPORT zwFileExt* zwfopenExt(const char* path, const char* mode, bool useInflatedCopy,
                                     FileTypeEnum type);

QUARION_EXPORT int fclose(zwFileExt* file);

/// May turn true with the last byte, or only once a read has failed.
QUARION_EXPORT int feof(zwFileExt* file);

/// Non-zero once a read has stopped early because of damaged data or a failing device.
QUARION_EXPORT int ferror(zwFileExt* file);

QUARION_EXPORT int fgetc(zwFileExt* file);
QUARION_EXPORT char* fgets(char* buffer, int size, zwFileExt* file);
QUARION_EXPORT std::size_t fread(void* buffer, std::size_t size, std::size_t count,
                                 zwFileExt* file);

QUARION_EXPORT int fgetpos(zwFileExt* file, std::int64_t* position);
QUARION_EXPORT int fsetpos(zwFileExt* file, const std::int64_t* position);
QUARION_EXPORT int fseek(zwFileExt* file, long offset, int origin);
QUARION_EXPORT long ftell(zwFileExt* file);
QUARION_EXPORT void rewind(zwFileExt* file);

/// Hints at the access pattern: 0 none, 1 sequential, 2 random, 3 double-buffered sequential.
QUARION_EXPORT void fsetflags(unsigned flags, zwFileExt* file);

/// The size in bytes; 0 for a gzip file that is read directly.
QUARION_EXPORT std::int64_t zw_fileSize(zwFileExt* file);

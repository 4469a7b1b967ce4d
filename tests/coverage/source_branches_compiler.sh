#!/bin/sh
# Compiles a converter's source with clang's source-based coverage, in a build whose compiler is
# another: a branch counted so is a condition of the source as written (each operand of && and ||,
# each if, loop, case and ?:), with none of the edges that exceptions, temporaries and inlined
# library code give the object. The rest of the build keeps its compiler, and its objects their
# cache. The launcher of the converters' targets: called with clang, then the build's compiler,
# whose place clang takes, and its arguments.
clang=$1
shift 2
exec "$clang" "$@"

#!/bin/sh
# declared_names.sh COMPILER NM INCLUDE-DIR LIBRARY
# Fails unless reader.h is valid C and the library exports every function that it declares.
set -eu
header=$3/quarion/reader.h
"$1" -x c -fsyntax-only -Wall -Werror -I "$3" "$header"
declared=$("$1" -x c -E -P -I "$3" "$header" | grep -oE '(void|int|_Bool|bool) +\w+ *\(' |
           sed -E 's/^\w+ +//; s/ *\($//')
exported=$("$2" -D --defined-only "$4" | cut -d ' ' -f 3)
[ -n "$declared" ] && [ -n "$exported" ]
if echo "$declared" | grep -vxF "$exported"; then
  echo "These are declared but not exported." >&2
  exit 1
fi

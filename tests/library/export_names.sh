#!/bin/sh
# export_names.sh NM LIBRARY NAME-TABLE
# Fails unless the library exports each name of the table and none of the names marked with "!".
set -eu
exported=$("$1" -D --defined-only "$2" | cut -d ' ' -f 3)
wanted=$(grep -v '^[#!]' "$3")
banned=$(grep '^!' "$3" | cut -c 2-)
[ -n "$exported" ] && [ -n "$wanted" ]
status=0
if echo "$wanted" | grep -vxF "$exported"; then
  echo "These are not exported." >&2
  status=1
fi
if echo "$banned" | grep -xF "$exported"; then
  echo "These must not be exported." >&2
  status=1
fi
exit $status

#!/bin/sh
# shared_modules.sh NINJA BUILD-DIR
# Fails unless every test program takes the modules from libquarion_modules.so alone: one that also
# linked a module's archive would hold a second copy of the library's state, and one that depended
# on the library's file would be relinked whenever any source changes.
set -eu
programs=$("$1" -C "$2" -t targets all | grep -oE '^bin/[a-z_]+_test:' | tr -d :)
[ -n "$programs" ]
status=0
for program in $programs; do
  # Inputs are listed before the order-only ones, which begin with "||".
  inputs=$("$1" -C "$2" -t query "$program" | sed -n '/^  input:/,/^  outputs:/p' | grep -v '||' |
           sed -n 's/^ *|\{0,1\} *//p')
  if echo "$inputs" | grep -E '^src/.*\.a$|libquarion_modules\.so'; then
    echo "$program links the line above as a file" >&2
    status=1
  fi
done
exit $status

#!/bin/sh
# include_layers.sh SOURCE-DIR
# Fails when a file of src/ includes one of a layer that its own layer may not use.
# Includes point down only; a layer also has what the layers below it have.
set -eu
cd "$1"
allowed() {
  case $1 in
    runtime) echo "" ;;
    descriptor | expr | cache) echo "runtime" ;;
    results) echo "expr runtime" ;;
    reader) echo "descriptor expr runtime" ;;
    sdi | writer) echo "reader descriptor expr runtime" ;;
    convert | edits) echo "sdi reader descriptor expr runtime" ;;
    *) echo "*" ;;
  esac
}
layers="runtime descriptor expr cache results reader sdi writer convert edits api"
status=0
# A folder that no rule names would be checked by none.
for dir in src/*/; do
  case " $layers " in *" $(basename "$dir") "*) ;; *)
    echo "$dir is no layer of this check: give it its place above" >&2
    status=1 ;;
  esac
done
for layer in $layers; do
  may=$(allowed "$layer")
  [ "$may" = "*" ] && continue
  [ -d "src/$layer" ] || { echo "src/$layer is missing" >&2; exit 1; }
  for other in $layers; do
    [ "$other" = "$layer" ] && continue
    case " $may " in *" $other "*) continue ;; esac
    if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$other/" "src/$layer"; then
      echo "src/$layer may not include $other/." >&2
      status=1
    fi
  done
done
# The two deck readers are grouped by stage in subfolders of one target each (their CMakeLists.txt
# names them). The stages may use each other, but the two formats stand apart, and a reader's
# messages serve every stage of it without using one.
for format in dyna block; do
  other=block
  [ "$format" = block ] && other=dyna
  dir=src/reader/$format
  [ -d "$dir/messages" ] || { echo "$dir/messages is missing" >&2; exit 1; }
  if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"reader/$other/" "$dir"; then
    echo "$dir may not include reader/$other/." >&2
    status=1
  fi
  if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"reader/$format/" "$dir/messages" |
    grep -vE "\"reader/$format/messages/"; then
    echo "$dir/messages may include no other stage of reader/$format/." >&2
    status=1
  fi
done
# The converter's vocabulary in core/ serves every family and uses none of them; the driver, which
# orders the passes, is included by no family.
if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"convert/" src/convert/core |
  grep -vE "\"convert/core/"; then
  echo "src/convert/core may include no family of convert/." >&2
  status=1
fi
if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"convert/driver/" src/convert |
  grep -vE "^src/convert/driver/"; then
  echo "only src/convert/driver may include convert/driver/." >&2
  status=1
fi
exit $status

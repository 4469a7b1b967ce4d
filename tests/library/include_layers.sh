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
exit $status

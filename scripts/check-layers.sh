#!/usr/bin/env bash
# Fails when a file includes from a layer above its own. The layers, from the
# bottom: model/ (its top, then compare/ read/ verify/ ini/, then write/,
# include/ and csv/), fetch/ (web includes, over the model only), widgets/,
# editors/, services/, app/. The model includes no Qt header.
set -uo pipefail
cd "$(dirname "$0")/.."

allowed() {
    case "$1" in
        model/compare/*) echo "model/compare" ;;
        model/read/*)    echo "model/read" ;;
        model/verify/*)  echo "model/verify" ;;
        model/ini/*)     echo "model/ini" ;;
        model/write/*)   echo "model/read model/compare model/write" ;;
        model/include/*) echo "model/read model/verify model/include" ;;
        model/csv/*)     echo "model/compare model/verify model/csv" ;;
        model/*)         echo "" ;;
        fetch/*)         echo "model fetch" ;;
        widgets/*)       echo "model widgets" ;;
        editors/*)       echo "model widgets editors" ;;
        services/*)      echo "model widgets editors services" ;;
        *)               echo "ANY" ;;
    esac
}

# The folder an include names, for the layers that count.
layer_of() {
    case "$1" in
        model/*/*) sub="${1#model/}"; echo "model/${sub%%/*}" ;;
        model/*) echo "model-top" ;;
        fetch/*|widgets/*|editors/*|services/*|app/*|tools/*) echo "${1%%/*}" ;;
        *) echo "" ;;
    esac
}

status=0
while IFS= read -r file; do
    permitted=$(allowed "$file")
    [ "$permitted" = "ANY" ] && continue
    while IFS= read -r line; do
        target=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$line")
        if [[ "$file" == model/* ]] && [[ "$line" =~ \#[[:space:]]*include[[:space:]]*\<Q ]]; then
            echo "$file: the model includes no Qt header: $line"; status=1; continue
        fi
        [ -z "$target" ] && continue
        layer=$(layer_of "$target")
        [ -z "$layer" ] || [ "$layer" = "model-top" ] && continue
        ok=0
        for p in $permitted; do
            [[ "$layer" == "$p" || "$layer" == "$p"/* ]] && ok=1
        done
        if [ $ok -eq 0 ]; then
            echo "$file includes \"$target\", a layer above its own"; status=1
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find model fetch widgets editors services -name '*.h' -o -name '*.cpp' | sort)
exit $status

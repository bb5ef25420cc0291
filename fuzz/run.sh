#!/usr/bin/env bash
# Fuzzes the reader, the writer, the writer's output against an XML parser,
# the CSV import and the saplogon.ini import, each for a bounded time:
# fuzz/run.sh <fuzz-build-dir> <seconds>
# Starts from fuzz/corpus, adds the inputs that reached new code to it, and
# exits non-zero on a crash, leak, timeout, out-of-memory or sanitizer report
# (the input is kept in fuzz/artifacts/).
set -euo pipefail
build=${1:?usage: fuzz/run.sh <fuzz-build-dir> <seconds>}
seconds=${2:?usage: fuzz/run.sh <fuzz-build-dir> <seconds>}
here=$(cd "$(dirname "$0")" && pwd)
corpus=$here/corpus
mkdir -p "$corpus" "$here/artifacts"
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT

common=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$here/artifacts/")
# The landscape targets share the XML corpus and dictionary; the CSV and ini
# targets have corpora of their own.
for target in reader writer writer_xml csv ini; do
    fuzzer=$build/fuzz/fuzz_$target
    case $target in
        csv|ini) seeds=$corpus-$target; extra=() ;;
        *)       seeds=$corpus; extra=(-dict="$here/landscape.dict") ;;
    esac
    mkdir -p "$seeds"
    rm -rf "${found:?}"/*
    "$fuzzer" "${common[@]}" "${extra[@]}" -max_len=4096 -max_total_time="$seconds" -print_final_stats=1 "$found" "$seeds"
    # Keep the new inputs that reach code the stored corpus does not (edges
    # only, not hit counts, so the stored corpus stays small).
    "$fuzzer" "${common[@]}" "${extra[@]}" -merge=1 -use_counters=0 "$seeds" "$found"
done

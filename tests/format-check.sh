#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any C++ source that git tracks: the
# tree's format is .clang-format's, as Debian 12's clang-format (14) lays it out.
set -uo pipefail
clang_format=$1
source=$2
cd "$source" || exit 1
mapfile -t files < <(git ls-files '*.cpp' '*.h')
# One run over them all; each place it would change is a line "FILE:LINE:COLUMN: error: ...".
if ! report=$("$clang_format" --dry-run --Werror "${files[@]}" 2>&1); then
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/FAIL: clang-format would change /'
    echo "0 passed, 1 failed (run clang-format -i on them)"
    exit 1
fi
echo "1 passed, 0 failed: ${#files[@]} files as clang-format lays them out"

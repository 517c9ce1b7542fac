#!/usr/bin/env bash
# scripts/tidy over a tree holding one known fault must fail and name the check; skipped (77)
# on a machine without clang-tidy-14 (CI has it: scripts/packages-ci.txt).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v "${LD_CLANG_TIDY:-clang-tidy-14}" >/dev/null || { echo "no clang-tidy-14"; exit 77; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/compile_commands.json" <<JSON
[{"directory": "$tmp", "file": "$here/UseAfterMove.cpp",
  "arguments": ["clang++", "-std=c++20", "-c", "$here/UseAfterMove.cpp", "-o", "x.o"]}]
JSON
out="$(LD_TIDY_CACHE="$tmp/cache" "$here/../../scripts/tidy" -p "$tmp" 2>&1)"
rc=$?
echo "$out"
[[ $rc -eq 1 ]] || { echo "scripts/tidy exited $rc, not 1"; exit 1; }
grep -q "UseAfterMove.cpp:7:.*bugprone-use-after-move" <<<"$out" || { echo "the finding is not named"; exit 1; }
# A fault stays one: a second run does not take the failure from the cache.
LD_TIDY_CACHE="$tmp/cache" "$here/../../scripts/tidy" -p "$tmp" >/dev/null 2>&1 && { echo "passed the second time"; exit 1; }
exit 0

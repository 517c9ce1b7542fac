#!/usr/bin/env bash
# Builds the WebAssembly game into build/web (LD_WEB_BUILD_DIR moves it): the libraries first
# (scripts/web/deps.sh, once per machine), then the game with Debian's emscripten.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/env.sh"
prefix="$("$here/deps.sh" | tail -1)"
ld_web_setup_emscripten
dir="${LD_WEB_BUILD_DIR:-$root/build/web}"
mkdir -p "$dir"
# In batches of files, as the desktop build (LD_UNITY=0: each file on its own).
unity=ON
[[ "${LD_UNITY:-}" == 0 ]] && unity=OFF
emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DLD_WEB_DEPS="$prefix" \
    -DCMAKE_UNITY_BUILD="$unity" -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; exit 1; }
cmake --build "$dir" --parallel "${LD_JOBS:-$(nproc)}" "$@"

#!/usr/bin/env bash
# One game on two builds: each case runs headless on the native game and on the WebAssembly
# one under Node, with the same script, seed, start time and save, and their dumps must be
# equal byte for byte.  Usage: same-game.sh NATIVE_GAME NODE_GAME_JS NATIVE_TOOL
set -euo pipefail
native="$1" web="$2" tool="$3"
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
clock=(--headless --start-time 1798070400000 --date 20261224 --seed 5)

# name | save prepared with lantern-tool (KEY=VALUE, space-separated) | the game's options
cases=(
    "tutorial and menus from the first start||--frames 900 --script docs/tutorial-from-splash.script"
    "tutorial by keys||--frames 900 --script docs/tutorial-keys.script"
    "level 1 from the splash to the results and back|firstGame=false KeyLoginAwardProgress_1=2 KeyGetLoginAwardDate_1=20261224|--frames 1954 --script docs/level1-from-splash.script"
    "level 1 lost, the revive offer open||--run 1 --frames 490"
    "level 7 played by the autoplay, role 2||--run 7 --role 2 --autoplay --frames 3000"
    "endless mode chaining maps|DaoDanCount=99 BulletCount=5|--run endless --autoplay --frames 1700"
    "endless mode played by the autoplay||--run endless --autoplay --frames 4000 --seed 9"
)

failed=0 passed=0
for c in "${cases[@]}"; do
    IFS='|' read -r name save opts <<<"$c"
    dir="$tmp/case$((passed + failed))"
    mkdir -p "$dir/save"
    for kv in $save; do
        "$tool" save set "${kv%%=*}" "${kv#*=}" --save-dir "$dir/save" >/dev/null
    done
    cp -r "$dir/save" "$dir/save-web"
    # shellcheck disable=SC2086
    (cd "$root" && "$native" "${clock[@]}" $opts --save-dir "$dir/save" --dump "$dir/native.json" \
        >"$dir/native.log" 2>&1) || true
    # Node 20's own fetch would take over the loader's reading of the .wasm.
    # shellcheck disable=SC2086
    (cd "$root" && node --no-experimental-fetch "$web" "${clock[@]}" $opts --save-dir "$dir/save-web" \
        --dump "$dir/web.json" >"$dir/web.log" 2>&1) || true
    if [[ ! -s "$dir/native.json" ]]; then
        echo "FAIL $name: the native game wrote no dump"; tail -5 "$dir/native.log"
        failed=$((failed + 1))
    elif [[ ! -s "$dir/web.json" ]]; then
        echo "FAIL $name: the WebAssembly game wrote no dump"; tail -5 "$dir/web.log"
        failed=$((failed + 1))
    elif ! cmp -s "$dir/native.json" "$dir/web.json"; then
        echo "FAIL $name: the dumps differ"
        diff <(python3 -m json.tool "$dir/native.json") <(python3 -m json.tool "$dir/web.json") | head -20
        failed=$((failed + 1))
    else
        echo "ok   $name ($(wc -c <"$dir/native.json") bytes)"
        passed=$((passed + 1))
    fi
done
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

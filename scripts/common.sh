# Sourced by ./play, ./test, .ci/run and fuzz/replay: installs missing Debian packages,
# configures, builds.
ld_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# ld_install_packages [LIST...]: installs what the lists (default scripts/packages.txt) name
# and the machine lacks. Nothing is asked of apt-get, sudo or the network when all are there.
ld_install_packages() {
    local lists=("$@")
    [[ ${#lists[@]} -eq 0 ]] && lists=("$ld_root/scripts/packages.txt")
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < <(cat "${lists[@]}")
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    if [[ "$(id -u)" -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages: ${missing[*]}" >&2
            echo "Install them as root: apt-get install ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ld_build DIR [cmake options...]. Builds in batches of eight files, as CI does (it halves a
# whole build's compile time; an edit then recompiles its batch); LD_UNITY=0 compiles each file
# on its own.
ld_build() {
    local dir="$1"
    shift
    local unity=ON
    [[ "${LD_UNITY:-}" == 0 ]] && unity=OFF
    cmake -S "$ld_root" -B "$dir" -G Ninja -DCMAKE_UNITY_BUILD="$unity" \
        -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 "$@" >/dev/null
    cmake --build "$dir" --parallel "${LD_JOBS:-$(nproc)}"
}

# ld_web_build_for_tests: builds the WebAssembly game as LD_WEB asks (see ./test) and prints its
# build folder, or prints nothing when its tests are to be left out.
ld_web_build_for_tests() {
    local web_dir="${LD_WEB_BUILD_DIR:-$ld_root/build/web}"
    case "${LD_WEB:-}" in
        0)
            echo "web tests: left out (LD_WEB=0)" >&2
            return 0
            ;;
        1) ;;
        *)
            if ! "$ld_root/scripts/web/deps.sh" --check >/dev/null 2>&1; then
                echo "web tests: SKIPPED, the WebAssembly libraries are not built on this machine" \
                    "(LD_WEB=1 ./test builds them once, a few minutes)" >&2
                return 0
            fi
            ;;
    esac
    ld_install_packages "$ld_root/scripts/packages-web.txt" >&2 || return 1
    LD_WEB_BUILD_DIR="$web_dir" "$ld_root/scripts/web/build.sh" >&2 || return 1
    ld_web_test_modules >&2 || return 1
    echo "$web_dir"
}

# The page tests' npm packages, as tests/web/package-lock.json pins them.
ld_web_test_modules() {
    local dir="$ld_root/tests/web"
    if [[ ! -d "$dir/node_modules" || "$dir/package-lock.json" -nt "$dir/node_modules" ]]; then
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) && touch "$dir/node_modules"
    fi
}

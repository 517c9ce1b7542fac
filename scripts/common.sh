# Sourced by ./play, ./test and .ci/run: installs missing Debian packages, configures, builds.
ld_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ld_install_packages() {
    local missing=()
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done <"$ld_root/scripts/packages.txt"
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ld_build DIR [cmake options...]
ld_build() {
    local dir="$1"
    shift
    cmake -S "$ld_root" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "${LD_JOBS:-$(nproc)}"
}

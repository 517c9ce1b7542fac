# Sourced by fuzz/replay and fuzz/run: the fuzz targets (one per corpus folder) and their
# clang build in build/fuzz (or LD_FUZZ_DIR).
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
ld_fuzz_dir="${LD_FUZZ_DIR:-$ld_root/build/fuzz}"

# ld_fuzz_names: every target's name (fuzz/corpus/NAME/ gives fuzz_NAME).
ld_fuzz_names() {
    local corpus
    for corpus in "$ld_root"/fuzz/corpus/*/; do
        basename "$corpus"
    done
}

# ld_fuzz_build NAME...: configures build/fuzz with clang and builds those targets.
ld_fuzz_build() {
    local unity=ON
    [[ "${LD_UNITY:-}" == 0 ]] && unity=OFF
    CC=clang CXX=clang++ cmake -S "$ld_root" -B "$ld_fuzz_dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLD_FUZZ=ON -DLD_BENCH=OFF \
        -DCMAKE_UNITY_BUILD="$unity" -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 >/dev/null
    local targets=() name
    for name in "$@"; do
        targets+=("fuzz_$name")
    done
    cmake --build "$ld_fuzz_dir" --parallel "${LD_JOBS:-$(nproc)}" --target "${targets[@]}"
}

#!/usr/bin/env bash
# Builds the libraries the WebAssembly game links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer,
# FreeType, zlib, tinyxml2, SQLite) from Debian's source packages with Debian's emscripten.
# They land in a cache outside the clone, keyed by the source versions, the compiler and this
# script, so a machine builds them once. Prints the prefix (include/, lib/) on its last line.
#   LD_WEB_CACHE   where the cache lives (default ${XDG_CACHE_HOME:-~/.cache}/lantern-dash-web)
#   LD_JOBS        parallel compile jobs (default: one per core)
#   --check        prints the prefix and exits 0 if it is built, 1 if not; builds nothing
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/env.sh"

packages=(zlib freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer tinyxml2 sqlite3)
jobs="${LD_JOBS:-$(nproc)}"
apt_dir="$ld_web_cache/apt"

# apt-get source needs deb-src entries: ours mirror the machine's own deb entries in a private
# apt state, so nothing of the system's apt setup changes and no host is written here.
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)
apt_sources() {
    mkdir -p "$apt_dir/sources.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    if [[ -f /etc/apt/sources.list ]]; then
        sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
    fi
    rm -f "$apt_dir"/sources.d/*
    local f
    for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] || continue
        case "$f" in
            *.sources) sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.d/$(basename "$f")" ;;
            *.list) sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.d/$(basename "$f")" ;;
        esac
    done
    if ! find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 | grep -q .; then
        apt-get "${apt_opts[@]}" -qq update
    fi
}

# The .dsc names apt would fetch: their versions key the cache.
dsc_names() {
    local p
    for p in "${packages[@]}"; do
        apt-get "${apt_opts[@]}" source --print-uris -qq "$p" | awk '{print $2}' | grep '\.dsc$'
    done
}

cache_key() {
    {
        dsc_names
        em++ --version | head -1
        cat "$here/deps.sh" "$here/env.sh"
    } | sha256sum | cut -c1-12
}

if [[ "${1:-}" == --check ]]; then
    # No network here: the key of the last build is remembered beside the cache.
    prefix="$(cat "$ld_web_cache/current" 2>/dev/null || true)"
    if [[ -n "$prefix" && -f "$prefix/.complete" ]]; then
        echo "$prefix"
        exit 0
    fi
    exit 1
fi

ld_web_setup_emscripten
apt_sources
key="$(cache_key)"
prefix="$ld_web_cache/deps-$key"
if [[ -f "$prefix/.complete" ]]; then
    echo "$prefix" >"$ld_web_cache/current"
    echo "$prefix"
    exit 0
fi

# A build that stopped half way goes on from the last library it finished.
work="$ld_web_cache/work-$key"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
log="$work/build.log"
echo "Building the web libraries into $prefix (log: $log)" >&2

fetch() {
    local p="$1"
    rm -rf "$work/src-$p"
    (cd "$work" && apt-get "${apt_opts[@]}" source -qq --download-only "$p" >>"$log" 2>&1 &&
        dpkg-source --no-check -x "$(ls -t ./*.dsc | head -1)" "src-$p" >>"$log" 2>&1 && rm -f ./*.dsc)
    echo "$work/src-$p"
}

cflags="-O2"
cm_opts=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
         -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags")
cmake_build() {
    local src="$1" name="$2"
    shift 2
    emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja "${cm_opts[@]}" "$@" >>"$log" 2>&1
    cmake --build "$work/build-$name" --parallel "$jobs" >>"$log" 2>&1
    cmake --install "$work/build-$name" >>"$log" 2>&1
}
step() {
    [[ -f "$prefix/.done-$1" ]] && return 0
    local start=$SECONDS rc
    # A subshell outside any || so that set -e holds inside the recipe.
    set +e
    (
        set -e
        "$@"
    ) >>"$log" 2>&1
    rc=$?
    set -e
    if [[ $rc -ne 0 ]]; then
        echo "web libraries: $1 failed, see $log" >&2
        tail -15 "$log" | cut -c1-300 >&2
        exit 1
    fi
    touch "$prefix/.done-$1"
    echo "web libraries: $1 built in $((SECONDS - start)) s" >&2
}

# zlib's CMake does not run under emcmake; its sources compile as they are.
zlib() {
    local src
    src="$(fetch zlib)"
    local objs=() f
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
        inftrees trees uncompr zutil; do
        emcc $cflags -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$work/z-$f.o"
        objs+=("$work/z-$f.o")
    done
    emar rcs "$prefix/lib/libz.a" "${objs[@]}"
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

freetype() {
    cmake_build "$(fetch freetype)" freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}

sdl2() {
    cmake_build "$(fetch libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF
}

sdl2_image() {
    # stb_image (inside SDL_image) decodes the game's PNG and JPEG pictures.
    cmake_build "$(fetch libsdl2-image)" sdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_XCF=OFF
}

sdl2_ttf() {
    cmake_build "$(fetch libsdl2-ttf)" sdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
        -DSDL2TTF_HARFBUZZ=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include"
}

sdl2_mixer() {
    # The game's sounds are MP3, decoded by the minimp3 bundled with SDL_mixer.
    cmake_build "$(fetch libsdl2-mixer)" sdl2-mixer -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3=ON \
        -DSDL2MIXER_MP3_MINIMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SNDFILE=OFF
}

tinyxml2() {
    local src
    src="$(fetch tinyxml2)"
    em++ -O2 -std=c++17 -c "$src/tinyxml2.cpp" -o "$work/tinyxml2.o"
    emar rcs "$prefix/lib/libtinyxml2.a" "$work/tinyxml2.o"
    cp "$src/tinyxml2.h" "$prefix/include/"
}

# Debian's tree has no amalgamation; making it needs tclsh and a native configure.
sqlite3() {
    local src
    src="$(fetch sqlite3)"
    (cd "$src" && ./configure >>"$log" 2>&1 && make sqlite3.c >>"$log" 2>&1)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
        -c "$src/sqlite3.c" -o "$work/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
    cp "$src/sqlite3.h" "$prefix/include/"
}

step zlib
step freetype
step sdl2
step sdl2_image
step sdl2_ttf
step sdl2_mixer
step tinyxml2
step sqlite3
dsc_names >"$prefix/sources.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix" >"$ld_web_cache/current"
echo "$prefix"

# Sourced by the web scripts: where the web cache lives and a writable emscripten cache.
# Debian's emscripten config freezes its cache under /usr/share; ours is a hard-linked copy of
# it (its prebuilt libc and libc++) beside a config that lets emscripten add to it.
ld_web_cache="${LD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lantern-dash-web}"
# Debian's emscripten runs its tools on node and needs Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

ld_web_setup_emscripten() {
    if ! command -v em++ >/dev/null; then
        echo "em++ not found: install Debian's emscripten (apt-get install emscripten)" >&2
        return 1
    fi
    local version em
    version="$(em++ --version 2>/dev/null | head -1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/')"
    em="$ld_web_cache/emscripten-$version"
    if [[ ! -f "$em/config" ]]; then
        mkdir -p "$em"
        rm -rf "$em/cache"
        cp -al /usr/share/emscripten/cache "$em/cache" 2>/dev/null ||
            cp -a /usr/share/emscripten/cache "$em/cache"
        rm -f "$em/cache/cache.lock"
        {
            sed -E 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
            echo
            echo "CACHE = '$em/cache'"
        } >"$em/config.tmp"
        mv "$em/config.tmp" "$em/config"
    fi
    export EM_CONFIG="$em/config"
}

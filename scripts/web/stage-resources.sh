#!/usr/bin/env bash
# Stages the page's copy of Resources/: the same files (hard links where it can), but the long
# music tracks re-encoded at 64 kbps, which a phone's speaker does not tell from 160, and the
# pictures' PNG data packed tighter (optipng, lossless, the same colour type and depth, so the
# decoder sees the same pixels).  Usage: stage-resources.sh SOURCE_RESOURCES DEST
set -euo pipefail
src="$1" dest="$2"
rm -rf "$dest"
cp -al "$src" "$dest" 2>/dev/null || cp -a "$src" "$dest"
find "$dest" -name '*.mp3' -size +100k -print0 | while IFS= read -r -d '' f; do
    lame --quiet --mp3input -b 64 "$f" "$f.web"
    rm -f "$f"
    mv "$f.web" "$f"
done
# optipng writes a new file in place of the link, so Resources/ stays as it is.
find "$dest" -name '*.png' -print0 | xargs -0 -r -P "${LD_JOBS:-$(nproc)}" -n 16 optipng -quiet -o2 -nx -strip all

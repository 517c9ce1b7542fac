#!/usr/bin/env bash
# Stages the page's copy of Resources/: the same files (hard links where it can), made lighter
# for a phone's download. The long music tracks are re-encoded at 32 kbps mono (22 kHz),
# which a phone's speaker barely tells from the desktop's stereo. The pictures are cut to at
# most 256 colours where that keeps them within pngquant's quality 90 (one that would band
# is left as it is), then their PNG data packed tighter by optipng.
# No picture changes size or placement, and the game reads no pixel back, so it plays the same.
# Usage: stage-resources.sh SOURCE_RESOURCES DEST
set -euo pipefail
src="$1" dest="$2"
rm -rf "$dest"
cp -al "$src" "$dest" 2>/dev/null || cp -a "$src" "$dest"
find "$dest" -name '*.mp3' -size +100k -print0 | while IFS= read -r -d '' f; do
    lame --quiet --mp3input -m m -b 32 "$f" "$f.web"
    rm -f "$f"
    mv "$f.web" "$f"
done
jobs="${LD_JOBS:-$(nproc)}"
# Both write a new file in place of the link, so Resources/ stays as it is. pngquant exits 98
# or 99 for a picture it leaves alone (too little gained, or below the quality), and xargs
# then 123; a picture it fails on is left whole too, so the page only gets it bigger.
find "$dest" -name '*.png' -print0 |
    xargs -0 -r -P "$jobs" -n 16 pngquant --quality=90-100 --speed 1 --skip-if-larger --strip \
        --force --ext .png || [[ $? == 123 ]]
find "$dest" -name '*.png' -print0 | xargs -0 -r -P "$jobs" -n 16 optipng -quiet -o2 -nx -strip all

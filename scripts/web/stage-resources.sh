#!/usr/bin/env bash
# Stages the page's copy of Resources/: the same files (hard links where it can), but the long
# music tracks re-encoded at 64 kbps, which a phone's speaker does not tell from 160 and which
# halves the download.  Usage: stage-resources.sh SOURCE_RESOURCES DEST
set -euo pipefail
src="$1" dest="$2"
rm -rf "$dest"
cp -al "$src" "$dest" 2>/dev/null || cp -a "$src" "$dest"
find "$dest" -name '*.mp3' -size +100k -print0 | while IFS= read -r -d '' f; do
    lame --quiet --mp3input -b 64 "$f" "$f.web"
    rm -f "$f"
    mv "$f.web" "$f"
done

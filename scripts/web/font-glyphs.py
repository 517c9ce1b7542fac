"""Prints every character the game can show: printable ASCII and each other character in the
texts of its code, its tables and its translations. The page's fonts are cut down to these
(pyftsubset --text-file), each keeping those it has.

Usage: font-glyphs.py SOURCE_ROOT
"""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
# The game's own code (every label text is written there or in a table), its tables and the
# translations of both.
places = [("app", "*.cpp"), ("menu", "*.cpp"), ("ui", "*.cpp"), ("run", "*.cpp"), ("world", "*.cpp"),
          ("data", "*.cpp"), ("platform", "*.cpp"), ("app", "*.h"), ("menu", "*.h"), ("ui", "*.h"),
          ("run", "*.h"), ("world", "*.h"), ("data", "*.h"), ("Resources", "*.plist"),
          ("Resources", "*.tmx"), ("Resources", "*.po"), ("assets/tables", "*")]
for folder, pattern in places:
    for path in sorted((root / folder).rglob(pattern)):
        if path.is_file():
            text = path.read_bytes().decode("utf-8", errors="ignore")
            chars.update(c for c in text if ord(c) >= 0x80 and c.isprintable())
sys.stdout.write("".join(sorted(chars)))

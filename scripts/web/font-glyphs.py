"""Prints every character the game can show: printable ASCII and each other character in the
texts of its code and its tables. The page's font is cut down to these (pyftsubset --text-file).

Usage: font-glyphs.py SOURCE_ROOT
"""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
# The game's own code (every label text is written there or in a table) and its tables.
places = [("app", "*.cpp"), ("menu", "*.cpp"), ("ui", "*.cpp"), ("run", "*.cpp"), ("world", "*.cpp"),
          ("data", "*.cpp"), ("platform", "*.cpp"), ("app", "*.h"), ("menu", "*.h"), ("ui", "*.h"),
          ("run", "*.h"), ("world", "*.h"), ("data", "*.h"), ("Resources", "*.plist"),
          ("Resources", "*.tmx"), ("assets/tables", "*")]
for folder, pattern in places:
    for path in sorted((root / folder).rglob(pattern)):
        if path.is_file():
            text = path.read_bytes().decode("utf-8", errors="ignore")
            chars.update(c for c in text if ord(c) >= 0x80 and c.isprintable())
sys.stdout.write("".join(sorted(chars)))

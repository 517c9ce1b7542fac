"""The catalogue of every picture and atlas the art step makes, with what the manifest says
about each. Groups add entries with picture() and atlas(); build.py draws and writes them."""

ENTRIES = []


MIRRORED = " (shown mirrored, so it carries no text)"


class Picture:
    """kind: the manifest's kind, "texture" for a picture the game reaches through another
    file (the tileset of the maps). mirrored: the game shows it flipped, where a character
    would read backwards; the build refuses text on it and the manifest says so."""

    def __init__(self, path, desc, loaded_by, draw, kind="picture", mirrored=False):
        self.path, self.desc, self.loaded_by, self.draw = path, desc, loaded_by, draw
        self.kind, self.mirrored = kind, mirrored
        if mirrored:
            self.desc += MIRRORED


class Atlas:
    """base: path without extension, e.g. "effect/sprint/sprint". frames: callable returning a
    list of (frame name, image, description)."""

    def __init__(self, base, desc, loaded_by, frames):
        self.base, self.desc, self.loaded_by, self.frames = base, desc, loaded_by, frames


def picture(path, desc, loaded_by):
    def wrap(fn):
        ENTRIES.append(Picture(path, desc, loaded_by, fn))
        return fn
    return wrap


def add_picture(path, desc, loaded_by, fn, kind="picture", mirrored=False):
    ENTRIES.append(Picture(path, desc, loaded_by, fn, kind, mirrored))


def atlas(base, desc, loaded_by):
    def wrap(fn):
        ENTRIES.append(Atlas(base, desc, loaded_by, fn))
        return fn
    return wrap


def add_atlas(base, desc, loaded_by, fn):
    ENTRIES.append(Atlas(base, desc, loaded_by, fn))

"""Every group of pictures; importing this package registers them all, in this order."""

from . import roles, enemies, items, effects, backgrounds, hud, fonts, ui, texts, screens  # noqa: F401,E501

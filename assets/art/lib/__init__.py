"""Drawing code shared by the picture families: palette (colours), shapes (path data), draw (markup), parts (files)."""

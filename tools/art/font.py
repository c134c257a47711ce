"""A tiny stroke font (y down, cap height 1) so numbers and the logo are plain paths, never text."""
from common import *

GLYPHS = {
    "0": (0.62, "M0.31 0 C0.72 0 0.72 1 0.31 1 C-0.1 1 -0.1 0 0.31 0 Z"),
    "1": (0.42, "M0.06 0.2 L0.3 0 L0.3 1"),
    "2": (0.62, "M0.03 0.24 C0.06 -0.06 0.6 -0.08 0.59 0.28 C0.58 0.52 0.12 0.7 0.03 1 L0.61 1"),
    "3": (0.62, "M0.05 0.12 C0.2 -0.06 0.58 -0.02 0.56 0.24 C0.55 0.44 0.36 0.48 0.26 0.48 C0.46 0.48 0.61 0.56 0.61 0.74 C0.61 1.06 0.15 1.08 0.02 0.87"),
    "4": (0.64, "M0.46 1 L0.46 0 L0.02 0.7 L0.64 0.7"),
    "5": (0.62, "M0.57 0 L0.12 0 L0.07 0.44 C0.2 0.36 0.61 0.34 0.61 0.68 C0.61 1.06 0.13 1.06 0.02 0.85"),
    "6": (0.62, "M0.54 0.06 C0.3 -0.06 0.03 0.14 0.03 0.6 C0.03 1.06 0.61 1.06 0.61 0.68 C0.61 0.34 0.16 0.32 0.05 0.6"),
    "7": (0.6, "M0.02 0 L0.6 0 L0.22 1"),
    "8": (0.62, "M0.31 0.47 C0.02 0.47 0.04 0 0.31 0 C0.58 0 0.6 0.47 0.31 0.47 C-0.02 0.47 0.0 1 0.31 1 C0.62 1 0.64 0.47 0.31 0.47 Z"),
    "9": (0.62, "M0.58 0.4 C0.47 0.68 0.02 0.66 0.02 0.34 C0.02 -0.06 0.6 -0.06 0.59 0.4 C0.58 0.86 0.32 1.06 0.08 0.95"),
    "x": (0.5, "M0.02 0.38 L0.48 1 M0.48 0.38 L0.02 1"),
    "m": (0.7, "M0.02 1 L0.02 0.42 M0.02 0.62 C0.02 0.34 0.36 0.34 0.36 0.62 L0.36 1 M0.36 0.62 C0.36 0.34 0.7 0.34 0.7 0.62 L0.7 1"),
    "+": (0.6, "M0.3 0.2 L0.3 0.8 M0 0.5 L0.6 0.5"),
    "!": (0.2, "M0.1 0 L0.1 0.62 M0.1 0.98 L0.1 1"),
    "D": (0.64, "M0.05 0 L0.05 1 L0.24 1 C0.78 1 0.78 0 0.24 0 Z"),
    "U": (0.64, "M0.03 0 L0.03 0.64 C0.03 1.06 0.61 1.06 0.61 0.64 L0.61 0"),
    "N": (0.66, "M0.04 1 L0.04 0 L0.62 1 L0.62 0"),
    "E": (0.56, "M0.56 0 L0.05 0 L0.05 1 L0.56 1 M0.05 0.5 L0.46 0.5"),
    "H": (0.66, "M0.05 0 L0.05 1 M0.62 0 L0.62 1 M0.05 0.5 L0.62 0.5"),
    "O": (0.76, "M0.38 0 C0.88 0 0.88 1 0.38 1 C-0.12 1 -0.12 0 0.38 0 Z"),
    "P": (0.6, "M0.05 1 L0.05 0 L0.3 0 C0.72 0 0.72 0.56 0.3 0.56 L0.05 0.56"),
    "G": (0.7, "M0.64 0.16 C0.5 -0.04 0.0 -0.06 0.02 0.5 C0.04 1.06 0.64 1.06 0.66 0.56 L0.38 0.56"),
    "S": (0.6, "M0.56 0.12 C0.44 -0.04 0.04 -0.04 0.04 0.26 C0.04 0.52 0.58 0.46 0.58 0.74 C0.58 1.06 0.12 1.06 0.02 0.86"),
    "T": (0.62, "M0 0 L0.62 0 M0.31 0 L0.31 1"),
    " ": (0.3, ""),
}

def measure(s, gap=0.2):
    return sum(GLYPHS[c][0] for c in s) + gap * (len(s) - 1)

def text_layers(s, x, y, size, gap=0.2, anchor="middle"):
    """(d strings with their transforms) for each glyph, baseline-free: top at y, height = size."""
    w = measure(s, gap) * size
    cx = x - w / 2 if anchor == "middle" else (x - w if anchor == "end" else x)
    out = []
    for ch in s:
        gw, d = GLYPHS[ch]
        if d: out.append((f"translate({fmt(cx)} {fmt(y)}) scale({fmt(size)})", d))
        cx += (gw + gap) * size
    return out, w

def text(s, x, y, size, fill="#ffffff", outline=OUT, weight=0.2, ol=0.12, shadow=None, gap=0.24, anchor="middle", fill2=None):
    """Bubble lettering: a shadow layer, an outline layer and a fill layer, each joined across glyphs."""
    layers, w = text_layers(s, x, y, size, gap, anchor)
    out = ""
    def pass_(color, width, dy=0.0):
        r = ""
        for t, d in layers:
            tt = t if not dy else t.replace("translate(", "translate(", 1)
            r += f'<path transform="{tt}" d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" stroke-linecap="round" stroke-linejoin="round"/>'
        return r
    if shadow:
        out += f'<g transform="translate(0 {fmt(size * 0.1)})">' + pass_(shadow, weight + 2 * ol) + "</g>"
    if outline:
        out += pass_(outline, weight + 2 * ol)
    out += pass_(fill, weight)
    if fill2:
        out += f'<g transform="translate({fmt(-size*0.03)} {fmt(-size*0.04)})" opacity="0.55">' + pass_(fill2, weight * 0.35) + "</g>"
    return out, w

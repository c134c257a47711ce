"""Thirty flags, simplified but recognisable, 90 x 60 (3:2)."""
import math
from common import *
from art import Art

W, H = 90, 60
def A(cc):
    a = Art("f" + cc, scale=1.0, yup=False); a.fixed_vb = (0, 0, W, H); return a
def R(a, x, y, w, h, c): a.add(rect(x, y, w, h, fill=c, stroke=None))
def hbands(a, cols, weights=None):
    weights = weights or [1] * len(cols); t = sum(weights); y = 0
    for c, wt in zip(cols, weights):
        h = H * wt / t; R(a, 0, y, W, h + 0.3, c); y += h
def vbands(a, cols):
    w = W / len(cols)
    for k, c in enumerate(cols): R(a, k * w, 0, w + 0.3, H, c)
def star(a, x, y, r, c, rot=-90, n=5):
    a.add(path(poly_d(star_pts(x, y, r, r * 0.4, n, rot)), fill=c))

def union_jack(a, x0, y0, w, h):
    R(a, x0, y0, w, h, "#012169")
    s = w / 90.0
    def line_(x1, y1, x2, y2, c, sw): a.add(f'<path d="M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}" stroke="{c}" stroke-width="{fmt(sw)}" fill="none"/>')
    line_(x0, y0, x0 + w, y0 + h, "#ffffff", 12 * s); line_(x0 + w, y0, x0, y0 + h, "#ffffff", 12 * s)
    line_(x0, y0, x0 + w, y0 + h, "#c8102e", 4 * s); line_(x0 + w, y0, x0, y0 + h, "#c8102e", 4 * s)
    line_(x0 + w / 2, y0, x0 + w / 2, y0 + h, "#ffffff", 18 * s); line_(x0, y0 + h / 2, x0 + w, y0 + h / 2, "#ffffff", 18 * s)
    line_(x0 + w / 2, y0, x0 + w / 2, y0 + h, "#c8102e", 10 * s); line_(x0, y0 + h / 2, x0 + w, y0 + h / 2, "#c8102e", 10 * s)

def nordic(a, bg, cross, inner=None):
    R(a, 0, 0, W, H, bg)
    R(a, 24, 0, 12 if not inner else 16, H, cross); R(a, 0, 24 if not inner else 22, W, 12 if not inner else 16, cross)
    if inner:
        R(a, 27, 0, 10, H, inner); R(a, 0, 25, W, 10, inner)

def draw(cc):
    a = A(cc)
    if cc == "us":
        for k in range(13): R(a, 0, k * H / 13, W, H / 13 + 0.3, "#b22234" if k % 2 == 0 else "#ffffff")
        R(a, 0, 0, 38, H * 7 / 13, "#3c3b6e")
        for r_ in range(4):
            for c_ in range(5):
                star(a, 5 + c_ * 7 + (3.5 if r_ % 2 else 0) * 0, 5 + r_ * 7.6, 2.3, "#ffffff")
    elif cc == "gb": union_jack(a, 0, 0, W, H)
    elif cc == "de": hbands(a, ["#000000", "#dd0000", "#ffce00"])
    elif cc == "fr": vbands(a, ["#0055a4", "#ffffff", "#ef4135"])
    elif cc == "es":
        hbands(a, ["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1])
        a.add(rect(20, 22, 10, 14, rx=2, fill="#aa151b", stroke="#7a5a00", sw=1.5)); a.add(rect(18, 19, 14, 4, rx=1, fill="#c8a000", stroke=None))
    elif cc == "it": vbands(a, ["#009246", "#ffffff", "#ce2b37"])
    elif cc == "br":
        R(a, 0, 0, W, H, "#009c3b")
        a.add(path("M45 6 L84 30 L45 54 L6 30 Z", fill="#ffdf00"))
        a.add(circ(45, 30, 14, fill="#002776", stroke=None))
        a.add(path("M31.5 27 Q45 23 58.5 33", fill="none", stroke="#ffffff", sw=3))
    elif cc == "vn":
        R(a, 0, 0, W, H, "#da251d"); star(a, 45, 31, 17, "#ffff00")
    elif cc == "jp":
        R(a, 0, 0, W, H, "#ffffff"); a.add(circ(45, 30, 17, fill="#bc002d", stroke=None))
    elif cc == "kr":
        R(a, 0, 0, W, H, "#ffffff")
        a.add(path("M31 30 A14 14 0 0 1 59 30 A7 7 0 0 1 45 30 A7 7 0 0 0 31 30 Z", fill="#cd2e3a", transform=None) if False else
              '<path d="M31 30 A14 14 0 0 1 59 30 A7 7 0 0 1 45 30 A7 7 0 0 0 31 30 Z" fill="#cd2e3a" transform="rotate(33 45 30)"/>')
        a.add('<path d="M31 30 A14 14 0 0 0 59 30 A7 7 0 0 1 45 30 A7 7 0 0 0 31 30 Z" fill="#0047a0" transform="rotate(33 45 30)"/>')
        for (x, y, ang) in [(17, 12, 33), (73, 48, 33), (73, 12, -33), (17, 48, -33)]:
            g_ = "".join(rect(-7, -5 + k * 4, 14, 2.4, fill="#000000", stroke=None) for k in range(3))
            a.add(f'<g transform="translate({x} {y}) rotate({ang + 90})">{g_}</g>')
    elif cc == "cn":
        R(a, 0, 0, W, H, "#de2910"); star(a, 15, 15, 9, "#ffde00")
        for (x, y, rt) in [(30, 6, -60), (36, 12, -80), (36, 21, -100), (30, 27, -120)]:
            star(a, x, y, 3, "#ffde00", rt)
    elif cc == "in":
        hbands(a, ["#ff9933", "#ffffff", "#138808"])
        a.add(circ(45, 30, 8, fill="none", stroke="#000080", sw=2))
        for k in range(12):
            t = k * math.pi / 6; a.add(f'<path d="M45 30 L{fmt(45 + 8 * math.cos(t))} {fmt(30 + 8 * math.sin(t))}" stroke="#000080" stroke-width="1" fill="none"/>')
    elif cc == "ru": hbands(a, ["#ffffff", "#0039a6", "#d52b1e"])
    elif cc == "tr":
        R(a, 0, 0, W, H, "#e30a17"); a.add(circ(36, 30, 15, fill="#ffffff", stroke=None)); a.add(circ(40, 30, 12, fill="#e30a17", stroke=None))
        star(a, 56, 30, 7, "#ffffff", 180)
    elif cc == "mx":
        vbands(a, ["#006847", "#ffffff", "#ce1126"])
        a.add(circ(45, 31, 8, fill="#8c5a2b", stroke=None)); a.add(path("M37 36 Q45 44 53 36", fill="none", stroke="#2f8f3a", sw=2.5))
    elif cc == "ca":
        R(a, 0, 0, W, H, "#ffffff"); R(a, 0, 0, 22.5, H, "#d80621"); R(a, 67.5, 0, 22.5, H, "#d80621")
        leaf = [(45, 12), (48, 18), (52, 16), (51, 26), (57, 21), (58, 24), (63, 23), (60, 30), (62, 32), (53, 39), (54, 43), (46, 42), (46, 50), (44, 50),
                (44, 42), (36, 43), (37, 39), (28, 32), (30, 30), (27, 23), (32, 24), (33, 21), (39, 26), (38, 16), (42, 18)]
        a.add(path(poly_d(leaf), fill="#d80621"))
    elif cc == "au":
        R(a, 0, 0, W, H, "#012169"); union_jack(a, 0, 0, 45, 30)
        star(a, 22.5, 45, 6.5, "#ffffff", -90, 7)
        for (x, y, r_) in [(68, 12, 3.5), (60, 28, 3.5), (76, 25, 3.5), (68, 50, 3.8), (72, 34, 2)]:
            star(a, x, y, r_, "#ffffff", -90, 7 if r_ > 2 else 5)
    elif cc == "id": hbands(a, ["#ce1126", "#ffffff"])
    elif cc == "th": hbands(a, ["#a51931", "#f4f5f8", "#2d2a4a", "#f4f5f8", "#a51931"], [1, 1, 2, 1, 1])
    elif cc == "ph":
        hbands(a, ["#0038a8", "#ce1126"])
        a.add(path("M0 0 L52 30 L0 60 Z", fill="#ffffff"))
        a.add(circ(17, 30, 6, fill="#fcd116", stroke=None))
        for k in range(8):
            t = k * math.pi / 4; a.add(f'<path d="M{fmt(17 + 7 * math.cos(t))} {fmt(30 + 7 * math.sin(t))} L{fmt(17 + 11 * math.cos(t))} {fmt(30 + 11 * math.sin(t))}" stroke="#fcd116" stroke-width="2" fill="none"/>')
        for (x, y) in [(5, 7), (5, 53), (42, 30)]: star(a, x, y, 3, "#fcd116")
    elif cc == "pl": hbands(a, ["#ffffff", "#dc143c"])
    elif cc == "nl": hbands(a, ["#ae1c28", "#ffffff", "#21468b"])
    elif cc == "se": nordic(a, "#006aa7", "#fecc00")
    elif cc == "no": nordic(a, "#ba0c2f", "#ffffff", "#00205b")
    elif cc == "ar":
        hbands(a, ["#74acdf", "#ffffff", "#74acdf"])
        for k in range(16):
            t = k * math.pi / 8; a.add(f'<path d="M45 30 L{fmt(45 + 9 * math.cos(t))} {fmt(30 + 9 * math.sin(t))}" stroke="#f6b40e" stroke-width="1.6" fill="none"/>')
        a.add(circ(45, 30, 5, fill="#f6b40e", stroke="#85340a", sw=0.8))
    elif cc == "eg":
        hbands(a, ["#ce1126", "#ffffff", "#000000"])
        a.add(path("M45 22 L49 26 L56 24 L52 32 L50 38 L40 38 L38 32 L34 24 L41 26 Z", fill="#c09300"))
    elif cc == "sa":
        R(a, 0, 0, W, H, "#006c35")
        a.add(path("M22 26 Q28 18 34 26 T46 26 T58 24 Q62 18 66 24", fill="none", stroke="#ffffff", sw=3))
        a.add(path("M24 40 L64 40", fill="none", stroke="#ffffff", sw=3)); a.add(path("M64 37 L70 40 L64 43 Z", fill="#ffffff"))
        a.add(rect(21, 37, 4, 6, fill="#ffffff", stroke=None))
    elif cc == "za":
        R(a, 0, 0, W, 30, "#e03c31"); R(a, 0, 30, W, 30, "#001489")
        a.add(path("M0 0 L32 30 L0 60 Z", fill="#ffb612"))
        a.add(path("M0 0 L14 0 L38 22 L90 22 L90 38 L38 38 L14 60 L0 60 L30 30 Z", fill="#ffffff"))
        a.add(path("M0 5 L8 0 L34 25 L90 25 L90 35 L34 35 L8 60 L0 55 L26 30 Z", fill="#007749"))
        a.add(path("M0 8 L24 30 L0 52 Z", fill="#000000"))
    elif cc == "ng": vbands(a, ["#008751", "#ffffff", "#008751"])
    elif cc == "ua": hbands(a, ["#0057b7", "#ffd700"])
    # gloss and frame
    a.add(rect(0, 0, W, H * 0.45, fill="#ffffff", stroke=None, op=0.1))
    # square frame with mitred corners: a rounded one would let the colours peek out at the corners
    a.add(f'<path d="M1.5 1.5 L{W - 1.5} 1.5 L{W - 1.5} {H - 1.5} L1.5 {H - 1.5} Z" fill="none" stroke="{OUT}" stroke-width="3" stroke-linejoin="miter"/>')
    return a

CODES = ["us", "gb", "de", "fr", "es", "it", "br", "vn", "jp", "kr", "cn", "in", "ru", "tr", "mx", "ca", "au", "id", "th", "ph",
         "pl", "nl", "se", "no", "ar", "eg", "sa", "za", "ng", "ua"]

def build_all():
    for cc in CODES:
        write(f"Flags/{cc}.svg", draw(cc).svg())

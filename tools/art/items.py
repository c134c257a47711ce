"""Pickups, gates, the revive marker and the map objects (plain svg units, y down)."""
import math
from common import *
from art import Art
import font

def A(prefix, w, h):
    a = Art(prefix, scale=1.0, yup=False); a.fixed_vb = (0, 0, w, h); return a

CATALOGUE = []  # (path, draw size, pivot, note)
def save(rel, a, size, pivot="centre", note=""):
    write(rel + ".svg", a.svg()); CATALOGUE.append((rel, size, pivot, note))

# ------------------------------------------------------------------ coins
COIN = {5: ("#ffb46e", "#e07b3a", "#9a4a1c", "#ffe0bf"), 25: ("#ffffff", "#c3cddb", "#7d889b", "#ffffff"),
        100: ("#fff07a", "#ffc21a", "#c47a00", "#fffbe0"), 500: ("#fff07a", "#ffc21a", "#c47a00", "#fffbe0")}

def coin_body(a, cx, cy, r, value, dim=False):
    hi, mid, lo, shine = COIN[value]
    if dim: hi, mid, lo = dark(hi, 0.15), dark(mid, 0.15), dark(lo, 0.15)
    a.circle(cx, cy + r * 0.08, r, fill=lo, sw=r * 0.1)  # thickness under the face
    a.circle(cx, cy, r, fill=a.rgrad(f"cf{value}{int(cx)}{dim}", [(0, light(hi, 0.3)), (0.6, hi), (0.9, mid), (1, dark(mid, 0.1))], 0.4, 0.35, 0.8), sw=r * 0.1)
    inner = "#ff4f86" if value == 500 else mid
    a.circle(cx, cy, r * 0.74, fill=a.rgrad(f"ci{value}{int(cx)}{dim}", [(0, light(inner, 0.1)), (1, inner)], 0.6, 0.65, 0.7),
             stroke=lo, sw=r * 0.06)
    a.add(path(f"M{fmt(cx - r * 0.62)} {fmt(cy - r * 0.1)} A{fmt(r * 0.64)} {fmt(r * 0.64)} 0 0 1 {fmt(cx + r * 0.1)} {fmt(cy - r * 0.62)}",
               fill="none", stroke=shine, sw=r * 0.1, op=0.8))
    return hi, mid, lo

def coin_value(a, cx, cy, r, value):
    s = str(value)
    size = r * (0.62 if len(s) == 1 else (0.5 if len(s) == 2 else 0.36))
    t, w = font.text(s, cx, cy - size / 2, size, fill="#ffffff", outline=dark(COIN[value][2], 0.2), weight=0.22, ol=0.1, gap=0.22)
    a.add(t)
    if value == 500:
        star_ = star_pts(cx, cy - r * 0.52, r * 0.13, r * 0.06, 5, -90)
        a.shape(star_, r=1, fill="#ffffff", stroke=dark(COIN[value][2], 0.2), sw=r * 0.04)

def coin(value, double=False):
    a = A(f"co{value}{int(double)}", 128, 128)
    if double:
        coin_body(a, 52, 70, 44, value, dim=True)
        coin_body(a, 70, 58, 50, value); coin_value(a, 70, 58, 50, value)
        # x2 badge
        a.shape([(76, 92), (124, 92), (124, 124), (76, 124)], r=14, fill=a.grad("bx2", [(0, "#ff6b6b"), (1, "#d62839")]), sw=5)
        t, _ = font.text("x2", 100, 97, 22, fill="#ffffff", outline=None, weight=0.26, gap=0.1)
        a.add(t)
    else:
        coin_body(a, 64, 60, 56, value); coin_value(a, 64, 60, 56, value)
    return a

# ------------------------------------------------------------------ fuel, star
def fuel():
    a = A("fu", 120, 140)
    a.shape([(30, 14), (58, 14), (58, 34), (30, 34)], r=8, fill="none", sw=14)
    a.shape([(30, 14), (58, 14), (58, 34), (30, 34)], r=8, fill="none", stroke="#ff5a4f", sw=6)
    a.shape([(74, 20), (94, 8), (104, 22), (88, 34)], r=4, fill="#c9ced8", sw=5)
    body = [(14, 30), (96, 30), (108, 44), (108, 128), (14, 128)]
    a.shape(body, r=[12, 10, 10, 12, 12], fill=a.grad("fb", [(0, "#ff6b5e"), (0.5, "#e63946"), (1, "#a4161a")], 0, 0, 1, 0), sw=6)
    a.shape([(26, 44), (96, 44), (96, 116), (26, 116)], r=8, fill="none", stroke="#a4161a", sw=4)
    a.polyline([(30, 48), (92, 112)], stroke="#a4161a", sw=4); a.polyline([(92, 48), (30, 112)], stroke="#a4161a", sw=4)
    # fuel drop badge
    a.add(path("M61 54 C61 54 40 78 40 90 C40 102 50 110 61 110 C72 110 82 102 82 90 C82 78 61 54 61 54 Z",
               fill=a.grad("drop", [(0, "#fff3a0"), (1, "#ffb703")]), stroke=OUT, sw=5))
    a.polyline([(52, 88), (50, 96)], stroke="#ffffff", sw=5, op=0.8)
    a.polyline([(22, 38), (22, 118)], stroke="#ffffff", sw=5, op=0.35)
    return a

def star_item():
    a = A("st", 128, 128)
    pts = star_pts(64, 68, 60, 27, 5, -90)
    a.shape([(x, y + 5) for x, y in pts], r=6, fill="#c77800", stroke=OUT, sw=6)
    a.shape(pts, r=6, fill=a.rgrad("sf", [(0, "#fff6b0"), (0.55, "#ffd23f"), (1, "#f59f00")], 0.45, 0.4, 0.65), sw=6)
    a.shape(star_pts(64, 68, 34, 15, 5, -90), r=3, fill="#ffe680", stroke=None, op=0.8)
    a.polyline([(40, 46), (52, 40)], stroke="#ffffff", sw=6, op=0.85)
    a.circle(56, 66, 5, fill=OUT, stroke=None); a.circle(74, 66, 5, fill=OUT, stroke=None)
    a.polyline([(58, 78), (65, 82), (72, 78)], stroke=OUT, sw=4)
    return a

# ------------------------------------------------------------------ chests
CHEST = [dict(body="#b8753a", dark="#7a4a22", band="#8d96a8", bandd="#5d6372", gem="#ffd23f"),
         dict(body="#8fb3d9", dark="#4f6f96", band="#eef2f7", bandd="#9aa6b8", gem="#4cc9f0"),
         dict(body="#ffcf3f", dark="#c98a00", band="#fff1a8", bandd="#d69e00", gem="#ff3d6e")]

def chest(kind, opened=False):
    c = CHEST[kind]
    a = A(f"ch{kind}{int(opened)}", 180, 170)
    if opened:
        # glow rays and the lid thrown back
        for k in range(7):
            ang = math.radians(-160 + k * 23)
            a.shape([(90, 82), (90 + 110 * math.cos(ang - 0.09), 82 + 110 * math.sin(ang - 0.09)), (90 + 110 * math.cos(ang + 0.09), 82 + 110 * math.sin(ang + 0.09))],
                    fill="#fff3a0", stroke=None, op=0.55)
        a.shape([(20, 72), (160, 72), (150, 20), (30, 20)], r=[4, 4, 18, 18], fill=a.grad("lidin", [(0, c["dark"]), (1, dark(c["dark"], 0.3))]), sw=6)
        a.shape([(32, 62), (148, 62), (140, 30), (40, 30)], r=8, fill=dark(c["dark"], 0.4), stroke=None)
        # treasure heap
        for (x, y, r) in [(56, 86, 16), (80, 78, 17), (104, 80, 16), (126, 88, 15), (68, 96, 15), (96, 94, 16), (118, 98, 14)]:
            a.circle(x, y, r, fill=a.rgrad(f"tc{x}", [(0, "#fff6c4"), (0.6, "#ffd23f"), (1, "#e09400")], 0.4, 0.35, 0.7), sw=4)
        a.shape([(86, 60), (100, 60), (106, 70), (93, 84), (80, 70)], r=2, fill=c["gem"], sw=4)
        a.polyline([(88, 64), (84, 70)], stroke="#ffffff", sw=3, op=0.8)
    # body
    a.shape([(20, 90), (160, 90), (158, 158), (22, 158)], r=10, fill=a.grad("cb", [(0, light(c["body"], 0.2)), (1, c["dark"])]), sw=6)
    for y in (108, 126, 144):
        a.polyline([(26, y), (154, y)], stroke=c["dark"], sw=3, op=0.6)
    for x in (42, 138):
        a.shape([(x - 9, 90), (x + 9, 90), (x + 9, 158), (x - 9, 158)], r=3, fill=a.grad(f"bd{x}", [(0, c["band"]), (1, c["bandd"])], 0, 0, 1, 0), sw=4)
        for y in (100, 148):
            a.circle(x, y, 3, fill=c["bandd"], sw=2)
    if not opened:
        # domed lid
        a.add(path("M20 92 L20 66 C20 26 160 26 160 66 L160 92 Z", fill=a.grad("lid", [(0, light(c["body"], 0.3)), (1, c["body"])]), stroke=OUT, sw=6))
        for x in (42, 138):
            a.add(path(f"M{x-9} 92 L{x-9} {50 if x == 42 else 50} C{x-9} 40 {x+9} 38 {x+9} 46 L{x+9} 92 Z",
                       fill=a.grad(f"lb{x}", [(0, c["band"]), (1, c["bandd"])], 0, 0, 1, 0), stroke=OUT, sw=4))
        a.add(path("M36 56 C60 38 120 38 144 56", fill="none", stroke="#ffffff", sw=5, op=0.45))
        a.polyline([(20, 92), (160, 92)], stroke=OUT, sw=6)
    # lock plate
    a.shape([(76, 84), (104, 84), (104, 116), (76, 116)], r=6, fill=a.grad("lk", [(0, c["band"]), (1, c["bandd"])]), sw=5)
    a.circle(90, 97, 5, fill=OUT, stroke=None); a.polyline([(90, 99), (90, 108)], stroke=OUT, sw=4)
    if kind == 2:
        for x in (60, 120):
            a.shape([(x - 7, 124), (x, 116), (x + 7, 124), (x, 132)], r=1, fill=c["gem"], sw=3)
    return a

# ------------------------------------------------------------------ gates and the revive flag
def checker(a, x0, y0, x1, y1, n, m, c1="#ffffff", c2=OUT):
    a.shape([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill=c1, stroke=None)
    w = (x1 - x0) / n; h = (y1 - y0) / m
    d = ""
    for i in range(n):
        for j in range(m):
            if (i + j) % 2: d += poly_d([(x0 + i * w, y0 + j * h), (x0 + (i + 1) * w, y0 + j * h), (x0 + (i + 1) * w, y0 + (j + 1) * h), (x0 + i * w, y0 + (j + 1) * h)]) + " "
    a.add(path(d, fill=c2))

def gate(finish):
    a = A(f"g{int(finish)}", 420, 520)
    post_c = ("#ffffff", "#e63946") if not finish else ("#ffffff", OUT)
    for x in (40, 380):
        a.shape([(x - 16, 120), (x + 16, 120), (x + 16, 512), (x - 16, 512)], r=6, fill=post_c[0], sw=6)
        for k in range(6):
            y = 150 + k * 62
            a.shape([(x - 13, y), (x + 13, y - 14), (x + 13, y + 10), (x - 13, y + 24)], fill=post_c[1], stroke=None)
        a.shape([(x - 16, 120), (x + 16, 120), (x + 16, 512), (x - 16, 512)], r=6, fill="none", sw=6)
        a.shape([(x - 26, 490), (x + 26, 490), (x + 26, 514), (x - 26, 514)], r=6, fill="#8d96a8", sw=5)
        a.circle(x, 112, 18, fill="#ffd23f", sw=5)
    # banner
    ban = [(20, 30), (400, 30), (400, 130), (20, 130)]
    if finish:
        a.shape(ban, r=14, fill="#ffffff", sw=7)
        checker(a, 30, 40, 390, 120, 18, 4)
        a.shape(ban, r=14, fill="none", sw=7)
    else:
        a.shape(ban, r=14, fill=a.grad("gb", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=7)
        for k in range(3):
            x = 150 + k * 48
            a.polyline([(x, 52), (x + 30, 80), (x, 108)], stroke=OUT, sw=26)
            a.polyline([(x, 52), (x + 30, 80), (x, 108)], stroke="#ffffff", sw=14)
        for x in (60, 360):
            a.circle(x, 80, 18, fill="#ffd23f", sw=5)
    a.polyline([(36, 44), (384, 44)], stroke="#ffffff", sw=6, op=0.4)
    # bunting under the banner
    for k in range(8):
        x = 60 + k * 44
        col = ["#ff5d5d", "#ffd23f", "#4cc9f0", "#7ae582"][k % 4]
        a.shape([(x, 130), (x + 36, 130), (x + 18, 162)], r=2, fill=col, sw=4)
    return a

def revive():
    a = A("rv", 140, 260)
    a.shape([(18, 20), (32, 20), (32, 250), (18, 250)], r=6, fill=a.grad("pole", [(0, "#f4f7fb"), (1, "#9aa6b8")], 0, 0, 1, 0), sw=5)
    a.circle(25, 16, 11, fill="#ffd23f", sw=4)
    a.add(path("M32 30 C62 18 86 44 130 30 L130 110 C86 124 62 98 32 110 Z", fill=a.grad("rf", [(0, "#5ee0d0"), (1, "#119e8f")]), stroke=OUT, sw=6))
    # circular arrow: another try
    a.add(path("M98 62 A20 20 0 1 1 82 50", fill="none", stroke=OUT, sw=14))
    a.add(path("M98 62 A20 20 0 1 1 82 50", fill="none", stroke="#ffffff", sw=7))
    a.shape([(78, 38), (92, 50), (76, 60)], r=2, fill="#ffffff", sw=4)
    a.shape([(8, 236), (42, 236), (46, 252), (4, 252)], r=5, fill="#8d96a8", sw=5)
    return a

# ------------------------------------------------------------------ map objects (100 units = 1 m)
WOOD = ("#d99a5b", "#a86a35", "#7a4a22")

def plank(w=300, h=30, prefix="pl"):
    a = A(prefix, w, h + 8)
    a.shape([(4, 4), (w - 4, 4), (w - 4, h + 4), (4, h + 4)], r=6, fill=a.grad("p", [(0, WOOD[0]), (1, WOOD[1])]), sw=5)
    for k, y in enumerate((13, 24)):
        a.polyline([(20 + k * 40, y), (w * 0.45 + k * 30, y)], stroke=WOOD[2], sw=2.5, op=0.6)
        a.polyline([(w * 0.55 - k * 20, y + 2), (w - 24, y + 2)], stroke=WOOD[2], sw=2.5, op=0.6)
    for x in (14, w - 14):
        a.circle(x, h / 2 + 4, 3.5, fill="#5d6372", stroke=None)
    a.polyline([(10, 8), (w - 10, 8)], stroke="#ffffff", sw=3, op=0.3)
    return a

def crate():
    a = A("bx", 100, 100)
    a.shape([(4, 4), (96, 4), (96, 96), (4, 96)], r=6, fill=a.grad("c", [(0, WOOD[0]), (1, WOOD[1])]), sw=6)
    a.shape([(16, 16), (84, 16), (84, 84), (16, 84)], r=3, fill=dark(WOOD[1], 0.1), sw=4)
    a.polyline([(18, 22), (78, 82)], stroke=OUT, sw=14); a.polyline([(18, 22), (78, 82)], stroke=WOOD[0], sw=8)
    for x, y in [(10, 10), (90, 10), (10, 90), (90, 90)]:
        a.circle(x, y, 3, fill="#5d6372", stroke=None)
    a.polyline([(10, 9), (90, 9)], stroke="#ffffff", sw=3, op=0.3)
    return a

def stone(prefix="sn", base="#9aa3b5", w=160, h=120):
    a = A(prefix, w, h)
    pts = [(8, h - 6), (14, h * 0.5), (40, h * 0.16), (w * 0.55, 6), (w * 0.86, h * 0.26), (w - 6, h * 0.62), (w - 10, h - 6)]
    a.shape(pts, r=[6, 22, 22, 24, 22, 18, 6], fill=a.grad("s", [(0, light(base, 0.25)), (1, dark(base, 0.25))], 0, 0, 0.3, 1), sw=6)
    a.add(path(f"M{fmt(w*0.3)} {fmt(h*0.35)} L{fmt(w*0.42)} {fmt(h*0.5)} L{fmt(w*0.38)} {fmt(h*0.68)}", fill="none", stroke=dark(base, 0.4), sw=4))
    a.add(path(f"M{fmt(w*0.7)} {fmt(h*0.45)} L{fmt(w*0.62)} {fmt(h*0.6)}", fill="none", stroke=dark(base, 0.4), sw=4))
    a.add(path(f"M{fmt(w*0.22)} {fmt(h*0.36)} C{fmt(w*0.3)} {fmt(h*0.16)} {fmt(w*0.5)} {fmt(h*0.1)} {fmt(w*0.62)} {fmt(h*0.14)}", fill="none", stroke="#ffffff", sw=6, op=0.45))
    return a

def trunk(w, prefix):
    a = A(prefix, w, 56)
    a.shape([(6, 6), (w - 24, 6), (w - 24, 50), (6, 50)], r=[20, 0, 0, 20], fill=a.grad("t", [(0, "#b07a45"), (1, "#6e4522")]), sw=5)
    for k in range(int(w / 60)):
        x = 30 + k * 60
        a.polyline([(x, 18), (x + 34, 20)], stroke="#5a3818", sw=3, op=0.7)
        a.polyline([(x + 16, 36), (x + 46, 35)], stroke="#5a3818", sw=3, op=0.7)
    a.ellipse(w - 24, 28, 16, 22, fill="#f1c68c", sw=5)
    a.ellipse(w - 24, 28, 8, 12, fill="none", stroke="#c98a4b", sw=3)
    a.polyline([(16, 12), (w - 40, 12)], stroke="#ffffff", sw=3, op=0.25)
    return a

def trestle():
    """Stretchable timber support frame (drawn at any width and height)."""
    a = A("cc", 200, 200)
    for x in (16, 184):
        a.shape([(x - 10, 4), (x + 10, 4), (x + 10, 196), (x - 10, 196)], r=4, fill=a.grad(f"l{x}", [(0, WOOD[0]), (1, WOOD[1])], 0, 0, 1, 0), sw=5)
    for y in (20, 100, 180):
        a.shape([(10, y - 9), (190, y - 9), (190, y + 9), (10, y + 9)], r=4, fill=WOOD[0], sw=5)
    for (x0, y0, x1, y1) in [(26, 30, 174, 92), (26, 92, 174, 30), (26, 110, 174, 172), (26, 172, 174, 110)]:
        a.polyline([(x0, y0), (x1, y1)], stroke=OUT, sw=15); a.polyline([(x0, y0), (x1, y1)], stroke=WOOD[1], sw=9)
    return a

def pillar():
    a = A("tc", 100, 400)
    a.shape([(18, 30), (82, 30), (86, 396), (14, 396)], r=4, fill=a.grad("pc", [(0, "#d7dbe3"), (1, "#8d96a8")], 0, 0, 1, 0), sw=6)
    a.shape([(4, 6), (96, 6), (96, 36), (4, 36)], r=6, fill="#c9ced8", sw=6)
    for y in (100, 200, 300):
        a.polyline([(20, y), (80, y)], stroke="#7d8494", sw=3)
    a.polyline([(30, 44), (30, 380)], stroke="#ffffff", sw=5, op=0.35)
    return a

def girder():
    a = A("th", 400, 80)
    a.shape([(4, 4), (396, 4), (396, 18), (4, 18)], r=3, fill="#e63946", sw=5)
    a.shape([(4, 62), (396, 62), (396, 76), (4, 76)], r=3, fill="#e63946", sw=5)
    for k in range(8):
        x0 = 10 + k * 48
        a.polyline([(x0, 16), (x0 + 24, 64), (x0 + 48, 16)], stroke=OUT, sw=13)
        a.polyline([(x0, 16), (x0 + 24, 64), (x0 + 48, 16)], stroke="#ff6b6b", sw=7)
    for x in range(16, 400, 48):
        a.circle(x, 11, 2.5, fill="#ffd6d6", stroke=None); a.circle(x, 69, 2.5, fill="#ffd6d6", stroke=None)
    return a

def bridge_post():
    a = A("bp", 40, 160)
    a.shape([(8, 20), (32, 20), (32, 156), (8, 156)], r=5, fill=a.grad("bp", [(0, WOOD[0]), (1, WOOD[2])], 0, 0, 1, 0), sw=5)
    a.circle(20, 18, 14, fill=WOOD[0], sw=5)
    for y in (44, 52):
        a.polyline([(6, y), (34, y + 4)], stroke="#e9d8a6", sw=5)
    return a

def bridge_plank():
    a = A("bk", 100, 28)
    a.shape([(3, 4), (97, 4), (97, 24), (3, 24)], r=5, fill=a.grad("bk", [(0, WOOD[0]), (1, WOOD[1])]), sw=4)
    a.polyline([(14, 12), (60, 13)], stroke=WOOD[2], sw=2.5, op=0.6)
    for x in (10, 90):
        a.polyline([(x, 2), (x, 26)], stroke="#e9d8a6", sw=5); a.polyline([(x, 2), (x, 26)], stroke="#b59b62", sw=1.5)
    return a

def lava_pool():
    a = A("lv", 400, 200)
    a.shape([(0, 24), (400, 24), (400, 200), (0, 200)], fill=a.grad("lb", [(0, "#ffb703"), (0.25, "#fb5607"), (1, "#9d0208")]), stroke=None)
    d = "M0 28 " + " ".join(f"Q{fmt(25 + k * 50)} {fmt(10 if k % 2 else 40)} {fmt(50 + k * 50)} 28" for k in range(8)) + " L400 60 L0 60 Z"
    a.add(path(d, fill="#ffd23f"))
    a.add(path("M0 28 " + " ".join(f"Q{fmt(25 + k * 50)} {fmt(10 if k % 2 else 40)} {fmt(50 + k * 50)} 28" for k in range(8)), fill="none", stroke=OUT, sw=6))
    for (x, y, r) in [(60, 90, 10), (150, 130, 14), (250, 80, 9), (330, 140, 12), (110, 170, 7), (290, 175, 8)]:
        a.circle(x, y, r, fill="#ffb703", stroke="#c1121f", sw=3)
        a.circle(x - r * 0.3, y - r * 0.3, r * 0.3, fill="#fff3a0", stroke=None)
    return a

def ice_slab():
    a = A("ic", 400, 100)
    a.shape([(4, 4), (396, 4), (396, 96), (4, 96)], r=14, fill=a.grad("ib", [(0, "#e8fbff"), (0.4, "#a8e6ff"), (1, "#5bb8e6")]), sw=6)
    for (x0, x1) in [(30, 150), (200, 260), (300, 370)]:
        a.polyline([(x0, 20), (x1, 20)], stroke="#ffffff", sw=6, op=0.9)
    for x in (90, 240, 330):
        a.polyline([(x, 40), (x - 14, 70), (x + 6, 88)], stroke="#ffffff", sw=3, op=0.7)
    return a

def water_area():
    a = A("wt", 400, 200)
    a.shape([(0, 18), (400, 18), (400, 200), (0, 200)], fill=a.grad("wb", [(0, "#4cc9f0", 0.85), (1, "#1d4e89", 0.95)]), stroke=None)
    wave = "M0 20 " + " ".join(f"Q{fmt(25 + k * 50)} {fmt(6 if k % 2 else 34)} {fmt(50 + k * 50)} 20" for k in range(8))
    a.add(path(wave + " L400 34 L0 34 Z", fill="#bdf0ff"))
    a.add(path(wave, fill="none", stroke="#ffffff", sw=6))
    for (x, y) in [(60, 80), (180, 120), (300, 70), (350, 150), (120, 160)]:
        a.polyline([(x, y), (x + 40, y)], stroke="#ffffff", sw=4, op=0.4)
    return a

# ------------------------------------------------------------------ decorations and signs
def sign(kind, label=None):
    a = A(f"sg{kind}{label or ''}", 180, 220)
    a.shape([(82, 80), (98, 80), (98, 216), (82, 216)], r=4, fill=a.grad("sp", [(0, WOOD[0]), (1, WOOD[2])], 0, 0, 1, 0), sw=5)
    if kind == "arrow":
        a.shape([(14, 30), (130, 30), (168, 62), (130, 94), (14, 94)], r=8, fill=a.grad("sb", [(0, "#ffe066"), (1, "#f5a800")]), sw=6)
        a.polyline([(40, 62), (120, 62)], stroke=OUT, sw=16); a.shape([(108, 42), (140, 62), (108, 82)], r=3, fill=OUT, stroke=None)
    elif kind == "warning":
        a.shape([(90, 10), (170, 140), (10, 140)], r=14, fill=a.grad("sb", [(0, "#ffe066"), (1, "#f5a800")]), sw=6)
        a.polyline([(90, 50), (90, 100)], stroke=OUT, sw=14); a.circle(90, 120, 8, fill=OUT, stroke=None)
    else:
        a.shape([(10, 20), (170, 20), (170, 110), (10, 110)], r=12, fill=a.grad("sb", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=6)
        a.shape([(20, 30), (160, 30), (160, 100), (20, 100)], r=8, fill="none", stroke="#ffffff", sw=4, op=0.8)
        if label:
            size = 38 if len(label) <= 4 else 30
            t, _ = font.text(label, 90, 46, size, fill="#ffffff", outline=OUT, weight=0.22, ol=0.1, gap=0.16)
            a.add(t)
    return a

def bush(base="#5dbb46"):
    a = A("bu", 160, 100)
    for (x, y, r) in [(40, 66, 30), (80, 48, 38), (122, 64, 30)]:
        a.circle(x, y, r, fill=a.grad(f"b{x}", [(0, light(base, 0.25)), (1, dark(base, 0.2))]), sw=6)
    a.shape([(12, 70), (148, 70), (148, 96), (12, 96)], r=12, fill=dark(base, 0.12), sw=6)
    for (x, y, r) in [(40, 66, 24), (80, 48, 32), (122, 64, 24)]:
        a.circle(x, y, r, fill=light(base, 0.08), stroke=None)
    a.shape([(16, 72), (144, 72), (144, 92), (16, 92)], r=10, fill=dark(base, 0.12), stroke=None)
    a.polyline([(66, 30), (84, 22)], stroke="#ffffff", sw=6, op=0.5)
    return a

def cactus():
    a = A("ca", 120, 200)
    g_ = a.grad("cg", [(0, "#7ad65a"), (1, "#2f8f3a")], 0, 0, 1, 0)
    a.shape([(16, 110), (16, 70), (34, 70), (34, 96), (50, 96), (50, 112)], r=9, fill=g_, sw=6)
    a.shape([(104, 90), (104, 50), (86, 50), (86, 80), (70, 80), (70, 96)], r=9, fill=g_, sw=6)
    a.shape([(40, 196), (40, 30), (80, 30), (80, 196)], r=[4, 20, 20, 4], fill=g_, sw=6)
    for x in (52, 68):
        a.polyline([(x, 44), (x, 186)], stroke="#2f8f3a", sw=3)
    a.circle(60, 24, 9, fill="#ff70a6", sw=4)
    return a

def pine(base="#2e8b57", snow=False):
    a = A("pn" + ("s" if snow else ""), 140, 240)
    a.shape([(62, 200), (78, 200), (78, 236), (62, 236)], r=3, fill="#7a4a22", sw=5)
    for k, (y, w) in enumerate([(20, 36), (70, 52), (120, 66)]):
        pts = [(70, y), (70 + w, y + 90), (70 - w, y + 90)]
        a.shape(pts, r=10, fill=a.grad(f"p{k}", [(0, light(base, 0.2)), (1, dark(base, 0.2))]), sw=6)
        if snow:
            a.shape([(70, y + 2), (70 + w * 0.45, y + 40), (70 + w * 0.15, y + 34), (70, y + 44), (70 - w * 0.2, y + 32), (70 - w * 0.45, y + 40)], r=4, fill="#ffffff", stroke=None)
    return a

def palm():
    a = A("pm", 200, 280)
    a.add(path("M96 276 C100 200 92 130 110 60", fill="none", stroke=OUT, sw=26))
    a.add(path("M96 276 C100 200 92 130 110 60", fill="none", stroke="#c98a4b", sw=16))
    for y in range(90, 270, 22):
        a.polyline([(90, y), (110, y - 4)], stroke="#8a5a2b", sw=3)
    for ang in (-160, -125, -60, -20, 15, 200):
        t = math.radians(ang)
        x1, y1 = 110 + 90 * math.cos(t), 60 + 60 * math.sin(t) + 30
        a.add(path(f"M110 60 Q{fmt(110 + 60 * math.cos(t))} {fmt(60 + 50 * math.sin(t) - 30)} {fmt(x1)} {fmt(y1)} Q{fmt(110 + 40 * math.cos(t))} {fmt(60 + 30 * math.sin(t))} 110 66 Z",
                   fill=a.grad(f"lf{ang}", [(0, "#7ad65a"), (1, "#2f8f3a")]), stroke=OUT, sw=5))
    for (x, y) in [(100, 70), (116, 74)]:
        a.circle(x, y, 10, fill="#8a5a2b", sw=4)
    return a

def ice_crystal():
    a = A("cr", 120, 160)
    for (pts, c) in [([(20, 156), (30, 70), (50, 40), (62, 156)], "#bfefff"), ([(50, 156), (58, 30), (72, 6), (90, 40), (96, 156)], "#e8fbff"),
                     ([(84, 156), (92, 90), (108, 72), (114, 156)], "#a8e6ff")]:
        a.shape(pts, r=4, fill=a.grad(f"ic{pts[0][0]}", [(0, "#ffffff"), (1, c)]), sw=5)
    a.polyline([(66, 40), (64, 130)], stroke="#ffffff", sw=5, op=0.8)
    return a

def build_all():
    for v in (5, 25, 100, 500):
        save(f"Sprites/Items/Coin_{v}", coin(v), "0.8 x 0.8 m" if v != 500 else "1.0 x 1.0 m", note=f"coin worth {v}")
        save(f"Sprites/Items/Coin_{v}_x2", coin(v, True), "0.8 x 0.8 m" if v != 500 else "1.0 x 1.0 m", note=f"coin worth {v}, double-coin look")
    save("Sprites/Items/Fuel", fuel(), "0.9 x 1.05 m", note="fuel can")
    save("Sprites/Items/Star", star_item(), "0.9 x 0.9 m", note="star; gently bob/rotate it")
    for k, nm in enumerate(["Cheap (wood)", "Silver", "Golden"]):
        save(f"Sprites/Items/Chest_{k}", chest(k), "1.4 x 1.32 m", "bottom-centre (0.5, 0.07)", note=f"chest skin {nm}, closed")
        save(f"Sprites/Items/Chest_{k}_Open", chest(k, True), "1.4 x 1.32 m", "bottom-centre (0.5, 0.07)", note=f"chest skin {nm}, opened (same box, swap after the Open animation)")
    save("Sprites/Items/GateStart", gate(False), "4.2 x 5.2 m", "bottom-centre", note="start gate look")
    save("Sprites/Items/GateFinish", gate(True), "4.2 x 5.2 m", "bottom-centre", note="finish gate look (checkered)")
    save("Sprites/Items/Revive", revive(), "1.4 x 2.6 m", "bottom-left area: pole foot at (0.18, 0.0) of the picture", note="checkpoint flag (revive marker), hidden when the race starts")
    save("Sprites/Objects/Plank", plank(), "3.0 x 0.38 m", note="PLANK")
    save("Sprites/Objects/ChanChong", trestle(), "stretched to the object's width x height", note="CHANCHONG timber support frame; stretches cleanly")
    save("Sprites/Objects/Box", crate(), "1.0 x 1.0 m", note="BOX physics crate")
    save("Sprites/Objects/Stone", stone(), "1.6 x 1.2 m", "bottom-centre", note="STONE boulder")
    save("Sprites/Objects/BridgePlank", bridge_plank(), "1.0 x 0.28 m", note="one BRIDGE plank (planks overlap 0.1 m)")
    save("Sprites/Objects/BridgePost", bridge_post(), "0.4 x 1.6 m", "bottom-centre", note="BRIDGE end post at from/to")
    save("Sprites/Objects/Lava", lava_pool(), "stretched to width x height", "centre", note="LAVA area, surface at the top 12%")
    save("Sprites/Objects/Ice", ice_slab(), "stretched to width x height", note="ICE slab")
    save("Sprites/Objects/Water", water_area(), "stretched to width x height", note="WATER area, surface at the top 10%; semi-transparent")
    save("Sprites/Objects/TruCau", pillar(), "1.0 x 4.0 m (stretch height)", "top-centre", note="TRUCAU bridge pier")
    save("Sprites/Objects/Trunk", trunk(200, "tk"), "2.0 x 0.56 m", note="TRUNK log")
    save("Sprites/Objects/TrunkLong", trunk(400, "tl"), "4.0 x 0.56 m", note="TRUNKLONG log")
    save("Sprites/Objects/ThanCau", girder(), "4.0 x 0.8 m", note="THANCAU steel bridge span")
    save("Sprites/Deco/SignArrow", sign("arrow"), "1.8 x 2.2 m", "bottom-centre (post foot at x 0.5)", note="roadside arrow sign")
    save("Sprites/Deco/SignWarning", sign("warning"), "1.8 x 2.2 m", "bottom-centre", note="hazard ahead")
    save("Sprites/Deco/SignBoard", sign("board"), "1.8 x 2.2 m", "bottom-centre", note="blank board; draw a label over the board (centre at 0.5, 0.7)")
    for d in (100, 250, 500, 1000):
        save(f"Sprites/Deco/Sign_{d}", sign("board", f"{d}m"), "1.8 x 2.2 m", "bottom-centre", note=f"distance marker {d} m")
    save("Sprites/Deco/Rock_0", stone("r0", "#a39b8f", 120, 70), "1.2 x 0.7 m", "bottom-centre", note="small rock")
    save("Sprites/Deco/Rock_1", stone("r1", "#8d96a8", 200, 140), "2.0 x 1.4 m", "bottom-centre", note="big rock")
    save("Sprites/Deco/IceCrystal", ice_crystal(), "1.2 x 1.6 m", "bottom-centre", note="ice spikes (ARCITIC, CAVE)")
    save("Sprites/Deco/Bush", bush(), "1.6 x 1.0 m", "bottom-centre", note="bush")
    save("Sprites/Deco/Cactus", cactus(), "1.2 x 2.0 m", "bottom-centre", note="cactus (DESERT)")
    save("Sprites/Deco/Pine", pine(), "1.4 x 2.4 m", "bottom-centre", note="pine tree (FOREST)")
    save("Sprites/Deco/PineSnow", pine(snow=True), "1.4 x 2.4 m", "bottom-centre", note="snowy pine (ARCITIC)")
    save("Sprites/Deco/Palm", palm(), "2.0 x 2.8 m", "bottom-centre", note="palm tree (BEACH)")

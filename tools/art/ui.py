"""Interface pictures in canvas units (1280 x 720 reference)."""
import math
from common import *
from art import Art
import font
import items as I

CAT = []
def A(prefix, w, h):
    a = Art(prefix, scale=1.0, yup=False); a.fixed_vb = (0, 0, w, h); return a
def save(rel, a, note=""):
    write(rel + ".svg", a.svg()); w, h = a.fixed_vb[2], a.fixed_vb[3]; CAT.append((rel, f"{fmt(w)} x {fmt(h)}", note))

COLORS = {"Green": "#43c45a", "Blue": "#3a8dff", "Orange": "#ff9f1c", "Red": "#ef3e4a", "Purple": "#9b5de5", "Yellow": "#ffd23f", "Grey": "#9aa3b5"}

def glossy(a, pts_or_box, color, r, sw=6, depth=8, name="g"):
    x0, y0, x1, y1 = pts_or_box
    a.shape([(x0, y0 + depth), (x1, y0 + depth), (x1, y1), (x0, y1)], r=r, fill=dark(color, 0.35), sw=sw)
    a.shape([(x0, y0), (x1, y0), (x1, y1 - depth), (x0, y1 - depth)], r=r, fill=a.grad(name, [(0, light(color, 0.3)), (1, color)]), sw=sw)
    hr = min(r, (y1 - y0) * 0.25)
    a.shape([(x0 + r * 0.5, y0 + 8), (x1 - r * 0.5, y0 + 8), (x1 - r * 0.5, y0 + (y1 - y0) * 0.38), (x0 + r * 0.5, y0 + (y1 - y0) * 0.38)], r=hr, fill="#ffffff", stroke=None, op=0.3)

# ---------------------------------------------------------------- pedals
def pedal(gas, pressed):
    a = A(f"pd{int(gas)}{int(pressed)}", 180, 230)
    c = "#4cc45a" if gas else "#ef3e4a"
    top = 20 if not pressed else 34
    bot = 220
    if not pressed:
        a.shape([(24, top + 14), (156, top + 14), (164, bot), (16, bot)], r=22, fill=dark(c, 0.45), sw=6)
    a.shape([(24, top), (156, top), (164, bot - (14 if not pressed else 0)), (16, bot - (14 if not pressed else 0))], r=22,
            fill=a.grad("pf", [(0, light(c, 0.25 if not pressed else 0.05)), (1, dark(c, 0.1 if not pressed else 0.25))]), sw=6)
    yb = bot - (14 if not pressed else 0)
    # grip ridges
    for k in range(5):
        y = top + 26 + k * (yb - top - 52) / 4
        a.shape([(44, y - 5), (136, y - 5), (136, y + 5), (44, y + 5)], r=5, fill=dark(c, 0.3), stroke=None, op=0.7)
    # icon: up chevrons for gas, a stop bar for brake
    cy = (top + yb) / 2
    if gas:
        for k in range(2):
            y = cy - 8 + k * 26
            a.polyline([(62, y + 14), (90, y - 12), (118, y + 14)], stroke=OUT, sw=22)
            a.polyline([(62, y + 14), (90, y - 12), (118, y + 14)], stroke="#ffffff", sw=11)
    else:
        for k in range(2):
            y = cy - 14 + k * 28
            a.polyline([(60, y), (120, y)], stroke=OUT, sw=22)
            a.polyline([(60, y), (120, y)], stroke="#ffffff", sw=11)
    if not pressed:
        a.polyline([(36, top + 12), (34, yb - 30)], stroke="#ffffff", sw=6, op=0.35)
    return a

# ---------------------------------------------------------------- buttons and panels
def button_round(color):
    a = A("br" + color, 120, 120)
    c = COLORS[color]
    a.circle(60, 66, 52, fill=dark(c, 0.35), sw=6)
    a.circle(60, 58, 52, fill=a.rgrad("bf", [(0, light(c, 0.35)), (0.8, c), (1, dark(c, 0.1))], 0.45, 0.3, 0.8), sw=6)
    a.add(path("M26 44 A38 34 0 0 1 94 44", fill="none", stroke="#ffffff", sw=9, op=0.4))
    return a

def button_pill(color):
    a = A("bp" + color, 320, 110)
    glossy(a, (6, 6, 314, 104), COLORS[color], 44)
    return a

def panel():
    a = A("pn", 800, 560)
    a.shape([(10, 30), (790, 30), (790, 550), (10, 550)], r=48, fill=dark("#2f6fd0", 0.3), sw=8)
    a.shape([(10, 20), (790, 20), (790, 536), (10, 536)], r=48, fill=a.grad("pb", [(0, "#5aa9ff"), (1, "#2f6fd0")]), sw=8)
    a.shape([(40, 110), (760, 110), (760, 506), (40, 506)], r=30, fill=a.grad("pi", [(0, "#eaf4ff"), (1, "#cfe3fb")]), stroke=dark("#2f6fd0", 0.2), sw=6)
    a.polyline([(60, 40), (740, 40)], stroke="#ffffff", sw=8, op=0.35)
    return a

def panel_inner():
    a = A("pq", 400, 200)
    a.shape([(6, 6), (394, 6), (394, 194), (6, 194)], r=24, fill="#ffffff", stroke="#9fbde6", sw=6)
    a.shape([(6, 6), (394, 6), (394, 40), (6, 40)], r=18, fill="#eef5ff", stroke=None)
    return a

def ribbon():
    a = A("rb", 640, 130)
    c = "#ef3e4a"
    for side in (0, 1):
        xs = [(6, 40), (120, 40), (120, 116), (6, 116), (40, 78)] if side == 0 else [(634, 40), (520, 40), (520, 116), (634, 116), (600, 78)]
        a.shape(xs, r=6, fill=dark(c, 0.25), sw=6)
    a.shape([(80, 14), (560, 14), (560, 100), (80, 100)], r=18, fill=a.grad("rf", [(0, light(c, 0.25)), (1, c)]), sw=6)
    a.polyline([(100, 28), (540, 28)], stroke="#ffffff", sw=6, op=0.35)
    return a

# ---------------------------------------------------------------- icons (128 x 128)
def icon(name):
    a = A("ic" + name, 128, 128)
    if name == "Coin":
        I.coin_body(a, 64, 60, 54, 100)
        a.shape(star_pts(64, 60, 24, 11, 5, -90), r=2, fill="#fff6c4", stroke="#c47a00", sw=4)
    elif name == "Gem":
        pts = [(30, 44), (48, 22), (80, 22), (98, 44), (64, 108)]
        a.shape(pts, r=4, fill=a.grad("gm", [(0, "#8ff7ff"), (1, "#1fa4d6")], 0, 0, 1, 1), sw=6)
        a.add(path("M30 44 L98 44 M48 22 L56 44 L64 108 M80 22 L72 44 L64 108", fill="none", stroke="#0f6f9a", sw=3))
        a.shape([(40, 44), (52, 28), (56, 44)], fill="#ffffff", stroke=None, op=0.7)
    elif name == "Fuel":
        f = I.fuel(); a.els.append(f'<g transform="translate(12 2) scale(0.88)">' + "".join(f.els) + "</g>"); a.defs += f.defs
    elif name == "Star":
        s = I.star_item(); a.els.append("".join(s.els)); a.defs += s.defs
    elif name == "Pause":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#5aa9ff"), (1, "#2f6fd0")]), sw=6)
        for x in (48, 80):
            a.shape([(x - 9, 38), (x + 9, 38), (x + 9, 90), (x - 9, 90)], r=5, fill="#ffffff", sw=5)
    elif name == "Play":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=6)
        a.shape([(50, 36), (94, 64), (50, 92)], r=8, fill="#ffffff", sw=5)
    elif name == "BoosterSpeed":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#ffb14a"), (1, "#f3720c")]), sw=6)
        for k in range(2):
            x = 42 + k * 28
            a.polyline([(x, 38), (x + 22, 64), (x, 90)], stroke=OUT, sw=20); a.polyline([(x, 38), (x + 22, 64), (x, 90)], stroke="#ffffff", sw=10)
    elif name == "BoosterJump":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#b57bff"), (1, "#7b2cbf")]), sw=6)
        a.shape([(64, 24), (96, 62), (76, 62), (76, 100), (52, 100), (52, 62), (32, 62)], r=5, fill="#ffffff", sw=5)
        a.add(path("M40 106 Q64 94 88 106", fill="none", stroke="#ffffff", sw=5, op=0.7))
    elif name == "BoosterFuel":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=6)
        a.add(path("M64 26 C64 26 38 58 38 76 C38 92 50 102 64 102 C78 102 90 92 90 76 C90 58 64 26 64 26 Z", fill="#ffffff", stroke=OUT, sw=5))
        a.polyline([(64, 62), (64, 88)], stroke="#2d9d4f", sw=8); a.polyline([(51, 75), (77, 75)], stroke="#2d9d4f", sw=8)
    elif name == "Settings":
        pts = []
        for k in range(8):
            t = 2 * math.pi * k / 8
            for dt, rr in ((-0.2, 42), (-0.13, 56), (0.13, 56), (0.2, 42)):
                pts.append((64 + rr * math.cos(t + dt), 64 + rr * math.sin(t + dt)))
        a.shape(pts, r=3, fill=a.grad("st", [(0, "#dfe5ef"), (1, "#8d96a8")]), sw=6)
        a.circle(64, 64, 20, fill="#5d6372", sw=5)
        a.add(path("M36 50 A30 30 0 0 1 60 34", fill="none", stroke="#ffffff", sw=5, op=0.6))
    elif name == "Trophy":
        a.add(path("M34 30 L94 30 L90 62 C88 80 76 88 64 88 C52 88 40 80 38 62 Z", fill=a.grad("tr", [(0, "#fff07a"), (1, "#f5a800")]), stroke=OUT, sw=6))
        a.add(path("M36 38 C14 38 16 68 42 70 M92 38 C114 38 112 68 86 70", fill="none", stroke=OUT, sw=12))
        a.add(path("M36 38 C14 38 16 68 42 70 M92 38 C114 38 112 68 86 70", fill="none", stroke="#ffc21a", sw=5))
        a.shape([(56, 86), (72, 86), (74, 100), (54, 100)], r=2, fill="#f5a800", sw=5)
        a.shape([(38, 100), (90, 100), (90, 116), (38, 116)], r=5, fill="#9b5de5", sw=5)
        a.shape(star_pts(64, 56, 14, 6, 5, -90), r=1, fill="#ffffff", stroke=None)
        a.polyline([(46, 38), (48, 60)], stroke="#ffffff", sw=5, op=0.6)
    elif name == "Garage":
        a.shape([(14, 56), (64, 18), (114, 56), (114, 114), (14, 114)], r=8, fill=a.grad("ga", [(0, "#ff8a5c"), (1, "#e2542a")]), sw=6)
        a.shape([(30, 62), (98, 62), (98, 114), (30, 114)], r=4, fill="#e9edf5", sw=5)
        for y in (76, 90, 104):
            a.polyline([(34, y), (94, y)], stroke="#9aa3b5", sw=4)
    elif name == "Lock":
        a.add(path("M40 58 L40 42 C40 14 88 14 88 42 L88 58", fill="none", stroke=OUT, sw=20))
        a.add(path("M40 58 L40 42 C40 14 88 14 88 42 L88 58", fill="none", stroke="#c9ced8", sw=9))
        a.shape([(26, 56), (102, 56), (102, 114), (26, 114)], r=12, fill=a.grad("lk", [(0, "#ffe066"), (1, "#f5a800")]), sw=6)
        a.circle(64, 80, 9, fill=OUT, stroke=None); a.polyline([(64, 84), (64, 98)], stroke=OUT, sw=8)
    elif name == "Arrow":
        a.shape([(18, 48), (66, 48), (66, 22), (112, 64), (66, 106), (66, 80), (18, 80)], r=6, fill=a.grad("ar", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=6)
    elif name == "Close":
        a.circle(64, 64, 54, fill=a.grad("cl", [(0, "#ff6b6b"), (1, "#d62839")]), sw=6)
        for (p, q) in [((44, 44), (84, 84)), ((84, 44), (44, 84))]:
            a.polyline([p, q], stroke=OUT, sw=24); 
        for (p, q) in [((44, 44), (84, 84)), ((84, 44), (44, 84))]:
            a.polyline([p, q], stroke="#ffffff", sw=12)
    elif name == "Check":
        a.circle(64, 64, 54, fill=a.grad("ck", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=6)
        a.polyline([(38, 66), (56, 84), (92, 46)], stroke=OUT, sw=24); a.polyline([(38, 66), (56, 84), (92, 46)], stroke="#ffffff", sw=12)
    elif name == "Home":
        a.shape([(16, 62), (64, 20), (112, 62), (100, 62), (100, 110), (28, 110), (28, 62)], r=6, fill=a.grad("hm", [(0, "#5aa9ff"), (1, "#2f6fd0")]), sw=6)
        a.shape([(54, 76), (74, 76), (74, 110), (54, 110)], r=4, fill="#ffd23f", sw=5)
    elif name == "Restart":
        a.add(path("M96 64 A32 32 0 1 1 80 36", fill="none", stroke=OUT, sw=24))
        a.add(path("M96 64 A32 32 0 1 1 80 36", fill="none", stroke="#ffd23f", sw=12))
        a.shape([(70, 14), (102, 34), (70, 56)], r=4, fill="#ffd23f", sw=5)
    elif name in ("Sound", "SoundOff", "Music"):
        if name == "Music":
            a.add(path("M46 96 L46 30 L96 20 L96 84", fill="none", stroke=OUT, sw=14))
            a.add(path("M46 96 L46 30 L96 20 L96 84", fill="none", stroke="#9b5de5", sw=6))
            a.ellipse(36, 96, 16, 12, fill="#9b5de5", sw=5); a.ellipse(86, 86, 16, 12, fill="#9b5de5", sw=5)
        else:
            a.shape([(18, 48), (40, 48), (70, 22), (70, 106), (40, 80), (18, 80)], r=5, fill="#3a8dff", sw=6)
            if name == "Sound":
                for r_ in (18, 32):
                    a.add(path(f"M{80} {64 - r_} A{r_} {r_} 0 0 1 {80} {64 + r_}", fill="none", stroke=OUT, sw=14))
                    a.add(path(f"M{80} {64 - r_} A{r_} {r_} 0 0 1 {80} {64 + r_}", fill="none", stroke="#3a8dff", sw=6))
            else:
                a.polyline([(84, 46), (114, 82)], stroke=OUT, sw=18); a.polyline([(114, 46), (84, 82)], stroke=OUT, sw=18)
                a.polyline([(84, 46), (114, 82)], stroke="#ef3e4a", sw=8); a.polyline([(114, 46), (84, 82)], stroke="#ef3e4a", sw=8)
    elif name == "Shop":
        a.shape([(20, 44), (108, 44), (100, 112), (28, 112)], r=8, fill=a.grad("sh", [(0, "#ff8ac8"), (1, "#e0358c")]), sw=6)
        a.add(path("M44 48 L44 36 C44 12 84 12 84 36 L84 48", fill="none", stroke=OUT, sw=8))
        a.shape(star_pts(64, 78, 18, 8, 5, -90), r=1, fill="#ffffff", stroke=None)
    elif name == "Gift":
        a.shape([(18, 52), (110, 52), (110, 112), (18, 112)], r=8, fill=a.grad("gf", [(0, "#ff6b6b"), (1, "#d62839")]), sw=6)
        a.shape([(12, 38), (116, 38), (116, 58), (12, 58)], r=6, fill="#ff8a8a", sw=6)
        a.shape([(56, 38), (72, 38), (72, 112), (56, 112)], fill="#ffd23f", sw=4)
        a.add(path("M64 38 C40 10 24 30 44 38 M64 38 C88 10 104 30 84 38", fill="none", stroke=OUT, sw=12))
        a.add(path("M64 38 C40 10 24 30 44 38 M64 38 C88 10 104 30 84 38", fill="none", stroke="#ffd23f", sw=6))
    elif name == "Video":
        a.shape([(10, 30), (92, 30), (92, 98), (10, 98)], r=14, fill=a.grad("vd", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=6)
        a.shape([(92, 54), (118, 36), (118, 92), (92, 74)], r=4, fill="#2d9d4f", sw=6)
        a.shape([(40, 46), (66, 64), (40, 82)], r=4, fill="#ffffff", stroke=None)
    elif name == "Plus":
        a.circle(64, 64, 54, fill=a.grad("pl", [(0, "#7ae582"), (1, "#2d9d4f")]), sw=6)
        a.polyline([(64, 36), (64, 92)], stroke=OUT, sw=24); a.polyline([(36, 64), (92, 64)], stroke=OUT, sw=24)
        a.polyline([(64, 36), (64, 92)], stroke="#ffffff", sw=12); a.polyline([(36, 64), (92, 64)], stroke="#ffffff", sw=12)
    return a

# ---------------------------------------------------------------- gauges, distance bar, markers, rank badges
def fuel_frame():
    a = A("ff", 380, 72)
    a.shape([(40, 14), (372, 14), (372, 62), (40, 62)], r=24, fill="#2b2b3a", sw=6)
    a.shape([(54, 22), (362, 22), (362, 54), (54, 54)], r=16, fill="#454559", stroke=None)
    f = I.fuel(); a.els.append('<g transform="translate(2 2) scale(0.48)">' + "".join(f.els) + "</g>"); a.defs += f.defs
    return a

def fuel_fill(low=False):
    a = A("fl" + str(int(low)), 308, 32)
    c = "#ff4d4d" if low else "#5ee06a"
    a.shape([(0, 0), (308, 0), (308, 32), (0, 32)], r=16, fill=a.grad("fl", [(0, light(c, 0.35)), (0.5, c), (1, dark(c, 0.2))]), stroke=None)
    a.shape([(12, 5), (296, 5), (296, 11), (12, 11)], r=3, fill="#ffffff", stroke=None, op=0.45)
    return a

def dial(kind):
    a = A("dl" + kind, 220, 220)
    cx = cy = 110
    a.circle(cx, cy, 102, fill=a.grad("rim", [(0, "#dfe5ef"), (1, "#7d8494")]), sw=7)
    a.circle(cx, cy, 88, fill=a.rgrad("face", [(0, "#3f4257"), (1, "#23242f")], 0.5, 0.4, 0.7), stroke=None)
    # coloured arcs: from -120 to +120 degrees (0 = straight up), clockwise
    def arc(a0, a1, r, col, w):
        p0 = (cx + r * math.sin(math.radians(a0)), cy - r * math.cos(math.radians(a0)))
        p1 = (cx + r * math.sin(math.radians(a1)), cy - r * math.cos(math.radians(a1)))
        large = 1 if a1 - a0 > 180 else 0
        a.add(path(f"M{fmt(p0[0])} {fmt(p0[1])} A{r} {r} 0 {large} 1 {fmt(p1[0])} {fmt(p1[1])}", fill="none", stroke=col, sw=w, extra=""))
    if kind == "Speed":
        arc(-120, 40, 74, "#3a8dff", 10); arc(40, 120, 74, "#ffd23f", 10)
    else:
        arc(-120, 60, 74, "#5ee06a", 10); arc(60, 120, 74, "#ff4d4d", 10)
    for k in range(13):
        t = math.radians(-120 + k * 20)
        r0 = 58 if k % 2 == 0 else 64
        a.polyline([(cx + r0 * math.sin(t), cy - r0 * math.cos(t)), (cx + 80 * math.sin(t), cy - 80 * math.cos(t))], stroke="#ffffff", sw=5 if k % 2 == 0 else 3)
    if kind == "Speed":
        for k in range(2):
            x = 94 + k * 18
            a.polyline([(x, 148), (x + 12, 160), (x, 172)], stroke="#ffffff", sw=6)
    else:
        a.add(path("M96 170 L110 146 L124 170 Z", fill="none", stroke="#ffffff", sw=5))
    a.add(path("M40 80 A78 78 0 0 1 110 32", fill="none", stroke="#ffffff", sw=6, op=0.15))
    return a

def needle():
    a = A("nd", 220, 220)
    a.shape([(104, 112), (110, 30), (116, 112)], r=3, fill="#ff4d4d", stroke=OUT, sw=4)
    a.circle(110, 110, 16, fill=a.grad("hub", [(0, "#ffffff"), (1, "#9aa3b5")]), sw=5)
    return a

def bar_tile():
    """Scrolling distance-bar texture: one tile = 50 m = 128 canvas units, ticks every 10 m."""
    a = A("dt", 128, 40)
    a.add(rect(0, 0, 128, 40, fill="#3a3b4f", stroke=None))
    a.add(rect(0, 30, 128, 10, fill="#2b2b3a", stroke=None))
    a.add(rect(0, 0, 128, 6, fill="#55576e", stroke=None))
    a.add(rect(0, 8, 8, 28, fill="#ffd23f", stroke=None))
    for k in range(1, 5):
        x = k * 25.6
        a.add(rect(x - 2, 16, 4, 14, rx=2, fill="#9aa3b5", stroke=None))
    return a

def bar_frame():
    a = A("df", 680, 64)
    a.shape([(6, 6), (674, 6), (674, 58), (6, 58)], r=26, fill="none", sw=8)
    a.shape([(14, 12), (666, 12), (666, 22), (14, 22)], r=5, fill="#ffffff", stroke=None, op=0.18)
    return a

def marker(kind):
    a = A("mk" + kind, 64, 80)
    col = {"Fuel": "#ef3e4a", "Star": "#ffc21a", "Best": "#43c45a", "Car": "#ffffff", "Dead": "#5d6372",
           "Chest_0": "#b8753a", "Chest_1": "#8fb3d9", "Chest_2": "#ffcf3f"}[kind]
    a.add(path("M32 78 L18 52 A26 26 0 1 1 46 52 Z", fill=col, stroke=OUT, sw=5))
    a.circle(32, 30, 20, fill="#ffffff" if kind != "Car" else "#e9edf5", stroke=None, op=0.9)
    if kind == "Fuel":
        a.add(path("M32 14 C32 14 20 30 20 36 C20 43 26 47 32 47 C38 47 44 43 44 36 C44 30 32 14 32 14 Z", fill="#ef3e4a", stroke=OUT, sw=3))
    elif kind == "Star":
        a.shape(star_pts(32, 31, 17, 8, 5, -90), r=1, fill="#ffc21a", stroke=OUT, sw=3)
    elif kind == "Best":
        a.polyline([(24, 48), (24, 14)], stroke=OUT, sw=4)
        a.shape([(24, 14), (46, 20), (24, 28)], fill="#43c45a", stroke=OUT, sw=3)
    elif kind == "Dead":
        a.polyline([(22, 20), (42, 40)], stroke=OUT, sw=7); a.polyline([(42, 20), (22, 40)], stroke=OUT, sw=7)
    elif kind.startswith("Chest"):
        c = I.CHEST[int(kind[-1])]
        a.shape([(16, 24), (48, 24), (48, 44), (16, 44)], r=3, fill=c["body"], stroke=OUT, sw=3)
        a.add(path("M16 26 C16 12 48 12 48 26 Z", fill=light(c["body"], 0.2), stroke=OUT, sw=3))
        a.shape([(29, 26), (35, 26), (35, 34), (29, 34)], r=1, fill=c["band"], stroke=OUT, sw=2)
    # "Car": the flag picture goes in the white disc (centre 32,30; 34 wide)
    return a

def rank_badge(n):
    a = A(f"rk{n}", 140, 160)
    cols = {1: ("#fff07a", "#f5a800"), 2: ("#f4f7fb", "#9aa6b8"), 3: ("#ffb46e", "#c8692c"), 0: ("#a9d6ff", "#3a8dff")}[n]
    for x, c in ((44, "#ef3e4a"), (96, "#3a8dff")):
        a.shape([(x - 18, 90), (x + 18, 90), (x + 14, 156), (x, 144), (x - 14, 156)], r=3, fill=c, sw=5)
    pts = []
    for k in range(24):
        t = 2 * math.pi * k / 24; rr = 62 if k % 2 == 0 else 56
        pts.append((70 + rr * math.cos(t), 68 + rr * math.sin(t)))
    a.shape(pts, r=3, fill=cols[1], sw=6)
    a.circle(70, 68, 46, fill=a.rgrad("md", [(0, light(cols[0], 0.4)), (1, cols[0])], 0.4, 0.35, 0.7), stroke=dark(cols[1], 0.2), sw=5)
    if n:
        t, _ = font.text(str(n), 70, 44, 50, fill="#ffffff", outline=dark(cols[1], 0.35), weight=0.26, ol=0.12)
        a.add(t)
    a.add(path("M38 52 A36 36 0 0 1 70 32", fill="none", stroke="#ffffff", sw=6, op=0.6))
    return a

def logo(car_art=None):
    a = A("lg", 880, 400)
    a.add(path("M20 340 Q230 220 460 310 Q660 390 860 280 L860 386 L20 386 Z", fill=a.grad("dn", [(0, "#ffd86b"), (1, "#f0a030")]), stroke=OUT, sw=8))
    a.add(path("M70 330 Q220 250 380 290", fill="none", stroke="#ffffff", sw=8, op=0.5))
    t, w = font.text("DUNE", 540, 36, 130, fill="#ffd23f", outline=OUT, weight=0.3, ol=0.1, shadow="#b86e00", gap=0.18, fill2="#ffffff")
    a.add(t)
    t, w = font.text("HOP", 540, 200, 130, fill="#5ee06a", outline=OUT, weight=0.3, ol=0.1, shadow="#1f7a33", gap=0.2, fill2="#ffffff")
    a.add(t)
    if car_art:
        d, b = car_art
        a.defs.append(d)
        a.add(f'<g transform="translate(165 232) rotate(-14) scale(0.72)">{b}</g>')
    for k, y in enumerate((236, 262, 288)):
        a.polyline([(4 + k * 6, y), (44 + k * 6, y)], stroke=OUT, sw=14); a.polyline([(4 + k * 6, y), (44 + k * 6, y)], stroke="#ffffff", sw=6)
    return a

def build_all():
    for gas in (True, False):
        for pressed in (False, True):
            save(f"Sprites/UI/Pedal{'Gas' if gas else 'Brake'}{'_Pressed' if pressed else ''}", pedal(gas, pressed), "pedal; swap the picture while held")
    for c in COLORS:
        save(f"Sprites/UI/ButtonRound_{c}", button_round(c), "round button; label or icon on top, centre (60, 58)")
        save(f"Sprites/UI/ButtonPill_{c}", button_pill(c), "pill button; label centre (160, 50); 9-slice corners 48")
    save("Sprites/UI/Panel", panel(), "dialog frame; header band y 20..110 for the title; content area x 40..760, y 110..506; 9-slice corners 56")
    save("Sprites/UI/PanelInner", panel_inner(), "inset box for lists and rows; 9-slice corners 28")
    save("Sprites/UI/Ribbon", ribbon(), "title ribbon; text centre (320, 57)")
    for n in ["Coin", "Gem", "Fuel", "Star", "Pause", "Play", "BoosterSpeed", "BoosterJump", "BoosterFuel", "Settings", "Trophy", "Garage", "Lock",
              "Arrow", "Close", "Check", "Home", "Restart", "Sound", "SoundOff", "Music", "Shop", "Gift", "Video", "Plus"]:
        save(f"Sprites/UI/Icon{n}", icon(n), "icon; draw 48..128 units")
    save("Sprites/UI/FuelGaugeFrame", fuel_frame(), "fuel gauge frame; the fill goes at (54, 22), 308 x 32")
    save("Sprites/UI/FuelGaugeFill", fuel_fill(), "fuel fill; horizontal fill amount = fuel / tank")
    save("Sprites/UI/FuelGaugeFillLow", fuel_fill(True), "fuel fill below the low-fuel warning")
    save("Sprites/UI/GaugeDialSpeed", dial("Speed"), "needle gauge dial (speed); scale from -120 to +120 degrees, 0 straight up")
    save("Sprites/UI/GaugeDialRpm", dial("Rpm"), "needle gauge dial (engine); red zone from +60 degrees")
    save("Sprites/UI/GaugeNeedle", needle(), "needle, same box as the dial, pivot at the centre (110, 110); drawn pointing up: rotate clockwise -120..+120")
    save("Sprites/UI/DistanceBarTile", bar_tile(), "scrolling bar texture: one tile = 50 m = 128 units; tiles horizontally")
    save("Sprites/UI/DistanceBarFrame", bar_frame(), "frame drawn over the scrolling bar")
    for k in ["Fuel", "Star", "Best", "Car", "Dead", "Chest_0", "Chest_1", "Chest_2"]:
        save(f"Sprites/UI/Marker{k}", marker(k), "distance-bar marker pin, pivot bottom-centre (32, 78)" + ("; the flag goes in the disc at (32, 30), 34 wide" if k == "Car" else ""))
    for n in (1, 2, 3, 0):
        save(f"Sprites/UI/RankBadge{n if n else ''}", rank_badge(n), "rank medal" + ("" if n else "; blank, write the rank at (70, 68)"))
    import wheels, drivers as D, cars as C, cars_more
    parts = D.build_all(); W = {c: wheels.make(c) for c in range(10)}
    pv = C.build_all(W, parts)
    bodies, t = pv[0]
    save("Sprites/UI/Logo", logo(C.assembled(0, bodies[0], t, W[0], parts, driver=0)), "app logo 'Dune Hop' (letters are paths)")

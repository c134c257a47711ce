"""Pictures of the home screen and its pickers: tabs, counters, the cup road and its level
badges, medals, map cards, car icons and driver avatars. Canvas units (1280 x 720 reference)."""
import math
from common import *
import ui as U
import font
from art import place

A, save = U.A, U.save

def counter_bar():
    a = A("cb", 240, 64)
    a.shape([(4, 6), (236, 6), (236, 58), (4, 58)], r=26, fill="#1d2440", stroke=OUT, sw=5, op=0.82)
    a.polyline([(24, 14), (216, 14)], stroke="#ffffff", sw=4, op=0.18)
    return a

def tab(selected):
    a = A("tb%d" % selected, 220, 72)
    c = "#ffd23f" if selected else "#3a8dff"
    U.glossy(a, (4, 4, 216, 68), c, 26, sw=5, depth=7, name="tg")
    return a

def badge(kind):
    """A cup level's round sign: normal, next (the level to play) or locked."""
    a = A("lb" + kind, 120, 120)
    col = {"": "#3a8dff", "Next": "#ff9f1c", "Lock": "#8a93a6"}[kind]
    a.circle(60, 66, 52, fill=dark(col, 0.35), sw=6)
    a.circle(60, 58, 52, fill=a.rgrad("bf", [(0, light(col, 0.4)), (0.8, col), (1, dark(col, 0.1))], 0.45, 0.3, 0.8), sw=6)
    a.circle(60, 58, 40, fill="none", stroke="#ffffff", sw=4, op=0.35)
    if kind != "Lock":
        a.add(path("M28 42 A36 32 0 0 1 92 42", fill="none", stroke="#ffffff", sw=8, op=0.4))
    return a

def ring(name, col, w=136):
    a = A(name, w, w)
    c = w / 2
    a.circle(c, c, c - 10, fill="none", stroke=col, sw=10, op=0.9)
    a.circle(c, c, c - 10, fill="none", stroke="#ffffff", sw=3, op=0.8)
    return a

def medal(n):
    a = A("md%d" % n, 64, 64)
    cols = {1: ("#fff07a", "#f5a800"), 2: ("#f4f7fb", "#9aa6b8"), 3: ("#ffb46e", "#c8692c")}[n]
    for x, c in ((22, "#ef3e4a"), (42, "#3a8dff")):
        a.shape([(x - 8, 30), (x + 8, 30), (x + 6, 62), (x, 56), (x - 6, 62)], r=2, fill=c, sw=3)
    a.circle(32, 26, 22, fill=a.rgrad("mf", [(0, light(cols[0], 0.45)), (1, cols[0])], 0.4, 0.35, 0.7), stroke=dark(cols[1], 0.3), sw=4)
    a.circle(32, 26, 14, fill="none", stroke=cols[1], sw=3)
    t, _ = font.text(str(n), 32, 15, 22, fill="#ffffff", outline=dark(cols[1], 0.35), weight=0.26, ol=0.12)
    a.add(t)
    return a

def road_tile():
    """One stretch of the sand track: the road is drawn from these, turned along its line."""
    a = A("rt", 64, 48)
    a.add(rect(0, 4, 64, 40, fill="#6b4a2a", stroke=None))
    a.add(rect(0, 8, 64, 32, fill=a.grad("rs", [(0, "#f4cf86"), (1, "#d9a45a")]), stroke=None))
    a.add(rect(8, 22, 28, 5, rx=2, fill="#ffffff", stroke=None, op=0.75))
    return a

def card_glow():
    a = A("cg", 200, 200)
    a.shape([(8, 8), (192, 8), (192, 192), (8, 192)], r=40, fill="#ffd23f", stroke="#ffffff", sw=6, op=0.95)
    return a

def badge_alert():
    a = A("ba", 40, 40)
    a.circle(20, 20, 16, fill="#ef3e4a", stroke=OUT, sw=4)
    a.add(rect(17.5, 9, 5, 14, rx=2.5, fill="#ffffff", stroke=None))
    a.circle(20, 28.5, 3, fill="#ffffff", stroke=None)
    return a

def avatar_frame():
    a = A("af", 96, 96)
    a.circle(48, 48, 42, fill=a.rgrad("af", [(0, "#ffffff"), (1, "#cfe3fb")], 0.45, 0.35, 0.8), stroke=OUT, sw=6)
    a.circle(48, 48, 42, fill="none", stroke="#ffd23f", sw=3)
    return a

def icon(name):
    a = A("ih" + name, 128, 128)
    if name == "TabCup":
        a.shape([(34, 22), (94, 22), (90, 62), (64, 80), (38, 62)], r=8, fill=a.grad("cu", [(0, "#fff07a"), (1, "#f5a800")]), sw=6)
        a.add(path("M34 30 Q14 30 18 48 Q22 62 40 60 M94 30 Q114 30 110 48 Q106 62 88 60", fill="none", stroke=OUT, sw=6))
        a.shape([(56, 78), (72, 78), (74, 96), (54, 96)], r=3, fill="#f5a800", sw=5)
        a.shape([(40, 96), (88, 96), (88, 110), (40, 110)], r=4, fill="#c47a00", sw=5)
    elif name == "TabAdventure":
        a.shape([(14, 104), (50, 40), (70, 70), (84, 52), (114, 104)], r=4, fill=a.grad("mt", [(0, "#8fd36a"), (1, "#3f8f2f")]), sw=6)
        a.shape([(50, 40), (60, 56), (52, 60), (44, 52)], r=2, fill="#ffffff", stroke=None)
        a.polyline([(84, 52), (84, 20)], sw=5)
        a.shape([(84, 20), (108, 28), (84, 36)], r=2, fill="#ef3e4a", sw=4)
    elif name == "TabOnline":
        a.circle(64, 64, 46, fill=a.rgrad("gl", [(0, "#8ff7ff"), (1, "#1fa4d6")], 0.4, 0.35, 0.8), sw=6)
        a.add(path("M18 64 L110 64 M64 18 Q36 64 64 110 M64 18 Q92 64 64 110 M28 40 Q64 52 100 40 M28 88 Q64 76 100 88", fill="none", stroke="#0f6f9a", sw=4))
    elif name == "Info":
        a.circle(64, 64, 46, fill="#ffffff", sw=6)
        a.add(rect(56, 52, 16, 42, rx=6, fill="#3a8dff", stroke=None))
        a.circle(64, 38, 9, fill="#3a8dff", stroke=None)
    elif name == "Mission":
        a.shape([(30, 18), (98, 18), (98, 112), (30, 112)], r=10, fill="#ffffff", sw=6)
        a.shape([(48, 10), (80, 10), (80, 28), (48, 28)], r=6, fill="#ff9f1c", sw=5)
        for k, y in enumerate((48, 70, 92)):
            a.polyline([(44, y), (52, y + 7), (62, y - 6)], stroke="#43c45a", sw=6)
            a.polyline([(70, y), (86, y)], stroke="#9aa3b5", sw=6)
    elif name == "Calendar":
        a.shape([(20, 28), (108, 28), (108, 110), (20, 110)], r=12, fill="#ffffff", sw=6)
        a.shape([(20, 28), (108, 28), (108, 54), (20, 54)], r=10, fill="#ef3e4a", sw=6)
        for x in (44, 84):
            a.shape([(x - 5, 14), (x + 5, 14), (x + 5, 38), (x - 5, 38)], r=4, fill="#9aa3b5", sw=4)
        t, _ = font.text("7", 64, 62, 40, fill="#ef3e4a", outline=OUT, weight=0.26, ol=0.1)
        a.add(t)
    elif name == "Piggy":
        a.ellipse(62, 70, 44, 34, fill=a.grad("pg", [(0, "#ffc2d6"), (1, "#f27ba6")]), sw=6)
        a.ellipse(104, 70, 10, 12, fill="#f27ba6", sw=5)
        a.shape([(36, 42), (46, 22), (56, 40)], r=3, fill="#f27ba6", sw=5)
        for x in (38, 80):
            a.shape([(x - 7, 94), (x + 7, 94), (x + 7, 112), (x - 7, 112)], r=3, fill="#f27ba6", sw=5)
        a.circle(80, 58, 5, fill=OUT, stroke=None)
        a.shape([(52, 36), (72, 36), (72, 42), (52, 42)], r=3, fill=OUT, stroke=None)
    elif name == "NoConnection":
        for k, r in enumerate((46, 32, 18)):
            a.add(path(f"M{64 - r} {86 - r * 0.55} A{r} {r} 0 0 1 {64 + r} {86 - r * 0.55}", fill="none", stroke="#9aa3b5", sw=10))
        a.circle(64, 92, 8, fill="#9aa3b5", stroke=None)
        a.polyline([(26, 22), (102, 106)], stroke="#ef3e4a", sw=12)
    return a

STYLE = {  # sky, far hills, near ground, ground edge per map style (matches maps.py's palettes)
    0: ("#7fd0f5", "#a6dd8f", "#5fb64a", "#8d5b32"),
    1: ("#ffd89a", "#f2c06a", "#e0a040", "#b7793a"),
    2: ("#9fd8e8", "#5f9e6a", "#2f6e44", "#5a3d22"),
    3: ("#c9dcee", "#8f9fb3", "#5d6b7e", "#444b57"),
    4: ("#dff3ff", "#ffffff", "#cfe7f7", "#8fb3cc"),
    5: ("#1a1f3a", "#6b6f86", "#9a9db0", "#505366"),
    6: ("#3b1c1c", "#7a2f1f", "#3f1d16", "#ff6a1c"),
    7: ("#8fe3ff", "#ffe3a8", "#f2cf8a", "#2fb3c7"),
    8: ("#f0a27a", "#c4553a", "#98362a", "#6a2418"),
    9: ("#2a2f3a", "#4a5262", "#363c48", "#8a6c4a"),
    10: ("#5d6b88", "#c9d6e6", "#8ea3bd", "#5a6a80"),
}

def map_row(n):
    """A map's card picture: its sky, two hill lines and the ground, in the map's colours."""
    sky, far, near, edge = STYLE[n]
    a = A("mr%d" % n, 256, 128)
    a.shape([(0, 0), (256, 0), (256, 128), (0, 128)], r=14, fill=a.grad("sk", [(0, dark(sky, 0.1)), (1, light(sky, 0.35))]), stroke=None)
    if n in (5, 9):
        for k in range(9):
            a.circle(20 + k * 27, 14 + (k * 37) % 40, 2, fill="#ffffff", stroke=None, op=0.8)
    else:
        a.circle(200, 34, 16, fill="#fff3a0", stroke=None, op=0.9)
    if n == 10:
        a.add(path("M150 10 L136 40 L150 40 L138 66", fill="none", stroke="#fff07a", sw=5))
    pts = [(0, 128)] + [(x, 78 - 18 * math.sin(x / 40.0 + n)) for x in range(0, 257, 16)] + [(256, 128)]
    a.shape(pts, fill=far, stroke=None)
    pts = [(0, 128)] + [(x, 98 - 10 * math.sin(x / 28.0 + 2 * n)) for x in range(0, 257, 16)] + [(256, 128)]
    a.shape(pts, fill=near, stroke=None)
    a.add(rect(0, 112, 256, 16, fill=edge, stroke=None))
    a.shape([(2, 2), (254, 2), (254, 126), (2, 126)], r=14, fill="none", stroke=OUT, sw=4)
    return a

def car_icon(cid, body, t, wheel, parts):
    """A car seen from the side, as on the road and the map cards: 192 x 120, wheels on the bottom."""
    import cars as C
    defs, g = C.assembled(cid, body, t, wheel, parts, driver=0)
    xs = [w["x"] - w["radius"] for w in t["wheels"]] + [w["x"] + w["radius"] for w in t["wheels"]]
    bs = t["bodySprite"]
    x0 = min(min(xs), bs["offsetX"] - bs["width"] / 2) - 0.1
    x1 = max(max(xs), bs["offsetX"] + bs["width"] / 2) + 0.1
    y0 = min(w["y"] - w["radius"] for w in t["wheels"])
    y1 = max(bs["offsetY"] + bs["height"] / 2, t["seat"][1] + t["headOffset"][1] + t["headRadius"]) + 0.1
    s = min(184 / ((x1 - x0) * 100), 112 / ((y1 - y0) * 100))
    tx = 96 - (x0 + x1) / 2 * 100 * s
    ty = 116 + y0 * 100 * s
    a = A("ci%d" % cid, 192, 120)
    a.defs.append(defs)
    a.add(f'<g transform="translate({fmt(tx)} {fmt(ty)}) scale({fmt(s)})">{g}</g>')
    return a

def avatar(i, parts):
    """The driver's head in a round frame."""
    import drivers as D
    head = parts[(i, "Head")]
    (px, py), (w, h) = D.pivot("Head")
    d, b = place(head, 0, 0, w, h)
    s = 80 / (max(w, h) * 100)
    a = A("av%d" % i, 96, 96)
    a.circle(48, 48, 44, fill=a.rgrad("ab", [(0, "#ffffff"), (1, "#a9d6ff")], 0.45, 0.35, 0.8), stroke=None)
    a.defs.append(d)
    a.add(f'<g transform="translate(48 50) scale({fmt(s)})">{b}</g>')
    return a

def build_all(pv, W, parts):
    save("Sprites/UI/CounterBar", counter_bar(), "home top bar counter; icon at the left end, 9-slice corners 30")
    save("Sprites/UI/Tab", tab(False), "home tab, normal; 9-slice corners 30")
    save("Sprites/UI/TabSelected", tab(True), "home tab, selected")
    for k in ("", "Next", "Lock"):
        save("Sprites/UI/LevelBadge" + k, badge(k), "cup level sign on the road" + {"": "", "Next": ": the level to play next", "Lock": ": closed"}[k])
    save("Sprites/UI/LevelRing", ring("lr", "#ffd23f"), "pulsing ring behind the frontier level")
    save("Sprites/UI/HintRing", ring("hr", "#ffffff", 160), "pulsing hint around a control to touch; stretch to the control")
    for n in (1, 2, 3):
        save(f"Sprites/UI/Medal{n}", medal(n), "cup level medal for rank %d" % n)
    save("Sprites/UI/RoadTile", road_tile(), "one stretch of the cup road, turned along the road's line")
    save("Sprites/UI/CardGlow", card_glow(), "glow behind the selected card; 9-slice corners 40")
    save("Sprites/UI/BadgeAlert", badge_alert(), "red alert dot on a button's corner")
    save("Sprites/UI/AvatarFrame", avatar_frame(), "round frame of the driver avatar")
    for n in ("TabCup", "TabAdventure", "TabOnline", "Info", "Mission", "Calendar", "Piggy", "NoConnection"):
        save(f"Sprites/UI/Icon{n}", icon(n), "icon; draw 48..128 units")
    for n in range(11):
        save(f"Sprites/MapIcons/MapRow{n}", map_row(n), "map card picture of map style %d" % n if n < 10 else "map card picture of the stormy peaks (announced map)")
    for cid in range(10):
        bodies, t = pv[cid]
        save(f"Sprites/Car/CarIcons/IconCar{cid}", car_icon(cid, bodies[0], t, W[cid], parts), "car icon, side view, wheels on the bottom edge")
    for i in range(5):
        save(f"Sprites/Character/Avatars/Character{i}", avatar(i, parts), "driver avatar, head in a round frame")

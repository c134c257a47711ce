"""Ten map styles: seamless ground tile, edge strip, three parallax layers, and the palette table."""
import math, random
from common import *
from art import Art

STYLES = [
    # name, sky top, sky bottom, ground top, ground bottom, edge, edge dark, far, near
    dict(id=0, name="COUNTRY_SIDE", sky=("#4fb8ee", "#cdf2ff"), ground=("#a86d3c", "#5c3a1e"), edge=("#6cc04a", "#3f8f2f"), far="#a6dd8f", near="#5cb85c", accent="#ffffff"),
    dict(id=1, name="DESERT", sky=("#4aa9e6", "#ffe8b8"), ground=("#e6b25a", "#b07232"), edge=("#f8d98c", "#d9a850"), far="#f3c98a", near="#e09f52", accent="#7ad65a"),
    dict(id=2, name="FOREST", sky=("#5fb7d6", "#d9f4df"), ground=("#6e4c35", "#3a271a"), edge=("#4cae4f", "#2a7a35"), far="#6fae7d", near="#2f6b4c", accent="#ffd23f"),
    dict(id=3, name="FREEWAY", sky=("#3f9ee6", "#d9efff"), ground=("#7c808b", "#484b53"), edge=("#3d4049", "#2b2d34"), far="#a9bdd3", near="#61738c", accent="#ffd23f"),
    dict(id=4, name="ARCITIC", sky=("#7cc8f5", "#eefaff"), ground=("#9fd3ef", "#4f8fbf"), edge=("#ffffff", "#cfe9f7"), far="#d4ebf8", near="#9ccbe6", accent="#2e8b57"),
    dict(id=5, name="MOON", sky=("#070b1f", "#2b3160"), ground=("#9c9eae", "#5a5c6c"), edge=("#cdced9", "#9c9eae"), far="#5d6180", near="#3e4260", accent="#ffe680"),
    dict(id=6, name="VOLCANO", sky=("#2e1530", "#ff8a4c"), ground=("#5a3a32", "#261512"), edge=("#8a3b1e", "#5a2414"), far="#6b3036", near="#2e1a1e", accent="#ff9e1b"),
    dict(id=7, name="BEACH", sky=("#38bde8", "#d3f5fb"), ground=("#f4cf86", "#d29c52"), edge=("#fff0bf", "#f0d08a"), far="#26b7cf", near="#3aa65a", accent="#ffffff"),
    dict(id=8, name="MARS", sky=("#d9895a", "#f8d6ae"), ground=("#c05a33", "#742a16"), edge=("#e2805a", "#b0502e"), far="#cf7048", near="#8c3a22", accent="#ffe0c0"),
    dict(id=9, name="CAVE", sky=("#1e1828", "#4a3b55"), ground=("#5a4a40", "#261d19"), edge=("#7d6c5d", "#54463b"), far="#3b3046", near="#241c2c", accent="#5ef0e0"),
]

def A(prefix, w, h):
    a = Art(prefix, scale=1.0, yup=False); a.fixed_vb = (0, 0, w, h); return a

def wrap(fn, x, y, W, H=None, m=60):
    """Calls fn at (x, y) and at the copies across the tile edges that it may overlap."""
    xs = [x] + ([x + W] if x < m else []) + ([x - W] if x > W - m else [])
    ys = [y] if H is None else [y] + ([y + H] if y < m else []) + ([y - H] if y > H - m else [])
    for xx in xs:
        for yy in ys: fn(xx, yy)

def periodic(W, terms):
    """y(x) = sum a*sin(2*pi*k*x/W + p): periodic over W so tiles meet."""
    return lambda x: sum(a * math.sin(2 * math.pi * k * x / W + p) for (k, a, p) in terms)

def ridge(a, W, H, base, terms, fill, sw=6, step=16, stroke=OUT):
    f = periodic(W, terms)
    pts = [(x, base + f(x)) for x in range(0, W + 1, step)]
    d = f"M{-10} {H + 10} L-10 {fmt(pts[0][1])} " + " ".join(f"L{fmt(x)} {fmt(y)}" for x, y in pts) + f" L{W + 10} {fmt(pts[-1][1])} L{W + 10} {H + 10} Z"
    a.add(path(d, fill=fill, stroke=stroke, sw=sw if stroke else None))
    return f

# ---------------------------------------------------------------- ground tiles (256 x 256, seamless)
def ground(st):
    a = A(f"gr{st['id']}", 256, 256)
    top, bot = st["ground"]
    mid = mix(top, bot, 0.35)
    a.add(rect(0, 0, 256, 256, fill=mid, stroke=None))
    rnd = random.Random(st["id"] * 7 + 1)
    i = st["id"]
    dk, lt = dark(mid, 0.22), light(mid, 0.18)
    def pebble(x, y, r, c, ol=True):
        def f(xx, yy):
            a.add(ell(xx, yy, r * 1.25, r, fill=c, stroke=dark(mid, 0.4) if ol else None, sw=3 if ol else None))
            a.add(ell(xx - r * 0.3, yy - r * 0.35, r * 0.45, r * 0.25, fill="#ffffff", stroke=None, op=0.3))
        wrap(f, x, y, 256, 256, r * 1.5 + 4)
    def blob(x, y, r, c, op=1.0):
        wrap(lambda xx, yy: a.add(circ(xx, yy, r, fill=c, stroke=None, op=op)), x, y, 256, 256, r + 2)
    def crack(x, y, c, n=3, L=16, w=3):
        pts = [(x, y)]
        for _ in range(n):
            px, py = pts[-1]; ang = rnd.uniform(0, 2 * math.pi); pts.append((px + L * math.cos(ang), py + L * math.sin(ang)))
        def f(xx, yy):
            a.add(path(poly_d([(p[0] + xx - x, p[1] + yy - y) for p in pts], False), fill="none", stroke=c, sw=w))
        wrap(f, x, y, 256, 256, L * n + 4)
    # soft darker blotches for depth
    for _ in range(10):
        blob(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(14, 30), dk, 0.25)
    for _ in range(8):
        blob(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(8, 18), lt, 0.25)
    if i in (0, 2, 9):   # earth, forest soil, cave rock: pebbles and roots
        for _ in range(12):
            pebble(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(5, 11), rnd.choice([lt, light(mid, 0.3), mix(mid, "#9aa3b5", 0.5)]))
        for _ in range(5):
            crack(rnd.uniform(0, 256), rnd.uniform(0, 256), dk, 3, 14, 3)
        if i == 9:
            for _ in range(4):
                x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
                wrap(lambda xx, yy: a.add(path(poly_d([(xx, yy - 10), (xx + 6, yy), (xx, yy + 10), (xx - 6, yy)]), fill=st["accent"], stroke=OUT, sw=2.5)), x, y, 256, 256, 14)
    elif i in (1, 7):    # sand ripples and shells
        for k in range(8):
            y0 = k * 32 + 8
            f = periodic(256, [(2, 4, k), (3, 2, k * 2)])
            pts = [(x, y0 + f(x)) for x in range(0, 257, 16)]
            a.add(path(poly_d(pts, False), fill="none", stroke=dk, sw=3, op=0.5))
            a.add(path(poly_d([(x, y + 4) for x, y in pts], False), fill="none", stroke=lt, sw=2, op=0.5))
        for _ in range(6):
            pebble(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(3, 6), light(mid, 0.35))
        if i == 7:
            for _ in range(2):
                x, y = rnd.uniform(30, 226), rnd.uniform(30, 226)
                a.shape(star_pts(x, y, 11, 5, 5, -90), r=2, fill="#ff8a65", stroke=dark(mid, 0.4), sw=2.5)
    elif i == 3:         # asphalt: speckles and patched cracks
        for _ in range(90):
            blob(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(1.2, 3), rnd.choice([dk, lt, light(mid, 0.35)]), 0.8)
        for _ in range(3):
            crack(rnd.uniform(0, 256), rnd.uniform(0, 256), dark(mid, 0.45), 4, 18, 3)
    elif i == 4:         # ice: facets and bubbles
        for _ in range(4):
            x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
            s_ = rnd.uniform(16, 30)
            pts = [(x + s_ * math.cos(t), y + s_ * 0.7 * math.sin(t)) for t in [0, 1.3, 2.4, 3.5, 4.6, 5.5]]
            wrap(lambda xx, yy, pts=pts, x=x, y=y: a.add(path(poly_d([(p[0] - x + xx, p[1] - y + yy) for p in pts]), fill=lt, stroke="#ffffff", sw=2, op=0.3)), x, y, 256, 256, s_ + 4)
        for _ in range(14):
            x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(2, 5)
            wrap(lambda xx, yy, r=r: a.add(circ(xx, yy, r, fill="none", stroke="#ffffff", sw=1.8, op=0.8)), x, y, 256, 256, 8)
        for _ in range(4):
            crack(rnd.uniform(0, 256), rnd.uniform(0, 256), "#ffffff", 3, 16, 2)
    elif i == 5:         # moon: craters
        for _ in range(9):
            x, y, r = rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(7, 20)
            def f(xx, yy, r=r):
                a.add(ell(xx, yy, r, r * 0.8, fill=dk, stroke=dark(mid, 0.45), sw=3))
                a.add(path(f"M{fmt(xx - r)} {fmt(yy)} A{fmt(r)} {fmt(r * 0.8)} 0 0 0 {fmt(xx + r)} {fmt(yy)}", fill="none", stroke=lt, sw=3))
            wrap(f, x, y, 256, 256, r + 4)
        for _ in range(40):
            blob(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(1, 2.5), lt, 0.8)
    elif i == 6:         # basalt with glowing veins
        for _ in range(10):
            pebble(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(5, 10), dark(mid, 0.1))
        for _ in range(3):
            x, y = rnd.uniform(0, 256), rnd.uniform(0, 256)
            pts = [(x, y)]; ang = rnd.uniform(0, 2 * math.pi)
            for _ in range(9):
                ang += rnd.uniform(-0.7, 0.7)
                px, py = pts[-1]; pts.append((px + 9 * math.cos(ang), py + 9 * math.sin(ang)))
            def f(xx, yy, pts=pts, x=x, y=y):
                q = [(p[0] - x + xx, p[1] - y + yy) for p in pts]
                a.add(path(poly_d(q, False), fill="none", stroke="#ff5a1f", sw=7, op=0.45))
                a.add(path(poly_d(q, False), fill="none", stroke="#ffb703", sw=2.5))
            wrap(f, x, y, 256, 256, 90)
    elif i == 8:         # mars: strata bands and pebbles
        for k in range(4):
            y0 = k * 64 + 20
            f = periodic(256, [(1, 6, k), (3, 3, k * 3)])
            pts = [(x, y0 + f(x)) for x in range(0, 257, 16)]
            a.add(path(poly_d(pts, False), fill="none", stroke=dk, sw=8, op=0.35))
        for _ in range(10):
            pebble(rnd.uniform(0, 256), rnd.uniform(0, 256), rnd.uniform(4, 9), rnd.choice([lt, dark(mid, 0.1)]))
    return a

# ---------------------------------------------------------------- edge strip (512 x 64, tiles horizontally; ground line at y 24)
EDGE_LINE = 24
def edge(st):
    a = A(f"ed{st['id']}", 512, 64)
    c, cd = st["edge"]
    i = st["id"]
    rnd = random.Random(100 + i)
    f = periodic(512, [(8, 2.5, 0.3), (13, 1.5, 1.1)])
    lower = periodic(512, [(16, 5, 0.2), (5, 3, 1.7)])
    band = [(x, EDGE_LINE - 4 + f(x)) for x in range(0, 513, 8)]
    bottom = [(x, 44 + lower(x)) for x in range(512, -1, -8)]
    if i in (0, 2):      # grass tufts on a lip
        for k in range(64):
            x = k * 8 + rnd.uniform(-2, 2); h = rnd.uniform(10, 20)
            col = rnd.choice([c, light(c, 0.15), cd])
            def blade(xx, h=h, col=col):
                a.add(path(f"M{fmt(xx - 5)} {EDGE_LINE + 2} Q{fmt(xx - 1)} {fmt(EDGE_LINE - h * 0.6)} {fmt(xx + 3)} {fmt(EDGE_LINE - h)} Q{fmt(xx + 3)} {fmt(EDGE_LINE - h * 0.4)} {fmt(xx + 6)} {EDGE_LINE + 2} Z",
                           fill=col, stroke=dark(cd, 0.3), sw=2))
            wrap(lambda xx, yy: blade(xx), x, 0, 512, None, 12)
        if i == 0:
            for k in range(6):
                x = 40 + k * 84
                for (dx, dy) in [(0, -5), (5, 0), (0, 5), (-5, 0)]:
                    a.add(circ(x + dx, EDGE_LINE - 12 + dy, 4, fill="#ffffff", stroke=OUT, sw=1.5))
                a.add(circ(x, EDGE_LINE - 12, 3, fill="#ffd23f", stroke=None))
    if i == 3:           # road: kerb and a dashed yellow line
        a.add(path(poly_d([(0, EDGE_LINE - 6), (512, EDGE_LINE - 6)] + [(512, 46), (0, 46)]), fill=c, stroke=None))
        a.add(rect(0, EDGE_LINE - 6, 512, 6, fill="#8d96a8", stroke=None))
        for k in range(8):
            a.add(rect(k * 64 + 8, EDGE_LINE + 6, 36, 5, rx=2, fill=st["accent"], stroke=None))
        a.add(path(f"M0 {EDGE_LINE - 6} L512 {EDGE_LINE - 6}", fill="none", stroke=OUT, sw=4))
        a.add(path(f"M0 46 L512 46", fill="none", stroke=dark(c, 0.3), sw=4))
        return a
    # main lip
    d = poly_d(band + bottom)
    a.add(path(d, fill=a.grad("lip", [(0, light(c, 0.1)), (1, cd)]), stroke=None))
    a.add(path(poly_d(band, False), fill="none", stroke=dark(cd, 0.25) if i != 4 else "#9ccbe6", sw=4))
    a.add(path(poly_d(bottom, False), fill="none", stroke=dark(cd, 0.35), sw=3, op=0.7))
    a.add(path(poly_d([(x, y + 5) for x, y in band], False), fill="none", stroke="#ffffff", sw=3, op=0.35))
    if i == 4:           # snow lumps and icicles
        for k in range(16):
            x = k * 32 + 10
            a.add(path(f"M{x} 44 L{x + 5} {fmt(58 + (k % 3) * 3)} L{x + 10} 44 Z", fill="#dff4ff", stroke="#9ccbe6", sw=2))
    if i in (5, 8, 9, 6, 1, 7):
        for _ in range(14):
            x = rnd.uniform(0, 512); r = rnd.uniform(2.5, 5)
            wrap(lambda xx, yy, r=r: a.add(ell(xx, EDGE_LINE + 10, r * 1.3, r, fill=light(c, 0.2), stroke=dark(cd, 0.3), sw=1.5)), x, 0, 512, None, 8)
    if i == 6:
        for k in range(10):
            x = k * 51 + 20
            a.add(path(f"M{x} {EDGE_LINE + 8} l8 4 l6 -2", fill="none", stroke="#ff9e1b", sw=3))
    return a

# ---------------------------------------------------------------- parallax layers
def cloud(a, x, y, s, c="#ffffff", op=1.0):
    g_ = ""
    for (dx, dy, r) in [(-30, 6, 22), (0, -8, 30), (32, 4, 22), (12, 12, 20), (-14, 14, 18)]:
        g_ += circ(x + dx * s, y + dy * s, r * s, fill=c, stroke=None)
    a.add(g(g_, op=op))
    a.add(path(f"M{fmt(x - 48 * s)} {fmt(y + 26 * s)} L{fmt(x + 52 * s)} {fmt(y + 26 * s)}", fill="none", stroke=c, sw=12 * s, op=op))

def sky(st):
    W, H = 1024, 512
    a = A(f"sk{st['id']}", W, H)
    t, b = st["sky"]
    a.add(rect(0, 0, W, H, fill=a.grad("sky", [(0, t), (1, b)]), stroke=None))
    i = st["id"]; rnd = random.Random(200 + i)
    if i in (5, 9, 6):   # stars / dust
        n = 70 if i == 5 else 26
        for _ in range(n):
            x, y, r = rnd.uniform(0, W), rnd.uniform(0, H * 0.7), rnd.uniform(1, 3)
            col = "#ffffff" if i == 5 else ("#ffb38a" if i == 6 else "#8a7fb0")
            wrap(lambda xx, yy, r=r, col=col: a.add(circ(xx, yy, r, fill=col, stroke=None, op=0.85)), x, y, W)
    if i == 5:           # the earth
        a.add(circ(780, 130, 56, fill=a.rgrad("earth", [(0, "#7fd0ff"), (1, "#2a6fd0")], 0.4, 0.35, 0.7), stroke=None))
        for (dx, dy, rx, ry) in [(-18, -10, 20, 14), (14, 18, 16, 10), (20, -22, 10, 8)]:
            a.add(ell(780 + dx, 130 + dy, rx, ry, fill="#5fc95f", stroke=None))
        a.add(path("M736 110 A56 56 0 0 0 800 186 A64 64 0 0 1 736 110 Z", fill="#0b1026", stroke=None, op=0.45))
        a.add(circ(780, 130, 56, fill="none", stroke="#bfe6ff", sw=4, op=0.6))
    elif i == 9:         # stalactites from the cave roof, fully periodic
        for k in range(16):
            x = k * 64 + 20; L_ = 60 + (k * 37 % 5) * 24
            a.add(path(f"M{x - 24} -4 L{x} {L_} L{x + 24} -4 Z", fill=mix(st["far"], "#000000", 0.2), stroke=None))
        a.add(rect(0, 0, W, 20, fill=mix(st["far"], "#000000", 0.2), stroke=None))
        for k in range(10):
            x = k * 102 + 40
            a.add(circ(x, 300 + (k % 3) * 40, 30, fill=st["accent"], stroke=None, op=0.06))
    else:
        sun_c = {6: "#ffcf5a", 8: "#fff3d6", 1: "#fff6b0"}.get(i, "#fff3a0")
        sx, sy = (220, 120) if i != 6 else (820, 170)
        a.add(circ(sx, sy, 90, fill=sun_c, stroke=None, op=0.25))
        a.add(circ(sx, sy, 58, fill=a.rgrad("sun", [(0, "#ffffff"), (1, sun_c)], 0.45, 0.45, 0.6), stroke=None))
        if i not in (6, 8):
            for (x, y, s) in [(120, 260, 1.0), (420, 170, 1.4), (680, 300, 0.9), (900, 140, 1.2)]:
                wrap(lambda xx, yy, s=s: cloud(a, xx, yy, s, op=0.95), x, y, W, None, 90 * s)
        else:
            for (x, y, s) in [(300, 200, 1.6), (700, 260, 1.2)]:
                cloud(a, x, y, s, c=light(st["sky"][1], 0.2) if i == 8 else "#4a2a3a", op=0.5)
    return a

def far(st):
    W, H = 2048, 512
    a = A(f"fa{st['id']}", W, H)
    i = st["id"]; rnd = random.Random(300 + i); c = st["far"]
    haze = light(c, 0.15)
    if i == 3:           # city skyline
        x = 0
        widths = []
        while x < W:
            w = rnd.choice([60, 80, 100, 120]); widths.append((x, w, rnd.uniform(140, 330))); x += w + rnd.choice([0, 8, 16])
        scale = W / x
        for (x0, w, h) in widths:
            x0 *= scale; w *= scale
            a.add(rect(x0, H - h, w, h + 4, fill=c, stroke=dark(c, 0.2), sw=4))
            for yy in range(int(H - h + 18), H - 20, 30):
                for xx in range(int(x0 + 12), int(x0 + w - 16), 22):
                    if rnd.random() < 0.55:
                        a.add(rect(xx, yy, 10, 14, fill=light(c, 0.35), stroke=None))
        return a
    if i == 5:
        base, terms = 330, [(2, 40, 0.4), (5, 18, 1.3), (11, 8, 2.1)]
    elif i == 6:
        base, terms = 360, [(1, 30, 0.2), (4, 16, 1.0), (9, 6, 2.2)]
    elif i == 7:         # sea horizon with an island
        a.add(rect(0, 300, W, H - 300, fill=a.grad("sea", [(0, light(c, 0.2)), (1, dark(c, 0.2))]), stroke=None))
        for k in range(24):
            x = k * 85 + 20
            a.add(path(f"M{x} {330 + (k % 4) * 40} q12 -8 24 0", fill="none", stroke="#ffffff", sw=4, op=0.6))
        a.add(path("M1200 304 Q1300 230 1420 304 Z", fill="#3aa65a", stroke=OUT, sw=5))
        a.add(path("M1300 270 Q1310 200 1330 180", fill="none", stroke="#8a5a2b", sw=8))
        for ang in (-150, -100, -40, 10):
            t = math.radians(ang)
            a.add(path(f"M1330 180 Q{fmt(1330 + 40 * math.cos(t))} {fmt(170 + 30 * math.sin(t))} {fmt(1330 + 60 * math.cos(t))} {fmt(200 + 25 * math.sin(t))}", fill="none", stroke="#2f8f3a", sw=10))
        a.add(path("M600 290 L640 290 L630 300 L606 300 Z M620 290 L620 240 L644 282 Z", fill="#ffffff", stroke=OUT, sw=4))
        return a
    elif i == 9:
        base, terms = 300, [(3, 50, 0.6), (7, 24, 1.9), (13, 10, 0.4)]
    elif i == 1:
        base, terms = 350, [(2, 36, 0.2), (3, 24, 1.5), (7, 6, 0.5)]
    elif i == 4 or i == 8:
        base, terms = 320, [(2, 60, 1.0), (5, 34, 0.3), (9, 12, 1.7)]
    else:
        base, terms = 350, [(2, 34, 0.3), (3, 22, 1.7), (7, 8, 0.9)]
    # a haze layer behind, then the main ridge
    ridge(a, W, H, base - 50, [(k + 1, amp * 0.8, p + 1) for k, amp, p in terms], light(c, 0.3), sw=0, stroke=None)
    f = ridge(a, W, H, base, terms, a.grad("far", [(0, c), (1, dark(c, 0.15))]), sw=5, stroke=dark(c, 0.25))
    # per-style details on the ridge
    if i == 0:           # windmills and round trees
        for x in (300, 1100, 1700):
            y = base + f(x)
            a.add(path(f"M{x - 10} {fmt(y)} L{x - 4} {fmt(y - 120)} L{x + 4} {fmt(y - 120)} L{x + 10} {fmt(y)} Z", fill="#ffffff", stroke=dark(c, 0.4), sw=4))
            for k in range(4):
                t = math.radians(20 + k * 90)
                a.add(path(f"M{x} {fmt(y - 120)} L{fmt(x + 60 * math.cos(t))} {fmt(y - 120 + 60 * math.sin(t))}", fill="none", stroke=dark(c, 0.4), sw=8))
                a.add(path(f"M{x} {fmt(y - 120)} L{fmt(x + 60 * math.cos(t))} {fmt(y - 120 + 60 * math.sin(t))}", fill="none", stroke="#ffffff", sw=4))
        for x in range(80, W, 170):
            y = base + f(x) + 6
            a.add(circ(x, y - 22, 22, fill=dark(c, 0.1), stroke=dark(c, 0.3), sw=4))
    elif i == 1:         # mesa far away and a pyramid
        a.add(path("M1400 380 L1470 260 L1540 380 Z", fill=light(c, 0.1), stroke=dark(c, 0.25), sw=5))
    elif i == 2 or i == 4:
        for x in range(30, W, 64):
            y = base + f(x) + 10; h = 70 + (x * 13 % 40)
            col = dark(c, 0.12) if i == 2 else light(c, 0.1)
            wrap(lambda xx, yy, y=y, h=h, col=col: a.add(path(f"M{fmt(xx - 22)} {fmt(y)} L{fmt(xx)} {fmt(y - h)} L{fmt(xx + 22)} {fmt(y)} Z", fill=col, stroke=dark(c, 0.3), sw=3)), x, 0, W, None, 30)
        if i == 4:
            for x in (500, 1500):
                y = base + f(x)
                a.add(path(f"M{x - 200} {fmt(y + 40)} L{x} {fmt(y - 180)} L{x + 200} {fmt(y + 40)} Z", fill="#eaf6fd", stroke="#9ccbe6", sw=5))
                a.add(path(f"M{x - 70} {fmt(y - 103)} L{x} {fmt(y - 180)} L{x + 70} {fmt(y - 103)} L{x + 30} {fmt(y - 115)} L{x} {fmt(y - 95)} L{x - 30} {fmt(y - 115)} Z", fill="#ffffff", stroke=None))
    elif i == 5:         # craters on the far hills
        for x in range(120, W, 260):
            y = base + f(x) + 40
            a.add(ell(x, y, 50, 12, fill=dark(c, 0.2), stroke=dark(c, 0.35), sw=3))
    elif i == 6:         # the volcano with its glow
        x = 1024; y = base + f(x)
        a.add(circ(x, y - 230, 120, fill="#ff6a2a", stroke=None, op=0.25))
        a.add(path(f"M{x - 320} {fmt(y + 20)} L{x - 70} {fmt(y - 230)} L{x + 70} {fmt(y - 230)} L{x + 320} {fmt(y + 20)} Z", fill=dark(c, 0.05), stroke=dark(c, 0.35), sw=5))
        a.add(path(f"M{x - 70} {fmt(y - 230)} L{x - 40} {fmt(y - 170)} L{x - 10} {fmt(y - 200)} L{x + 20} {fmt(y - 150)} L{x + 45} {fmt(y - 200)} L{x + 70} {fmt(y - 230)} Z", fill="#ff9e1b", stroke="#ff5a1f", sw=4))
        for k in range(5):
            a.add(circ(x - 40 + k * 22, y - 270 - (k % 2) * 30, 16 + k * 3, fill="#5a3a42", stroke=None, op=0.7))
    elif i == 8:         # mesas
        for x in (400, 1300):
            y = base + f(x)
            a.add(path(f"M{x - 160} {fmt(y + 30)} L{x - 120} {fmt(y - 110)} L{x + 120} {fmt(y - 110)} L{x + 160} {fmt(y + 30)} Z", fill=light(c, 0.08), stroke=dark(c, 0.25), sw=5))
            a.add(path(f"M{x - 130} {fmt(y - 70)} L{x + 130} {fmt(y - 70)}", fill="none", stroke=dark(c, 0.15), sw=6))
    elif i == 9:         # glowing crystals in the far wall
        for x in range(100, W, 230):
            y = base + f(x) + 30
            a.add(path(f"M{x - 12} {fmt(y)} L{x} {fmt(y - 50)} L{x + 12} {fmt(y)} Z", fill=st["accent"], stroke=None, op=0.6))
    return a

def near(st):
    W, H = 2048, 512
    a = A(f"ne{st['id']}", W, H)
    i = st["id"]; c = st["near"]; rnd = random.Random(400 + i)
    terms = [(3, 26, 0.5), (5, 14, 2.0), (11, 6, 0.7)]
    base = 420
    if i == 3:
        # near buildings row with lit windows plus street lamps
        x = 0; blocks = []
        while x < W:
            w = rnd.choice([140, 180, 220]); blocks.append((x, w, rnd.uniform(160, 300))); x += w + 30
        s = W / x
        for (x0, w, h) in blocks:
            x0 *= s; w *= s
            a.add(rect(x0, H - h, w, h + 6, rx=6, fill=a.grad(f"bld{int(x0)}", [(0, light(c, 0.1)), (1, dark(c, 0.15))]), stroke=OUT, sw=5))
            for yy in range(int(H - h + 22), H - 30, 40):
                for xx in range(int(x0 + 18), int(x0 + w - 28), 34):
                    a.add(rect(xx, yy, 18, 24, rx=3, fill="#ffe680" if rnd.random() < 0.4 else light(c, 0.25), stroke=dark(c, 0.3), sw=2))
        for x in range(100, W, 256):
            a.add(path(f"M{x} {H} L{x} {H - 230} Q{x} {H - 250} {x + 30} {H - 250}", fill="none", stroke=OUT, sw=10))
            a.add(path(f"M{x} {H} L{x} {H - 230} Q{x} {H - 250} {x + 30} {H - 250}", fill="none", stroke="#9aa6b8", sw=5))
            a.add(ell(x + 36, H - 246, 12, 7, fill="#fff3a0", stroke=OUT, sw=3))
        return a
    if i == 7:           # beach: dunes with palms and a beach umbrella
        f = ridge(a, W, H, 440, [(2, 14, 0.3), (5, 8, 1.2)], a.grad("nr", [(0, "#f8dc9a"), (1, "#e9b96a")]), sw=5)
        for x in (180, 760, 1280, 1840):
            y = 440 + f(x)
            a.add(path(f"M{x} {fmt(y)} C{x + 6} {fmt(y - 80)} {x - 10} {fmt(y - 150)} {x + 20} {fmt(y - 220)}", fill="none", stroke=OUT, sw=20))
            a.add(path(f"M{x} {fmt(y)} C{x + 6} {fmt(y - 80)} {x - 10} {fmt(y - 150)} {x + 20} {fmt(y - 220)}", fill="none", stroke="#c98a4b", sw=12))
            for ang in (-165, -120, -60, -15, 20):
                t = math.radians(ang); cx, cy = x + 20, y - 220
                a.add(path(f"M{cx} {fmt(cy)} Q{fmt(cx + 60 * math.cos(t))} {fmt(cy + 40 * math.sin(t) - 30)} {fmt(cx + 100 * math.cos(t))} {fmt(cy + 70 * math.sin(t) + 30)} Q{fmt(cx + 50 * math.cos(t))} {fmt(cy + 30 * math.sin(t))} {cx} {fmt(cy + 6)} Z",
                           fill=c, stroke=OUT, sw=5))
        x = 1000; y = 440 + f(x)
        a.add(path(f"M{x} {fmt(y)} L{x + 10} {fmt(y - 150)}", fill="none", stroke=OUT, sw=8))
        a.add(path(f"M{x - 90} {fmt(y - 130)} Q{x + 10} {fmt(y - 230)} {x + 110} {fmt(y - 130)} Z", fill="#ff5d5d", stroke=OUT, sw=5))
        a.add(path(f"M{x - 30} {fmt(y - 138)} Q{x + 10} {fmt(y - 220)} {x + 50} {fmt(y - 134)} Z", fill="#ffffff", stroke=None))
        return a
    fill = a.grad("nr", [(0, c), (1, dark(c, 0.2))])
    f = ridge(a, W, H, base, terms, fill, sw=5)
    if i in (0, 2):      # trees on the near hills
        for x in range(60, W, 140 if i == 0 else 90):
            y = base + f(x) + 8
            if i == 0:
                def tree(xx, yy, y=y):
                    a.add(rect(xx - 7, y - 60, 14, 62, rx=4, fill="#7a4a22", stroke=OUT, sw=4))
                    a.add(circ(xx, y - 80, 42, fill=a.grad(f"tr{int(xx)}", [(0, "#6fcf5a"), (1, "#2f8f3a")]), stroke=OUT, sw=5))
                    a.add(circ(xx - 14, y - 94, 12, fill="#ffffff", stroke=None, op=0.25))
            else:
                h = 150 + (x * 7 % 60)
                def tree(xx, yy, y=y, h=h):
                    a.add(rect(xx - 7, y - 30, 14, 32, fill="#5a3818", stroke=OUT, sw=4))
                    for k in range(3):
                        w = 34 + k * 14; ty = y - h + k * h * 0.25
                        a.add(path(f"M{fmt(xx)} {fmt(ty)} L{fmt(xx + w)} {fmt(ty + h * 0.45)} L{fmt(xx - w)} {fmt(ty + h * 0.45)} Z", fill=mix(c, "#1b4332", 0.2 * k), stroke=OUT, sw=4))
            wrap(tree, x, 0, W, None, 60)
    elif i == 1:         # cacti and rocks
        for x in range(140, W, 330):
            y = base + f(x) + 6
            a.add(path(f"M{x - 14} {fmt(y)} L{x - 14} {fmt(y - 110)} Q{x} {fmt(y - 130)} {x + 14} {fmt(y - 110)} L{x + 14} {fmt(y)} Z", fill="#3f9a45", stroke=OUT, sw=5))
            a.add(path(f"M{x - 14} {fmt(y - 50)} L{x - 40} {fmt(y - 50)} L{x - 40} {fmt(y - 84)}", fill="none", stroke=OUT, sw=18))
            a.add(path(f"M{x - 14} {fmt(y - 50)} L{x - 40} {fmt(y - 50)} L{x - 40} {fmt(y - 84)}", fill="none", stroke="#3f9a45", sw=9))
    elif i == 4:         # snowy pines
        for x in range(70, W, 120):
            y = base + f(x) + 8; h = 140 + (x * 11 % 50)
            def tree(xx, yy, y=y, h=h):
                for k in range(3):
                    w = 30 + k * 13; ty = y - h + k * h * 0.26
                    a.add(path(f"M{fmt(xx)} {fmt(ty)} L{fmt(xx + w)} {fmt(ty + h * 0.42)} L{fmt(xx - w)} {fmt(ty + h * 0.42)} Z", fill="#2e8b57", stroke=OUT, sw=4))
                    a.add(path(f"M{fmt(xx)} {fmt(ty + 2)} L{fmt(xx + w * 0.5)} {fmt(ty + h * 0.2)} L{fmt(xx)} {fmt(ty + h * 0.16)} L{fmt(xx - w * 0.5)} {fmt(ty + h * 0.2)} Z", fill="#ffffff", stroke=None))
            wrap(tree, x, 0, W, None, 60)
    elif i in (5, 8, 9, 6):  # rocks / stalagmites / boulders
        for x in range(90, W, 200):
            y = base + f(x) + 10
            if i == 9:
                h = 120 + (x * 3 % 80)
                a.add(path(f"M{x - 36} {fmt(y)} L{x - 6} {fmt(y - h)} L{x + 6} {fmt(y - h)} L{x + 36} {fmt(y)} Z", fill=light(c, 0.08), stroke=OUT, sw=4))
                a.add(path(f"M{x + 50} {fmt(y)} L{x + 62} {fmt(y - 40)} L{x + 74} {fmt(y)} Z", fill=st["accent"], stroke=OUT, sw=3))
            else:
                r = 36 + (x * 7 % 24)
                a.add(path(f"M{x - r} {fmt(y)} Q{x - r} {fmt(y - r * 1.2)} {x} {fmt(y - r * 1.1)} Q{x + r} {fmt(y - r)} {x + r} {fmt(y)} Z", fill=light(c, 0.1), stroke=OUT, sw=4))
                if i == 6:
                    a.add(path(f"M{x - r * 0.4} {fmt(y - r * 0.6)} L{x} {fmt(y - r * 0.3)} L{x + r * 0.3} {fmt(y - r * 0.7)}", fill="none", stroke="#ff9e1b", sw=4))
        if i == 5:       # lander on the hill
            x = 1500; y = base + f(x)
            a.add(path(f"M{x - 50} {fmt(y)} L{x - 30} {fmt(y - 50)} M{x + 50} {fmt(y)} L{x + 30} {fmt(y - 50)}", fill="none", stroke=OUT, sw=8))
            a.add(rect(x - 40, y - 100, 80, 56, rx=8, fill="#ffb238", stroke=OUT, sw=5))
            a.add(path(f"M{x} {fmt(y - 100)} L{x} {fmt(y - 160)}", fill="none", stroke=OUT, sw=5))
            a.add(path(f"M{x} {fmt(y - 160)} L{x + 44} {fmt(y - 150)} L{x} {fmt(y - 136)} Z", fill="#ff5d5d", stroke=OUT, sw=4))
    return a

def build_all():
    out = {}
    for st in STYLES:
        i = st["id"]
        arts = dict(Ground=ground(st), Edge=edge(st), Bg0=sky(st), Bg1=far(st), Bg2=near(st))
        write(f"Sprites/Map/Ground_{i}.svg", arts["Ground"].svg())
        write(f"Sprites/Map/Edge_{i}.svg", arts["Edge"].svg())
        write(f"Sprites/Map/Bg_{i}_0.svg", arts["Bg0"].svg())
        write(f"Sprites/Map/Bg_{i}_1.svg", arts["Bg1"].svg())
        write(f"Sprites/Map/Bg_{i}_2.svg", arts["Bg2"].svg())
        out[i] = arts
    return out

"""Building blocks shared by the car bodies (metres, y up)."""
import math
from common import *

def body_fill(a, name, c):
    return a.grad(name, [(0, light(c, 0.35)), (0.45, c), (1, dark(c, 0.25))])

def glass(a, pts, r=0.05, sw=0.04, opacity=0.35):
    """Tinted see-through glass: the driver drawn behind the body shows through it."""
    # opacity lives in the gradient stops: nanosvg ignores fill-opacity on gradient fills
    a.shape(pts, r=r, fill=a.grad("glass" + str(len(a.defs)), [(0, "#e6f8ff", opacity * 0.8), (1, "#7cc8ef", opacity * 1.3)]), stroke=None)
    # shine streaks
    xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    w = x1 - x0; h = y1 - y0
    a.polyline([(x0 + w * 0.55, y0 + h * 0.85), (x0 + w * 0.8, y0 + h * 0.35)], stroke="#ffffff", sw=min(w, h) * 0.12, op=0.55)
    a.polyline([(x0 + w * 0.72, y0 + h * 0.9), (x0 + w * 0.86, y0 + h * 0.62)], stroke="#ffffff", sw=min(w, h) * 0.06, op=0.45)

def shine(a, x0, y0, x1, y1, w=0.05, op=0.7):
    a.polyline([(x0, y0), (x1, y1)], stroke="#ffffff", sw=w, op=op)

def headlight(a, x, y, r=0.07):
    a.circle(x, y, r, fill=a.rgrad("hl" + str(len(a.defs)), [(0, "#ffffff"), (0.5, "#fff6b0"), (1, "#ffc53d")]), sw=0.035)
    a.circle(x + r * 0.25, y + r * 0.25, r * 0.3, fill="#ffffff", stroke=None)

def taillight(a, x, y, w=0.06, h=0.1):
    a.shape([(x - w / 2, y - h / 2), (x + w / 2, y - h / 2), (x + w / 2, y + h / 2), (x - w / 2, y + h / 2)], r=0.02, fill="#ff4d4d", sw=0.03)
    a.polyline([(x - w / 4, y + h / 4), (x - w / 4, y - h / 6)], stroke="#ffffff", sw=0.015, op=0.7)

def pipe(a, pts, w=0.07, color="#a9b0bf"):
    a.tube(pts, color, w=w, r=0.08, outline=0.03)

def arch(cx, cy, r, ybase, xmin=-9, xmax=9, step=10):
    """Points of a wheel arch over a wheel (from front to back), cut at the body's bottom line ybase
    and clipped to the body's ends xmin..xmax (where the arch would stick out, it follows the end)."""
    if ybase - cy >= r: return []
    a0 = math.degrees(math.asin(max(-1.0, min(1.0, (ybase - cy) / r))))
    pts = []
    n = max(4, int((180 - 2 * a0) / step))
    for k in range(n + 1):
        ang = math.radians(a0 + (180 - 2 * a0) * k / n)
        x, y = cx + r * math.cos(ang), cy + r * math.sin(ang)
        if x > xmax:
            x = xmax; y = cy + math.sqrt(max(0, r * r - (x - cx) ** 2))
        if x < xmin:
            x = xmin; y = cy + math.sqrt(max(0, r * r - (x - cx) ** 2))
        if not pts or abs(pts[-1][0] - x) > 1e-6 or abs(pts[-1][1] - y) > 1e-6:
            pts.append((x, y))
    return pts

def bolt_d(a, x, y, s):
    pts = [(0.1, 0.5), (0.45, 0.5), (0.2, 0.08), (0.45, 0.08), (-0.15, -0.55), (0.02, -0.1), (-0.25, -0.1)]
    return [(x + px * s, y + py * s) for px, py in pts]

def star(a, x, y, ro, fill="#ffffff", sw=0.02):
    a.shape(star_pts(x, y, ro, ro * 0.45, 5, 90), r=ro * 0.08, fill=fill, sw=sw)

def rivets(a, pts, r=0.018):
    for x, y in pts: a.circle(x, y, r, fill="#dfe3ea", sw=0.012)

def grille(a, x0, y0, x1, y1, n, color="#c9ced8"):
    a.shape([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], r=0.03, fill=color, sw=0.04)
    for k in range(1, n):
        y = y0 + (y1 - y0) * k / n
        a.polyline([(x0 + 0.02, y), (x1 - 0.02, y)], stroke=dark(color, 0.4), sw=0.018)

def bumper(a, pts, color="#c9ced8"):
    a.shape(pts, r=0.05, fill=a.grad("bmp" + str(len(a.defs)), [(0, light(color, 0.4)), (1, dark(color, 0.2))]), sw=0.045)

def mirror(a, x, y):
    a.polyline([(x, y), (x + 0.06, y + 0.06)], stroke=OUT, sw=0.03)
    a.shape([(x + 0.02, y + 0.05), (x + 0.14, y + 0.05), (x + 0.14, y + 0.13), (x + 0.04, y + 0.13)], r=0.03, fill="#4a4a5e", sw=0.03)

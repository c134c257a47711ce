"""Shared helpers for the game's flat vector art (SVG kept to nanosvg's subset)."""
import math, os

OUT = "#2b2b3a"      # outline ink
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s

def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return path

def doc(w, h, body, defs="", vb=None):
    vb = vb or (0, 0, w, h)
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" '
            f'viewBox="{" ".join(fmt(v) for v in vb)}">\n{d}{body}</svg>\n')

# ---- colour helpers ----
def hx(c):
    c = c.lstrip("#"); return tuple(int(c[i:i+2], 16) for i in (0, 2, 4))
def rgb(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)
def mix(a, b, t):
    A, B = hx(a), hx(b); return rgb(tuple(A[i] + (B[i]-A[i])*t for i in range(3)))
def light(c, t=0.3): return mix(c, "#ffffff", t)
def dark(c, t=0.3): return mix(c, "#1a1a26", t)

# ---- gradients ----
def lg(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None, extra=""):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] if len(st) == 2 else st for st in stops])
    # bounding-box fractions are written as percentages: nanosvg reads bare numbers as absolute user units
    q = (lambda v: fmt(v * 100) + "%") if not units else fmt
    return f'<linearGradient id="{gid}" x1="{q(x1)}" y1="{q(y1)}" x2="{q(x2)}" y2="{q(y2)}"{u}{extra}>{s}</linearGradient>'

def rg(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    q = (lambda v: fmt(v * 100) + "%") if not units else fmt
    f = (f' fx="{q(fx)}"' if fx is not None else "") + (f' fy="{q(fy)}"' if fy is not None else "")
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] if len(st) == 2 else st for st in stops])
    return f'<radialGradient id="{gid}" cx="{q(cx)}" cy="{q(cy)}" r="{q(r)}"{f}{u}>{s}</radialGradient>'

def vgrad(gid, top, bottom, mid=None):
    st = [(0, top), (1, bottom)] if mid is None else [(0, top), (0.5, mid), (1, bottom)]
    return lg(gid, st)

# ---- attribute helper ----
def att(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = ""
    if fill is not None: a += f' fill="{fill}"'
    if stroke is not None:
        a += f' stroke="{stroke}" stroke-linejoin="round" stroke-linecap="round"'
        if sw is not None: a += f' stroke-width="{fmt(sw)}"'
    if op is not None: a += f' opacity="{fmt(op)}"'
    return a + extra

# ---- path builders (plain svg coordinates) ----
def poly_d(pts, close=True):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    return d + (" Z" if close else "")

def rounded_d(pts, r, close=True):
    """Polygon with rounded corners; r is a number or a list per corner."""
    n = len(pts)
    rs = r if isinstance(r, (list, tuple)) else [r] * n
    segs = []
    for i in range(n):
        p0, p1, p2 = pts[i-1], pts[i], pts[(i+1) % n]
        ri = rs[i]
        if ri <= 0:
            segs.append(("L", p1, None, None)); continue
        d1 = math.hypot(p1[0]-p0[0], p1[1]-p0[1]); d2 = math.hypot(p2[0]-p1[0], p2[1]-p1[1])
        r1 = min(ri, d1 * 0.5); r2 = min(ri, d2 * 0.5)
        a = (p1[0] + (p0[0]-p1[0]) * r1 / d1, p1[1] + (p0[1]-p1[1]) * r1 / d1)
        b = (p1[0] + (p2[0]-p1[0]) * r2 / d2, p1[1] + (p2[1]-p1[1]) * r2 / d2)
        segs.append(("Q", a, p1, b))
    out = []
    for i, s in enumerate(segs):
        if s[0] == "L":
            out.append(("M" if i == 0 else "L") + f"{fmt(s[1][0])} {fmt(s[1][1])}")
        else:
            _, a, c, b = s
            out.append(("M" if i == 0 else "L") + f"{fmt(a[0])} {fmt(a[1])} Q{fmt(c[0])} {fmt(c[1])} {fmt(b[0])} {fmt(b[1])}")
    return " ".join(out) + (" Z" if close else "")

def path(d, **k): return f'<path d="{d}"{att(**k)}/>'
def circ(cx, cy, r, **k): return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{att(**k)}/>'
def ell(cx, cy, rx, ry, **k): return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{att(**k)}/>'
def rect(x, y, w, h, rx=0, **k):
    r = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r}{att(**k)}/>'
def line(x1, y1, x2, y2, stroke=OUT, sw=4, op=None):
    return f'<path d="M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}"{att(fill="none", stroke=stroke, sw=sw, op=op)}/>'
def g(content, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{fmt(op)}"' if op is not None else ""
    return f"<g{t}{o}>{content}</g>"

def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts

def arc_pts(cx, cy, r, a0, a1, n=16):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]

def ring_d(cx, cy, r):
    return f"M{fmt(cx-r)} {fmt(cy)} A{fmt(r)} {fmt(r)} 0 1 0 {fmt(cx+r)} {fmt(cy)} A{fmt(r)} {fmt(r)} 0 1 0 {fmt(cx-r)} {fmt(cy)} Z"

"""A picture drawn in metres (y up) or in plain svg units, with bounds tracking for the viewBox."""
import math
from common import *

class Art:
    def __init__(self, prefix, scale=100.0, yup=True):
        self.prefix = prefix; self.s = scale; self.yup = yup
        self.defs = []; self.els = []
        self.minx = self.miny = 1e9; self.maxx = self.maxy = -1e9
        self.fixed_vb = None

    # coordinate conversion with bounds tracking (pad = extra reach such as half a stroke)
    def P(self, x, y, pad=0.0):
        X = x * self.s; Y = (-y if self.yup else y) * self.s
        p = pad * self.s
        self.minx = min(self.minx, X - p); self.maxx = max(self.maxx, X + p)
        self.miny = min(self.miny, Y - p); self.maxy = max(self.maxy, Y + p)
        return (X, Y)
    def L(self, v): return v * self.s

    def gid(self, name): return f"{self.prefix}{name}"
    def grad(self, name, stops, x1=0, y1=0, x2=0, y2=1):
        i = self.gid(name); self.defs.append(lg(i, stops, x1, y1, x2, y2)); return f"url(#{i})"
    def rgrad(self, name, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        i = self.gid(name); self.defs.append(rg(i, stops, cx, cy, r, fx, fy)); return f"url(#{i})"

    def add(self, s): self.els.append(s)

    def shape(self, pts, r=0.0, fill="none", stroke=OUT, sw=0.06, op=None, close=True):
        sp = [self.P(x, y, sw / 2 if stroke else 0) for x, y in pts]
        rr = [v * self.s for v in r] if isinstance(r, (list, tuple)) else r * self.s
        d = rounded_d(sp, rr, close) if (rr if not isinstance(rr, list) else any(rr)) else poly_d(sp, close)
        self.add(path(d, fill=fill, stroke=stroke, sw=self.L(sw) if stroke else None, op=op))

    def shape_holes(self, outer, holes, r=0.0, hr=0.0, fill="none", stroke=OUT, sw=0.06, op=None):
        """A filled outline with see-through holes (windows), using the even-odd rule."""
        def sub(pts, rad):
            sp = [self.P(x, y, sw / 2 if stroke else 0) for x, y in pts]
            rr = [v * self.s for v in rad] if isinstance(rad, (list, tuple)) else rad * self.s
            return rounded_d(sp, rr) if rr else poly_d(sp)
        d = " ".join([sub(outer, r)] + [sub(h, hr) for h in holes])
        self.add(path(d, fill=fill, stroke=stroke, sw=self.L(sw) if stroke else None, op=op, extra=' fill-rule="evenodd"'))

    def polyline(self, pts, stroke=OUT, sw=0.05, op=None, r=0.0):
        self.shape(pts, r=r, fill="none", stroke=stroke, sw=sw, op=op, close=False)

    def tube(self, pts, color, w=0.07, r=0.12, outline=0.035):
        """A tube drawn as an outlined thick line."""
        self.polyline(pts, stroke=OUT, sw=w + 2 * outline, r=r)
        self.polyline(pts, stroke=color, sw=w, r=r)
        self.polyline(pts, stroke="#ffffff", sw=w * 0.3, op=0.35, r=r)

    def circle(self, x, y, r, fill="none", stroke=OUT, sw=0.05, op=None):
        X, Y = self.P(x, y); self.P(x - r, y - r, sw / 2); self.P(x + r, y + r, sw / 2)
        self.add(circ(X, Y, self.L(r), fill=fill, stroke=stroke, sw=self.L(sw) if stroke else None, op=op))

    def ellipse(self, x, y, rx, ry, fill="none", stroke=OUT, sw=0.05, op=None, rot=0):
        X, Y = self.P(x, y); self.P(x - max(rx, ry), y - max(rx, ry), sw / 2); self.P(x + max(rx, ry), y + max(rx, ry), sw / 2)
        e = ell(0, 0, self.L(rx), self.L(ry), fill=fill, stroke=stroke, sw=self.L(sw) if stroke else None, op=op)
        a = -rot if self.yup else rot
        self.add(f'<g transform="translate({fmt(X)} {fmt(Y)}) rotate({fmt(a)})">{e}</g>')

    def viewbox(self, margin=0.02):
        if self.fixed_vb: return self.fixed_vb
        m = margin * self.s
        x0 = math.floor(self.minx - m); y0 = math.floor(self.miny - m)
        x1 = math.ceil(self.maxx + m); y1 = math.ceil(self.maxy + m)
        return (x0, y0, x1 - x0, y1 - y0)

    def svg(self, margin=0.02):
        vb = self.viewbox(margin)
        return doc(vb[2], vb[3], "\n".join(self.els) + "\n", "".join(self.defs), vb)

    def world_box(self, margin=0.02):
        """(width, height, centreX, centreY) in metres of the viewBox."""
        x0, y0, w, h = self.viewbox(margin)
        cx = (x0 + w / 2) / self.s; cy = (y0 + h / 2) / self.s
        return (w / self.s, h / self.s, cx, -cy if self.yup else cy)

def place(art, cx, cy, w, h, rot=0.0, scale=100.0, margin=0.02):
    """Embeds an Art as a group drawn centred at world (cx, cy) with size (w, h) metres, rotated rot degrees CCW."""
    x0, y0, vw, vh = art.viewbox(margin)
    X, Y = cx * scale, -cy * scale
    t = (f"translate({fmt(X)} {fmt(Y)}) rotate({fmt(-rot)}) scale({fmt(w*scale/vw)} {fmt(h*scale/vh)}) "
         f"translate({fmt(-(x0+vw/2))} {fmt(-(y0+vh/2))})")
    return "".join(art.defs), f'<g transform="{t}">' + "".join(art.els) + "</g>"

def place_pivot(art, px, py, pivx, pivy, w, h, rot=0.0, scale=100.0, margin=0.02, op=None):
    """Embeds an Art with its normalised pivot (0,0 bottom-left) at world (px, py)."""
    x0, y0, vw, vh = art.viewbox(margin)
    X, Y = px * scale, -py * scale
    o = f' opacity="{fmt(op)}"' if op is not None else ""
    t = (f"translate({fmt(X)} {fmt(Y)}) rotate({fmt(-rot)}) scale({fmt(w*scale/vw)} {fmt(h*scale/vh)}) "
         f"translate({fmt(-(x0+vw*pivx))} {fmt(-(y0+vh*(1-pivy)))})")
    return "".join(art.defs), f'<g transform="{t}"{o}>' + "".join(art.els) + "</g>"

import sys
import wheels, drivers as D, cars as C, cars_more as CM
from common import *
W = wheels.build_all(); parts = D.build_all()
C.CARS[5]["track"] = dict(art=CM.track_art(0), cx=0.0, cy=-0.6, w=2.66, h=0.86)
pv = C.build_all(W, parts)
ids = sorted(pv)
items = []
cols = 2
for n, cid in enumerate(ids):
    bodies, t = pv[cid]
    x = (n % cols) * 4.2; y = -(n // cols) * 2.8
    items.append(C.assembled(cid, bodies[0], t, W[cid], parts, driver=cid % 5, at=(x, y), outline="-o" in sys.argv))
rows = (len(ids) + cols - 1) // cols
vb = (-210, -180, cols * 420, rows * 280)
defs = "".join(d for d, _ in items); body = "".join(b for _, b in items)
# ground lines under each car
gl = ""
for n, cid in enumerate(ids):
    x = (n % cols) * 4.2; y = -(n // cols) * 2.8
    gl += rect(x * 100 - 200, -(y - 0.98) * 100, 400, 6, fill="#8b5a2b", stroke=None)
open("/tmp/art/cars.svg", "w").write(doc(vb[2] * 2, vb[3] * 2, rect(*vb, fill="#c8ecff", stroke=None) + gl + body, defs, vb))
# skins sheet
items = []
for n, cid in enumerate(ids):
    bodies, t = pv[cid]
    for k, b in enumerate(bodies):
        items.append(C.assembled(cid, b, t, W[cid], parts, driver=k, at=(k * 4.0, -n * 2.8)))
vb = (-210, -180, 4 * 400 + 20, len(ids) * 280)
open("/tmp/art/skins.svg", "w").write(doc(vb[2], vb[3], rect(*vb, fill="#c8ecff", stroke=None) + "".join(b for _, b in items), "".join(d for d, _ in items), vb))

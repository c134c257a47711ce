"""Car bodies (four colourways each), their template geometry, and assembled previews."""
import json, math
from common import *
from art import Art, place, place_pivot
from carkit import *
import drivers as D

CARS = {}
def car(cid, **k):
    def deco(fn):
        k["draw"] = fn; CARS[cid] = k; return fn
    return deco

def W(x, y, r, back, front, motor=True):
    return dict(x=x, y=y, radius=r, isBack=back, isFront=front, hasMotor=motor)

# ---------------------------------------------------------------- car 0: Dune Buggy
@car(0, name="Dune Buggy",
     wheels=[W(-1.0, -0.52, 0.46, True, False), W(1.02, -0.56, 0.42, False, True)],
     seat=(-0.2, -0.14), lean=10, steer=(0.17, 0.2), exhaust=(-1.5, 0.5), com=(0.0, -0.2),
     outline=[(-1.38, -0.36), (1.42, -0.36), (1.44, -0.12), (1.0, 0.08), (0.52, 0.14), (-0.6, 0.16), (-1.22, 0.16), (-1.4, -0.02)],
     roof=[(-1.18, 0.14), (0.57, 0.12), (0.13, 1.06), (-0.59, 1.06)],  # the roll cage and its rear brace
     skins=[dict(main="#ff9f1c", second="#2ec4b6", trim="#3d3d52"), dict(main="#2ec4ff", second="#ffd23f", trim="#3d3d52"),
            dict(main="#ff4f6d", second="#ffffff", trim="#34344a"), dict(main="#8ac926", second="#1d3557", trim="#34344a")])
def draw0(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # buggy whip flag behind
    a.polyline([(-1.18, 0.1), (-1.32, 1.32)], stroke=OUT, sw=0.05); a.polyline([(-1.18, 0.1), (-1.32, 1.32)], stroke="#dfe3ea", sw=0.02)
    a.shape([(-1.32, 1.34), (-0.98, 1.24), (-1.3, 1.1)], r=0.02, fill=s, sw=0.035)
    # roll cage
    a.tube([(-0.7, 0.14), (-0.55, 1.02), (0.1, 1.02), (0.52, 0.14)], t, w=0.075, r=0.18)
    a.tube([(-0.56, 0.98), (-1.15, 0.16)], t, w=0.06, r=0.0)
    # seat back
    a.shape([(-0.62, 0.02), (-0.46, 0.02), (-0.42, 0.56), (-0.52, 0.6)], r=0.05, fill=dark(t, 0.1), sw=0.04)
    # engine
    a.shape([(-1.14, 0.14), (-1.12, 0.42), (-0.74, 0.42), (-0.72, 0.14)], r=0.04, fill=a.grad("eng", [(0, "#c9ced8"), (1, "#7d8494")]), sw=0.045)
    for k in range(4):
        x = -1.06 + k * 0.1
        a.polyline([(x, 0.2), (x, 0.37)], stroke="#5d6372", sw=0.025)
    pipe(a, [(-1.0, 0.3), (-1.22, 0.46), (-1.46, 0.5)], w=0.065)
    # body silhouette
    sil = [(-1.4, -0.02), (-1.22, 0.16), (-0.66, 0.18), (-0.58, 0.0), (0.3, 0.0), (0.52, 0.16), (1.0, 0.1), (1.42, -0.1), (1.46, -0.3)]
    sil += arch(1.02, -0.56, 0.53, -0.36, xmax=1.44) + arch(-1.0, -0.52, 0.56, -0.36, xmin=-1.42)
    a.shape(sil, r=0.06, fill=body_fill(a, "body", m), sw=0.065)
    # side panel stripe
    a.shape([(-0.56, -0.07), (0.4, -0.07), (0.52, -0.17), (-0.5, -0.17)], r=0.03, fill=s, stroke=None)
    a.shape([(0.62, 0.06), (1.2, -0.06), (1.16, -0.12), (0.6, -0.02)], r=0.03, fill=s, stroke=None)
    shine(a, -1.18, 0.08, -0.72, 0.1, w=0.035, op=0.5); shine(a, 0.58, 0.1, 0.95, 0.05, w=0.035, op=0.5)
    # number disc and a star
    a.circle(-0.03, -0.22, 0.0, stroke=None)
    # headlight, tail light, nudge bar
    headlight(a, 1.26, -0.04, 0.075)
    taillight(a, -1.37, -0.14)
    a.shape([(1.36, -0.34), (1.56, -0.32), (1.58, -0.18), (1.4, -0.16)], r=0.05, fill="#c0c6d2", sw=0.045)
    # steering wheel
    a.polyline([(0.48, 0.12), (0.2, 0.26)], stroke=OUT, sw=0.045)
    a.ellipse(0.19, 0.26, 0.035, 0.13, fill="#4a4a5e", sw=0.035, rot=25)

# ---------------------------------------------------------------- assembly
def build_body(cid, k):
    info = CARS[cid]
    a = Art(f"b{cid}_{k}_")
    info["draw"](a, info["skins"][k], info)
    return a

def template(cid, body):
    info = CARS[cid]
    w, h, cx, cy = body.world_box()
    pts, pose = D.seated_points(info["seat"], info["lean"])
    hc = pts["headCentre"]
    r3 = lambda v: round(v, 3)
    t = {
        "name": info["name"],
        "bodySprite": {"width": r3(w), "height": r3(h), "offsetX": r3(cx), "offsetY": r3(cy)},
        "bodyOutline": [[r3(x), r3(y)] for x, y in info["outline"]],
        **({"roofOutline": [[r3(x), r3(y)] for x, y in info["roof"]]} if "roof" in info else {}),
        "wheels": [dict(x=r3(wh["x"]), y=r3(wh["y"]), radius=r3(wh["radius"]), isBack=wh["isBack"], isFront=wh["isFront"], hasMotor=wh["hasMotor"]) for wh in info["wheels"]],
        "wheelSprite": f"Sprites/Car/Wheel_{cid}",
        "centerOfMass": [r3(info["com"][0]), r3(info["com"][1])],
        "seat": [r3(info["seat"][0]), r3(info["seat"][1])],
        "headOffset": [r3(hc[0] - info["seat"][0]), r3(hc[1] - info["seat"][1])],
        "headRadius": D.HEAD_RADIUS,
        "driverLean": info["lean"],
        "handTarget": [r3(info["steer"][0]), r3(info["steer"][1])],
        "exhaust": [r3(info["exhaust"][0]), r3(info["exhaust"][1])],
        "suspensionAngle": info.get("suspensionAngle", 90),
        "skinCount": len(info["skins"]),
    }
    t.update(info.get("extra", {}))
    return t

def check_outline(cid, pts):
    n = len(pts); area = 0; concave = 0
    for i in range(n):
        x0, y0 = pts[i]; x1, y1 = pts[(i + 1) % n]; area += x0 * y1 - x1 * y0
        x2, y2 = pts[(i + 2) % n]
        if (x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1) < -1e-9: concave += 1
    assert area > 0, f"car {cid} outline is not counter-clockwise"
    assert n <= 16
    return concave

def dump_template(t):
    """Readable JSON: one key per line, points and wheels on one line each."""
    lines = []
    for k, v in t.items():
        if k in ("bodyOutline", "roofOutline"):
            s = "[" + ", ".join(json.dumps(p) for p in v) + "]"
        elif k == "wheels":
            s = "[\n    " + ",\n    ".join(json.dumps(w) for w in v) + "\n  ]"
        elif isinstance(v, dict) and k == "track":
            s = json.dumps(v)
        else:
            s = json.dumps(v)
        lines.append(f'  "{k}": {s}')
    return "{\n" + ",\n".join(lines) + "\n}\n"

def build_all(wheels, parts):
    previews = {}
    for cid in sorted(CARS):
        info = CARS[cid]
        bodies = []
        for k in range(len(info["skins"])):
            b = build_body(cid, k); write(f"Sprites/Car/Skins/Car_{cid}_{k}.svg", b.svg()); bodies.append(b)
        t = template(cid, bodies[0])
        # every skin must share the body box so the template fits them all
        for b in bodies[1:]:
            assert b.viewbox() == bodies[0].viewbox(), f"car {cid}: skins differ in size"
        info["concave"] = check_outline(cid, info["outline"])
        write(f"Cars/Car{cid}.json", dump_template(t))
        previews[cid] = (bodies, t)
    return previews

def assembled(cid, body, t, wheel, parts, driver=0, at=(0, 0), outline=False, rot=0.0, wheel_rot=0.0):
    """One car drawn as the game will assemble it: driver behind, body, wheels in front."""
    import preview as PV
    info = CARS[cid]
    defs, els = [], []
    seat = t["seat"]
    fd, fb, _ = PV.figure(parts, driver, (seat[0], seat[1]), info["lean"])
    defs.append(fd); els.append(fb)
    bs = t["bodySprite"]
    d, b = place(body, bs["offsetX"], bs["offsetY"], bs["width"], bs["height"]); defs.append(d); els.append(b)
    if info.get("track"):
        tr = info["track"]
        d, b = place(tr["art"], tr["cx"], tr["cy"], tr["w"], tr["h"]); defs.append(d); els.append(b)
    for wh in t["wheels"]:
        d, b = place(wheel, wh["x"], wh["y"], wh["radius"] * 2, wh["radius"] * 2, wheel_rot); defs.append(d); els.append(b)
    if outline:
        pts = " ".join(f"{fmt(x*100)},{fmt(-y*100)}" for x, y in t["bodyOutline"])
        els.append(f'<polygon points="{pts}" fill="none" stroke="#ff00ff" stroke-width="2"/>')
        for wh in t["wheels"]:
            els.append(circ(wh["x"] * 100, -wh["y"] * 100, wh["radius"] * 100, fill="none", stroke="#00c000", sw=2))
        hx_, hy_ = seat[0] + t["headOffset"][0], seat[1] + t["headOffset"][1]
        els.append(circ(hx_ * 100, -hy_ * 100, t["headRadius"] * 100, fill="none", stroke="#ff0000", sw=2))
        els.append(circ(t["centerOfMass"][0] * 100, -t["centerOfMass"][1] * 100, 5, fill="#0000ff", stroke=None))
        els.append(circ(t["exhaust"][0] * 100, -t["exhaust"][1] * 100, 5, fill="#ff8800", stroke=None))
    g_ = f'<g transform="translate({fmt(at[0]*100)} {fmt(-at[1]*100)}) rotate({fmt(-rot)})">' + "".join(els) + "</g>"
    return "".join(defs), g_

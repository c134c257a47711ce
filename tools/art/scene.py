"""Composes a race-like screenshot of one map style (1280x720, 80 px per metre) to judge the art together."""
import math, os, subprocess, sys
from common import *
from art import Art, place
import maps, wheels, drivers as D, cars as C, cars_more as CM, items as I

R = "/work/main/resources/Sprites"
CHK = "/tmp/art/svgcheck"
PX = 80.0

def run(cmd): subprocess.run(cmd, shell=True, check=True)

def terrain_y(x, sid):
    return -2.2 + 0.9 * math.sin(x * 0.35 + sid) + 0.35 * math.sin(x * 0.9 + 1.3)

def screen(x, y): return (x * PX, 360 - y * PX)

def build(sid, out):
    tmp = f"/tmp/art/scene{sid}"; os.makedirs(tmp, exist_ok=True)
    run(f"{CHK} 720 {tmp} {R}/Map/Bg_{sid}_0.svg >/dev/null && {CHK} 320 {tmp} {R}/Map/Bg_{sid}_1.svg >/dev/null && {CHK} 280 {tmp} {R}/Map/Bg_{sid}_2.svg >/dev/null && {CHK} 320 {tmp} {R}/Map/Ground_{sid}.svg >/dev/null")
    # sky, far, near
    run(f"convert {tmp}/Bg_{sid}_0.png -crop 1280x720+80+0 +repage {tmp}/l0.png")
    run(f"convert {tmp}/Bg_{sid}_1.png {tmp}/Bg_{sid}_1.png +append -crop 1280x320+300+0 +repage {tmp}/l1.png")
    run(f"convert {tmp}/Bg_{sid}_2.png {tmp}/Bg_{sid}_2.png +append -crop 1280x280+700+0 +repage {tmp}/l2.png")
    # terrain mask and fill
    pts = []
    for k in range(0, 1281, 10):
        x = k / PX; pts.append((k, 360 - terrain_y(x, sid) * PX))
    poly = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " 1280,720 0,720"
    run(f"convert -size 1280x720 xc:none -fill white -draw \"polygon {poly}\" {tmp}/mask.png")
    run(f"convert -size 1280x720 tile:{tmp}/Ground_{sid}.png -alpha set {tmp}/mask.png -alpha off -compose CopyOpacity -composite {tmp}/ground.png")
    # edge strip laid along the ground line in short rotated slices, as a textured strip would be
    parts = D.build_all(); W = {c: wheels.make(c) for c in range(10)}
    st = maps.STYLES[sid]
    defs, els = [], []
    eh = 0.6 * PX
    run(f"{CHK} {int(eh)} {tmp} {R}/Map/Edge_{sid}.svg >/dev/null")
    run(f"convert {tmp}/Edge_{sid}.png {tmp}/Edge_{sid}.png {tmp}/Edge_{sid}.png {tmp}/Edge_{sid}.png {tmp}/Edge_{sid}.png +append {tmp}/strip.png")
    seg = 0.25; x = -0.3; cmds = []
    line_px = maps.EDGE_LINE / 64 * eh
    while x < 16.3:
        y0, y1 = terrain_y(x, sid), terrain_y(x + seg, sid)
        ang = math.degrees(math.atan2(y1 - y0, seg))
        X, Y = screen(x, y0)
        u = int((x + 0.3) * PX)
        cmds.append(f"\\( {tmp}/strip.png -crop {int(seg * PX) + 3}x{int(eh)}+{u}+0 +repage -virtual-pixel transparent +distort SRT '0,{line_px:.1f} 1 {-ang:.2f} {X:.1f},{Y:.1f}' \\)")
        x += seg
    run(f"convert -size 1280x720 xc:none " + " ".join(cmds) + f" -background none -layers merge +repage -crop 1280x720+0+0 +repage {tmp}/edge.png")
    def put(art, x, y, w, h, pivot_bottom=True, rot=0):
        yy = y + (h / 2 if pivot_bottom else 0)
        d, b = place(art, x, yy, w, h, rot)
        # place() works in centimetres, y up: convert to this screen
        defs.append(d); els.append(f'<g transform="translate(0 360) scale({PX / 100})">{b}</g>')
    deco = {0: I.bush(), 1: I.cactus(), 2: I.pine(), 3: I.sign("arrow"), 4: I.pine(snow=True), 5: I.stone("r9", "#8d8fa0", 160, 100),
            6: I.stone("r8", "#5a3a32", 160, 110), 7: I.palm(), 8: I.stone("r7", "#b05a36", 160, 110), 9: I.ice_crystal()}[sid]
    dw, dh = {0: (1.6, 1.0), 1: (1.2, 2.0), 2: (1.4, 2.4), 3: (1.8, 2.2), 4: (1.4, 2.4), 5: (1.6, 1.0), 6: (1.6, 1.1), 7: (2.0, 2.8), 8: (1.6, 1.1), 9: (1.2, 1.6)}[sid]
    put(deco, 12.5, terrain_y(12.5, sid) - 0.15, dw, dh)
    put(I.sign("board", "250m"), 1.0, terrain_y(1.0, sid) - 0.1, 1.8 * 0.8, 2.2 * 0.8)
    for k in range(5):
        x = 8.0 + k * 0.9
        put(I.coin(25 if k != 2 else 100), x, terrain_y(x, sid) + 0.9, 0.8, 0.8, False)
    put(I.fuel(), 14.8, terrain_y(14.8, sid) + 0.25, 0.9, 1.05)
    put(I.star_item(), 10.5, terrain_y(10.5, sid) + 2.6, 0.9, 0.9, False)
    # the car, tilted to the slope under it
    cid = [0, 2, 3, 4, 5, 6, 7, 1, 8, 9][sid]
    info = C.CARS[cid]
    pv = C.build_all(W, parts) if not hasattr(build, "pv") else build.pv
    build.pv = pv
    bodies, t = pv[cid]
    w0, w1 = t["wheels"][0], t["wheels"][1]
    xb = 4.6 + w0["x"]; xf = 4.6 + w1["x"]
    for _ in range(3):  # settle both wheels on the ground line
        B = (xb, terrain_y(xb, sid) + w0["radius"]); F = (xf, terrain_y(xf, sid) + w1["radius"])
        th = math.atan2(F[1] - B[1], F[0] - B[0]) - math.atan2(w1["y"] - w0["y"], w1["x"] - w0["x"])
        cth, sth = math.cos(th), math.sin(th)
        px, py = B[0] - (cth * w0["x"] - sth * w0["y"]), B[1] - (sth * w0["x"] + cth * w0["y"])
        xf = px + cth * w1["x"] - sth * w1["y"]
    ang = math.degrees(th); cx, wy = px, py
    d, b = C.assembled(cid, bodies[sid % 4], t, W[cid], parts, driver=sid % 5, at=(cx, wy), rot=ang, wheel_rot=sid * 40)
    defs.append(d); els.append(f'<g transform="translate(0 360) scale({PX / 100})">{b}</g>')
    svg = doc(1280, 720, "".join(els), "".join(defs))
    open(f"{tmp}/over.svg", "w").write(svg)
    run(f"{CHK} 720 {tmp} {tmp}/over.svg >/dev/null")
    run(f"convert {tmp}/l0.png {tmp}/l1.png -geometry +0+{720 - 320 - 150} -composite {tmp}/l2.png -geometry +0+{720 - 280 - 150} -composite "
        f"{tmp}/ground.png -composite {tmp}/edge.png -composite {tmp}/over.png -composite {out}")

if __name__ == "__main__":
    for s in sys.argv[1:]:
        build(int(s), f"/tmp/art/out/scene_{s}.png")

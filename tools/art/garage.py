"""Garage pictures: part icons, tab faces, counters, the selection frame and hint ring, the
garage backdrop and stage, the paint buttons (each car in each paint) and the driver cards."""
import math
from common import *
from art import Art
import ui as U

def A(prefix, w, h):
    return U.A(prefix, w, h)

def icon_engine():
    a = A("ge", 128, 128)
    a.shape([(22, 46), (92, 46), (92, 100), (22, 100)], r=10, fill=a.grad("eb", [(0, "#9aa3b5"), (1, "#5d6577")]), sw=6)
    a.shape([(34, 26), (80, 26), (80, 46), (34, 46)], r=6, fill=a.grad("et", [(0, "#ff6b6b"), (1, "#d62839")]), sw=6)
    a.shape([(92, 58), (112, 58), (112, 88), (92, 88)], r=5, fill="#7c8598", sw=6)
    a.shape([(8, 62), (22, 62), (22, 84), (8, 84)], r=4, fill="#7c8598", sw=6)
    for x in (38, 56, 74):
        a.polyline([(x, 58), (x, 88)], stroke="#3f4656", sw=6)
    a.polyline([(30, 52), (84, 52)], stroke="#ffffff", sw=4, op=0.4)
    return a

def icon_suspension():
    a = A("gs", 128, 128)
    a.shape([(40, 10), (88, 10), (88, 26), (40, 26)], r=5, fill="#7c8598", sw=6)
    a.shape([(40, 102), (88, 102), (88, 118), (40, 118)], r=5, fill="#7c8598", sw=6)
    a.shape([(56, 26), (72, 26), (72, 102), (56, 102)], r=4, fill="#5d6577", sw=5)
    pts = []
    for k in range(13):
        pts.append((36 if k % 2 == 0 else 92, 30 + k * 6))
    a.polyline(pts, stroke=OUT, sw=14, r=4)
    a.polyline(pts, stroke="#ffd23f", sw=7, r=4)
    return a

def icon_tire():
    a = A("gt", 128, 128)
    a.circle(64, 64, 56, fill="#2f3342", sw=6)
    for k in range(12):
        t = 2 * math.pi * k / 12
        x0, y0 = 64 + 44 * math.cos(t), 64 + 44 * math.sin(t)
        x1, y1 = 64 + 54 * math.cos(t), 64 + 54 * math.sin(t)
        a.polyline([(x0, y0), (x1, y1)], stroke="#4b5163", sw=7)
    a.circle(64, 64, 30, fill=a.grad("rim", [(0, "#e8edf5"), (1, "#9aa3b5")]), sw=5)
    a.circle(64, 64, 10, fill="#5d6577", sw=4)
    return a

def icon_info():
    a = A("gi", 128, 128)
    a.circle(64, 30, 12, fill="#ffffff", sw=5)
    a.shape([(52, 50), (74, 50), (74, 104), (52, 104)], r=6, fill="#ffffff", sw=5)
    return a

def icon_paint():
    a = A("gp", 128, 128)
    a.shape([(20, 18), (96, 18), (96, 54), (20, 54)], r=10, fill=a.grad("pr", [(0, "#ff8fab"), (1, "#ef3e4a")]), sw=6)
    a.shape([(96, 30), (110, 30), (110, 68), (64, 68), (64, 80)], r=4, fill="none", stroke=OUT, sw=7, close=False)
    a.shape([(56, 78), (72, 78), (72, 116), (56, 116)], r=6, fill="#ffd23f", sw=6)
    a.polyline([(28, 28), (88, 28)], stroke="#ffffff", sw=5, op=0.45)
    return a

def icon_driver():
    a = A("gd", 128, 128)
    a.shape([(24, 122), (24, 96), (40, 80), (88, 80), (104, 96), (104, 122)], r=14, fill=a.grad("ds", [(0, "#5aa9ff"), (1, "#2f6fd0")]), sw=6)
    a.circle(64, 50, 30, fill="#ffcf9e", sw=6)
    a.add(path("M34 48 A30 30 0 0 1 94 48 L94 40 A30 26 0 0 0 34 40 Z", fill="#ef3e4a", stroke=OUT, sw=6))
    a.shape([(30, 44), (98, 44), (98, 54), (30, 54)], r=4, fill="#2b2b3a", stroke=None, op=0.8)
    return a

def circle_touch():
    a = A("gc", 128, 128)
    a.circle(64, 64, 54, fill="none", stroke="#ffffff", sw=10)
    a.circle(64, 64, 54, fill="none", stroke="#ffd23f", sw=5)
    a.circle(64, 64, 38, fill="#ffffff", stroke=None, op=0.25)
    return a

def select_frame():
    a = A("gf", 200, 150)
    a.shape([(6, 6), (194, 6), (194, 144), (6, 144)], r=26, fill="none", stroke="#ffd23f", sw=10)
    a.shape([(6, 6), (194, 6), (194, 144), (6, 144)], r=26, fill="none", stroke="#ffffff", sw=3, op=0.8)
    return a

def counter_plate():
    a = A("gk", 200, 60)
    a.shape([(4, 6), (196, 6), (196, 56), (4, 56)], r=24, fill="#1f2230", stroke="#ffffff", sw=3, op=0.75)
    return a

def tab(selected):
    a = A("gb" + str(int(selected)), 200, 80)
    c = "#ff9f1c" if selected else "#3a8dff"
    U.glossy(a, (4, 4, 196, 76), c, 30, sw=5, depth=7, name="tb")
    return a

def backdrop():
    a = A("gw", 1280, 720)
    a.add(rect(0, 0, 1280, 720, fill=a.grad("wall", [(0, "#33405e"), (0.7, "#4b5c82"), (1, "#5d6f96")]), stroke=None))
    # corrugated back wall
    for x in range(0, 1280, 64):
        a.add(rect(x, 104, 30, 420, fill="#ffffff", stroke=None, op=0.045))
    # tool board and shelves
    a.add(rect(70, 150, 250, 150, rx=12, fill="#6d5438", stroke=OUT, sw=5))
    for k in range(6):
        a.add(circ(100 + k * 38, 176, 5, fill="#2b2b3a", stroke=None))
    a.add(path("M110 190 L110 260 M150 190 L150 240 M190 190 L205 270 M240 190 L232 250 M280 190 L280 262", fill="none", stroke="#c9d1dd", sw=8))
    a.add(rect(960, 170, 250, 14, rx=4, fill="#6d5438", stroke=OUT, sw=4))
    a.add(rect(960, 270, 250, 14, rx=4, fill="#6d5438", stroke=OUT, sw=4))
    for k, c in enumerate(["#ef3e4a", "#43c45a", "#3a8dff", "#ffd23f"]):
        a.add(rect(975 + k * 58, 128, 40, 42, rx=6, fill=c, stroke=OUT, sw=4))
        a.add(circ(995 + k * 58, 250, 18, fill="#2f3342", stroke=OUT, sw=4))
    # hanging lamps
    for x in (400, 880):
        a.add(line(x, 0, x, 120, stroke="#1f2230", sw=4))
        a.add(path(f"M{x-50} 150 L{x-22} 116 L{x+22} 116 L{x+50} 150 Z", fill="#2f3342", stroke=OUT, sw=4))
        a.add(path(f"M{x-50} 150 L{x-170} 520 L{x+170} 520 L{x+50} 150 Z", fill="#fff6c4", stroke=None, op=0.08))
    # floor
    a.add(rect(0, 520, 1280, 200, fill=a.grad("fl", [(0, "#8a93a6"), (1, "#5d6577")]), stroke=None))
    a.add(line(0, 520, 1280, 520, stroke=OUT, sw=6))
    for k in range(9):
        a.add(line(640 + (k - 4) * 90, 520, 640 + (k - 4) * 330, 720, stroke="#ffffff", sw=2, op=0.12))
    # hazard stripe
    for x in range(-40, 1320, 60):
        a.add(path(f"M{x} 532 L{x+30} 532 L{x+10} 548 L{x-20} 548 Z", fill="#ffd23f", stroke=None, op=0.55))
    return a

def stage():
    a = A("gg", 760, 120)
    a.add(ell(380, 66, 370, 46, fill="#2b2b3a", stroke=None, op=0.35))
    a.add(ell(380, 56, 360, 44, fill=a.grad("st", [(0, "#c9d1dd"), (1, "#7c8598")]), stroke=OUT, sw=6))
    a.add(ell(380, 50, 300, 30, fill="none", stroke="#ffffff", sw=4, op=0.35))
    return a

def build_all(W, parts, pv):
    for name, fn in [("Engine", icon_engine), ("Suspension", icon_suspension), ("Tire", icon_tire),
                     ("Paint", icon_paint), ("Driver", icon_driver)]:
        U.save(f"Sprites/UI/Icon{name}", fn(), "icon; draw 48..128 units")
    U.save("Sprites/UI/CircleTouch", circle_touch(), "pulsing hint ring over a button")
    U.save("Sprites/UI/SelectFrame", select_frame(), "selection frame of garage items; 9-slice corners 36")
    U.save("Sprites/UI/CounterPlate", counter_plate(), "coin / gem counter plate; 9-slice corners 30")
    U.save("Sprites/UI/TabGarage", tab(False), "garage tab face; 9-slice corners 40")
    U.save("Sprites/UI/TabGarage_Selected", tab(True), "garage tab face, selected")
    U.save("Sprites/UI/GarageBackdrop", backdrop(), "full-screen garage backdrop, 1280 x 720")
    U.save("Sprites/UI/GarageStage", stage(), "turntable under the previewed car")
    import cars as C
    for cid, (bodies, t) in sorted(pv.items()):
        for k, body in enumerate(bodies):
            d, b = C.assembled(cid, body, t, W[cid], parts, driver=0)
            s = Art(f"sk{cid}{k}")
            s.defs.append(d); s.add(b)
            x0, y0, w, h = t_box(t)
            s.fixed_vb = (x0, y0, w, h)
            write(f"Sprites/Car/SkinButtons/Skin_{cid}_{k}.svg", s.svg())
    import preview as PV, drivers as D
    for i in range(len(D.DRIVERS)):
        d, b, _ = PV.figure(parts, i, (0.0, 0.0), 8.0)
        s = Art(f"fa{i}")
        s.defs.append(d); s.add(b)
        s.fixed_vb = (-70, -110, 150, 170)
        write(f"Sprites/Character/FullAvatars/Character{i}.svg", s.svg())

def t_box(t):
    """The picture box (svg units, 100 per metre) around a car template: body and wheels."""
    bs = t["bodySprite"]
    xs = [bs["offsetX"] - bs["width"] / 2, bs["offsetX"] + bs["width"] / 2]
    ys = [bs["offsetY"] - bs["height"] / 2, bs["offsetY"] + bs["height"] / 2]
    for wh in t["wheels"]:
        xs += [wh["x"] - wh["radius"], wh["x"] + wh["radius"]]
        ys += [wh["y"] - wh["radius"], wh["y"] + wh["radius"]]
    seat = t["seat"]
    ys.append(seat[1] + 0.9)
    m = 0.08
    x0, x1, y0, y1 = min(xs) - m, max(xs) + m, min(ys) - m, max(ys) + m
    return (x0 * 100, -y1 * 100, (x1 - x0) * 100, (y1 - y0) * 100)

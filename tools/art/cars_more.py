"""Cars 1..9."""
import math
from common import *
from carkit import *
from cars import car, W, CARS

def win_hole(pts): return pts

# ---------------------------------------------------------------- car 1: Ranch Pickup
@car(1, name="Ranch Pickup",
     wheels=[W(-1.12, -0.5, 0.48, True, False), W(1.15, -0.5, 0.48, False, True)],
     seat=(0.0, -0.04), lean=8, steer=(0.34, 0.3), exhaust=(-1.72, -0.3), com=(0.05, -0.22),
     outline=[(-1.68, -0.3), (1.7, -0.3), (1.7, 0.04), (1.5, 0.22), (0.62, 0.3), (-0.4, 0.3), (-1.66, 0.22)],
     skins=[dict(main="#e63946", second="#f1faee", trim="#c9ced8"), dict(main="#3a86ff", second="#ffbe0b", trim="#c9ced8"),
            dict(main="#2a9d8f", second="#e9c46a", trim="#c9ced8"), dict(main="#f4a261", second="#264653", trim="#c9ced8")])
def draw1(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # hay bale in the bed
    a.shape([(-1.5, 0.16), (-0.62, 0.16), (-0.62, 0.58), (-1.5, 0.58)], r=0.08, fill=a.grad("hay", [(0, "#ffe27a"), (1, "#e0a83a")]), sw=0.045)
    for k in range(5):
        x = -1.4 + k * 0.18
        a.polyline([(x, 0.24), (x + 0.08, 0.5)], stroke="#c98f2a", sw=0.02)
    a.polyline([(-1.3, 0.18), (-1.3, 0.56)], stroke="#9b2d20", sw=0.03); a.polyline([(-0.82, 0.18), (-0.82, 0.56)], stroke="#9b2d20", sw=0.03)
    # exhaust under the rear
    pipe(a, [(-1.2, -0.28), (-1.68, -0.3)], w=0.06)
    sil = [(-1.68, 0.24), (-0.44, 0.24), (-0.42, 0.88), (-0.3, 0.96), (0.22, 0.96), (0.64, 0.34), (1.48, 0.26), (1.66, 0.14), (1.72, -0.26)]
    sil += arch(1.15, -0.5, 0.57, -0.3, xmax=1.72) + arch(-1.12, -0.5, 0.57, -0.3, xmin=-1.7) + [(-1.7, -0.24)]
    hole = [(-0.3, 0.36), (0.5, 0.36), (0.17, 0.84), (-0.3, 0.84)]
    a.shape_holes(sil, [hole], r=0.07, hr=0.05, fill=body_fill(a, "body", m), sw=0.065)
    glass(a, hole)
    a.shape([(-0.3, 0.36), (0.5, 0.36), (0.17, 0.84), (-0.3, 0.84)], r=0.05, fill="none", sw=0.04)
    # bed rail and tailgate lines
    a.polyline([(-1.64, 0.16), (-0.5, 0.16)], stroke=dark(m, 0.35), sw=0.03)
    a.polyline([(-0.46, 0.3), (-0.46, -0.22)], stroke=dark(m, 0.35), sw=0.03)
    a.polyline([(0.62, 0.26), (0.62, -0.22)], stroke=dark(m, 0.35), sw=0.03)
    a.shape([(0.3, 0.1), (0.48, 0.1), (0.48, 0.06), (0.3, 0.06)], r=0.02, fill=dark(m, 0.4), stroke=None)
    # side stripe
    a.shape([(-1.64, -0.02), (1.66, -0.02), (1.66, -0.1), (-1.64, -0.1)], r=0.02, fill=s, stroke=None)
    shine(a, -1.58, 0.2, -0.56, 0.2, w=0.035, op=0.45); shine(a, 0.72, 0.27, 1.4, 0.22, w=0.035, op=0.45)
    bumper(a, [(1.56, -0.34), (1.8, -0.32), (1.8, -0.12), (1.6, -0.12)], t)
    bumper(a, [(-1.78, -0.34), (-1.6, -0.34), (-1.6, -0.14), (-1.78, -0.14)], t)
    grille(a, 1.6, -0.08, 1.72, 0.14, 4)
    headlight(a, 1.58, 0.08, 0.06)
    taillight(a, -1.66, 0.08, 0.05, 0.14)
    mirror(a, 0.5, 0.38)

# ---------------------------------------------------------------- car 2: Sand Viper
@car(2, name="Sand Viper",
     wheels=[W(-1.08, -0.5, 0.48, True, False), W(1.12, -0.6, 0.38, False, True)],
     seat=(-0.22, -0.16), lean=16, steer=(0.12, 0.14), exhaust=(-1.55, 0.2), com=(-0.05, -0.26),
     outline=[(-1.46, -0.34), (1.56, -0.4), (1.56, -0.26), (0.46, 0.06), (-0.52, 0.1), (-1.32, 0.12), (-1.5, -0.08)],
     skins=[dict(main="#ffd23f", second="#2b2b3a", trim="#ff5d3a"), dict(main="#7ae582", second="#1b4332", trim="#ffd23f"),
            dict(main="#ff70a6", second="#3c1642", trim="#70d6ff"), dict(main="#e9ecef", second="#d62828", trim="#2b2b3a")])
def draw2(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # rear wing on struts
    a.tube([(-1.2, 0.1), (-1.28, 0.56)], "#7d8494", w=0.04, r=0)
    a.tube([(-0.98, 0.1), (-1.06, 0.56)], "#7d8494", w=0.04, r=0)
    a.shape([(-1.6, 0.52), (-0.86, 0.6), (-0.86, 0.7), (-1.56, 0.68)], r=0.04, fill=a.grad("wing", [(0, light(t, 0.3)), (1, dark(t, 0.2))]), sw=0.045)
    # roll hoop
    a.tube([(-0.94, 0.1), (-0.82, 0.86), (-0.62, 0.88), (-0.56, 0.1)], "#3d3d52", w=0.06, r=0.1)
    pipe(a, [(-0.9, 0.04), (-1.2, 0.2), (-1.52, 0.2)], w=0.055)
    sil = [(-1.5, -0.08), (-1.34, 0.12), (-0.6, 0.12), (-0.5, -0.02), (0.24, -0.02), (0.44, 0.08), (1.56, -0.26), (1.6, -0.4)]
    sil += arch(1.12, -0.6, 0.46, -0.4, xmax=1.6) + arch(-1.08, -0.5, 0.56, -0.34, xmin=-1.5)
    a.shape(sil, r=0.06, fill=body_fill(a, "body", m), sw=0.06)
    # viper stripes (chevrons) and a slit eye
    for k in range(4):
        x = 0.55 + k * 0.2
        a.shape([(x, 0.02 - k * 0.055), (x + 0.09, -0.02 - k * 0.055), (x + 0.0, -0.14 - k * 0.05), (x - 0.06, -0.1 - k * 0.05)], r=0.015, fill=s, stroke=None)
    a.shape([(-1.3, -0.06), (-0.5, -0.1), (-0.5, -0.18), (-1.34, -0.16)], r=0.03, fill=s, stroke=None)
    a.shape([(1.3, -0.22), (1.5, -0.27), (1.44, -0.31), (1.28, -0.28)], r=0.02, fill="#fff6b0", sw=0.03)
    shine(a, 0.56, 0.06, 1.3, -0.16, w=0.03, op=0.5); shine(a, -1.26, 0.06, -0.7, 0.07, w=0.03, op=0.5)
    # seat back and steering wheel
    a.shape([(-0.62, -0.02), (-0.48, -0.02), (-0.44, 0.5), (-0.55, 0.52)], r=0.05, fill="#3d3d52", sw=0.04)
    a.polyline([(0.4, 0.06), (0.14, 0.16)], stroke=OUT, sw=0.04)
    a.ellipse(0.13, 0.17, 0.03, 0.11, fill="#4a4a5e", sw=0.03, rot=30)
    taillight(a, -1.46, -0.2, 0.05, 0.08)

# ---------------------------------------------------------------- car 3: Timber Hauler
@car(3, name="Timber Hauler",
     wheels=[W(-1.22, -0.44, 0.55, True, False), W(1.22, -0.44, 0.55, False, True)],
     seat=(0.12, 0.06), lean=6, steer=(0.46, 0.42), exhaust=(-0.28, 1.38), com=(0.0, -0.1),
     outline=[(-1.8, -0.2), (1.78, -0.2), (1.8, 0.12), (1.68, 0.42), (-0.28, 0.55), (-1.8, 0.64)],
     skins=[dict(main="#43aa8b", second="#f9c74f", trim="#c9ced8"), dict(main="#d62828", second="#fcbf49", trim="#c9ced8"),
            dict(main="#277da1", second="#f9844a", trim="#c9ced8"), dict(main="#f9c74f", second="#2b2b3a", trim="#c9ced8")])
def draw3(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # exhaust stack behind the cab
    a.tube([(-0.28, 0.3), (-0.28, 1.32)], "#d7dbe3", w=0.09, r=0)
    a.shape([(-0.35, 1.3), (-0.2, 1.3), (-0.21, 1.4), (-0.34, 1.4)], r=0.01, fill="#7d8494", sw=0.03)
    # logs
    for (x0, x1, y, r) in [(-1.82, -0.42, 0.24, 0.14), (-1.86, -0.5, 0.5, 0.13), (-1.7, -0.62, 0.74, 0.12)]:
        a.shape([(x0, y - r), (x1, y - r), (x1, y + r), (x0, y + r)], r=r * 0.6, fill=a.grad(f"log{y}", [(0, "#c98a4b"), (1, "#8a5a2b")]), sw=0.04)
        a.ellipse(x1 - 0.02, y, r * 0.55, r * 0.98, fill="#f1c68c", sw=0.035)
        a.ellipse(x1 - 0.02, y, r * 0.28, r * 0.5, fill="none", stroke="#c98a4b", sw=0.02)
        a.polyline([(x0 + 0.15, y + r * 0.3), (x1 - 0.35, y + r * 0.35)], stroke="#7a4a22", sw=0.018)
    # strap
    a.polyline([(-1.1, 0.08), (-1.1, 0.88)], stroke=OUT, sw=0.07); a.polyline([(-1.1, 0.08), (-1.1, 0.88)], stroke=s, sw=0.04)
    # bed stakes
    for x in (-1.74, -0.5):
        a.shape([(x - 0.04, 0.06), (x + 0.04, 0.06), (x + 0.04, 0.86), (x - 0.04, 0.86)], r=0.02, fill="#7d8494", sw=0.03)
    # bed and cab
    bed = [(-1.82, 0.1), (-0.3, 0.1), (-0.3, -0.2)] + arch(-1.22, -0.44, 0.64, -0.2, xmin=-1.84) + [(-1.84, -0.12)]
    a.shape(bed, r=0.04, fill=a.grad("bed", [(0, "#8d96a8"), (1, "#545b6b")]), sw=0.055)
    cab = [(-0.3, -0.2), (-0.32, 1.0), (-0.2, 1.08), (0.5, 1.08), (0.8, 0.48), (1.6, 0.44), (1.76, 0.3), (1.8, -0.2)]
    cab += arch(1.22, -0.44, 0.64, -0.2, xmax=1.8)
    hole = [(-0.2, 0.52), (0.66, 0.52), (0.44, 0.98), (-0.2, 0.98)]
    a.shape_holes(cab, [hole], r=[0.03, 0.06, 0.1, 0.08, 0.06, 0.08, 0.1, 0.04] + [0] * (len(cab) - 8), hr=0.05, fill=body_fill(a, "body", m), sw=0.065)
    glass(a, hole)
    a.shape(hole, r=0.05, fill="none", sw=0.04)
    a.polyline([(0.82, 0.44), (0.82, -0.16)], stroke=dark(m, 0.35), sw=0.03)
    a.shape([(-0.26, 0.2), (1.76, 0.2), (1.76, 0.1), (-0.26, 0.1)], r=0.02, fill=s, stroke=None)
    shine(a, 0.9, 0.4, 1.55, 0.38, w=0.035, op=0.45); shine(a, -0.22, 1.03, 0.4, 1.03, w=0.03, op=0.45)
    # roof lights
    for x in (-0.1, 0.1, 0.3):
        a.circle(x, 1.14, 0.045, fill="#fff6b0", sw=0.03)
    grille(a, 1.64, -0.1, 1.8, 0.32, 5)
    headlight(a, 1.62, 0.3, 0.06)
    bumper(a, [(1.62, -0.3), (1.92, -0.28), (1.92, -0.1), (1.66, -0.1)], t)
    mirror(a, 0.62, 0.56)

# ---------------------------------------------------------------- car 4: Street Rocket
@car(4, name="Street Rocket",
     wheels=[W(-1.08, -0.62, 0.37, True, False), W(1.12, -0.62, 0.37, False, True)],
     seat=(-0.18, -0.36), lean=22, steer=(0.2, 0.0), exhaust=(-1.68, -0.48), com=(0.0, -0.4),
     outline=[(-1.66, -0.54), (1.7, -0.54), (1.72, -0.36), (1.4, -0.18), (0.42, 0.0), (-0.9, 0.02), (-1.62, -0.06)],
     skins=[dict(main="#ef233c", second="#ffffff", trim="#2b2d42"), dict(main="#4361ee", second="#4cc9f0", trim="#2b2d42"),
            dict(main="#fcbf49", second="#2b2b3a", trim="#2b2d42"), dict(main="#9d4edd", second="#ff9e00", trim="#2b2d42")])
def draw4(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # rear spoiler
    a.tube([(-1.36, 0.0), (-1.42, 0.2)], "#3d3d52", w=0.04, r=0)
    a.shape([(-1.72, 0.18), (-1.2, 0.22), (-1.2, 0.3), (-1.7, 0.28)], r=0.03, fill=a.grad("wing", [(0, light(t, 0.3)), (1, t)]), sw=0.04)
    pipe(a, [(-1.4, -0.5), (-1.68, -0.48)], w=0.06)
    sil = [(-1.64, -0.1), (-1.5, 0.04), (-0.96, 0.08), (-0.6, 0.62), (0.0, 0.64), (0.5, 0.04), (1.4, -0.14), (1.7, -0.3), (1.74, -0.5)]
    sil += arch(1.12, -0.62, 0.45, -0.56, xmax=1.74) + arch(-1.08, -0.62, 0.45, -0.56, xmin=-1.66) + [(-1.66, -0.46)]
    hole = [(-0.82, 0.1), (0.38, 0.08), (-0.02, 0.56), (-0.54, 0.56)]
    a.shape_holes(sil, [hole], r=[0.06, 0.08, 0.12, 0.2, 0.16, 0.14, 0.2, 0.1, 0.04] + [0] * (len(sil) - 9), hr=0.06, fill=body_fill(a, "body", m), sw=0.06)
    glass(a, hole, opacity=0.3)
    a.shape(hole, r=0.06, fill="none", sw=0.035)
    # racing stripes and side intake
    a.shape([(-1.62, -0.2), (1.66, -0.34), (1.68, -0.4), (-1.62, -0.28)], r=0.02, fill=s, stroke=None)
    a.shape([(-0.7, -0.08), (-0.3, -0.1), (-0.36, -0.2), (-0.68, -0.18)], r=0.03, fill=t, sw=0.03)
    shine(a, 0.5, 0.0, 1.35, -0.16, w=0.03, op=0.55); shine(a, -1.46, 0.01, -0.9, 0.02, w=0.03, op=0.5)
    a.shape([(1.42, -0.2), (1.64, -0.28), (1.6, -0.33), (1.42, -0.28)], r=0.02, fill="#fff6b0", sw=0.03)
    taillight(a, -1.62, -0.16, 0.05, 0.08)
    a.shape([(1.5, -0.56), (1.82, -0.56), (1.8, -0.5), (1.5, -0.5)], r=0.02, fill=t, sw=0.03)  # splitter

# ---------------------------------------------------------------- car 5: Polar Crawler (tracked)
@car(5, name="Polar Crawler",
     wheels=[W(-0.92, -0.58, 0.46, True, False), W(0.92, -0.58, 0.46, False, True)],
     seat=(-0.05, -0.06), lean=6, steer=(0.32, 0.26), exhaust=(-1.42, 0.34), com=(0.0, -0.32),
     outline=[(-1.44, -0.26), (1.5, -0.26), (1.62, -0.06), (1.4, 0.26), (0.58, 0.3), (-0.4, 0.3), (-1.4, 0.22)],
     skins=[dict(main="#ff7b00", second="#ffffff", trim="#3d3d52"), dict(main="#e63946", second="#f1faee", trim="#3d3d52"),
            dict(main="#48cae4", second="#023e8a", trim="#3d3d52"), dict(main="#ffd60a", second="#2b2b3a", trim="#3d3d52")],
     extra={"track": {"skeleton": "Skeletons/SnowMobileChain"}})
def draw5(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    pipe(a, [(-1.1, 0.22), (-1.2, 0.34), (-1.42, 0.34)], w=0.055)
    # roof light bar
    a.shape([(-0.3, 1.0), (0.3, 1.0), (0.3, 1.08), (-0.3, 1.08)], r=0.03, fill=t, sw=0.03)
    for x in (-0.2, 0.0, 0.2):
        a.circle(x, 1.1, 0.04, fill="#ffb703", sw=0.025)
    sil = [(-1.44, -0.26), (-1.44, 0.2), (-0.42, 0.26), (-0.4, 0.9), (-0.3, 0.98), (0.24, 0.98), (0.62, 0.34), (1.36, 0.28), (1.54, 0.06), (1.5, -0.26)]
    hole = [(-0.3, 0.36), (0.48, 0.36), (0.18, 0.88), (-0.3, 0.88)]
    a.shape_holes(sil, [hole], r=[0.06, 0.06, 0.08, 0.06, 0.1, 0.08, 0.08, 0.08, 0.08, 0.04], hr=0.05, fill=body_fill(a, "body", m), sw=0.065)
    glass(a, hole)
    a.shape(hole, r=0.05, fill="none", sw=0.04)
    # white lower band and a snowflake badge
    a.shape([(-1.4, -0.02), (1.5, -0.02), (1.48, -0.22), (-1.4, -0.22)], r=0.03, fill=s, stroke=None)
    cx, cy = -0.95, 0.06
    for k in range(3):
        ang = math.radians(k * 60)
        a.polyline([(cx - 0.1 * math.cos(ang), cy - 0.1 * math.sin(ang)), (cx + 0.1 * math.cos(ang), cy + 0.1 * math.sin(ang))], stroke=OUT, sw=0.05)
        a.polyline([(cx - 0.1 * math.cos(ang), cy - 0.1 * math.sin(ang)), (cx + 0.1 * math.cos(ang), cy + 0.1 * math.sin(ang))], stroke="#ffffff", sw=0.025)
    a.polyline([(-1.44, -0.26), (1.5, -0.26)], stroke=OUT, sw=0.06)
    shine(a, -1.36, 0.16, -0.5, 0.2, w=0.035, op=0.45); shine(a, 0.7, 0.28, 1.3, 0.24, w=0.035, op=0.45)
    headlight(a, 1.44, 0.1, 0.06)
    # snow plough
    a.shape([(1.5, -0.36), (1.72, -0.46), (1.84, -0.36), (1.82, 0.06), (1.7, 0.14), (1.56, 0.04)], r=0.05,
            fill=a.grad("plow", [(0, "#ffe066"), (1, "#f59f00")]), sw=0.05)
    a.polyline([(1.62, -0.3), (1.74, 0.06)], stroke="#ffffff", sw=0.025, op=0.5)
    a.polyline([(1.5, -0.1), (1.62, -0.1)], stroke=OUT, sw=0.05)
    taillight(a, -1.42, 0.06, 0.05, 0.1)
    mirror(a, 0.46, 0.4)

def track_art(frame):
    """The belt around both wheels: stadium loop with grousers; frames shift the grousers by a third of a pitch."""
    from art import Art
    a = Art(f"tr5_{frame}_")
    L, r, th = 1.84, 0.36, 0.07  # the belt's outer face with grousers reaches 0.46 m, the wheel radius  # wheel spacing, wheel radius, belt thickness
    R = r + th
    pts = [(-L / 2 + R * math.cos(math.radians(ang)), R * math.sin(math.radians(ang))) for ang in range(90, 271, 15)]
    pts += [(L / 2 + R * math.cos(math.radians(ang)), R * math.sin(math.radians(ang))) for ang in range(-90, 91, 15)]
    inner = [(-L / 2 + (r - 0.03) * math.cos(math.radians(ang)), (r - 0.03) * math.sin(math.radians(ang))) for ang in range(90, 271, 15)]
    inner += [(L / 2 + (r - 0.03) * math.cos(math.radians(ang)), (r - 0.03) * math.sin(math.radians(ang))) for ang in range(-90, 91, 15)]
    # grousers along the loop
    per = 2 * L + 2 * math.pi * R
    n = 28; pitch = per / n
    for k in range(n):
        u = (k + frame / 3.0) * pitch
        # position along the loop: bottom straight (left to right), right arc, top straight (right to left), left arc
        if u < L: x, y, nx, ny = -L / 2 + u, -R, 0, -1
        elif u < L + math.pi * R:
            ang = -math.pi / 2 + (u - L) / R; x, y, nx, ny = L / 2 + R * math.cos(ang), R * math.sin(ang), math.cos(ang), math.sin(ang)
        elif u < 2 * L + math.pi * R: x, y, nx, ny = L / 2 - (u - L - math.pi * R), R, 0, 1
        else:
            ang = math.pi / 2 + (u - 2 * L - math.pi * R) / R; x, y, nx, ny = -L / 2 + R * math.cos(ang), R * math.sin(ang), math.cos(ang), math.sin(ang)
        tx, ty = -ny, nx
        w, h = 0.045, 0.05
        q = [(x - tx * w - nx * 0.01, y - ty * w - ny * 0.01), (x + tx * w - nx * 0.01, y + ty * w - ny * 0.01),
             (x + tx * w * 0.7 + nx * h, y + ty * w * 0.7 + ny * h), (x - tx * w * 0.7 + nx * h, y - ty * w * 0.7 + ny * h)]
        a.shape(q, r=0.012, fill="#4a4a5a", sw=0.025)
    a.shape_holes(pts, [inner], fill=a.grad("belt", [(0, "#50505f"), (1, "#34343f")]), sw=0.045)
    # inner plate and road wheels between the two drive wheels
    a.shape([(-L / 2 + 0.1, -0.18), (L / 2 - 0.1, -0.18), (L / 2 - 0.1, 0.16), (-L / 2 + 0.1, 0.16)], r=0.06, fill="#5d6372", sw=0.035)
    for x in (-0.46, 0.0, 0.46):
        a.circle(x, -0.18, 0.13, fill="#8d96a8", sw=0.035); a.circle(x, -0.18, 0.045, fill="#e9edf5", sw=0.02)
    a.fixed_vb = (-140, -51, 280, 102)
    return a

# ---------------------------------------------------------------- car 6: Moon Hopper
@car(6, name="Moon Hopper",
     wheels=[W(-1.05, -0.56, 0.44, True, False), W(1.05, -0.56, 0.44, False, True)],
     seat=(-0.12, -0.08), lean=8, steer=(0.26, 0.22), exhaust=(-1.5, 0.0), com=(0.0, -0.25),
     outline=[(-1.42, -0.3), (1.44, -0.3), (1.5, -0.1), (1.3, 0.08), (-0.5, 0.08), (-1.42, 0.02)],
     skins=[dict(main="#f3f5fa", second="#ffb703", trim="#8d96a8"), dict(main="#f3f5fa", second="#3a86ff", trim="#8d96a8"),
            dict(main="#f3f5fa", second="#ff006e", trim="#8d96a8"), dict(main="#2b2d42", second="#06d6a0", trim="#8d96a8")],
     extra={"isMoonLander": True, "downJetFront": [1.32, -0.42], "downJetBack": [-1.32, -0.42]})
def draw6(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # antenna dish and mast
    a.polyline([(-1.0, 0.06), (-1.0, 0.9)], stroke=OUT, sw=0.05); a.polyline([(-1.0, 0.06), (-1.0, 0.9)], stroke="#dfe3ea", sw=0.025)
    a.shape([(-1.26, 1.02), (-0.74, 1.12), (-0.86, 0.9), (-1.1, 0.84)], r=0.08, fill=a.grad("dish", [(0, "#ffffff"), (1, "#b7c0d1")]), sw=0.04)
    a.circle(-0.96, 1.08, 0.03, fill="#ff4d4d", sw=0.02)
    # flag with a star
    a.polyline([(1.2, 0.06), (1.24, 1.1)], stroke=OUT, sw=0.045); a.polyline([(1.2, 0.06), (1.24, 1.1)], stroke="#dfe3ea", sw=0.02)
    a.shape([(1.24, 1.1), (1.62, 1.08), (1.6, 0.84), (1.23, 0.86)], r=0.02, fill=s, sw=0.035)
    star(a, 1.42, 0.97, 0.07, fill="#ffffff", sw=0.015)
    # thrusters under both ends
    for x in (-1.32, 1.32):
        a.shape([(x - 0.09, -0.2), (x + 0.09, -0.2), (x + 0.13, -0.42), (x - 0.13, -0.42)], r=0.02, fill=a.grad(f"noz{x}", [(0, "#c9ced8"), (1, "#5d6372")]), sw=0.035)
    # chassis rails
    a.shape([(-1.42, -0.3), (1.44, -0.3), (1.44, -0.18), (-1.42, -0.18)], r=0.04, fill="#8d96a8", sw=0.045)
    # gold foil box at the back, white body
    a.shape([(-1.4, -0.2), (-0.56, -0.2), (-0.56, 0.3), (-1.4, 0.3)], r=0.04, fill=a.grad("foil", [(0, "#ffe08a"), (0.5, "#f2a93b"), (1, "#c46a12")], 0, 0, 1, 1), sw=0.045)
    for k in range(3):
        a.polyline([(-1.34 + k * 0.26, 0.24), (-1.2 + k * 0.26, -0.14)], stroke="#fff2b8", sw=0.02, op=0.7)
    sil = [(-0.6, -0.2), (-0.6, 0.08), (0.32, 0.08), (0.5, 0.22), (1.26, 0.12), (1.48, -0.08), (1.46, -0.2)]
    a.shape(sil, r=0.05, fill=body_fill(a, "body", m), sw=0.055)
    a.shape([(0.56, 0.08), (1.3, 0.02), (1.36, -0.06), (0.56, -0.02)], r=0.02, fill=s, stroke=None)
    a.shape([(-0.5, -0.06), (0.3, -0.06), (0.3, -0.12), (-0.5, -0.12)], r=0.02, fill=s, stroke=None)
    # solar panel above the foil box
    a.polyline([(-0.96, 0.3), (-0.96, 0.44)], stroke=OUT, sw=0.04)
    a.shape([(-1.42, 0.44), (-0.58, 0.5), (-0.58, 0.6), (-1.42, 0.54)], r=0.01, fill="#2f5fb3", sw=0.035)
    for k in range(1, 4):
        x = -1.42 + k * 0.21
        a.polyline([(x, 0.45 + k * 0.015), (x, 0.55 + k * 0.015)], stroke="#8fb8ff", sw=0.015)
    # seat back and joystick console
    a.shape([(-0.64, 0.06), (-0.5, 0.06), (-0.46, 0.56), (-0.56, 0.6)], r=0.05, fill=t, sw=0.04)
    a.shape([(0.18, 0.08), (0.46, 0.08), (0.42, 0.3), (0.28, 0.3)], r=0.03, fill="#5d6372", sw=0.035)
    a.polyline([(0.32, 0.3), (0.26, 0.42)], stroke=OUT, sw=0.03); a.circle(0.26, 0.44, 0.035, fill="#ff4d4d", sw=0.02)
    shine(a, 0.56, 0.16, 1.2, 0.1, w=0.03, op=0.6)
    headlight(a, 1.38, -0.06, 0.05)

# ---------------------------------------------------------------- car 7: Lava Runner
@car(7, name="Lava Runner",
     wheels=[W(-1.12, -0.5, 0.52, True, False), W(1.12, -0.5, 0.52, False, True)],
     seat=(-0.05, -0.07), lean=8, steer=(0.3, 0.26), exhaust=(-1.41, 0.58), com=(0.0, -0.2),
     outline=[(-1.7, -0.26), (1.72, -0.26), (1.76, 0.04), (1.5, 0.3), (0.6, 0.34), (-0.5, 0.36), (-1.7, 0.28)],
     skins=[dict(main="#4a4e5a", second="#ff6b1a", trim="#ffd23f"), dict(main="#6a2c2c", second="#ffb703", trim="#ffd23f"),
            dict(main="#2b2d42", second="#ef233c", trim="#ffd23f"), dict(main="#3d5a40", second="#ffd23f", trim="#ff6b1a")])
def draw7(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # twin stacks with flame tips
    for x in (-1.5, -1.32):
        a.tube([(x, 0.2), (x, 0.46)], "#7d8494", w=0.07, r=0)
    a.shape([(-1.58, 0.48), (-1.24, 0.48), (-1.28, 0.54), (-1.54, 0.54)], r=0.01, fill="#5d6372", sw=0.03)
    sil = [(-1.7, -0.26), (-1.72, 0.28), (-0.5, 0.36), (-0.44, 0.92), (0.26, 0.96), (0.64, 0.4), (1.48, 0.32), (1.76, 0.06), (1.76, -0.2)]
    sil += arch(1.12, -0.5, 0.6, -0.26, xmax=1.76) + arch(-1.12, -0.5, 0.6, -0.26, xmin=-1.72)
    hole = [(-0.32, 0.44), (0.5, 0.44), (0.2, 0.86), (-0.32, 0.86)]
    a.shape_holes(sil, [hole], r=0.035, hr=0.03, fill=a.grad("body", [(0, light(m, 0.3)), (0.5, m), (1, dark(m, 0.35))]), sw=0.065)
    glass(a, hole, opacity=0.3)
    # cage bars across the window
    for x in (-0.1, 0.12):
        a.polyline([(x, 0.44), (x, 0.86 if x < 0.15 else 0.7)], stroke=OUT, sw=0.045)
    a.shape(hole, r=0.03, fill="none", sw=0.045)
    # armour plates with rivets and a glowing lava stripe
    a.shape([(-1.66, 0.16), (-0.56, 0.2), (-0.56, -0.1), (-1.64, -0.12)], r=0.03, fill=dark(m, 0.15), sw=0.035)
    a.shape([(0.7, 0.28), (1.46, 0.24), (1.66, 0.02), (0.7, 0.02)], r=0.03, fill=dark(m, 0.15), sw=0.035)
    rivets(a, [(-1.58, 0.12), (-0.64, 0.14), (-1.58, -0.06), (-0.64, -0.06), (0.78, 0.22), (1.4, 0.19), (0.78, 0.07), (1.5, 0.07)])
    a.shape([(-1.68, -0.16), (1.7, -0.16), (1.7, -0.06), (-1.68, -0.06)], r=0.03, fill=a.grad("lava", [(0, "#ffd23f"), (0.5, s), (1, "#c1121f")], 0, 0, 1, 0), stroke=None)
    for x in (-1.3, -0.6, 0.2, 1.0):
        a.shape([(x, -0.06), (x + 0.12, 0.0), (x + 0.24, -0.06)], r=0.02, fill=s, stroke=None)
    # front ram with spikes
    for k in range(3):
        y = -0.26 + k * 0.14
        a.shape([(1.78, y), (1.98, y + 0.05), (1.78, y + 0.1)], r=0.01, fill="#dfe3ea", sw=0.03)
    bumper(a, [(1.7, -0.36), (1.86, -0.36), (1.86, 0.16), (1.7, 0.16)], "#8d96a8")
    # headlight slit and roof beacon
    a.shape([(1.42, 0.22), (1.62, 0.16), (1.6, 0.1), (1.44, 0.14)], r=0.02, fill="#fff6b0", sw=0.03)
    a.shape([(-0.1, 0.94), (0.1, 0.95), (0.08, 1.06), (-0.08, 1.06)], r=0.04, fill=t, sw=0.03)
    shine(a, -1.6, 0.24, -0.6, 0.3, w=0.03, op=0.35)

# ---------------------------------------------------------------- car 8: Rally Hawk
@car(8, name="Rally Hawk",
     wheels=[W(-1.06, -0.56, 0.43, True, False), W(1.08, -0.56, 0.43, False, True)],
     seat=(-0.18, -0.2), lean=10, steer=(0.22, 0.16), exhaust=(-1.68, -0.36), com=(0.0, -0.3),
     outline=[(-1.64, -0.4), (1.66, -0.4), (1.7, -0.14), (1.4, 0.08), (0.46, 0.16), (-1.2, 0.16), (-1.62, 0.0)],
     skins=[dict(main="#1d4ed8", second="#ffffff", trim="#ffd23f"), dict(main="#e63946", second="#ffffff", trim="#2b2b3a"),
            dict(main="#2d6a4f", second="#ffd23f", trim="#ffffff"), dict(main="#2b2b3a", second="#ff7b00", trim="#ffffff")])
def draw8(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    pipe(a, [(-1.3, -0.36), (-1.66, -0.36)], w=0.06)
    # big rear wing
    a.tube([(-1.34, 0.56), (-1.4, 0.7)], "#3d3d52", w=0.04, r=0)
    a.shape([(-1.74, 0.68), (-1.2, 0.72), (-1.2, 0.8), (-1.72, 0.78)], r=0.03, fill=a.grad("wing", [(0, light(s, 0.2)), (1, dark(s, 0.15))]), sw=0.04)
    sil = [(-1.64, -0.4), (-1.66, 0.02), (-1.4, 0.6), (-1.3, 0.68), (-0.06, 0.76), (0.5, 0.16), (1.4, 0.06), (1.68, -0.12), (1.7, -0.4)]
    sil += arch(1.08, -0.56, 0.52, -0.4, xmax=1.7) + arch(-1.06, -0.56, 0.52, -0.4, xmin=-1.66)
    hole = [(-0.62, 0.2), (0.38, 0.2), (-0.1, 0.66), (-0.62, 0.66)]
    hole2 = [(-1.3, 0.28), (-0.76, 0.26), (-0.76, 0.62), (-1.16, 0.6)]
    a.shape_holes(sil, [hole, hole2], r=[0.04, 0.12, 0.1, 0.08, 0.12, 0.14, 0.14, 0.08, 0.04] + [0] * (len(sil) - 9), hr=0.05, fill=body_fill(a, "body", m), sw=0.065)
    glass(a, hole); glass(a, hole2, opacity=0.55)
    a.shape(hole, r=0.05, fill="none", sw=0.04); a.shape(hole2, r=0.05, fill="none", sw=0.04)
    # livery: a sweeping wing stripe and a number disc with a hawk chevron
    a.shape([(-1.62, -0.06), (-0.6, 0.12), (1.2, 0.04), (1.66, -0.16), (1.66, -0.24), (1.0, -0.06), (-0.6, 0.02), (-1.62, -0.18)], r=0.04, fill=s, stroke=None)
    a.circle(-0.02, -0.2, 0.14, fill="#ffffff", sw=0.035)
    a.shape([(-0.12, -0.16), (-0.02, -0.26), (0.08, -0.16), (0.08, -0.1), (-0.02, -0.2), (-0.12, -0.1)], r=0.01, fill=m, stroke=None)
    a.polyline([(-0.58, 0.16), (-0.58, -0.36)], stroke=dark(m, 0.35), sw=0.025)
    shine(a, 0.56, 0.12, 1.32, 0.05, w=0.03, op=0.55); shine(a, -1.26, 0.69, -0.2, 0.74, w=0.03, op=0.5)
    # roof scoop, rally lights, mud flap
    a.shape([(-0.54, 0.74), (-0.14, 0.76), (-0.2, 0.86), (-0.48, 0.84)], r=0.03, fill=t, sw=0.035)
    bumper(a, [(1.5, -0.46), (1.82, -0.44), (1.82, -0.28), (1.56, -0.28)], "#c9ced8")
    for y in (-0.16,):
        a.circle(1.7, y, 0.075, fill=a.rgrad("rl", [(0, "#ffffff"), (0.6, "#fff3a0"), (1, "#ffb703")]), sw=0.035)
    a.shape([(1.38, 0.02), (1.6, -0.04), (1.56, -0.1), (1.38, -0.06)], r=0.02, fill="#fff6b0", sw=0.03)
    a.shape([(-0.72, -0.42), (-0.6, -0.42), (-0.6, -0.72), (-0.72, -0.72)], r=0.02, fill="#2b2b3a", stroke=None)
    taillight(a, -1.62, -0.08, 0.05, 0.12)
    mirror(a, 0.36, 0.22)

# ---------------------------------------------------------------- car 9: Thunder Monster
@car(9, name="Thunder Monster",
     wheels=[W(-1.22, -0.42, 0.78, True, False), W(1.22, -0.42, 0.78, False, True)],
     seat=(0.0, 0.26), lean=6, steer=(0.36, 0.62), exhaust=(-1.68, 0.6), com=(0.0, -0.05),
     outline=[(-1.72, 0.06), (1.74, 0.06), (1.76, 0.4), (1.5, 0.6), (0.6, 0.66), (-0.5, 0.66), (-1.72, 0.6)],
     skins=[dict(main="#7b2cbf", second="#9ef01a", trim="#c9ced8"), dict(main="#ff006e", second="#ffbe0b", trim="#c9ced8"),
            dict(main="#0096c7", second="#ff9e00", trim="#c9ced8"), dict(main="#2b2b3a", second="#ff3b3b", trim="#c9ced8")])
def draw9(a, p, c):
    m, s, t = p["main"], p["second"], p["trim"]
    # frame, axles and shocks behind the body
    a.shape([(-1.5, 0.12), (1.5, 0.12), (1.5, -0.08), (-1.5, -0.08)], r=0.04, fill="#5d6372", sw=0.045)
    for x in (-1.22, 1.22):
        a.tube([(x, -0.36), (x * 0.72, 0.06)], "#c9ced8", w=0.07, r=0)
        a.polyline([(x * 0.98, -0.28), (x * 0.78, -0.02)], stroke=s, sw=0.11)
        for k in range(5):
            u = 0.15 + k * 0.16
            xx = x * 0.98 + (x * 0.78 - x * 0.98) * u; yy = -0.28 + 0.26 * u
            a.polyline([(xx - 0.06, yy - 0.01), (xx + 0.06, yy + 0.01)], stroke=OUT, sw=0.025)
    # chrome stack
    a.tube([(-1.46, 0.5), (-1.5, 0.6), (-1.66, 0.6)], "#d7dbe3", w=0.07, r=0.05)
    sil = [(-1.72, 0.06), (-1.74, 0.6), (-0.5, 0.66), (-0.46, 1.22), (0.26, 1.26), (0.64, 0.7), (1.52, 0.62), (1.76, 0.42), (1.76, 0.06)]
    hole = [(-0.34, 0.74), (0.5, 0.74), (0.2, 1.16), (-0.34, 1.16)]
    a.shape_holes(sil, [hole], r=[0.05, 0.08, 0.1, 0.08, 0.12, 0.1, 0.1, 0.08, 0.05], hr=0.05, fill=body_fill(a, "body", m), sw=0.065)
    glass(a, hole)
    a.shape(hole, r=0.05, fill="none", sw=0.04)
    # lightning bolt on the door, flames along the hood
    a.shape(bolt_d(a, 0.02, 0.38, 0.5), r=0.01, fill=s, sw=0.03)
    for k in range(4):
        x = 0.78 + k * 0.2
        a.shape([(x, 0.4), (x + 0.3, 0.4), (x + 0.1, 0.6 - 0.03 * k), (x + 0.14, 0.5)], r=0.03, fill=s, sw=0.025)
    a.shape([(-1.7, 0.4), (-0.56, 0.42), (-0.56, 0.5), (-1.7, 0.48)], r=0.02, fill=s, stroke=None)
    a.polyline([(0.66, 0.62), (0.66, 0.1)], stroke=dark(m, 0.35), sw=0.03)
    shine(a, -1.66, 0.56, -0.56, 0.62, w=0.035, op=0.45); shine(a, 0.72, 0.62, 1.46, 0.57, w=0.035, op=0.45)
    # roof lights and grille
    for x in (-0.3, -0.1, 0.1):
        a.circle(x, 1.32, 0.05, fill="#fff6b0", sw=0.03)
    grille(a, 1.62, 0.1, 1.78, 0.42, 4)
    headlight(a, 1.6, 0.5, 0.06)
    bumper(a, [(1.66, 0.0), (1.94, 0.02), (1.94, 0.16), (1.7, 0.16)], t)
    bumper(a, [(-1.9, 0.0), (-1.66, 0.0), (-1.66, 0.16), (-1.9, 0.14)], t)
    taillight(a, -1.7, 0.44, 0.05, 0.12)
    mirror(a, 0.52, 0.76)

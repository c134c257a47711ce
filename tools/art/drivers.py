"""Driver figures: six parts per driver on one shared skeleton (metres, y up, origin at the joint to the parent)."""
import math
from common import *
from art import Art

# Part boxes (minx, miny, maxx, maxy) in the part's own frame; joint points in the same frame.
PARTS = {
    "Head":     dict(box=(-0.30, -0.08, 0.30, 0.52), joints={"neck": (0, 0), "headCentre": (0.02, 0.22)}),
    "Torso":    dict(box=(-0.19, -0.10, 0.19, 0.54), joints={"hip": (0, 0), "neck": (0, 0.46), "shoulder": (0.02, 0.38)}),
    "UpperArm": dict(box=(-0.07, -0.28, 0.07, 0.06), joints={"shoulder": (0, 0), "elbow": (0, -0.22)}),
    "LowerArm": dict(box=(-0.07, -0.33, 0.08, 0.06), joints={"elbow": (0, 0), "hand": (0, -0.25)}),
    "UpperLeg": dict(box=(-0.09, -0.40, 0.09, 0.08), joints={"hip": (0, 0), "knee": (0, -0.32)}),
    "LowerLeg": dict(box=(-0.08, -0.41, 0.19, 0.07), joints={"knee": (0, 0), "ankle": (0, -0.31)}),
}
HEAD_RADIUS = 0.22

DRIVERS = [
    dict(name="Dusty", skin="#f2c29b", hair="#7a4a26", suit="#e8642c", suit2="#ffd23f", pants="#3b5c8f", boot="#6b3f22", glove="#f4f4f4",
         hat="helmet_open", hatc="#e84a4a", hatc2="#ffffff", beard=True),
    dict(name="Maya", skin="#b97a56", hair="#2a1b14", suit="#22b5a7", suit2="#ffffff", pants="#5a3f8c", boot="#2f2f3f", glove="#ff6fa6",
         hat="helmet_pony", hatc="#9a5ce0", hatc2="#ff7ac0"),
    dict(name="Bolt", skin="#e6ac82", hair="#f2d04a", suit="#2f7be0", suit2="#ffd23f", pants="#1f3f88", boot="#22222e", glove="#ffd23f",
         hat="helmet_full", hatc="#ffcf2e", hatc2="#2f7be0"),
    dict(name="Granny Rose", skin="#f5cdb0", hair="#d9d9e3", suit="#b05ac8", suit2="#ffd6f0", pants="#6b5a8f", boot="#8a4a3a", glove="#ffe1ef",
         hat="scarf", hatc="#ff6f9a", hatc2="#ffd84a", glasses=True),
    dict(name="Captain Orbit", skin="#e9b58e", hair="#4a3222", suit="#f3f5fa", suit2="#3f7fe0", pants="#e6e9f2", boot="#9aa3b8", glove="#ff8a2a",
         hat="astro", hatc="#f7f8fc", hatc2="#ffb238"),
]

def fixed(a, box):
    x0, y0, x1, y1 = box
    a.fixed_vb = (x0 * 100, -y1 * 100, (x1 - x0) * 100, (y1 - y0) * 100)

def capsule(a, x0, y0, x1, y1, w, fill, sw=0.035):
    a.polyline([(x0, y0), (x1, y1)], stroke=OUT, sw=w + sw * 2)
    a.polyline([(x0, y0), (x1, y1)], stroke=fill, sw=w)

def head(d, i):
    a = Art(f"c{i}h"); fixed(a, PARTS["Head"]["box"])
    cx, cy, r = 0.02, 0.22, 0.19
    sk = d["skin"]; skd = dark(sk, 0.18)
    # neck
    a.shape([(-0.05, 0.08), (-0.05, -0.04), (0.06, -0.04), (0.06, 0.08)], r=0.02, fill=skd, sw=0.03)
    hat = d["hat"]
    if hat == "astro":
        # bubble helmet around the head
        a.circle(cx, cy + 0.01, 0.27, fill=a.rgrad("bub", [(0, "#ffffff"), (0.7, "#e3ecf8"), (1, "#b7c6dd")], 0.35, 0.3, 0.7), sw=0.04)
        a.shape([(cx - 0.26, cy - 0.14), (cx + 0.26, cy - 0.14), (cx + 0.22, cy - 0.26), (cx - 0.22, cy - 0.26)], r=0.04, fill="#c9d3e4", sw=0.03)
    if hat == "helmet_pony":
        a.shape([(cx - 0.16, cy + 0.02), (cx - 0.28, cy - 0.04), (cx - 0.26, cy - 0.16), (cx - 0.18, cy - 0.1)], r=0.05, fill=d["hair"], sw=0.03)
    if hat == "scarf":
        a.circle(cx - 0.17, cy + 0.08, 0.09, fill=d["hair"], sw=0.03)  # bun
    # face
    a.circle(cx, cy, r, fill=a.rgrad("face", [(0, light(sk, 0.25)), (1, sk)], 0.6, 0.35, 0.7), sw=0.035)
    # nose, ear, eye, mouth
    a.shape([(cx + 0.16, cy + 0.03), (cx + 0.245, cy - 0.01), (cx + 0.17, cy - 0.06)], r=0.03, fill=sk, sw=0.03)
    a.ellipse(cx - 0.06, cy - 0.01, 0.04, 0.055, fill=skd, sw=0.025)
    if hat != "helmet_full":
        a.ellipse(cx + 0.09, cy + 0.05, 0.045, 0.055, fill="#ffffff", sw=0.022)
        a.circle(cx + 0.11, cy + 0.045, 0.024, fill=OUT, stroke=None)
        a.circle(cx + 0.117, cy + 0.055, 0.008, fill="#ffffff", stroke=None)
        a.polyline([(cx + 0.06, cy - 0.10), (cx + 0.12, cy - 0.12), (cx + 0.16, cy - 0.09)], stroke=OUT, sw=0.022)
        a.circle(cx + 0.03, cy - 0.06, 0.03, fill="#ff8a8a", stroke=None, op=0.5)
    if d.get("beard"):
        a.shape([(cx + 0.05, cy - 0.06), (cx + 0.17, cy - 0.07), (cx + 0.12, cy - 0.1), (cx + 0.06, cy - 0.09)], r=0.02, fill=d["hair"], sw=0.02)
    if d.get("glasses"):
        a.circle(cx + 0.10, cy + 0.05, 0.065, fill="#ffffff", stroke=OUT, sw=0.025, op=None)
        a.circle(cx + 0.11, cy + 0.045, 0.024, fill=OUT, stroke=None)
        a.polyline([(cx + 0.035, cy + 0.06), (cx - 0.06, cy + 0.07)], stroke=OUT, sw=0.02)
    a.split = len(a.els)  # what follows is the hat (its own picture in the game)
    c1, c2 = d["hatc"], d["hatc2"]
    if hat == "helmet_open":
        # dome with a peak, goggles on top
        a.shape([(cx - 0.21, cy - 0.02), (cx - 0.2, cy + 0.16), (cx - 0.06, cy + 0.25), (cx + 0.12, cy + 0.23), (cx + 0.22, cy + 0.12),
                 (cx + 0.27, cy + 0.08), (cx + 0.06, cy + 0.07), (cx - 0.05, cy - 0.02), (cx - 0.05, cy - 0.12), (cx - 0.16, cy - 0.14)],
                r=[0.05, 0.12, 0.1, 0.1, 0.04, 0.02, 0.03, 0.03, 0.02, 0.05], fill=a.grad("hel", [(0, light(c1, 0.3)), (1, dark(c1, 0.15))]), sw=0.035)
        a.shape([(cx - 0.13, cy + 0.215), (cx + 0.02, cy + 0.245), (cx + 0.02, cy + 0.07), (cx - 0.05, cy + 0.0), (cx - 0.13, cy + 0.0)], r=0.03, fill=c2, stroke=None)
        a.ellipse(cx + 0.04, cy + 0.2, 0.08, 0.045, fill="#7fd6ff", sw=0.025, rot=-12)
        a.polyline([(cx - 0.17, cy + 0.16), (cx - 0.06, cy + 0.21)], stroke=OUT, sw=0.03)
        a.polyline([(cx - 0.12, cy + 0.2), (cx - 0.02, cy + 0.23)], stroke="#ffffff", sw=0.02, op=0.6)
    elif hat == "helmet_pony":
        a.shape([(cx - 0.2, cy - 0.0), (cx - 0.18, cy + 0.17), (cx - 0.02, cy + 0.26), (cx + 0.15, cy + 0.22), (cx + 0.23, cy + 0.09),
                 (cx + 0.05, cy + 0.09), (cx - 0.04, cy + 0.0), (cx - 0.06, cy - 0.1), (cx - 0.16, cy - 0.1)],
                r=[0.05, 0.12, 0.1, 0.08, 0.03, 0.03, 0.03, 0.03, 0.04], fill=a.grad("hel", [(0, light(c1, 0.3)), (1, dark(c1, 0.15))]), sw=0.035)
        a.polyline([(cx - 0.15, cy + 0.18), (cx + 0.0, cy + 0.245), (cx + 0.14, cy + 0.2)], stroke=c2, sw=0.04)
        a.polyline([(cx - 0.1, cy + 0.2), (cx + 0.02, cy + 0.23)], stroke="#ffffff", sw=0.02, op=0.6)
        a.polyline([(cx + 0.06, cy + 0.13), (cx + 0.2, cy + 0.12)], stroke=d["hair"], sw=0.03)
    elif hat == "helmet_full":
        hl = a.grad("hel", [(0, light(c1, 0.35)), (1, dark(c1, 0.12))])
        a.shape([(cx - 0.22, cy - 0.08), (cx - 0.21, cy + 0.14), (cx - 0.05, cy + 0.27), (cx + 0.15, cy + 0.24), (cx + 0.25, cy + 0.08),
                 (cx + 0.25, cy - 0.12), (cx + 0.1, cy - 0.2), (cx - 0.14, cy - 0.19)],
                r=[0.06, 0.13, 0.1, 0.1, 0.06, 0.05, 0.06, 0.06], fill=hl, sw=0.035)
        a.shape([(cx + 0.02, cy + 0.11), (cx + 0.25, cy + 0.11), (cx + 0.26, cy - 0.04), (cx + 0.04, cy - 0.04)], r=0.04,
                fill=a.grad("vis", [(0, "#5a6a9a"), (1, "#1f2440")], 0, 0, 1, 1), sw=0.03)
        a.polyline([(cx + 0.07, cy + 0.08), (cx + 0.2, cy + 0.08)], stroke="#ffffff", sw=0.018, op=0.7)
        # lightning bolt decal
        a.shape([(cx - 0.1, cy + 0.2), (cx - 0.02, cy + 0.2), (cx - 0.07, cy + 0.08), (cx + 0.0, cy + 0.08), (cx - 0.14, cy - 0.1),
                 (cx - 0.1, cy + 0.03), (cx - 0.16, cy + 0.03)], fill=c2, sw=0.02)
        a.polyline([(cx - 0.12, cy + 0.2), (cx + 0.02, cy + 0.25)], stroke="#ffffff", sw=0.02, op=0.5)
    elif hat == "scarf":
        a.shape([(cx - 0.2, cy - 0.02), (cx - 0.19, cy + 0.16), (cx - 0.03, cy + 0.25), (cx + 0.13, cy + 0.22), (cx + 0.19, cy + 0.11),
                 (cx + 0.02, cy + 0.12), (cx - 0.08, cy + 0.02), (cx - 0.1, cy - 0.12), (cx - 0.2, cy - 0.16)],
                r=[0.05, 0.12, 0.1, 0.06, 0.03, 0.04, 0.04, 0.03, 0.04], fill=a.grad("hel", [(0, light(c1, 0.3)), (1, dark(c1, 0.1))]), sw=0.035)
        for px, py in [(-0.12, 0.13), (0.02, 0.2), (-0.15, -0.04), (-0.04, 0.08)]:
            a.circle(cx + px, cy + py, 0.022, fill="#ffffff", stroke=None, op=0.8)
        # knot tail and flower
        a.shape([(cx - 0.18, cy - 0.12), (cx - 0.27, cy - 0.22), (cx - 0.14, cy - 0.2)], r=0.02, fill=c1, sw=0.025)
        for k in range(5):
            ang = math.radians(90 + k * 72)
            a.circle(cx + 0.1 + 0.035 * math.cos(ang), cy + 0.2 + 0.035 * math.sin(ang), 0.028, fill="#ffffff", sw=0.015)
        a.circle(cx + 0.1, cy + 0.2, 0.022, fill=c2, sw=0.015)
    elif hat == "astro":
        # gold visor over the face and a glossy bubble front
        a.shape([(cx + 0.0, cy + 0.17), (cx + 0.2, cy + 0.13), (cx + 0.25, cy - 0.02), (cx + 0.17, cy - 0.12), (cx + 0.02, cy - 0.1), (cx + 0.04, cy + 0.05)],
                r=0.06, fill=a.grad("vis", [(0, "#ffe08a"), (0.5, c2), (1, "#c46a12")], 0, 0, 1, 1), sw=0.03, op=0.9)
        a.polyline([(cx + 0.06, cy + 0.12), (cx + 0.17, cy + 0.09)], stroke="#ffffff", sw=0.025, op=0.8)
        a.circle(cx, cy + 0.01, 0.27, fill="#ffffff", stroke=OUT, sw=0.04, op=0.18)
        a.polyline([(cx - 0.16, cy + 0.16), (cx - 0.06, cy + 0.23)], stroke="#ffffff", sw=0.035, op=0.85)
        a.rect_dummy = None
        a.shape([(cx - 0.28, cy + 0.0), (cx - 0.33, cy + 0.0), (cx - 0.33, cy + 0.12), (cx - 0.28, cy + 0.12)], r=0.015, fill=c2, sw=0.02)
    return a

def torso(d, i):
    a = Art(f"c{i}t"); fixed(a, PARTS["Torso"]["box"])
    s = d["suit"]; s2 = d["suit2"]
    fill = a.grad("suit", [(0, light(s, 0.25)), (1, dark(s, 0.12))], 0, 0, 1, 0)
    a.shape([(-0.15, -0.06), (0.15, -0.06), (0.16, 0.30), (0.10, 0.47), (-0.12, 0.47), (-0.17, 0.30)], r=[0.06, 0.06, 0.08, 0.07, 0.07, 0.08], fill=fill, sw=0.035)
    if d["hat"] == "astro":
        a.shape([(-0.08, 0.3), (0.08, 0.3), (0.08, 0.16), (-0.08, 0.16)], r=0.02, fill=s2, sw=0.025)
        a.circle(-0.03, 0.23, 0.02, fill="#ff5a5a", stroke=None); a.circle(0.03, 0.23, 0.02, fill="#5aff8a", stroke=None)
        a.shape([(-0.14, 0.40), (-0.02, 0.46), (0.1, 0.42), (0.1, 0.5), (-0.14, 0.5)], r=0.03, fill="#c9d3e4", sw=0.025)
    elif d["hat"] == "scarf":
        for px, py in [(-0.08, 0.05), (0.07, 0.12), (-0.05, 0.3), (0.08, 0.34), (0.0, 0.2)]:
            a.circle(px, py, 0.025, fill=s2, stroke=None)
        a.shape([(-0.12, 0.45), (0.1, 0.45), (0.04, 0.34), (-0.02, 0.38)], r=0.03, fill="#ffffff", sw=0.025)
    else:
        a.shape([(0.02, 0.47), (0.12, 0.44), (0.08, -0.04), (0.02, -0.04)], r=0.02, fill=s2, stroke=None)
        a.shape([(-0.1, 0.47), (0.0, 0.38), (0.09, 0.47)], r=0.02, fill=light(s2, 0.3), sw=0.025)
        a.circle(-0.07, 0.28, 0.035, fill=s2, sw=0.02)
    a.shape([(-0.155, 0.04), (0.155, 0.04), (0.155, -0.02), (-0.155, -0.02)], r=0.01, fill=dark(s, 0.35), stroke=None, op=0.6)
    a.polyline([(-0.13, 0.3), (-0.08, 0.43)], stroke="#ffffff", sw=0.03, op=0.35)
    return a

def upper_arm(d, i):
    a = Art(f"c{i}ua"); fixed(a, PARTS["UpperArm"]["box"])
    capsule(a, 0, 0, 0, -0.22, 0.1, d["suit"])
    a.polyline([(-0.02, -0.02), (-0.02, -0.18)], stroke="#ffffff", sw=0.02, op=0.35)
    return a

def lower_arm(d, i):
    a = Art(f"c{i}la"); fixed(a, PARTS["LowerArm"]["box"])
    capsule(a, 0, 0, 0, -0.2, 0.085, d["suit"])
    a.shape([(-0.05, -0.17), (0.05, -0.17), (0.05, -0.2), (-0.05, -0.2)], r=0.01, fill=d["suit2"], sw=0.02)
    a.circle(0.0, -0.25, 0.06, fill=d["glove"], sw=0.03)
    a.ellipse(0.045, -0.23, 0.025, 0.035, fill=d["glove"], sw=0.02, rot=-30)
    return a

def upper_leg(d, i):
    a = Art(f"c{i}ul"); fixed(a, PARTS["UpperLeg"]["box"])
    capsule(a, 0, 0, 0, -0.32, 0.13, d["pants"])
    a.polyline([(-0.03, -0.03), (-0.03, -0.26)], stroke="#ffffff", sw=0.025, op=0.25)
    return a

def lower_leg(d, i):
    a = Art(f"c{i}ll"); fixed(a, PARTS["LowerLeg"]["box"])
    capsule(a, 0, 0, 0, -0.27, 0.11, d["pants"])
    b = d["boot"]
    a.shape([(-0.06, -0.24), (0.05, -0.24), (0.06, -0.30), (0.16, -0.31), (0.17, -0.38), (-0.06, -0.38)],
            r=[0.02, 0.02, 0.03, 0.04, 0.02, 0.03], fill=a.grad("boot", [(0, light(b, 0.25)), (1, dark(b, 0.1))]), sw=0.03)
    a.shape([(-0.06, -0.355), (0.17, -0.355), (0.17, -0.38), (-0.06, -0.38)], r=0.01, fill=dark(b, 0.4), stroke=None)
    return a

BUILDERS = {"Head": head, "Torso": torso, "UpperArm": upper_arm, "LowerArm": lower_arm, "UpperLeg": upper_leg, "LowerLeg": lower_leg}

# The game's figure has fourteen pictures per driver, each with its origin at its joint:
# "Sprites/Character/Characters/Character<id>/<Part>". The far side (Left*) is drawn a shade
# darker in the picture itself, so a tint (bots are greyed) keeps the depth.
FAR = 0.22
ANKLE = (0, -0.31)  # in the shin's frame
FIGURE_PARTS = {
    "Butt": (-0.17, -0.15, 0.15, 0.09),
    "Foot": (-0.09, -0.10, 0.20, 0.09),
    "Calf": (-0.08, -0.32, 0.09, 0.07),
}

def split(a, keep_hat, prefix):
    """The head picture without its hat, or the hat alone (same frame, so it sits on the head)."""
    b = Art(prefix); b.fixed_vb = a.fixed_vb; b.defs = list(a.defs)
    b.els = a.els[a.split:] if keep_hat else a.els[:a.split]
    return b

def far_side(d):
    return {k: (dark(v, FAR) if isinstance(v, str) and v.startswith("#") else v) for k, v in d.items()}

def butt(d, i):
    a = Art(f"c{i}b"); fixed(a, FIGURE_PARTS["Butt"])
    p = d["pants"]
    a.shape([(-0.14, 0.06), (0.12, 0.06), (0.12, -0.06), (0.04, -0.12), (-0.1, -0.12), (-0.14, -0.04)], r=[0.04, 0.03, 0.04, 0.05, 0.06, 0.05],
            fill=a.grad("bt", [(0, light(p, 0.15)), (1, dark(p, 0.15))]), sw=0.035)
    a.polyline([(-0.1, 0.0), (0.06, 0.0)], stroke=dark(p, 0.35), sw=0.02, op=0.6)
    return a

def calf(d, i):
    a = Art(f"c{i}c"); fixed(a, FIGURE_PARTS["Calf"])
    capsule(a, 0, 0, 0, -0.26, 0.11, d["pants"])
    return a

def foot(d, i):
    a = Art(f"c{i}f"); fixed(a, FIGURE_PARTS["Foot"])
    b = d["boot"]; oy = -ANKLE[1]
    a.shape([(-0.06, -0.24 + oy), (0.05, -0.24 + oy), (0.06, -0.30 + oy), (0.16, -0.31 + oy), (0.17, -0.38 + oy), (-0.06, -0.38 + oy)],
            r=[0.02, 0.02, 0.03, 0.04, 0.02, 0.03], fill=a.grad("boot", [(0, light(b, 0.25)), (1, dark(b, 0.1))]), sw=0.03)
    a.shape([(-0.06, -0.355 + oy), (0.17, -0.355 + oy), (0.17, -0.38 + oy), (-0.06, -0.38 + oy)], r=0.01, fill=dark(b, 0.4), stroke=None)
    return a

def figure_parts(d, i):
    h = head(d, i)
    f = far_side(d)
    return {"Body": torso(d, i), "Butt": butt(d, i), "Head": split(h, False, f"c{i}hd"), "Hat": split(h, True, f"c{i}ht"),
            "LeftArm": upper_arm(f, f"{i}l"), "LeftHand": lower_arm(f, f"{i}l"), "RightArm": upper_arm(d, i), "RightHand": lower_arm(d, i),
            "LeftFemoral": upper_leg(f, f"{i}l"), "LeftCalf": calf(f, f"{i}l"), "LeftFoot": foot(f, f"{i}l"),
            "RightFemoral": upper_leg(d, i), "RightCalf": calf(d, i), "RightFoot": foot(d, i)}

def build_all():
    out = {}
    for i, d in enumerate(DRIVERS):
        for part, a in figure_parts(d, i).items():
            write(f"Sprites/Character/Characters/Character{i}/{part}.svg", a.svg())
        for part, fn in BUILDERS.items():  # whole limbs, for the tools' previews
            out[(i, part)] = fn(d, i)
    return out

def pivot(part):
    x0, y0, x1, y1 = PARTS[part]["box"]
    return (-x0 / (x1 - x0), -y0 / (y1 - y0)), (x1 - x0, y1 - y0)

# seated pose: world rotation of each part (degrees, CCW) with the car upright, for a given torso lean
def seated_pose(lean=8.0):
    return {"Torso": lean, "Head": 0.0, "UpperArm": 55.0, "LowerArm": 100.0, "UpperLeg": 95.0, "LowerLeg": 70.0}

def rot(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg)); return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)

def seated_points(seat, lean=8.0, pose=None):
    """World positions of each part's origin for a figure seated at seat (hip)."""
    pose = pose or seated_pose(lean)
    hip = seat
    neck = tuple(hip[k] + rot(PARTS["Torso"]["joints"]["neck"], pose["Torso"])[k] for k in range(2))
    sh = tuple(hip[k] + rot(PARTS["Torso"]["joints"]["shoulder"], pose["Torso"])[k] for k in range(2))
    el = tuple(sh[k] + rot(PARTS["UpperArm"]["joints"]["elbow"], pose["UpperArm"])[k] for k in range(2))
    hand = tuple(el[k] + rot(PARTS["LowerArm"]["joints"]["hand"], pose["LowerArm"])[k] for k in range(2))
    knee = tuple(hip[k] + rot(PARTS["UpperLeg"]["joints"]["knee"], pose["UpperLeg"])[k] for k in range(2))
    headc = tuple(neck[k] + rot(PARTS["Head"]["joints"]["headCentre"], pose["Head"])[k] for k in range(2))
    return dict(Torso=hip, Head=neck, UpperArm=sh, LowerArm=el, UpperLeg=hip, LowerLeg=knee, hand=hand, headCentre=headc), pose

"""Skeletons (resources/Skeletons/*.json) and their part pictures (Sprites/Skeletons/...).

A skeleton's file units are the part pictures' svg units (y flipped: up is positive); the game
draws them at 100 units per metre in the world, or one unit per canvas unit on a dialog."""
import json, math
from common import *
from art import Art
import items as I

def A(prefix, vb):
    a = Art(prefix, scale=1.0, yup=False); a.fixed_vb = vb; return a

def save_svg(rel, a): write(rel + ".svg", a.svg())

def save_skeleton(name, data):
    write(f"Skeletons/{name}.json", json.dumps(data, indent=1) + "\n")

def key(t, **v):
    k = {"time": round(t, 3)}; k.update(v); return k

EASE = [0.42, 0, 0.58, 1]   # ease in-out
OUT_BACK = [0.34, 1.56, 0.64, 1]

def region(sprite, vb, origin, bone_at):
    """An attachment for a picture whose viewBox vb sits in the skeleton's svg layout; origin is
    the svg point of the skeleton's root, bone_at the bone's position in skeleton units."""
    x, y, w, h = vb
    cx, cy = x + w / 2, y + h / 2
    return {"sprite": sprite, "x": round(cx - origin[0] - bone_at[0], 2), "y": round(origin[1] - cy - bone_at[1], 2), "width": w, "height": h}

# ------------------------------------------------------------------ chest
CHEST_SKINS = ["Cheap", "Silver", "Golden"]
CH_ORIGIN = (90, 158)                    # bottom centre of the box in the chest's svg layout
CH_BODY_VB = (14, 78, 152, 86)
CH_LID_VB = (14, 30, 152, 66)
CH_LIDOPEN_VB = (14, 14, 152, 64)
CH_LOCK_VB = (71, 79, 38, 42)
CH_TREASURE_VB = (36, 42, 112, 72)
CH_GLOW_VB = (-40, -48, 260, 260)

def chest_body(k):
    c = I.CHEST[k]; a = A(f"skcb{k}", CH_BODY_VB)
    a.shape([(20, 90), (160, 90), (158, 158), (22, 158)], r=10, fill=a.grad("cb", [(0, light(c["body"], 0.2)), (1, c["dark"])]), sw=6)
    for y in (108, 126, 144):
        a.polyline([(26, y), (154, y)], stroke=c["dark"], sw=3, op=0.6)
    for x in (42, 138):
        a.shape([(x - 9, 90), (x + 9, 90), (x + 9, 158), (x - 9, 158)], r=3, fill=a.grad(f"bd{x}", [(0, c["band"]), (1, c["bandd"])], 0, 0, 1, 0), sw=4)
        for y in (100, 148):
            a.circle(x, y, 3, fill=c["bandd"], sw=2)
    if k == 2:
        for x in (60, 120):
            a.shape([(x - 7, 124), (x, 116), (x + 7, 124), (x, 132)], r=1, fill=c["gem"], sw=3)
    return a

def chest_lid(k):
    c = I.CHEST[k]; a = A(f"skcl{k}", CH_LID_VB)
    a.add(path("M20 92 L20 66 C20 26 160 26 160 66 L160 92 Z", fill=a.grad("lid", [(0, light(c["body"], 0.3)), (1, c["body"])]), stroke=OUT, sw=6))
    for x in (42, 138):
        a.add(path(f"M{x-9} 92 L{x-9} 50 C{x-9} 40 {x+9} 38 {x+9} 46 L{x+9} 92 Z",
                   fill=a.grad(f"lb{x}", [(0, c["band"]), (1, c["bandd"])], 0, 0, 1, 0), stroke=OUT, sw=4))
    a.add(path("M36 56 C60 38 120 38 144 56", fill="none", stroke="#ffffff", sw=5, op=0.45))
    a.polyline([(20, 92), (160, 92)], stroke=OUT, sw=6)
    return a

def chest_lid_open(k):
    c = I.CHEST[k]; a = A(f"skco{k}", CH_LIDOPEN_VB)
    a.shape([(20, 72), (160, 72), (150, 20), (30, 20)], r=[4, 4, 18, 18], fill=a.grad("lidin", [(0, c["dark"]), (1, dark(c["dark"], 0.3))]), sw=6)
    a.shape([(32, 62), (148, 62), (140, 30), (40, 30)], r=8, fill=dark(c["dark"], 0.4), stroke=None)
    for x in (42, 138):
        a.shape([(x - 8, 70), (x + 8, 70), (x + 7, 24), (x - 7, 24)], r=2, fill=c["bandd"], sw=3)
    return a

def chest_lock(k):
    c = I.CHEST[k]; a = A(f"skck{k}", CH_LOCK_VB)
    a.shape([(76, 84), (104, 84), (104, 116), (76, 116)], r=6, fill=a.grad("lk", [(0, c["band"]), (1, c["bandd"])]), sw=5)
    a.circle(90, 97, 5, fill=OUT, stroke=None); a.polyline([(90, 99), (90, 108)], stroke=OUT, sw=4)
    return a

def chest_treasure():
    a = A("skct", CH_TREASURE_VB)
    for (x, y, r) in [(56, 86, 16), (80, 78, 17), (104, 80, 16), (126, 88, 15), (68, 96, 15), (96, 94, 16), (118, 98, 14)]:
        a.circle(x, y, r, fill=a.rgrad(f"tc{x}", [(0, "#fff6c4"), (0.6, "#ffd23f"), (1, "#e09400")], 0.4, 0.35, 0.7), sw=4)
    a.shape([(86, 56), (100, 56), (106, 66), (93, 80), (80, 66)], r=2, fill="#ff3d6e", sw=4)
    a.polyline([(88, 60), (84, 66)], stroke="#ffffff", sw=3, op=0.8)
    return a

def glow():
    """Twelve rays round the centre: a turn of 30 degrees looks the same, so it loops."""
    a = A("skcg", CH_GLOW_VB)
    cx, cy, R = 90, 82, 126
    for k in range(12):
        ang = math.radians(k * 30)
        a.shape([(cx, cy), (cx + R * math.cos(ang - 0.1), cy + R * math.sin(ang - 0.1)), (cx + R * math.cos(ang + 0.1), cy + R * math.sin(ang + 0.1))],
                fill="#fff3a0", stroke=None, op=0.5)
    a.circle(cx, cy, 46, fill=a.rgrad("core", [(0, "#ffffff", 0.9), (1, "#fff3a0", 0)]), stroke=None)
    return a

def chest_skeleton():
    o = CH_ORIGIN
    bones = [{"name": "root"},
             {"name": "body", "parent": "root"},
             {"name": "glow", "parent": "root", "x": 0, "y": o[1] - 82},
             {"name": "treasure", "parent": "root", "x": 0, "y": 66},
             {"name": "lid", "parent": "body", "x": 0, "y": o[1] - 92},
             {"name": "lock", "parent": "body", "x": 0, "y": o[1] - 100}]
    at = {b["name"]: (0, b.get("y", 0)) for b in bones}
    at["lid"] = (0, o[1] - 92); at["lock"] = (0, o[1] - 100)
    slots = [{"name": "glow", "bone": "glow"}, {"name": "lidOpen", "bone": "lid"}, {"name": "treasure", "bone": "treasure"},
             {"name": "body", "bone": "body", "attachment": "body"}, {"name": "lid", "bone": "lid", "attachment": "lid"},
             {"name": "lock", "bone": "lock", "attachment": "lock"}]
    # the lid bone's world position is body + lid offset; attachments are relative to their bone
    skins = {"default": {"glow": {"glow": region("Sprites/Skeletons/Chest/Glow", CH_GLOW_VB, o, at["glow"])},
                         "treasure": {"treasure": region("Sprites/Skeletons/Chest/Treasure", CH_TREASURE_VB, o, at["treasure"])}}}
    for k, s in enumerate(CHEST_SKINS):
        p = f"Sprites/Skeletons/Chest/{s}"
        skins[s] = {"body": {"body": region(p + "/Body", CH_BODY_VB, o, (0, 0))},
                    "lid": {"lid": region(p + "/Lid", CH_LID_VB, o, at["lid"])},
                    "lidOpen": {"lidOpen": region(p + "/LidOpen", CH_LIDOPEN_VB, o, at["lid"])},
                    "lock": {"lock": region(p + "/Lock", CH_LOCK_VB, o, at["lock"])}}
    # the default skin shows the wooden chest so a skeleton without a skin still draws
    for slot in ("body", "lid", "lidOpen", "lock"):
        skins["default"][slot] = skins["Cheap"][slot]
    opened = {"lid": {"attachment": [key(0, name=None)]}, "lidOpen": {"attachment": [key(0, name="lidOpen")]},
              "treasure": {"attachment": [key(0, name="treasure")]}, "glow": {"attachment": [key(0, name="glow")]}}
    animations = {
        "Idle": {"bones": {
            "root": {"scale": [key(0, x=1, y=1, curve=EASE), key(0.9, x=1.025, y=0.975, curve=EASE), key(1.8, x=1, y=1)]},
            "lid": {"translate": [key(0, x=0, y=0, curve=EASE), key(0.9, x=0, y=3, curve=EASE), key(1.8, x=0, y=0)]},
            "lock": {"rotate": [key(0, angle=0), key(1.2, angle=0), key(1.35, angle=8), key(1.5, angle=-8), key(1.65, angle=0), key(1.8, angle=0)]}}},
        "Open": {"bones": {
            "root": {"scale": [key(0, x=1, y=1), key(0.15, x=1.12, y=0.86, curve=EASE), key(0.35, x=0.94, y=1.08, curve=EASE), key(0.55, x=1, y=1)]},
            "lid": {"translate": [key(0, x=0, y=0), key(0.15, x=0, y=-4), key(0.3, x=0, y=20), key(0.45, x=0, y=0)],
                    "scale": [key(0, x=1, y=1), key(0.15, x=1, y=1), key(0.3, x=1, y=0.2, curve=OUT_BACK), key(0.55, x=1, y=1)]},
            "lock": {"rotate": [key(0, angle=0), key(0.1, angle=-18), key(0.2, angle=18), key(0.3, angle=0)]},
            "treasure": {"scale": [key(0, x=0.2, y=0.2), key(0.3, x=0.2, y=0.2, curve=OUT_BACK), key(0.6, x=1, y=1)]},
            "glow": {"scale": [key(0, x=0.3, y=0.3), key(0.3, x=0.3, y=0.3, curve=EASE), key(0.8, x=1, y=1)],
                     "rotate": [key(0.3, angle=0), key(0.8, angle=-10)]}},
            "slots": {"lid": {"attachment": [key(0, name="lid"), key(0.3, name=None)]},
                      "lidOpen": {"attachment": [key(0, name=None), key(0.3, name="lidOpen")]},
                      "treasure": {"attachment": [key(0, name=None), key(0.3, name="treasure")]},
                      "glow": {"attachment": [key(0, name=None), key(0.3, name="glow")],
                               "color": [key(0.3, color="ffffff00"), key(0.8, color="ffffffff")]}}},
        "OpenIdle": {"bones": {
            "glow": {"rotate": [key(0, angle=-10), key(4, angle=-40)],
                     "scale": [key(0, x=1, y=1, curve=EASE), key(2, x=1.08, y=1.08, curve=EASE), key(4, x=1, y=1)]},
            "treasure": {"translate": [key(0, x=0, y=0, curve=EASE), key(1, x=0, y=4, curve=EASE), key(2, x=0, y=0), key(4, x=0, y=0)]}},
            "slots": dict(opened, glow={"attachment": [key(0, name="glow")],
                                        "color": [key(0, color="ffffffff", curve=EASE), key(2, color="ffffffb0", curve=EASE), key(4, color="ffffffff")]})},
    }
    return {"bones": bones, "slots": slots, "skins": skins, "animations": animations}

# ------------------------------------------------------------------ piggy bank
PG_ORIGIN = (120, 200)   # between the feet
PINK, PINKD, PINKL = "#ff9ec4", "#e0679a", "#ffd1e3"
PG_BODY_VB = (14, 40, 212, 150)
PG_HALF_L_VB = (14, 40, 112, 150)
PG_HALF_R_VB = (114, 40, 112, 150)
PG_SNOUT_VB = (190, 92, 48, 44)
PG_EAR_VB = (138, 28, 44, 46)
PG_LEG_VB = (0, 0, 34, 44)
PG_TAIL_VB = (0, 0, 36, 36)
PG_GEM_VB = (0, 0, 48, 44)
PG_COIN_VB = (0, 0, 40, 40)

def pig_body_path():
    return "M30 118 C30 62 80 46 128 48 C180 50 214 76 214 118 C214 160 176 182 122 182 C66 182 30 160 30 118 Z"

def piggy_body(part=None):
    vb = {None: PG_BODY_VB, "L": PG_HALF_L_VB, "R": PG_HALF_R_VB}[part]
    a = A(f"skpb{part}", vb)
    fill = a.rgrad("pb", [(0, PINKL), (0.6, PINK), (1, PINKD)], 0.4, 0.35, 0.75)
    if part is None:
        a.add(path(pig_body_path(), fill=fill, stroke=OUT, sw=6))
        a.shape([(104, 54), (140, 54), (140, 62), (104, 62)], r=4, fill=OUT, stroke=None)  # coin slot
        a.circle(170, 98, 7, fill=OUT, stroke=None); a.circle(172, 96, 2.5, fill="#ffffff", stroke=None)
        a.add(path("M60 84 C72 70 92 62 110 62", fill="none", stroke="#ffffff", sw=6, op=0.5))
        a.ellipse(150, 130, 14, 8, fill="#ff7fae", stroke=None, op=0.6)
    else:
        # each half of the broken pig: the body cut by a zig-zag crack
        crack = [(128, 46), (116, 74), (132, 98), (114, 124), (130, 150), (118, 184)]
        if part == "L":
            pts = [(128, 46)] + [(x, y) for x, y in crack[1:]] + [(118, 184)]
            d = "M128 46 C80 46 30 62 30 118 C30 160 66 182 118 184 " + " ".join(f"L{x} {y}" for x, y in reversed(crack[:-1])) + " Z"
        else:
            d = "M128 46 C180 50 214 76 214 118 C214 160 176 182 118 184 " + " ".join(f"L{x} {y}" for x, y in reversed(crack[:-1])) + " Z"
        a.add(path(d, fill=fill, stroke=OUT, sw=6))
        if part == "R":
            a.polyline([(160, 92), (178, 104)], stroke=OUT, sw=5); a.polyline([(160, 104), (178, 92)], stroke=OUT, sw=5)
    return a

def piggy_snout():
    a = A("skps", PG_SNOUT_VB)
    a.ellipse(214, 114, 20, 18, fill=a.grad("sn", [(0, PINKL), (1, PINKD)]), sw=5)
    a.ellipse(207, 114, 4, 6, fill=OUT, stroke=None); a.ellipse(221, 114, 4, 6, fill=OUT, stroke=None)
    return a

def piggy_ear():
    a = A("skpe", PG_EAR_VB)
    a.shape([(144, 70), (160, 32), (176, 70)], r=8, fill=a.grad("er", [(0, PINK), (1, PINKD)]), sw=5)
    a.shape([(152, 66), (160, 44), (168, 66)], r=4, fill="#ff7fae", stroke=None)
    return a

def piggy_leg():
    a = A("skpl", PG_LEG_VB)
    a.shape([(5, 2), (29, 2), (29, 40), (5, 40)], r=[4, 4, 8, 8], fill=a.grad("lg", [(0, PINK), (1, PINKD)]), sw=5)
    a.shape([(5, 32), (29, 32), (29, 40), (5, 40)], r=[0, 0, 8, 8], fill=dark(PINKD, 0.3), stroke=None)
    return a

def piggy_tail():
    a = A("skpt", PG_TAIL_VB)
    a.add(path("M32 20 C24 20 20 8 12 12 C4 16 8 28 16 26 C22 24 20 16 14 18", fill="none", stroke=OUT, sw=8))
    a.add(path("M32 20 C24 20 20 8 12 12 C4 16 8 28 16 26 C22 24 20 16 14 18", fill="none", stroke=PINKD, sw=4))
    return a

def piggy_gem():
    a = A("skpg", PG_GEM_VB)
    a.shape([(12, 4), (36, 4), (46, 16), (24, 42), (2, 16)], r=2, fill=a.grad("gm", [(0, "#9ff3ff"), (1, "#2fa8e0")]), sw=4)
    a.polyline([(2, 16), (46, 16)], stroke=OUT, sw=3, op=0.6)
    a.polyline([(14, 8), (10, 14)], stroke="#ffffff", sw=3, op=0.8)
    return a

def piggy_coin():
    a = A("skpc", PG_COIN_VB)
    a.circle(20, 20, 17, fill=a.rgrad("cn", [(0, "#fff6c4"), (0.6, "#ffd23f"), (1, "#e09400")], 0.4, 0.35, 0.7), sw=4)
    a.circle(20, 20, 10, fill="none", stroke="#c47a00", sw=3)
    return a

def piggy_skeleton():
    o = PG_ORIGIN
    def sk(x, y): return (x - o[0], o[1] - y)
    B = {"root": (0, 0), "body": sk(122, 116), "head": sk(200, 110), "ear": sk(160, 66), "tail": sk(30, 110),
         "legBack": sk(70, 172), "legFront": sk(170, 172), "halfL": sk(80, 116), "halfR": sk(168, 116)}
    gems = [("gem0", sk(100, 110)), ("gem1", sk(130, 100)), ("gem2", sk(150, 116)), ("coin0", sk(110, 130)), ("coin1", sk(140, 130))]
    bones = [{"name": "root"}]
    for n, par in [("body", "root"), ("legBack", "root"), ("legFront", "root"), ("head", "body"), ("ear", "body"), ("tail", "body"),
                   ("halfL", "root"), ("halfR", "root")]:
        rel = (B[n][0] - B[par][0], B[n][1] - B[par][1])
        bones.append({"name": n, "parent": par, "x": rel[0], "y": rel[1]})
    for n, p in gems:
        bones.append({"name": n, "parent": "root", "x": p[0], "y": p[1]})
    def at_bone(bone_world):  # region() wants the bone's position in skeleton units
        return bone_world
    P = "Sprites/Skeletons/Piggy/"
    slots = [{"name": "tail", "bone": "tail", "attachment": "tail"}, {"name": "legBack", "bone": "legBack", "attachment": "leg"},
             {"name": "legFront", "bone": "legFront", "attachment": "leg"}]
    slots += [{"name": n, "bone": n} for n, _ in gems]
    slots += [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "halfL", "bone": "halfL"}, {"name": "halfR", "bone": "halfR"},
              {"name": "ear", "bone": "ear", "attachment": "ear"}, {"name": "snout", "bone": "head", "attachment": "snout"}]
    leg = lambda: {"leg": {"sprite": P + "Leg", "x": 0, "y": 0, "width": PG_LEG_VB[2], "height": PG_LEG_VB[3]}}
    skins = {"default": {
        "tail": {"tail": {"sprite": P + "Tail", "x": -12, "y": 4, "width": PG_TAIL_VB[2], "height": PG_TAIL_VB[3]}},
        "legBack": leg(), "legFront": leg(),
        "body": {"body": region(P + "Body", PG_BODY_VB, o, B["body"])},
        "halfL": {"halfL": region(P + "BodyLeft", PG_HALF_L_VB, o, B["halfL"])},
        "halfR": {"halfR": region(P + "BodyRight", PG_HALF_R_VB, o, B["halfR"])},
        "ear": {"ear": region(P + "Ear", PG_EAR_VB, o, B["ear"])},
        "snout": {"snout": region(P + "Snout", PG_SNOUT_VB, o, B["head"])}}}
    for n, _ in gems:
        vb, pic = (PG_GEM_VB, "Gem") if n.startswith("gem") else (PG_COIN_VB, "Coin")
        skins["default"][n] = {n: {"sprite": P + pic, "x": 0, "y": 0, "width": vb[2], "height": vb[3]}}
    burst = {}
    for i, (n, p) in enumerate(gems):
        dx = (-1 if i % 2 == 0 else 1) * (30 + 22 * i)
        burst[n] = {"translate": [key(0, x=0, y=0), key(0.25, x=0, y=0, curve=[0.2, 0.8, 0.5, 1]), key(0.7, x=dx * 0.6, y=110 + 18 * (i % 3), curve=[0.5, 0, 0.8, 0.4]),
                                  key(1.3, x=dx, y=40)],
                    "scale": [key(0, x=0.3, y=0.3), key(0.25, x=0.3, y=0.3, curve=OUT_BACK), key(0.55, x=1.2, y=1.2), key(1.3, x=1, y=1)],
                    "rotate": [key(0.25, angle=0), key(1.3, angle=(-1) ** i * 200)]}
    hide = [key(0, name=None)]
    animations = {
        "Idle": {"bones": {
            "body": {"scale": [key(0, x=1, y=1, curve=EASE), key(1, x=1.02, y=1.04, curve=EASE), key(2, x=1, y=1)]},
            "tail": {"rotate": [key(0, angle=0, curve=EASE), key(0.25, angle=18, curve=EASE), key(0.5, angle=-10, curve=EASE), key(0.75, angle=0), key(2, angle=0)]},
            "ear": {"rotate": [key(0, angle=0), key(1.4, angle=0, curve=EASE), key(1.55, angle=-14, curve=EASE), key(1.7, angle=0), key(2, angle=0)]}}},
        "Shake": {"bones": {
            "root": {"rotate": [key(0, angle=0, curve=EASE), key(0.08, angle=8, curve=EASE), key(0.24, angle=-8, curve=EASE), key(0.32, angle=0)],
                     "translate": [key(0, x=0, y=0), key(0.08, x=0, y=10), key(0.16, x=0, y=0), key(0.24, x=0, y=8), key(0.32, x=0, y=0)]},
            "ear": {"rotate": [key(0, angle=0), key(0.12, angle=-20), key(0.32, angle=0)]}}},
        "Break": {"bones": dict({
            "root": {"scale": [key(0, x=1, y=1), key(0.12, x=1.1, y=0.88), key(0.25, x=1, y=1)]},
            "halfL": {"translate": [key(0.25, x=0, y=0, curve=[0.2, 0.8, 0.6, 1]), key(1.0, x=-70, y=-18)], "rotate": [key(0.25, angle=0), key(1.0, angle=28)]},
            "halfR": {"translate": [key(0.25, x=0, y=0, curve=[0.2, 0.8, 0.6, 1]), key(1.0, x=70, y=-18)], "rotate": [key(0.25, angle=0), key(1.0, angle=-28)]},
            "body": {"translate": [key(0.25, x=0, y=0), key(1.0, x=70, y=-18)], "rotate": [key(0.25, angle=0), key(1.0, angle=-28)]},
            "legBack": {"translate": [key(0.25, x=0, y=0), key(1.0, x=-70, y=-10)]},
            "legFront": {"translate": [key(0.25, x=0, y=0), key(1.0, x=70, y=-10)]}}, **burst),
            "slots": dict({"body": {"attachment": [key(0, name="body"), key(0.25, name=None)]},
                           "ear": {"attachment": [key(0, name="ear"), key(0.25, name=None)]},
                           "snout": {"attachment": [key(0, name="snout"), key(0.25, name=None)]},
                           "tail": {"attachment": [key(0, name="tail"), key(0.25, name=None)]},
                           "halfL": {"attachment": [key(0, name=None), key(0.25, name="halfL")], "color": [key(0.9, color="ffffffff"), key(1.3, color="ffffff00")]},
                           "halfR": {"attachment": [key(0, name=None), key(0.25, name="halfR")], "color": [key(0.9, color="ffffffff"), key(1.3, color="ffffff00")]},
                           "legBack": {"color": [key(0.9, color="ffffffff"), key(1.3, color="ffffff00")]},
                           "legFront": {"color": [key(0.9, color="ffffffff"), key(1.3, color="ffffff00")]}},
                          **{n: {"attachment": [key(0, name=None), key(0.25, name=n)]} for n, _ in gems})},
    }
    return {"bones": bones, "slots": slots, "skins": skins, "animations": animations}

def build_all():
    for k, s in enumerate(CHEST_SKINS):
        p = f"Sprites/Skeletons/Chest/{s}"
        save_svg(p + "/Body", chest_body(k)); save_svg(p + "/Lid", chest_lid(k))
        save_svg(p + "/LidOpen", chest_lid_open(k)); save_svg(p + "/Lock", chest_lock(k))
    save_svg("Sprites/Skeletons/Chest/Treasure", chest_treasure()); save_svg("Sprites/Skeletons/Chest/Glow", glow())
    save_skeleton("Chest", chest_skeleton())
    P = "Sprites/Skeletons/Piggy/"
    save_svg(P + "Body", piggy_body()); save_svg(P + "BodyLeft", piggy_body("L")); save_svg(P + "BodyRight", piggy_body("R"))
    save_svg(P + "Snout", piggy_snout()); save_svg(P + "Ear", piggy_ear()); save_svg(P + "Leg", piggy_leg())
    save_svg(P + "Tail", piggy_tail()); save_svg(P + "Gem", piggy_gem()); save_svg(P + "Coin", piggy_coin())
    save_skeleton("Piggy", piggy_skeleton())


# ------------------------------------------------------------------ snowmobile track
# The belt of car 5 round its two drive wheels (centres TR_L apart). "Forward" turns the belt the
# way a wheel with a positive (counter-clockwise) angular velocity turns it, "Backward" the other
# way. Each grouser rides its own bone; one loop of an animation moves every grouser one pitch,
# so the next loop starts where the neighbour was and the belt runs on without a seam. At time
# scale 1 the belt runs as fast as a wheel of radius TR_WHEEL turning at 1000 degrees a second
# (the car sets the time scale to the wheel's degrees per second / 1000).
TR_L, TR_r, TR_th = 1.84, 0.36, 0.07
TR_R = TR_r + TR_th
TR_WHEEL = 0.46
TR_N = 28
TR_STEPS = 8          # keys per loop and grouser
TR_PPM = 100          # file units per metre

def track_point(u):
    """Point, outward normal angle (degrees) at arc length u along the loop (counter-clockwise
    from the bottom left: bottom run left to right, right arc, top run right to left, left arc)."""
    L, R = TR_L, TR_R
    per = 2 * L + 2 * math.pi * R
    u %= per
    if u < L: return (-L / 2 + u, -R, -90.0)
    if u < L + math.pi * R:
        ang = -90 + math.degrees((u - L) / R)
        return (L / 2 + R * math.cos(math.radians(ang)), R * math.sin(math.radians(ang)), ang)
    if u < 2 * L + math.pi * R: return (L / 2 - (u - L - math.pi * R), R, 90.0)
    ang = 90 + math.degrees((u - 2 * L - math.pi * R) / R)
    return (-L / 2 + R * math.cos(math.radians(ang)), R * math.sin(math.radians(ang)), ang)

def track_belt():
    a = Art("sktb")
    L, r, R = TR_L, TR_r, TR_R
    pts = [(-L / 2 + R * math.cos(math.radians(ang)), R * math.sin(math.radians(ang))) for ang in range(90, 271, 15)]
    pts += [(L / 2 + R * math.cos(math.radians(ang)), R * math.sin(math.radians(ang))) for ang in range(-90, 91, 15)]
    inner = [(-L / 2 + (r - 0.03) * math.cos(math.radians(ang)), (r - 0.03) * math.sin(math.radians(ang))) for ang in range(90, 271, 15)]
    inner += [(L / 2 + (r - 0.03) * math.cos(math.radians(ang)), (r - 0.03) * math.sin(math.radians(ang))) for ang in range(-90, 91, 15)]
    a.shape_holes(pts, [inner], fill=a.grad("belt", [(0, "#50505f"), (1, "#34343f")]), sw=0.045)
    a.shape([(-L / 2 + 0.1, -0.18), (L / 2 - 0.1, -0.18), (L / 2 - 0.1, 0.16), (-L / 2 + 0.1, 0.16)], r=0.06, fill="#5d6372", sw=0.035)
    for x in (-0.46, 0.0, 0.46):
        a.circle(x, -0.18, 0.13, fill="#8d96a8", sw=0.035); a.circle(x, -0.18, 0.045, fill="#e9edf5", sw=0.02)
    a.fixed_vb = (-140, -51, 280, 102)
    return a

def track_grouser():
    """One cleat, standing on the belt's outer face: up is outwards."""
    a = Art("sktg")
    w, h = 0.045, 0.05
    a.shape([(-w, -0.01), (w, -0.01), (w * 0.7, h), (-w * 0.7, h)], r=0.012, fill="#4a4a5a", sw=0.025)
    a.fixed_vb = (-6, -7, 12, 9)
    return a

def snowmobile_chain_skeleton():
    per = 2 * TR_L + 2 * math.pi * TR_R
    pitch = per / TR_N
    # one pitch of belt at the belt's speed for 1000 deg/s on the drive wheel
    duration = pitch / (math.radians(1000) * TR_WHEEL)
    bones = [{"name": "root"}]
    slots, atts, fwd, bwd = [], {}, {}, {}
    for k in range(TR_N):
        x, y, ang = track_point(k * pitch)
        name = f"grouser{k}"
        bones.append({"name": name, "parent": "root", "x": round(x * TR_PPM, 3), "y": round(y * TR_PPM, 3), "rotation": round(ang - 90, 3)})
        slots.append({"name": name, "bone": name, "attachment": "grouser"})
        atts[name] = {"grouser": {"sprite": "Sprites/Skeletons/SnowMobileChain/Grouser", "x": 0, "y": 2, "width": 12, "height": 9}}
        for anim, sense in ((fwd, 1), (bwd, -1)):
            tr, rot = [], []
            prev = ang
            for j in range(TR_STEPS + 1):
                t = duration * j / TR_STEPS
                px, py, pa = track_point(k * pitch + sense * pitch * j / TR_STEPS)
                pa = prev + ((pa - prev + 180) % 360 - 180)  # unwrapped, so the bone never spins back
                prev = pa
                tr.append({"time": round(t, 6), "x": round((px - x) * TR_PPM, 3), "y": round((py - y) * TR_PPM, 3)})
                rot.append({"time": round(t, 6), "angle": round(pa - ang, 3)})
            anim[name] = {"translate": tr, "rotate": rot}
    slots.append({"name": "belt", "bone": "root", "attachment": "belt"})
    atts["belt"] = {"belt": {"sprite": "Sprites/Skeletons/SnowMobileChain/Belt", "x": 0, "y": 0, "width": 280, "height": 102}}
    return {"bones": bones, "slots": slots, "skins": {"default": atts},
            "animations": {"Forward": {"bones": fwd}, "Backward": {"bones": bwd}}}

def build_track():
    save_svg("Sprites/Skeletons/SnowMobileChain/Belt", track_belt())
    save_svg("Sprites/Skeletons/SnowMobileChain/Grouser", track_grouser())
    write("Skeletons/SnowMobileChain.json", json.dumps(snowmobile_chain_skeleton(), separators=(",", ":")) + "\n")

_build_chest_and_piggy = build_all
def build_all():
    _build_chest_and_piggy(); build_track()

if __name__ == "__main__":
    build_all()

"""Assembles previews (cars with wheels and driver) from the same geometry the game reads."""
from common import *
from art import place, place_pivot
import drivers as D

def figure(parts, i, seat, lean=8.0, pose=None):
    pts, pose = D.seated_points(seat, lean, pose)
    defs, body = [], []
    def put(part, op=None):
        (px, py), (w, h) = D.pivot(part)
        dd, bb = place_pivot(parts[(i, part)], pts[part][0], pts[part][1], px, py, w, h, pose[part], op=op)
        defs.append(dd); body.append(bb)
    # far limbs first, then body, near limbs
    put("UpperLeg"); put("LowerLeg"); put("UpperArm"); put("LowerArm")
    put("Torso"); put("UpperLeg"); put("LowerLeg"); put("Head"); put("UpperArm"); put("LowerArm")
    return "".join(defs), "".join(body), pts

def sheet(items, w, h, vb, bg="#bfe6ff"):
    defs = "".join(d for d, _ in items); body = "".join(b for _, b in items)
    return doc(w, h, rect(vb[0], vb[1], vb[2], vb[3], fill=bg, stroke=None) + body, defs, vb)

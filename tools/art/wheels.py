"""Wheels: 200x200 viewBox, centre (100,100), drawn at 2 x radius metres."""
import math
from common import *
from art import Art

def wa(prefix):
    a = Art(prefix, scale=1.0, yup=False); a.fixed_vb = (0, 0, 200, 200); return a

def tyre(a, rubber="#3b3b4a", lugs=16, lug_h=9, lug_w=0.5, r_out=None, style="block"):
    r_out = r_out or (96 - lug_h)
    lug = light(rubber, 0.1)
    for k in range(lugs):
        t = 2 * math.pi * k / lugs
        if style == "block":
            w = 2 * math.pi * r_out / lugs * lug_w
            pts = [(r_out - 6, -w / 2), (r_out + lug_h, -w / 2.5), (r_out + lug_h, w / 2.5), (r_out - 6, w / 2)]
            p = [(100 + rr * math.cos(t + dt / r_out), 100 + rr * math.sin(t + dt / r_out)) for rr, dt in pts]
        elif style == "paddle":
            p = [(100 + rr * math.cos(t + dt), 100 + rr * math.sin(t + dt)) for rr, dt in
                 [(r_out - 6, -0.05), (r_out + lug_h, 0.02), (r_out + lug_h, 0.1), (r_out - 6, 0.07)]]
        else:  # chevron: wide angled blocks
            p = [(100 + rr * math.cos(t + dt), 100 + rr * math.sin(t + dt)) for rr, dt in
                 [(r_out - 6, -0.12), (r_out + lug_h, -0.05), (r_out + lug_h, 0.07), (r_out - 6, 0.13)]]
        a.shape(p, r=3, fill=lug, sw=5)
    a.circle(100, 100, r_out, fill=a.rgrad("tyre", [(0.6, rubber), (0.9, light(rubber, 0.1)), (1, dark(rubber, 0.15))]), sw=6)
    # inner sidewall ring and a soft top light
    a.add(circ(100, 100, r_out - 12, fill="none", stroke=light(rubber, 0.22), sw=3))
    a.add(path(f"M{100 - (r_out - 6) * 0.7:.1f} {100 - (r_out - 6) * 0.7:.1f} A{r_out - 6} {r_out - 6} 0 0 1 {100 + (r_out - 6) * 0.2:.1f} {100 - (r_out - 6) * 0.98:.1f}",
               fill="none", stroke="#ffffff", sw=4, op=0.25))

def rim(a, color, r=56, spokes=5, spoke_w=14, hub="#e9edf5", kind="spoke", bolt=True):
    a.circle(100, 100, r, fill=a.rgrad("rim", [(0, light(color, 0.35)), (0.8, color), (1, dark(color, 0.25))], 0.4, 0.4, 0.7), sw=6)
    if kind == "spoke":
        a.circle(100, 100, r - 10, fill=dark(color, 0.45), sw=4)
        for k in range(spokes):
            t = 2 * math.pi * k / spokes - math.pi / 2
            x1, y1 = 100 + (r - 8) * math.cos(t), 100 + (r - 8) * math.sin(t)
            a.polyline([(100, 100), (x1, y1)], stroke=OUT, sw=spoke_w + 8)
            a.polyline([(100, 100), (x1, y1)], stroke=color, sw=spoke_w)
            a.polyline([(100 + 8 * math.cos(t - 0.35), 100 + 8 * math.sin(t - 0.35)), (100 + (r - 14) * math.cos(t - 0.08), 100 + (r - 14) * math.sin(t - 0.08))],
                       stroke="#ffffff", sw=3, op=0.4)
    elif kind == "dish":
        a.circle(100, 100, r - 14, fill=light(color, 0.15), sw=3)
        for k in range(spokes):
            t = 2 * math.pi * k / spokes
            a.circle(100 + (r - 24) * math.cos(t), 100 + (r - 24) * math.sin(t), 7, fill=dark(color, 0.4), sw=3)
    elif kind == "mesh":
        for k in range(spokes):
            t = 2 * math.pi * k / spokes
            a.polyline([(100 + 14 * math.cos(t), 100 + 14 * math.sin(t)), (100 + (r - 4) * math.cos(t + 0.5), 100 + (r - 4) * math.sin(t + 0.5))], stroke=OUT, sw=4)
            a.polyline([(100 + 14 * math.cos(t), 100 + 14 * math.sin(t)), (100 + (r - 4) * math.cos(t - 0.5), 100 + (r - 4) * math.sin(t - 0.5))], stroke=dark(color, 0.3), sw=4)
    elif kind == "multi":
        a.circle(100, 100, r - 8, fill=dark(color, 0.5), sw=3)
        for k in range(spokes):
            t = 2 * math.pi * k / spokes
            for dt in (-0.09, 0.09):
                a.polyline([(100, 100), (100 + (r - 6) * math.cos(t + dt), 100 + (r - 6) * math.sin(t + dt))], stroke=color, sw=7)
        a.circle(100, 100, r - 8, fill="none", sw=3)
    # hub
    a.circle(100, 100, 20, fill=a.rgrad("hub", [(0, "#ffffff"), (1, hub)], 0.35, 0.35, 0.7), sw=5)
    if bolt:
        for k in range(5):
            t = 2 * math.pi * k / 5 + 0.3
            a.circle(100 + 10 * math.cos(t), 100 + 10 * math.sin(t), 3, fill=OUT, stroke=None)
    # valve / marker so the turning reads even when blurred
    a.circle(100 + (r - 6) * math.cos(0.9), 100 + (r - 6) * math.sin(0.9), 5, fill="#ffd23f", sw=2.5)

def sprocket(a, color):
    # a track drive wheel: toothed ring
    teeth = 12
    pts = []
    for k in range(teeth * 2):
        t = 2 * math.pi * k / (teeth * 2)
        rr = 94 if k % 2 == 0 else 78
        pts.append((100 + rr * math.cos(t), 100 + rr * math.sin(t)))
    a.shape(pts, r=6, fill=a.rgrad("spr", [(0, light(color, 0.2)), (1, dark(color, 0.3))]), sw=6)
    a.circle(100, 100, 62, fill=dark(color, 0.35), sw=5)
    for k in range(6):
        t = 2 * math.pi * k / 6
        a.circle(100 + 38 * math.cos(t), 100 + 38 * math.sin(t), 11, fill=dark(color, 0.6), sw=4)
    a.circle(100, 100, 22, fill="#e9edf5", sw=5)
    a.circle(100 + 54 * math.cos(0.5), 100 + 54 * math.sin(0.5), 5, fill="#ffd23f", sw=2.5)

def make(cid):
    a = wa(f"w{cid}")
    if cid == 0:   tyre(a, lugs=14, lug_h=9); rim(a, "#ff8a1f", r=54, spokes=5)
    elif cid == 1: tyre(a, lugs=18, lug_h=6); rim(a, "#d9dee8", r=58, spokes=6, kind="dish")
    elif cid == 2: tyre(a, lugs=12, lug_h=10, style="paddle"); rim(a, "#ffd23f", r=50, spokes=4, spoke_w=12)
    elif cid == 3: tyre(a, lugs=12, lug_h=11, lug_w=0.55); rim(a, "#e84a4a", r=52, spokes=8, kind="dish")
    elif cid == 4: tyre(a, lugs=24, lug_h=4); rim(a, "#c9d0dc", r=66, spokes=7, kind="multi", hub="#ff3b3b")
    elif cid == 5: sprocket(a, "#8d96a8"); a.els = ['<g transform="translate(100 100) scale(0.76) translate(-100 -100)">' + ''.join(a.els) + '</g>']
    elif cid == 6: tyre(a, rubber="#8d96a8", lugs=20, lug_h=5); rim(a, "#f2b83a", r=60, spokes=10, kind="mesh", hub="#ffd86b")
    elif cid == 7: tyre(a, rubber="#34343f", lugs=10, lug_h=13, lug_w=0.4); rim(a, "#5b6270", r=52, spokes=6, kind="dish", hub="#ff7a1a")
    elif cid == 8: tyre(a, lugs=20, lug_h=5); rim(a, "#ffffff", r=60, spokes=6, spoke_w=12)
    elif cid == 9: tyre(a, lugs=14, lug_h=12, style="chevron"); rim(a, "#a6e22e", r=46, spokes=5, spoke_w=13)
    return a

def build_all():
    out = {}
    for cid in range(10):
        a = make(cid); write(f"Sprites/Car/Wheel_{cid}.svg", a.svg()); out[cid] = a
    return out

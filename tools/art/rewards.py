"""Pictures of the reward screens: boxes, missions, daily reward, shop and settings."""
import math
from common import *
import items as I
from ui import A, save, icon as ui_icon


def glow():
    a = A("glw", 256, 256)
    fill = a.rgrad("g", [(0, "#fff7c2", 0.95), (0.45, "#ffd84a", 0.45), (1, "#ffb300", 0)])
    a.circle(128, 128, 126, fill=fill, stroke=None)
    # Soft rays that turn with the picture.
    for k in range(12):
        t = 2 * math.pi * k / 12
        p = [(128, 128), (128 + 126 * math.cos(t - 0.09), 128 + 126 * math.sin(t - 0.09)),
             (128 + 126 * math.cos(t + 0.09), 128 + 126 * math.sin(t + 0.09))]
        a.shape(p, fill="#fff4b0", stroke=None, op=0.35)
    return a


def box_back(open_):
    a = A("bxb%d" % open_, 210, 236)
    top, bottom = ("#ffd86b", "#ff9f1c") if open_ else ("#6fa8ff", "#3a5fc8")
    a.shape([(6, 10), (204, 10), (204, 230), (6, 230)], r=28, fill=dark(bottom, 0.35), sw=6)
    a.shape([(6, 6), (204, 6), (204, 222), (6, 222)], r=28, fill=a.grad("b", [(0, top), (1, bottom)]), sw=6)
    a.shape([(20, 18), (190, 18), (190, 70), (20, 70)], r=18, fill="#ffffff", stroke=None, op=0.18)
    a.shape([(16, 168), (194, 168), (194, 212), (16, 212)], r=16, fill=dark(bottom, 0.4), stroke=None, op=0.55)
    return a


def bar(kind):
    a = A("bar" + kind, 200, 28)
    if kind == "Back":
        a.shape([(3, 3), (197, 3), (197, 25), (3, 25)], r=11, fill="#2b2b3a", sw=4, op=0.85)
    else:
        c1, c2 = ("#9ef07a", "#2fb24a") if kind == "Fill" else ("#8ff7ff", "#1f8fd6")
        a.shape([(3, 3), (197, 3), (197, 25), (3, 25)], r=11, fill=a.grad("f", [(0, c1), (1, c2)]), sw=4)
        a.shape([(10, 6), (190, 6), (190, 11), (10, 11)], r=3, fill="#ffffff", stroke=None, op=0.45)
    return a


def mission_icon(kind):
    a = A("mi" + kind, 128, 128)
    if kind == "Drive":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#ffb14a"), (1, "#f3720c")]), sw=6)
        a.add(path("M22 92 Q64 20 106 92", fill="none", stroke=OUT, sw=18))
        a.add(path("M22 92 Q64 20 106 92", fill="none", stroke="#ffe7b0", sw=8))
        a.polyline([(64, 94), (86, 56)], stroke=OUT, sw=12); a.polyline([(64, 94), (86, 56)], stroke="#ef3e4a", sw=5)
        a.circle(64, 94, 9, fill="#ffffff", sw=5)
    elif kind == "Air":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#7fd3ff"), (1, "#2f8fe0")]), sw=6)
        for k, y in enumerate((44, 64, 84)):
            a.add(path(f"M24 {y} Q{54 + 8 * k} {y - 16} {80 + 6 * k} {y} T{108} {y}", fill="none", stroke="#ffffff", sw=8))
    elif kind == "Flip":
        a.circle(64, 64, 56, fill=a.grad("bg", [(0, "#c08bff"), (1, "#7b2cbf")]), sw=6)
        a.add(path("M96 64 A32 32 0 1 1 80 36", fill="none", stroke=OUT, sw=22))
        a.add(path("M96 64 A32 32 0 1 1 80 36", fill="none", stroke="#ffffff", sw=10))
        a.shape([(70, 16), (102, 34), (72, 56)], r=4, fill="#ffffff", sw=5)
    elif kind == "Map":
        a.shape([(14, 28), (46, 16), (82, 28), (114, 16), (114, 100), (82, 112), (46, 100), (14, 112)], r=6,
                fill=a.grad("mp", [(0, "#b9f28a"), (1, "#5cbf3a")]), sw=6)
        a.polyline([(46, 16), (46, 100)], stroke=OUT, sw=4, op=0.5); a.polyline([(82, 28), (82, 112)], stroke=OUT, sw=4, op=0.5)
        a.add(path("M64 86 C44 62 48 40 64 40 C80 40 84 62 64 86 Z", fill="#ef3e4a", stroke=OUT, sw=5))
        a.circle(64, 54, 7, fill="#ffffff", stroke=None)
    return a


def touch_circle():
    a = A("tc", 128, 128)
    a.circle(64, 64, 56, fill="none", stroke="#ffffff", sw=8, op=0.9)
    a.circle(64, 64, 40, fill="#ffffff", stroke=None, op=0.25)
    return a


def tile_light():
    a = A("tl", 160, 140)
    a.shape([(4, 4), (156, 4), (156, 136), (4, 136)], r=30, fill="#ffe066", stroke="#ff9f1c", sw=8)
    return a


def coin_pile(n):
    """n = 1..4 piles of growing size."""
    a = A("cp%d" % n, 160, 128)
    spots = [[(80, 70)], [(62, 78), (100, 70)], [(50, 84), (84, 66), (116, 84)],
             [(40, 90), (74, 74), (108, 90), (76, 44)]][n - 1]
    for (x, y) in spots:
        for k in range(3 + n):
            a.ellipse(x, y + 30 - k * 7, 26, 10, fill="#f5a800", sw=4)
        a.ellipse(x, y + 30 - (3 + n) * 7, 26, 10, fill="#ffe066", sw=4)
    if n >= 3:
        I.coin_body(a, 128, 30, 22, 100)
    return a


def coin_stack():
    a = A("cs", 128, 128)
    for (x, y) in [(40, 80), (88, 80), (64, 50)]:
        I.coin_body(a, x, y, 30, 100)
    return a


def music_off():
    a = ui_icon("Music")
    a.polyline([(24, 24), (104, 104)], stroke=OUT, sw=20)
    a.polyline([(24, 24), (104, 104)], stroke="#ef3e4a", sw=9)
    return a


def build_all():
    save("Sprites/UI/Glow", glow(), "soft light behind an opened chest or a due reward; turns slowly")
    save("Sprites/UI/BoxBack", box_back(False), "home-screen box, locked; 9-slice corners 30")
    save("Sprites/UI/BoxBack_Open", box_back(True), "home-screen box, ready to open; 9-slice corners 30")
    for k in ("Back", "Fill", "FillGem"):
        save(f"Sprites/UI/Bar{k}", bar(k), "progress bar " + k.lower() + "; 9-slice corners 14; fill horizontally")
    for k in ("Drive", "Air", "Flip", "Map"):
        save(f"Sprites/UI/IconMission{k}", mission_icon(k), "mission type icon")
    save("Sprites/UI/TouchCircle", touch_circle(), "pulsing hint over a button to press")
    save("Sprites/UI/TileLight", tile_light(), "highlight frame of the due daily-reward tile; 9-slice corners 30")
    for n in range(1, 5):
        save(f"Sprites/UI/ShopCoins_{n}", coin_pile(n), "shop coin pack picture, size " + str(n))
    save("Sprites/UI/IconCoins", coin_stack(), "a heap of coins (the big daily reward)")
    save("Sprites/UI/IconMusicOff", music_off(), "music switched off")

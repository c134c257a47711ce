import drivers as D, preview as PV
from common import *
parts = D.build_all()
items = []
stand = {"Torso": 0.0, "Head": 0.0, "UpperArm": 10.0, "LowerArm": 25.0, "UpperLeg": 0.0, "LowerLeg": 0.0}
for i in range(5):
    items.append(PV.figure(parts, i, (i * 0.9, 0.0), pose=stand)[:2])
    items.append(PV.figure(parts, i, (i * 0.9, -1.3), 8.0)[:2])
open("/tmp/art/figs.svg", "w").write(PV.sheet(items, 900, 680, (-50, -135, 450, 340)))

"""Builds every picture, the car templates and resources/Sprites/CATALOGUE.md."""
import json, glob, os
from common import *
import wheels, drivers as D, cars as C, cars_more as CM, items as I, maps as M, ui as U, flags as F, skeletons as SK, rewards as R, home as H

W = wheels.build_all(); parts = D.build_all()
pv = C.build_all(W, parts)
I.build_all(); M.build_all(); U.build_all(); R.build_all(); F.build_all(); SK.build_all(); H.build_all(pv, W, parts)
import garage as G
G.build_all(W, parts, pv)

L = []
P = L.append
P("# Sprite catalogue\n")
P("Every picture the game draws, by resource path (the path without `.svg`, as `SpriteCache` looks it up). All pictures are flat SVG kept to what SDL_image's nanosvg renders well: paths, rect, circle, ellipse, linear and radial gradients, fill/stroke, opacity, transforms. No text, filters, masks, clip paths, CSS or external references; numbers and the logo lettering are paths.\n")
P("## Conventions\n")
P("- World pictures are sized in metres, interface pictures in canvas units of the 1280 x 720 reference canvas.")
P("- Pivot is given as the `SpriteRenderer.pivot` value: (0, 0) bottom-left, (1, 1) top-right; \"centre\" is (0.5, 0.5).")
P("- Most world pictures use 100 viewBox units per metre (`pixelsPerUnit = 100` gives the right size); where not, the draw size is given and should be set as `drawSize`.")
P("- Outline ink is #2b2b3a. Shading comes from gradients inside each picture, so tinting (bots are tinted 0.7 grey) keeps the look.")
P("- Gradients use percentage coordinates on purpose: nanosvg reads bare numbers in bounding-box gradients as absolute user units (the gradient collapses to one colour). It also ignores `fill-opacity` on gradient fills, so see-through glass carries its opacity in the gradient stops. Keep both rules when editing.\n")

P("## Cars\n")
P("Per car id 0..9: `Sprites/Car/Skins/Car_<id>_<skin>` for skins 0..3 (the configuration lists four skins per car), `Sprites/Car/Wheel_<id>`, and the template data `resources/Cars/Car<id>.json`. All skins of a car share one picture box, so one template fits every skin.\n")
P("| id | name | body picture (m, w x h) | wheels (x, y, radius) | notes |")
P("|---|---|---|---|---|")
for cid in range(10):
    t = json.load(open(f"{ROOT}/Cars/Car{cid}.json"))
    b = t["bodySprite"]
    wl = "; ".join(f"({w['x']}, {w['y']}, r {w['radius']})" for w in t["wheels"])
    note = {5: "tracked: the `Skeletons/SnowMobileChain` belt between the wheels", 6: "moon lander: down jets at `downJetFront` / `downJetBack`"}.get(cid, "")
    P(f"| {cid} | {t['name']} | {b['width']} x {b['height']} at ({b['offsetX']}, {b['offsetY']}) | {wl} | {note} |")
P("")
P("### Template format (`resources/Cars/Car<id>.json`)\n")
P("Metres, relative to the car root, y up, the car facing +x. Angles in degrees.\n")
P("| key | meaning |")
P("|---|---|")
for k, v in [
    ("name", "display name, matches the configuration"),
    ("bodySprite", "`width`, `height`: draw size of the body picture; `offsetX`, `offsetY`: where the picture's centre sits (pivot 0.5, 0.5)"),
    ("bodyOutline", "body collider, counter-clockwise, convex, 6..8 points (fits one Box2D polygon). It stops at the door/window line: roofs and roll cages are left out (see `roofOutline`)"),
    ("roofOutline", "optional: a roof or roll cage above the outline, counter-clockwise, convex, 3..8 points. The car rests on it upside down, and a trigger just around it counts as the head touching the ground"),
    ("wheels", "`x`, `y`: wheel centre; `radius`: collider radius, also half the wheel picture's draw size; `isBack`, `isFront`, `hasMotor` as the car model reads them. The wheel joint anchor on the body is the wheel centre (the tyre upgrade then shifts it by its millimetre offset)"),
    ("wheelSprite", "picture of both wheels, drawn 2 x radius square, rotated with the wheel body"),
    ("centerOfMass", "body centre of mass (the suspension upgrade shifts its y by centimetres)"),
    ("seat", "driver hip joint; the driver's torso is attached here"),
    ("headOffset", "centre of the head relative to `seat` with the figure seated (lean applied); the head sensor circle goes here"),
    ("headRadius", "head sensor radius"),
    ("driverLean", "torso lean backwards in degrees for the seated pose (rotation counter-clockwise)"),
    ("handTarget", "where the hands rest (steering wheel or stick); the seated arm pose below reaches about there"),
    ("exhaust", "exhaust smoke emitter"),
    ("suspensionAngle", "wheel joint axis angle, 90 = vertical"),
    ("skinCount", "number of body skins (Car_<id>_0 .. _3)"),
    ("track", "car 5 only: `skeleton`, the belt's skeleton (`Skeletons/SnowMobileChain`, made by skeletons.py), drawn at the midpoint of the two wheels and turned to their angle; its looping animations \"Forward\" and \"Backward\" follow the front wheel's turning"),
    ("isMoonLander, downJetFront, downJetBack", "car 6 only: down-jet effect positions (nozzles point down)"),
]:
    P(f"| `{k}` | {v} |")
P("")
P("Draw order inside a car: driver parts (lowest), then the body, then the wheels (and the track just under the wheels). Closed cabins have see-through window holes, so the driver drawn behind the body shows through tinted glass; open cars hide the driver's legs behind the tub.\n")
P("`Sprites/Car/Wheel_5` (the track sprocket) is drawn smaller inside its box: its visible disc is 0.35 m in radius while the collider radius 0.46 m matches the belt's outer face.\n")

P("## Drivers\n")
P("Per driver id 0..4 (Dusty, Maya, Bolt, Granny Rose, Captain Orbit): the fourteen pictures `Sprites/Character/Characters/Character<id>/<Part>`: Body, Butt, Head, Hat, LeftArm, LeftHand, RightArm, RightHand, LeftFemoral, LeftCalf, LeftFoot, RightFemoral, RightCalf, RightFoot. Left is the far side, drawn a shade darker in the picture. Arm/Femoral share the UpperArm/UpperLeg frames below, Hand the LowerArm frame, Head and Hat the Head frame (the hat sits on the head at the same origin), Butt hangs at the hip, Calf at the knee (no boot), Foot at the ankle (0, -0.31) of the calf. The six whole-limb frames below are the skeleton they share.\n")
P("Each part is drawn with its joint to its parent at the origin of its own frame; limbs hang straight down (rotation 0). Joint positions are in metres in the part's own frame, y up.\n")
P("| part | draw size (m) | pivot (= joint to parent) | joints (m, own frame) |")
P("|---|---|---|---|")
for part, info in D.PARTS.items():
    (px, py), (w, h) = D.pivot(part)
    js = ", ".join(f"{k} ({fmt(v[0])}, {fmt(v[1])})" for k, v in info["joints"].items())
    P(f"| {part} | {fmt(w)} x {fmt(h)} | ({px:.3f}, {py:.3f}) | {js} |")
P("")
pose = D.seated_pose(0)
P("Assembly: Torso at the seat (hip); Head at the torso's `neck`; UpperArm at `shoulder`; LowerArm at the upper arm's `elbow`; UpperLeg at the torso's `hip` (0, 0); LowerLeg at the upper leg's `knee`. Head sensor: circle of radius " + fmt(D.HEAD_RADIUS) + " m at the head's `headCentre`.\n")
P("Seated pose (world rotation of each part with the car upright, degrees counter-clockwise): Torso = car `driverLean`, Head 0, UpperArm " + fmt(pose["UpperArm"]) + ", LowerArm " + fmt(pose["LowerArm"]) + ", UpperLeg " + fmt(pose["UpperLeg"]) + ", LowerLeg " + fmt(pose["LowerLeg"]) + ".\n")
P("Ragdoll hinge limits that look right (relative to the parent): neck -40..40, shoulder -150..60, elbow 0..140, hip -20..130, knee -140..0. Part masses in proportion to their areas; the head sensor stays on the head.\n")

P("## Pickups, gates and map objects\n")
P("| path | draw size | pivot | notes |")
P("|---|---|---|---|")
for rel, size, piv, note in I.CATALOGUE:
    P(f"| {rel} | {size} | {piv} | {note} |")
P("")
P("Coin pictures by index: 0 = Coin_5, 1 = Coin_25, 2 = Coin_100, 3 = Coin_500; the double-coin list is the same with `_x2`. Chest skins by chest type: 0 Cheap = Chest_0, 1 Silver = Chest_1, 2 Golden = Chest_2; for the \"Open\" animation pop the closed picture (scale 1 -> 1.15 -> 1) and swap to `_Open`; \"OpenIdle\" can be a slow bob. Star: a slow bob and the star effect. The finish gate's marker (`endGateChild`) is the checkered banner's centre, x 0.5 of the picture.\n")
P("Stretched objects (ChanChong, Lava, Ice, Water, TruCau) are drawn at the width and height given in the map line; their art reads well from about 0.5x to 3x of their natural aspect. For large areas the seamless tiles under `Sprites/Map` can be used as a texture instead.\n")

P("## Map styles\n")
P("Per MapId 0..9: `Sprites/Map/Ground_<id>` (terrain fill texture, 256 x 256, seamless on all sides), `Sprites/Map/Edge_<id>` (top edge strip, 512 x 64, seamless left-right), `Sprites/Map/Bg_<id>_0` (sky, 1024 x 512), `Bg_<id>_1` (far hills or skyline, 2048 x 512), `Bg_<id>_2` (near silhouettes, 2048 x 512). Layers 0..2 tile horizontally: left and right edges match.\n")
P("- Ground: one tile per 4 m (`textureScale` 0.25 tiles per metre), or draw the gradient below instead of the texture.")
P("- Edge: drawn as a strip along the ground line, 0.6 m thick, one tile per 4.8 m of length. The ground line is at y 24 of 64 (0.375 from the top): grass blades, snow and sand lumps stick up above it, the lip below it overlaps the fill. Without strip support, stroke the edge with `edge` below at 0.3 m and `edgeDark` 0.1 m under it.")
P("- Backgrounds, sorting layer \"Background\", orders 0, 1, 2: Bg_0 20 x 10 m, pinned to the camera (or parallax 0.95), bottom edge 1 m below the view's bottom; Bg_1 32 x 8 m, parallax 0.8, `baseLength` 32, bottom at the view's bottom; Bg_2 24 x 6 m, parallax 0.55, `baseLength` 24, bottom 1 m below the view's bottom. Their transparent upper parts show the sky.\n")
P("| id | style | sky top | sky bottom | ground top | ground bottom | edge | edge dark | far | near |")
P("|---|---|---|---|---|---|---|---|---|---|")
for st in M.STYLES:
    P(f"| {st['id']} | {st['name']} | {st['sky'][0]} | {st['sky'][1]} | {st['ground'][0]} | {st['ground'][1]} | {st['edge'][0]} | {st['edge'][1]} | {st['far']} | {st['near']} |")
P("")
P("Ground top/bottom are the terrain fill gradient (top at the ground line); sky top/bottom the clear colour gradient behind Bg_0; far/near the silhouette colours (for particles or fog that should match).\n")
P("Roadside decorations in `Sprites/Deco` (bottom-centre pivot, 100 units per metre): SignArrow, SignWarning, SignBoard (blank, for a text label), Sign_100/250/500/1000 (distance markers), Rock_0, Rock_1, IceCrystal, Bush, Cactus, Pine, PineSnow, Palm.\n")

P("## Interface (canvas units, 1280 x 720 reference)\n")
P("| path | size | notes |")
P("|---|---|---|")
for rel, size, note in U.CAT:
    P(f"| {rel} | {size} | {note} |")
P("")
P("Suggested race layout: pedals 180 x 230 at the bottom corners (brake left, gas right, 24 from the edges); the two gauges 200 x 200 next to the gas pedal; fuel gauge 380 x 72 top-left; distance bar 680 x 64 top-centre; pause 96 x 96 top-right; booster buttons 110 round above the brake pedal.\n")
P("Needle gauges: the needle is drawn pointing straight up in the same box as the dial; rotate it clockwise about the box centre from -120 degrees (zero) to +120 degrees (full scale).\n")
P("Distance bar: `DistanceBarTile` is 128 units = 50 m, matching the bar's 128 units per 50 m; scroll its texture offset by distance / 50. Markers are pins with the bottom tip as pivot; the opponent marker `MarkerCar` has a white disc at (32, 30) for the flag picture (draw the flag 34 x 23 there) and `MarkerDead` replaces it when the opponent is dead.\n")

P("## Flags\n")
P("`Flags/<code>`, lower-case ISO 3166 alpha-2, 90 x 60 (3:2) with a square dark frame: " + ", ".join(F.CODES) + ". A missing code should fall back to a plain picture (for example `Flags/us` is the profile default).\n")
write("Sprites/CATALOGUE.md", "\n".join(L) + "\n")
print("built")

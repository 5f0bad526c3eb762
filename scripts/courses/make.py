"""Lays out the eighteen courses.

    python3 scripts/courses/make.py data          # writes data/levels/*.json
    python3 scripts/courses/make.py data --fresh  # also rebuilds data/scene.json and data/ui/

Without --fresh only the finish and weapon spot lists of data/scene.json are brought up
to date, so whatever else the scene holds stays as it is. Tune a course with
`shrinkfall course-report --level N --scale 1 --scale 0.5 --scale 0.25`.
"""
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
import kit, scene, screen, presentation
from courses import build_levels

data = sys.argv[1]
levels = build_levels()
os.makedirs(os.path.join(data, "levels"), exist_ok=True)
for l in levels:
    with open(os.path.join(data, "levels", l.name + ".json"), "w") as f:
        json.dump(l.to_json(), f, indent=1)
        f.write("\n")
path = os.path.join(data, "scene.json")
if "--fresh" in sys.argv or not os.path.exists(path):
    screen.write(data, [p for l in levels for p in l.finish_paths()])
    presentation.write(data)
    doc = scene.build(levels, data)
else:
    doc = json.load(open(path))
    for o in doc["objects"]:
        for c in o.get("components", []):
            if c["type"] == "BallScoring":
                c["finishes"] = [p for l in levels for p in l.finish_paths()]
            if c["type"] == "WeaponSystem":
                c["weaponsUnused"] = [p for l in levels for p in l.spot_paths()]
                c["weaponTypes"] = scene.weapon_types(data)
with open(path, "w") as f:
    json.dump(doc, f, indent=1)
    f.write("\n")
for l in levels:
    for s in l.groups["Spots"]:
        x, y = s["position"]
        c = l.clearance(x, y)
        if c < 0.36:
            print(f"  {l.name}: {s['name']} at ({x}, {y}) is only {c:.2f} from an obstacle")
spots = sum(len(l.groups["Spots"]) for l in levels)
print("spots", spots, "finishes", sum(len(l.groups["Finishes"]) for l in levels))
if spots != kit.CATALOGUE["weaponSpots"]:
    sys.exit(f"the courses have {spots} weapon spots; the catalogue (and with it the save file) holds "
             f"{kit.CATALOGUE['weaponSpots']}")

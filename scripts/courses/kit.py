"""Building blocks for the course files: walls, obstacles, finishes, spots, movers."""
import json, math, os
from type_sizes import world_label

# The one table of levels, weapon kinds and upgrade tracks; the game's C++ table is
# generated from the same file.
CATALOGUE = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "catalogue.json")))
NAMES = CATALOGUE["levels"]                            # level object names, by LevelId
KINDS = [k["name"] for k in CATALOGUE["kinds"]]        # weapon display names, by WeaponId
KIND_CLASSES = [k["template"] for k in CATALOGUE["kinds"]]  # template and class names
SPACING = 12.0
HALF_W = 4.7          # inner face of the side walls
FLOOR = -7.85         # top of the floor
WALL_TOP = 8.4
WALL_T = 0.3

WALL_COLOR = "#33405e"
BACKDROP = "#1b2238"
LOW_COLOR = "#2a9d8f"
HIGH_COLOR = "#e9c46a"
FAIL_COLOR = "#7a2331"
SPOT_COLOR = "#ffffff"
# The width a finish label needs (its "x1.5" at the smallest readable size), and how far
# above its finish's centre a label moved out of its neighbours' way sits.
FINISH_LABEL_ROOM = 1.05
RAISED_LABEL = 0.5

def r4(v):
    return round(v, 4)

def pt(p):
    return [r4(p[0]), r4(p[1])]

class Level:
    def __init__(self, idx, accent, accent2=None):
        self.idx = idx
        self.name = NAMES[idx]
        self.accent = accent
        self.accent2 = accent2 or accent
        self.groups = {g: [] for g in ["Walls", "Obstacles", "Movers", "Markers", "Finishes", "Fails", "Spots", "Labels"]}
        self.counts = {}
        self.geo = []  # (kind, data) of every solid piece, for the spot check
        self.frame()

    def uid(self, base):
        n = self.counts.get(base, 0) + 1
        self.counts[base] = n
        return base if n == 1 and base in ("Low", "High") else f"{base}{n}"

    # ---- primitive objects -------------------------------------------------------
    def _static(self, group, base, pos, rot, collider, sprite, layer="Obstacle", extra=None, tag=None, name=None):
        o = {"name": name or self.uid(base), "layer": layer, "position": pt(pos)}
        if tag: o["tag"] = tag
        if rot: o["rotation"] = r4(rot)
        comps = list(extra or []) + [collider, sprite]
        o["components"] = comps
        self.groups[group].append(o)
        return o

    def box(self, x, y, w, h, rot=0, color=None, group="Obstacles", base="Block", friction=0.2, restitution=0.2, round_=True):
        col = {"type": "BoxCollider", "size": [r4(w), r4(h)], "friction": friction, "restitution": restitution}
        spr = {"type": "SpriteRenderer", "shape": "roundedBox" if round_ else "box", "size": [r4(w), r4(h)],
               "cornerRadius": r4(min(w, h) * 0.35), "color": color or self.accent}
        return self._static(group, base, (x, y), rot, col, spr)

    def bar(self, a, b, t=0.2, **kw):
        """A thick segment from a to b."""
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        rot = math.degrees(math.atan2(dy, dx))
        kw.setdefault("base", "Bar")
        return self.box((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, length, t, rot, **kw)

    def rbar(self, a, b, t=0.2, color=None, group="Obstacles", base="Bar", friction=0.2, restitution=0.2):
        """A bar with round ends whose centres are a and b: the clear gap between the ends
        of two such bars is the distance of their end points less t. An end at a side
        wall is carried into the wall, so no notch is left where a small ball could sit."""
        a, b = self._into_wall(a, b), self._into_wall(b, a)
        for p, q in ((a, b), (b, a)):
            if abs(p[0]) > 4.7 and p[1] < q[1] - 1e-6 and abs(p[0] - q[0]) > 1e-6:
                raise ValueError(f"{self.name}: a bar runs down into the wall at {p}: balls would be stuck there")
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        rot = math.degrees(math.atan2(dy, dx))
        w = length + t
        self.geo.append(("seg", (a, b, t / 2)))
        col = {"type": "CapsuleCollider", "size": [r4(w), r4(t)], "vertical": False, "friction": friction,
               "restitution": restitution}
        spr = {"type": "SpriteRenderer", "shape": "roundedBox", "size": [r4(w), r4(t)], "cornerRadius": r4(t / 2),
               "color": color or self.accent}
        return self._static(group, base, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), rot, col, spr)

    @staticmethod
    def _into_wall(p, other):
        if abs(p[0]) < 4.55 or abs(p[0] - other[0]) < 1e-6:
            return p
        side = 1 if p[0] > 0 else -1
        x = side * (HALF_W + 0.1)
        y = p[1] + (other[1] - p[1]) * (x - p[0]) / (other[0] - p[0])
        return (x, y)

    def peg(self, x, y, r=0.15, color=None, group="Obstacles", base="Peg", restitution=0.35):
        self.geo.append(("circle", ((x, y), r)))
        col = {"type": "CircleCollider", "radius": r4(r), "friction": 0.1, "restitution": restitution}
        spr = {"type": "SpriteRenderer", "shape": "circle", "size": [r4(2 * r), r4(2 * r)], "color": color or self.accent}
        return self._static(group, base, (x, y), 0, col, spr)

    def poly(self, x, y, points, color=None, group="Obstacles", base="Rock", friction=0.2, restitution=0.2):
        pts = [pt(p) for p in points]
        self.geo.append(("circle", ((x, y), max(math.hypot(*p) for p in points))))
        col = {"type": "PolygonCollider", "points": pts, "friction": friction, "restitution": restitution}
        spr = {"type": "SpriteRenderer", "shape": "polygon", "points": pts, "color": color or self.accent}
        return self._static(group, base, (x, y), 0, col, spr)

    # ---- moving parts ------------------------------------------------------------
    def kinematic(self, o):
        o["components"].insert(0, {"type": "RigidBody", "bodyType": "kinematic"})
        return o

    def mover(self, o, to):
        """Makes obstacle `o` shuttle between its position and `to` (a marker)."""
        self.groups["Obstacles"].remove(o) if o in self.groups["Obstacles"] else None
        self.groups["Movers"].append(o)
        self.kinematic(o)
        for kind, d in list(self.geo):
            if kind == "seg":
                (ax, ay), (bx, by), r = d
                cx, cy = (ax + bx) / 2, (ay + by) / 2
                if abs(cx - o["position"][0]) < 1e-3 and abs(cy - o["position"][1]) < 1e-3:
                    dx, dy = to[0] - cx, to[1] - cy
                    self.geo.append(("seg", ((ax + dx, ay + dy), (bx + dx, by + dy), r)))
        marker = {"name": o["name"] + "End", "position": pt(to)}
        self.groups["Markers"].append(marker)
        o["components"].append({"type": "MoveObject", "pos2": f"Levels/{self.name}/Markers/{marker['name']}"})
        return o

    def rotor(self, x, y, length, blades=2, t=0.2, clockwise=True, color=None, hub=0.0, angle=0):
        """A windmill of `blades` bars through its centre (2 blades make a cross)."""
        self.geo.append(("circle", ((x, y), length / 2 + t / 2)))
        name = self.uid("Mill")
        comps = [{"type": "RigidBody", "bodyType": "kinematic"}, {"type": "RotateObject"}]
        parts = []
        for k in range(blades):
            a = math.radians(angle + 180.0 * k / blades)
            c, s = math.cos(a), math.sin(a)
            hl, ht = length / 2, t / 2
            pts = [(-hl * c + ht * s, -hl * s - ht * c), (hl * c + ht * s, hl * s - ht * c),
                   (hl * c - ht * s, hl * s + ht * c), (-hl * c - ht * s, -hl * s + ht * c)]
            pts = [pt(p) for p in pts]
            comps.append({"type": "PolygonCollider", "points": pts, "friction": 0.2, "restitution": 0.2})
            parts.append({"shape": "polygon", "points": pts, "color": color or self.accent2})
        if hub > 0:
            comps.append({"type": "CircleCollider", "radius": r4(hub), "friction": 0.2, "restitution": 0.2})
            parts.append({"shape": "circle", "size": [r4(2 * hub), r4(2 * hub)], "color": "#e8eefc"})
        comps.append({"type": "SpriteRenderer", "picture": parts})
        o = {"name": name, "tag": "Clockwise" if clockwise else "CounterClockwise", "layer": "Obstacle",
             "position": pt((x, y)), "components": comps}
        self.groups["Movers"].append(o)
        return o

    # ---- finishes, fails, spots --------------------------------------------------
    def finish(self, kind, x, y, w, h=0.5, name=None):
        tag = "RewardHigh" if kind == "High" else "RewardLow"
        color = HIGH_COLOR if kind == "High" else LOW_COLOR
        o = {"name": name or self.uid(kind), "tag": tag, "layer": "Trigger", "position": pt((x, y)),
             "components": [
                 {"type": "BoxCollider", "isTrigger": True, "size": [r4(w), r4(h)]},
                 {"type": "CheckFinish", "moneySystem": "MoneySystem", "soundSystem": "SoundSystem"},
                 {"type": "SpriteRenderer", "shape": "roundedBox", "size": [r4(w), r4(h)], "cornerRadius": 0.08,
                  "color": color + "66", "sortingOrder": -1}],
             "children": [{"name": "Canvas", "position": [0, r4(-0.02)], "children": [
                 {"name": "Multiplier", "components": [
                     world_label("finish", "x1.0" if kind != "High" else "x1.5")]}]}]}
        self.groups["Finishes"].append(o)
        return o

    def fail(self, x, y, w, h, visible=True):
        o = {"name": self.uid("Fail"), "layer": "Trigger", "position": pt((x, y)),
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [r4(w), r4(h)]},
                            {"type": "CheckFail"}]}
        if visible:
            o["components"].append({"type": "SpriteRenderer", "shape": "roundedBox", "size": [r4(w), r4(h)],
                                    "cornerRadius": 0.08, "color": FAIL_COLOR + "aa", "sortingOrder": -1})
        self.groups["Fails"].append(o)
        return o

    def clearance(self, x, y):
        """Distance from (x, y) to the nearest solid piece's surface."""
        best = 1e9
        for kind, d in self.geo:
            if kind == "seg":
                (ax, ay), (bx, by), r = d
                vx, vy = bx - ax, by - ay
                L2 = vx * vx + vy * vy
                t = 0 if L2 == 0 else max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / L2))
                dist = math.hypot(x - ax - t * vx, y - ay - t * vy) - r
            else:
                (cx, cy), r = d
                dist = math.hypot(x - cx, y - cy) - r
            best = min(best, dist)
        return best

    def spot(self, x, y):
        # nudge the spot off any obstacle it would overlap, to the nearest clear place
        if self.clearance(x, y) < 0.45:
            best = None
            for ring in range(1, 16):
                r = 0.1 * ring
                for k in range(24):
                    a = 2 * math.pi * k / 24
                    px, py = x + r * math.cos(a), y + r * math.sin(a)
                    if abs(px) < HALF_W - 0.45 and self.clearance(px, py) >= 0.45:
                        best = (px, py)
                        break
                if best:
                    break
            if best:
                x, y = best
        holder = {"name": "WeaponSpot" + str(len(self.groups["Spots"]) + 1), "position": pt((x, y)), "children": [
            {"name": "WeaponUnused", "tag": self.name, "layer": "WeaponSpot",
             "components": [
                 {"type": "CircleCollider", "radius": 0.32},
                 # A white ring on a faint disc: the shop tints it green or red by the price,
                 # and widens it into a tag as long as the price (a round box, round while
                 # the price is short).
                 {"type": "SpriteRenderer", "picture": {"shape": "roundedBox", "size": [0.64, 0.64],
                                                       "cornerRadius": 0.32, "color": "#ffffff30",
                                                       "outlineColor": "#ffffff", "outlineWidth": 0.07},
                  "sortingOrder": 1}],
             "children": [{"name": "Canvas", "children": [
                 {"name": "Cost", "components": [world_label("spotPrice", "$5")]}]}]}]}
        self.groups["Spots"].append(holder)
        return holder

    # ---- the frame every course shares -------------------------------------------
    def frame(self):
        x = HALF_W + WALL_T / 2
        h = WALL_TOP - (FLOOR - WALL_T)
        cy = (WALL_TOP + FLOOR - WALL_T) / 2
        self.box(-x, cy, WALL_T, h, color=WALL_COLOR, group="Walls", base="WallLeft", round_=False)
        self.box(x, cy, WALL_T, h, color=WALL_COLOR, group="Walls", base="WallRight", round_=False)
        self.box(0, FLOOR - WALL_T / 2, 2 * HALF_W + 2 * WALL_T, WALL_T, color=WALL_COLOR, group="Walls",
                 base="Floor", round_=False)
        # Anything that leaves the course falls past its walls into this.
        o = {"name": "Below", "layer": "Trigger", "position": [0, -9.6],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [11.6, 1.0]}, {"type": "CheckFail"}]}
        self.groups["Fails"].append(o)
        # Left of the middle: at their readable size they stay clear of the boost button,
        # which stands over the course's top right corner.
        self.groups["Labels"] = [
            {"name": "Dropped", "position": [-1.0, 8.05], "components": [
                world_label("courseStat", "Total balls dropped: 0", "#c9d3ee", bold=False)]},
            {"name": "Income", "position": [-1.0, 7.6], "components": [
                world_label("courseStat", "Level income: $0.00", "#f1d78a", bold=False)]}]

    def divider(self, x, top=-6.6, t=0.2):
        """A bin divider standing on the floor."""
        return self.box(x, (top + FLOOR) / 2, t, top - FLOOR, color=WALL_COLOR, base="Divider")

    def stagger_finish_labels(self):
        """Finishes closer together than a label is wide take turns: every other one
        shows its label just above itself, so neighbouring labels never run together
        (at the labels' smallest readable size in a small window too)."""
        rows = {}
        for o in self.groups["Finishes"]:
            rows.setdefault(round(o["position"][1], 1), []).append(o)
        for row in rows.values():
            row.sort(key=lambda o: o["position"][0])
            raised = False
            for prev, o in zip([None] + row[:-1], row):
                close = prev is not None and o["position"][0] - prev["position"][0] < FINISH_LABEL_ROOM
                raised = close and not raised
                canvas = o["children"][0]
                canvas["position"] = [0, r4(RAISED_LABEL if raised else -0.02)]

    def to_json(self):
        self.stagger_finish_labels()
        kids = [{"name": "Backdrop", "position": [0, r4((WALL_TOP + FLOOR) / 2)], "components": [
            {"type": "SpriteRenderer", "shape": "box", "size": [2 * HALF_W, WALL_TOP - FLOOR], "color": BACKDROP,
             "sortingOrder": -10}]}]
        for g in ["Walls", "Obstacles", "Movers", "Markers", "Finishes", "Fails", "Spots", "Labels"]:
            kids.append({"name": g, "children": self.groups[g]})
        return {"name": self.name, "children": kids}

    def finish_paths(self):
        return [f"Levels/{self.name}/Finishes/{f['name']}" for f in self.groups["Finishes"]]

    def spot_paths(self):
        return [f"Levels/{self.name}/Spots/{s['name']}/WeaponUnused" for s in self.groups["Spots"]]

"""The screen around the courses: the money bar, the menu buttons, the row of level
buttons with their live pictures, the weapon selection, the upgrade menus and the screen
components on "UISystem".

    python3 scripts/courses/screen.py data      # writes data/ui/*.json

scene.py includes these files in data/scene.json and adds what goes with them: the main
camera, the sounds, the level navigation, the weapon touch handling and the start-up
(make.py --fresh writes both).

Layout of the 540 x 960 design screen: the money bar on top (0-96), the course between
(96-764, the camera's screen offset centres it there), the menu buttons (764-828) and the
level row (828-960) at the bottom. Windows cover the course, never the bars.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(__file__))
from kit import NAMES, SPACING, KINDS, r4
from type_sizes import SCREEN
from blocks import TEXT, MUTED, GOLD, EDGE, BACKGROUND, ui, stretch, obj, label, face, circle, polygon, box, on_click, guard
from courses import build_levels
# The pages of the upgrade menus, the settings and tutorial windows, the prestige
# screens, the income boost, the offline income window and the save notices are built
# from the same blocks, in their own modules.
import upgrade_pages, presentation, prestige, boost, offline, bulk, notation, save_transfer, statistics

# --- pictures -----------------------------------------------------------------------------

def built_kinds(data):
    """WeaponId -> template name of every kind whose weapon template exists."""
    folder = os.path.join(data, "weapons")
    have = {f[:-5] for f in os.listdir(folder) if f.endswith(".json")} if os.path.isdir(folder) else set()
    return {i: k.replace(" ", "") for i, k in enumerate(KINDS) if k.replace(" ", "") in have}

# Children that are not part of the weapon's look: its reach, a shot's muzzle flash.
NOT_LOOKS = {"Radius", "Flash"}

def template_picture(data, name):
    """The weapon as it stands on a course: its body with every part shown at rest (a
    barrel pointing up, a nozzle...), so each kind's icon has the parts that tell it apart.
    Parts of children that start hidden or inactive, and effects, are left out."""
    t = json.load(open(os.path.join(data, "weapons", name + ".json")))
    def parts(o):
        p = next((c["picture"] for c in o.get("components", [])
                  if c["type"] == "SpriteRenderer" and c.get("visible", True)), [])
        return p if isinstance(p, list) else [p]
    picture = list(parts(t))
    def add_children(o, dx, dy):
        for child in o.get("children", []):
            if child.get("name") in NOT_LOOKS or child.get("active", True) is False:
                continue
            cx, cy = (child.get("position") or [0, 0])[:2]
            for part in parts(child):
                part = dict(part)
                ox, oy = part.get("offset", [0, 0])
                part["offset"] = [r4(ox + dx + cx), r4(oy + dy + cy)]
                picture.append(part)
            add_children(child, dx + cx, dy + cy)
    add_children(t, 0, 0)
    return picture

BASE = [{"shape": "roundedBox", "size": [0.62, 0.62], "cornerRadius": 0.12, "color": "#2b2f36",
         "outlineColor": "#9aa3ad", "outlineWidth": 0.035}]

def icon(*parts):
    return BASE + list(parts)

def core(color):
    return circle(0.4, color, outline="#15181c")

HEXAGON = [(0, 0.2), (0.173, 0.1), (0.173, -0.1), (0, -0.2), (-0.173, -0.1), (-0.173, 0.1)]
# Kinds without a template yet get an icon of their own until theirs exists.
ICONS = {
    4: icon(core("#5a4a12"), polygon(HEXAGON, "#f4c430", "#5a4a12")),
    5: icon(core("#3a3f47"), box(0.12, 0.26, "#15181c", (0, 0.1)), circle(0.16, "#1b1e22")),
    6: icon(core("#1c2b5a"), polygon([(0.04, 0.19), (-0.1, -0.01), (0.02, -0.01)], "#ffe15a"),
            polygon([(-0.02, 0.01), (0.1, 0.01), (-0.04, -0.19)], "#ffe15a")),
    7: icon(core("#4a4f57"), polygon([(-0.14, -0.1), (-0.07, 0.14), (0, -0.1)], "#dfe6f5"),
            polygon([(0, -0.1), (0.07, 0.14), (0.14, -0.1)], "#dfe6f5")),
    8: icon(core("#1f4a1c"), circle(0.2, "#6ee05a", (0, -0.04)), polygon([(0, 0.17), (0.09, -0.01), (-0.09, -0.01)], "#6ee05a")),
    9: icon(core("#3a1650"), polygon([(0, 0.17), (0.162, 0.053), (0.1, -0.138), (-0.1, -0.138), (-0.162, 0.053)],
                                     "#00000000", "#c77dff", 0.03), circle(0.08, "#c77dff")),
    11: icon(core("#2a3340"), circle(0.26, "#00000000", outline="#ff4d5e", width=0.025),
             box(0.3, 0.025, "#ff4d5e"), box(0.025, 0.3, "#ff4d5e")),
    12: icon(core("#123a5a"), circle(0.24, "#4cc9f0", outline="#dff6ff", width=0.025), circle(0.1, "#dff6ff")),
    13: icon(core("#4a3a2a"), box(0.07, 0.24, "#15181c", (-0.05, 0.06)), box(0.07, 0.24, "#15181c", (0.05, 0.06))),
    14: icon(core("#24401c"), {"shape": "circle", "size": [0.2, 0.26], "color": "#5f8f3a", "outlineColor": "#15181c",
                               "outlineWidth": 0.02, "offset": [0, -0.02]}, box(0.08, 0.05, "#c9b458", (0, 0.13))),
    15: icon(core("#3a2a4a"), box(0.22, 0.12, "#9d8cd9", (0, -0.03), corner=0.04), box(0.05, 0.12, "#9d8cd9", (0, 0.08))),
    16: icon(core("#3c4048"), circle(0.08, "#15181c", (0, 0.08)), circle(0.08, "#15181c", (-0.07, -0.04)),
             circle(0.08, "#15181c", (0.07, -0.04))),
    17: icon(core("#1c3a2a"), circle(0.2, "#52e08a", outline="#0c2a18", width=0.02), circle(0.06, "#52e08a", (0, 0.15)),
             circle(0.06, "#52e08a", (0, -0.15)), circle(0.06, "#52e08a", (0.15, 0)), circle(0.06, "#52e08a", (-0.15, 0))),
}

def weapon_sprites(data):
    """One picture per kind: a built kind's own template picture, so the weapon button
    looks the same whether the kind was just chosen or its level came back on screen."""
    built = built_kinds(data)
    return [template_picture(data, built[i]) if i in built else ICONS.get(i, icon(core("#4a4f57")))
            for i in range(len(KINDS))]

LOCK = [{"shape": "roundedBox", "size": [0.7, 0.55], "offset": [0, -0.14], "cornerRadius": 0.1, "color": "#5d6b8a"},
        {"shape": "circle", "size": [0.46, 0.5], "offset": [0, 0.16], "color": "#00000000", "outlineColor": "#5d6b8a",
         "outlineWidth": 0.1},
        {"shape": "circle", "size": [0.13, 0.13], "offset": [0, -0.14], "color": "#22315a"}]
EMPTY_SPOT = [{"shape": "circle", "size": [0.62, 0.62], "color": "#ffffff22", "outlineColor": "#ffffffaa",
               "outlineWidth": 0.05}, box(0.26, 0.06, "#ffffffcc"), box(0.06, 0.26, "#ffffffcc")]
# A marked weapon turns into a coin: tap it again to cash it in.
SELLING = [{"shape": "circle", "size": [0.64, 0.64], "color": GOLD, "outlineColor": "#a8741a", "outlineWidth": 0.05},
           {"shape": "circle", "size": [0.44, 0.44], "color": "#00000000", "outlineColor": "#a8741a",
            "outlineWidth": 0.035},
           box(0.07, 0.26, "#a8741a", corner=0.03), box(0.2, 0.06, "#a8741a", (0, 0.06), corner=0.02),
           box(0.2, 0.06, "#a8741a", (0, -0.06), corner=0.02)]
LEVEL_ICON = [box(0.2, 0.3, "#ffffff", (-0.26, -0.2), corner=0.04), box(0.2, 0.5, "#ffffff", (0, -0.1), corner=0.04),
              box(0.2, 0.7, "#ffffff", (0.26, 0), corner=0.04)]

# --- screen parts -------------------------------------------------------------------------

def hud():
    # The bar reaches above the screen so only its lower corners show round.
    return obj("HUD", position=[0, -24], comps=[ui((540, 120), (0.5, 0)),
                                                {"type": "Panel", "color": "#0e1629f0", "cornerRadius": 24}], children=[
        obj("Money", position=[0, 30], comps=[ui((480, 50), (0.5, 0)), label("$0.00", SCREEN["hudMoney"], GOLD, True, shadowColor="#00000080")]),
        obj("MoneyPerSecond", position=[0, 80], comps=[ui((480, 30), (0.5, 0)), label("$0.00 / sec", SCREEN["hudFigure"], "#9fe0a8")])])

def menu_button(name, x, color, text, menu, picture):
    # Disabled until the course on screen has a kind: the menus open only then.
    return obj(name, position=[x, 0], comps=[ui((252, 54)), {"type": "Button", "enabled": False, "picture": face(color),
                                                             "actions": on_click("UISystem", "OpenUpgradeMenu", menu)}],
               children=[obj("Icon", position=[8, 0], comps=[ui((42, 42), (0, 0.5)), {"type": "Image", "picture": picture}]),
                         obj("Label", position=[56, 0], comps=[ui((186, 50), (0, 0.5)),
                                                               label(text, 21, "#ffffff", True, "left", shadowColor="#00000060")])])

def menu_buttons():
    return obj("MenuButtons", position=[0, -132], comps=[ui((540, 64), (0.5, 1)),
                                                         {"type": "Panel", "color": "#0e1629e6", "cornerRadius": 0,
                                                          "blocksTouches": False}], children=[
        menu_button("WeaponButton", -131, "#3a86ff", "Weapon upgrades", 0, EMPTY_SPOT),
        menu_button("LevelButton", 131, "#2fb866", "Level upgrades", 1, LEVEL_ICON)])

def level_button(i):
    # A new game opens the first level only; prestige opens the others.
    unlocked = i == 0
    return obj(f"Level{i}", position=[46 + 84 * i, 0], comps=[
        ui((74, 114), (0, 0.5), (0.5, 0.5)),
        {"type": "Button", "enabled": unlocked, "picture": face("#2b3a63", EDGE, 0.025, 0.14),
         "actions": on_click("LevelSystem", "ChangeLevel", i),
         "refusedActions": on_click("LevelSystem", "RefusedLevel", i)}], children=[
        obj("Picture", active=unlocked, comps=[stretch(5), {"type": "RenderPicture", "camera": f"Thumbs/Cam{i}",
                                                           "cornerRadius": 8, "refreshEvery": 3}]),
        obj("Lock", active=not unlocked, position=[0, -8], comps=[ui((36, 36)), {"type": "Image", "picture": LOCK}]),
        obj("Number", position=[0, -6], comps=[ui((38, 24), (0.5, 1)), {"type": "Panel", "color": "#0e1629cc",
                                                                       "cornerRadius": 12, "blocksTouches": False}],
            children=[obj("N", comps=[stretch(), label(str(i + 1), 16, TEXT, True)])])])

def level_row():
    outline = obj("Outline", position=[46, 0], comps=[
        ui((82, 122), (0, 0.5), (0.5, 0.5)),
        {"type": "Panel", "color": "#00000000", "outlineColor": GOLD, "outlineWidth": 3, "cornerRadius": 14,
         "blocksTouches": False}])
    return obj("LevelRow", comps=[ui((540, 132), (0.5, 1)), {"type": "Panel", "color": "#0b1122f5", "cornerRadius": 0},
                                  {"type": "ScrollView", "axis": "horizontal", "content": "LevelRow/Content"}],
               children=[obj("Content", comps=[stretch()], children=[level_button(i) for i in range(len(NAMES))] + [outline])])

def thumbs():
    """The cameras of the live level pictures, one over each course."""
    return obj("Thumbs", children=[obj(f"Cam{i}", position=[SPACING * i, 0.1, -10], comps=[
        {"type": "Camera", "orthographicSize": 8.7, "background": BACKGROUND}]) for i in range(len(NAMES))])

def kind_button(i, sprites):
    offered = i == 0  # what a new game offers; the selection rewrites every button when it starts
    return obj(f"Kind{i}", position=[-158 + 158 * (i % 3), 88 + 78 * (i // 3)], comps=[
        ui((150, 72), (0.5, 0)),
        {"type": "Button", "enabled": offered, "picture": face("#30457a", EDGE, 0.04, 0.22),
         "actions": on_click("UISystem", "SelectWeapon", i),
         "refusedActions": on_click("UISystem", "RefusedWeapon", i)}], children=[
        obj("WeaponImage", position=[0, 5], comps=[ui((40, 40), (0.5, 0)),
                                                   {"type": "Image", "picture": sprites[i] if offered else LOCK}]),
        obj("WeaponText", position=[0, -4], comps=[ui((142, 24), (0.5, 1)), label(KINDS[i] if offered else "?", 17, TEXT, True)])])

def weapon_selection(sprites):
    # Below the gear and the boost button, its buttons above the debug strip (from 721):
    # it covers none of them.
    return obj("WeaponSelection", position=[0, 164], comps=[
        ui((504, 566), (0.5, 0)),
        {"type": "Panel", "color": "#22315af2", "outlineColor": EDGE, "outlineWidth": 3, "cornerRadius": 22}],
        # No guard: a course without a kind shows the selection, and the HUD and the level
        # row stay live beside it (after a reset, every course shows it).
        children=[
        obj("Title", position=[0, 8], comps=[ui((460, 46), (0.5, 0)), label("Choose a weapon", 31, TEXT, True)]),
        obj("Hint", position=[0, 50], comps=[ui((460, 30), (0.5, 0)), label("Balls start to fall once the level has one", 18, MUTED)])]
        + [kind_button(i, sprites) for i in range(len(KINDS))])

def purchase_highlight():
    """The pulsing ring on the cheapest thing the player can afford; it takes no touches."""
    return obj("PurchaseHighlight", comps=[stretch(), {
        "type": "PurchaseHighlight", "moneySystem": "MoneySystem", "weaponSystem": "WeaponSystem",
        "levelSystem": "LevelSystem", "UISystem": "UISystem", "weaponMenuButton": "MenuButtons/WeaponButton",
        "levelMenuButton": "MenuButtons/LevelButton", "period": 1.2, "spotRingSize": 1.1, "color": GOLD}])

def lock_note():
    """"Unlocks with prestige" over a tapped locked kind or course; it takes no touches."""
    # The same object carries the red shake over a buy button the player cannot pay for.
    return obj("LockNote", comps=[stretch(), {"type": "TapRefusal", "flashTime": 0.4, "shake": 8},
                                  {"type": "LockNote", "lifetime": 1.6, "fadeTime": 0.5, "fontSize": 21,
                                   "outline": GOLD}])

def close_button(menu):
    cross = [face("#2b3a63", EDGE, 0.05, 0.3), box(0.5, 0.1, TEXT, rotation=45, corner=0.04),
             box(0.5, 0.1, TEXT, rotation=-45, corner=0.04)]
    # Its menu's own button action: the menu closes with the same whoosh.
    return obj("Close", position=[-12, 12], comps=[ui((46, 46), (1, 0)), {
        "type": "Button", "picture": cross, "actions": on_click("UISystem", "OpenUpgradeMenu", menu)}])

def weapon_page(i, sprites):
    return upgrade_pages.weapon_page(i, sprites[i])

def level_page(i):
    return upgrade_pages.level_page(i, LEVEL_ICON)

def menu(name, index, pages, owner):
    return obj(name, active=False, position=[0, -206], comps=[
        ui((504, 600), (0.5, 1)),
        {"type": "Panel", "color": "#22315af8", "outlineColor": EDGE, "outlineWidth": 3, "cornerRadius": 22}],
        # The menu buttons below stay live: pressing one again closes its menu.
        children=guard((18, 154), (504, 600), [(764, 828)]) + [
            obj("Pages", comps=[stretch()], children=pages), close_button(index), bulk.bulk_choice(owner)])

def upgrade_menus(sprites):
    return obj("UpgradeMenus", children=[
        menu("WeaponMenu", 0, [weapon_page(i, sprites) for i in range(len(KINDS))], "WeaponUpgrades"),
        menu("LevelMenu", 1, [level_page(i) for i in range(len(NAMES))], "LevelUpgrades")])

def ui_system(sprites, finishes):
    n = range(len(KINDS))
    return obj("UISystem", comps=[
        {"type": "InteractBalls", "cam": "Camera"},
        {"type": "UpgradeSystem", "soundSystem": "SoundSystem",
         "upgradeMenus": ["UpgradeMenus/WeaponMenu", "UpgradeMenus/LevelMenu"],
         "weaponUpgradeTabs": [f"UpgradeMenus/WeaponMenu/Pages/Kind{i}" for i in n],
         "levelUpgradeTabs": [f"UpgradeMenus/LevelMenu/Pages/Level{i}" for i in range(len(NAMES))],
         "menuButtons": ["MenuButtons/WeaponButton", "MenuButtons/LevelButton"]},
        presentation.settings_component(), offline.offline_income(), presentation.tutorial_component(),
        {"type": "WindowKeys"}, {"type": "CourseKeys", "levelSystem": "LevelSystem"}, notation.notation_component(),
        save_transfer.component(), statistics.component(),
        dict({"type": "LevelUpgrades"}, **upgrade_pages.level_upgrades_fields(finishes), **bulk.bulk_fields("LevelMenu")),
        dict({"type": "WeaponUpgrades"}, **upgrade_pages.weapon_upgrades_fields(), **bulk.bulk_fields("WeaponMenu")),
        prestige.prestige_system(), prestige.prestige_upgrades(), boost.ad_double(),
        {"type": "WeaponSelection", "weaponSelectionButtons": [f"WeaponSelection/Kind{i}" for i in n],
         "weaponSelectionScreen": "WeaponSelection", "weaponSystem": "WeaponSystem", "soundSystem": "SoundSystem",
         "lockNote": "LockNote", "weaponLock": LOCK, "weaponSprites": sprites},
        {"type": "ButtonGraphics", "buttonWeaponImage": "MenuButtons/WeaponButton/Icon", "weaponSpot": EMPTY_SPOT,
         "weaponSprites": sprites}])

def parts(data, finishes):
    sprites = weapon_sprites(data)
    return {"Thumbs": thumbs(), "UISystem": ui_system(sprites, finishes), "HUD": hud(), "MenuButtons": menu_buttons(),
            "LevelRow": level_row(), "WeaponSelection": weapon_selection(sprites), "UpgradeMenus": upgrade_menus(sprites),
            "PurchaseHighlight": purchase_highlight(), "LockNote": lock_note(),
            **prestige.parts(), **boost.parts(), **offline.parts(), **statistics.parts()}

def write(data, finishes=None):
    """`finishes`: the paths of every finish of every course (built here when not given)."""
    if finishes is None:
        finishes = [p for l in build_levels() for p in l.finish_paths()]
    os.makedirs(os.path.join(data, "ui"), exist_ok=True)
    for name, o in parts(data, finishes).items():
        with open(os.path.join(data, "ui", name + ".json"), "w") as f:
            json.dump(o, f, indent=1)
            f.write("\n")

# --- what the scene adds around them --------------------------------------------------------

def include(name):
    return {"include": f"ui/{name}.json"}

def camera():
    # 12.1 shows a course from its labels to its floor between the bars, and no neighbour.
    return obj("Camera", position=[0, 0, -10], comps=[{"type": "Camera", "orthographicSize": 12.1, "viewport": [540, 960],
                                                      "screenOffset": [0, -45], "background": BACKGROUND}])

def sound_system():
    sources = [("BallPop", "ballPop", 0.45), ("Coin", "coin", 0.8), ("WeaponSet", "weaponSet", 0.8),
               ("Click", "click", 0.7), ("Whoosh", "whoosh", 0.7)]
    return obj("SoundSystem", comps=[dict({"type": "SoundSystem"}, **{clip: f"SoundSystem/{n}" for n, clip, _ in sources})],
               children=[obj(n, comps=[{"type": "AudioSource", "clip": clip, "volume": v}]) for n, clip, v in sources])

def level_system():
    return obj("LevelSystem", comps=[{
        "type": "LevelSystem", "cam": "Camera", "selectionOutline": "LevelRow/Content/Outline",
        "weaponSystem": "WeaponSystem", "UISystem": "UISystem", "soundSystem": "SoundSystem", "lockNote": "LockNote",
        "levelButtons": [f"LevelRow/Content/Level{i}" for i in range(len(NAMES))],
        "levels": [f"Levels/{n}" for n in NAMES]}])

def interact_weapons():
    return {"type": "InteractWeapons", "cam": "Camera", "moneySystem": "MoneySystem", "UISystem": "UISystem",
            "soundSystem": "SoundSystem", "weaponSelling": SELLING,
            "spotFeedback": "SpotFeedback", "scoreFeedback": "ScoreFeedback"}

def auto_save():
    """Last in the scene: when it is created every other object exists."""
    return obj("AutoSave", comps=[dict({"type": "AutoSave", "ballSystem": "BallSystem", "levelSystem": "LevelSystem",
                                        "moneySystem": "MoneySystem", "UISystem": "UISystem",
                                        "weaponSystem": "WeaponSystem"}, **offline.save_notices())])

# Drawn in this order, later on top.
ON_TOP = ["HUD", "MenuButtons", "LevelRow", "WeaponSelection", "UpgradeMenus", "PurchaseHighlight", "LockNote"]

if __name__ == "__main__":
    write(sys.argv[1])

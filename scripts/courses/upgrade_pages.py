"""The pages of the two upgrade menus: per weapon kind and per level three cards (title,
what the track does, a segmented progress bar, and a buy button showing the price), the
kind's damage total and estimated DPS; and the controls WeaponUpgrades and LevelUpgrades
on "UISystem" are bound to.

screen.py places the pages in the menus and adds `weapon_upgrades_fields` and
`level_upgrades_fields` to the two components.
"""
from type_sizes import SCREEN
from kit import NAMES, KINDS, CATALOGUE
from blocks import TEXT, MUTED, GOLD, EDGE, ui as _ui, label as _label, obj as _obj

CARD, BAR_BACK = "#1a2647", "#0b1122"
WEAPON_MENU, LEVEL_MENU = "UpgradeMenus/WeaponMenu/Pages", "UpgradeMenus/LevelMenu/Pages"

# Every card's title, text, bar segments (one per level) and first price come from the
# catalogue's tracks, by WeaponId; the level pages' from its level tracks.
WEAPON_TRACKS = [k["tracks"] for k in CATALOGUE["kinds"]]
LEVEL_TRACKS = CATALOGUE["levelTracks"]

BUY_FACE = [{"shape": "roundedBox", "size": [1, 1], "cornerRadius": 0.22, "color": "#2fb866",
             "outlineColor": "#00000040", "outlineWidth": 0.05}]

def card(n, title, text, max_level, price, owner, target):
    """One track: `owner` is the component its button calls, `target` the id it passes.
    The description label is "Text"; the price is the button's child "Cost"."""
    return _obj(f"Track{n}", position=[0, 170 + 140 * (n - 1)], comps=[
        _ui((472, 130), (0.5, 0)),
        {"type": "Panel", "color": CARD, "outlineColor": EDGE, "outlineWidth": 2, "cornerRadius": 14,
         "blocksTouches": False}], children=[
        _obj("Title", position=[16, 10], comps=[_ui((300, 30), (0, 0)), _label(title, 20, TEXT, True, "left")]),
        _obj("Text", position=[16, 42], comps=[_ui((314, 40), (0, 0)), _label(text, SCREEN["detail"], MUTED, False, "left")]),
        _obj("Bar", position=[16, 96], comps=[_ui((300, 18), (0, 0)), {
            "type": "ProgressBar", "segments": max_level, "backgroundColor": BAR_BACK, "fillColor": "#59d97a",
            "outlineColor": EDGE, "cornerRadius": 5}]),
        _obj("Buy", position=[-14, 0], comps=[_ui((124, 96), (1, 0.5)), {
            "type": "Button", "enabled": n != 3, "picture": BUY_FACE,
            "actions": [{"target": "UISystem", "component": owner, "action": f"BuyUpgrade{n}", "value": target}]}],
            children=[
                _obj("Caption", position=[0, 12], comps=[_ui((112, 30), (0.5, 0)), _label("Buy", 19, "#ffffff", True)]),
                _obj("Cost", position=[0, -12], comps=[_ui((112, 36), (0.5, 1)),
                                                       _label(str(price), SCREEN["price"], GOLD, True, shadowColor="#00000080")])])])

def weapon_page(i, sprite):
    tracks = [card(n + 1, t["title"], t["text"], t["maxLevel"], t["basePrice"], "WeaponUpgrades", i)
              for n, t in enumerate(WEAPON_TRACKS[i])]
    return _obj(f"Kind{i}", active=False, comps=[{"type": "UiRect", "stretch": True}], children=[
        _obj("Icon", position=[0, 14], comps=[_ui((56, 56), (0.5, 0)), {"type": "Image", "picture": sprite}]),
        _obj("Title", position=[0, 72], comps=[_ui((440, 40), (0.5, 0)), _label(KINDS[i] + " upgrades", 27, TEXT, True)]),
        _obj("Damage", position=[0, 112], comps=[_ui((440, 24), (0.5, 0)), _label("Total damage dealt: 0", 17, MUTED)]),
        _obj("DPS", position=[0, 138], comps=[_ui((440, 24), (0.5, 0)), _label("Estimated DPS: 0.00", 17, GOLD)])]
        + tracks)

# The level objects keep their scene names (the game looks them up by name); the page
# spells a name right where the scene's spelling is off.
SPELLED_FOR_THE_PLAYER = {"Choise": "Choice"}

def course_name(i):
    name = NAMES[i][len("Level"):]
    return SPELLED_FOR_THE_PLAYER.get(name, name)

def level_page(i, picture):
    tracks = [card(n + 1, t["title"], t["text"], t["maxLevel"], t["basePrice"], "LevelUpgrades", i)
              for n, t in enumerate(LEVEL_TRACKS)]
    return _obj(f"Level{i}", active=False, comps=[{"type": "UiRect", "stretch": True}], children=[
        _obj("Icon", position=[0, 14], comps=[_ui((56, 56), (0.5, 0)), {"type": "Image", "picture": picture,
                                                                          "color": "#2fb866"}]),
        _obj("Title", position=[0, 72], comps=[_ui((440, 40), (0.5, 0)), _label(f"Level {i + 1} upgrades", 27, TEXT, True)]),
        _obj("Course", position=[0, 112], comps=[_ui((440, 24), (0.5, 0)), _label(course_name(i), 17, MUTED)])]
        + tracks)

def _track_refs(menu, page, count):
    refs = {}
    for n in (1, 2, 3):
        base = [f"{menu}/{page}{i}/Track{n}" for i in range(count)]
        refs[f"upgrade{n}Buttons"] = [p + "/Buy" for p in base]
        refs[f"upgrade{n}Sliders"] = [p + "/Bar" for p in base]
        refs[f"upgrade{n}Costs"] = [p + "/Buy/Cost" for p in base]
    return refs

def weapon_upgrades_fields():
    f = {"moneySystem": "MoneySystem", "soundSystem": "SoundSystem"}
    f.update(_track_refs(WEAPON_MENU, "Kind", len(KINDS)))
    f["weaponDamageTexts"] = [f"{WEAPON_MENU}/Kind{i}/Damage" for i in range(len(KINDS))]
    f["weaponDPSTexts"] = [f"{WEAPON_MENU}/Kind{i}/DPS" for i in range(len(KINDS))]
    return f

def level_upgrades_fields(finishes):
    f = {"ballSystem": "BallSystem", "moneySystem": "MoneySystem", "soundSystem": "SoundSystem"}
    f.update(_track_refs(LEVEL_MENU, "Level", len(NAMES)))
    for n in (1, 2, 3):
        f[f"upgrade{n}Descriptions"] = [f"{LEVEL_MENU}/Level{i}/Track{n}/Text" for i in range(len(NAMES))]
    f["finishes"] = finishes
    return f

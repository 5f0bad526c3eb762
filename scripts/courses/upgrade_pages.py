"""The pages of the two upgrade menus: per weapon kind and per level three cards (title,
what the track does, a segmented progress bar, and a buy button showing the price), the
kind's damage total and estimated DPS; and the controls WeaponUpgrades and LevelUpgrades
on "UISystem" are bound to.

screen.py places the pages in the menus and adds `weapon_upgrades_fields` and
`level_upgrades_fields` to the two components.
"""
from type_sizes import SCREEN
from kit import NAMES, KINDS

TEXT, MUTED, GOLD, EDGE = "#f5f3ea", "#9fb0d0", "#ffc94a", "#3a5490"
CARD, BAR_BACK = "#1a2647", "#0b1122"
WEAPON_MENU, LEVEL_MENU = "UpgradeMenus/WeaponMenu/Pages", "UpgradeMenus/LevelMenu/Pages"

# Highest level of each track, by WeaponId; the game holds the same table (the bars
# get one segment per level).
WEAPON_MAX_LEVELS = [(10, 10, 3), (16, 5, 5), (8, 10, 12), (10, 10, 5), (8, 7, 6), (6, 10, 17), (10, 10, 10),
                     (5, 4, 5), (8, 12, 5), (8, 6, 5), (16, 5, 5), (11, 11, 6), (8, 4, 6), (16, 7, 4),
                     (14, 5, 5), (10, 10, 10), (6, 5, 5), (5, 4, 5)]
LEVEL_MAX_LEVELS = (19, 16, 18)

# What each track of a kind does, by WeaponId: (title, what one level brings).
WEAPON_TRACKS = [
    [("Beam power", "+0.5 damage rate per beam"), ("Range", "+0.1 reach"), ("Targets", "One more beam at a time")],
    [("Gas strength", "+0.5 damage rate"), ("Range", "+0.1 reach of the cloud"),
     ("Corrosion", "Hurts shrunken balls harder")],
    [("Damage", "+1 hit point per bullet"), ("Range", "+0.1 reach"), ("Reload", "0.05 s less between shots")],
    [("Flame heat", "+0.8 damage rate"), ("Range", "+0.1 reach and a longer flame"), ("Flame width", "+0.1 wider flame")],
    [("Sting", "+0.5 damage rate per bee"), ("Breeding", "A new bee 0.5 s sooner"), ("Bee life", "Bees live 0.5 s longer")],
    [("Damage", "+2 hit points per shell"), ("Range", "+0.2 reach"), ("Reload", "0.1 s less between shots")],
    [("Damage", "+0.7 hit points per bolt"), ("Range", "+0.1 reach"), ("Recharge", "0.05 s less between bolts")],
    [("Damage", "+0.5 hit points per spike"), ("Spikes", "2 more spikes per volley"),
     ("Reload", "0.2 s less between volleys")],
    [("Venom", "+1 poison damage"), ("Lasting poison", "Poison lasts 0.5 s longer"),
     ("Virulence", "Poison hurts shrunken balls harder")],
    [("Damage", "+0.5 damage rate"), ("Pentagram time", "Pentagrams last 0.5 s longer"),
     ("Pentagram size", "+0.1 reach of a pentagram")],
    [("Sharpness", "+0.5 damage rate"), ("Range", "+0.1 reach and a bigger blade"),
     ("Grinding", "Hurts shrunken balls harder")],
    [("Damage", "+1 hit point per shot"), ("Reload", "0.2 s less between shots"),
     ("Critical hits", "+5% chance of a critical hit")],
    [("Damage", "+0.5 hit points per shock"), ("Recharge", "0.1 s less between shocks"), ("Range", "+0.2 reach")],
    [("Damage", "+0.2 hit points per pellet"), ("Reload", "0.2 s less between shots"),
     ("Pellets", "One more pellet per shot")],
    [("Damage", "+1 hit point per blast"), ("Reload", "0.5 s less between throws"), ("Blast radius", "+0.1 reach of a blast")],
    [("Pressure", "+0.7 damage rate"), ("Boost", "Hurts shrunken balls harder"), ("Pump time", "Pumps 0.5 s longer")],
    [("Damage", "+0.1 hit points per bullet"), ("Range", "+0.2 reach"), ("Spin", "0.02 s less between bullets")],
    [("Infection", "+0.5 infection damage"), ("Virulence", "Hurts shrunken balls harder"),
     ("Incubation", "Infections last 1 s longer")],
]
assert len(WEAPON_TRACKS) == len(KINDS) == len(WEAPON_MAX_LEVELS)

LEVEL_TITLES = ("Base ball cost", "Time between ball drops", "Increase finish value")
# What a new game shows; the game rewrites them from the levels.
LEVEL_DESCRIPTIONS = ("Base ball cost: (1 -> 2)", "Time between ball drops: (10s -> 9.5s)",
                      "Increase finish value: (1x -> 1.5x)")
# The first prices, as a reset shows them.
WEAPON_BASE_PRICES = [(5, 10, 1000), (10, 20, 100), (8, 10, 4), (8, 10, 15), (10, 20, 30), (30, 10, 2), (8, 8, 8),
                      (5, 50, 20), (10, 4, 10), (5, 20, 30), (10, 20, 100), (10, 10, 30), (8, 100, 40), (7, 15, 70),
                      (15, 100, 100), (10, 10, 10), (10, 40, 40), (5, 50, 20)]
LEVEL_BASE_PRICES = (5, 8, 15)

def _ui(size, anchor=(0.5, 0.5), pivot=None):
    return {"type": "UiRect", "size": list(size), "anchor": list(anchor), "pivot": list(pivot or anchor)}

def _label(text, size, color=TEXT, bold=False, align="center", **more):
    l = {"type": "TextLabel", "text": text, "fontSize": size, "color": color, "bold": bold, "align": align,
         "verticalAlign": "middle"}
    l.update(more)
    return l

def _obj(name, comps=None, children=None, **fields):
    o = {"name": name}
    o.update(fields)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o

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
    tracks = [card(n + 1, t, d, WEAPON_MAX_LEVELS[i][n], WEAPON_BASE_PRICES[i][n], "WeaponUpgrades", i)
              for n, (t, d) in enumerate(WEAPON_TRACKS[i])]
    return _obj(f"Kind{i}", active=False, comps=[{"type": "UiRect", "stretch": True}], children=[
        _obj("Icon", position=[0, 14], comps=[_ui((56, 56), (0.5, 0)), {"type": "Image", "picture": sprite}]),
        _obj("Title", position=[0, 72], comps=[_ui((440, 40), (0.5, 0)), _label(KINDS[i] + " upgrades", 27, TEXT, True)]),
        _obj("Damage", position=[0, 112], comps=[_ui((440, 24), (0.5, 0)), _label("Total damage dealt: 0", 17, MUTED)]),
        _obj("DPS", position=[0, 138], comps=[_ui((440, 24), (0.5, 0)), _label("Estimated DPS: 0.00", 17, GOLD)])]
        + tracks)

def level_page(i, picture):
    tracks = [card(n + 1, LEVEL_TITLES[n], LEVEL_DESCRIPTIONS[n], LEVEL_MAX_LEVELS[n], LEVEL_BASE_PRICES[n],
                   "LevelUpgrades", i) for n in range(3)]
    return _obj(f"Level{i}", active=False, comps=[{"type": "UiRect", "stretch": True}], children=[
        _obj("Icon", position=[0, 14], comps=[_ui((56, 56), (0.5, 0)), {"type": "Image", "picture": picture,
                                                                          "color": "#2fb866"}]),
        _obj("Title", position=[0, 72], comps=[_ui((440, 40), (0.5, 0)), _label(f"Level {i + 1} upgrades", 27, TEXT, True)]),
        _obj("Course", position=[0, 112], comps=[_ui((440, 24), (0.5, 0)), _label(NAMES[i][len("Level"):], 17, MUTED)])]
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

"""The prestige screens: the prestige button and the points counter in the money bar,
the confirmation window, the prestige upgrade window, the debug tools, and the prestige
components on "UISystem". screen.py writes them beside the other screen parts:

    data/ui/PrestigeBar.json       the button ("+N") and the points counter, in the top bar
    data/ui/PrestigeWindow.json    what a reset keeps and takes, the gain, the doubled gain
    data/ui/PrestigeShop.json      the seven upgrade cards
    data/ui/DebugTools.json        two test buttons, hidden unless started with --debug-tools

Both windows cover the course (96-764 of the 540 x 960 design screen), never the bars.
"""
from type_sizes import SCREEN
from kit import NAMES, CATALOGUE
from blocks import EDGE, GOLD, MUTED, TEXT, box, face, guard, label, obj, polygon, stretch, ui

def on_click(target, action, value=None):
    a = {"target": target, "action": action}
    if value is not None:
        a["value"] = value
    return [a]

PURPLE, PURPLE_EDGE = "#8a4dff", "#d6c2ff"
GREEN, RED = "#2fb866", "#ff6b6b"

STAR = [polygon([(0.0, 0.48), (0.113, 0.156), (0.457, 0.148), (0.183, -0.06), (0.282, -0.388), (0.0, -0.194),
                 (-0.282, -0.388), (-0.183, -0.06), (-0.457, 0.148), (-0.113, 0.156)], "#ffd86b", "#a8741a", 0.04)]
VIDEO = [box(0.62, 0.46, "#ffffff", (-0.08, 0), corner=0.08),
         polygon([(0.22, 0.0), (0.46, 0.2), (0.46, -0.2)], "#ffffff"),
         polygon([(-0.2, 0.12), (0.02, 0.0), (-0.2, -0.12)], "#b07a12")]

# Upgrade cards in upgrade order, from the catalogue's prestige table: the card's heading;
# the line below it is the effect of the next level, which the game writes (upgrade 1's
# line is fixed there); the bar has one segment per level.
CARDS = [(u["heading"], u["text"]) for u in CATALOGUE["prestigeUpgrades"]]
MAX_LEVELS = [u["maxLevel"] for u in CATALOGUE["prestigeUpgrades"]]

# --- the top bar ----------------------------------------------------------------------------

def prestige_bar():
    """The prestige button on the right of the money bar and the points counter on its
    left; the counter opens the upgrade window."""
    button = obj("PrestigeButton", position=[-10, 12], comps=[
        ui((112, 70), (1, 0)),
        {"type": "Button", "picture": face(PURPLE, PURPLE_EDGE, 0.04, 0.25),
         "actions": on_click("UISystem", "PressPrestige", None)}], children=[
        obj("Caption", position=[0, 6], comps=[ui((108, 24), (0.5, 0)), label("Prestige", 16, "#ffffff", True)]),
        obj("Gain", position=[0, -8], comps=[ui((100, 32), (0.5, 1)),
                                             label("+0", SCREEN["hudFigure"], GOLD, True, shadowColor="#00000080")])])
    # Wide enough for the longest points figure ("999.99T") at the smallest readable size.
    counter = obj("PointsButton", position=[10, 12], comps=[
        ui((130, 70), (0, 0)),
        {"type": "Button", "picture": face("#2b3a63", EDGE, 0.04, 0.25),
         "actions": on_click("UISystem", "OpenPrestigeUpgrades", None)}], children=[
        obj("Star", position=[8, 0], comps=[ui((30, 30), (0, 0.5)), {"type": "Image", "picture": STAR}]),
        obj("Points", position=[43, -10], comps=[ui((82, 30), (0, 0.5)), label("0", SCREEN["hudFigure"], GOLD, True, "left")]),
        obj("Caption", position=[43, 14], comps=[ui((82, 20), (0, 0.5)), label("Points", SCREEN["detail"], MUTED, False, "left")])])
    return obj("PrestigeBar", comps=[ui((540, 96), (0.5, 0))], children=[button, counter])

# --- the confirmation window ----------------------------------------------------------------

def close_cross(target, action):
    cross = [face("#2b3a63", EDGE, 0.05, 0.3), box(0.5, 0.1, TEXT, rotation=45, corner=0.04),
             box(0.5, 0.1, TEXT, rotation=-45, corner=0.04)]
    return obj("Close", position=[-12, 12], comps=[ui((46, 46), (1, 0)), {
        "type": "Button", "picture": cross, "actions": on_click(target, action, None)}])

def column(name, x, heading, color, lines):
    return obj(name, position=[x, 136], comps=[
        ui((236, 124), (0.5, 0)),
        {"type": "Panel", "color": "#18244af0", "outlineColor": color, "outlineWidth": 2, "cornerRadius": 14,
         "blocksTouches": False}], children=[
        obj("Heading", position=[0, 8], comps=[ui((210, 28), (0.5, 0)), label(heading, 19, color, True)])] + [
        obj(f"Line{i}", position=[0, 40 + 26 * i], comps=[ui((230, 24), (0.5, 0)), label(t, SCREEN["detail"], TEXT)])
        for i, t in enumerate(lines)])

def choice(name, y, color, edge, action, icon, caption):
    return obj(name, position=[0, y], comps=[
        ui((440, 76), (0.5, 0)),
        {"type": "Button", "picture": face(color, edge, 0.03, 0.22), "actions": on_click("UISystem", action, None)}],
        children=[
            obj("Icon", position=[18, 0], comps=[ui((44, 44), (0, 0.5)), {"type": "Image", "picture": icon}]),
            obj("Gain", position=[0, 8], comps=[ui((300, 36), (0.5, 0)),
                                                label("Get 0", 27, "#ffffff", True, shadowColor="#00000070")]),
            obj("Caption", position=[0, -6], comps=[ui((340, 24), (0.5, 1)), label(caption, SCREEN["detail"], "#ffffffd0")])])

def prestige_window():
    return obj("PrestigeWindow", active=False, position=[0, 112], comps=[
        ui((504, 624), (0.5, 0)),
        {"type": "Panel", "color": "#22315af8", "outlineColor": PURPLE_EDGE, "outlineWidth": 3, "cornerRadius": 22}],
        children=guard((18, 112), (504, 624)) + [
            obj("Title", position=[0, 18], comps=[ui((400, 44), (0.5, 0)), label("Prestige", 31, TEXT, True)]),
            obj("Hint", position=[0, 62], comps=[ui((460, 26), (0.5, 0)),
                                                 label("End this run for prestige points", 18, MUTED)]),
            obj("Boost", position=[0, 96], comps=[ui((460, 28), (0.5, 0)),
                                                  label("Prestige ball value boost: 100.0%", 18, GOLD, True)]),
            column("Keep", -122, "You keep", GREEN, ["Points and their upgrades", "The ball value boost",
                                                     "Levels and weapons opened"]),
            column("Lose", 122, "You lose", RED, ["Money and level incomes", "Weapons and their kinds",
                                                  "Weapon and level upgrades"]),
            obj("MoneyLeft", position=[0, 272], comps=[ui((470, 28), (0.5, 0)),
                                                       label("Money until next prestige point: 1.00K", 17, TEXT)]),
            choice("Normal", 312, "#6a3fd0", PURPLE_EDGE, "PressPrestigeNormal", STAR, "prestige points"),
            choice("Double", 400, "#c98a14", "#ffe3a0", "PressPrestigeDouble", VIDEO,
                   "twice the points for watching a video"),
            obj("Upgrades", position=[0, 500], comps=[
                ui((300, 54), (0.5, 0)),
                {"type": "Button", "picture": face("#2b3a63", EDGE, 0.04, 0.3),
                 "actions": on_click("UISystem", "OpenPrestigeUpgrades", None)}], children=[
                obj("Icon", position=[16, 0], comps=[ui((30, 30), (0, 0.5)), {"type": "Image", "picture": STAR}]),
                obj("Label", position=[12, 0], comps=[ui((240, 40)), label("Prestige upgrades", 20, TEXT, True)])]),
            obj("Note", position=[0, 566], comps=[ui((460, 24), (0.5, 0)),
                                                  label("One point for every 1000 earned in a run", SCREEN["detail"], MUTED)]),
            close_cross("UISystem", "ClosePrestige")])

# --- the upgrade window ---------------------------------------------------------------------

def card(i):
    heading, fixed = CARDS[i]
    return obj(f"Upgrade{i + 1}", position=[0, 90 + 80 * i], comps=[
        ui((480, 76), (0.5, 0)),
        {"type": "Panel", "color": "#18244af0", "outlineColor": EDGE, "outlineWidth": 2, "cornerRadius": 14,
         "blocksTouches": False}], children=[
        obj("Title", position=[14, 6], comps=[ui((310, 24), (0, 0)), label(heading, 18, TEXT, True, "left")]),
        # Room for the longest description at the smallest readable size; the price beside
        # it shrinks into its own box, clear of the star.
        obj("Description", position=[14, 30], comps=[ui((344, 20), (0, 0)), label(fixed, SCREEN["detail"], MUTED, False, "left")]),
        obj("Progress", position=[14, 54], comps=[ui((310, 12), (0, 0)), {
            "type": "ProgressBar", "fillColor": PURPLE, "backgroundColor": "#0b1122", "cornerRadius": 5,
            "segments": MAX_LEVELS[i]}]),
        obj("Buy", position=[-10, 0], comps=[
            ui((108, 56), (1, 0.5)),
            {"type": "Button", "enabled": False, "picture": face("#6a3fd0", PURPLE_EDGE, 0.04, 0.3),
             "actions": on_click("UISystem", "BuyPrestigeUpgrade", i + 1),
             "refusedActions": on_click("UISystem", "RefusedPrestigeUpgrade", i + 1)}], children=[
            obj("Star", position=[8, 0], comps=[ui((22, 22), (0, 0.5)), {"type": "Image", "picture": STAR}]),
            obj("BuyButtonText", position=[34, 0], comps=[ui((70, 40), (0, 0.5)),
                                                          label("1", 20, "#ffffff", True)])])])

def prestige_shop():
    return obj("PrestigeShop", active=False, position=[0, 104], comps=[
        ui((504, 652), (0.5, 0)),
        {"type": "Panel", "color": "#22315af8", "outlineColor": PURPLE_EDGE, "outlineWidth": 3, "cornerRadius": 22}],
        children=guard((18, 104), (504, 652)) + [
            obj("Title", position=[0, 12], comps=[ui((400, 40), (0.5, 0)), label("Prestige upgrades", 28, TEXT, True)]),
            obj("Points", position=[0, 52], comps=[ui((300, 30), (0.5, 0))], children=[
                obj("Star", position=[60, 0], comps=[ui((26, 26), (0, 0.5)), {"type": "Image", "picture": STAR}]),
                obj("Value", position=[92, 0], comps=[ui((200, 30), (0, 0.5)), label("0", 22, GOLD, True, "left")])]),
            close_cross("UISystem", "ClosePrestigeUpgrades")] + [card(i) for i in range(7)])

# --- debug tools ----------------------------------------------------------------------------

def debug_button(name, x, width, text, color):
    return obj(name, position=[x, 0], comps=[
        ui((width, 34), (0, 0.5), (0, 0.5)),
        {"type": "Button", "picture": face(color, "#00000060", 0.05, 0.3),
         "actions": on_click("DebugTools", name, None)}], children=[
        obj("Label", comps=[stretch(), label(text, 15, "#ffffff", True)])])

def debug_tools():
    """Hidden: the window game shows it with --debug-tools. A strip at the bottom right
    of the course (721-765), under the last controls of the weapon selection and the
    upgrade menus (to 717) and above the menu buttons (from 769), so it covers none of them."""
    return obj("DebugTools", active=False, position=[-6, 721], comps=[
        ui((292, 44), (1, 0)),
        {"type": "Panel", "color": "#000000c0", "outlineColor": "#ff9f1c", "outlineWidth": 2, "cornerRadius": 12},
        {"type": "TempStuff", "moneySystem": "MoneySystem", "UISystem": "UISystem"}], children=[
        obj("Title", position=[8, 0], comps=[ui((46, 20), (0, 0.5), (0, 0.5)), label("Debug", 13, "#ff9f1c", True)]),
        debug_button("DoubleMoney", 58, 116, "Money +30T", "#2f7de1"),
        debug_button("DeleteSave", 180, 106, "Delete save", "#d03b3b")])

# --- the components on "UISystem" and the ad object -------------------------------------------

SHOP = "PrestigeShop/Upgrade"

def prestige_system():
    return {"type": "PrestigeSystem", "adSystem": "AdSystem", "ballSystem": "BallSystem", "levelSystem": "LevelSystem",
            "moneySystem": "MoneySystem", "weaponSystem": "WeaponSystem", "soundSystem": "SoundSystem",
            "prestigeConfirmation": "PrestigeWindow",
            "prestigeUpgradeButtons": [f"{SHOP}{i + 1}/Buy" for i in range(7)],
            "bottomPrestigeCounter": "PrestigeBar/PointsButton/Points",
            "currentPrestigePointsText": "PrestigeShop/Points/Value",
            "prestigeButtonText": "PrestigeBar/PrestigeButton/Gain",
            "prestigeNormalText": "PrestigeWindow/Normal/Gain", "prestigeDoubleText": "PrestigeWindow/Double/Gain",
            "moneyLeftText": "PrestigeWindow/MoneyLeft", "prestigeValueBoostText": "PrestigeWindow/Boost",
            "pointNoteText": "PrestigeWindow/Note"}

def prestige_upgrades():
    row = range(len(NAMES))
    return {"type": "PrestigeUpgrades", "ballSystem": "BallSystem", "moneySystem": "MoneySystem",
            "soundSystem": "SoundSystem", "prestigeUpgradeMenu": "PrestigeShop", "tapRefusal": "LockNote",
            "upgradeButtons": [f"{SHOP}{i + 1}/Buy" for i in range(7)],
            "levelButtons": [f"LevelRow/Content/Level{i}" for i in row],
            "levelRenders": [f"LevelRow/Content/Level{i}/Picture" for i in row],
            "progressSliders": [f"{SHOP}{i + 1}/Progress" for i in range(7)],
            "upgradeCostTexts": [f"{SHOP}{i + 1}/Buy/BuyButtonText" for i in range(7)],
            "upgradeDescriptions": [f"{SHOP}{i + 1}/Description" for i in range(7)]}

def ad_system():
    # A video that cannot be played is answered by a note over the button that asked.
    return obj("AdSystem", comps=[{"type": "AdSystem", "UISystem": "UISystem", "note": "LockNote",
                                   "askedBy": ["BoostBar/BoostButton", "PrestigeWindow/Double", "OfflineWindow/Double"]}])

def parts():
    return {"PrestigeBar": prestige_bar(), "PrestigeWindow": prestige_window(), "PrestigeShop": prestige_shop(),
            "DebugTools": debug_tools()}

# Drawn in this order after the other screen parts, later on top: the two windows cover
# the debug panel, so it never hides their close buttons.
ON_TOP = ["PrestigeBar", "DebugTools", "PrestigeWindow", "PrestigeShop"]

"""The offline income window and the save notices, for screen.py and scene.py.

    OfflineWindow   the window a returning player collects the time away from:
                    the message, "Get $X" and the doubled "Get $2X" after a video
    SaveStatus      a notice when the save could not be read (where the file was kept)
                    and a small warning while saves fail

Both are hidden until the game shows them.
"""
from blocks import obj, ui, label, face, guard, on_click, circle, polygon, TEXT, MUTED, GOLD, EDGE

WINDOW = "OfflineWindow"

def offline_income():
    """The OfflineIncome component on "UISystem"."""
    return {"type": "OfflineIncome", "adSystem": "AdSystem", "moneySystem": "MoneySystem",
            "soundSystem": "SoundSystem", "offlineMenu": WINDOW, "offlineTimeText": f"{WINDOW}/Message",
            "collectText": f"{WINDOW}/Collect/Text", "doubleCollectText": f"{WINDOW}/Double/Text",
            "scoreFeedback": "ScoreFeedback"}

def ad_system():
    return obj("AdSystem", comps=[{"type": "AdSystem", "UISystem": "UISystem"}])

def save_notices():
    """The fields of AutoSave that show the save's notices."""
    return {"saveNotice": "SaveStatus/Notice", "saveNoticeLines": [f"SaveStatus/Notice/Line{i}" for i in range(3)],
            "saveWarning": "SaveStatus/Warning", "saveWarningText": "SaveStatus/Warning/Text"}

# A play triangle in a circle: the doubled choice plays a video first.
VIDEO = [circle(0.9, "#ffffff30"), polygon([(-0.18, -0.26), (-0.18, 0.26), (0.28, 0)], "#ffffff")]
MOON = [circle(1, GOLD), circle(0.8, "#22315a", (0.24, 0.14))]

def collect_button(name, y, color, action, icon=None):
    children = [obj("Text", position=[24 if icon else 0, 0], comps=[ui((300, 50)), label("Get $0", 26, "#ffffff", True,
                                                                                           shadowColor="#00000060")])]
    if icon:
        children.append(obj("Icon", position=[18, 0], comps=[ui((44, 44), (0, 0.5)), {"type": "Image", "picture": icon}]))
    return obj(name, position=[0, y], comps=[ui((380, 70), (0.5, 0)), {
        "type": "Button", "picture": face(color, "#00000040", 0.04, 0.25), "actions": on_click("UISystem", action, 0)}],
        children=children)

def offline_window():
    # As wide as the screen allows: the message holds the longest sum ("$999.99T").
    return obj(WINDOW, active=False, position=[0, 190], comps=[
        ui((520, 440), (0.5, 0)),
        {"type": "Panel", "color": "#22315af8", "outlineColor": EDGE, "outlineWidth": 3, "cornerRadius": 22}],
        children=guard((10, 190), (520, 440)) + [
        obj("Moon", position=[0, 22], comps=[ui((64, 64), (0.5, 0)), {"type": "Image", "picture": MOON}]),
        obj("Title", position=[0, 94], comps=[ui((440, 44), (0.5, 0)), label("Welcome back", 31, TEXT, True)]),
        obj("Message", position=[0, 160], comps=[ui((500, 50), (0.5, 0)), label("You were offline", 16, MUTED)]),
        collect_button("Collect", 248, "#2fb866", "SelectNormal"),
        collect_button("Double", 334, "#e08a1e", "SelectDouble", VIDEO)])

def save_status():
    # Labels do not wrap: the notice shows one sentence a line.
    lines = [obj(f"Line{i}", position=[0, 12 + 30 * i], comps=[ui((490, 28), (0.5, 0)), label("", 15, TEXT)])
             for i in range(3)]
    return obj("SaveStatus", children=[
        obj("Notice", active=False, position=[0, 640], comps=[
            ui((510, 114), (0.5, 0)), {"type": "Panel", "color": "#8a2a2af0", "cornerRadius": 14, "blocksTouches": False}],
            children=lines),
        obj("Warning", active=False, position=[0, 104], comps=[
            ui((460, 34), (0.5, 0)), {"type": "Panel", "color": "#8a2a2ae0", "cornerRadius": 12, "blocksTouches": False}],
            children=[obj("Text", comps=[{"type": "UiRect", "stretch": True, "margin": 6}, label("", 13, TEXT)])])])

def parts():
    return {"OfflineWindow": offline_window(), "SaveStatus": save_status()}

# Drawn after the other windows, the notices last.
ON_TOP = ["OfflineWindow", "SaveStatus"]

"""The income boost on the main screen: the button that offers a rewarded video for two
hours of doubled ball income, and the indicator that replaces it while a boost runs (a
circle that fills up as the boost runs out, and the time left beside it)."""
from type_sizes import SCREEN
from blocks import obj, ui, label, face, circle, TEXT, MUTED, GOLD, EDGE

GREEN, GREEN_EDGE = "#2fb866", "#bff5d0"

def play_icon():
    return [circle(1.0, "#ffffff30"), {"shape": "polygon", "points": [[-0.18, -0.28], [-0.18, 0.28], [0.3, 0]],
                                        "color": "#ffffff"}]

def boost_bar():
    button = obj("BoostButton", position=[-10, 0], comps=[
        ui((170, 52), (1, 0)),
        {"type": "Button", "picture": face(GREEN, GREEN_EDGE, 0.04, 0.4),
         "actions": [{"target": "UISystem", "action": "WatchAd"}]}], children=[
        obj("Icon", position=[8, 0], comps=[ui((34, 34), (0, 0.5)), {"type": "Image", "picture": play_icon()}]),
        obj("Label", position=[46, -9], comps=[ui((118, 26), (0, 0.5)), label("x2 income", 19, "#ffffff", True, "left",
                                                                                shadowColor="#00000060")]),
        obj("Hint", position=[46, 12], comps=[ui((118, 18), (0, 0.5)), label("watch a video", 16, "#e8fff0", False,
                                                                              "left")])])
    counter = obj("BoostCounter", active=False, position=[-10, 0], comps=[
        ui((170, 52), (1, 0)), {"type": "Panel", "color": "#0e1629e6", "cornerRadius": 20,
                                "outlineColor": GREEN, "outlineWidth": 2}], children=[
        # A green rim around the dial, so the boost shows from its first second, when the
        # hand has not yet filled any of it.
        obj("Ring", position=[8, 0], comps=[ui((38, 38), (0, 0.5)), {
            "type": "Image", "picture": circle(1.0, "#1d3b30", outline=GREEN, width=0.12)}]),
        obj("Circle", position=[8, 0], comps=[ui((38, 38), (0, 0.5)), {
            "type": "Image", "picture": circle(1.0, GREEN), "fillMethod": "radial", "fillOrigin": "top"}]),
        obj("Label", position=[54, -10], comps=[ui((110, 22), (0, 0.5)), label("x2 income", 16, GOLD, True, "left")]),
        obj("Time", position=[54, 11], comps=[ui((110, 22), (0, 0.5)), label("2:00:00", SCREEN["hudFigure"], TEXT, True, "left")])])
    return obj("BoostBar", position=[0, 104], comps=[ui((540, 52), (0.5, 0))], children=[button, counter])

def ad_double():
    return {"type": "AdDouble", "adSystem": "AdSystem", "moneySystem": "MoneySystem",
            "adButton": "BoostBar/BoostButton", "adCounter": "BoostBar/BoostCounter",
            "adCircle": "BoostBar/BoostCounter/Circle", "adTimeText": "BoostBar/BoostCounter/Time"}

def parts():
    return {"BoostBar": boost_bar()}

# Drawn over the course, under the menus and windows.
ON_TOP = ["BoostBar"]

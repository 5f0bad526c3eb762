"""The settings window, the credits, the tutorial question and its three panels, the
audio mixer with the music, and the game's icon.

    python3 scripts/courses/make.py data --fresh   # writes these with the rest

Writes data/ui/Settings.json (the settings button in the top-left corner and the
window), data/ui/Tutorial.json (the question and the panels, over everything) and
data/icon.json (the picture of the window's and the desktop's icon). scene.py adds the
mixer and the music source; screen.py puts the Settings and Tutorial components on
"UISystem" with the fields these objects need.
"""
import json, os

from blocks import TEXT, MUTED, GOLD, EDGE, obj, ui, stretch, label, face, box, circle, polygon
import notation, save_transfer

GREEN, GREY = "#2fb866", "#4a5573"

# --- pictures ---------------------------------------------------------------------------

def switch(on):
    """A toggle: a pill with its knob at the right (on) or the left (off). The switch
    box is 150 x 52, so the knob's width is scaled to stay round."""
    knob_w = 0.8 * 52 / 150
    return [{"shape": "roundedBox", "size": [1, 1], "cornerRadius": 0.5, "color": GREEN if on else GREY,
             "outlineColor": "#00000040", "outlineWidth": 0.04},
            {"shape": "circle", "size": [knob_w, 0.8], "offset": [0.33 if on else -0.33, 0], "color": "#f5f3ea",
             "outlineColor": "#00000030", "outlineWidth": 0.03}]

def note_icon(color):
    return [circle(0.34, color, (-0.12, -0.26)), box(0.08, 0.62, color, (0.01, 0.05)),
            polygon([(0.05, 0.36), (0.32, 0.2), (0.32, 0.06), (0.05, 0.22)], color)]

def speaker_icon(color):
    return [box(0.2, 0.3, color, (-0.22, 0)), polygon([(-0.14, 0.15), (0.12, 0.36), (0.12, -0.36), (-0.14, -0.15)], color),
            {"shape": "circle", "size": [0.5, 0.5], "offset": [0.12, 0], "color": "#00000000", "outlineColor": color,
             "outlineWidth": 0.06}]

def gear(color):
    teeth = [box(0.16, 0.9, color, rotation=a, corner=0.04) for a in (0, 45, 90, 135)]
    return teeth + [circle(0.66, color), circle(0.28, "#1c2745")]

ICON = [{"shape": "roundedBox", "size": [1, 1], "cornerRadius": 0.22, "color": "#1c2745", "outlineColor": "#3a5490",
         "outlineWidth": 0.04},
        # a big ball shrinking into a small gold one, under a laser beam
        circle(0.46, "#e63946", (-0.16, 0.12), "#00000050", 0.025),
        circle(0.24, GOLD, (0.22, -0.22), "#a8741a", 0.025),
        box(0.09, 0.5, "#ff4d5e", (0.28, 0.2), rotation=-35, corner=0.03),
        box(0.05, 0.46, "#ffd0d5", (0.28, 0.2), rotation=-35, corner=0.02)]

# --- building blocks --------------------------------------------------------------------

def button(name, x, y, w, h, text, action, color="#3a86ff", anchor=(0.5, 0)):
    return obj(name, position=[x, y], comps=[ui((w, h), anchor), {
        "type": "Button", "picture": face(color), "caption": text, "captionSize": 22,
        "actions": [{"target": "UISystem", "action": action}]}])

def lines(name, texts, top, size=19, color=TEXT, step=None, width=420):
    """Labels one under another (labels hold one line each)."""
    step = step or int(size * 1.45)
    return [obj(f"{name}{i}", position=[0, top + i * step], comps=[ui((width, step), (0.5, 0)), label(t, size, color)])
            for i, t in enumerate(texts)]

def cross(action):
    picture = [face("#2b3a63", EDGE, 0.05, 0.3), box(0.5, 0.1, TEXT, rotation=45, corner=0.04),
               box(0.5, 0.1, TEXT, rotation=-45, corner=0.04)]
    return obj("Close", position=[-12, 12], comps=[ui((46, 46), (1, 0)), {
        "type": "Button", "picture": picture, "actions": [{"target": "UISystem", "action": action}]}])

def card(name, size, children, y=0, active=True):
    return obj(name, active=active, position=[0, y], comps=[
        ui(size), {"type": "Panel", "color": "#22315afa", "outlineColor": EDGE, "outlineWidth": 3, "cornerRadius": 22}],
        children=children)

def backdrop(name, children, active=False):
    """A dim cover over the whole screen that keeps taps from the game under it."""
    return obj(name, active=active, comps=[stretch(), {"type": "Panel", "color": "#05081299", "cornerRadius": 0}],
               children=children)

# --- the settings window ----------------------------------------------------------------

def switch_row(name, y, text, icon, switch_name, action):
    return obj(name, position=[0, y], comps=[ui((400, 60), (0.5, 0))], children=[
        obj("Icon", position=[0, 0], comps=[ui((40, 40), (0, 0.5)), {"type": "Image", "picture": icon}]),
        obj("Label", position=[54, 0], comps=[ui((190, 50), (0, 0.5)), label(text, 24, TEXT, True, "left")]),
        obj(switch_name, position=[0, 0], comps=[ui((150, 52), (1, 0.5)), {
            "type": "Button", "picture": switch(True), "caption": "On", "captionSize": 21, "captionColor": "#10131c",
            "pressedColor": "#dcdce4", "actions": [{"target": "UISystem", "action": action}]}])])

def title(text):
    """The heading of a page of the settings window: each page names itself."""
    return obj("Title", position=[0, 22], comps=[ui((400, 46), (0.5, 0)), label(text, 32, TEXT, True)])

def main_tab():
    return obj("Main", comps=[stretch()], children=[
        title("Settings"),
        switch_row("Music", 96, "Music", note_icon(TEXT), "MusicButton", "ChangeMusic"),
        switch_row("Effects", 172, "Sound effects", speaker_icon(TEXT), "EffectsButton", "ChangeEffects"),
        button("Tutorial", 0, 272, 360, 60, "Replay the tutorial", "ShowTutorial", "#3a86ff"),
        button("Credits", -92, 348, 176, 60, "Credits", "OpenAuthorsTab", "#6b5bd6"),
        button("Statistics", 92, 348, 176, 60, "Statistics", "OpenStatistics", "#2f8f83"),
        notation.notation_button(424),
        *save_transfer.rows(500),
        *lines("Keys", ["Esc closes a window, M turns the music on or off,",
                        "1-9, 0 and the arrows change course,",
                        "U and L open the upgrade menus, S the statistics"], 612, 16, MUTED, 21, 440)])

CREDITS = ["Shrinkfall", "", "Design, code, sounds and music", "made for this game, all in code", "",
           "Physics: Box2D", "Window, input and sound: SDL2", "Scene data: nlohmann-json",
           "Text: the DejaVu fonts", "", "Thank you for playing!"]

def credits_tab():
    return obj("Credits", active=False, comps=[stretch()], children=[title("Credits")] + lines("Line", CREDITS, 84, 19, TEXT, 28) + [
        button("Back", 0, 408, 200, 56, "Back", "ReturnToMain", "#3a86ff")])

def settings_window():
    return card("SettingsMenu", (460, 692), [
        cross("CloseSettings"), main_tab(), credits_tab(), save_transfer.confirm_panel()], y=-50)

def settings_button():
    """The gear at the top left of the course, just under the money bar (whose corners
    hold the prestige points and the prestige button): a screen part of its own, drawn
    under the windows (which then keep it from taps), beside the weapon selection, which
    stands in for a course without a kind and steps aside while the settings are shown."""
    return obj("SettingsButton", position=[10, 104], comps=[ui((52, 52), (0, 0)), {
        "type": "Button", "picture": [face("#2b3a63", EDGE, 0.05, 0.3)] +
        [dict(p, size=[s * 0.62 for s in p["size"]], offset=[o * 0.62 for o in p.get("offset", [0, 0])])
         for p in gear(TEXT)],
        "actions": [{"target": "UISystem", "action": "OpenSettings"}]}])

def settings():
    """The settings window, drawn over every other window, under the tutorial."""
    window = obj("Window", active=False, comps=[stretch(), {"type": "Panel", "color": "#05081266", "cornerRadius": 0}],
                 children=[settings_window()])
    return obj("Settings", comps=[stretch()], children=[window])

# --- the tutorial -----------------------------------------------------------------------

def question():
    return backdrop("TutorialMenu", [card("Card", (460, 380), [
        obj("Title", position=[0, 28], comps=[ui((420, 46), (0.5, 0)), label("Welcome to Shrinkfall!", 30, GOLD, True)]),
        *lines("Text", ["Balls fall, your weapons shrink them,", "and the smaller ones find the richer finishes.",
                        "", "Would you like a short tutorial?"], 96, 20),
        button("Accept", -108, 282, 196, 64, "Yes, show me", "StartTutorial", GREEN),
        button("Decline", 108, 282, 196, 64, "No, thanks", "EndTutorial", GREY)])])

PANELS = [
    ("1 / 3", "Pick a weapon kind", [
        "A course drops balls once it has a weapon kind.",
        "Choose one on the selection screen:",
        "the Laser is the first.", "",
        "Balls fall from the top and pay money",
        "in the finishes at the bottom.",
        "The gold \"x1.5\" finishes pay half again."]),
    ("2 / 3", "Buy weapons, shrink balls", [
        "Tap an empty spot (the ring with a price)",
        "to buy a weapon there. A green price",
        "means you can pay it.", "",
        "Weapons shrink the balls that pass:",
        "smaller balls slip through to the better finishes.", "",
        "To sell: tap a weapon, wait, tap it again."]),
    ("3 / 3", "Upgrade and prestige", [
        "The two buttons above the level row open",
        "the weapon and the level upgrades.", "",
        "Later, prestige starts the run over",
        "for permanent points that open more courses",
        "and weapon kinds.", "",
        "The game saves itself and pays while you are away."]),
]

def panel_picture(i):
    ball = lambda d, color, off: circle(d, color, off, "#00000050", 0.03)
    if i == 0:
        return [ball(0.3, "#e63946", (-0.25, 0.2)), box(0.9, 0.06, "#5d6b8a", (0, -0.05), rotation=-8),
                box(0.22, 0.14, GOLD, (0.3, -0.35), corner=0.04), box(0.22, 0.14, "#5d6b8a", (-0.05, -0.35), corner=0.04)]
    if i == 1:
        return [circle(0.34, "#ffffff22", (-0.22, 0), "#ffffffaa", 0.04), box(0.14, 0.04, "#ffffffcc", (-0.22, 0)),
                box(0.04, 0.14, "#ffffffcc", (-0.22, 0)), ball(0.36, "#2a9d8f", (0.12, 0.12)), ball(0.18, "#2a9d8f", (0.34, -0.24)),
                polygon([(0.02, -0.1), (0.14, -0.22), (0.06, -0.24)], TEXT)]
    return [box(0.18, 0.3, GREEN, (-0.28, -0.2), corner=0.04), box(0.18, 0.5, GREEN, (-0.04, -0.1), corner=0.04),
            box(0.18, 0.7, GREEN, (0.2, 0), corner=0.04), polygon([(0.34, 0.4), (0.44, 0.22), (0.24, 0.22)], GOLD)]

def tutorial_panel(i, step, title, texts):
    return obj(f"Part{i}", active=False, comps=[stretch()], children=[card("Card", (480, 520), [
        obj("Step", position=[0, 18], comps=[ui((420, 26), (0.5, 0)), label(step, 18, MUTED, True)]),
        obj("Title", position=[0, 44], comps=[ui((440, 44), (0.5, 0)), label(title, 29, GOLD, True)]),
        obj("Picture", position=[0, 98], comps=[ui((150, 110), (0.5, 0)), {"type": "Image", "picture": panel_picture(i)}]),
        *lines("Text", texts, 222, 19),
        obj("Hint", position=[0, -18], comps=[ui((420, 30), (0.5, 1)), label("Tap anywhere to continue", 18, MUTED)])],
        y=-40)])

def tutorial():
    overlay = backdrop("Overlay", [tutorial_panel(i, *p) for i, p in enumerate(PANELS)])
    # The game goes on under the panels: a tap still shrinks the ball under it (and
    # advances the panel), while the controls and weapon spots under it stay out of reach.
    overlay["components"][-1]["seeThrough"] = True
    return obj("Tutorial", comps=[stretch()], children=[overlay, question()])

# --- what goes on "UISystem" and beside the sounds ---------------------------------------

def settings_component():
    return {"type": "Settings", "mixer": "AudioMixer", "soundSystem": "SoundSystem",
            "musicButton": "Settings/Window/SettingsMenu/Main/Music/MusicButton",
            "effectsButton": "Settings/Window/SettingsMenu/Main/Effects/EffectsButton",
            "settingsMenu": "Settings/Window",
            "settingsTabs": ["Settings/Window/SettingsMenu/Main", "Settings/Window/SettingsMenu/Credits"],
            "musicOn": switch(True), "musicOff": switch(False), "effectsOn": switch(True), "effectsOff": switch(False)}

def tutorial_component():
    return {"type": "Tutorial", "levelSystem": "LevelSystem", "soundSystem": "SoundSystem",
            "tutorialMenu": "Tutorial/TutorialMenu", "tutorial": "Tutorial/Overlay",
            "tutorialParts": [f"Tutorial/Overlay/Part{i}" for i in range(len(PANELS))]}

def audio():
    """The mixer with its two volume parameters, and the music on its channel from the
    first frame."""
    return [obj("AudioMixer", comps=[{"type": "AudioMixer", "MusicVolume": 0, "EffectsVolume": 0}]),
            obj("Music", comps=[{"type": "AudioSource", "clip": "music", "output": "music", "loop": True,
                                 "playOnAwake": True, "volume": 0.55}])]

# Drawn in this order after the screen parts, later on top.
ON_TOP = ["Settings", "Tutorial"]

def write(data):
    os.makedirs(os.path.join(data, "ui"), exist_ok=True)
    for name, o in {"SettingsButton": settings_button(), "Settings": settings(), "Tutorial": tutorial()}.items():
        with open(os.path.join(data, "ui", name + ".json"), "w") as f:
            json.dump(o, f, indent=1)
            f.write("\n")
    with open(os.path.join(data, "icon.json"), "w") as f:
        json.dump({"picture": ICON}, f, indent=1)
        f.write("\n")

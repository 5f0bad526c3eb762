"""The main scene around the courses; the screen parts come from screen.py."""
from kit import NAMES, SPACING, KIND_CLASSES
import screen, boost, prestige, offline
import presentation
from type_sizes import world_label, BALL_TEXT_WIDTH

# The smallest a ball's face and its rim are drawn, in window pixels.
BALL_FACE_FLOOR = 5
BALL_RIM_FLOOR = 8

BALL_COLORS = ["#e63946", "#f4a261", "#2a9d8f", "#8ecae6", "#b5179e", "#90be6d", "#ff7ab6", "#4cc9f0"]

def ball_template(name, tag, color, outline):
    return {"name": name, "tag": tag, "layer": "Ball", "components": [
        {"type": "RigidBody", "bodyType": "dynamic"},
        {"type": "CircleCollider", "radius": 0.25, "density": 1.0, "friction": 0.2, "restitution": 0.05},
        # However far it shrinks, a ball stays a dot in a light ring a player can see (and
        # tap): its face and rim keep a floor in window pixels, its collider its true size.
        {"type": "SpriteRenderer", "shape": "circle", "size": [0.5, 0.5], "color": color,
         "outlineColor": outline, "outlineWidth": 0.03, "sortingOrder": 5, "minPixelSize": BALL_FACE_FLOOR},
        {"type": "UpdateBallStats"}],
        # A light rim under the ball that its fading tint never darkens, so a ball faded to
        # black still shows on the navy course.
        "children": [{"name": "Outline", "components": [
            {"type": "SpriteRenderer", "shape": "circle", "size": [0.58, 0.58], "color": "#b4bed2",
             "sortingOrder": 4, "minPixelSize": BALL_RIM_FLOOR}]},
            {"name": "Canvas", "children": [{"name": "HP", "components": [
            world_label("ballHitPoints", "100", fitWidth=BALL_TEXT_WIDTH, sortingOrder=6)]}]}]}

def weapon_templates(data):
    import os
    folder = os.path.join(data, "weapons")
    files = sorted(f for f in os.listdir(folder) if f.endswith(".json")) if os.path.isdir(folder) else []
    return [{"include": "weapons/" + f} for f in files]

WEAPON_KINDS = KIND_CLASSES

def weapon_types(data):
    """The weapon template of every kind that has one yet, by WeaponId (null for the rest)."""
    import os
    have = {f[:-5] for f in os.listdir(os.path.join(data, "weapons")) if f.endswith(".json")} \
        if os.path.isdir(os.path.join(data, "weapons")) else set()
    return ["Templates/" + k if k in have else None for k in WEAPON_KINDS]

def drawing_order():
    """The screen parts, later on top: the HUD and its buttons, the weapon selection, the
    settings gear, the windows (whose guards keep everything under them from taps), the
    short notes over them (a locked course, a video that did not come), the settings
    window, the tutorial last."""
    hud = screen.ON_TOP[:1] + boost.ON_TOP + screen.ON_TOP[1:3] + prestige.ON_TOP[:1]
    windows = [n for n in screen.ON_TOP[4:] if n != "LockNote"] + prestige.ON_TOP[1:] + offline.ON_TOP
    return (hud + screen.ON_TOP[3:4] + ["SettingsButton", "StatisticsButton"] + windows + ["Statistics", "LockNote"]
            + presentation.ON_TOP)

def build(levels, data):
    finishes = [p for l in levels for p in l.finish_paths()]
    spots = [p for l in levels for p in l.spot_paths()]
    return {
        "physics": {
            "gravity": [0, -9.81],
            "layers": ["Default", "Ball", "Weapon", "WeaponSpot", "Obstacle", "Trigger", "Projectile"],
            # Weapons are solid: balls bump into them (the gas weapon's cloud starts so).
            "ignore": [["WeaponSpot", "Ball"], ["Projectile", "Obstacle"], ["Projectile", "Projectile"],
                       ["WeaponSpot", "Obstacle"], ["Weapon", "Obstacle"], ["Trigger", "Obstacle"]]},
        "templates": [ball_template("Ball", "Ball", "#ffffff", "#00000040"),
                      ball_template("GoldenBall", "GoldenBall", "#ffd23f", "#a8741a")] + weapon_templates(data),
        "objects": [
            screen.camera(), screen.include("Thumbs"), screen.include("UISystem"),
            {"name": "MoneySystem", "components": [
                {"type": "MoneySystem", "weaponSystem": "WeaponSystem", "UISystem": "UISystem",
                 "mainMoneyCounter": "HUD/Money", "mpsCounter": "HUD/MoneyPerSecond"},
                {"type": "BallScoring", "UISystem": "UISystem", "finishes": finishes,
                 "levelIncomeTexts": [f"Levels/{n}/Labels/Income" for n in NAMES],
                 "scoreFeedback": "ScoreFeedback"}]},
            {"name": "BallSystem", "components": [
                {"type": "BallSystem", "ballColors": BALL_COLORS, "ballTemplate": "Templates/Ball",
                 "goldenBallTemplate": "Templates/GoldenBall", "weaponSystem": "WeaponSystem",
                 "levels": [f"Levels/{n}" for n in NAMES],
                 "droppedCountsText": [f"Levels/{n}/Labels/Dropped" for n in NAMES]},
                # Where two balls' hit points would run together, the younger one's waits;
                # a ball's also waits for the course's own labels and the payout figures.
                {"type": "HitPointSpacing", "keepClearOf": ["ScoreFeedback"]}]},
            {"name": "WeaponSystem", "components": [
                {"type": "WeaponSystem", "ballSystem": "BallSystem", "levelSystem": "LevelSystem",
                 "moneySystem": "MoneySystem", "UISystem": "UISystem", "weaponTypes": weapon_types(data),
                 "weaponsUnused": spots},
                screen.interact_weapons()]},
            screen.sound_system(), *presentation.audio(), prestige.ad_system(),
            screen.level_system(),
            # Floating "+$1.50" figures where money is paid, from a fixed pool of labels.
            {"name": "ScoreFeedback", "components": [
                {"type": "ScoreFeedback", "poolSize": 48, "lifetime": 1.0, "rise": 0.9, "mergeWindow": 0.35,
                 "fontSize": 0.42}]},
            # A burst where a weapon is bought, a shaking red ring where one cannot be paid for.
            {"name": "SpotFeedback", "components": [
                {"type": "SpotFeedback", "poolSize": 6, "flashTime": 0.4, "ringSize": 1.0, "shake": 0.07,
                 "sparks": 14}]},
            {"name": "Levels", "children": [
                {"include": f"levels/{n}.json", "position": [SPACING * i, 0]} for i, n in enumerate(NAMES)]}]
            + [screen.include(n) for n in drawing_order()] + [screen.auto_save()]}

"""The settings' number notation: the button in the settings window that steps through
Standard, Letters, Scientific and Engineering, and the NotationSetting component on
"UISystem" that it calls (it writes the button's caption at start).
"""
from blocks import ui, obj, face

BUTTON = "Settings/Window/SettingsMenu/Main/Notation"

def notation_button(y):
    return obj("Notation", position=[0, y], comps=[ui((360, 60), (0.5, 0)), {
        "type": "Button", "picture": face("#2f8f83"), "caption": "Numbers: Standard", "captionSize": 22,
        "actions": [{"target": "UISystem", "action": "ChangeNotation"}]}])

def notation_component():
    return {"type": "NotationSetting", "notationButton": BUTTON, "moneySystem": "MoneySystem"}

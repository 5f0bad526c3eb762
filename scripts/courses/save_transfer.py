"""The settings' "Copy save" and "Paste save": the two buttons and their message line
under the other settings, the confirmation panel over the settings card that shows what
a pasted save holds, and the SaveTransferMenu component on "UISystem" they call.
"""
from blocks import TEXT, MUTED, GOLD, ui, obj, label, face, stretch

MENU = "Settings/Window/SettingsMenu"
LINES = 4
# What happened, over two lines: the reason for a refusal can be long.
MESSAGE_LINES = ["TransferMessage", "TransferMessage2"]

def _button(name, x, y, w, text, action, color):
    return obj(name, position=[x, y], comps=[ui((w, 56), (0.5, 0)), {
        "type": "Button", "picture": face(color), "caption": text, "captionSize": 21,
        "actions": [{"target": "UISystem", "action": action}]}])

def rows(y):
    """The buttons at `y` of the settings' main tab and the message under them."""
    return [_button("CopySave", -92, y, 176, "Copy save", "CopySave", "#4a5f8f"),
            _button("PasteSave", 92, y, 176, "Paste save", "PasteSave", "#4a5f8f"),
            *[obj(name, position=[0, y + 62 + 22 * i], comps=[ui((440, 22), (0.5, 0)), label("", 16, GOLD)])
              for i, name in enumerate(MESSAGE_LINES)]]

def confirm_panel():
    """Over the whole settings card, hidden until a pasted text reads as a save."""
    lines = [obj(f"Line{i}", position=[0, 110 + 34 * i], comps=[ui((420, 30), (0.5, 0)), label("", 20, TEXT)])
             for i in range(LINES)]
    return obj("PasteConfirm", active=False, comps=[stretch(), {
        "type": "Panel", "color": "#1b2747ff", "cornerRadius": 22}], children=[
        obj("Title", position=[0, 30], comps=[ui((420, 40), (0.5, 0)), label("Paste this save?", 28, TEXT, True)])]
        + lines + [
        obj("Note0", position=[0, 270], comps=[ui((420, 24), (0.5, 0)), label("It replaces your game; yours is kept", 16, MUTED)]),
        obj("Note1", position=[0, 294], comps=[ui((420, 24), (0.5, 0)), label("as data.save.before-import. The game then", 16, MUTED)]),
        obj("Note2", position=[0, 318], comps=[ui((420, 24), (0.5, 0)), label("closes: start it again to play the pasted save.", 16, MUTED)]),
        _button("Replace", -92, 380, 176, "Replace", "ConfirmPaste", "#c0443c"),
        _button("Cancel", 92, 380, 176, "Cancel", "CancelPaste", "#3a86ff")])

def component():
    return {"type": "SaveTransferMenu", "messageLines": [f"{MENU}/Main/{n}" for n in MESSAGE_LINES],
            "confirmPanel": f"{MENU}/PasteConfirm",
            "confirmLines": [f"{MENU}/PasteConfirm/Line{i}" for i in range(LINES)]}

"""The upgrade menus' bulk choice: three small buttons in a menu's top left corner that
set how many levels one tap of a buy button buys (x1, x10, Max). The shop tints the
chosen one; `bulk_fields` binds them to WeaponUpgrades or LevelUpgrades.
"""
from blocks import EDGE, ui, obj, face

CHOICES = [("One", "x1", 1), ("Ten", "x10", 10), ("Max", "Max", 0)]

def bulk_choice(owner):
    """The buttons, as a child of a menu; `owner` is the shop component they set."""
    return obj("Bulk", position=[14, 14], comps=[ui((174, 40), (0, 0))], children=[
        obj(name, position=[58 * k, 0], comps=[ui((54, 40), (0, 0)), {
            "type": "Button", "picture": [face("#2b3a63", EDGE, 0.05, 0.3)], "caption": caption, "captionSize": 17,
            "actions": [{"target": "UISystem", "component": owner, "action": "SetBulkMode", "value": value}]}])
        for k, (name, caption, value) in enumerate(CHOICES)])

def bulk_fields(menu):
    return {"bulkButtons": [f"UpgradeMenus/{menu}/Bulk/{name}" for name, _, _ in CHOICES]}

"""The building blocks every screen part is made of: the palette, the UI rectangle, the
object, the text label, the button face, the picture shapes and the click action.

screen.py, presentation.py, prestige.py, boost.py and offline.py all build from these;
this module imports none of them, so their imports stay free of circles.
"""

TEXT, MUTED, GOLD, EDGE = "#f5f3ea", "#9fb0d0", "#ffc94a", "#3a5490"
BACKGROUND = "#11162a"

def ui(size, anchor=(0.5, 0.5), pivot=None):
    return {"type": "UiRect", "size": list(size), "anchor": list(anchor), "pivot": list(pivot or anchor)}

def stretch(margin=0):
    return {"type": "UiRect", "stretch": True, "margin": margin}

def obj(name, comps=None, children=None, **fields):
    o = {"name": name}
    o.update(fields)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o

def guard(corner, size, open_bands=()):
    """A window's first child: clear panels over the whole screen around the window, so
    that while it is open nothing under it answers a tap. `corner`: the window's top left
    on the 540 x 960 screen; `size`: its size; `open_bands`: (top, bottom) stretches of
    the screen left to answer (an upgrade menu's own toggle buttons)."""
    cuts = [0] + [y for band in open_bands for y in band] + [960]
    bands = [(cuts[i], cuts[i + 1]) for i in range(0, len(cuts), 2)]
    return [obj(f"Guard{i}" if len(bands) > 1 else "Guard", position=[-corner[0], top - corner[1]], comps=[
        ui((540, bottom - top), (0, 0)), {"type": "Panel", "color": "#00000000", "cornerRadius": 0}])
        for i, (top, bottom) in enumerate(bands)]

def label(text, size, color=TEXT, bold=False, align="center", **more):
    l = {"type": "TextLabel", "text": text, "fontSize": size, "color": color, "bold": bold, "align": align,
         "verticalAlign": "middle"}
    l.update(more)
    return l

def face(color, outline="#00000040", width=0.05, corner=0.3):
    """A button face: a rounded box stretched over the button."""
    return {"shape": "roundedBox", "size": [1, 1], "cornerRadius": corner, "color": color,
            "outlineColor": outline, "outlineWidth": width}

def circle(d, color, off=(0, 0), outline=None, width=0.03):
    p = {"shape": "circle", "size": [d, d], "color": color, "offset": list(off)}
    if outline:
        p.update({"outlineColor": outline, "outlineWidth": width})
    return p

def polygon(points, color, outline=None, width=0.02):
    p = {"shape": "polygon", "points": [list(x) for x in points], "color": color}
    if outline:
        p.update({"outlineColor": outline, "outlineWidth": width})
    return p

def box(w, h, color, off=(0, 0), rotation=0, corner=None):
    p = {"shape": "roundedBox" if corner else "box", "size": [w, h], "color": color, "offset": list(off)}
    if rotation:
        p["rotation"] = rotation
    if corner:
        p["cornerRadius"] = corner
    return p

def on_click(target, action, value):
    return [{"target": target, "action": action, "value": value}]

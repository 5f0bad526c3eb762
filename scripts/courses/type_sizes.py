"""One type size per kind of label, so labels of a kind read alike everywhere.

World labels ride on course objects and are sized in world units (the main camera shows
about 39.7 design pixels a unit); each also has a floor in screen pixels so it stays
readable in a small window, and a dark outline so it reads on any colour beneath it.
Screen labels are sized in design pixels (540 x 960).
"""

OUTLINE = "#000000d9"

# kind: (size in world units, smallest height drawn in screen pixels)
WORLD = {
    "ballHitPoints": (0.24, 8),   # the largest that fits a full-size ball; shrinks to fit
    "finish": (0.41, 8),          # "x1.5" on every finish, wide or narrow: 16 design px
    "spotPrice": (0.41, 8),       # the price on an empty weapon spot, whose ring widens to hold it
    "courseStat": (0.41, 8),      # the dropped count and the income over each course
}

SCREEN = {
    "hudMoney": 42,     # the money total
    "hudFigure": 21,    # the figures beside it: income per second, points, boost time
    "price": 22,        # a shop button's price
    "detail": 16,       # an upgrade's effect line with its figures: the smallest type
                        # that still reads at half the design size
}

# The widest a ball's hit points may be, in the ball's own units: its 0.5 wide face less
# a margin for the outline.
BALL_TEXT_WIDTH = 0.42

def world_label(kind, text, color="#ffffff", bold=True, **more):
    size, floor = WORLD[kind]
    l = {"type": "TextLabel", "text": text, "fontSize": size, "minPixelSize": floor, "bold": bold, "color": color,
         "outlineColor": OUTLINE}
    l.update(more)
    return l

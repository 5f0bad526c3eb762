"""The statistics window, its button on the HUD beside the settings gear and the
StatisticsWindow component on "UISystem": an overview of this run and all time with
two charts, a page of courses and a page of damage per weapon kind.

Writes data/ui/StatisticsButton.json and data/ui/Statistics.json (the window, drawn over
the other windows and under the settings); screen.py puts the component on "UISystem".
"""
from blocks import TEXT, MUTED, GOLD, EDGE, obj, ui, stretch, label, face, box
from kit import NAMES, KINDS

WINDOW = "Statistics/Window"
MENU = f"{WINDOW}/StatisticsMenu"
PAGES = ["Overview", "Courses", "Weapons"]
ROWS = ["Money earned", "Money from balls", "Offline money", "Refunds", "Balls dropped", "Balls scored", "Best income / sec",
        "Time played", "Resets", "Points earned", "Largest offline"]
ROW_STEP, ROW_TOP = 29, 170
COURSE_STEP, COURSE_TOP = 34, 218
KIND_STEP, KIND_TOP = 34, 170
# Three bars rising: the button's and the window's sign.
BARS = [box(0.16, 0.3, "#2fb866", (-0.22, -0.17), corner=0.03), box(0.16, 0.52, GOLD, (0, -0.06), corner=0.03),
        box(0.16, 0.74, "#3a86ff", (0.22, 0.05), corner=0.03)]

def button(name, x, y, w, h, text, action, color, value=None, size=20):
    act = {"target": "UISystem", "action": action}
    if value is not None:
        act["value"] = value
    return obj(name, position=[x, y], comps=[ui((w, h), (0.5, 0)), {
        "type": "Button", "picture": face(color), "caption": text, "captionSize": size, "actions": [act]}])

def cell(name, x, w, text, size, color, align, bold=False):
    """A label in a row, its box from `x` (from the row's left) `w` wide."""
    return obj(name, position=[x, 0], comps=[ui((w, 30), (0, 0.5)), label(text, size, color, bold, align)])

def row(name, y, step, cells):
    return obj(name, position=[0, y], comps=[ui((480, step), (0.5, 0))], children=cells)

def overview():
    header = row("Header", ROW_TOP - ROW_STEP, ROW_STEP, [cell("Run", 200, 140, "This run", 17, MUTED, "right", True),
                                                          cell("All", 340, 140, "All time", 17, MUTED, "right", True)])
    rows = [row(f"Row{i}", ROW_TOP + i * ROW_STEP, ROW_STEP, [
        cell("Name", 0, 200, t, 18, TEXT, "left", i == 0), cell("Run", 200, 140, "", 18, TEXT, "right", i == 0),
        cell("All", 340, 140, "", 18, GOLD, "right", i == 0)]) for i, t in enumerate(ROWS)]
    top = ROW_TOP + len(ROWS) * ROW_STEP + 8
    charts = []
    for i, (name, title) in enumerate([("Recent", "The last hour of play"), ("History", "All play, run by run")]):
        y = top + i * 206
        charts += [obj(f"{name}Title", position=[0, y], comps=[ui((480, 24), (0.5, 0)), label(title, 17, MUTED, True)]),
                   obj(f"{name}Chart", position=[0, y + 24], comps=[ui((490, 180), (0.5, 0)),
                                                                  {"type": "ChartView", "textSize": 16, "legendSize": 16}])]
    return obj("Overview", comps=[stretch()], children=[header] + rows + charts)

def courses():
    header = row("Header", COURSE_TOP - COURSE_STEP, COURSE_STEP, [
        cell("Name", 0, 130, "Course", 17, MUTED, "left", True), cell("Dropped", 130, 105, "Dropped", 17, MUTED, "right", True),
        cell("Scored", 235, 105, "Scored", 17, MUTED, "right", True), cell("Earned", 340, 140, "Earned", 17, MUTED, "right", True)])
    names = [f"Course {i + 1}" for i in range(len(NAMES))] + ["Total"]
    rows = [row(f"Row{i}", COURSE_TOP + i * COURSE_STEP, COURSE_STEP, [
        cell("Name", 0, 130, n, 18, GOLD if n == "Total" else TEXT, "left", n == "Total"),
        cell("Dropped", 130, 105, "", 18, TEXT, "right"), cell("Scored", 235, 105, "", 18, TEXT, "right"),
        cell("Earned", 340, 140, "", 18, GOLD, "right")]) for i, n in enumerate(names)]
    scope = button("Scope", 0, 132, 280, 44, "Showing: this run", "ChangeCourseScope", "#4a5f8f", size=19)
    return obj("Courses", active=False, comps=[stretch()], children=[scope, header] + rows)

def weapons():
    header = row("Header", KIND_TOP - KIND_STEP, KIND_STEP, [
        cell("Name", 0, 200, "Damage dealt", 17, MUTED, "left", True), cell("Run", 200, 140, "This run", 17, MUTED, "right", True),
        cell("All", 340, 140, "All time", 17, MUTED, "right", True)])
    names = KINDS + ["Total"]
    rows = [row(f"Row{i}", KIND_TOP + i * KIND_STEP, KIND_STEP, [
        cell("Name", 0, 200, n, 18, GOLD if n == "Total" else TEXT, "left", n == "Total"),
        cell("Run", 200, 140, "", 18, TEXT, "right"), cell("All", 340, 140, "", 18, GOLD, "right")])
        for i, n in enumerate(names)]
    return obj("Weapons", active=False, comps=[stretch()], children=[header] + rows)

def cross():
    picture = [face("#2b3a63", EDGE, 0.05, 0.3), box(0.5, 0.1, TEXT, rotation=45, corner=0.04),
               box(0.5, 0.1, TEXT, rotation=-45, corner=0.04)]
    return obj("Close", position=[-12, 12], comps=[ui((46, 46), (1, 0)), {
        "type": "Button", "picture": picture, "actions": [{"target": "UISystem", "action": "CloseStatistics"}]}])

def window():
    tabs = [button(f"{p}Tab", -160 + 160 * i, 72, 150, 46, p, "ShowStatisticsPage", "#3a86ff", i) for i, p in enumerate(PAGES)]
    card = obj("StatisticsMenu", position=[0, 0], comps=[
        ui((520, 910)), {"type": "Panel", "color": "#22315afa", "outlineColor": EDGE, "outlineWidth": 3, "cornerRadius": 22}],
        children=[obj("Title", position=[0, 18], comps=[ui((400, 44), (0.5, 0)), label("Statistics", 30, TEXT, True)]),
                  cross()] + tabs + [overview(), courses(), weapons()])
    win = obj("Window", active=False, comps=[stretch(), {"type": "Panel", "color": "#05081299", "cornerRadius": 0}],
              children=[card])
    return obj("Statistics", comps=[stretch()], children=[win])

def statistics_button():
    """Beside the settings gear, under the money bar."""
    return obj("StatisticsButton", position=[70, 104], comps=[ui((52, 52), (0, 0)), {
        "type": "Button", "picture": [face("#2b3a63", EDGE, 0.05, 0.3)] + BARS,
        "actions": [{"target": "UISystem", "action": "OpenStatistics"}]}])

def component():
    def rows(page, n, column):
        return [f"{MENU}/{page}/Row{i}/{column}" for i in range(n)]
    return {"type": "StatisticsWindow", "statisticsWindow": WINDOW, "soundSystem": "SoundSystem",
            "pages": [f"{MENU}/{p}" for p in PAGES], "tabs": [f"{MENU}/{p}Tab" for p in PAGES],
            "runFigures": rows("Overview", len(ROWS), "Run"), "allTimeFigures": rows("Overview", len(ROWS), "All"),
            "courseDropped": rows("Courses", len(NAMES) + 1, "Dropped"),
            "courseScored": rows("Courses", len(NAMES) + 1, "Scored"),
            "courseEarned": rows("Courses", len(NAMES) + 1, "Earned"),
            "courseScope": f"{MENU}/Courses/Scope",
            "damageRun": rows("Weapons", len(KINDS) + 1, "Run"),
            "damageAllTime": rows("Weapons", len(KINDS) + 1, "All"),
            "recentChart": f"{MENU}/Overview/RecentChart", "historyChart": f"{MENU}/Overview/HistoryChart"}

def parts():
    return {"StatisticsButton": statistics_button(), "Statistics": window()}

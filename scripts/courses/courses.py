"""The eighteen courses. Local coordinates: walls at x = ±4.7, floor at y = -7.85, balls
drop at y = 7 with x in [-1, 1]. Full-size balls are 0.5 across, half-size 0.25."""
import math
from kit import Level, HALF_W, FLOOR, WALL_COLOR

T = 0.2  # bar thickness

# ---- shared pieces -----------------------------------------------------------------------

def bins(L, slots, top=-7.0):
    """slots: [(kind, x0, x1)] left to right; a divider stands between neighbours."""
    for i, (kind, x0, x1) in enumerate(slots):
        L.finish(kind, (x0 + x1) / 2, FLOOR + 0.26, x1 - x0 - 0.24, 0.5)
        if i > 0:
            L.rbar((x0, FLOOR), (x0, top), T, color=WALL_COLOR, base="Divider")

def finishes(L, slots):
    """Only the finish triggers of bins whose dividers are drawn separately."""
    for kind, x0, x1 in slots:
        L.finish(kind, (x0 + x1) / 2, FLOOR + 0.26, x1 - x0 - 0.24, 0.5)

def wall(L, x, y0, y1, color=WALL_COLOR, base="Wall"):
    L.rbar((x, y0), (x, y1), T, color=color, base=base)

def grate_bars(a, b, gap, seg, t=T):
    """The bars of a grate from a to b, as (start, end) pairs: as many bars near `seg`
    long as fit with a clear gap `gap` between their round ends, stretched to fill."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    pitch = seg + gap + t
    n = max(1, int((length + gap + t) // pitch))
    seg = (length - (n - 1) * (gap + t)) / n
    for i in range(n):
        s = i * (seg + gap + t)
        yield (a[0] + ux * s, a[1] + uy * s), (a[0] + ux * (s + seg), a[1] + uy * (s + seg))

def grate(L, a, b, gap, seg, t=T, **kw):
    """Bars from a to b with a clear gap `gap` between their round ends."""
    for p, q in grate_bars(a, b, gap, seg, t):
        L.rbar(p, q, t, base="Grate", **kw)

def breathing_grate(L, a, b, gap, seg, shift, t=T, slide_first=False, **kw):
    """A grate from a to b whose every other bar slides to and fro along it by `shift`
    either way: each gap opens to `gap + shift` and closes to `gap - shift` in turn, so
    a ball too big for the gap at its widest is lifted out of it as it closes and rolls
    on, while a smaller one drops through while it is open. The second bar slides
    first, or the first with `slide_first` (so the gap before the grate breathes too)."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    for i, (p, q) in enumerate(grate_bars(a, b, gap, seg, t)):
        slides = (i % 2 == 0) if slide_first else (i % 2 == 1)
        bar = L.rbar(p, q, t, base="Slide" if slides else "Grate", **kw)
        if slides:
            cx, cy = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
            L.mover(bar, (cx + ux * shift, cy + uy * shift))
            # start a half stroke back, so the gaps on both sides breathe in turn (the
            # bar's own position is in the level's frame, which `L` may mirror)
            x, y = bar["position"]
            sx = 1 if abs(x - cx) < 1e-3 else -1
            bar["position"] = [round(x - sx * ux * shift, 4), round(y - uy * shift, 4)]

def vcup(L, xc, y, gap, width, depth, t=T, **kw):
    """A V cup whose bottom leaves a clear gap `gap`."""
    e = (gap + t) / 2
    L.rbar((xc - e, y), (xc - width / 2, y + depth), t, base="Cup", **kw)
    L.rbar((xc + e, y), (xc + width / 2, y + depth), t, base="Cup", **kw)

def peg_rows(L, y0, rows, dy, pitch, x_lim=4.2, r=0.15, skip=(), offset=0.0):
    for j in range(rows):
        y = y0 - j * dy
        shift = offset + (pitch / 2 if j % 2 else 0)
        k = -int((x_lim + pitch) / pitch) - 1
        while k * pitch + shift <= x_lim:
            x = k * pitch + shift
            if -x_lim <= x <= x_lim and not any((x - sx) ** 2 + (y - sy) ** 2 < sr ** 2 for sx, sy, sr in skip):
                L.peg(x, y, r)
            k += 1

def spots(L, points):
    for x, y in points:
        L.spot(x, y)

# ---- the courses -------------------------------------------------------------------------

def column(L, xc, top, half=0.38):
    """A high column: two walls from the floor up to `top`, `2 * half` apart."""
    wall(L, xc - half, FLOOR, top)
    wall(L, xc + half, FLOOR, top)

def tulip(L, xc, y, gap=0.36, rim=0.34, angle=50):
    """A shallow cup over a column: holds one full-size ball at most, passes shrunk ones."""
    e = (gap + T) / 2
    run = rim / math.tan(math.radians(angle))
    L.rbar((xc - e, y), (xc - e - run, y + rim), T, base="Tulip")
    L.rbar((xc + e, y), (xc + e + run, y + rim), T, base="Tulip")

def tent_sorter(L, ridge_y, reach, drop, gap, solid, seg=0.4, bin_top=None, roof=None, shift=0.0, restitution=0.2):
    """A tent of grate falling from a ridge at x = 0 to both sides, solid by the ridge so
    the balls are rolling when they reach the slots; high bins under the slots and low
    bins beyond the tent's feet, by the walls. A full-size ball rolls on over the slots
    and off the foot; a shrunk one drops through. `roof`, a slope in degrees, makes the
    solid part by the ridge steeper than the grate, for balls that land on the ridge
    from high up and would reach the first slots too slowly. With a `shift` the grate
    breathes (breathing_grate). `restitution` is the bounce of the roof and the grate."""
    k = drop / (reach - solid) if roof is not None else drop / reach
    kr = math.tan(math.radians(roof)) if roof is not None else k
    for side in (-1, 1):
        y0 = ridge_y - solid * kr
        L.rbar((0.0, ridge_y), (side * solid, y0), T, restitution=restitution)
        start = solid + gap + T
        a, b = (side * start, y0 - (gap + T) * k), (side * reach, y0 - (reach - solid) * k)
        if shift > 0:
            breathing_grate(L, a, b, gap, seg, shift, restitution=restitution)
        else:
            grate(L, a, b, gap, seg, restitution=restitution)
    foot = ridge_y - solid * kr - (reach - solid) * k
    top = foot - 0.4 if bin_top is None else bin_top
    wall(L, -reach - 0.15, FLOOR, top)
    wall(L, reach + 0.15, FLOOR, top)
    bins(L, [("Low", -4.7, -reach - 0.15), ("High", -reach - 0.15, reach + 0.15), ("Low", reach + 0.15, 4.7)], top=top)

def poch_tent(L, ridge_y, reach, drop, gap, solid, seg, shift):
    """A tent of breathing grate falling from a ridge at x = 0 to both sides, solid by
    the ridge; high bin under it, low bins beyond its feet. Unlike tent_sorter, the
    gap between the solid part and the grate is as wide as the others and breathes
    too: a fixed notch there would hold a full-size ball that arrives slowly."""
    k = drop / reach
    along = 1 / math.hypot(1, k)  # x per unit length along the slope
    for side in (-1, 1):
        y0 = ridge_y - solid * k
        L.rbar((0.0, ridge_y), (side * solid, y0), T)
        start = solid + (gap + T) * along
        a, b = (side * start, y0 - (start - solid) * k), (side * reach, ridge_y - reach * k)
        breathing_grate(L, a, b, gap, seg, shift, slide_first=True)
    top = ridge_y - drop - 0.4
    wall(L, -reach - 0.15, FLOOR, top)
    wall(L, reach + 0.15, FLOOR, top)
    bins(L, [("Low", -4.7, -reach - 0.15), ("High", -reach - 0.15, reach + 0.15), ("Low", reach + 0.15, 4.7)], top=top)

def pochinko(L):
    # Pegs spread the drop over the width onto a tent of breathing grate: shrunk balls
    # drop through its slots to the high bin, full ones roll on down to the low bins by
    # the walls.
    spot_at = [(-3.3, 3.2), (3.3, 3.2), (-3.4, -0.6), (3.4, -0.6)]
    # no pegs where a spot stands, these or the ones set for the course below
    clear = spot_at + [p for p in SPOT_PLACES.get(0, []) if p[1] > -1.5]
    peg_rows(L, 5.6, 9, 0.85, 0.95, skip=[(x, y, 0.75) for x, y in clear])
    poch_tent(L, # POCH_DROP sets the room under the guides' inner ends: at 1.2 a full-size ball wedges
# there (every one timed out), at 1.5 it has about 0.13 to spare. With POCH_SEG, the
# tent holds four bars a side; at three, half the shrunk balls skip every slot.
POCH_RIDGE, POCH_REACH, POCH_DROP, POCH_GAP, POCH_SOLID, POCH_SEG, POCH_SHIFT)
    if POCH_GUIDE:
        # guides from the walls hand what comes down by them in over the grate
        (x0, y0), (x1, y1) = POCH_GUIDE
        L.rbar((-x0, y0), (-x1, y1), T)
        L.rbar((x0, y0), (x1, y1), T)
    spots(L, spot_at)

# POCH_GAP and POCH_SHIFT: the slots open to 0.43 and close to -0.01, so a quarter-size
# ball finds one open more often than a half-size one and pays more for certain.
POCH_RIDGE, POCH_REACH, POCH_DROP, POCH_GAP, POCH_SOLID, POCH_SEG, POCH_SHIFT = -2.6, 3.6, 1.5, 0.21, 1.0, 0.25, 0.22
POCH_GUIDE = ((4.8, -2.0), (2.4, -2.7))  # low enough to leave room under the last pegs

FUN_GAP, FUN_SLOPE, FUN_RIDGE, FUN_SOLID, FUN_ROOF = 0.31, 15, -1.2, 1.0, 45
FUN_SEG = 0.4
# The balls come down the funnels onto the ridge from high up: on a bouncy roof the
# smallest ones hop over the slots to the low bins as often as half-size ones drop in.
# A dead roof and grate keep them rolling, so each size finds the slots it fits.
FUN_RESTITUTION = 0.05
# the posts under the first slots: how far out from the roof's end they stand, the
# height of their tops' centres at the top of the stroke (from the roof's end), their
# length, stroke and thickness
FUN_PISTON = (0.16, -0.05, 0.8, 1.4, T)

def funnel(L):
    # Two funnels gather the drop onto the ridge of a tent of grate: the balls roll
    # off the ridge to either side, shrunk ones fall through the slots to the high bin,
    # full ones roll on down to the low bins by the walls. A post rising and sinking
    # under each first slot tips out the full balls that would rest in it.
    L.rbar((-4.6, 5.2), (-0.55, 3.2), T)
    L.rbar((4.6, 5.2), (0.55, 3.2), T)
    L.rbar((-4.6, 2.4), (-0.5, 0.6), T)
    L.rbar((4.6, 2.4), (0.5, 0.6), T)
    reach = 3.6
    tent_sorter(L, FUN_RIDGE, reach, (reach - FUN_SOLID) * math.tan(math.radians(FUN_SLOPE)), FUN_GAP, FUN_SOLID,
                roof=FUN_ROOF, seg=FUN_SEG, restitution=FUN_RESTITUTION)
    tip_y = FUN_RIDGE - FUN_SOLID * math.tan(math.radians(FUN_ROOF))
    for side in (-1, 1):
        slot_piston(L, side * FUN_SOLID, tip_y, side, *FUN_PISTON)
    spots(L, [(-2.2, 1.9), (2.2, 1.9), (0, -2.0)])

def slot_piston(L, tip_x, tip_y, side, dx, rise, length, stroke, t=T):
    """The balls come off the tent's steep roof fast and hop into the first slot, where
    the slope eases: most shrunk balls drop through there, but a full ball that lands
    in it slowly would sit between the roof's end and the first bar for good. So a post
    under the slot, `dx` out from the roof's end, rises into it (its top's centre to
    `rise` from the roof's end) and sinks `stroke` below that in turn: risen, it lifts
    whatever sits in the slot from the roof's side and tips it on down the grate; sunk,
    it leaves the slot open. Its top is round, so nothing rests on it."""
    x, top = tip_x + side * dx, tip_y + rise
    bar = L.rbar((x, top - stroke - length), (x, top - stroke), t, base="Piston")
    px, py = bar["position"]
    L.mover(bar, (px, round(py + stroke, 4)))

def coin_sorter(L, x0, y0, x1, slope, gap=0.37, seg=0.45, wide=0.8, solid=0.0, shift=0.0):
    """A grate sloping down to the right from (x0, y0) to x1 (its first `solid` units
    without slots), then a wide gap over the low bin and a last bar that drains at the
    wall. With a `shift` the grate breathes (breathing_grate). Returns (x of the
    divider, its top)."""
    k = math.tan(math.radians(slope))
    y1 = y0 - (x1 - x0) * k
    if solid > 0:
        xs = x0 + solid
        L.rbar((x0, y0), (xs, y0 - solid * k), T)
        x0, y0 = xs + gap + T, y0 - (solid + gap + T) * k
    if shift > 0:
        breathing_grate(L, (x0, y0), (x1, y1), gap, seg, shift)
    else:
        grate(L, (x0, y0), (x1, y1), gap, seg)
    xs = x1 + T + wide
    if xs < 3.9:  # no room for it when the grate runs on close to the wall
        L.rbar((xs, y1 - (xs - x1) * k), (4.0, y1 - (4.0 - x1) * k), T)
    xd = x1 + 0.15
    top = y1 - 0.35
    wall(L, xd, FLOOR, top)
    return xd, top

GAPS_SLOPE = 16
GAPS_GAP = 0.30

class Tint:
    """Draws through another level in one colour."""
    def __init__(self, L, color):
        self.L, self.color = L, color
    def rbar(self, a, b, *args, **kw):
        kw.setdefault("color", self.color)
        return self.L.rbar(a, b, *args, **kw)
    def mover(self, o, to):
        return self.L.mover(o, to)

class Mirror:
    """Draws through another level with x mirrored, so a piece can be built either way."""
    def __init__(self, L):
        self.L = L
    def rbar(self, a, b, *args, **kw):
        return self.L.rbar((-a[0], a[1]), (-b[0], b[1]), *args, **kw)
    def mover(self, o, to):
        return self.L.mover(o, (-to[0], to[1]))

def coin_sorter_left(L, x0, y0, x1, slope, **kw):
    """coin_sorter falling to the left from (x0, y0): x0 > x1."""
    xd, top = coin_sorter(Mirror(L), -x0, y0, -x1, slope, **kw)
    return -xd, top

def gaps(L):
    # Shelves with gaps bounce the drop from side to side; the last shelf sorts by size
    # like a coin sorter: narrow gaps first (high), then a wide one (low).
    L.rbar((-4.6, 4.6), (-1.1, 4.0), T)
    L.rbar((-0.3, 4.0), (2.2, 3.5), T)
    L.rbar((3.0, 3.2), (4.6, 3.5), T)
    L.rbar((4.6, 1.6), (0.9, 1.0), T)
    L.rbar((0.1, 1.0), (-2.0, 0.6), T)
    L.rbar((-2.8, 0.3), (-4.6, 0.6), T)
    L.rbar((-4.6, -0.6), (-3.6, -2.0), T)  # guide to the shelf start
    xd, top = coin_sorter(L, -4.5, -2.4, 1.2, GAPS_SLOPE, gap=GAPS_GAP)
    bins(L, [("High", -4.7, xd), ("Low", xd, 4.7)], top=top)
    spots(L, [(1.5, 2.4), (-2.2, -0.8), (3.2, -2.0)])

def squeeze(L):
    # The drop is squeezed between two slanted walls onto a big round block, off which
    # it rolls down a steep row of round blocks on either side and drops by the wall onto
    # a breathing grate that runs back under the row to the middle. Shrunk balls drop
    # through the gaps between the blocks or the grate's slots to the high bins; full
    # ones roll on down the grate to the low bin in the middle.
    L.rbar((-4.6, 5.0), (-1.4, 2.2), T)
    L.rbar((4.6, 5.0), (1.4, 2.2), T)
    L.rbar((-1.4, 2.2), (-0.55, 0.9), T)
    L.rbar((1.4, 2.2), (0.55, 0.9), T)
    L.peg(0.0, SQZ_TOP, SQZ_CROWN, base="Block", restitution=0.05)
    r = 0.3
    # centre to centre, each block stands its radii and the gap from the one before
    d = SQZ_CROWN + SQZ_GAP + r
    x, y = math.sqrt(d * d - SQZ_STEP * SQZ_STEP), SQZ_TOP - SQZ_STEP
    d = 2 * r + SQZ_GAP
    c, n = math.cos(math.radians(SQZ_SLOPE)), math.sin(math.radians(SQZ_SLOPE))
    for i in range(3):
        if i > 0:
            x, y = x + d * c, y - d * n
        for side in (-1, 1):
            if i % 2 == 0:
                # every other block slides to and fro along the row, so the gaps beside
                # it open and close: a full ball that has come to rest over one is
                # lifted out as it closes and rolls on down the row
                block = L.peg(side * (x - SQZ_SHIFT * c), y + SQZ_SHIFT * n, r, base="Slider", restitution=0.05)
                L.mover(block, (side * (x + SQZ_SHIFT * c), y - SQZ_SHIFT * n))
            else:
                L.peg(side * x, y, r, base="Block", restitution=0.05)
    # The grate is the long sort: the row is steep, so no full ball rests in it, and
    # a shrunk ball that rolls over its gaps has the grate's slots all the way back to
    # the middle. Every other bar slides, so each slot closes fully and lifts out a
    # full ball resting on it.
    k = math.tan(math.radians(SQZ_RUN_SLOPE))
    foot = SQZ_RUN_TOP - (4.6 - SQZ_RUN_FOOT) * k
    for side_L in (L, Mirror(L)):
        breathing_grate(side_L, (4.6, SQZ_RUN_TOP), (SQZ_RUN_FOOT, foot), SQZ_RUN_GAP, SQZ_RUN_SEG, SQZ_RUN_SHIFT)
    # the low bin starts a little short of the grate's foot, so nothing big slips in
    # behind its last bar as it slides
    xd = SQZ_RUN_FOOT - SQZ_RUN_SHIFT - 0.15
    bins(L, [("High", -4.7, -xd), ("Low", -xd, xd), ("High", xd, 4.7)], top=foot - 0.45)
    spots(L, [(-2.6, 1.8), (2.6, 1.8), (-3.6, -1.0), (3.6, -1.0)])

SQZ_TOP, SQZ_CROWN, SQZ_STEP, SQZ_GAP, SQZ_SLOPE = -0.9, 0.5, 0.6, 0.26, 40
SQZ_SHIFT = 0.2
SQZ_RUN_TOP, SQZ_RUN_FOOT, SQZ_RUN_SLOPE = -3.2, 0.9, 23
# the grate's slots open to 0.44 and close to 0.04: wide enough at their widest for
# any shrunk ball, open to a quarter-size one longer than to a half-size one
SQZ_RUN_GAP, SQZ_RUN_SEG, SQZ_RUN_SHIFT = 0.24, 0.35, 0.20

MOVE_GAP, MOVE_SEG, MOVE_SHIFT, MOVE_SLOPE, MOVE_LENGTH = 0.22, 0.35, 0.24, 17, 6.3

def movement(L):
    # Paddles slide to and fro; at the bottom a sliding sieve lets shrunk balls drop to
    # the high bin while full ones roll down it to the low bin at its end.
    L.rbar((-4.6, 5.4), (-1.3, 4.4), T)
    L.rbar((4.6, 5.4), (1.3, 4.4), T)
    p1 = L.rbar((-3.0, 2.6), (-1.6, 2.6), T, base="Paddle")
    L.mover(p1, (1.2, 2.6))
    p2 = L.rbar((1.6, 0.6), (3.0, 0.6), T, base="Paddle")
    L.mover(p2, (-1.2, 0.6))
    L.rbar((4.6, -0.6), (2.6, -1.6), T)
    L.rbar((-4.6, -1.2), (-3.2, -1.9), T)
    # the sieve: a breathing grate on a slope down to the right, its gaps opening and
    # closing by turns: a full ball that has come to rest over a gap is lifted out as
    # the gap closes
    ang = -math.radians(MOVE_SLOPE)
    ux, uy = math.cos(ang), math.sin(ang)
    a = (-3.0, -2.2)
    b = (a[0] + ux * MOVE_LENGTH, a[1] + uy * MOVE_LENGTH)
    breathing_grate(L, a, b, MOVE_GAP, MOVE_SEG, MOVE_SHIFT)
    # the low bin starts a little short of the sieve's end, so nothing big slips in
    # behind its last bar as it slides
    xd = b[0] - ux * MOVE_SHIFT - 0.15
    wall(L, -3.3, FLOOR, -2.0)
    wall(L, xd, FLOOR, b[1] - 0.45)
    bins(L, [("Low", -4.7, -3.3), ("High", -3.3, xd), ("Low", xd, 4.7)], top=b[1] - 0.45)
    spots(L, [(-3.4, 3.6), (3.4, 3.6), (-3.4, 0.2), (3.6, -2.4)])

MILLS_GAP, MILLS_SLOPE, MILLS_HUB, MILLS_SOLID = 0.28, 22, 1.95, 2.1

def mills(L):
    # Windmills turn over the course and bat the balls about; a long slope gathers them
    # by the right wall, where a grate falls away to the left: shrunk balls drop through
    # it to the high bin, full ones roll on to the low bin by the left wall.
    L.rotor(-2.0, 4.2, 2.6, blades=2, clockwise=True, hub=0.2)
    L.rotor(2.0, 4.2, 2.6, blades=2, clockwise=False, hub=0.2)
    # high enough that its blades sweep over a ball on the slope, not into it
    L.rotor(0.0, MILLS_HUB, 2.4, blades=3, clockwise=True, hub=0.2)
    L.rbar((-4.8, 0.9), (3.3, -0.9), T)
    xd, top = coin_sorter_left(L, 4.6, -1.4, -1.6, MILLS_SLOPE, gap=MILLS_GAP, seg=0.45, solid=MILLS_SOLID)
    bins(L, [("Low", -4.7, xd), ("High", xd, 4.7)], top=top)
    spots(L, [(-3.5, 4.3), (3.5, 4.3), (-3.4, -1.6), (1.0, -0.4)])

def verticals(L):
    # Tall posts make vertical lanes: the narrow ones under a tent of breathing grate pay
    # high, the wide ones by the walls pay low. The balls roll off the tent's ridge over
    # its slots: a shrunk ball drops through one into the narrow lanes, a full one rolls
    # on and off the tent's foot into a wide lane. The slots open and close in turn, so a
    # full ball that has sunk into one is lifted out as it closes and rolls on.
    L.rbar((-4.8, 5.2), (-1.5, 4.0), T)
    L.rbar((4.8, 5.2), (1.5, 4.0), T)
    peg_rows(L, 3.0, 2, 0.9, 1.0, x_lim=3.6)
    c, n = math.cos(math.radians(VERT_SLOPE)), math.sin(math.radians(VERT_SLOPE))
    reach = VERT_REACH / c  # along the slope, to the centre of the last bar's outer end

    def under(x, room):
        """Top of a post standing `room` under the grate at x (a post's top is round)."""
        return VERT_RIDGE - abs(x) * n / c - T / 2 / c - room - T / 2

    for side in (-1, 1):
        # the ridge is solid, so the balls are rolling when they reach the first slot
        a = (side * VERT_SOLID * c, VERT_RIDGE - VERT_SOLID * n)
        b = (side * reach * c, VERT_RIDGE - reach * n)
        L.rbar((0.0, VERT_RIDGE), a, T)
        breathing_grate(L, a, b, VERT_GAP, vert_grate_seg(reach - VERT_SOLID, VERT_GAP, VERT_SEG), VERT_SHIFT)
        # the outermost post closes the high lanes off from the wide one: it meets the
        # grate's last bar at its end (an odd count of bars keeps that bar still), so
        # no notch is left between them where a small ball could sit
        wall(L, b[0], FLOOR, b[1], color=L.accent)
        # a guide from the wall hands what falls by it in over the grate, high enough
        # over it that a full ball rolls on under the guide's end
        x1, room, slope = VERT_GUIDE
        y1 = VERT_RIDGE - x1 * n / c + T + room
        L.rbar((side * 4.8, y1 + (4.8 - x1) * math.tan(math.radians(slope))), (side * x1, y1), T)
    # The narrow lanes: their posts stop short of the floor, over one high finish, and
    # a ball's height under the grate; the lanes and the room over the posts are wider
    # than a slot at its widest, so whatever drops through a slot falls on down a lane
    # instead of sitting between two posts' tops.
    assert min(VERT_LANE, VERT_ROOM) > VERT_GAP + VERT_SHIFT, "verticals: a ball through a slot would stick"
    count = int(2 * VERT_REACH // (VERT_LANE + T))
    for i in range(1, count):
        x = -VERT_REACH + i * 2 * VERT_REACH / count
        wall(L, x, VERT_POST_FOOT, under(x, VERT_ROOM), color=L.accent)
    # the finishes reach the lanes' sides, so even the smallest ball, come to rest in
    # a lane's corner, is in one
    for kind, x0, x1 in [("Low", -4.7, -VERT_REACH - T / 2), ("High", -VERT_REACH + T / 2, VERT_REACH - T / 2),
                         ("Low", VERT_REACH + T / 2, 4.7)]:
        L.finish(kind, (x0 + x1) / 2, FLOOR + 0.26, x1 - x0 - 0.02, 0.5)

def vert_grate_seg(length, gap, seg, t=T):
    """The bar length nearest `seg` with which breathing_grate fills `length` with an
    odd count of bars, so that the grate's first and last bars are still ones."""
    count = max(1, int((length + gap + t) // (seg + gap + t)))
    fit = lambda k: (length - (k - 1) * (gap + t)) / k
    if count % 2 == 0:
        shorter = count + 1
        count = shorter if fit(shorter) > 0.05 and abs(fit(shorter) - seg) < abs(fit(count - 1) - seg) else count - 1
    # a hair shorter, so that breathing_grate's own count comes out the same
    return fit(count) - 1e-6

VERT_RIDGE, VERT_SLOPE, VERT_SOLID, VERT_REACH = 0.0, 19, 0.5, 3.6
VERT_GAP, VERT_SEG, VERT_SHIFT = 0.21, 0.15, 0.22
VERT_LANE, VERT_ROOM = 0.55, 0.56  # a narrow lane's width; the room over its posts
VERT_POST_FOOT = FLOOR + 0.9
VERT_GUIDE = (1.6, 0.8, 16)  # where a guide ends, its room over the grate, its slope

def pit_run(L, a, b, pits, slot, depth, half, lift=0.0):
    """A run of bar from a to b broken by V pits at the given x: a pit holds a full-size
    ball, a shrunk one drops through the slot at its bottom. With a `lift` the pit's
    uphill side pushes in across the pit by that much and back: a full-size ball held in
    the pit is squeezed up its downhill side and rolls on. Returns the slot heights."""
    k = (b[1] - a[1]) / (b[0] - a[0])
    y_at = lambda x: a[1] + (x - a[0]) * k
    xs = [a[0]]
    for p in sorted(pits, reverse=a[0] > b[0]):
        d = 1 if b[0] > a[0] else -1
        xs += [p - d * half, p + d * half]
    xs.append(b[0])
    for i in range(0, len(xs), 2):
        L.rbar((xs[i], y_at(xs[i])), (xs[i + 1], y_at(xs[i + 1])), T)
    bottoms = []
    for p in pits:
        e = (slot + T) / 2
        bottom = min(y_at(p - half), y_at(p + half)) - depth
        d = 1 if b[0] > a[0] else -1
        up, low = (p - d * half, y_at(p - d * half)), (p - d * e, bottom)
        uphill = L.rbar(up, low, T, base="PitGate" if lift > 0 else "Pit")
        L.rbar((p + d * half, y_at(p + d * half)), (p + d * e, bottom), T, base="Pit")
        if lift > 0:
            vx, vy = low[0] - up[0], low[1] - up[1]
            n = math.hypot(vx, vy)
            nx, ny = -vy / n, vx / n
            if ny < 0:
                nx, ny = -nx, -ny
            cx, cy = (up[0] + low[0]) / 2, (up[1] + low[1]) / 2
            L.mover(uphill, (cx + nx * lift, cy + ny * lift))
        bottoms.append(bottom)
    return bottoms

def traps(L):
    # Two runs with pits that trap full-size balls: the pit's uphill side pushes in and
    # springs the trap, squeezing the ball held in it up and out to roll on. Shrunk balls
    # drop through the slots at the bottom of the pits into high columns.
    L.peg(0.0, 5.9, 0.25, base="Splitter")
    L.rbar((0.0, 5.35), (-3.3, 4.5), T)
    L.rbar((0.0, 5.35), (3.3, 4.5), T)
    tops = pit_run(L, (-4.8, 3.6), (0.8, 2.3), [-1.6], TRAP_SLOT, TRAP_DEPTH, TRAP_PIT, TRAP_LIFT)
    tops += pit_run(L, (4.8, 1.7), (-0.35, 0.5), [2.2], TRAP_SLOT, TRAP_DEPTH, TRAP_PIT, TRAP_LIFT)
    for p, top in zip([-1.6, 2.2], tops):
        column(L, p, top - 0.05, 0.3)
    slots = [("Low", -4.7, -1.9), ("High", -1.9, -1.3), ("Low", -1.3, 1.9), ("High", 1.9, 2.5), ("Low", 2.5, 4.7)]
    for kind, x0, x1 in slots:
        L.finish(kind, (x0 + x1) / 2, FLOOR + 0.26, x1 - x0 - 0.24, 0.5)
    spots(L, [(-1.6, 4.1), (3.0, 3.3), (-3.3, 1.2), (0.5, -0.8)])

TRAP_PIT, TRAP_SLOT, TRAP_DEPTH, TRAP_LIFT = 0.45, 0.32, 0.36, 0.5

def mixer(L):
    # A bowl of bars with narrow gaps and a mixer turning in it: shrunk balls drop
    # through the gaps to the high bin, the mixer lifts full ones over the rim.
    L.rbar((-4.8, 5.0), (-1.0, 3.6), T)
    L.rbar((4.8, 5.0), (1.0, 3.6), T)
    cy, R = -0.4, 2.5
    a0, a1 = math.radians(MIX_FROM), math.radians(540 - MIX_FROM)
    gap_angle = (MIX_GAP + T) / R
    span = a1 - a0
    n = MIX_BARS
    bar = (span - (n - 1) * gap_angle) / n
    for k in range(n):
        s = a0 + k * (bar + gap_angle)
        L.rbar((R * math.cos(s), cy + R * math.sin(s)), (R * math.cos(s + bar), cy + R * math.sin(s + bar)), T,
               base="Bowl")
    L.rotor(0.0, cy, 2 * (R - 0.27), blades=3, clockwise=True, hub=0.25)
    edge = R * math.cos(a0)  # negative: the left rim
    wall(L, edge - 0.3, FLOOR, cy + R * math.sin(a0) - 0.6)
    wall(L, -edge + 0.3, FLOOR, cy + R * math.sin(a0) - 0.6)
    bins(L, [("Low", -4.7, edge - 0.3), ("High", edge - 0.3, -edge + 0.3), ("Low", -edge + 0.3, 4.7)],
         top=cy + R * math.sin(a0) - 0.6)
    spots(L, [(-3.4, 2.6), (3.4, 2.6), (-3.7, -2.8), (3.7, -2.8)])

MIX_FROM, MIX_GAP, MIX_BARS = 205, 0.31, 7

def elevator(L):
    # A lift rides up and down a shaft; its floor is a grate that shrunk balls drop
    # through to the high bin at the bottom of the shaft. At its lowest the lift lines
    # up with a door in the shaft wall, and studs standing in the shaft fill the slots
    # of its floor from below: what still rides on it, sunk in a slot or not, is lifted
    # onto an even slope and rolls out of the door to the low bins.
    h = ELEV_HALF
    L.rbar((-4.8, 5.4), (-h - 0.15, 3.4), T)
    L.rbar((4.8, 5.4), (h + 0.15, 3.4), T)
    top, low = ELEV_TOP, -4.6
    k = math.tan(math.radians(ELEV_TILT))
    lift_y = lambda x, y0: y0 - (x + h - 0.2) * k
    door = lift_y(h - 0.2, low) - 0.12          # the sill, a little below the lift's floor
    wall(L, -h, -6.9, 3.3)
    wall(L, h, door + 1.55, 3.3)       # the door is below this wall
    wall(L, h, -6.9, door)
    # out of the door: a sorting ramp with breathing slots, a last chance for the shrunk
    # balls
    xd, _ = coin_sorter(L, h, door, ELEV_RAMP_END, ELEV_RAMP_SLOPE, gap=ELEV_RAMP_GAP, seg=ELEV_RAMP_SEG,
                        solid=ELEV_RAMP_SOLID, shift=ELEV_RAMP_SHIFT)
    n = ELEV_SLOTS + 1
    xs = [-(h - 0.2) + 2 * (h - 0.2) * i / n for i in range(n + 1)]
    e = (ELEV_GAP + T) / 2
    for i in range(0, len(xs) - 1):
        a, b = xs[i] + (0.0 if i == 0 else e), xs[i + 1] - (0.0 if i == len(xs) - 2 else e)
        seg = L.rbar((a, lift_y(a, top)), (b, lift_y(b, top)), T, base="Lift")
        L.mover(seg, ((a + b) / 2, lift_y((a + b) / 2, low)))
    for x in xs[1:-1]:
        # a stud just under the slot at the lift's lowest, its top a little above the floor
        L.peg(x, lift_y(x, low) + ELEV_STUD_LIFT, ELEV_GAP / 2 - 0.01, base="Stud", color=WALL_COLOR)
    finishes(L, [("Low", -4.7, -h), ("High", -h, h), ("High", h, xd), ("Low", xd, 4.7)])
    spots(L, [(-2.2, 2.4), (2.2, 0.8), (2.4, -3.2)])

ELEV_TILT, ELEV_GAP, ELEV_TOP, ELEV_STUD_LIFT = 15, 0.36, -1.5, 0.0
ELEV_HALF, ELEV_SLOTS = 1.1, 2
ELEV_RAMP_END, ELEV_RAMP_SLOPE, ELEV_RAMP_SOLID, ELEV_RAMP_GAP = 2.8, 17, 0.0, 0.22
ELEV_RAMP_SEG, ELEV_RAMP_SHIFT = 0.3, 0.24

def boulders(L):
    # A slope of boulders: the balls bounce down between them; at its foot the boulders
    # stand close over the high bins and wide apart over the low ones.
    L.rbar((-4.8, 5.2), (-1.2, 4.2), T)
    L.rbar((4.8, 5.2), (1.2, 4.2), T)
    rocks = [(-2.4, 2.6, 0.7), (0.2, 2.9, 0.6), (2.7, 2.4, 0.75), (-2.1, 0.7, 0.55), (2.2, 0.6, 0.6),
             (-3.7, 0.6, 0.4), (3.8, 0.0, 0.45), (0.1, -0.5, 0.45)]
    for i, (x, y, r) in enumerate(rocks):
        n = 7
        pts = []
        for k in range(n):
            a = 2 * math.pi * k / n + i
            rr = r * (0.85 + 0.15 * math.cos(3 * a + i))
            pts.append((rr * math.cos(a), rr * math.sin(a)))
        L.poly(x, y, pts, base="Boulder", color="#9c8a72")
    # one round boulder in the middle: a smooth top, no pocket for a ball to rest in
    L.peg(0.0, 1.05, BOUL_MIDDLE, base="Boulder", color="#9c8a72", restitution=0.1)
    # the foot: a guide from the left wall and a ledge of stones from the right wall
    # falling away to the left, with narrow gaps over the high bin and a wide one over
    # the low bin; solid where the balls land, so they reach the gaps rolling
    L.rbar((-4.8, -0.6), (0.45, -1.9), T, color="#9c8a72")
    k = math.tan(math.radians(BOUL_SLOPE))
    xd, top = coin_sorter_left(Tint(L, "#9c8a72"), 4.6, -2.45 + 2.4 * k, BOUL_END, BOUL_SLOPE, gap=BOUL_GAP,
                               seg=BOUL_SEG, solid=2.4 + BOUL_SOLID, wide=BOUL_WIDE, shift=BOUL_SHIFT)
    bins(L, [("Low", -4.7, xd), ("High", xd, 4.7)], top=top)
    spots(L, [(-3.6, 3.6), (3.6, 3.8), (-2.4, -0.9), (2.4, -0.4)])

BOUL_SLOPE, BOUL_GAP, BOUL_END, BOUL_SOLID = 17, 0.22, -3.9, 1.3
BOUL_WIDE, BOUL_SEG, BOUL_SHIFT = 0.6, 0.3, 0.24
BOUL_MIDDLE = 0.5

def shrink(L):
    # A passage that narrows step by step leads to a slope whose gaps shrink and widen:
    # every other bar of it slides to and fro, so each gap opens up to a little under a
    # full ball and closes again. A shrunk ball finds a gap open wide enough more often
    # the smaller it is, and drops to the high bin; the rest roll on to the low bin.
    L.rbar((-4.8, 5.6), (-1.0, 4.6), T)
    L.rbar((4.8, 5.6), (1.0, 4.6), T)
    L.rbar((-1.5, 3.9), (-0.45, 3.1), T)
    L.rbar((1.5, 3.9), (0.45, 3.1), T)
    L.rbar((0.9, 2.5), (-3.4, 1.3), T)   # hands the balls over to the far left
    L.rbar((-4.8, 0.9), (-4.0, 0.5), T)
    k = math.tan(math.radians(SHRINK_SLOPE))
    x0, y0 = -4.3, 0.3
    pitch = SHRINK_BAR + SHRINK_GAP + T
    xs = []
    for i in range(SHRINK_BARS):
        a = x0 + i * pitch * math.cos(math.atan(k))
        xs.append(a)
    ux, uy = math.cos(math.atan(k)), -math.sin(math.atan(k))
    for i in range(SHRINK_BARS):
        s0 = i * pitch
        a = (x0 + ux * s0, y0 + uy * s0)
        b = (x0 + ux * (s0 + SHRINK_BAR), y0 + uy * (s0 + SHRINK_BAR))
        bar = L.rbar(a, b, T, base="Slide" if i % 2 else "Step")
        if i % 2:
            c = ((a[0] + b[0]) / 2 + ux * SHRINK_SHIFT, (a[1] + b[1]) / 2 + uy * SHRINK_SHIFT)
            # start a half stroke back, so the gaps on both sides breathe in turn
            bar["position"] = [round(bar["position"][0] - ux * SHRINK_SHIFT, 4),
                               round(bar["position"][1] - uy * SHRINK_SHIFT, 4)]
            L.mover(bar, c)
    end = SHRINK_BARS * pitch - SHRINK_GAP - T
    # then fine slits only a much shrunk ball gets through
    a = (x0 + ux * (end + SHRINK_GAP + T), y0 + uy * (end + SHRINK_GAP + T))
    fine = 1.2
    grate(L, a, (a[0] + ux * fine, a[1] + uy * fine), 0.2, 0.2)
    end += SHRINK_GAP + T + fine
    xe, ye = x0 + ux * end, y0 + uy * end
    xd = xe + 0.15
    wall(L, xd, FLOOR, ye - 0.35)
    L.rbar((xe + 0.95, ye - 0.3), (3.9, ye - 0.3 - (3.9 - xe - 0.95) * k), T)
    bins(L, [("High", -4.7, xd), ("Low", xd, 4.7)], top=ye - 0.35)
    spots(L, [(-2.6, 3.2), (2.8, 1.4), (-1.0, -0.6)])

SHRINK_SLOPE, SHRINK_BAR, SHRINK_GAP, SHRINK_SHIFT, SHRINK_BARS = 20, 0.55, 0.21, 0.22, 6

def platforms(L):
    # Floating platforms, two of them sliding to and fro, hand the balls down from side
    # to side; the lowest one sets them rolling onto a long grate over the high bin,
    # which ends in a wide drop to the low bin.
    L.rbar((-1.2, 5.3), (1.6, 4.9), T)
    m1 = L.rbar((3.6, 4.0), (1.6, 3.6), T, base="Platform")
    L.mover(m1, (0.6, 3.8))
    L.rbar((1.0, 2.7), (-1.6, 2.3), T)
    m2 = L.rbar((-1.6, 1.5), (-3.6, 1.1), T, base="Platform")
    L.mover(m2, (-1.4, 1.3))
    L.rbar((4.8, 0.8), (-2.6, -0.7), T)
    L.rbar((-4.8, -0.8), (-3.7, -2.1), T)
    xd, top = coin_sorter(L, -4.5, -2.4, 1.4, PLAT_SLOPE, gap=PLAT_GAP, seg=0.4, solid=PLAT_SOLID, shift=PLAT_SHIFT)
    bins(L, [("High", -4.7, xd), ("Low", xd, 4.7)], top=top)
    spots(L, [(-3.0, 4.4), (3.0, 2.4), (-3.2, 2.2), (3.2, -1.8)])

PLAT_GAP, PLAT_SLOPE, PLAT_SOLID, PLAT_SHIFT = 0.24, 19, 0.0, 0.22

def diamonds(L):
    # A lattice of diamonds, then two rows of small diamonds falling from a capped ridge:
    # every other one slides, so the lanes between them open and close, letting shrunk
    # balls through to the high bin; full ones roll along the rows to the low bins by
    # the walls.
    def diamond(x, y, s, turn=0.0):
        c, n = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        pts = [(c * px - n * py, n * px + c * py) for px, py in [(0, s), (s, 0), (0, -s), (-s, 0)]]
        return L.poly(x, y, pts, base="Diamond")
    for j in range(4):
        y = 4.8 - j * 1.1
        off = 0.8 if j % 2 else 0.0
        for k in range(-3, 4):
            x = k * 1.6 + off
            if abs(x) <= 4.0 and not (j == 0 and abs(x) < 0.1):
                diamond(x, y, 0.42)
    L.rbar((-4.8, 0.6), (-0.5, -0.8), T)
    L.rbar((4.8, 0.6), (0.5, -0.8), T)
    s = 0.24
    angle = DIAM_ANGLE
    ux, uy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    n = DIAM_COUNT
    for side in (-1, 1):
        for i in range(n):
            d = 0.1 + s + i * (2 * s + DIAM_LANE)
            o = diamond(side * d * ux, -1.6 - d * uy, s, turn=-side * (45 - angle) + 45)
            if i % 2:
                # every other one slides to and fro along its row: the lanes on either
                # side of it open and close in turn, and a full-size ball sunk in one is
                # lifted out as it closes and rolls on
                dx, dy = side * ux * DIAM_SHIFT, -uy * DIAM_SHIFT
                x, y = o["position"]
                L.mover(o, (x + dx, y + dy))
                o["position"] = [round(x - dx, 4), round(y - dy, 4)]
    # a cap over the ridge, so no notch is left between the rows' first diamonds
    k = math.tan(math.radians(angle))
    top = s / math.sqrt(2) / math.cos(math.radians(angle)) + 0.02  # the rows' top line at the middle
    w = 0.32
    L.poly(0.0, -1.6, [(0, top), (w, top - w * k), (0, -0.15), (-w, top - w * k)], base="Diamond")
    d_end = 0.1 + s + (n - 1) * (2 * s + DIAM_LANE) + s
    xe = d_end * ux
    # past the rows' ends a short run of bars in their line with one more slot, a last
    # chance for the shrunk balls that rolled over the lanes
    bar_y = lambda x: -1.6 + top - 0.02 - x * k - T / 2
    x0, x1 = xe + 0.05, xe + 0.05 + 2 * DIAM_RUN_BAR + DIAM_RUN_GAP + T
    for side_L in (L, Mirror(L)):
        grate(side_L, (x0, bar_y(x0)), (x1, bar_y(x1)), DIAM_RUN_GAP, DIAM_RUN_BAR)
    xd, top_d = x1 + 0.15, bar_y(x1) - 0.35
    wall(L, -xd, FLOOR, top_d)
    wall(L, xd, FLOOR, top_d)
    bins(L, [("Low", -4.7, -xd), ("High", -xd, xd), ("Low", xd, 4.7)], top=top_d)
    spots(L, [(-3.2, 3.1), (3.2, 3.1), (-3.7, -1.2), (3.7, -1.2)])

DIAM_LANE, DIAM_ANGLE, DIAM_COUNT, DIAM_SHIFT = 0.05, 18.5, 5, 0.26
DIAM_RUN_BAR, DIAM_RUN_GAP = 0.35, 0.42

def spinners(L):
    # Small spinners in staggered rows toss the balls about; a tent-shaped grate below
    # sorts them: shrunk balls through to the high bin, full ones off to the sides.
    k = 0
    for j, y in enumerate((4.6, 2.8, 1.0)):
        xs = (-2.7, 0.0, 2.7) if j % 2 == 0 else (-1.35, 1.35)
        for x in xs:
            L.rotor(x, y, 1.3, blades=2, clockwise=(k % 2 == 0), hub=0.12, angle=45 * k)
            k += 1
    L.rbar((-4.8, 0.1), (-1.3, -1.0), T)
    L.rbar((4.8, 0.1), (1.3, -1.0), T)
    # the tent: solid by its ridge, so the balls are rolling when they reach the slots,
    # then breathing slots that lift out what sinks into them too big to pass
    k = SPIN_DROP / 3.6
    for side in (-1, 1):
        L.rbar((0.0, -1.9), (side * SPIN_SOLID, -1.9 - SPIN_SOLID * k), T)
        start = SPIN_SOLID  # the grate's first bar runs on from the solid ridge
        breathing_grate(L, (side * start, -1.9 - start * k), (side * 3.6, -1.9 - SPIN_DROP), SPIN_GAP, 0.4, SPIN_SHIFT)
    x0, x1 = -3.6, 3.6
    wall(L, x0 - 0.15, FLOOR, -2.3 - SPIN_DROP)
    wall(L, x1 + 0.15, FLOOR, -2.3 - SPIN_DROP)
    bins(L, [("Low", -4.7, x0 - 0.15), ("High", x0 - 0.15, x1 + 0.15), ("Low", x1 + 0.15, 4.7)], top=-2.3 - SPIN_DROP)
    spots(L, [(-3.6, 3.7), (3.6, 3.7), (-2.6, -0.4), (2.6, -0.4)])

SPIN_GAP, SPIN_DROP, SPIN_SOLID, SPIN_SHIFT = 0.22, 1.3, 0.6, 0.24

def choise(L):
    # A choice of two paths: a peg splits the drop. To the left a shelf runs on into a
    # grate over a high bin; to the right the balls zigzag down to a tulip over a high
    # column, and what the tulip cannot take rolls off to the low bins.
    L.peg(0.0, 5.7, 0.3, base="Splitter")
    wall(L, 0.0, FLOOR, 3.9)
    k = math.tan(math.radians(CHOISE_SLOPE))
    L.rbar((-0.2, 5.0), (-1.8, 5.0 - 1.6 * k), T)
    grate(L, (-1.8 - CHOISE_GAP - T, 5.0 - (1.6 + CHOISE_GAP + T) * k), (-3.9, 5.0 - 3.7 * k), CHOISE_GAP, 0.3)
    drop = 5.0 - 3.7 * k - 0.35
    wall(L, -4.05, FLOOR, drop)
    L.rbar((0.2, 5.0), (2.6, 4.3), T)
    L.rbar((2.75, 4.1), (3.5, 3.7), T)
    L.rbar((4.8, 2.6), (2.0, 1.2), T)
    tulip(L, 1.6, 0.3, gap=0.27, rim=0.4, angle=45)
    column(L, 1.6, 0.25, 0.3)
    finishes(L, [("Low", -4.7, -4.05), ("High", -4.05, 0.0), ("Low", 0.0, 1.3), ("High", 1.3, 1.9),
                 ("Low", 1.9, 4.7)])
    spots(L, [(-3.2, 4.4), (3.2, 4.6), (-2.2, -0.4), (1.8, -1.6)])

CHOISE_GAP, CHOISE_SLOPE = 0.31, 16

def zigzag(L):
    # Shelves send the balls left and right down the course; the last shelf is a grate
    # over the high bin.
    ys = [5.6, 3.7, 1.8, -0.1]
    for i, y in enumerate(ys):
        if i % 2 == 0:
            L.rbar((-4.8, y + ZIG_TILT), (2.9, y - ZIG_TILT), T)
        else:
            L.rbar((4.8, y + ZIG_TILT), (-2.9, y - ZIG_TILT), T)
    xd, top = coin_sorter(L, -4.6, -1.3, 1.6, ZIG_SLOPE, gap=ZIG_GAP, seg=0.35, solid=ZIG_SOLID)
    bins(L, [("High", -4.7, xd), ("Low", xd, 4.7)], top=top)
    spots(L, [(3.6, 5.6), (-3.6, 3.8), (3.6, 2.0)])

ZIG_SLOPE, ZIG_GAP, ZIG_SOLID, ZIG_TILT = 24, 0.27, 1.6, 0.7

def final(L):
    # The gauntlet: pegs, windmills, a sliding paddle, diamonds, and a funnel of grate
    # over the high bins; full-size balls roll down it to the low bin in the middle.
    peg_rows(L, 5.8, 3, 0.8, 1.0, x_lim=3.8)
    L.rotor(-1.6, 2.4, 2.2, blades=2, clockwise=True, hub=0.15)
    L.rotor(1.6, 2.4, 2.2, blades=2, clockwise=False, hub=0.15)
    paddle = L.rbar((-3.2, 0.4), (-1.8, 0.4), T, base="Paddle")
    L.mover(paddle, (1.8, 0.4))
    for x in (-2.4, -0.8, 0.8, 2.4):
        L.poly(x, -1.0, [(0, 0.4), (0.4, 0), (0, -0.4), (-0.4, 0)], base="Diamond")
    L.poly(0.0, -2.3, [(0, 0.35), (0.35, 0), (0, -0.35), (-0.35, 0)], base="Diamond")  # no straight drop to the middle
    breathing_grate(L, (-4.6, FINAL_TOP), (-0.55, -3.9), FINAL_GAP, FINAL_SEG, FINAL_SHIFT)
    breathing_grate(L, (4.6, FINAL_TOP), (0.55, -3.9), FINAL_GAP, FINAL_SEG, FINAL_SHIFT)
    wall(L, -0.55, FLOOR, -3.95)
    wall(L, 0.55, FLOOR, -3.95)
    bins(L, [("High", -4.7, -0.55), ("Low", -0.55, 0.55), ("High", 0.55, 4.7)], top=-3.95)
    spots(L, [(-3.8, 3.2), (3.8, 3.2), (-3.8, -0.8), (3.8, -0.8)])

FINAL_GAP, FINAL_SEG, FINAL_SHIFT, FINAL_TOP = 0.22, 0.3, 0.24, -2.6

BUILDERS = [pochinko, funnel, gaps, squeeze, mills, verticals, movement, traps, mixer, elevator,
            boulders, shrink, platforms, diamonds, spinners, choise, zigzag, final]

ACCENTS = ["#5fa8d3", "#f28482", "#84a59d", "#f6bd60", "#b5838d", "#7fb7be", "#c77dff", "#ff8fa3", "#80ed99",
           "#ffb4a2", "#a3b18a", "#ffd166", "#90dbf4", "#cdb4db", "#f4978e", "#8ecae6", "#e9edc9", "#ff9f1c"]

# Weapon spots where the balls pass before they are sorted by size (found with the
# paths of many dropped balls: each spot sees as many balls within 1.5 of it as can be).
# On the first nine courses one spot of each stands where a grenade's blast, a second
# and more after the throw, still catches the ball it was thrown at (found by trying
# places over many seeded games).
# Weapons are solid, so each spot is also where its weapon holds no full-size ball
# against the course (tests/progression/SpotClearanceTest.cpp).
SPOT_PLACES = {
    0: [(1.2, -1.95), (-3.2, -1.45), (-1.2, -1.95), (-0.3, -0.2), (3.2, -1.45), (2.0, 1.2), (-2.0, 1.2), (0.0, 3.0), (-3.0, 4.6), (3.0, 4.6)],
    1: [(-1.6, -0.9), (-0.1, 1.6), (1.3, 2.8)],
    # One under the gap where the balls roll up the shelf by the right wall and back,
    # one over the start of the sorting shelf: slow enough there for a grenade's blast.
    2: [(-2.0, -1.5), (-0.7, 0.2), (2.2, 2.6)],
    3: [(-2.2, -0.6), (1.3, 0.2), (-0.1, 2.0)],
    4: [(-0.5, -1.0), (3.9, -0.2), (1.9, 0.7), (1.7, 2.2)],
    5: [(-0.3, 1.3), (-0.5, 3.5), (-3.2, -0.1)],
    6: [(0.5, -1.8), (0.1, 0.4), (-0.5, 2.6)],
    # Two over the runs beside the splitter, higher than a ball above them: the balls
    # that drop wide of the splitter glance off them, the rolling ones pass under.
    7: [(-1.2, 6.1), (3.5, 0.8), (1.1, 1.8), (1.2, 6.1)],
    8: [(-0.9, 2.4), (0.3, 4.2), (-1.1, 5.8)],
    9: [(0.514, 1.304), (-0.1, 3.2), (0.5, 5.2)],
    10: [(1.4, -0.8), (0.787, 1.95), (-0.9, 5.1)],
    11: [(-3.1, 0.8), (-0.9, 0.8), (-4.1, 2.8)],
    12: [(-2.9, -1.4), (-3.7, 0.2), (-1.5, -1.9), (0.3, 1.6)],
    13: [(-1.9, -1.1), (1.5, -1.1), (-0.3, 0.5)],
    14: [(-2.3, -1.4), (0.3, -1.0), (0.7, 5.6)],
    # One over the open middle of the right-hand zigzag, where a blast catches the balls
    # as they turn from one shelf to the next.
    15: [(2.0, 3.0), (-3.4, 3.0), (3.5, 3.0), (-1.2, 5.9)],
    # Where each shelf throws its balls at the wall: they glance off on their way down;
    # the pocket under a spot is too low for a full-size ball.
    16: [(4.3, 5.0), (-4.3, 3.1), (4.3, 1.2)],
    17: [(-0.203, -0.374), (-0.1, 3.2), (-2.1, -1.8), (1.9, -1.8)],
}

def build_levels():
    levels = []
    for i, b in enumerate(BUILDERS):
        L = Level(i, ACCENTS[i])
        b(L)
        if i in SPOT_PLACES:
            L.groups["Spots"] = []
            spots(L, SPOT_PLACES[i])
        levels.append(L)
    return levels

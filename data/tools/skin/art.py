# art.py: every picture of the default skin: which id, in which form and size, drawn how.
# PICTURES lists them; each entry is (id, form, width, height, draw(ctx, width, height)).
import math

import canvas as cv
import glyphs as g

STATES = ('normal', 'disabled', 'pushed', 'focused')


def _look(state):
    """Fill top, fill bottom, edge colour, edge width and ink of a control face in a state: light
    faces under the dark control texts, a disabled face sunk into the stage."""
    if state == 'disabled':
        return cv.SUNK_TOP, cv.SUNK_BOTTOM, cv.SUNK_EDGE, 1.5, cv.TEXT_DISABLED
    if state == 'pushed':
        return cv.PRESS_TOP, cv.PRESS_BOTTOM, cv.TEXT_FOCUS, 2.0, cv.TEXT
    if state == 'focused':
        return cv.FOCUS_TOP, cv.FOCUS_BOTTOM, cv.TEXT_FOCUS, 3.0, cv.TEXT_FOCUS
    if state == 'field':
        # A combo box's closed face: its text turns to the focus colour while the face stays, so
        # the face is as light as a focused one.
        return cv.FOCUS_TOP, cv.FOCUS_BOTTOM, cv.FACE_EDGE, 1.5, cv.TEXT
    return cv.FACE_TOP, cv.FACE_BOTTOM, cv.FACE_EDGE, 1.5, cv.TEXT


def _dark_look(state):
    """The chrome of the bars: dark plates under white pictograms."""
    if state == 'disabled':
        return cv.mix(cv.PANEL, cv.GROUND, 0.3), cv.GROUND, cv.DISABLED, 1.5, cv.DISABLED
    if state == 'pushed':
        return cv.PUSHED, cv.mix(cv.PUSHED, cv.GROUND, 0.4), cv.ACCENT, 2.0, cv.INK
    if state == 'focused':
        return cv.mix(cv.PANEL_HI, cv.ACCENT, 0.25), cv.PANEL_HI, cv.ACCENT, 3.0, cv.INK
    return cv.PANEL_HI, cv.PANEL, cv.EDGE, 1.5, cv.INK_DIM


def _fill_and_edge(c, h, top, bottom, edge, lw):
    """Fills the current path with a top-to-bottom gradient and draws its edge."""
    c.set_source(cv.vertical(c, 0, h, top, bottom))
    c.fill_preserve()
    c.set_source_rgb(*edge)
    c.set_line_width(lw)
    c.stroke()


def face(state, radius=10, draw=None, glyph_size=0.6, empty=False):
    """A rounded widget face in a state, with an optional pictogram centred on it."""
    def paint(c, w, h):
        top, bottom, edge, lw, ink = _look(state)
        if empty:
            top, bottom = cv.mix(top, cv.SUNK_TOP, 0.45), cv.mix(bottom, cv.SUNK_BOTTOM, 0.45)
        inset = lw / 2 + 1
        cv.rounded(c, inset, inset, w - 2 * inset, h - 2 * inset, radius)
        _fill_and_edge(c, h, top, bottom, edge, lw)
        if draw:
            s = min(w, h) * glyph_size
            cv.glyph(c, draw, (w - s) / 2, (h - s) / 2, s, ink)
    return paint


def piece(state, part, radius=10, draw=None, glyph_size=0.5):
    """One piece of a face drawn in three parts: the left or right end rounded and closed on its
    own side, the middle open on both, so that the pieces join without seams."""
    def paint(c, w, h):
        top, bottom, edge, lw, ink = _look(state)
        inset = lw / 2 + 1
        reach = radius + lw + 2
        left = inset if part == 'left' else -reach
        right = w - inset if part == 'right' else w + reach
        c.save()
        c.rectangle(0, 0, w, h)
        c.clip()
        cv.rounded(c, left, inset, right - left, h - 2 * inset, radius)
        _fill_and_edge(c, h, top, bottom, edge, lw)
        c.restore()
        if draw:
            s = min(w, h) * glyph_size
            cv.glyph(c, draw, (w - s) / 2, (h - s) / 2, s, ink)
    return paint


def opaque(paint, ground=None):
    """A picture any blit shows whole: the stage colour behind the drawing (32-bit pictures that
    some callers blit with the colour key, others with alpha)."""
    def wrapped(c, w, h):
        c.set_source_rgb(*(ground or cv.GROUND))
        c.paint()
        paint(c, w, h)
    return wrapped


def icon(draw, colour=cv.INK, plate=None, scale=0.8):
    """A pictogram on a clear ground, optionally on a rounded plate."""
    def paint(c, w, h):
        if plate:
            cv.rounded(c, 1, 1, w - 2, h - 2, min(w, h) * 0.18)
            c.set_source_rgb(*plate)
            c.fill()
        s = min(w, h) * scale
        cv.glyph(c, draw, (w - s) / 2, (h - s) / 2, s, colour)
    return paint


def frame(colour=cv.EDGE, width=6, radius=14):
    """A rounded border around a keyed (transparent) middle."""
    def paint(c, w, h):
        c.set_source_rgb(*colour)
        cv.rounded(c, 0, 0, w, h, radius)
        cv.rounded(c, width, width, w - 2 * width, h - 2 * width, max(0, radius - width))
        c.set_fill_rule(1)
        c.fill()
        c.set_fill_rule(0)
    return paint


def panel(radius=18, colour=cv.PANEL, edge=cv.EDGE, glow=False, hollow=False):
    def paint(c, w, h):
        cv.rounded(c, 1, 1, w - 2, h - 2, radius)
        if not hollow:
            c.set_source(cv.vertical(c, 0, h, cv.mix(colour, cv.INK, 0.04), colour))
            c.fill_preserve()
        c.set_source_rgb(*(cv.ACCENT if glow else edge))
        c.set_line_width(3 if glow else 2)
        c.stroke()
    return paint


def band(colour=cv.PANEL_HI):
    """A soft band fading out to the right."""
    def paint(c, w, h):
        import cairo
        grad = cairo.LinearGradient(0, 0, w, 0)
        grad.add_color_stop_rgba(0, *colour, 0.95)
        grad.add_color_stop_rgba(0.7, *colour, 0.6)
        grad.add_color_stop_rgba(1, *colour, 0.0)
        cv.rounded(c, 0, 0, w, h, h * 0.3)
        c.set_source(grad)
        c.fill()
        c.set_source_rgba(*cv.ACCENT, 0.9)
        c.rectangle(0, h - 4, w * 0.5, 4)
        c.fill()
    return paint


def card(draw, selected=False):
    """A home-menu card: a plate with a large pictogram."""
    def paint(c, w, h):
        cv.rounded(c, 4, 4, w - 8, h - 8, 24)
        top = cv.mix(cv.PANEL_HI, cv.ACCENT, 0.35 if selected else 0.12)
        c.set_source(cv.vertical(c, 0, h, top, cv.PANEL))
        c.fill_preserve()
        c.set_source_rgba(*cv.ACCENT, 0.9)
        c.set_line_width(4)
        c.stroke()
        s = min(w, h) * 0.55
        cv.glyph(c, draw, (w - s) / 2, (h - s) / 2, s, cv.INK)
    return paint


def bar(filled, colour=cv.ACCENT):
    def paint(c, w, h):
        cv.rounded(c, 0, 0, w, h, h / 2)
        c.set_source_rgb(*(colour if filled else cv.mix(cv.PANEL_HI, cv.GROUND, 0.3)))
        c.fill()
    return paint


def texture(colour=cv.ACCENT):
    def paint(c, w, h):
        c.set_source(cv.vertical(c, 0, h, cv.mix(colour, cv.INK, 0.3), colour))
        c.rectangle(0, 0, w, h)
        c.fill()
    return paint


def thumb(c, w, h):
    c.arc(w / 2, h / 2, min(w, h) / 2 - 1, 0, 2 * math.pi)
    c.set_source_rgb(*cv.INK)
    c.fill_preserve()
    c.set_source_rgb(*cv.ACCENT)
    c.set_line_width(3)
    c.stroke()


def check(checked, state, radio=False, wide=False):
    """A check box or radio mark, at the left of a wide picture or filling a square one."""
    def paint(c, w, h):
        top, bottom, edge, lw, ink = _look(state)
        s = min(w, h) - 8
        x, y = (4, (h - s) / 2) if wide else ((w - s) / 2, (h - s) / 2)
        if radio:
            c.arc(x + s / 2, y + s / 2, s / 2, 0, 2 * math.pi)
        else:
            cv.rounded(c, x, y, s, s, s * 0.2)
        c.set_source(cv.vertical(c, y, y + s, top, bottom))
        c.fill_preserve()
        c.set_source_rgb(*edge)
        c.set_line_width(lw)
        c.stroke()
        if checked:
            colour = cv.TEXT_FOCUS if state != 'disabled' else cv.TEXT_DISABLED
            if radio:
                c.arc(x + s / 2, y + s / 2, s * 0.24, 0, 2 * math.pi)
                c.set_source_rgb(*colour)
                c.fill()
            else:
                cv.glyph(c, g.mark, x + s * 0.1, y + s * 0.1, s * 0.8, colour)
    return paint


def row(state, mark=None):
    """A list row: plain, focused or pressed, optionally with a mark at its left; light like the
    lists the controls fill themselves, under their dark text."""
    def paint(c, w, h):
        top, bottom, edge, lw, ink = _look(state)
        cv.rounded(c, 2, 2, w - 4, h - 4, 8)
        _fill_and_edge(c, h, top, bottom, edge, lw)
        if mark:
            s = h * 0.6
            cv.glyph(c, mark, h * 0.2, h * 0.2, s, cv.TEXT_FOCUS if state != 'disabled' else cv.TEXT_DISABLED)
    return paint


def spinner(frame_no):
    def paint(c, w, h):
        for k in range(8):
            a = k * math.pi / 4
            t = ((k - frame_no * 2) % 8) / 8.0
            c.set_source_rgba(*cv.ACCENT, 1.0 - 0.8 * t)
            c.arc(w / 2 + math.cos(a) * w * 0.34, h / 2 + math.sin(a) * h * 0.34, w * 0.08, 0, 2 * math.pi)
            c.fill()
    return paint


def scene(draw, tone=cv.PANEL, caption_bar=False):
    """A still picture for an empty video area: a pictogram on a dim gradient."""
    def paint(c, w, h):
        c.set_source(cv.vertical(c, 0, h, cv.mix(tone, cv.INK, 0.05), cv.GROUND))
        c.rectangle(0, 0, w, h)
        c.fill()
        s = min(w, h) * 0.45
        cv.glyph(c, draw, (w - s) / 2, (h - s) / 2, s, cv.INK_DIM)
        if caption_bar:
            c.set_source_rgb(*cv.ACCENT)
            c.rectangle(w * 0.3, h * 0.85, w * 0.4, 4)
            c.fill()
    return paint


def grip(c, w, h):
    c.set_source_rgb(*cv.INK_DIM)
    for k in range(3):
        for j in range(k + 1):
            c.rectangle(w - 6 - j * 7, h - 6 - (k - j) * 7, 4, 4)
    c.fill()


def mask(c, w, h):
    cv.rounded(c, 0, 0, w, h, 16)
    c.set_source_rgb(1, 1, 1)
    c.fill()


def line(c, w, h):
    c.set_source_rgb(*cv.EDGE)
    c.rectangle(0, h / 2 - 1, w, 2)
    c.fill()


def stereo_pair(layout):
    """3D box format pictures, copied whole onto the box: a small tile showing two frames side by
    side or one above the other (input), or the glasses the output needs."""
    def paint(c, w, h):
        c.set_source_rgb(*cv.PANEL)
        c.paint()
        cv.rounded(c, 1, 1, w - 2, h - 2, min(10, h / 4))
        c.set_source_rgb(*cv.PANEL_HI)
        c.fill_preserve()
        c.set_source_rgb(*cv.EDGE)
        c.set_line_width(1.5)
        c.stroke()
        c.set_source_rgb(*cv.INK_DIM)
        if layout == 'side':
            fw, fh = (w - 36) / 2, h - 20
            c.rectangle(12, 10, fw, fh)
            c.rectangle(24 + fw, 10, fw, fh)
            c.fill()
        elif layout == 'top':
            fw, fh = w * 0.5, (h - 26) / 2
            c.rectangle((w - fw) / 2, 9, fw, fh)
            c.rectangle((w - fw) / 2, 17 + fh, fw, fh)
            c.fill()
        else:
            s = h * 1.1
            cv.glyph(c, g.glasses, (w - s) / 2, (h - s) / 2, s, cv.RED if layout == 'anaglyph' else cv.INK)
            if layout == 'anaglyph':
                # red and cyan lenses
                c.set_source_rgb(0.3, 0.85, 0.95)
                c.rectangle(w / 2 + s * 0.12, h / 2 - s * 0.1, s * 0.28, s * 0.2)
                c.fill()
    return paint


def check_row(checked, state, right=False):
    """A check-list row, stretched over the list's width: light, with its mark at one end."""
    def paint(c, w, h):
        row(state)(c, w, h)
        top, bottom, edge, lw, ink = _look(state)
        s = h * 0.56
        x = w - h * 0.22 - s if right else h * 0.22
        y = (h - s) / 2
        cv.rounded(c, x, y, s, s, s * 0.2)
        c.set_source_rgb(*cv.FOCUS_TOP)
        c.fill_preserve()
        c.set_source_rgb(*(cv.TEXT_FOCUS if state == 'focused' else cv.FACE_EDGE))
        c.set_line_width(1.5)
        c.stroke()
        if checked:
            cv.glyph(c, g.mark, x + s * 0.1, y + s * 0.1, s * 0.8,
                     cv.TEXT_FOCUS if state != 'disabled' else cv.TEXT_DISABLED)
    return paint


def keycap(state, draw=None, empty=False):
    return opaque(face(state, radius=4, draw=draw, glyph_size=0.5, empty=empty))


def _states(first, form, w, h, make, states=STATES):
    return [(first + i, form, w, h, make(s)) for i, s in enumerate(states)]


def _pictures():
    P = []
    add = P.append
    # Bars and page decoration.
    add((1001, 'plain', 260, 52, band()))
    add((1015, 'black', 32, 32, icon(g.minimise, cv.INK, scale=0.7)))
    add((2002, 'alpha', 1234, 96, band()))
    add((2504, 'alpha', 1234, 96, band()))
    add((2003, 'alpha', 64, 64, icon(g.star, cv.ACCENT)))
    add((2004, 'key', 24, 24, grip))
    logos = [(2010, g.tv), (2011, g.radio), (2012, g.film), (2013, g.music), (2014, g.picture), (2015, g.gear),
             (2022, g.star), (2437, g.disc), (2528, g.capture)]
    for pid, draw in logos:
        add((pid, 'alpha', 200, 150, icon(draw, cv.INK, scale=0.8)))
    cards = [(2016, g.tv), (2017, g.radio), (2018, g.film), (2019, g.music), (2020, g.picture), (2021, g.gear),
             (2216, g.info), (2527, g.capture)]
    for pid, draw in cards:
        add((pid, 'alpha', 320, 220, card(draw, selected=True)))
    # Arrows and small buttons.
    for pid, draw, state in ((2112, g.up, 'normal'), (2113, g.down, 'normal'), (2114, g.up, 'disabled'),
                             (2115, g.down, 'disabled')):
        add((pid, 'key', 32, 32, face(state, 6, draw)))
    for first, draw in ((2121, g.up), (2125, g.down)):
        P += _states(first, 'key', 64, 48, lambda s, d=draw: face(s, 8, d),
                     ('normal', 'disabled', 'pushed', 'focused'))
    # The CI box's back and close buttons stand 37 units apart at its top right.
    for first, draw in ((2474, g.close), (2515, g.back)):
        P += _states(first, 'key', 36, 36, lambda s, d=draw: face(s, 8, d),
                     ('normal', 'pushed', 'disabled', 'focused'))
    # Frames drawn with the colour key.
    for pid, w, h, colour in ((2119, 420, 260, cv.EDGE),
                              (2328, 420, 260, cv.ACCENT), (2120, 900, 520, cv.EDGE), (2165, 1200, 560, cv.EDGE),
                              (2198, 600, 360, cv.EDGE), (2307, 1000, 560, cv.EDGE)):
        add((pid, 'key', w, h, frame(colour)))
    # Programme list cells and rows.
    for first in (2139, 2143, 2147):
        add((first, 'key', 200, 48, face('normal', 10)))
        add((first + 1, 'key', 200, 48, face('normal', 10, empty=True)))
        add((first + 2, 'key', 200, 48, face('pushed', 10)))
        add((first + 3, 'key', 200, 48, face('focused', 10)))
    add((2151, 'key', 900, 48, row('normal')))
    add((2205, 'alpha', 900, 48, row('focused')))
    add((2152, 'key', 600, 28, frame(cv.EDGE, 3, 12)))
    add((2153, 'plain', 16, 20, texture()))
    add((2525, 'plain', 16, 20, texture(cv.GREEN)))
    # File list, drive and status icons.
    files = [(2154, g.folder_up), (2156, g.folder), (2158, g.film), (2160, g.music), (2199, g.file_),
             (2201, g.folder), (2203, g.folder), (2214, g.picture), (2435, g.file_), (2331, g.floppy),
             (2333, g.drive), (2335, g.disc), (2337, g.removable), (2339, g.network)]
    for pid, draw in files:
        marked = pid in (2199, 2201, 2203)
        add((pid, 'alpha', 40, 40, icon(draw, cv.AMBER if marked else cv.INK_DIM)))
        add((pid + 1, 'alpha', 40, 40, icon(draw, cv.AMBER if marked else cv.INK, plate=cv.mix(cv.PANEL_HI, cv.ACCENT, 0.3))))
    # Thumbnail cell frames: drawn over the picture, so open in the middle.
    add((2162, 'alpha', 170, 170, panel(16, hollow=True)))
    add((2163, 'alpha', 170, 170, panel(16, glow=True, hollow=True)))
    add((2164, 'alpha', 150, 150, mask))
    add((2471, 'alpha', 32, 32, icon(g.lock, cv.AMBER)))
    # Check boxes of the boxes and the wizard.
    for first, checked in ((2221, True), (2225, False)):
        for i, s in enumerate(('normal', 'disabled', 'pushed', 'focused')):
            add((first + i, 'key', 220, 53, check(checked, s, wide=True)))
    for i, s in enumerate(('normal', 'disabled', 'pushed', 'focused')):
        add((2229 + i, 'key', 220, 53, check(True, s, wide=True)))
    add((2519, 'plain', 40, 40, icon(g.tick, cv.GREEN)))
    # Sliders.
    add((2233, 'key', 600, 40, frame(cv.EDGE, 3, 18)))
    add((2234, 'alpha', 600, 12, bar(True)))
    add((2235, 'alpha', 600, 12, bar(False)))
    add((2236, 'alpha', 24, 24, thumb))
    # The time slider: its band spans the pages' 719-unit slider, its track stands centred on it
    # with room at each end for a start or end time in the pages' font.
    add((2245, 'key', 720, 32, face('normal', 8)))
    add((2246, 'key', 20, 32, face('focused', 6)))
    add((2247, 'key', 540, 12, bar(True)))
    add((2248, 'key', 540, 12, bar(False)))
    # Message box.
    # Square corners: a box is drawn over whatever lies behind it, which its corners cannot know.
    add((2253, 'key', 640, 512, panel(0)))
    # The CI menu box writes its module's headings and its position in dark text on 2253, which
    # the message box shares with white texts: a light plate of our own goes behind them.
    add((2690, 'key', 616, 84, face('normal', 12)))
    add((2254, 'alpha', 180, 52, face('normal', 14)))
    add((2255, 'key', 180, 52, face('disabled', 14)))
    add((2256, 'key', 180, 52, face('pushed', 14)))
    add((2257, 'alpha', 180, 52, face('focused', 14)))
    add((2258, 'alpha', 64, 64, icon(g.exclamation, cv.AMBER)))
    add((2259, 'alpha', 64, 64, icon(g.stop_sign, cv.RED)))
    add((2260, 'alpha', 64, 64, icon(g.question, cv.ACCENT)))
    # Calendar.
    add((2261, 'plain', 420, 360, panel(16)))
    cal = {2262: face('normal', 4), 2264: face('focused', 4), 2265: face('pushed', 4), 2266: face('normal', 4, empty=True),
           2267: face('disabled', 4), 2269: face('normal', 4, g.left), 2270: face('normal', 4, g.right),
           2271: face('focused', 4, g.calendar), 2273: face('normal', 4, g.up), 2274: face('normal', 4, g.down)}
    # Seven cells and their gaps span the timer page's 789-unit calendar.
    for pid, paint in cal.items():
        add((pid, 'plain', 110, 64, opaque(paint, cv.PANEL)))
    # On-screen keyboard.
    # Caps, Shift and Alt carry their names as captions: their key stays plain.
    for first, draw in ((2275, None), (2279, g.backspace), (2283, g.left), (2287, g.right), (2291, None)):
        add((first, 'plain', 80, 56, keycap('normal', draw)))
        add((first + 1, 'plain', 80, 56, keycap('normal', draw, empty=True)))
        add((first + 2, 'plain', 80, 56, keycap('pushed', draw)))
        add((first + 3, 'alpha', 80, 56, keycap('focused', draw)))
    # Device buttons and check lists.
    P += _states(2308, 'plain', 200, 64, lambda s: face(s, 12, g.tv, 0.5))
    # A check list's row state: 0-3 ticked, 4-7 not; modulo 4 normal, pressed, hot and a look the
    # list never makes, whose unticked picture also fills the stripes below the last row.
    order = [(True, 'normal'), (True, 'pushed'), (True, 'focused'), (None, 'disabled'),
             (False, 'normal'), (False, 'pushed'), (False, 'focused'), (None, 'disabled')]
    for base in (2312, 2478):
        for i, pid in enumerate((base, base + 2, base + 3, base + 1, base + 4, base + 6, base + 7, base + 5)):
            checked, s = order[i]
            add((pid, 'key', 600, 48, row(s) if checked is None else check_row(checked, s, right=base == 2478)))
    # About, video window and empty-area pictures.
    add((2320, 'alpha', 660, 460, card(g.star)))  # the about page's picture: its texts sit on it
    add((2505, 'alpha', 660, 460, card(g.star)))
    for pid, draw in ((2329, g.tv), (2330, g.wave), (2506, g.tv), (2507, g.wave)):
        add((pid, 'plain', 240, 135, scene(draw)))
    for pid, draw in ((2468, g.disc), (2508, g.disc), (2509, g.lock), (2510, g.tv), (2529, g.capture)):
        add((pid, 'plain', 320, 180, scene(draw, caption_bar=True)))
    add((2473, 'plain', 64, 64, face('normal', 10, g.stop)))
    # Scan result list.
    for pid, draw in ((2341, g.tv), (2345, g.radio), (2486, g.tv), (2490, g.radio)):
        add((pid, 'plain', 40, 40, icon(draw, cv.INK_DIM)))
    for pid, draw in ((2344, g.tv), (2348, g.radio), (2489, g.tv), (2493, g.radio)):
        add((pid, 'alpha', 40, 40, icon(draw, cv.INK)))
    scan_rows = [('normal', g.mark), ('focused', g.mark), ('disabled', None), ('normal', None), ('focused', None),
                 ('disabled', None), ('normal', None), ('focused', None), ('disabled', None)]
    for base in (2349, 2494):
        for i, (s, m) in enumerate(scan_rows):
            # The list is 662 wide and 300 or 375 high: a row's check cell and its name cell
            # fill the width, and rows of 50 (75 apart) end whole at the list's foot. The list
            # writes the name from x 60 to 5 short of the name cell's end: the check cell is 50
            # wide, so the name stands inside its own cell, 10 in from its edge.
            add((base + i, 'key', 50 if i < 6 else 607, 50, row(s, m)))
    for k in range(4):
        add((2358 + k, 'alpha', 64, 64, spinner(k)))
    # Combo boxes.
    # The guide's spin combo sets its right end in from its right edge by its left end's width:
    # the two ends are as wide as each other, or the arrow is cut.
    add((2362, 'key', 48, 48, piece('normal', 'left')))
    add((2363, 'key', 200, 48, piece('normal', 'middle')))
    add((2364, 'key', 48, 48, piece('normal', 'right', draw=g.down)))
    P += _states(2365, 'key', 220, 48, lambda s: face(s, 10, None), ('normal', 'pushed', 'disabled', 'focused'))
    for i, pid in enumerate(range(2369, 2375)):
        part = ('left', 'middle', 'right')[i // 2]
        add((pid, 'key', 200 if part == 'middle' else 16, 40,
             piece('focused' if i % 2 else 'normal', part, 4)))
    # Status marks, DVD panel, tree, menus.
    for pid, draw, colour in ((2439, g.record, cv.RED), (2440, g.timeshift, cv.AMBER), (2441, g.play, cv.GREEN),
                              (2442, g.pause, cv.INK)):
        add((pid, 'plain', 32, 32, icon(draw, colour)))
    # The DVD panel's step arrows: left normal, pressed, hot, disabled, then the right one's.
    dvd = [(2443, 'normal', g.left), (2444, 'pushed', g.left), (2446, 'focused', g.left), (2445, 'disabled', g.left),
           (2447, 'normal', g.right), (2448, 'pushed', g.right), (2450, 'focused', g.right),
           (2449, 'disabled', g.right)]
    for pid, state, draw in dvd:
        add((pid, 'key', 64, 64, face(state, 12, draw)))
    add((2459, 'key', 24, 24, face('normal', 4, g.plus)))
    add((2463, 'key', 24, 24, face('normal', 4, g.minus)))
    for pid in (2460, 2461, 2462, 2464, 2465, 2466):
        add((pid, 'key', 24, 24, face('normal', 4, g.dot)))
    add((2467, 'key', 400, 40, row('focused')))
    add((2469, 'plain', 24, 24, icon(g.mark, cv.ACCENT)))
    add((2470, 'plain', 24, 24, icon(g.mark, cv.INK)))
    add((2503, 'black', 160, 48, icon(g.star, cv.INK_DIM, scale=0.8)))
    # 3D settings box.
    for pid, layout in ((2523, 'side'), (2524, 'top')):
        add((pid, 'plain', 180, 72, stereo_pair(layout)))
    for pid, layout in ((2520, 'glasses'), (2521, 'anaglyph')):
        add((pid, 'plain', 200, 34, stereo_pair(layout)))
    add((2522, 'key', 400, 4, line))
    P += control_pictures()
    P += bar_pictures()
    return P


# --- pictures the skin chooses: page control states and bar buttons ---

BUTTON_IMAGES = {0: 2600, 1: 2601, 2: 2602, 3: 2603}
# Scroll buttons show an arrow in place of a caption.
ARROW_IMAGES = {'up': {0: 2670, 1: 2671, 2: 2672, 3: 2673}, 'down': {0: 2674, 1: 2675, 2: 2676, 3: 2677},
                'left': {0: 2678, 1: 2679, 2: 2680, 3: 2681}, 'right': {0: 2682, 1: 2683, 2: 2684, 3: 2685}}
SLIDE_IMAGES = {code: 2604 + code - 40 for code in range(40, 52)}
CHECK_IMAGES = {code: 2620 + code - 4 for code in range(4, 12)}
RADIO_IMAGES = {code: 2630 + code - 4 for code in range(4, 12)}
# The drop button's width: the combo box writes its text up to 61 units from its right end, past
# the button and the 5-unit gap before it.
COMBO_BUTTON_WIDTH = 48
COMBO_IMAGES = {12: 2640, 13: 2641, 14: 2642, 15: 2643, 20: 2644, 21: 2645, 24: 2646, 25: 2647,
                28: 2648, 30: 2649, 32: 2650, 34: 2651, 35: 2652, 36: 2653, 37: 2654, 38: 2655, 39: 2656}
# Slide-button pieces loaded with alpha by the controls. (Check boxes try alpha first for some
# states but blit with the colour key: theirs are keyed pictures, which they then load plain.)
ALPHA_CODES = {40, 44, 48, 43, 47, 51}
STATE_OF_CODE = {0: 'normal', 1: 'disabled', 2: 'pushed', 3: 'focused'}


def control_pictures():
    P = []
    for code, pid in BUTTON_IMAGES.items():
        P.append((pid, 'key', 300, 48, face(STATE_OF_CODE[code], 12)))
    for direction, draw in (('up', g.up), ('down', g.down), ('left', g.left), ('right', g.right)):
        for code, pid in ARROW_IMAGES[direction].items():
            P.append((pid, 'key', 64, 48, face(STATE_OF_CODE[code], 12, draw, 0.6)))
    for code, pid in SLIDE_IMAGES.items():
        part, state = divmod(code - 40, 4)
        part = ('left', 'middle', 'right')[part]
        width = 252 if part == 'middle' else 24
        form = 'alpha' if code in ALPHA_CODES else 'plain' if part == 'middle' else 'key'
        P.append((pid, form, width, 48, piece(STATE_OF_CODE[state], part, 12)))
    for table, radio in ((CHECK_IMAGES, False), (RADIO_IMAGES, True)):
        for code, pid in table.items():
            checked, state = code < 8, STATE_OF_CODE[(code - 4) % 4]
            P.append((pid, 'key', 40, 40, check(checked, state, radio=radio)))
    # Combo boxes: the drop button in its states (12-15), drawn at the right end beside the face,
    # the drop-down's arrows (20-25), the closed face in three pieces (28-32) and the drop-down's
    # row pieces (34-39).
    buttons = {12: 'normal', 13: 'disabled', 14: 'pushed', 15: 'focused'}
    arrows = {20: ('normal', g.up), 21: ('disabled', g.up), 24: ('normal', g.down), 25: ('disabled', g.down)}
    pieces = {28: ('field', 'left', 16, None), 30: ('field', 'middle', 200, None), 32: ('field', 'right', 16, None),
              34: ('normal', 'left', 16, None), 35: ('focused', 'left', 16, None),
              36: ('normal', 'middle', 200, None), 37: ('focused', 'middle', 200, None),
              38: ('normal', 'right', 16, None), 39: ('focused', 'right', 16, None)}
    for code, pid in COMBO_IMAGES.items():
        # As high as the layouts' combo boxes, which draw their pieces at the pieces' height.
        if code in buttons:
            P.append((pid, 'key', COMBO_BUTTON_WIDTH, 49, face(buttons[code], 10, g.down, 0.5)))
        elif code in arrows:
            state, draw = arrows[code]
            P.append((pid, 'key', 48, 49, face(state, 10, draw, 0.5)))
        else:
            state, part, width, draw = pieces[code]
            P.append((pid, 'key', width, 49, piece(state, part, 10, draw)))
    return P


# Bar buttons: element name, command id, pictogram. Title bar first.
TITLE_BUTTONS = [('Home', 3005, g.home), ('Back', 3006, g.back), ('Help', 3002, g.help_), ('Min', 3003, g.minimise),
                 ('Max', 3000, g.maximise), ('Restore', 3004, g.restore), ('Close', 3001, g.close)]
TOOL_BUTTONS = [('Rewind', 3020, g.rewind), ('Play', 3009, g.play), ('Pause', 3010, g.pause), ('Stop', 3017, g.stop),
                ('Forward', 3019, g.forward), ('Record', 3011, g.record), ('Timeshift', 3018, g.timeshift),
                ('Previous', 3012, g.previous), ('Next', 3013, g.next_), ('Down', 3007, g.down), ('Up', 3008, g.up),
                ('Minus', 3015, g.minus), ('Plus', 3016, g.plus), ('Sound', 3014, g.sound), ('UnMute', 3026, g.mute),
                ('AudioMode', 3025, g.audiomode), ('Snapshot', 3021, g.snapshot), ('Pip', 3027, g.pip),
                ('Zonview', 3028, g.grid), ('Aspect', 3029, g.aspect), ('Quil3D', 3032, g.glasses),
                ('2DTo3D', 3033, g.convert3d), ('3DSetting', 3034, g.settings3d)]
BAR_BACKGROUNDS = {'Title': 1002, 'Tool': 1003}
BAR_FIRST_IMAGE = 1020
BAR_STATES = ('normal', 'pushed', 'focused', 'disabled')  # Up, Down, Focus, Disable


def bar_image_ids(index):
    """The four bitmaps (up, down, focus, disabled) of bar button `index` (title, then tool)."""
    first = BAR_FIRST_IMAGE + 4 * index
    return [first + k for k in range(4)]


def bar_pictures():
    P = [(1002, 'plain', 1280, 52, bar_ground(52)), (1003, 'plain', 1240, 72, bar_ground(72))]
    for index, (name, command, draw) in enumerate(TITLE_BUTTONS + TOOL_BUTTONS):
        size = 44 if index < len(TITLE_BUTTONS) else 52
        colour = cv.RED if name == 'Record' else None
        for pid, state in zip(bar_image_ids(index), BAR_STATES):
            P.append((pid, 'plain', size, size, bar_button(state, draw, colour)))
    return P


def bar_ground(height):
    def paint(c, w, h):
        c.set_source(cv.vertical(c, 0, h, cv.PANEL_HI, cv.GROUND))
        c.rectangle(0, 0, w, h)
        c.fill()
        c.set_source_rgb(*cv.EDGE)
        c.rectangle(0, h - 2, w, 2)
        c.fill()
    return paint


def bar_button(state, draw, colour=None):
    def paint(c, w, h):
        # Bar buttons sit on the bar's own gradient, so their ground matches it.
        bar_ground(h)(c, w, h)
        top, bottom, edge, lw, ink = _dark_look(state)
        if state != 'normal':
            cv.rounded(c, 2, 2, w - 4, h - 4, 10)
            _fill_and_edge(c, h, top, bottom, edge, lw)
        s = w * 0.6
        ink = colour if colour and state != 'disabled' else (cv.INK if state != 'disabled' else cv.DISABLED)
        cv.glyph(c, draw, (w - s) / 2, (h - s) / 2, s, ink)
    return paint


PICTURES = _pictures()


# --- pictures drawn for each aspect class ---

# The home menu's decoration is drawn at its own size from (101, decoration y): a line under the
# focused entry's title and a light band behind the entry's banner below. Per design height:
# decoration y, title y, banner y (short and long texts) and banner font height.
HOME_ROWS = {1024: (490, 452, 780, 822, 138), 960: (459, 424, 738, 771, 138), 720: (345, 318, 530, 558, 160),
             800: (383, 353, 585, 627, 160)}


def home_decoration(height):
    import cairo
    deco, title, short, long_, font = HOME_ROWS[height]
    line = title + 84 - deco
    band_top = short - deco - 10
    band_bottom = max(short + font, long_ + 136) - deco + 6
    w, h = 1179, band_bottom + 2

    def paint(c, w, h):
        grad = cairo.LinearGradient(0, 0, w, 0)
        grad.add_color_stop_rgba(0, *cv.ACCENT, 0.0)
        grad.add_color_stop_rgba(0.04, *cv.ACCENT, 0.95)
        grad.add_color_stop_rgba(0.55, *cv.ACCENT, 0.6)
        grad.add_color_stop_rgba(1, *cv.ACCENT, 0.0)
        c.rectangle(0, line, w, 4)
        c.set_source(grad)
        c.fill()
        # The banner's dark text reads on a pale band.
        cv.rounded(c, 0, band_top, w + 40, band_bottom - band_top, 24)
        c.set_source(cv.vertical(c, band_top, band_bottom, cv.FACE_TOP, cv.FACE_BOTTOM))
        c.fill_preserve()
        c.set_source_rgb(*cv.FACE_EDGE)
        c.set_line_width(2)
        c.stroke()
        c.rectangle(0, band_top + 6, 8, band_bottom - band_top - 12)
        c.set_source_rgb(*cv.ACCENT)
        c.fill()
    return (2137, 'alpha', w, h, paint)


# Design heights of the aspect classes, by their index text.
ASPECT_HEIGHTS = {'5_4': 1024, '4_3': 960, '16_9': 720, '16_10': 800}


# The TV menu's frame pictures go round its video rectangle, 8 units out, which has its own
# height in each aspect class (the page draws them at their own size).
TV_MENU_FRAME_HEIGHTS = {1024: 554, 960: 521, 720: 391, 800: 435}


def aspect_pictures(aspect):
    """The pictures whose drawing depends on the aspect class."""
    frame_h = TV_MENU_FRAME_HEIGHTS[ASPECT_HEIGHTS[aspect]]
    return [home_decoration(ASPECT_HEIGHTS[aspect]),
            (2118, 'key', 733, frame_h, frame(cv.EDGE)), (2327, 'key', 733, frame_h, frame(cv.ACCENT))]


# --- animations ---

def splash_frame(index, count):
    """Start-up frame: a ring of the accent colour closing around a star."""
    def paint(c, w, h):
        c.set_source(cv.vertical(c, 0, h, cv.PANEL, cv.GROUND))
        c.rectangle(0, 0, w, h)
        c.fill()
        t = (index + 1) / count
        c.set_line_width(10)
        c.set_source_rgba(*cv.EDGE, 0.6)
        c.arc(w / 2, h / 2, h * 0.32, 0, 2 * math.pi)
        c.stroke()
        c.set_source_rgb(*cv.ACCENT)
        c.arc(w / 2, h / 2, h * 0.32, -math.pi / 2, -math.pi / 2 + 2 * math.pi * t)
        c.stroke()
        s = h * 0.36
        cv.glyph(c, g.star, (w - s) / 2, (h - s) / 2, s, cv.mix(cv.INK_DIM, cv.INK, t))
    return paint


def motor_frame(index, count):
    """Positioner frame: the dish turned a little further each frame."""
    def paint(c, w, h):
        c.set_source_rgb(*cv.GROUND)
        c.rectangle(0, 0, w, h)
        c.fill()
        angle = -0.6 + 1.2 * index / max(1, count - 1)
        s = min(w, h) * 0.9
        c.save()
        c.translate((w - s) / 2, (h - s) / 2)
        c.scale(s, s)
        c.set_source_rgb(*cv.INK)
        g.dish(c, angle)
        c.restore()
    return paint


def motor_still(c, w, h):
    motor_frame(0, 1)(c, w, h)
    cv.glyph(c, g.stop, w - 44, 8, 36, cv.RED)

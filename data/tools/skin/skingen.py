#!/usr/bin/python3 -B
# skingen.py: makes the default English skin from the compact sources beside it: the texts
# table, the layout descriptions and the drawing code of every picture.
# Usage: skingen.py <skin folder> [--sheet <contact sheet PNG>] [--layouts <layout sheet PNG>]
import argparse
import functools
import math
import os
import sys
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# Where the texts table and the layout descriptions are read from (tests point it elsewhere).
SOURCES = HERE

import art  # noqa: E402
import canvas as cv  # noqa: E402

LANGUAGE = '0x0409'
ASPECTS = [('5_4', 1024), ('4_3', 960), ('16_9', 720), ('16_10', 800)]
STATE_NAMES = ['enabled', 'disabled', 'pushed', 'focused', 'checkEnabled', 'checkDisabled', 'checkPushed',
               'checkFocused', 'uncheckEnabled', 'uncheckDisabled', 'uncheckPushed', 'uncheckFocused',
               'buttonEnabled', 'buttonDisabled', 'buttonPushed', 'buttonFocused', 'menuEnabled', 'menuDisabled',
               'menuPushed', 'menuFocused', 'menuUpEnabled', 'menuUpDisabled', 'menuUpPushed', 'menuUpFocused',
               'menuDownEnabled', 'menuDownDisabled', 'menuDownPushed', 'menuDownFocused', 'barLeftEnabled',
               'barLeftDisabled', 'barMiddleEnabled', 'barMiddleDisabled', 'barRightEnabled', 'barRightDisabled',
               'PopupLeftEnabled', 'PopupLeftFocused', 'PopupMiddleEnabled', 'PopupMiddleFocused',
               'PopupRightEnabled', 'PopupRightFocused'] + [
                   f'{p}{part}{s}' for p in ('button',) for part in ('Left', 'Middle', 'Right')
                   for s in ('Enabled', 'Disabled', 'Pushed', 'Focused')] + [
                   f'check{c}{part}{s}' for c in ('Checked', 'Unchecked') for part in ('Left', 'Middle', 'Right')
                   for s in ('Enabled', 'Disabled', 'Pushed', 'Focused')]
TYPES = {'button': 'button', 'slide-button': 'slide button', 'radio': 'radio', 'checkbox': 'checkbox',
         'combobox': 'combobox', 'editbox': 'editbox', 'label': 'label'}
STATE_IMAGES = {'button': art.BUTTON_IMAGES, 'slide-button': art.SLIDE_IMAGES, 'checkbox': art.CHECK_IMAGES,
                'radio': art.RADIO_IMAGES, 'combobox': art.COMBO_IMAGES}
WIZARD_BUTTONS = {3811, 3812, 3813, 3814, 3839}
# Caption colours (COLORREF, blue in the high byte): the system's set on the light faces; check
# boxes and radios write their captions beside the mark, on the dark page, in white.
FACE_INKS = {'enabled': 0x282828, 'pushed': 0x282828, 'focused': 0xF36200, 'disabled': 0x8A8A8A}
STAGE_INKS = {'disabled': 0x8A8A8A}
# The messages are looked up when shown; every other text is read once at start-up.
RARE_TEXTS = range(1000, 1500)
# Frequently used pictures are read once at start-up; the rest on demand.
CACHED_PICTURES = set(range(2600, 2700)) | set(range(1000, 1200)) | {2112, 2113, 2114, 2115}


# --- sources ---

def read_texts():
    texts = []
    with open(os.path.join(SOURCES, 'texts.tsv'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            tid, text = line.rstrip('\n').split('\t', 1)
            if len(text) >= 2 and text[0] == text[-1] == '"':
                text = text[1:-1]
            texts.append((int(tid), text.replace('\\n', '\n')))
    CAPTIONS.clear()
    CAPTIONS.update(texts)
    return texts


class Control:
    def __init__(self, cid, ctype, options):
        if ctype not in TYPES:
            raise SystemExit(f'layouts.txt: control {cid} has the unknown type {ctype}')
        self.id, self.type = cid, ctype
        self.caption = None
        self.colon = False
        self.wizard = None
        self.place = None
        self.arrow = None
        self.mode = None
        for opt in options:
            if opt.startswith('caption='):
                self.caption = int(opt[8:])
            elif opt == 'colon':
                self.colon = True
            elif opt in ('wizard', 'notwizard'):
                self.wizard = opt == 'wizard'
            elif opt in ('arrow=up', 'arrow=down', 'arrow=left', 'arrow=right') and ctype == 'button':
                self.arrow = opt[6:]
            elif opt.startswith('mode=') and ctype == 'label':
                self.mode = int(opt[5:])  # 1: a label of lines that scrolls by itself
            elif opt.startswith('@'):
                self.place = [int(v) for v in opt[1:].split(',')]
            elif opt == 'sliding':
                self.mode = 1
            else:
                raise SystemExit(f'layouts.txt: control {cid} has the unknown option {opt}')


class Layout:
    def __init__(self, lid, options=()):
        self.id = lid
        self.like = None
        for opt in options:
            if opt.startswith('like='):
                self.like = int(opt[5:])
            elif opt != 'sidebar':
                raise SystemExit(f'layouts.txt: page {lid} has the unknown option {opt}')
        # The page draws a list or grid of its own on the right: its controls keep to the left.
        self.sidebar = 'sidebar' in options
        self.controls = []
        self.tabs = []  # (tab id, caption text id, controls)


def read_layouts():
    layouts = []
    with open(os.path.join(SOURCES, 'layouts.txt'), encoding='utf-8') as f:
        for line in f:
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            if words[0] == 'page':
                layouts.append(Layout(int(words[1]), words[2:]))
            elif words[0] == 'tab':
                layouts[-1].tabs.append((int(words[1]), int(words[2]), []))
            else:
                control = Control(int(words[0]), words[1], words[2:])
                target = layouts[-1].tabs[-1][2] if layouts[-1].tabs else layouts[-1].controls
                target.append(control)
    by_id = {layout.id: layout for layout in layouts}
    for layout in layouts:
        if layout.like is not None:
            if layout.like not in by_id:
                raise SystemExit(f'layouts.txt: page {layout.id} is like page {layout.like}, which layouts.txt lacks')
            _take_places(layout, by_id[layout.like])
    return layouts


def _take_places(layout, model):
    """A variant page shows its model's controls where the model has them: each control without a
    place of its own takes the place, caption and arrow of the model's control of the same id."""
    placed = {c.id: c for c in model.controls}
    for c in layout.controls:
        twin = placed.get(c.id)
        if c.place is None and twin is not None and twin.place is not None:
            c.place = list(twin.place)
            if c.caption is None:
                c.caption, c.colon = twin.caption, twin.colon
            c.arrow = c.arrow or twin.arrow


# --- layout for one aspect class ---

# Page bands per aspect class (design height: top band with its clock strip, top of the bottom
# band): the controls live between them, clear of the title, logo, video and bottom text.
BANDS = {1024: (215 + 36, 790), 960: (202 + 34, 741), 720: (151 + 25, 555), 800: (168 + 28, 617)}


# Every control stands at least as high as its font's cell (the control font is 29 units high)
# plus a little room; a row takes this much more.
MIN_CONTROL_HEIGHT = 34
ROW_GAP = 6
# Buttons and combo boxes write their text 10 units in from their top and bottom, around the
# control font's cell.
MIN_FACE_HEIGHT = 29 + 20
CTRL_FONT_HEIGHT = 29
# The subtitle is written in the strip under the title band: its cell stays inside the strip
# (36, 34, 25 and 28 units high).
SUBTITLE_HEIGHT = {1024: 26, 960: 26, 720: 22, 800: 24}
# The caption texts by id, for the widths the captions need (read_texts fills it).
CAPTIONS = {}


@functools.lru_cache(maxsize=None)
def text_width(text, font_height=CTRL_FONT_HEIGHT):
    """The advance of a text in the layout's control face at a cell height, in design units."""
    import cairo
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, 1, 1)
    c = cairo.Context(surface)
    c.select_font_face('Liberation Sans')
    # A cell height counts ascent and descent: 1.149 em for this face.
    c.set_font_size(font_height / 1.149)
    return math.ceil(c.text_extents(text).x_advance)


def needed_width(c):
    """The width a control needs for its caption: the buttons' 10-unit margins, the mark beside a
    check box's or radio's text."""
    if c.caption is None or c.arrow:
        return 0
    text = CAPTIONS.get(c.caption, '') + (':' if c.colon else '')
    if not text:
        return 0
    margin = {'checkbox': 72, 'radio': 72, 'label': 8}.get(c.type, 24)
    return text_width(text) + margin


def writes_inset(c):
    """Whether the control writes a text 10 units in from its top and bottom: a combo box, or a
    button with a caption."""
    return c.type == 'combobox' or (c.type in ('button', 'slide-button') and c.caption is not None and not c.arrow)


def _flow(items, columns, cell, gap):
    """Row-major cells of the items (a caption wider than a cell spans several); (row, column,
    span) per item and the row count."""
    spots, row, col = [], 0, 0
    for c in items:
        need = needed_width(c)
        span = 1 if need <= cell else min(columns, 1 + math.ceil((need - cell) / (cell + gap)))
        if col + span > columns:
            row, col = row + 1, 0
        spots.append((row, col, span))
        col += span
    return spots, (row + 1 if items else 0)


def place_controls(controls, height, tabbed=False, sidebar=False):
    """Design rectangles of the controls on a 1280-wide page of the given design height."""
    scale = height / 1024.0
    band, bottom_band = BANDS[height]
    top = band + 12 + (56 if tabbed else 0)
    bottom = bottom_band - 12
    places = {}
    free = [c for c in controls if c.place is None]
    wizard_row = [c for c in free if c.type == 'button' and c.id in WIZARD_BUTTONS]
    if wizard_row and not sidebar:
        y = bottom - MIN_FACE_HEIGHT
        x = 1240
        for c in reversed(wizard_row):
            w = max(190, needed_width(c))
            x -= w + 10
            places[id(c)] = (x, y, w, MIN_FACE_HEIGHT)
        bottom = y - 12
    flow = [c for c in free if id(c) not in places]
    if sidebar:
        # Wizard buttons close the column; two columns when one would crowd.
        flow = [c for c in flow if c not in wizard_row] + wizard_row
        left, span_width, gap, choices = 40, 370, 10, (1, 2)
        menu = False
    else:
        menu = bool(flow) and len(flow) <= 10 and all(c.type in ('button', 'slide-button') for c in flow)
        left, span_width, gap = 40, 1200, 16
        choices = (2, 3, 4, 5, 6)
    available = bottom - top
    def row_heights(spots, rows):
        # A row holding a face that writes inside it is as high as that face; the others are lower.
        heights = [MIN_CONTROL_HEIGHT] * rows
        for c, (r, _, _) in zip(flow, spots):
            if writes_inset(c):
                heights[r] = MIN_FACE_HEIGHT
        return heights

    if menu:
        width = min(680, max([320] + [needed_width(c) for c in flow]))
        spots, rows, cell, left = [(i, 0, 1) for i in range(len(flow))], len(flow), width, 300
    else:
        for columns in choices:
            cell = (span_width - (columns - 1) * gap) // columns
            spots, rows = _flow(flow, columns, cell, gap)
            if sum(row_heights(spots, rows)) + rows * ROW_GAP <= available:
                break
    heights = row_heights(spots, rows)
    # The room left over is shared out between the rows, up to a comfortable pitch; a page too
    # crowded for its rows has them drawn closer.
    need = sum(heights) + rows * ROW_GAP
    spare = max(0.0, (available - need) / max(1, rows))
    squeeze = min(1.0, available / need) if need else 1.0
    y = float(top)
    for r in range(rows):
        pitch = min(68 if menu else 60, (heights[r] + ROW_GAP) * squeeze + spare)
        heights[r] = (y, pitch)
        y += pitch
    for c, (r, col, span) in zip(flow, spots):
        w = span * cell + (span - 1) * gap
        # Arrow buttons keep the width of their picture.
        if c.arrow:
            w = min(w, 64)
        row_top, pitch = heights[r]
        h = max(MIN_CONTROL_HEIGHT, min(52 if menu else 46, int(pitch) - ROW_GAP))
        if writes_inset(c):
            h = max(h, MIN_FACE_HEIGHT)
        places[id(c)] = (left + col * (cell + gap), round(row_top), w, h)
    placed = [c for c in controls if c.place is not None]
    scaled = {id(c): (c.place[0], round(c.place[1] * scale), max(c.place[2], needed_width(c)),
                      round(c.place[3] * scale)) for c in placed}
    for c in placed:
        # A placed control, too, needs the room its face writes in: it grows down, or up as far
        # as it must to stay clear of the controls it did not meet before.
        x, top, w, h = scaled[id(c)]
        grown = max(MIN_FACE_HEIGHT if writes_inset(c) else MIN_CONTROL_HEIGHT, h)
        others = [r for k, r in scaled.items() if k != id(c) and not _meet(r, (x, top, w, h))]
        shift = next((s for s in range(grown - h + 1) if not any(_meet(r, (x, top - s, w, grown)) for r in others)),
                     (grown - h) // 2)
        places[id(c)] = (x, top - shift, w, grown)
    return [places[id(c)] for c in controls]


def _meet(a, b):
    """Whether two rectangles (x, y, width, height) overlap."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def control_xml(c, rect):
    attrs = [f'type="{TYPES[c.type]}"', f'id="{c.id}"', 'visible="1"', 'enable="1"',
             f'tabstop="{0 if c.type == "label" else 1}"']
    if c.wizard is not None:
        attrs.append(f'wizard="{1 if c.wizard else 0}"')
    if c.type == 'editbox':
        attrs.append('multiline="0"')
    if c.mode is not None:
        attrs.append(f'mode="{c.mode}"')
    out = [f'<control {" ".join(attrs)}>',
           f'<rect posx="{rect[0]}" posy="{rect[1]}" width="{rect[2]}" height="{rect[3]}"/>']
    if c.caption is not None:
        colon = ' colon="1"' if c.colon else ''
        out.append(f'<caption{colon}>{c.caption}</caption>')
    images = art.ARROW_IMAGES[c.arrow] if c.arrow else STATE_IMAGES.get(c.type, {})
    inks = STAGE_INKS if c.type in ('checkbox', 'radio') else FACE_INKS
    for code, image in sorted(images.items()):
        name = STATE_NAMES[code]
        state = next((k for k in ('Disabled', 'Focused', 'Pushed', 'Enabled') if name.endswith(k)), name).lower()
        colour = f' txtclr="0x{inks[state]:06X}"' if state in inks else ''
        out.append(f'<image status="{name}"{colour}>{image}</image>')
    out.append('</control>')
    return ''.join(out)


def font_xml(tag, height, weight):
    fields = [('height', height), ('width', 0), ('escapement', 0), ('orientation', 0), ('weight', weight),
              ('italic', 0), ('underline', 0), ('strikeout', 0), ('charset', 1), ('outprecision', 0),
              ('clipprecision', 0), ('quality', 5), ('pitchandfamile', 0)]
    body = ''.join(f'<{k}>{v}</{k}>' for k, v in fields)
    return f'<{tag}>{body}<facename>Arial</facename></{tag}>'


def pages_xml(layouts, height):
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<resource>', f'<language id="{LANGUAGE}">']
    for layout in layouts:
        out.append(f'<page id="{layout.id}">')
        out.append(font_xml('titlefont', 64, 700) + font_xml('subtitlefont', SUBTITLE_HEIGHT[height], 400) +
                   font_xml('ctrlfont', CTRL_FONT_HEIGHT, 400))
        for c, rect in zip(layout.controls, place_controls(layout.controls, height, sidebar=layout.sidebar)):
            out.append(control_xml(c, rect))
        for tab_id, caption, controls in layout.tabs:
            out.append(f'<tab id="{tab_id}" caption="{caption}">')
            for c, rect in zip(controls, place_controls(controls, height, tabbed=True)):
                out.append(control_xml(c, rect))
            out.append('</tab>')
        out.append('</page>')
    out += ['</language>', '</resource>', '']
    return '\n'.join(out)


# --- the other files ---

def index_xml():
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<resource>']
    for aspect, _ in ASPECTS:
        out.append(f'<language id="{LANGUAGE}" asratio="{aspect}" description="English">'
                   f'<strings>Strings.xml</strings><images>Images_{aspect}.xml</images>'
                   f'<pages>Pages_{aspect}.xml</pages><description>English</description></language>')
    out += ['</resource>', '']
    return '\n'.join(out)


def strings_xml(texts):
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<resource>', f'<language id="{LANGUAGE}">', '<strings>']
    for tid, text in texts:
        out.append(f'<text id="{tid}" cached="{0 if tid in RARE_TEXTS else 1}">{escape(text)}</text>')
    out += ['</strings>', '</language>', '</resource>', '']
    return '\n'.join(out)


def picture_path(pid, form, aspect=None):
    stem = f'{pid}_{aspect}' if aspect else f'{pid}'
    return f'images/{stem}.{"bmp" if form == "alpha" else "png"}'


def images_xml(aspect):
    """The images file of an aspect class: the shared pictures and that class's own."""
    out = ['<?xml version="1.0" encoding="utf-8"?>', '<resource>', '<images>']
    own = art.aspect_pictures(aspect)
    entries = [(pid, form, None) for pid, form, _, _, _ in art.PICTURES] + [(pid, form, aspect) for pid, form, _, _, _ in own]
    for pid, form, of in sorted(entries):
        cached = 1 if pid in CACHED_PICTURES else 0
        out.append(f'<file id="{pid}" cached="{cached}"><path>{picture_path(pid, form, of)}</path></file>')
    out += ['</images>', '</resource>', '']
    return '\n'.join(out)


def position(corner, x, y, w, h, size_corner=None):
    sc = f' SizeCorner={quoteattr(size_corner)}' if size_corner else ''
    return (f'<PositionInfo{sc}><RelateCorner>{corner}</RelateCorner><XPos>{x}</XPos><YPos>{y}</YPos>'
            f'<Width>{w}</Width><Height>{h}</Height></PositionInfo>')


def style_button(name, index, pos):
    up, down, focus, disabled = art.bar_image_ids(index)
    return (f'<Control type="Button"><Name>{name}</Name>{pos}'
            f'<UpTextColor><Red>245</Red><Green>245</Green><Blue>255</Blue></UpTextColor>'
            f'<UpBMPFile>{up}</UpBMPFile><DownBMPFile>{down}</DownBMPFile>'
            f'<FocusBMPFile>{focus}</FocusBMPFile><DisableBMPFile>{disabled}</DisableBMPFile></Control>')


def title_xml():
    # Home and Back sit at the left, the window buttons at the right; Restore takes Max's place.
    left = {'Home': 8, 'Back': 60}
    right = {'Help': -208, 'Min': -156, 'Max': -104, 'Restore': -104, 'Close': -52}
    controls = []
    for index, (name, _, _) in enumerate(art.TITLE_BUTTONS):
        if name in left:
            pos = position('upper-left', left[name], 4, 44, 44)
        else:
            pos = position('upper-right', right[name], 4, 44, 44)
        controls.append(style_button(name, index, pos))
    images = [f'<Image><Name>{art.BAR_BACKGROUNDS["Title"]}</Name>{position("upper-left", 0, 0, 1280, 52)}</Image>',
              f'<Image><Name>1001</Name>{position("upper-left", 120, 0, 380, 51, "upper-left")}</Image>']
    return ('<?xml version="1.0" encoding="utf-8"?>\n<Style MinWidth="1280" MinHeight="52">\n<Controls>' +
            ''.join(controls) + '</Controls>\n<Images>' + ''.join(images) + '</Images>\n</Style>\n')


def tool_xml():
    # Toggle pairs share a place: Play/Pause and Sound/UnMute.
    # The frame is never narrower than this bar plus a fifteenth of it: 1200 makes that the
    # design width, so on a screen of that width the program fills it. The buttons stand centred.
    width = 1200
    slots = sum(1 for name, _, _ in art.TOOL_BUTTONS if name not in ('Pause', 'UnMute'))
    margin = (width - (slots * 55 - 3)) // 2
    assert margin >= 20, 'the function bar outgrows its width'
    controls = []
    slot = 0
    places = {}
    for index, (name, _, _) in enumerate(art.TOOL_BUTTONS):
        if name in ('Pause', 'UnMute'):
            places[name] = places['Play' if name == 'Pause' else 'Sound']
        else:
            places[name] = margin + slot * 55
            slot += 1
        pos = position('upper-left', places[name], 10, 52, 52)
        controls.append(style_button(name, len(art.TITLE_BUTTONS) + index, pos))
    chamfer = 16
    points = [(chamfer, 0), (width - chamfer, 0), (width, chamfer), (width, 72 - chamfer), (width - chamfer, 72),
              (chamfer, 72), (0, 72 - chamfer), (0, chamfer)]
    region = ''.join(f'<Point RelateCorner="upper-left"><XPos>{x}</XPos><YPos>{y}</YPos></Point>' for x, y in points)
    images = f'<Image><Name>{art.BAR_BACKGROUNDS["Tool"]}</Name>{position("upper-left", 0, 0, width, 72)}</Image>'
    return (f'<?xml version="1.0" encoding="utf-8"?>\n<Style MinWidth="{width}" MinHeight="72">\n'
            f'<Region>{region}</Region>\n<Controls>' + ''.join(controls) + '</Controls>\n<Images>' + images +
            '</Images>\n</Style>\n')


# --- writing ---

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def draw(path, width, height, form, paint):
    picture = cv.Picture(width, height, form)
    paint(picture.ctx, width, height)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    picture.save(path)


def contact_sheet(skin, path):
    """One PNG of every picture with its id, for people to look at."""
    import cairo
    cell_w, cell_h, cols = 220, 170, 8
    pictures = sorted(art.PICTURES + art.aspect_pictures('16_9'))
    rows = math.ceil(len(pictures) / cols)
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell_w, rows * cell_h)
    c = cairo.Context(sheet)
    c.set_source_rgb(0.2, 0.2, 0.22)
    c.paint()
    c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(14)
    for i, (pid, form, w, h, paint) in enumerate(pictures):
        r, col = divmod(i, cols)
        x, y = col * cell_w, r * cell_h
        picture = cv.Picture(w, h, form)
        paint(picture.ctx, w, h)
        picture.flatten()
        s = min((cell_w - 16) / w, (cell_h - 40) / h, 1.0)
        c.save()
        c.translate(x + (cell_w - w * s) / 2, y + 8 + (cell_h - 40 - h * s) / 2)
        c.scale(s, s)
        c.set_source_surface(picture.surface, 0, 0)
        c.paint()
        c.restore()
        c.set_source_rgb(0.96, 0.96, 1.0)
        c.move_to(x + 8, y + cell_h - 12)
        c.show_text(f'{pid}  {form}  {w}x{h}')
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    sheet.write_to_png(path)


def check_sources(texts, layouts):
    """Stops with a clear message where the sources contradict each other."""
    text_ids = {tid for tid, _ in texts}
    if len(text_ids) != len(texts):
        raise SystemExit('texts.tsv: a text id appears twice')
    picture_ids = [pid for pid, _, _, _, _ in art.PICTURES + art.aspect_pictures('16_9')]
    if len(set(picture_ids)) != len(picture_ids):
        raise SystemExit('art.py: a picture id appears twice')
    for table in list(STATE_IMAGES.values()) + list(art.ARROW_IMAGES.values()):
        for image in table.values():
            if image not in picture_ids:
                raise SystemExit(f'art.py: state picture {image} is not drawn')
    for layout in layouts:
        controls = layout.controls + [c for _, _, tab in layout.tabs for c in tab]
        ids = [c.id for c in controls]
        if len(set(ids)) != len(ids):
            raise SystemExit(f'layouts.txt: page {layout.id} names a control twice')
        captions = [c.caption for c in controls if c.caption is not None] + [cap for _, cap, _ in layout.tabs]
        for caption in captions:
            if caption not in text_ids:
                raise SystemExit(f'layouts.txt: page {layout.id} uses text {caption}, which texts.tsv lacks')


def layout_sheet(layouts, texts, path, aspect='16_9', height=720):
    """Every layout of one aspect class at a quarter of its size, for people to look at."""
    import cairo
    scale, cols = 0.25, 6
    cell_w, cell_h = int(1280 * scale) + 16, int(height * scale) + 40
    rows = math.ceil(len(layouts) / cols)
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cell_w, rows * cell_h)
    c = cairo.Context(sheet)
    c.set_source_rgb(0.2, 0.2, 0.22)
    c.paint()
    faces = {}
    for pid, form, w, h, paint in art.PICTURES:
        faces[pid] = (w, h, form, paint)
    normal = {t: table[min(table)] for t, table in STATE_IMAGES.items()}
    text_of = dict(texts)
    for i, layout in enumerate(layouts):
        r, col = divmod(i, cols)
        x0, y0 = col * cell_w + 8, r * cell_h + 8
        c.save()
        c.translate(x0, y0)
        c.scale(scale, scale)
        c.rectangle(0, 0, 1280, height)
        c.set_source_rgb(*cv.GROUND)
        c.fill()
        items = list(zip(layout.controls, place_controls(layout.controls, height, sidebar=layout.sidebar)))
        if layout.tabs:
            first = layout.tabs[0][2]
            items += list(zip(first, place_controls(first, height, tabbed=True)))
        for control, (x, y, w, h) in items:
            image = art.ARROW_IMAGES[control.arrow][0] if control.arrow else normal.get(control.type)
            indent = 10
            if image:
                iw, ih, form, paint = faces[image]
                # Unflattened: what the key removes stays clear here.
                picture = cv.Picture(iw, ih, form)
                paint(picture.ctx, iw, ih)
                # Check marks keep their size at the left; faces stretch over the control.
                mark = control.type in ('checkbox', 'radio')
                sx, sy = (min(1.0, h / ih),) * 2 if mark else (w / iw, h / ih)
                c.save()
                c.translate(x, y + (h - ih * sy) / 2)
                c.scale(sx, sy)
                c.set_source_surface(picture.surface, 0, 0)
                c.paint()
                c.restore()
                if mark:
                    indent = iw * sx + 10
            else:
                c.set_source_rgb(*(cv.PANEL if control.type == 'editbox' else cv.GROUND))
                c.rectangle(x, y, w, h)
                c.fill()
            c.set_source_rgb(*cv.INK)
            c.set_font_size(max(12, h * 0.5))
            c.move_to(x + indent, y + h * 0.68)
            if not control.arrow:
                c.show_text(text_of.get(control.caption, str(control.id)))
        c.restore()
        c.set_source_rgb(0.96, 0.96, 1.0)
        c.set_font_size(14)
        c.move_to(x0, y0 + height * scale + 20)
        c.show_text(f'layout {layout.id}')
    sheet.write_to_png(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('skin')
    parser.add_argument('--sheet')
    parser.add_argument('--layouts')
    args = parser.parse_args()
    skin = args.skin
    layouts = read_layouts()
    texts = read_texts()
    check_sources(texts, layouts)
    write(os.path.join(skin, 'Res.xml'), index_xml())
    write(os.path.join(skin, 'Strings.xml'), strings_xml(texts))
    for aspect, height in ASPECTS:
        write(os.path.join(skin, f'Images_{aspect}.xml'), images_xml(aspect))
        write(os.path.join(skin, f'Pages_{aspect}.xml'), pages_xml(layouts, height))
        for pid, form, w, h, paint in art.aspect_pictures(aspect):
            draw(os.path.join(skin, picture_path(pid, form, aspect)), w, h, form, paint)
    write(os.path.join(skin, 'Title.xml'), title_xml())
    write(os.path.join(skin, 'Tool.xml'), tool_xml())
    for pid, form, w, h, paint in art.PICTURES:
        draw(os.path.join(skin, picture_path(pid, form)), w, h, form, paint)
    # The start-up animation: one picture per 10 ms tick between its 200 ms grow and 500 ms fade,
    # decoded while the window grows; it plays while the skin is read behind it.
    frames = 20
    for k in range(frames):
        draw(os.path.join(skin, 'Startup', f'{k + 1:04d}.png'), 480, 270, 'plain', art.splash_frame(k, frames))
    motor = os.path.join(skin, 'images', 'Satellite Motor')
    steps = 12
    for k in range(steps):
        draw(os.path.join(motor, f'{k}.png'), 160, 120, 'plain', art.motor_frame(k, steps))
    draw(os.path.join(motor, 'ReceiverStop.png'), 160, 120, 'plain', art.motor_still)
    if args.sheet:
        contact_sheet(skin, args.sheet)
    if args.layouts:
        layout_sheet(layouts, texts, args.layouts)


if __name__ == '__main__':
    main()

# canvas.py: picture surfaces of the skin and their files: 32-bit BMP where the callers load
# alpha (the holder reads other formats through the image library, which lays them over opaque
# black), opaque PNG elsewhere (keyed pictures keep the magenta or black key exact).
# The look: a deep blue-grey stage with white captions, and light faces under the dark control
# texts (0x282828 normal, blue 0xF36200 focused); a disabled face sinks into the stage, where the
# grey disabled text reads.
import array
import math
import struct

import cairo

GROUND = (0.055, 0.086, 0.125)
PANEL = (0.086, 0.129, 0.180)
PANEL_HI = (0.118, 0.173, 0.235)
EDGE = (0.22, 0.30, 0.40)
ACCENT = (0.25, 0.66, 0.96)
PUSHED = (0.17, 0.48, 0.75)
DISABLED = (0.29, 0.34, 0.39)
INK = (0.96, 0.96, 1.0)
INK_DIM = (0.62, 0.68, 0.75)
RED = (0.88, 0.27, 0.29)
GREEN = (0.24, 0.75, 0.54)
AMBER = (0.94, 0.71, 0.24)
MAGENTA = (1.0, 0.0, 1.0)
# Light faces and the control texts drawn on them.
FACE_TOP = (0.972, 0.978, 0.988)
FACE_BOTTOM = (0.862, 0.886, 0.918)
FACE_EDGE = (0.52, 0.60, 0.70)
FOCUS_TOP = (1.0, 1.0, 1.0)
FOCUS_BOTTOM = (0.945, 0.962, 0.992)
PRESS_TOP = (0.80, 0.87, 0.97)
PRESS_BOTTOM = (0.88, 0.92, 0.985)
SUNK_TOP = (0.105, 0.140, 0.185)
SUNK_BOTTOM = (0.078, 0.110, 0.150)
SUNK_EDGE = (0.20, 0.26, 0.33)
TEXT = (0.157, 0.157, 0.157)        # 0x282828
TEXT_FOCUS = (0.0, 0.384, 0.953)    # 0xF36200 (blue in the high byte)
TEXT_DISABLED = (0.541, 0.541, 0.541)  # 0x8A8A8A
BLACK = (0.0, 0.0, 0.0)


class Picture:
    """One skin picture being drawn: form 'alpha', 'key', 'black' or 'plain'."""

    def __init__(self, width, height, form):
        self.width, self.height, self.form = int(width), int(height), form
        if form in ('alpha', 'key'):
            self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width, self.height)
        else:
            self.surface = cairo.ImageSurface(cairo.FORMAT_RGB24, self.width, self.height)
        self.ctx = cairo.Context(self.surface)
        if form in ('plain', 'black'):
            self.ctx.set_source_rgb(*(BLACK if form == 'black' else GROUND))
            self.ctx.paint()
        if form == 'black':
            # Black-keyed pictures need hard edges: a blended edge pixel would show as a fringe.
            self.ctx.set_antialias(cairo.ANTIALIAS_NONE)
        if form == 'key':
            self._flattened = False

    def flatten(self):
        """A keyed picture: what was drawn lies over the stage colour (its soft edge blends into
        the page as drawn), what was left clear becomes the key the blit removes."""
        if self.form != 'key' or self._flattened:
            return
        self._flattened = True
        self.surface.flush()
        data = self.surface.get_data()
        words = array.array('I', bytes(data))
        gb, gg, gr = (int(v * 255 + 0.5) for v in (GROUND[2], GROUND[1], GROUND[0]))
        key = 0xFFFF00FF
        for i, p in enumerate(words):
            a = p >> 24
            if a == 255:
                continue
            if a < 48:
                words[i] = key
                continue
            # premultiplied colour over the opaque stage
            t = 255 - a
            b, g, r = p & 255, (p >> 8) & 255, (p >> 16) & 255
            words[i] = (0xFF000000 | min(255, r + gr * t // 255) << 16 | min(255, g + gg * t // 255) << 8 |
                        min(255, b + gb * t // 255))
        data[:] = words.tobytes()
        self.surface.mark_dirty()

    def save(self, path):
        self.flatten()
        self.surface.flush()
        if self.form == 'alpha':
            _write_bmp32(path, self.width, self.height, self.surface)
        elif self.form == 'key':
            opaque = cairo.ImageSurface(cairo.FORMAT_RGB24, self.width, self.height)
            c = cairo.Context(opaque)
            c.set_source_surface(self.surface, 0, 0)
            c.paint()
            opaque.write_to_png(path)
        else:
            self.surface.write_to_png(path)


def _bmp_header(width, height, bits, image_size):
    # Rows top-down (negative height), no compression.
    return (b'BM' + struct.pack('<IHHI', 54 + image_size, 0, 0, 54) +
            struct.pack('<IiiHHIIiiII', 40, width, -height, 1, bits, 0, image_size, 2835, 2835, 0, 0))


def _write_bmp32(path, width, height, surface):
    data = bytearray(surface.get_data())
    stride = surface.get_stride()
    out = bytearray()
    for y in range(height):
        row = data[y * stride: y * stride + width * 4]
        alphas = row[3::4]
        if any(0 < a < 255 for a in alphas) or 0 in alphas:
            for x in range(width):
                a = row[4 * x + 3]
                if a == 0:
                    # Fully clear pixels carry the key: a caller that loads the picture plain
                    # blits it with the colour key (with alpha they premultiply to nothing).
                    row[4 * x: 4 * x + 3] = bytes((255, 0, 255))
                elif a < 255:
                    for k in range(3):
                        row[4 * x + k] = min(255, (row[4 * x + k] * 255 + a // 2) // a)
        out += row
    with open(path, 'wb') as f:
        f.write(_bmp_header(width, height, 32, len(out)) + out)


# --- drawing helpers ---

def rounded(c, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def vertical(c, y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def glyph(c, draw, x, y, size, colour):
    c.save()
    c.translate(x, y)
    c.scale(size, size)
    c.set_source_rgb(*colour)
    draw(c)
    c.restore()

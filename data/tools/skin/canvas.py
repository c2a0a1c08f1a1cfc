# canvas.py: picture surfaces of the skin and their files: 32-bit BMP where the callers load
# alpha (the holder reads other formats through the image library, which lays them over opaque
# black), opaque PNG elsewhere (keyed pictures keep the magenta or black key exact).
import math
import struct

import cairo

# The calm dark look: deep blue-grey ground, one blue accent for focus, soft white text.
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
BLACK = (0.0, 0.0, 0.0)


class Picture:
    """One skin picture being drawn: form 'alpha', 'key', 'black' or 'plain'."""

    def __init__(self, width, height, form):
        self.width, self.height, self.form = int(width), int(height), form
        if form == 'alpha':
            self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width, self.height)
        else:
            self.surface = cairo.ImageSurface(cairo.FORMAT_RGB24, self.width, self.height)
        self.ctx = cairo.Context(self.surface)
        ground = {'key': MAGENTA, 'black': BLACK}.get(form, GROUND)
        if form != 'alpha':
            self.ctx.set_source_rgb(*ground)
            self.ctx.paint()
        if form in ('key', 'black'):
            # Keyed pictures need hard edges: a blended edge pixel would show as a fringe.
            self.ctx.set_antialias(cairo.ANTIALIAS_NONE)

    def save(self, path):
        self.surface.flush()
        if self.form == 'alpha':
            _write_bmp32(path, self.width, self.height, self.surface)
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
                    # Fully clear pixels carry the ground colour so a plain blit still looks right.
                    row[4 * x: 4 * x + 3] = bytes(int(v * 255) for v in (GROUND[2], GROUND[1], GROUND[0]))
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

#!/usr/bin/python3 -B
# skingen_test.py: the skin generator's own checks: damaged sources stop it with a clear
# message, every layout fits each aspect class, and alpha pictures are written unpremultiplied.
import os
import shutil
import struct
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import canvas as cv  # noqa: E402
import skingen  # noqa: E402


class DamagedSources(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='skingen_test_')
        for name in ('texts.tsv', 'layouts.txt'):
            shutil.copy(os.path.join(HERE, name), self.folder)
        self.addCleanup(shutil.rmtree, self.folder)
        self.addCleanup(setattr, skingen, 'SOURCES', skingen.SOURCES)
        skingen.SOURCES = self.folder

    def append(self, name, text):
        with open(os.path.join(self.folder, name), 'a', encoding='utf-8') as f:
            f.write(text)

    def message(self):
        with self.assertRaises(SystemExit) as stop:
            skingen.check_sources(skingen.read_texts(), skingen.read_layouts())
        return str(stop.exception)

    def test_rejects_damage_with_the_file_and_place_named(self):
        cases = [
            ('layouts.txt', 'page 900\n  1 slider\n', 'control 1 has the unknown type slider'),
            ('layouts.txt', 'page 900\n  1 button size=3\n', 'unknown option size=3'),
            ('layouts.txt', 'page 900\n  1 button caption=99999\n', 'uses text 99999'),
            ('layouts.txt', 'page 900\n  1 button\n  1 label\n', 'page 900 names a control twice'),
            ('layouts.txt', 'page 900 wide\n', 'page 900 has the unknown option wide'),
            ('layouts.txt', 'page 900 like=901\n', 'page 900 is like page 901, which layouts.txt lacks'),
            ('texts.tsv', '101\tTelevision again\n', 'a text id appears twice'),
        ]
        for name, text, expected in cases:
            with self.subTest(expected=expected):
                self.setUp()
                self.append(name, text)
                self.assertIn(expected, self.message())

    def test_sources_as_shipped_pass(self):
        skingen.check_sources(skingen.read_texts(), skingen.read_layouts())


class Placement(unittest.TestCase):
    def test_every_layout_fits_each_aspect_class(self):
        layouts = skingen.read_layouts()
        crowded = skingen.Layout(999)
        crowded.controls = [skingen.Control(4000 + i, 'label', []) for i in range(70)]
        crowded.controls.append(skingen.Control(3812, 'button', ['wizard']))
        crowded_side = skingen.Layout(998, ['sidebar'])
        crowded_side.controls = crowded.controls
        for aspect, height in skingen.ASPECTS:
            for layout in layouts + [crowded, crowded_side]:
                groups = [(layout.controls, False, layout.sidebar)] + [(tab, True, False) for _, _, tab in layout.tabs]
                for controls, tabbed, side in groups:
                    places = skingen.place_controls(controls, height, tabbed, side)
                    if side:
                        self.assertTrue(all(x + w <= 420 for x, _, w, _ in places), layout.id)
                    for c, (x, y, w, h) in zip(controls, places):
                        with self.subTest(aspect=aspect, layout=layout.id, control=c.id):
                            self.assertGreater(w, 0)
                            self.assertGreater(h, 0)
                            self.assertGreaterEqual(x, 0)
                            self.assertGreaterEqual(y, 0)
                            self.assertLessEqual(x + w, 1280)
                            self.assertLessEqual(y + h, height)

    def test_shipped_layouts_hold_their_font_and_captions(self):
        skingen.read_texts()
        for aspect, height in skingen.ASPECTS:
            for layout in skingen.read_layouts():
                groups = [(layout.controls, False, layout.sidebar)] + [(tab, True, False) for _, _, tab in layout.tabs]
                for controls, tabbed, side in groups:
                    for c, (x, y, w, h) in zip(controls, skingen.place_controls(controls, height, tabbed, side)):
                        with self.subTest(aspect=aspect, layout=layout.id, control=c.id):
                            self.assertGreaterEqual(h, skingen.CTRL_FONT_HEIGHT)
                            self.assertGreaterEqual(w, skingen.needed_width(c))
                            if skingen.writes_inset(c):
                                self.assertGreaterEqual(h - 20, skingen.CTRL_FONT_HEIGHT)

    def test_grown_faces_keep_clear_of_their_neighbours(self):
        # Rows 60 units apart: at 16:9 they stand 42 apart, too close for a face grown to hold its
        # font; the face grows into the free side.
        c = lambda cid, kind, place: skingen.Control(cid, kind, ['caption=253', place])
        controls = [c(1, 'label', '@40,300,300,50'), c(2, 'button', '@40,360,300,60'),
                    c(3, 'label', '@40,460,300,50')]
        label, button, below = skingen.place_controls(controls, 720)
        self.assertGreaterEqual(button[3], skingen.MIN_FACE_HEIGHT)
        self.assertGreaterEqual(button[1], label[1] + label[3])
        self.assertLessEqual(button[1] + button[3], below[1])

    def test_a_variant_page_takes_its_models_places(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, 'layouts.txt'), 'w', encoding='utf-8') as f:
                f.write('page 1\n  10 button caption=253 @40,300,200,60\n  11 button arrow=up @300,300,64,64\n'
                        'page 2 like=1\n  10 button\n  11 button\n  12 button @40,400,200,60\n')
            self.addCleanup(setattr, skingen, 'SOURCES', skingen.SOURCES)
            skingen.SOURCES = folder
            _, variant = skingen.read_layouts()
        places = {c.id: (c.place, c.caption, c.arrow) for c in variant.controls}
        self.assertEqual(places[10], ([40, 300, 200, 60], 253, None))
        self.assertEqual(places[11], ([300, 300, 64, 64], None, 'up'))
        self.assertEqual(places[12], ([40, 400, 200, 60], None, None))


class FixedGeometry(unittest.TestCase):
    """What the code's own placement of some pictures asks of their sizes."""

    def test_the_frame_at_its_narrowest_is_the_design_width(self):
        # The frame widens itself to the function bar plus a fifteenth of it, centred on the
        # screen: anything short of 1280 leaves the desktop showing round it on such a screen.
        import re
        width = int(re.search(r'<Style MinWidth="(\d+)"', skingen.tool_xml()).group(1))
        self.assertEqual(width + width // 15, 1280)

    def test_the_scan_list_writes_names_inside_their_own_cell(self):
        # The 662-unit scan list writes a name from x 60 to 5 short of its second cell's end;
        # the name cell starts at least 10 units before that.
        import art
        sizes = {pid: (w, h) for pid, _, w, h, _ in art.PICTURES}
        for base in (2349, 2494):
            check, name = sizes[base][0], sizes[base + 6][0]
            self.assertLessEqual(check, 50)
            self.assertLessEqual(check + name, 662)

    def test_the_guide_combo_ends_are_as_wide_as_each_other(self):
        # Its right end is set in from its right edge by the left end's width.
        import art
        sizes = {pid: (w, h) for pid, _, w, h, _ in art.PICTURES}
        self.assertEqual(sizes[2362][0], sizes[2364][0])


class AlphaFiles(unittest.TestCase):
    def test_alpha_pictures_are_written_unpremultiplied(self):
        picture = cv.Picture(2, 1, 'alpha')
        picture.ctx.set_source_rgba(1.0, 0.0, 0.0, 0.5)
        picture.ctx.rectangle(0, 0, 1, 1)
        picture.ctx.fill()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'a.bmp')
            picture.save(path)
            with open(path, 'rb') as f:
                data = f.read()
        bits, = struct.unpack_from('<H', data, 28)
        self.assertEqual(bits, 32)
        b, g, r, a = data[54:58]
        self.assertEqual((b, g), (0, 0))
        self.assertGreaterEqual(r, 254)
        self.assertIn(a, (127, 128))
        # A clear pixel carries the key, so a caller that loads it plain and blits with the key
        # shows nothing there.
        clear = data[58:62]
        self.assertEqual(tuple(clear), (255, 0, 255, 0))


class KeyedFiles(unittest.TestCase):
    def test_keyed_pictures_keep_the_key_clear_and_their_edge_on_the_stage(self):
        picture = cv.Picture(3, 1, 'key')
        picture.ctx.set_source_rgba(1.0, 1.0, 1.0, 1.0)
        picture.ctx.rectangle(0, 0, 1, 1)
        picture.ctx.fill()
        picture.ctx.set_source_rgba(1.0, 1.0, 1.0, 0.5)
        picture.ctx.rectangle(1, 0, 1, 1)
        picture.ctx.fill()
        picture.flatten()
        data = bytes(picture.surface.get_data())
        self.assertEqual(tuple(data[0:3]), (255, 255, 255))
        half = data[4:7]
        ground = [int(v * 255 + 0.5) for v in (cv.GROUND[2], cv.GROUND[1], cv.GROUND[0])]
        for k in range(3):
            self.assertAlmostEqual(half[k], 128 + ground[k] // 2, delta=3)
        self.assertEqual(tuple(data[8:11]), (255, 0, 255))  # left clear: the key


if __name__ == '__main__':
    unittest.main()

# glyphs.py: the skin's pictograms, drawn as vector paths in a unit square (0..1 both ways).
# Each function fills or strokes with the context's current source; callers translate and scale.
import math

from canvas import rounded as _rrect


def _poly(c, pts):
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()
    c.fill()


def _stroke(c, width, pts, close=False):
    c.set_line_width(width)
    c.set_line_cap(1)
    c.set_line_join(1)
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    if close:
        c.close_path()
    c.stroke()


def play(c): _poly(c, [(0.3, 0.2), (0.8, 0.5), (0.3, 0.8)])
def pause(c):
    c.rectangle(0.28, 0.22, 0.15, 0.56); c.rectangle(0.57, 0.22, 0.15, 0.56); c.fill()
def stop(c): c.rectangle(0.27, 0.27, 0.46, 0.46); c.fill()
def record(c): c.arc(0.5, 0.5, 0.25, 0, 2 * math.pi); c.fill()
def forward(c): _poly(c, [(0.15, 0.25), (0.5, 0.5), (0.15, 0.75)]); _poly(c, [(0.5, 0.25), (0.85, 0.5), (0.5, 0.75)])
def rewind(c): _poly(c, [(0.85, 0.25), (0.5, 0.5), (0.85, 0.75)]); _poly(c, [(0.5, 0.25), (0.15, 0.5), (0.5, 0.75)])
def next_(c): _poly(c, [(0.2, 0.25), (0.6, 0.5), (0.2, 0.75)]); c.rectangle(0.64, 0.25, 0.12, 0.5); c.fill()
def previous(c): _poly(c, [(0.8, 0.25), (0.4, 0.5), (0.8, 0.75)]); c.rectangle(0.24, 0.25, 0.12, 0.5); c.fill()
def up(c): _poly(c, [(0.2, 0.66), (0.5, 0.3), (0.8, 0.66)])
def down(c): _poly(c, [(0.2, 0.34), (0.5, 0.7), (0.8, 0.34)])
def left(c): _poly(c, [(0.66, 0.2), (0.3, 0.5), (0.66, 0.8)])
def right(c): _poly(c, [(0.34, 0.2), (0.7, 0.5), (0.34, 0.8)])
def plus(c): c.rectangle(0.2, 0.43, 0.6, 0.14); c.rectangle(0.43, 0.2, 0.14, 0.6); c.fill()
def minus(c): c.rectangle(0.2, 0.43, 0.6, 0.14); c.fill()
def close(c): _stroke(c, 0.11, [(0.27, 0.27), (0.73, 0.73)]); _stroke(c, 0.11, [(0.73, 0.27), (0.27, 0.73)])
def minimise(c): c.rectangle(0.25, 0.66, 0.5, 0.1); c.fill()
def maximise(c): _stroke(c, 0.08, [(0.25, 0.27), (0.75, 0.27), (0.75, 0.73), (0.25, 0.73)], True)
def restore(c):
    _stroke(c, 0.07, [(0.36, 0.26), (0.76, 0.26), (0.76, 0.6)])
    _stroke(c, 0.07, [(0.24, 0.4), (0.62, 0.4), (0.62, 0.76), (0.24, 0.76)], True)
def help_(c):
    c.set_line_width(0.1); c.set_line_cap(1)
    c.arc(0.5, 0.38, 0.16, math.pi, 2.4 * math.pi / 1.2); c.stroke()
    _stroke(c, 0.1, [(0.6, 0.48), (0.5, 0.56), (0.5, 0.62)])
    c.arc(0.5, 0.78, 0.06, 0, 2 * math.pi); c.fill()
def home(c):
    _poly(c, [(0.15, 0.5), (0.5, 0.18), (0.85, 0.5)])
    c.rectangle(0.26, 0.48, 0.48, 0.34); c.fill()
def back(c):
    _poly(c, [(0.14, 0.45), (0.42, 0.2), (0.42, 0.7)])
    c.set_line_width(0.12); c.arc(0.5, 0.62, 0.2, -math.pi / 2, 0.4 * math.pi); c.stroke()
def speaker(c):
    _poly(c, [(0.15, 0.38), (0.32, 0.38), (0.52, 0.2), (0.52, 0.8), (0.32, 0.62), (0.15, 0.62)])
def sound(c):
    speaker(c); c.set_line_width(0.07)
    for r in (0.14, 0.26):
        c.arc(0.54, 0.5, r, -0.9, 0.9); c.stroke()
def mute(c):
    speaker(c); _stroke(c, 0.07, [(0.62, 0.36), (0.86, 0.64)]); _stroke(c, 0.07, [(0.86, 0.36), (0.62, 0.64)])
def timeshift(c):
    c.set_line_width(0.08); c.arc(0.5, 0.5, 0.3, 0, 2 * math.pi); c.stroke()
    _stroke(c, 0.08, [(0.5, 0.3), (0.5, 0.5), (0.64, 0.6)])
def snapshot(c):
    _rrect(c, 0.14, 0.3, 0.72, 0.48, 0.06); c.fill()
    c.rectangle(0.36, 0.22, 0.28, 0.1); c.fill()
    c.save(); c.set_operator(0); c.arc(0.5, 0.54, 0.14, 0, 2 * math.pi); c.fill(); c.restore()
def audiomode(c):
    # two loudspeakers turned apart, a sound wave beyond each: left and right channels
    _poly(c, [(0.08, 0.42), (0.2, 0.42), (0.34, 0.3), (0.34, 0.7), (0.2, 0.58), (0.08, 0.58)])
    _poly(c, [(0.92, 0.42), (0.8, 0.42), (0.66, 0.3), (0.66, 0.7), (0.8, 0.58), (0.92, 0.58)])
    c.set_line_width(0.06)
    c.arc(0.34, 0.5, 0.12, -0.9, 0.9); c.stroke()
    c.arc(0.66, 0.5, 0.12, math.pi - 0.9, math.pi + 0.9); c.stroke()
def pip(c):
    _stroke(c, 0.07, [(0.14, 0.24), (0.86, 0.24), (0.86, 0.76), (0.14, 0.76)], True)
    c.rectangle(0.5, 0.46, 0.28, 0.22); c.fill()
def grid(c):
    for i in range(3):
        for j in range(3):
            c.rectangle(0.16 + i * 0.24, 0.16 + j * 0.24, 0.19, 0.19)
    c.fill()
def aspect(c):
    _stroke(c, 0.07, [(0.12, 0.28), (0.88, 0.28), (0.88, 0.72), (0.12, 0.72)], True)
    _poly(c, [(0.2, 0.5), (0.32, 0.4), (0.32, 0.6)]); _poly(c, [(0.8, 0.5), (0.68, 0.4), (0.68, 0.6)])
def glasses(c):
    c.set_line_width(0.07)
    _rrect(c, 0.1, 0.38, 0.32, 0.26, 0.08); c.stroke()
    _rrect(c, 0.58, 0.38, 0.32, 0.26, 0.08); c.stroke()
    _stroke(c, 0.07, [(0.42, 0.46), (0.58, 0.46)])
def convert3d(c):
    c.rectangle(0.12, 0.3, 0.26, 0.4); c.fill()
    _poly(c, [(0.44, 0.4), (0.56, 0.5), (0.44, 0.6)])
    _poly(c, [(0.62, 0.36), (0.78, 0.26), (0.9, 0.34), (0.9, 0.7), (0.74, 0.78), (0.62, 0.7)])
def gear(c):
    c.save(); c.translate(0.5, 0.5)
    for k in range(8):
        c.save(); c.rotate(k * math.pi / 4); c.rectangle(-0.07, -0.38, 0.14, 0.16); c.fill(); c.restore()
    c.arc(0, 0, 0.26, 0, 2 * math.pi); c.fill()
    c.set_operator(0); c.arc(0, 0, 0.1, 0, 2 * math.pi); c.fill(); c.restore()
def settings3d(c):
    gear(c)
def tv(c):
    _rrect(c, 0.1, 0.2, 0.8, 0.52, 0.06); c.fill()
    c.save(); c.set_operator(0); c.rectangle(0.16, 0.26, 0.68, 0.4); c.fill(); c.restore()
    c.rectangle(0.3, 0.76, 0.4, 0.06); c.fill()
def radio(c):
    _rrect(c, 0.12, 0.36, 0.76, 0.44, 0.06); c.fill()
    _stroke(c, 0.05, [(0.3, 0.36), (0.72, 0.16)])
    c.save(); c.set_operator(0)
    c.arc(0.34, 0.58, 0.12, 0, 2 * math.pi); c.fill()
    c.rectangle(0.56, 0.46, 0.22, 0.05); c.rectangle(0.56, 0.56, 0.22, 0.05); c.rectangle(0.56, 0.66, 0.22, 0.05); c.fill()
    c.restore()
def film(c):
    c.rectangle(0.16, 0.18, 0.68, 0.64); c.fill()
    c.save(); c.set_operator(0)
    for j in range(5):
        c.rectangle(0.2, 0.22 + j * 0.12, 0.07, 0.07); c.rectangle(0.73, 0.22 + j * 0.12, 0.07, 0.07)
    c.rectangle(0.32, 0.24, 0.36, 0.52); c.fill(); c.restore()
def music(c):
    c.arc(0.34, 0.7, 0.12, 0, 2 * math.pi); c.fill()
    c.arc(0.72, 0.62, 0.12, 0, 2 * math.pi); c.fill()
    _poly(c, [(0.4, 0.7), (0.4, 0.24), (0.84, 0.16), (0.84, 0.62), (0.78, 0.62), (0.78, 0.3), (0.46, 0.36), (0.46, 0.7)])
def picture(c):
    c.rectangle(0.12, 0.2, 0.76, 0.6); c.fill()
    c.save(); c.set_operator(0); c.rectangle(0.17, 0.25, 0.66, 0.5); c.fill(); c.restore()
    _poly(c, [(0.2, 0.72), (0.4, 0.46), (0.56, 0.64), (0.66, 0.54), (0.8, 0.72)])
    c.arc(0.66, 0.38, 0.06, 0, 2 * math.pi); c.fill()
def disc(c):
    c.set_fill_rule(1); c.arc(0.5, 0.5, 0.36, 0, 2 * math.pi); c.arc(0.5, 0.5, 0.08, 0, 2 * math.pi); c.fill()
    c.set_fill_rule(0)
def capture(c):
    _rrect(c, 0.14, 0.3, 0.56, 0.4, 0.06); c.fill(); _poly(c, [(0.72, 0.5), (0.88, 0.34), (0.88, 0.66)])
def folder(c):
    _poly(c, [(0.12, 0.26), (0.42, 0.26), (0.5, 0.34), (0.88, 0.34), (0.88, 0.78), (0.12, 0.78)])
def folder_up(c):
    folder(c)
    c.save(); c.set_operator(0); _poly(c, [(0.34, 0.62), (0.5, 0.44), (0.66, 0.62)]); c.restore()
def file_(c):
    _poly(c, [(0.24, 0.14), (0.6, 0.14), (0.78, 0.32), (0.78, 0.86), (0.24, 0.86)])
def mark(c):
    _stroke(c, 0.12, [(0.22, 0.52), (0.42, 0.72), (0.8, 0.3)])
def lock(c):
    c.set_line_width(0.09); c.arc(0.5, 0.42, 0.16, math.pi, 2 * math.pi); c.stroke()
    c.rectangle(0.22, 0.42, 0.56, 0.42); c.fill()
def floppy(c):
    _poly(c, [(0.16, 0.16), (0.74, 0.16), (0.84, 0.26), (0.84, 0.84), (0.16, 0.84)])
    c.save(); c.set_operator(0); c.rectangle(0.3, 0.2, 0.36, 0.2); c.rectangle(0.26, 0.54, 0.48, 0.26); c.fill(); c.restore()
def drive(c):
    _rrect(c, 0.1, 0.34, 0.8, 0.32, 0.06); c.fill()
    c.save(); c.set_operator(0); c.arc(0.76, 0.5, 0.05, 0, 2 * math.pi); c.fill(); c.restore()
def network(c):
    drive(c); c.rectangle(0.47, 0.66, 0.06, 0.14); c.rectangle(0.22, 0.8, 0.56, 0.05); c.fill()
def removable(c):
    _rrect(c, 0.3, 0.14, 0.4, 0.72, 0.08); c.fill()
    c.save(); c.set_operator(0); c.rectangle(0.38, 0.22, 0.24, 0.14); c.fill(); c.restore()
def exclamation(c):
    _poly(c, [(0.5, 0.1), (0.92, 0.86), (0.08, 0.86)])
    c.save(); c.set_operator(0); c.rectangle(0.46, 0.34, 0.08, 0.3); c.arc(0.5, 0.74, 0.05, 0, 2 * math.pi); c.fill(); c.restore()
def stop_sign(c):
    pts = [(0.5 + 0.4 * math.cos(math.pi / 8 + k * math.pi / 4), 0.5 + 0.4 * math.sin(math.pi / 8 + k * math.pi / 4)) for k in range(8)]
    _poly(c, pts)
    c.save(); c.set_operator(0); c.rectangle(0.26, 0.45, 0.48, 0.1); c.fill(); c.restore()
def question(c):
    c.arc(0.5, 0.5, 0.4, 0, 2 * math.pi); c.fill()
    c.save(); c.set_operator(0); c.translate(0.15, 0.12); c.scale(0.7, 0.7); help_(c); c.restore()
def backspace(c):
    _poly(c, [(0.1, 0.5), (0.34, 0.24), (0.88, 0.24), (0.88, 0.76), (0.34, 0.76)])
    c.save(); c.set_operator(0); _stroke(c, 0.07, [(0.48, 0.38), (0.7, 0.62)]); _stroke(c, 0.07, [(0.7, 0.38), (0.48, 0.62)]); c.restore()
def shift(c):
    _poly(c, [(0.5, 0.14), (0.86, 0.5), (0.66, 0.5), (0.66, 0.84), (0.34, 0.84), (0.34, 0.5), (0.14, 0.5)])
def dish(c, angle=0.0):
    c.save(); c.translate(0.46, 0.5); c.rotate(angle)
    c.arc(0, 0, 0.3, -0.25 * math.pi, 0.75 * math.pi); c.close_path(); c.fill()
    _stroke(c, 0.05, [(0.0, 0.0), (0.3, -0.3)]); c.arc(0.32, -0.32, 0.06, 0, 2 * math.pi); c.fill()
    c.restore()
    c.rectangle(0.42, 0.62, 0.08, 0.24); c.rectangle(0.28, 0.84, 0.36, 0.06); c.fill()
def satellite(c): dish(c)
def signal(c):
    for k in range(4):
        c.rectangle(0.18 + k * 0.17, 0.7 - k * 0.14, 0.12, 0.14 + k * 0.14)
    c.fill()
def wave(c):
    c.set_line_width(0.07)
    for r in (0.16, 0.3, 0.44):
        c.arc(0.5, 0.74, r, 1.2 * math.pi, 1.8 * math.pi); c.stroke()
    c.arc(0.5, 0.74, 0.06, 0, 2 * math.pi); c.fill()
def star(c):
    pts = []
    for k in range(10):
        r = 0.42 if k % 2 == 0 else 0.18
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((0.5 + r * math.cos(a), 0.54 + r * math.sin(a)))
    _poly(c, pts)
def calendar(c):
    _rrect(c, 0.14, 0.2, 0.72, 0.64, 0.05); c.fill()
    c.save(); c.set_operator(0)
    for i in range(4):
        for j in range(3):
            c.rectangle(0.2 + i * 0.16, 0.4 + j * 0.14, 0.1, 0.09)
    c.fill(); c.restore()
def keyboard(c):
    _rrect(c, 0.08, 0.28, 0.84, 0.46, 0.05); c.fill()
    c.save(); c.set_operator(0)
    for i in range(6):
        c.rectangle(0.14 + i * 0.12, 0.36, 0.08, 0.08); c.rectangle(0.14 + i * 0.12, 0.48, 0.08, 0.08)
    c.rectangle(0.26, 0.6, 0.48, 0.07); c.fill(); c.restore()
def info(c):
    c.arc(0.5, 0.5, 0.4, 0, 2 * math.pi); c.fill()
    c.save(); c.set_operator(0); c.rectangle(0.45, 0.42, 0.1, 0.3); c.arc(0.5, 0.3, 0.06, 0, 2 * math.pi); c.fill(); c.restore()
def tick(c): mark(c)
def dot(c): c.arc(0.5, 0.5, 0.18, 0, 2 * math.pi); c.fill()

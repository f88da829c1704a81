#!/usr/bin/env python3
"""Writes the wizard's pictures as SVG sources into resources/images.

The build renders every images/<name>.svg to <name>.png and assembles images/<name>.gif.d/NN.svg
frames into <name>.gif. The pictures share one oblique projection (depth runs up and to the
right), one light source (from the top left) and one palette, so they read as one set.

Run it again after changing a drawing:  python3 resources/images/source/draw.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

# Palette
BRAND = "#00ADEF"      # title colour
TEAL = "#139ACA"
LTEAL = "#6FCADC"
WINDOW = "#EBEEF2"
PAPER = "#F5F4F4"
LINE = "#B1B1B1"
SOFT = "#D3D3D3"
INK = "#5C5C5C"
DARK = "#3B434C"
DARKER = "#2A3037"
CABLE = "#2F8FC7"
LANPORT = "#F2C14E"
GREEN = "#3DBE5C"
RED = "#E8473F"

# Oblique projection: depth z moves a point by (KX * z, -KY * z).
KX, KY = 0.55, 0.38


def P(x, y, z=0.0):
    return (x + KX * z, y - KY * z)


def pts(*points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = set()

    def grad(self, gid, stops, x1=0, y1=0, x2=0, y2=1):
        if gid in self._ids:
            return f"url(#{gid})"
        self._ids.add(gid)
        parts = []
        for t in stops:
            o, c, a = (tuple(t) + (None,))[:3]
            opacity = "" if a is None else f' stop-opacity="{a}"'
            parts.append(f'<stop offset="{o}" stop-color="{c}"{opacity}/>')
        s = "".join(parts)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rgrad(self, gid, stops, cx=0.5, cy=0.5, r=0.5):
        if gid in self._ids:
            return f"url(#{gid})"
        self._ids.add(gid)
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, fid, sd):
        if fid not in self._ids:
            self._ids.add(fid)
            self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                             f'<feGaussianBlur stdDeviation="{sd}"/></filter>')
        return f"url(#{fid})"

    def add(self, s):
        self.body.append(s)

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>{"".join(self.defs)}</defs>\n'
                + "\n".join(self.body) + "\n</svg>\n")


def write(name, svg):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg.text())


# ---------------------------------------------------------------- shared pieces

def shadow(s, cx, cy, rx, ry, opacity=0.28):
    s.add(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="#1D2733" '
          f'opacity="{opacity}" filter="{s.blur("soft", 6)}"/>')


def box(s, x, y, w, h, d, front, top, side, stroke=LINE, z0=0.0, rx=0):
    """A box whose front face is (x, y, w, h) at depth z0, reaching back by d."""
    a, b = P(x, y, z0), P(x + w, y, z0)
    c, e = P(x + w, y, z0 + d), P(x, y, z0 + d)
    s.add(f'<polygon points="{pts(a, b, c, e)}" fill="{top}" stroke="{stroke}" stroke-width="1" stroke-linejoin="round"/>')
    f1, f2 = P(x + w, y + h, z0), P(x + w, y + h, z0 + d)
    s.add(f'<polygon points="{pts(b, f1, f2, c)}" fill="{side}" stroke="{stroke}" stroke-width="1" stroke-linejoin="round"/>')
    fx, fy = P(x, y, z0)
    s.add(f'<rect x="{fx:.1f}" y="{fy:.1f}" width="{w}" height="{h}" rx="{rx}" fill="{front}" stroke="{stroke}" stroke-width="1"/>')


def recorder_front(s, x, y, scale=1.0, bays=("empty", "empty"), led=None, open_bay=None, disk_depth=None):
    """The recorder seen from the front, turned slightly: two disk bays on the right, the
    LED and the name plate on the left. x, y: top-left corner of the front face."""
    W, H, D = 300 * scale, 118 * scale, 190 * scale
    shadow(s, x + W / 2 + KX * D / 2, y + H + 4 * scale - KY * D / 2 + 8 * scale, W / 2 + 50 * scale, 26 * scale)
    top = s.grad("rec_top", [(0, "#FFFFFF"), (1, "#E3E7EC")])
    side = s.grad("rec_side", [(0, "#C9CFD6"), (1, "#AEB6BF")], 0, 0, 1, 0)
    front = s.grad("rec_front", [(0, "#FBFBFC"), (0.55, "#EEF1F4"), (1, "#DDE2E7")])
    box(s, x, y, W, H, D, front, top, side, rx=6 * scale)
    # vent lines on the top
    for i in range(6):
        zz = D * (0.35 + i * 0.08)
        a, b = P(x + W * 0.18, y, zz), P(x + W * 0.62, y, zz)
        s.add(f'<line x1="{a[0]:.1f}" y1="{a[1]:.1f}" x2="{b[0]:.1f}" y2="{b[1]:.1f}" stroke="#CDD3DA" stroke-width="{2 * scale:.1f}" stroke-linecap="round"/>')
    # dark front band on the left with the name plate and the LED
    band = s.grad("rec_band", [(0, "#4A535D"), (1, DARKER)])
    s.add(f'<rect x="{x + 10 * scale:.1f}" y="{y + 10 * scale:.1f}" width="{118 * scale:.1f}" height="{H - 20 * scale:.1f}" rx="{5 * scale:.1f}" fill="{band}"/>')
    s.add(f'<text x="{x + 22 * scale:.1f}" y="{y + 42 * scale:.1f}" font-family="DejaVu Sans" font-weight="bold" '
          f'font-size="{17 * scale:.1f}" letter-spacing="{1.5 * scale:.1f}" fill="#FFFFFF">ZARVO</text>')
    s.add(f'<text x="{x + 23 * scale:.1f}" y="{y + 58 * scale:.1f}" font-family="DejaVu Sans" '
          f'font-size="{8.5 * scale:.1f}" fill="#AEB8C2">HVQ-540L</text>')
    lx, ly = x + 28 * scale, y + 86 * scale
    led_colour = {"green": GREEN, "red": RED, None: "#6B747E"}[led]
    if led:
        s.add(f'<circle cx="{lx:.1f}" cy="{ly:.1f}" r="{11 * scale:.1f}" fill="{led_colour}" opacity="0.45" filter="{s.blur("glow", 3 * scale)}"/>')
    s.add(f'<circle cx="{lx:.1f}" cy="{ly:.1f}" r="{4.5 * scale:.1f}" fill="{led_colour}" stroke="#20262C" stroke-width="{0.8 * scale:.1f}"/>')
    s.add(f'<circle cx="{lx - 1.3 * scale:.1f}" cy="{ly - 1.5 * scale:.1f}" r="{1.4 * scale:.1f}" fill="#FFFFFF" opacity="0.7"/>')
    # power button
    s.add(f'<circle cx="{x + 108 * scale:.1f}" cy="{ly:.1f}" r="{7 * scale:.1f}" fill="#5A636D" stroke="#1F252B" stroke-width="{0.8 * scale:.1f}"/>')
    s.add(f'<path d="M {x + 108 * scale:.1f} {ly - 4 * scale:.1f} v {3.5 * scale:.1f}" stroke="#C9D1D9" stroke-width="{1.3 * scale:.1f}" stroke-linecap="round"/>')
    s.add(f'<path d="M {x + 105 * scale:.1f} {ly - 2.2 * scale:.1f} a {3.6 * scale:.1f} {3.6 * scale:.1f} 0 1 0 {6 * scale:.1f} 0" fill="none" '
          f'stroke="#C9D1D9" stroke-width="{1.2 * scale:.1f}" stroke-linecap="round"/>')
    # the two bays
    bay_geo = []
    for i, state in enumerate(bays):
        bx, by = x + 142 * scale, y + (14 + i * 48) * scale
        bw, bh = 144 * scale, 40 * scale
        bay_geo.append((bx, by, bw, bh))
        s.add(f'<rect x="{bx:.1f}" y="{by:.1f}" width="{bw:.1f}" height="{bh:.1f}" rx="{4 * scale:.1f}" fill="#C3CAD2" stroke="#9AA3AD" stroke-width="1"/>')
        sx, sy, sw, sh = bx + 6 * scale, by + 6 * scale, bw - 12 * scale, bh - 12 * scale
        inner = s.grad("bay_in", [(0, "#161A1F"), (1, "#39414A")])
        s.add(f'<rect x="{sx:.1f}" y="{sy:.1f}" width="{sw:.1f}" height="{sh:.1f}" rx="{2 * scale:.1f}" fill="{inner}"/>')
        if state == "disk":
            disk_end(s, sx + 1.5 * scale, sy + 1.5 * scale, sw - 3 * scale, sh - 3 * scale, scale)
        s.add(f'<text x="{bx + bw - 14 * scale:.1f}" y="{by + bh - 9 * scale:.1f}" font-family="DejaVu Sans" font-size="{7 * scale:.1f}" '
              f'fill="#8D98A4" text-anchor="middle">{i + 1}</text>' if state != "disk" else "")
    return {"W": W, "H": H, "D": D, "bays": bay_geo}


def disk_end(s, x, y, w, h, scale=1.0):
    """The rear end of a 3.5-inch disk as it shows in a bay: its handle and connector plate."""
    g = s.grad("disk_end", [(0, "#E9EDF1"), (1, "#B7C0C9")])
    s.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{1.5 * scale:.1f}" fill="{g}" stroke="#8E98A3" stroke-width="0.8"/>')
    s.add(f'<rect x="{x + w * 0.08:.1f}" y="{y + h * 0.3:.1f}" width="{w * 0.36:.1f}" height="{h * 0.4:.1f}" rx="{1 * scale:.1f}" fill="#2E353D"/>')
    s.add(f'<rect x="{x + w * 0.5:.1f}" y="{y + h * 0.3:.1f}" width="{w * 0.18:.1f}" height="{h * 0.4:.1f}" rx="{1 * scale:.1f}" fill="#2E353D"/>')
    s.add(f'<rect x="{x + w * 0.76:.1f}" y="{y + h * 0.2:.1f}" width="{w * 0.16:.1f}" height="{h * 0.6:.1f}" rx="{2 * scale:.1f}" fill="{BRAND}"/>')


def disk(s, x, y, z_near, z_far, scale=1.0, label=True):
    """A 3.5-inch disk lying flat, its rear end (facing the viewer) at depth z_near, reaching
    back to z_far. (x, y) is the top-left corner of the rear end in front-plane coordinates."""
    w, h = 129 * scale, 25 * scale
    top = s.grad("disk_top", [(0, "#F4F6F8"), (1, "#C5CDD5")], 0, 0, 1, 1)
    side = s.grad("disk_side", [(0, "#B5BEC8"), (1, "#98A2AD")])
    a, b = P(x, y, z_near), P(x + w, y, z_near)
    c, e = P(x + w, y, z_far), P(x, y, z_far)
    s.add(f'<polygon points="{pts(a, b, c, e)}" fill="{top}" stroke="#8E98A3" stroke-width="1" stroke-linejoin="round"/>')
    if label and z_far - z_near > 60 * scale:
        # the label, drawn in the top face's own plane
        L = z_far - z_near
        m = f"matrix(1,0,{KX},{-KY},{x:.2f},{y:.2f})"
        s.add(f'<g transform="{m}">'
              f'<rect x="{12 * scale:.1f}" y="{z_near + L * 0.3:.1f}" width="{w - 24 * scale:.1f}" height="{L * 0.55:.1f}" rx="{4 * scale:.1f}" fill="#FFFFFF" stroke="#D6DCE2" stroke-width="1"/>'
              f'<rect x="{20 * scale:.1f}" y="{z_near + L * 0.68:.1f}" width="{50 * scale:.1f}" height="{L * 0.1:.1f}" rx="{2 * scale:.1f}" fill="{BRAND}"/>'
              + "".join(f'<rect x="{20 * scale:.1f}" y="{z_near + L * (0.36 + 0.07 * k):.1f}" width="{(70 - 14 * k) * scale:.1f}" height="{L * 0.03:.1f}" fill="#C3CAD2"/>' for k in range(4))
              + "</g>")
    f1, f2 = P(x + w, y + h, z_near), P(x + w, y + h, z_far)
    s.add(f'<polygon points="{pts(b, f1, f2, c)}" fill="{side}" stroke="#8E98A3" stroke-width="1" stroke-linejoin="round"/>')
    fx, fy = P(x, y, z_near)
    disk_end(s, fx, fy, w, h, scale)


def arrow(s, x1, y1, x2, y2, colour=BRAND, width=6):
    """A thick arrow with a rounded tail from (x1, y1) to (x2, y2)."""
    ang = math.atan2(y2 - y1, x2 - x1)
    hl, hw = width * 2.6, width * 1.9
    bx, by = x2 - hl * math.cos(ang), y2 - hl * math.sin(ang)
    l = (bx - hw * math.sin(ang), by + hw * math.cos(ang))
    r = (bx + hw * math.sin(ang), by - hw * math.cos(ang))
    s.add(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{bx:.1f}" y2="{by:.1f}" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')
    s.add(f'<polygon points="{pts((x2, y2), l, r)}" fill="{colour}" stroke="{colour}" stroke-width="2" stroke-linejoin="round"/>')


def router(s, x, y, scale=1.0, lit=True, cable_port=None):
    """A wireless router, front face at (x, y), with two antennas and its port row at the front."""
    W, H, D = 200 * scale, 34 * scale, 130 * scale
    shadow(s, x + W / 2 + KX * D / 2, y + H + 6 * scale - KY * D / 2 + 6 * scale, W / 2 + 34 * scale, 18 * scale)
    # antennas behind
    for ax in (0.2, 0.8):
        base = P(x + W * ax, y, D * 0.85)
        s.add(f'<rect x="{base[0] - 4 * scale:.1f}" y="{base[1] - 78 * scale:.1f}" width="{8 * scale:.1f}" height="{80 * scale:.1f}" rx="{4 * scale:.1f}" '
              f'fill="{s.grad("ant", [(0, "#3E4650"), (1, "#59626C")], 0, 0, 1, 0)}"/>')
    top = s.grad("rt_top", [(0, "#FFFFFF"), (1, "#DCE1E7")])
    side = s.grad("rt_side", [(0, "#C9CFD6"), (1, "#AEB6BF")], 0, 0, 1, 0)
    front = s.grad("rt_front", [(0, "#F7F8FA"), (1, "#DDE2E7")])
    box(s, x, y, W, H, D, front, top, side, rx=8 * scale)
    a = P(x + W * 0.5, y, D * 0.5)
    s.add(f'<ellipse cx="{a[0]:.1f}" cy="{a[1]:.1f}" rx="{26 * scale:.1f}" ry="{9 * scale:.1f}" fill="none" stroke="{LTEAL}" stroke-width="{2 * scale:.1f}"/>')
    # status lights
    for i in range(4):
        cx = x + (18 + i * 14) * scale
        s.add(f'<circle cx="{cx:.1f}" cy="{y + H / 2:.1f}" r="{3 * scale:.1f}" fill="{GREEN if lit else "#8A939C"}"/>')
    # LAN ports
    ports = []
    for i in range(4):
        px = x + (100 + i * 23) * scale
        py = y + 9 * scale
        ports.append((px + 8 * scale, py + 8 * scale))
        s.add(f'<rect x="{px:.1f}" y="{py:.1f}" width="{17 * scale:.1f}" height="{16 * scale:.1f}" rx="{2 * scale:.1f}" fill="{LANPORT}" stroke="#B58A1E" stroke-width="0.8"/>')
        s.add(f'<rect x="{px + 3 * scale:.1f}" y="{py + 3 * scale:.1f}" width="{11 * scale:.1f}" height="{9 * scale:.1f}" fill="#3A2F12"/>')
    return {"W": W, "H": H, "D": D, "ports": ports}


def recorder_back(s, x, y, scale=1.0, power=False, lan=False):
    """The recorder's rear panel, seen straight on: DC input, LAN port, USB and the reset hole."""
    W, H = 300 * scale, 118 * scale
    shadow(s, x + W / 2, y + H + 8 * scale, W / 2 + 20 * scale, 14 * scale, 0.22)
    g = s.grad("back", [(0, "#4C555F"), (1, "#2E353D")])
    s.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{W:.1f}" height="{H:.1f}" rx="{6 * scale:.1f}" fill="{g}" stroke="#1F252B" stroke-width="1"/>')
    s.add(f'<rect x="{x + 4 * scale:.1f}" y="{y + 4 * scale:.1f}" width="{W - 8 * scale:.1f}" height="{6 * scale:.1f}" rx="{3 * scale:.1f}" fill="#FFFFFF" opacity="0.12"/>')
    # fan grille
    fx, fy = x + 62 * scale, y + 59 * scale
    s.add(f'<circle cx="{fx:.1f}" cy="{fy:.1f}" r="{38 * scale:.1f}" fill="#262C33" stroke="#5A636D" stroke-width="{1.5 * scale:.1f}"/>')
    for r in (30, 22, 14):
        s.add(f'<circle cx="{fx:.1f}" cy="{fy:.1f}" r="{r * scale:.1f}" fill="none" stroke="#59626C" stroke-width="{2 * scale:.1f}"/>')
    s.add(f'<circle cx="{fx:.1f}" cy="{fy:.1f}" r="{6 * scale:.1f}" fill="#59626C"/>')
    geo = {}
    # DC in
    dx, dy = x + 145 * scale, y + 60 * scale
    s.add(f'<circle cx="{dx:.1f}" cy="{dy:.1f}" r="{10 * scale:.1f}" fill="#1A1F24" stroke="#8A939C" stroke-width="{1.5 * scale:.1f}"/>')
    s.add(f'<circle cx="{dx:.1f}" cy="{dy:.1f}" r="{3 * scale:.1f}" fill="#B9C1C9"/>')
    s.add(f'<text x="{dx:.1f}" y="{dy + 24 * scale:.1f}" font-family="DejaVu Sans" font-size="{7.5 * scale:.1f}" fill="#B9C1C9" text-anchor="middle">DC 12V</text>'.replace(f'y="{dy + 24 * scale:.1f}"', f'y="{dy - 17 * scale:.1f}"'))
    geo["dc"] = (dx, dy)
    # LAN
    lx, ly = x + 196 * scale, y + 50 * scale
    s.add(f'<rect x="{lx - 12 * scale:.1f}" y="{ly - 10 * scale:.1f}" width="{24 * scale:.1f}" height="{21 * scale:.1f}" rx="{2 * scale:.1f}" fill="{LANPORT}" stroke="#B58A1E" stroke-width="0.8"/>')
    s.add(f'<rect x="{lx - 8 * scale:.1f}" y="{ly - 6 * scale:.1f}" width="{16 * scale:.1f}" height="{12 * scale:.1f}" fill="#3A2F12"/>')
    s.add(f'<text x="{lx:.1f}" y="{ly + 34 * scale:.1f}" font-family="DejaVu Sans" font-size="{7.5 * scale:.1f}" fill="#B9C1C9" text-anchor="middle">LAN</text>'.replace(f'y="{ly + 34 * scale:.1f}"', f'y="{ly - 17 * scale:.1f}"'))
    geo["lan"] = (lx, ly)
    # USB and reset
    ux, uy = x + 240 * scale, y + 50 * scale
    s.add(f'<rect x="{ux - 10 * scale:.1f}" y="{uy - 5 * scale:.1f}" width="{20 * scale:.1f}" height="{10 * scale:.1f}" rx="{1.5 * scale:.1f}" fill="#1A1F24" stroke="#8A939C" stroke-width="1"/>')
    s.add(f'<text x="{ux:.1f}" y="{uy + 34 * scale:.1f}" font-family="DejaVu Sans" font-size="{7.5 * scale:.1f}" fill="#B9C1C9" text-anchor="middle">USB</text>'.replace(f'y="{uy + 34 * scale:.1f}"', f'y="{uy - 17 * scale:.1f}"'))
    rx_, ry_ = x + 276 * scale, y + 50 * scale
    s.add(f'<circle cx="{rx_:.1f}" cy="{ry_:.1f}" r="{4 * scale:.1f}" fill="#1A1F24" stroke="#8A939C" stroke-width="1"/>')
    s.add(f'<text x="{rx_:.1f}" y="{ry_ + 34 * scale:.1f}" font-family="DejaVu Sans" font-size="{7.5 * scale:.1f}" fill="#B9C1C9" text-anchor="middle">RESET</text>'.replace(f'y="{ry_ + 34 * scale:.1f}"', f'y="{ry_ - 17 * scale:.1f}"'))
    if power:
        barrel(s, dx, dy, scale)
    if lan:
        rj45(s, lx, ly, scale)
    return geo


def barrel(s, x, y, scale):
    """A barrel plug pushed into the socket at (x, y), its cable leaving downwards."""
    s.add(f'<path d="M {x:.1f} {y + 8 * scale:.1f} C {x:.1f} {y + 60 * scale:.1f}, {x - 30 * scale:.1f} {y + 70 * scale:.1f}, {x - 60 * scale:.1f} {y + 90 * scale:.1f}" '
          f'fill="none" stroke="#23282E" stroke-width="{6 * scale:.1f}" stroke-linecap="round"/>')
    s.add(f'<rect x="{x - 9 * scale:.1f}" y="{y - 9 * scale:.1f}" width="{18 * scale:.1f}" height="{26 * scale:.1f}" rx="{4 * scale:.1f}" fill="#2A3037" stroke="#0F1215" stroke-width="1"/>')
    s.add(f'<rect x="{x - 6 * scale:.1f}" y="{y - 6 * scale:.1f}" width="{4 * scale:.1f}" height="{18 * scale:.1f}" rx="{2 * scale:.1f}" fill="#FFFFFF" opacity="0.18"/>')


def rj45(s, x, y, scale, colour=CABLE, to=None):
    """A network plug in the port at (x, y); its cable leaves downwards (or towards `to`)."""
    ex, ey = to if to else (x + 10 * scale, y + 95 * scale)
    s.add(f'<path d="M {x:.1f} {y + 12 * scale:.1f} C {x:.1f} {y + 55 * scale:.1f}, {ex:.1f} {ey - 40 * scale:.1f}, {ex:.1f} {ey:.1f}" '
          f'fill="none" stroke="{colour}" stroke-width="{5 * scale:.1f}" stroke-linecap="round"/>')
    s.add(f'<rect x="{x - 10 * scale:.1f}" y="{y - 9 * scale:.1f}" width="{20 * scale:.1f}" height="{24 * scale:.1f}" rx="{3 * scale:.1f}" fill="{colour}" stroke="#1C5F88" stroke-width="1"/>')
    s.add(f'<rect x="{x - 6 * scale:.1f}" y="{y - 6 * scale:.1f}" width="{12 * scale:.1f}" height="{6 * scale:.1f}" fill="#D8EEF9" opacity="0.7"/>')


def adapter(s, x, y, scale=1.0):
    """The power adapter: a brick with its wall plug on the left."""
    shadow(s, x + 45 * scale, y + 58 * scale, 60 * scale, 9 * scale, 0.2)
    g = s.grad("brick", [(0, "#4A525B"), (1, "#262C32")])
    s.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{90 * scale:.1f}" height="{52 * scale:.1f}" rx="{8 * scale:.1f}" fill="{g}" stroke="#15191D" stroke-width="1"/>')
    s.add(f'<rect x="{x + 6 * scale:.1f}" y="{y + 5 * scale:.1f}" width="{78 * scale:.1f}" height="{6 * scale:.1f}" rx="{3 * scale:.1f}" fill="#FFFFFF" opacity="0.14"/>')
    s.add(f'<text x="{x + 45 * scale:.1f}" y="{y + 33 * scale:.1f}" font-family="DejaVu Sans" font-size="{8 * scale:.1f}" fill="#AEB8C2" text-anchor="middle">12V DC</text>')
    return (x + 90 * scale, y + 26 * scale), (x, y + 26 * scale)


def wall_socket(s, x, y, scale=1.0):
    g = s.grad("wall", [(0, "#FFFFFF"), (1, "#E4E8EC")])
    s.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{64 * scale:.1f}" height="{64 * scale:.1f}" rx="{10 * scale:.1f}" fill="{g}" stroke="{LINE}" stroke-width="1"/>')
    s.add(f'<circle cx="{x + 32 * scale:.1f}" cy="{y + 32 * scale:.1f}" r="{21 * scale:.1f}" fill="#F1F3F5" stroke="#C4CAD0" stroke-width="1"/>')
    for dx in (-8, 8):
        s.add(f'<circle cx="{x + (32 + dx) * scale:.1f}" cy="{y + 32 * scale:.1f}" r="{3.2 * scale:.1f}" fill="#5C646D"/>')
    return (x + 32 * scale, y + 32 * scale)


def badge(s, cx, cy, r, colour, kind):
    """A round status badge: a check mark, an exclamation mark or a plus."""
    s.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{colour}" stroke="#FFFFFF" stroke-width="{r * 0.18:.1f}"/>')
    if kind == "check":
        s.add(f'<path d="M {cx - r * 0.45:.1f} {cy + r * 0.02:.1f} L {cx - r * 0.1:.1f} {cy + r * 0.35:.1f} L {cx + r * 0.48:.1f} {cy - r * 0.32:.1f}" '
              f'fill="none" stroke="#FFFFFF" stroke-width="{r * 0.22:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
    elif kind == "alert":
        s.add(f'<line x1="{cx:.1f}" y1="{cy - r * 0.45:.1f}" x2="{cx:.1f}" y2="{cy + r * 0.1:.1f}" stroke="#FFFFFF" stroke-width="{r * 0.22:.1f}" stroke-linecap="round"/>')
        s.add(f'<circle cx="{cx:.1f}" cy="{cy + r * 0.42:.1f}" r="{r * 0.12:.1f}" fill="#FFFFFF"/>')
    elif kind == "cross":
        for sx in (-1, 1):
            s.add(f'<line x1="{cx - r * 0.35:.1f}" y1="{cy - sx * r * 0.35:.1f}" x2="{cx + r * 0.35:.1f}" y2="{cy + sx * r * 0.35:.1f}" stroke="#FFFFFF" stroke-width="{r * 0.22:.1f}" stroke-linecap="round"/>')


# ---------------------------------------------------------------- installation pictures

def install_hdd():
    s = Svg(340, 290)
    shadow(s, 160, 232, 112, 15)
    disk(s, 40, 200, 0, 210, 1.15)
    write("install_hdd.svg", s)


def install_router():
    s = Svg(340, 290)
    router(s, 40, 182, 1.0)
    write("install_router.svg", s)


def install_hdd_and_router():
    s = Svg(500, 290)
    recorder_front(s, 16, 118, 0.6)
    router(s, 318, 150, 0.62)
    shadow(s, 262, 262, 72, 9)
    disk(s, 176, 250, 0, 150, 0.78)
    write("install_hddAndRouter.svg", s)


def disk_slide_frames():
    # The disk approaches bay 1 along the depth axis and slides in; frame 3 shows it seated.
    for n, z in ((1, -230.0), (2, -110.0), (3, 0.0)):
        s = Svg(500, 290)
        rec = recorder_front(s, 70, 120, 1.0, bays=("disk" if n == 3 else "empty", "empty"))
        bx, by, bw, bh = rec["bays"][0]
        if n < 3:
            disk(s, bx + 6, by + 6, z, 0.0, 1.0)
            ax, ay = P(bx + bw / 2 + 40, by + bh + 40, z * 0.55)
            arrow(s, ax - 30, ay + 24, ax + 22, ay - 12)
        else:
            badge(s, bx + bw + 8, by - 4, 13, GREEN, "check")
        write(f"540L_HD{n}.svg", s)


def power_picture():
    s = Svg(500, 290)
    geo = recorder_back(s, 175, 70, 1.0, power=True)
    sock = wall_socket(s, 26, 170)
    out, inn = adapter(s, 105, 205)
    dx, dy = geo["dc"]
    s.add(f'<path d="M {out[0]:.1f} {out[1]:.1f} C {out[0] + 30:.1f} {out[1]:.1f}, {dx - 110:.1f} {dy + 120:.1f}, {dx - 60:.1f} {dy + 90:.1f}" '
          f'fill="none" stroke="#23282E" stroke-width="6" stroke-linecap="round"/>')
    s.add(f'<path d="M {inn[0]:.1f} {inn[1]:.1f} C {inn[0] - 20:.1f} {inn[1]:.1f}, {sock[0] + 10:.1f} {sock[1] + 30:.1f}, {sock[0]:.1f} {sock[1] + 4:.1f}" '
          f'fill="none" stroke="#23282E" stroke-width="6" stroke-linecap="round"/>')
    s.add(f'<rect x="{sock[0] - 14:.1f}" y="{sock[1] - 14:.1f}" width="28" height="28" rx="7" fill="#2A3037"/>')
    arrow(s, dx + 52, dy + 70, dx + 16, dy + 18)
    write("1_power.svg", s)


def cable_lan():
    s = Svg(340, 290)
    geo = recorder_back(s, 14, 22, 0.62)
    rt = router(s, 118, 196, 0.72)
    lx, ly = geo["lan"]
    px, py = rt["ports"][1]
    # the cable leaves the recorder downwards, runs below the router and comes up into its port
    s.add(f'<path d="M {lx:.1f} {ly + 12:.1f} C {lx:.1f} {ly + 120:.1f}, 40 276, 110 274 S {px:.1f} {py + 64:.1f}, {px:.1f} {py + 12:.1f}" '
          f'fill="none" stroke="{CABLE}" stroke-width="4.5" stroke-linecap="round"/>')
    s.add(f'<rect x="{lx - 9:.1f}" y="{ly - 8:.1f}" width="18" height="22" rx="3" fill="{CABLE}" stroke="#1C5F88" stroke-width="1"/>')
    s.add(f'<rect x="{px - 7:.1f}" y="{py - 5:.1f}" width="14" height="19" rx="3" fill="{CABLE}" stroke="#1C5F88" stroke-width="1"/>')
    badge(s, 310, 36, 14, BRAND, "check")
    write("install_cable_lan.svg", s)


def cable_power():
    s = Svg(340, 290)
    geo = recorder_back(s, 20, 26, 0.62, power=False)
    dx, dy = geo["dc"]
    barrel(s, dx, dy, 0.75)
    out, inn = adapter(s, 150, 196, 0.9)
    s.add(f'<path d="M {dx - 45:.1f} {dy + 67:.1f} C {dx - 70:.1f} {dy + 90:.1f}, {inn[0] - 60:.1f} {inn[1]:.1f}, {inn[0]:.1f} {inn[1]:.1f}" '
          f'fill="none" stroke="#23282E" stroke-width="4.5" stroke-linecap="round"/>')
    sock = wall_socket(s, 262, 120, 0.85)
    s.add(f'<path d="M {out[0]:.1f} {out[1]:.1f} C {out[0] + 20:.1f} {out[1]:.1f}, {sock[0]:.1f} {sock[1] + 50:.1f}, {sock[0]:.1f} {sock[1] + 4:.1f}" '
          f'fill="none" stroke="#23282E" stroke-width="4.5" stroke-linecap="round"/>')
    s.add(f'<rect x="{sock[0] - 12:.1f}" y="{sock[1] - 12:.1f}" width="24" height="24" rx="6" fill="#2A3037"/>')
    badge(s, 310, 36, 14, BRAND, "check")
    write("install_cable_power.svg", s)


def led_front():
    s = Svg(340, 290)
    recorder_front(s, 14, 150, 0.78, bays=("disk", "disk"), led="green")
    # callout: a lens over the LED
    lx, ly = 14 + 28 * 0.78, 150 + 86 * 0.78
    cx, cy = 92, 62
    s.add(f'<line x1="{lx:.1f}" y1="{ly:.1f}" x2="{cx + 14:.1f}" y2="{cy + 38:.1f}" stroke="{BRAND}" stroke-width="2" stroke-dasharray="4 3"/>')
    s.add(f'<circle cx="{lx:.1f}" cy="{ly:.1f}" r="9" fill="none" stroke="{BRAND}" stroke-width="2"/>')
    s.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="44" fill="{DARKER}" stroke="{BRAND}" stroke-width="3"/>')
    s.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="24" fill="{GREEN}" opacity="0.45" filter="{s.blur("glow2", 6)}"/>')
    s.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="11" fill="{GREEN}" stroke="#16191D" stroke-width="1.5"/>')
    s.add(f'<circle cx="{cx - 3.5:.1f}" cy="{cy - 4:.1f}" r="3.5" fill="#FFFFFF" opacity="0.75"/>')
    write("install_led_front.svg", s)


def led_state(name, colour, kind):
    s = Svg(340, 140)
    g = s.grad("panel", [(0, "#4A535D"), (1, DARKER)])
    s.add(f'<rect x="20" y="22" width="300" height="96" rx="14" fill="{g}"/>')
    s.add(f'<rect x="26" y="27" width="288" height="8" rx="4" fill="#FFFFFF" opacity="0.1"/>')
    s.add(f'<text x="150" y="62" font-family="DejaVu Sans" font-weight="bold" font-size="20" letter-spacing="2" fill="#FFFFFF">ZARVO</text>')
    s.add(f'<text x="151" y="84" font-family="DejaVu Sans" font-size="11" fill="#AEB8C2">HVQ-540L</text>')
    cx, cy = 92, 70
    s.add(f'<circle cx="{cx}" cy="{cy}" r="30" fill="{colour}" opacity="0.5" filter="{s.blur("glow3", 8)}"/>')
    s.add(f'<circle cx="{cx}" cy="{cy}" r="13" fill="{colour}" stroke="#16191D" stroke-width="1.5"/>')
    s.add(f'<circle cx="{cx - 4}" cy="{cy - 5}" r="4" fill="#FFFFFF" opacity="0.75"/>')
    badge(s, 300, 30, 18, colour if kind == "alert" else GREEN, kind)
    write(name, s)


def white():
    s = Svg(500, 290)
    s.add('<rect width="500" height="290" fill="#FFFFFF"/>')
    write("white.svg", s)


# ---------------------------------------------------------------- progress strip and step indicator

def strip_tiles():
    # Eleven places, a to k; each tile carries its share of the connecting line.
    for i, letter in enumerate("abcdefghijk"):
        for state in ("on", "off"):
            s = Svg(44, 28)
            on = state == "on"
            line = BRAND if on else SOFT
            x1 = 22 if i == 0 else 0
            x2 = 22 if i == 10 else 44
            s.add(f'<line x1="{x1}" y1="14" x2="{x2}" y2="14" stroke="{line}" stroke-width="3"/>')
            if on:
                s.add(f'<circle cx="22" cy="15" r="9" fill="#0B6D95" opacity="0.25" filter="{s.blur("dot", 1.2)}"/>')
                s.add(f'<circle cx="22" cy="14" r="9" fill="{s.grad("dot_on", [(0, "#38C4F5"), (1, TEAL)])}" stroke="#FFFFFF" stroke-width="2"/>')
                s.add('<circle cx="22" cy="14" r="3" fill="#FFFFFF"/>')
            else:
                s.add(f'<circle cx="22" cy="14" r="7" fill="#FFFFFF" stroke="{SOFT}" stroke-width="2.5"/>')
            write(f"s{letter}_{state}.svg", s)


def left_steps():
    def base(s):
        s.add(f'<circle cx="70" cy="73" r="60" fill="#0B6D95" opacity="0.25" filter="{s.blur("sh", 3)}"/>')
        s.add(f'<circle cx="70" cy="70" r="60" fill="{s.grad("ring", [(0, "#38C4F5"), (1, TEAL)])}"/>')
        s.add('<circle cx="70" cy="70" r="52" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.5"/>')

    # 1: installation - the recorder with a disk going in
    s = Svg(140, 140)
    base(s)
    s.add('<rect x="34" y="66" width="72" height="32" rx="5" fill="#FFFFFF"/>')
    s.add(f'<rect x="40" y="72" width="18" height="20" rx="2" fill="{TEAL}"/>')
    s.add(f'<rect x="64" y="73" width="36" height="7" rx="1.5" fill="{TEAL}"/>')
    s.add(f'<rect x="64" y="84" width="36" height="7" rx="1.5" fill="{TEAL}"/>')
    s.add('<path d="M 82 34 v 20 m -9 -8 l 9 9 l 9 -9" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    write("left_step_1.svg", s)

    # 2: setup - a gear
    s = Svg(140, 140)
    base(s)
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(f'<rect x="63" y="28" width="14" height="16" rx="3" fill="#FFFFFF" transform="rotate({math.degrees(a):.1f} 70 70)"/>')
    s.add("".join(teeth))
    s.add('<circle cx="70" cy="70" r="29" fill="#FFFFFF"/>')
    s.add(f'<circle cx="70" cy="70" r="12" fill="{TEAL}"/>')
    write("left_step_2.svg", s)

    # 3: complete - a check mark
    s = Svg(140, 140)
    base(s)
    s.add('<path d="M 42 72 L 62 92 L 100 50" fill="none" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>')
    write("left_step_3.svg", s)



# ---------------------------------------------------------------- bullets and small buttons

def small_icons():
    # Radio marks of the recorder list: the chosen row and the others.
    s = Svg(18, 18)
    s.add(f'<circle cx="9" cy="9" r="7.5" fill="#FFFFFF" stroke="{GREEN}" stroke-width="2"/>')
    s.add(f'<circle cx="9" cy="9" r="4.2" fill="{GREEN}"/>')
    write("green_circle.svg", s)
    s = Svg(18, 18)
    s.add(f'<circle cx="9" cy="9" r="7.5" fill="#FFFFFF" stroke="{LINE}" stroke-width="1.5"/>')
    write("white_circle2.svg", s)

    # Cloud registration marks and the disk state marks.
    for name, colour, kind, size in (("registed.svg", GREEN, "check", 18), ("not_registed.svg", "#A7AFB8", "cross", 18),
                                     ("hdd_check.svg", GREEN, "check", 16), ("hdd_cross.svg", RED, "cross", 16)):
        s = Svg(size, size)
        r = size / 2 - 0.8
        s.add(f'<circle cx="{size / 2}" cy="{size / 2}" r="{r:.1f}" fill="{colour}"/>')
        if kind == "check":
            s.add(f'<path d="M {size * 0.28:.1f} {size * 0.52:.1f} L {size * 0.44:.1f} {size * 0.68:.1f} L {size * 0.73:.1f} {size * 0.35:.1f}" fill="none" '
                  f'stroke="#FFFFFF" stroke-width="{size * 0.12:.1f}" stroke-linecap="round" stroke-linejoin="round"/>')
        else:
            for sx in (-1, 1):
                s.add(f'<line x1="{size * 0.33:.1f}" y1="{size * (0.5 - sx * 0.17):.1f}" x2="{size * 0.67:.1f}" y2="{size * (0.5 + sx * 0.17):.1f}" '
                      f'stroke="#FFFFFF" stroke-width="{size * 0.12:.1f}" stroke-linecap="round"/>')
        write(name, s)

    # Check boxes of the camera table.
    s = Svg(18, 18)
    s.add(f'<rect x="1" y="1" width="16" height="16" rx="3" fill="{s.grad("sq_on", [(0, "#38C4F5"), (1, TEAL)])}"/>')
    s.add('<path d="M 4.5 9.2 L 7.6 12.2 L 13.5 5.8" fill="none" stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>')
    write("square_selection_on.svg", s)
    s = Svg(18, 18)
    s.add(f'<rect x="1.5" y="1.5" width="15" height="15" rx="3" fill="#FFFFFF" stroke="{LINE}" stroke-width="1.5"/>')
    write("square_selection_off.svg", s)

    # Snapshot preview button of the camera table.
    s = Svg(24, 18)
    s.add(f'<rect x="1.5" y="4" width="15" height="11" rx="2.5" fill="{BRAND}"/>')
    s.add(f'<polygon points="16.5,8 22.5,5 22.5,14 16.5,11" fill="{BRAND}"/>')
    s.add('<circle cx="9" cy="9.5" r="3" fill="#FFFFFF"/>')
    s.add(f'<circle cx="9" cy="9.5" r="1.4" fill="{TEAL}"/>')
    write("blue_camera.svg", s)

    # Drop-down arrows of the language and time-zone selectors (drawn in a square at the right end).
    for name, colour in (("select.svg", BRAND), ("selectxxx.svg", "#8A939C")):
        s = Svg(30, 30)
        s.add(f'<line x1="0.5" y1="6" x2="0.5" y2="24" stroke="#D8DCE0" stroke-width="1"/>')
        s.add(f'<path d="M 10 12.5 L 15 17.5 L 20 12.5" fill="none" stroke="{colour}" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>')
        write(name, s)

    # The disk page's bay pictures: a bay holding a disk, and an empty bay.
    for name, full in (("5_hdd_checked.svg", True), ("6_hdd.svg", False)):
        s = Svg(150, 48)
        s.add(f'<rect x="3" y="5" width="144" height="40" rx="4" fill="#C3CAD2" stroke="#9AA3AD" stroke-width="1"/>')
        s.add(f'<rect x="9" y="11" width="132" height="28" rx="2" fill="{s.grad("bay_in", [(0, "#161A1F"), (1, "#39414A")])}"/>')
        if full:
            disk_end(s, 10.5, 12.5, 129, 25)
            badge(s, 138, 9, 8, GREEN, "check")
        write(name, s)

# ---------------------------------------------------------------- animations

def busy_animation():
    # Twelve rounded spokes; the bright one moves on by one each frame.
    d = os.path.join(OUT, "progress1.gif.d")
    for f in range(12):
        s = Svg(40, 40)
        for k in range(12):
            age = (f - k) % 12
            # GIF keeps no partial transparency: fade by colour, from the brand blue to a pale blue
            t = min(1.0, age / 9.0)
            c0, c1 = (0x00, 0xAD, 0xEF), (0xD3, 0xEC, 0xF7)
            colour = "#%02X%02X%02X" % tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))
            s.add(f'<rect x="18" y="3" width="4" height="11" rx="2" fill="{colour}" transform="rotate({k * 30} 20 20)"/>')
        write(f"progress1.gif.d/{f:02d}.svg", s)
    with open(os.path.join(d, "delay"), "w") as fh:
        fh.write("8\n")


def search_animation():
    # A recorder sends out waves and a lens sweeps over them.
    d = os.path.join(OUT, "search_device.gif.d")
    frames = 8
    for f in range(frames):
        s = Svg(71, 61)
        s.add(f'<rect x="6" y="40" width="34" height="13" rx="3" fill="{DARK}"/>')
        s.add(f'<rect x="9" y="43" width="12" height="7" rx="1" fill="#5D6772"/>')
        s.add(f'<rect x="24" y="43" width="13" height="3" rx="1" fill="#5D6772"/>')
        s.add(f'<circle cx="11" cy="49" r="0" fill="{GREEN}"/>')
        s.add(f'<rect x="24" y="48" width="13" height="2" rx="1" fill="#5D6772"/>')
        for k in range(3):
            lit = (f % 4) > k
            r = 10 + k * 8
            s.add(f'<path d="M {23 - r * 0.7:.1f} {38 - r * 0.7:.1f} A {r} {r} 0 0 1 {23 + r * 0.7:.1f} {38 - r * 0.7:.1f}" fill="none" '
                  f'stroke="{BRAND if lit else SOFT}" stroke-width="3.5" stroke-linecap="round"/>')
        a = 2 * math.pi * f / frames
        cx, cy = 50 + 6 * math.cos(a), 22 + 6 * math.sin(a)
        s.add(f'<line x1="{cx + 7:.1f}" y1="{cy + 7:.1f}" x2="{cx + 15:.1f}" y2="{cy + 15:.1f}" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>')
        s.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="9.5" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>')
        s.add(f'<path d="M {cx - 5:.1f} {cy - 2:.1f} A 5.5 5.5 0 0 1 {cx - 1:.1f} {cy - 5.5:.1f}" fill="none" stroke="{LTEAL}" stroke-width="2" stroke-linecap="round"/>')
        write(f"search_device.gif.d/{f:02d}.svg", s)
    with open(os.path.join(d, "delay"), "w") as fh:
        fh.write("15\n")


def finish_face():
    # Drawn the way the Finish button turns it: the teal edge and the "<" become a bottom edge
    # and a ">" at the right once the button has turned the picture by 180 degrees.
    s = Svg(132, 36)
    s.add(f'<rect x="0" y="0" width="132" height="3" fill="{TEAL}"/>')
    s.add(f'<polyline points="16,11 10,18 16,25" fill="none" stroke="{TEAL}" stroke-width="2.5" '
          'stroke-linecap="round" stroke-linejoin="round"/>')
    write("finish_face.svg", s)


def main():
    install_hdd()
    install_router()
    install_hdd_and_router()
    disk_slide_frames()
    power_picture()
    cable_lan()
    cable_power()
    led_front()
    led_state("install_led_green.svg", GREEN, "check")
    led_state("install_led_red.svg", RED, "alert")
    white()
    finish_face()
    strip_tiles()
    left_steps()
    small_icons()
    busy_animation()
    search_animation()


if __name__ == "__main__":
    main()

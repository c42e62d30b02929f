"""Small deterministic raster toolkit for the Deskbell sprite generator.

Shapes are signed distance functions (negative inside, in pixels) with a bounding box, so
antialiasing and outlines come from one distance value: coverage = 0.5 - d, and an outline is
the same shape grown by its width. Pixels are kept premultiplied in floats and quantized once
when the PNG is written. Standard library only, so the output depends on nothing but this code.
"""

import math
import struct
import zlib

INF = 1e9


def hexc(text, alpha=1.0):
    """'#RRGGBB' -> (r, g, b, a) floats."""
    s = text.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, alpha)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def darker(c, k=0.2):
    return (c[0] * (1 - k), c[1] * (1 - k), c[2] * (1 - k), c[3])


def lighter(c, k=0.3):
    return (c[0] + (1 - c[0]) * k, c[1] + (1 - c[1]) * k, c[2] + (1 - c[2]) * k, c[3])


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


class Shape:
    """A signed distance function f(x, y) with a bounding box (x0, y0, x1, y1)."""

    __slots__ = ("f", "bb")

    def __init__(self, f, bb):
        self.f = f
        self.bb = bb

    def grow(self, d):
        f = self.f
        x0, y0, x1, y1 = self.bb
        return Shape(lambda x, y: f(x, y) - d, (x0 - d, y0 - d, x1 + d, y1 + d))

    def __or__(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: min(a(x, y), b(x, y)), _bb_union(self.bb, other.bb))

    def __and__(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: max(a(x, y), b(x, y)), _bb_meet(self.bb, other.bb))

    def __sub__(self, other):
        a, b = self.f, other.f
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.bb)

    def moved(self, dx, dy):
        f = self.f
        x0, y0, x1, y1 = self.bb
        return Shape(lambda x, y: f(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))

    def rotated(self, degrees, cx, cy):
        a = math.radians(degrees)
        ca, sa = math.cos(a), math.sin(a)
        f = self.f

        def g(x, y):
            dx, dy = x - cx, y - cy
            return f(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)

        x0, y0, x1, y1 = self.bb
        pts = [rotate_point(px, py, degrees, cx, cy) for px, py in
               ((x0, y0), (x1, y0), (x1, y1), (x0, y1))]
        return Shape(g, (min(p[0] for p in pts), min(p[1] for p in pts),
                         max(p[0] for p in pts), max(p[1] for p in pts)))

    def mirrored_x(self, axis):
        """Mirror across the vertical line x = axis."""
        f = self.f
        x0, y0, x1, y1 = self.bb
        return Shape(lambda x, y: f(2 * axis - x, y), (2 * axis - x1, y0, 2 * axis - x0, y1))


def _bb_union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _bb_meet(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def rotate_point(x, y, degrees, cx, cy):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    dx, dy = x - cx, y - cy
    return (cx + dx * ca - dy * sa, cy + dx * sa + dy * ca)


def union(*shapes):
    fs = [s.f for s in shapes]
    bb = shapes[0].bb
    for s in shapes[1:]:
        bb = _bb_union(bb, s.bb)
    return Shape(lambda x, y: min(f(x, y) for f in fs), bb)


# ---------------------------------------------------------------- primitives

def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # Close to exact near the edge, which is all antialiasing and outlines need.
    m = min(rx, ry)

    def f(x, y):
        px, py = (x - cx) / rx, (y - cy) / ry
        k0 = math.sqrt(px * px + py * py)
        if k0 < 1e-6:
            return -m
        qx, qy = px / rx, py / ry
        return k0 * (k0 - 1.0) / math.sqrt(qx * qx + qy * qy)

    return Shape(f, (cx - rx, cy - ry, cx + rx, cy + ry))


def rrect(x0, y0, x1, y1, r=0.0):
    """Rounded rectangle; r is one radius or (top-left, top-right, bottom-right, bottom-left)."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0, (y1 - y0) / 2.0
    lim = min(hx, hy)
    if isinstance(r, (int, float)):
        radii = (min(r, lim),) * 4
    else:
        radii = tuple(min(v, lim) for v in r)
    tl, tr, br, bl = radii

    def f(x, y):
        dx, dy = x - cx, y - cy
        if dx < 0:
            rr = tl if dy < 0 else bl
        else:
            rr = tr if dy < 0 else br
        qx = abs(dx) - hx + rr
        qy = abs(dy) - hy + rr
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - rr

    return Shape(f, (x0, y0, x1, y1))


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ll = ex * ex + ey * ey or 1e-9

    def f(x, y):
        wx, wy = x - ax, y - ay
        t = (wx * ex + wy * ey) / ll
        t = 0.0 if t < 0 else (1.0 if t > 1 else t)
        return math.hypot(wx - ex * t, wy - ey * t) - r

    return Shape(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def stroke(points, width):
    """A round-capped, round-joined polyline of the given width."""
    segs = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        ex, ey = bx - ax, by - ay
        segs.append((ax, ay, ex, ey, ex * ex + ey * ey or 1e-9))
    r = width / 2.0

    def f(x, y):
        best = INF
        for ax, ay, ex, ey, ll in segs:
            wx, wy = x - ax, y - ay
            t = (wx * ex + wy * ey) / ll
            t = 0.0 if t < 0 else (1.0 if t > 1 else t)
            dx, dy = wx - ex * t, wy - ey * t
            d = dx * dx + dy * dy
            if d < best:
                best = d
        return math.sqrt(best) - r

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(f, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def polygon(points):
    """Filled polygon (even-odd), exact distance to its edges."""
    edges = []
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[i - 1]
        ex, ey = bx - ax, by - ay
        edges.append((ax, ay, bx, by, ex, ey, ex * ex + ey * ey or 1e-9))

    def f(x, y):
        best = INF
        inside = False
        for ax, ay, bx, by, ex, ey, ll in edges:
            wx, wy = x - ax, y - ay
            t = (wx * ex + wy * ey) / ll
            t = 0.0 if t < 0 else (1.0 if t > 1 else t)
            dx, dy = wx - ex * t, wy - ey * t
            d = dx * dx + dy * dy
            if d < best:
                best = d
            if (ay > y) != (by > y) and x < ex * (y - ay) / (by - ay) + ax:
                inside = not inside
        d = math.sqrt(best)
        return -d if inside else d

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def halfplane(nx, ny, c):
    """The side n.p < c of a line; unbounded, so only useful intersected with a shape."""
    ln = math.hypot(nx, ny)
    nx, ny, c = nx / ln, ny / ln, c / ln
    return Shape(lambda x, y: nx * x + ny * y - c, (-INF, -INF, INF, INF))


def ring(cx, cy, r, width):
    h = width / 2.0
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - h,
                 (cx - r - h, cy - r - h, cx + r + h, cy + r + h))


def arc_points(cx, cy, rx, ry, a0, a1, n=24):
    """Points on an ellipse arc, angles in degrees (0 = right, 90 = down)."""
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


def bezier(p0, p1, p2, p3=None, n=16):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        if p3 is None:
            x = u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0]
            y = u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]
        else:
            x = u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0]
            y = u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]
        pts.append((x, y))
    return pts


def star_points(cx, cy, r_out, r_in, n=5, start=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular_points(cx, cy, r, n, start=-90):
    return [(cx + r * math.cos(math.radians(start + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start + 360.0 * i / n))) for i in range(n)]


# ---------------------------------------------------------------- paints

def vgrad(y0, c0, y1, c1):
    span = (y1 - y0) or 1e-9

    def paint(x, y):
        t = (y - y0) / span
        t = 0.0 if t < 0 else (1.0 if t > 1 else t)
        return mix(c0, c1, t)

    return paint


def hgrad(x0, c0, x1, c1):
    span = (x1 - x0) or 1e-9

    def paint(x, y):
        t = (x - x0) / span
        t = 0.0 if t < 0 else (1.0 if t > 1 else t)
        return mix(c0, c1, t)

    return paint


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.buf = [0.0] * (w * h * 4)  # premultiplied RGBA

    def draw(self, shape, fill=None, outline=None, width=0.0, alpha=1.0):
        """Fill a shape, optionally with an outline of `width` pixels around it."""
        f = shape.f
        pad = width if outline is not None else 0.0
        x0, y0, x1, y1 = shape.bb
        ix0 = max(0, int(math.floor(x0 - pad - 1)))
        iy0 = max(0, int(math.floor(y0 - pad - 1)))
        ix1 = min(self.w, int(math.ceil(x1 + pad + 1)))
        iy1 = min(self.h, int(math.ceil(y1 + pad + 1)))
        buf, w = self.buf, self.w
        fill_fn = fill if callable(fill) else None
        layers = []
        if outline is not None:
            layers.append((pad, outline))
        if fill is not None:
            layers.append((0.0, fill))
        edge = 0.5 + pad
        for iy in range(iy0, iy1):
            py = iy + 0.5
            row = iy * w * 4
            for ix in range(ix0, ix1):
                px = ix + 0.5
                d = f(px, py)
                if d >= edge:
                    continue
                i = row + ix * 4
                for grow, paint in layers:
                    dd = d - grow
                    if dd >= 0.5:
                        continue
                    cov = 1.0 if dd <= -0.5 else 0.5 - dd
                    if paint is fill_fn:
                        r, g, b, a = fill_fn(px, py)
                    else:
                        r, g, b, a = paint
                    k = cov * a * alpha
                    if k <= 0.0:
                        continue
                    inv = 1.0 - k
                    buf[i] = r * k + buf[i] * inv
                    buf[i + 1] = g * k + buf[i + 1] * inv
                    buf[i + 2] = b * k + buf[i + 2] * inv
                    buf[i + 3] = k + buf[i + 3] * inv

    def fill_rect(self, x0, y0, x1, y1, colour):
        """Fast opaque-or-translucent axis-aligned fill on whole pixels."""
        r, g, b, a = colour
        buf, w = self.buf, self.w
        inv = 1.0 - a
        for iy in range(max(0, y0), min(self.h, y1)):
            row = iy * w * 4
            for ix in range(max(0, x0), min(self.w, x1)):
                i = row + ix * 4
                buf[i] = r * a + buf[i] * inv
                buf[i + 1] = g * a + buf[i + 1] * inv
                buf[i + 2] = b * a + buf[i + 2] * inv
                buf[i + 3] = a + buf[i + 3] * inv

    def erase(self, shape):
        """Cut a shape out (antialiased), leaving transparency."""
        f = shape.f
        x0, y0, x1, y1 = shape.bb
        buf, w = self.buf, self.w
        for iy in range(max(0, int(y0) - 1), min(self.h, int(math.ceil(y1)) + 1)):
            for ix in range(max(0, int(x0) - 1), min(self.w, int(math.ceil(x1)) + 1)):
                d = f(ix + 0.5, iy + 0.5)
                if d >= 0.5:
                    continue
                keep = 0.0 if d <= -0.5 else 0.5 + d
                i = (iy * w + ix) * 4
                for c in range(4):
                    buf[i + c] *= keep

    def flipped_v(self):
        out = Canvas(self.w, self.h)
        stride = self.w * 4
        for y in range(self.h):
            src = (self.h - 1 - y) * stride
            out.buf[y * stride:(y + 1) * stride] = self.buf[src:src + stride]
        return out

    def flipped_h(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                i = (y * self.w + x) * 4
                j = (y * self.w + (self.w - 1 - x)) * 4
                out.buf[i:i + 4] = self.buf[j:j + 4]
        return out

    def paste(self, other, ox, oy):
        """Composite another canvas over this one at an integer offset."""
        for y in range(other.h):
            ty = y + oy
            if not 0 <= ty < self.h:
                continue
            for x in range(other.w):
                tx = x + ox
                if not 0 <= tx < self.w:
                    continue
                j = (y * other.w + x) * 4
                a = other.buf[j + 3]
                if a <= 0.0:
                    continue
                i = (ty * self.w + tx) * 4
                inv = 1.0 - a
                for c in range(4):
                    self.buf[i + c] = other.buf[j + c] + self.buf[i + c] * inv

    # ------------------------------------------------------------ output

    def rgba_bytes(self):
        """Straight-alpha bytes. Fully transparent pixels take the colour of an opaque
        neighbour (two rings deep) so filtered scaling does not pull in dark fringes."""
        w, h, buf = self.w, self.h, self.buf
        n = w * h
        rgb = [None] * n
        alpha = bytearray(n)
        for p in range(n):
            i = p * 4
            a = buf[i + 3]
            ab = int(round(min(1.0, a) * 255))
            if ab == 0:
                continue
            alpha[p] = ab
            rgb[p] = tuple(int(round(min(1.0, max(0.0, buf[i + c] / a)) * 255)) for c in range(3))
        for _ in range(2):
            fills = []
            for p in range(n):
                if rgb[p] is not None:
                    continue
                x, y = p % w, p // w
                for q, ok in ((p - 1, x > 0), (p + 1, x < w - 1), (p - w, y > 0),
                              (p + w, y < h - 1)):
                    if ok and rgb[q] is not None:
                        fills.append((p, rgb[q]))
                        break
            for p, c in fills:
                rgb[p] = c
        out = bytearray(n * 4)
        for p in range(n):
            c = rgb[p] or (0, 0, 0)
            out[p * 4:p * 4 + 3] = bytes(c)
            out[p * 4 + 3] = alpha[p]
        return bytes(out)


def png_bytes(w, h, rgba):
    """An RGBA PNG; each row uses whichever of the None/Sub/Up filters leaves it smallest in
    absolute value, a deterministic choice."""
    stride = w * 4
    raw = bytearray()
    prev = bytes(stride)
    for y in range(h):
        row = rgba[y * stride:(y + 1) * stride]
        sub = bytes(row[i] if i < 4 else (row[i] - row[i - 4]) & 255 for i in range(stride))
        up = bytes((a - b) & 255 for a, b in zip(row, prev))
        best = min(((sum(min(v, 256 - v) for v in cand), ftype, cand)
                    for ftype, cand in ((0, row), (1, sub), (2, up))), key=lambda t: (t[0], t[1]))
        raw.append(best[1])
        raw += best[2]
        prev = row

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

#!/usr/bin/env python3
"""Draws Deskbell's built-in art into content/sprites/NAME.png (used as "sprite:NAME").

    python3 tools/sprites/make_sprites.py            # every sprite
    python3 tools/sprites/make_sprites.py Coin Desk  # just these

Standard library only and deterministic: running it twice gives byte-identical files.
The style and palette are described in docs/art.md.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import (Canvas, arc_points, bezier, capsule, circle, darker, ellipse, halfplane,  # noqa: E402
                    hexc, lighter, png_bytes, polygon, ring, rrect, star_points, stroke, union,
                    vgrad)

# ---------------------------------------------------------------- palette

INK = hexc("#3B2C35")        # every outline
INK_SOFT = hexc("#5A4652")
WHITE = hexc("#FFFFFF")
CREAM = hexc("#FFF4DC")
PAPER = hexc("#FBF7EE")
MUSTARD = hexc("#F2B138")
GOLD = hexc("#F7C548")
GOLD_DARK = hexc("#D9912B")
ORANGE = hexc("#EE7B3A")
RED = hexc("#D9503F")
CHERRY = hexc("#E8434F")
PINK = hexc("#F08BA0")
BLUSH = hexc("#F28B8B")
PURPLE = hexc("#8D63C4")
TEAL = hexc("#2FA7A0")
SKY = hexc("#8DD3F0")
BLUE = hexc("#3F7CC4")
NAVY = hexc("#2E4A7D")
GREEN = hexc("#6CBF4B")
GREEN_DARK = hexc("#3E8E41")
BOARD = hexc("#2F5D4A")
WOOD = hexc("#C28450")
WOOD_DARK = hexc("#8A5532")
WOOD_LIGHT = hexc("#E0AE78")
GREY = hexc("#9AA0A8")
GREY_LIGHT = hexc("#D8DCE0")
GREY_DARK = hexc("#5F6670")

SKIN = [hexc("#FFDDBE"), hexc("#F2C29A"), hexc("#D99A6C"), hexc("#A8704A"), hexc("#7A4E32")]
HAIR = {
    "black": hexc("#2C2430"), "brown": hexc("#6B4226"), "chestnut": hexc("#8C4A2A"),
    "blonde": hexc("#EDC55C"), "ginger": hexc("#D0602E"), "grey": hexc("#BDB6B0"),
    "dark": hexc("#3E2A22"),
}

OW = 3.0  # outline width on 96-256 px sprites

SPRITES = {}


def sprite(name, w, h):
    def register(fn):
        SPRITES[name] = (w, h, fn)
        return fn

    return register


def draw(cv, shape, fill, width=OW, outline=INK, alpha=1.0):
    cv.draw(shape, fill, outline if width > 0 else None, width, alpha)


def flat(cv, shape, fill, alpha=1.0):
    cv.draw(shape, fill, None, 0.0, alpha)


def line(cv, pts, w, colour=INK, alpha=1.0):
    cv.draw(stroke(pts, w), colour, None, 0.0, alpha)


def shine(cv, x, y, rx, ry, alpha=0.55):
    flat(cv, ellipse(x, y, rx, ry), WHITE, alpha)


# ================================================================ characters

class Look:
    """Everything that tells one character from another."""

    def __init__(self, kid=False, skin=0, hair="brown", style="short", top=BLUE,
                 top_kind="shirt", under=WHITE, bottom=NAVY, bottom_kind="trousers",
                 shoes=hexc("#4A3730"), legwear=None, extras=(), accent=RED, girl=False):
        self.kid, self.skin, self.hair, self.style = kid, SKIN[skin], HAIR[hair], style
        self.top, self.top_kind, self.under = top, top_kind, under
        self.bottom, self.bottom_kind, self.shoes = bottom, bottom_kind, shoes
        self.legwear = legwear
        self.extras = set(extras)
        self.accent = accent
        self.girl = girl


class Frame:
    """Body measurements on the 128x256 character canvas; kids get bigger heads."""

    def __init__(self, kid):
        self.cx = 64.0
        if kid:
            self.head_y, self.head_r = 78.0, 31.0
            self.top, self.bot, self.hw = 116.0, 182.0, 23.0
            self.arm = 54.0
        else:
            self.head_y, self.head_r = 56.0, 28.0
            self.top, self.bot, self.hw = 90.0, 168.0, 26.0
            self.arm = 64.0
        self.leg_bot = 236.0


def hair_shapes(look, fr):
    """(behind-head shapes, in-front shapes, ties) for a hair style."""
    x, y, r = fr.cx, fr.head_y, fr.head_r
    style = look.style
    face = ellipse(x, y + r * 0.45, r * 0.92, r * 0.92)
    cap = ellipse(x, y - 2, r + 3, r + 2)
    short = (cap - face) & halfplane(0, 1, y + 3)
    back, front, ties = [], [], []
    if style == "short":
        tuft = polygon([(x - r * 0.9, y - r * 0.35), (x - r * 0.2, y - r * 1.05),
                        (x + r * 0.7, y - r * 0.85), (x + r * 0.15, y - r * 0.45)]).grow(3)
        front.append(short | tuft)
    elif style == "side":  # neat side parting
        sweep = polygon([(x - r * 0.95, y - r * 0.2), (x - r * 0.6, y - r * 0.95),
                         (x + r * 0.9, y - r * 0.6), (x + r * 0.55, y - r * 0.42),
                         (x - r * 0.45, y - r * 0.5)]).grow(2.5)
        front.append(short | sweep)
    elif style == "spiky":
        spikes = []
        for i in range(7):
            a = math.radians(-160 + i * 23.3)
            bx, by = x + r * 0.85 * math.cos(a), y - 2 + r * 0.85 * math.sin(a)
            tx, ty = x + (r + 11) * math.cos(a), y - 4 + (r + 11) * math.sin(a)
            nx, ny = -math.sin(a) * 7, math.cos(a) * 7
            spikes.append(polygon([(bx + nx, by + ny), (tx, ty), (bx - nx, by - ny)]).grow(1.5))
        front.append(union(short, *spikes))
    elif style == "curly":
        curls = [circle(x + (r + 1) * math.cos(math.radians(a)),
                        y - 2 + (r + 1) * math.sin(math.radians(a)), 8.5)
                 for a in range(-190, 11, 20)]
        curls += [circle(x + dx, y - r * 0.55, 7.5) for dx in (-12, 0, 12)]
        front.append(union(short, *curls))
    elif style == "buzz":
        face2 = ellipse(x, y + r * 0.4, r * 0.95, r * 0.85)
        front.append((ellipse(x, y - 1, r + 1.5, r + 1) - face2) & halfplane(0, 1, y - 2))
    elif style in ("bob", "long"):
        outer = ellipse(x, y + 1, r + 6, r + 5)
        face2 = ellipse(x, y + r * 0.5, r * 0.86, r * 0.95)
        bob = (outer - face2) & halfplane(0, 1, y + r * 0.72)
        bangs = ellipse(x - r * 0.25, y - r * 0.62, r * 0.72, r * 0.3)
        front.append(bob | bangs)
        if style == "long":
            back.append(rrect(x - r - 6, y - 6, x + r + 6, y + r + 46, (14, 14, 12, 12)))
    elif style == "ponytail":
        front.append(short)
        back.append(ellipse(x + r + 4, y + 4, 10, 22).rotated(-18, x + r + 4, y + 4))
        ties.append(circle(x + r - 1, y - 12, 5))
    elif style == "pigtails":
        front.append(short)
        for s in (-1, 1):
            back.append(ellipse(x + s * (r + 8), y + 12, 9, 16).rotated(s * -12, x + s * (r + 8),
                                                                      y + 12))
            ties.append(circle(x + s * (r + 1), y - 2, 5))
    elif style == "bun":
        front.append(short)
        back.append(circle(x, y - r - 7, 12))
    elif style == "puffs":
        front.append(short)
        for s in (-1, 1):
            back.append(circle(x + s * (r - 3), y - r + 2, 13))
    elif style == "bald":
        for s in (-1, 1):
            front.append(ellipse(x + s * (r - 1), y - 2, 6, 12))
    return back, front, ties


def draw_person(cv, look):
    fr = Frame(look.kid)
    x, hy, r = fr.cx, fr.head_y, fr.head_r
    top, bot, hw = fr.top, fr.bot, fr.hw
    skin, hair = look.skin, look.hair
    hair_line = darker(hair, 0.25)
    back, front, ties = hair_shapes(look, fr)

    # hair that hangs behind everything
    for s in back:
        draw(cv, s, hair)

    # legs and shoes
    legw = hw - 7
    if look.bottom_kind == "skirt" or look.top_kind == "dress":
        for s in (-1, 1):
            lx = x + s * 10
            draw(cv, rrect(lx - 6, bot, lx + 6, fr.leg_bot + 2, 4), look.legwear or skin)
            if look.legwear is None:
                draw(cv, rrect(lx - 6.5, fr.leg_bot - 12, lx + 6.5, fr.leg_bot + 2, 3), WHITE)
    else:
        for s in (-1, 1):
            x0 = x + 1 if s > 0 else x - legw - 1
            if look.bottom_kind == "shorts":
                lx = x0 + legw / 2
                draw(cv, rrect(lx - 6, bot + 10, lx + 6, fr.leg_bot + 2, 4), skin)
                draw(cv, rrect(lx - 6.5, fr.leg_bot - 12, lx + 6.5, fr.leg_bot + 2, 3),
                     look.legwear or WHITE)
                draw(cv, rrect(x0, bot - 12, x0 + legw, bot + 18, (2, 2, 5, 5)), look.bottom)
            else:
                draw(cv, rrect(x0, bot - 12, x0 + legw, fr.leg_bot + 2, (2, 2, 4, 4)), look.bottom)
    for s in (-1, 1):
        sx = x + s * 12
        draw(cv, ellipse(sx + s * 2, fr.leg_bot + 6, 12, 7) | rrect(sx - 10, fr.leg_bot - 1,
                                                                      sx + 10, fr.leg_bot + 9, 4),
             look.shoes)
        shine(cv, sx + s * 2 - 4, fr.leg_bot + 3, 4, 1.8, 0.35)

    # skirt
    if look.bottom_kind == "skirt" and look.top_kind != "dress":
        skirt = polygon([(x - hw + 3, bot - 12), (x + hw - 3, bot - 12), (x + hw + 8, bot + 26),
                         (x - hw - 8, bot + 26)]).grow(3)
        draw(cv, skirt, look.bottom)
        for dx in (-10, 10):
            line(cv, [(x + dx * 0.6, bot - 2), (x + dx, bot + 26)], 2, darker(look.bottom, 0.25))

    # arms hang behind the torso (a held clipboard brings the right arm in front)
    holds = "clipboard" in look.extras
    sleeve = look.top
    if look.top_kind in ("jacket", "cardigan", "tracksuit", "hoodie", "sweater"):
        short_sleeves = False
    else:
        short_sleeves = look.kid or "short_sleeves" in look.extras
    arms = [(-1, False), (1, holds)]
    for s, crossing in arms:
        if crossing:
            continue
        sx, sy = x + s * (hw - 4), top + 12
        hx_, hy_ = x + s * (hw + 6), top + fr.arm
        draw_arm(cv, (sx, sy), (hx_, hy_), sleeve, skin, short_sleeves, look)

    # neck and torso
    draw(cv, rrect(x - 7, hy + r - 10, x + 7, top + 8, 3), skin)
    draw_torso(cv, look, fr)

    if holds:
        # the forearm goes under the clipboard, the hand grips its lower edge
        sx, sy = x + hw - 4, top + 12
        if short_sleeves:
            draw(cv, capsule(sx, sy, x + 12, top + 54, 6), skin)
            draw(cv, capsule(sx, sy, sx - 6, sy + 18, 8.5), sleeve)
        else:
            draw(cv, capsule(sx, sy, x + 12, top + 54, 7.5), sleeve)
        draw(cv, rrect(x + 6, top + 26, x + 40, top + 70, 4).rotated(8, x + 22, top + 48), WOOD)
        flat(cv, rrect(x + 10, top + 32, x + 36, top + 66, 2).rotated(8, x + 22, top + 48), PAPER)
        for k in range(4):
            line(cv, [(x + 14, top + 42 + k * 6), (x + 31, top + 44 + k * 6)], 1.6, GREY)
        draw(cv, rrect(x + 16, top + 22, x + 30, top + 30, 2).rotated(8, x + 22, top + 48), GREY,
             2)
        draw(cv, circle(x + 12, top + 60, 7.5), skin)

    # head
    for s in (-1, 1):
        draw(cv, circle(x + s * (r - 1), hy + 4, 6.5), skin)
        flat(cv, circle(x + s * (r - 1), hy + 4, 3), darker(skin, 0.12))
    draw(cv, ellipse(x, hy, r, r + 1), skin)
    draw_face(cv, look, fr)

    if front:
        draw(cv, union(*front), hair)
        if look.style in ("short", "side", "bob", "long"):
            line(cv, bezier((x - r * 0.5, hy - r * 0.82), (x - r * 0.1, hy - r * 1.0),
                            (x + r * 0.4, hy - r * 0.85)), 2, lighter(hair, 0.3), 0.6)
        if look.style == "bald":
            shine(cv, x - 9, hy - r + 9, 7, 4, 0.5)
    for t in ties:
        draw(cv, t, look.accent, 2.5)
    draw_brows(cv, look, fr, hair_line)
    draw_head_extras(cv, look, fr)


def draw_arm(cv, shoulder, hand, sleeve, skin, short_sleeves, look):
    (sx, sy), (hx_, hy_) = shoulder, hand
    if short_sleeves:
        draw(cv, capsule(sx, sy, hx_, hy_, 6), skin)
        mx, my = sx + (hx_ - sx) * 0.38, sy + (hy_ - sy) * 0.38
        draw(cv, capsule(sx, sy, mx, my, 8.5), sleeve)
    else:
        draw(cv, capsule(sx, sy, hx_, hy_, 7.5), sleeve)
        if look.top_kind == "tracksuit":
            line(cv, [(sx, sy + 4), (hx_, hy_ - 4)], 2.5, WHITE)
    draw(cv, circle(hx_, hy_ + 6, 7.5), skin)


def draw_torso(cv, look, fr):
    x, top, bot, hw = fr.cx, fr.top, fr.bot, fr.hw
    kind = look.top_kind
    body = rrect(x - hw, top, x + hw, bot, (15, 15, 6, 6))
    if kind == "dress":
        skirt = polygon([(x - hw + 2, bot - 16), (x + hw - 2, bot - 16), (x + hw + 10, bot + 30),
                         (x - hw - 10, bot + 30)]).grow(3)
        draw(cv, body | skirt, look.top)
        flat(cv, rrect(x - hw, bot - 18, x + hw, bot - 11, 2), darker(look.top, 0.22))
        for dx in (-12, 0, 12):
            line(cv, [(x + dx * 0.7, bot - 6), (x + dx, bot + 30)], 2, darker(look.top, 0.22))
    elif kind == "overalls":
        draw(cv, body, look.under)
        bib = rrect(x - hw + 8, top + 22, x + hw - 8, bot, (5, 5, 4, 4))
        draw(cv, bib, look.bottom, 2.5)
        for s in (-1, 1):
            line(cv, [(x + s * (hw - 10), top + 24), (x + s * (hw - 6), top + 2)], 5, INK)
            line(cv, [(x + s * (hw - 10), top + 24), (x + s * (hw - 6), top + 2)], 2.5,
                 look.bottom)
            draw(cv, circle(x + s * (hw - 11), top + 26, 2.5), GOLD, 1.5)
        draw(cv, rrect(x - 8, top + 36, x + 8, top + 48, 2), darker(look.bottom, 0.15), 2)
    else:
        draw(cv, body, look.top)

    if kind == "jacket":
        vee = polygon([(x - 10, top - 1), (x + 10, top - 1), (x, top + 34)])
        flat(cv, vee, look.under)
        if "tie" in look.extras:
            draw(cv, polygon([(x - 4, top + 6), (x + 4, top + 6), (x + 5, top + 26), (x, top + 32),
                              (x - 5, top + 26)]), look.accent, 2)
            draw(cv, polygon([(x - 4.5, top + 1), (x + 4.5, top + 1), (x + 3, top + 7),
                              (x - 3, top + 7)]), darker(look.accent, 0.15), 2)
        if "bow" in look.extras:
            draw_bow(cv, x, top + 6, look.accent)
        lapel = darker(look.top, 0.18)
        for s in (-1, 1):
            draw(cv, polygon([(x + s * 10, top), (x + s * 16, top + 4), (x + s * 7, top + 26),
                              (x + s * 1, top + 34)]), lapel, 2)
        for k in (0, 1):
            draw(cv, circle(x + 4, top + 44 + k * 12, 2.3), darker(look.top, 0.35), 1.5)
        flat(cv, rrect(x - hw + 5, top + 48, x - hw + 17, top + 51, 1), darker(look.top, 0.3))
    elif kind == "shirt":
        for s in (-1, 1):
            draw(cv, polygon([(x, top + 2), (x + s * 12, top - 2), (x + s * 10, top + 8)]).grow(1),
                 look.under, 2)
        if "tie" in look.extras:
            draw(cv, polygon([(x - 3.5, top + 6), (x + 3.5, top + 6), (x + 4.5, top + 28),
                              (x, top + 34), (x - 4.5, top + 28)]), look.accent, 2)
        else:
            for k in range(3):
                flat(cv, circle(x, top + 16 + k * 12, 1.8), darker(look.top, 0.35))
        pocket = rrect(x + 7, top + 18, x + 18, top + 30, (1, 1, 4, 4))
        draw(cv, pocket, look.top, 1.8, darker(look.top, 0.35))
    elif kind == "blouse":
        for s in (-1, 1):
            draw(cv, ellipse(x + s * 7, top + 3, 8, 5.5), look.under, 2)
        if "bow" in look.extras:
            draw_bow(cv, x, top + 6, look.accent)
        else:
            for k in range(3):
                flat(cv, circle(x, top + 16 + k * 12, 1.8), darker(look.top, 0.35))
    elif kind == "sweater":
        flat(cv, rrect(x - hw, top + 26, x + hw, top + 36, 0), look.under)
        flat(cv, rrect(x - hw + 1, bot - 9, x + hw - 1, bot - 1, (0, 0, 5, 5)),
             darker(look.top, 0.18))
        draw(cv, ellipse(x, top + 1, 11, 6) - ellipse(x, top - 2, 8, 5), darker(look.top, 0.15), 2)
    elif kind == "hoodie":
        flat(cv, ellipse(x, top + 2, 16, 8), darker(look.top, 0.25))
        flat(cv, ellipse(x, top - 1, 9, 4), darker(look.top, 0.45))
        for s in (-1, 1):
            line(cv, [(x + s * 5, top + 6), (x + s * 6, top + 24)], 2.2, WHITE)
            draw(cv, circle(x + s * 6, top + 25, 1.5), WHITE, 1)
        pocket = polygon([(x - 15, bot - 34), (x + 15, bot - 34), (x + 19, bot - 12),
                          (x - 19, bot - 12)]).grow(1.5)
        draw(cv, pocket, darker(look.top, 0.12), 2)
    elif kind == "tracksuit":
        line(cv, [(x, top + 2), (x, bot - 2)], 2.2, darker(look.top, 0.4))
        for s in (-1, 1):
            draw(cv, polygon([(x, top + 2), (x + s * 10, top - 2), (x + s * 9, top + 8)]).grow(1),
                 WHITE, 2)
        flat(cv, rrect(x - hw + 1, bot - 9, x + hw - 1, bot - 1, (0, 0, 5, 5)), WHITE)
    elif kind == "cardigan":
        flat(cv, rrect(x - 8, top, x + 8, bot, 0), look.under)
        line(cv, [(x - 8, top), (x - 8, bot - 1)], 2, INK)
        line(cv, [(x + 8, top), (x + 8, bot - 1)], 2, INK)
        for k in range(4):
            draw(cv, circle(x - 11, top + 14 + k * 14, 2.2), CREAM, 1.5)
        if "necklace" in look.extras:
            line(cv, arc_points(x, top + 2, 8, 12, 10, 170, 10), 1.8, GOLD_DARK)
            draw(cv, circle(x, top + 14, 2.5), look.accent, 1.5)

    if "lanyard" in look.extras:
        line(cv, [(x - 9, top), (x - 2, top + 30), (x + 2, top + 30), (x + 9, top)], 2.2,
             look.accent)
        draw(cv, rrect(x - 7, top + 30, x + 7, top + 46, 2), WHITE, 2)
        flat(cv, rrect(x - 4, top + 34, x + 1, top + 39, 1), SKY)
        line(cv, [(x - 4, top + 42), (x + 4, top + 42)], 1.4, GREY)
    if "whistle" in look.extras:
        line(cv, [(x - 9, top), (x + 6, top + 28)], 1.8, INK)
        line(cv, [(x + 9, top), (x + 6, top + 28)], 1.8, INK)
        draw(cv, rrect(x + 1, top + 27, x + 14, top + 35, 3), GREY_LIGHT, 2)
    if "belt" in look.extras and kind not in ("dress", "overalls"):
        flat(cv, rrect(x - hw + 1, bot - 8, x + hw - 1, bot - 2, 0), darker(look.bottom, 0.35))
        draw(cv, rrect(x - 4, bot - 9, x + 4, bot - 1, 1), GOLD, 1.5)


def draw_bow(cv, x, y, colour):
    for s in (-1, 1):
        draw(cv, polygon([(x, y), (x + s * 9, y - 5), (x + s * 9, y + 5)]).grow(1.5), colour, 2)
    draw(cv, circle(x, y, 3), darker(colour, 0.15), 2)


def draw_face(cv, look, fr):
    x, hy, r = fr.cx, fr.head_y, fr.head_r
    kid = look.kid
    ey = hy + (4 if kid else 2)
    ex = 11 if kid else 10
    erx, ery = (3.8, 5.0) if kid else (3.2, 4.2)
    for s in (-1, 1):
        flat(cv, ellipse(x + s * ex, ey, erx, ery), INK)
        flat(cv, circle(x + s * ex - 1.2, ey - 1.8, 1.4 if kid else 1.1), WHITE)
        if look.girl:
            line(cv, [(x + s * (ex + erx - 1), ey - ery + 1.5), (x + s * (ex + erx + 3),
                                                                 ey - ery - 1)], 1.8, INK)
        flat(cv, ellipse(x + s * (ex + 8), ey + 9, 5, 3.4), BLUSH, 0.45)
    if "freckles" in look.extras:
        for s in (-1, 1):
            for dx, dy in ((5, 7), (8, 10), (11, 7)):
                flat(cv, circle(x + s * (ex + dx - 4), ey + dy, 0.9), darker(look.skin, 0.35))
    # nose and mouth
    line(cv, bezier((x - 1.5, ey + 5), (x + 2.5, ey + 8), (x - 1, ey + 9)), 1.8,
         darker(look.skin, 0.3))
    my = ey + (14 if kid else 13)
    if "beard" in look.extras:
        beard = (ellipse(x, hy + 5, r, r + 3) - ellipse(x, hy + 1, r - 5, r - 4)) & \
            halfplane(0, -1, -(hy + 8))
        draw(cv, beard | ellipse(x, my - 2, 8, 3), look.hair, 2.5)
        flat(cv, polygon(bezier((x - 5, my + 1), (x, my + 9), (x + 5, my + 1), n=8)),
             hexc("#7A2E3E"))
        return
    if kid:
        draw(cv, polygon(bezier((x - 7, my - 1), (x, my + 11), (x + 7, my - 1), n=10)), INK, 0)
        flat(cv, ellipse(x, my + 3.5, 3.5, 2), hexc("#E86A6A"))
    else:
        mouth = INK if not look.girl else hexc("#B8424F")
        line(cv, bezier((x - 7, my), (x, my + 6), (x + 7, my)), 2.4, mouth)
    if "moustache" in look.extras:
        for s in (-1, 1):
            draw(cv, ellipse(x + s * 5, my - 2.5, 6, 3).rotated(s * -12, x + s * 5, my - 2.5),
                 darker(look.hair, 0.3), 1.5)


def draw_brows(cv, look, fr, colour):
    x, hy = fr.cx, fr.head_y
    ey = hy + (4 if look.kid else 2)
    ex = 11 if look.kid else 10
    for s in (-1, 1):
        line(cv, bezier((x + s * (ex - 4), ey - 9), (x + s * ex, ey - 11.5),
                        (x + s * (ex + 4), ey - 9.5)), 2.2, colour)


def draw_head_extras(cv, look, fr):
    x, hy, r = fr.cx, fr.head_y, fr.head_r
    ey = hy + (4 if look.kid else 2)
    ex = 11 if look.kid else 10
    if "glasses" in look.extras:
        frame = look.accent if "bright_glasses" in look.extras else INK
        for s in (-1, 1):
            flat(cv, circle(x + s * ex, ey, 6.5), WHITE, 0.25)
            flat(cv, ring(x + s * ex, ey, 7, 2.4), frame)
            line(cv, [(x + s * (ex + 7), ey - 1), (x + s * (r - 1), ey - 3)], 2, frame)
        line(cv, bezier((x - 3.5, ey - 1), (x, ey - 3), (x + 3.5, ey - 1)), 2, frame)
    if "earrings" in look.extras:
        for s in (-1, 1):
            draw(cv, circle(x + s * (r - 1), hy + 12, 2.5), GOLD, 1.5)
    if "headset" in look.extras:
        line(cv, arc_points(x, hy - 2, r + 4, r + 5, 180, 360, 20), 6, INK)
        line(cv, arc_points(x, hy - 2, r + 4, r + 5, 182, 358, 20), 2.5, GREY_DARK)
        draw(cv, rrect(x - r - 6, hy - 4, x - r + 3, hy + 12, 3), GREY_DARK, 2)
        line(cv, bezier((x - r + 1, hy + 10), (x - r + 4, hy + 22), (x - 9, hy + 20)), 2.2, INK)
        draw(cv, circle(x - 8, hy + 20, 2.8), GREY_DARK, 1.5)
    if "cap" in look.extras:
        dome = ellipse(x, hy - r * 0.45, r + 2, r * 0.75) & halfplane(0, 1, hy - r * 0.32)
        draw(cv, dome, look.accent)
        draw(cv, rrect(x - r - 4, hy - r * 0.45, x + r + 14, hy - r * 0.22, 4), darker(
            look.accent, 0.2))
        draw(cv, circle(x, hy - r * 1.18, 3), darker(look.accent, 0.2), 2)
        shine(cv, x - 10, hy - r * 0.8, 7, 3, 0.35)
    if "hat" in look.extras:  # inspector's hat
        draw(cv, ellipse(x, hy - r + 4, r + 12, 6), look.accent)
        draw(cv, rrect(x - r + 4, hy - r - 18, x + r - 4, hy - r + 4, (9, 9, 2, 2)), look.accent)
        flat(cv, rrect(x - r + 4, hy - r - 4, x + r - 4, hy - r + 1, 0), INK)


def person_sprite(name, look):
    SPRITES[name] = (128, 256, lambda cv: draw_person(cv, look))


# The principal: navy jacket and tie for him, plum jacket and skirt for her.
PRINCIPAL_BOY = dict(skin=1, top=NAVY, top_kind="jacket", under=WHITE, bottom=hexc("#56606E"),
                     extras=("tie", "belt"), accent=RED, shoes=hexc("#4A3730"))
PRINCIPAL_GIRL = dict(skin=1, top=hexc("#9C3D5E"), top_kind="jacket", under=CREAM,
                      bottom=hexc("#5B3348"), bottom_kind="skirt", girl=True,
                      extras=("bow", "earrings"), accent=GOLD, shoes=hexc("#7A2E3E"),
                      legwear=hexc("#E9C6A6"))
person_sprite("PrincipalBoy", Look(hair="brown", style="side", **PRINCIPAL_BOY))
person_sprite("PrincipalGirl", Look(hair="chestnut", style="bob", **PRINCIPAL_GIRL))

person_sprite("StudentA", Look(kid=True, skin=1, hair="brown", style="spiky", top=CHERRY,
                               top_kind="hoodie", bottom=hexc("#4F6D9A"), bottom_kind="trousers",
                               shoes=hexc("#F2F2F2")))
person_sprite("StudentB", Look(kid=True, skin=0, hair="blonde", style="pigtails", top=PURPLE,
                               top_kind="dress", girl=True, accent=PINK,
                               shoes=hexc("#C0395A"), extras=("freckles",)))
person_sprite("StudentC", Look(kid=True, skin=3, hair="black", style="curly", top=GREEN,
                               top_kind="sweater", under=CREAM, bottom=hexc("#7A5A3C"),
                               extras=("glasses",), shoes=hexc("#4A3730")))
person_sprite("StudentD", Look(kid=True, skin=1, hair="ginger", style="ponytail", top=TEAL,
                               top_kind="shirt", under=WHITE, bottom=NAVY, bottom_kind="skirt",
                               girl=True, accent=GOLD, shoes=hexc("#3B3A55"),
                               extras=("freckles",)))
person_sprite("StudentE", Look(kid=True, skin=2, hair="dark", style="buzz", top=ORANGE,
                               top_kind="shirt", under=ORANGE, bottom=hexc("#3F6E5A"),
                               bottom_kind="shorts", accent=BLUE, extras=("cap",),
                               shoes=hexc("#2F3A4A"), legwear=WHITE))
person_sprite("StudentF", Look(kid=True, skin=4, hair="black", style="puffs", top=hexc("#F7D65E"),
                               top_kind="overalls", under=hexc("#F7D65E"), bottom=hexc("#E8903C"),
                               girl=True, accent=PINK, shoes=hexc("#8D63C4")))

person_sprite("TeacherA", Look(skin=2, hair="brown", style="short", top=hexc("#8A6A45"),
                               top_kind="jacket", under=hexc("#DDEBF2"), bottom=hexc("#4A4440"),
                               extras=("glasses", "beard", "tie"), accent=GREEN_DARK))
person_sprite("TeacherB", Look(skin=0, hair="grey", style="bun", top=hexc("#C9A227"),
                               top_kind="cardigan", under=WHITE, bottom=hexc("#6D4B7E"),
                               bottom_kind="skirt", girl=True, accent=RED,
                               extras=("glasses", "necklace", "bright_glasses"),
                               shoes=hexc("#5A3A2A"), legwear=hexc("#8A7A8A")))
person_sprite("TeacherC", Look(skin=3, hair="black", style="short", top=hexc("#2F8F6A"),
                               top_kind="tracksuit", bottom=hexc("#2F8F6A"),
                               extras=("whistle",), shoes=WHITE))
person_sprite("Secretary", Look(skin=1, hair="brown", style="long", top=hexc("#F4A7B9"),
                                top_kind="blouse", under=WHITE, bottom=hexc("#3E4A6E"),
                                bottom_kind="skirt", girl=True, accent=RED,
                                extras=("headset", "clipboard", "earrings"),
                                shoes=hexc("#3E4A6E"), legwear=hexc("#E0B896")))
person_sprite("Parent", Look(skin=2, hair="chestnut", style="curly", top=hexc("#5BAE9E"),
                             top_kind="sweater", under=MUSTARD, bottom=hexc("#3E5A82"),
                             extras=("lanyard",), accent=ORANGE, shoes=hexc("#6B4A3A")))
person_sprite("Examiner", Look(skin=0, hair="grey", style="buzz", top=hexc("#6B7380"),
                                top_kind="jacket", under=WHITE, bottom=hexc("#4C525C"),
                                extras=("tie", "moustache", "clipboard", "hat"),
                                accent=hexc("#3A3F48"), shoes=INK))


# ---------------------------------------------------------------- outfit and cap icons

def garment(cv, colour):
    body = polygon([(28, 18), (68, 18), (84, 30), (84, 48), (72, 48), (72, 86), (24, 86),
                    (24, 48), (12, 48), (12, 30)]).grow(3)
    draw(cv, body, colour)
    return body


@sprite("Outfit1", 96, 96)
def outfit1(cv):  # the principal's navy jacket and tie
    garment(cv, NAVY)
    flat(cv, polygon([(38, 16), (58, 16), (48, 50)]), WHITE)
    draw(cv, polygon([(45, 22), (51, 22), (53, 44), (48, 50), (43, 44)]), RED, 2)
    for s in (-1, 1):
        draw(cv, polygon([(48 + s * 10, 16), (48 + s * 16, 20), (48 + s * 6, 44),
                          (48 + s * 1, 50)]), darker(NAVY, 0.2), 2)
    draw(cv, circle(52, 62, 2.5), darker(NAVY, 0.4), 1.5)
    draw(cv, circle(52, 74, 2.5), darker(NAVY, 0.4), 1.5)
    line(cv, [(16, 44), (24, 44)], 2, lighter(NAVY, 0.25))


@sprite("Outfit2", 96, 96)
def outfit2(cv):  # a knitted sweater vest over a shirt
    garment(cv, hexc("#E7EEF5"))
    vest = polygon([(28, 20), (38, 20), (48, 46), (58, 20), (68, 20), (72, 32), (72, 86),
                    (24, 86), (24, 32)]).grow(2)
    draw(cv, vest, GREEN_DARK)
    for y in range(52, 82, 10):
        line(cv, [(28, y), (38, y + 5), (48, y), (58, y + 5), (68, y)], 2, lighter(GREEN_DARK, 0.3))
    flat(cv, rrect(24, 80, 72, 88, 0), darker(GREEN_DARK, 0.2))
    draw_bow(cv, 48, 24, RED)


@sprite("Outfit3", 96, 96)
def outfit3(cv):  # a sporty tracksuit top
    garment(cv, ORANGE)
    line(cv, [(48, 18), (48, 86)], 2.5, darker(ORANGE, 0.45))
    draw(cv, rrect(45, 36, 51, 44, 2), GREY_LIGHT, 1.5)
    for s in (-1, 1):
        line(cv, [(48 + s * 30, 32), (48 + s * 32, 46)], 3, WHITE)
        draw(cv, polygon([(48, 20), (48 + s * 12, 15), (48 + s * 11, 26)]).grow(1), WHITE, 2)
    flat(cv, rrect(24, 80, 72, 88, 0), WHITE)


@sprite("Cap1", 96, 96)
def cap1(cv):  # baseball cap
    draw(cv, ellipse(58, 66, 30, 9), darker(BLUE, 0.2))
    dome = ellipse(44, 58, 30, 28) & halfplane(0, 1, 62)
    draw(cv, dome, BLUE)
    line(cv, [(44, 31), (44, 60)], 2, darker(BLUE, 0.3))
    line(cv, bezier((24, 40), (30, 52), (32, 60)), 2, darker(BLUE, 0.3))
    draw(cv, circle(44, 30, 4), darker(BLUE, 0.3), 2)
    draw(cv, star_polygon(46, 48, 9, 4), GOLD, 2)
    shine(cv, 32, 40, 6, 4, 0.4)


@sprite("Cap2", 96, 96)
def cap2(cv):  # graduation cap
    draw(cv, rrect(26, 44, 70, 70, (4, 4, 14, 14)), NAVY)
    draw(cv, polygon([(48, 18), (90, 36), (48, 54), (6, 36)]).grow(2), lighter(NAVY, 0.1))
    line(cv, [(48, 36), (80, 42), (80, 62)], 2.5, GOLD_DARK)
    draw(cv, rrect(76, 60, 84, 76, 3), GOLD, 2)
    draw(cv, circle(48, 36, 4), GOLD, 2)


@sprite("Cap3", 96, 96)
def cap3(cv):  # knitted beanie with a pompom
    draw(cv, circle(48, 20, 11), CREAM)
    for a in range(0, 360, 45):
        line(cv, [(48, 20), (48 + 7 * math.cos(math.radians(a)), 20 + 7 * math.sin(
            math.radians(a)))], 1.5, GREY, 0.6)
    dome = ellipse(48, 62, 32, 34) & halfplane(0, 1, 64)
    draw(cv, dome, TEAL)
    for dx in (-16, -5, 6, 17):
        line(cv, [(48 + dx, 36 + abs(dx) * 0.4), (48 + dx, 62)], 2, darker(TEAL, 0.2))
    draw(cv, rrect(14, 60, 82, 78, 6), darker(TEAL, 0.15))
    for dx in range(20, 80, 8):
        line(cv, [(dx, 64), (dx, 74)], 2, darker(TEAL, 0.35))


def star_polygon(cx, cy, r_out, r_in, rounding=1.5):
    return polygon(star_points(cx, cy, r_out - rounding, r_in - rounding * 0.5)).grow(rounding)


# ================================================================ props

@sprite("Desk", 192, 128)
def desk(cv):
    for x0 in (22, 158):
        draw(cv, rrect(x0, 40, x0 + 12, 122, 3), GREY_DARK)
    draw(cv, rrect(28, 48, 164, 96, 6), WOOD_DARK)
    flat(cv, rrect(36, 56, 156, 88, 4), darker(WOOD_DARK, 0.2))
    draw(cv, rrect(6, 22, 186, 46, 10), WOOD)
    flat(cv, rrect(12, 26, 180, 32, 3), WOOD_LIGHT)
    for x0 in (22, 158):
        draw(cv, ellipse(x0 + 6, 122, 9, 4), INK_SOFT, 2)
    draw(cv, rrect(130, 14, 152, 24, 2).rotated(-4, 141, 19), CREAM, 2)
    draw(cv, capsule(50, 18, 92, 14, 2.6), MUSTARD, 2)
    flat(cv, polygon([(92, 11.8), (99, 13.6), (92, 16.4)]), INK)


@sprite("Chalkboard", 256, 176)
def chalkboard(cv):
    draw(cv, rrect(6, 6, 250, 158, 12), WOOD)
    flat(cv, rrect(10, 10, 246, 18, 6), WOOD_LIGHT)
    draw(cv, rrect(18, 18, 238, 146, 6), BOARD, 2.5)
    flat(cv, rrect(24, 24, 232, 40, 4), lighter(BOARD, 0.08))
    chalk = hexc("#F3F1E6")
    # A B C  1+2=3
    def chalk_line(pts, w=3.5):
        line(cv, [(px - 4, py) for px, py in pts], w, chalk, 0.9)

    chalk_line([(36, 78), (46, 48), (56, 78)])
    chalk_line([(40, 66), (52, 66)])
    chalk_line([(66, 78), (66, 48)] + bezier((66, 48), (82, 48), (82, 62), (66, 62), n=10) +
               bezier((66, 62), (86, 62), (86, 78), (66, 78), n=10))
    chalk_line(bezier((112, 52), (96, 40), (92, 64), n=10) + bezier((92, 64), (94, 86), (112, 74),
                                                                    n=10))
    chalk_line([(128, 56), (134, 50), (134, 78)])
    chalk_line([(144, 64), (156, 64)], 3)
    chalk_line([(150, 58), (150, 70)], 3)
    chalk_line(bezier((164, 56), (172, 42), (182, 54), n=8) + [(164, 78), (184, 78)])
    chalk_line([(192, 60), (204, 60)], 3)
    chalk_line([(192, 68), (204, 68)], 3)
    chalk_line(bezier((212, 52), (226, 44), (222, 62), n=8) + bezier((222, 62), (230, 76),
                                                                     (212, 78), n=8))
    line(cv, bezier((36, 112), (80, 96), (124, 112), n=20), 2.5, chalk, 0.55)
    line(cv, bezier((36, 126), (70, 118), (104, 126), n=20), 2.5, chalk, 0.55)
    flat(cv, star_polygon(196, 116, 16, 7) - star_polygon(196, 116, 12, 4.5), chalk, 0.75)
    draw(cv, rrect(14, 150, 242, 166, 5), WOOD_DARK)
    draw(cv, rrect(40, 144, 62, 152, 3), WHITE, 2)
    draw(cv, rrect(70, 145, 86, 152, 3), PINK, 2)
    draw(cv, rrect(190, 140, 222, 152, 3), hexc("#6A5A6A"), 2)
    flat(cv, rrect(192, 142, 220, 146, 2), lighter(hexc("#6A5A6A"), 0.3))


@sprite("Door", 128, 224)
def door(cv):
    draw(cv, rrect(6, 6, 122, 222, (10, 10, 0, 0)), WOOD_DARK)
    draw(cv, rrect(16, 16, 112, 222, (6, 6, 0, 0)), WOOD, 2.5)
    draw(cv, rrect(28, 28, 100, 84, 6), SKY, 2.5)
    flat(cv, polygon([(40, 80), (64, 32), (76, 32), (52, 80)]), WHITE, 0.45)
    line(cv, [(64, 28), (64, 84)], 2.5, INK)
    draw(cv, rrect(28, 104, 100, 150, 5), darker(WOOD, 0.1), 2)
    draw(cv, rrect(28, 162, 100, 210, 5), darker(WOOD, 0.1), 2)
    draw(cv, rrect(92, 120, 104, 140, 3), GOLD_DARK, 2)
    draw(cv, circle(98, 130, 6), GOLD, 2.5)
    shine(cv, 96, 128, 2.5, 2, 0.7)
    draw(cv, rrect(44, 90, 84, 100, 2), CREAM, 2)


@sprite("Window", 160, 160)
def window(cv):
    draw(cv, rrect(8, 8, 152, 146, 10), CREAM)
    draw(cv, rrect(18, 18, 142, 136, 4), vgrad(18, hexc("#7CC8EE"), 136, hexc("#CDEEFA")), 2.5)
    flat(cv, ellipse(50, 50, 16, 8) | ellipse(62, 44, 12, 9) | ellipse(72, 52, 14, 7), WHITE, 0.9)
    flat(cv, ellipse(112, 96, 12, 6) | ellipse(120, 90, 9, 7), WHITE, 0.85)
    pane = rrect(18, 18, 142, 136, 4)
    flat(cv, (ellipse(52, 142, 40, 20) | ellipse(118, 146, 44, 24)) & pane, hexc("#8FCB6A"))
    line(cv, [(80, 18), (80, 136)], 5, CREAM)
    line(cv, [(18, 77), (142, 77)], 5, CREAM)
    line(cv, [(80, 18), (80, 136)], 1.6, INK_SOFT)
    line(cv, [(18, 77), (142, 77)], 1.6, INK_SOFT)
    flat(cv, polygon([(26, 70), (48, 26), (58, 26), (36, 70)]), WHITE, 0.4)
    draw(cv, rrect(2, 140, 158, 154, 5), WOOD_LIGHT)


@sprite("Plant", 96, 128)
def plant(cv):
    leaf = GREEN
    for ang, ln in ((-50, 40), (-20, 48), (12, 46), (42, 40), (-80, 30), (70, 32)):
        a = math.radians(ang - 90)
        tx, ty = 48 + ln * math.cos(a), 70 + ln * math.sin(a)
        mx, my = 48 + ln * 0.55 * math.cos(a), 70 + ln * 0.55 * math.sin(a)
        w = 11
        nx, ny = -math.sin(a) * w, math.cos(a) * w
        shape = polygon(bezier((48, 70), (mx + nx, my + ny), (tx, ty), n=10) +
                        bezier((tx, ty), (mx - nx, my - ny), (48, 70), n=10))
        draw(cv, shape, leaf if ang % 20 else darker(leaf, 0.12), 2.5)
        line(cv, [(48, 70), ((48 + tx) / 2, (70 + ty) / 2)], 1.6, GREEN_DARK)
    draw(cv, polygon([(22, 74), (74, 74), (66, 122), (30, 122)]).grow(2), hexc("#D7774A"))
    draw(cv, rrect(16, 68, 80, 82, 4), hexc("#E58C5C"))
    shine(cv, 34, 96, 3, 10, 0.3)


@sprite("Locker", 96, 224)
def locker(cv):
    body = hexc("#4F8FCC")
    draw(cv, rrect(8, 6, 88, 218, 6), body)
    draw(cv, rrect(14, 12, 82, 212, 4), lighter(body, 0.08), 2)
    for k in range(4):
        y = 26 + k * 9
        draw(cv, rrect(30, y, 66, y + 4, 2), darker(body, 0.35), 1.5)
    draw(cv, rrect(62, 100, 72, 132, 3), GREY_LIGHT, 2)
    draw(cv, rrect(22, 70, 52, 84, 2), WHITE, 2)
    line(cv, [(27, 77), (47, 77)], 1.6, GREY)
    for k in range(3):
        y = 172 + k * 9
        draw(cv, rrect(30, y, 66, y + 4, 2), darker(body, 0.35), 1.5)
    flat(cv, rrect(18, 16, 22, 208, 2), WHITE, 0.3)


@sprite("SchoolBag", 96, 96)
def school_bag(cv):
    bag = hexc("#E46A4A")
    line(cv, arc_points(48, 22, 14, 12, 180, 360, 16), 9, INK)
    line(cv, arc_points(48, 22, 14, 12, 180, 360, 16), 4, darker(bag, 0.25))
    draw(cv, rrect(16, 20, 80, 90, (22, 22, 10, 10)), bag)
    draw(cv, rrect(16, 20, 80, 52, (22, 22, 8, 8)), darker(bag, 0.12))
    draw(cv, rrect(26, 58, 70, 84, 6), lighter(bag, 0.15), 2.5)
    line(cv, [(32, 64), (64, 64)], 2, INK_SOFT)
    draw(cv, rrect(44, 46, 52, 58, 2), GOLD, 2)
    draw(cv, circle(64, 76, 5), GOLD, 2)
    flat(cv, star_polygon(64, 76, 4, 2, 0.5), WHITE)


@sprite("PaperBall", 64, 64)
def paper_ball(cv):
    pts = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        rr = 24 + (4 if i % 3 == 0 else (-2 if i % 2 else 1))
        pts.append((32 + rr * math.cos(a), 33 + rr * math.sin(a)))
    ball = polygon(pts).grow(1.5)
    draw(cv, ball, PAPER)
    crease = darker(PAPER, 0.22)
    for p in ([(18, 24), (28, 30), (26, 40)], [(34, 14), (36, 26), (46, 30)],
              [(28, 30), (38, 36), (48, 44)], [(22, 48), (32, 46), (36, 54)],
              [(40, 36), (50, 28)]):
        line(cv, p, 1.6, crease)
    flat(cv, ball - ball.moved(-5, -5), darker(PAPER, 0.12), 0.8)
    line(cv, [(16, 36), (48, 36)], 1.2, hexc("#9FC3E8"), 0.6)


@sprite("Phone", 96, 96)
def phone(cv):
    draw(cv, rrect(28, 8, 68, 88, 9), hexc("#3A3F52"))
    draw(cv, rrect(32, 16, 64, 76, 3), vgrad(16, hexc("#8FD0F0"), 76, hexc("#5EA8E0")), 1.5)
    for k in range(3):
        for j in range(3):
            draw(cv, rrect(36 + j * 9, 22 + k * 10, 42 + j * 9, 28 + k * 10, 2),
                 (GOLD, PINK, GREEN, WHITE, ORANGE, TEAL, PURPLE, CHERRY, CREAM)[k * 3 + j], 1)
    draw(cv, rrect(36, 56, 60, 70, 4), WHITE, 1.2)
    line(cv, [(40, 61), (54, 61)], 1.4, GREY)
    line(cv, [(40, 65), (50, 65)], 1.4, GREY)
    draw(cv, circle(48, 82, 3), GREY_DARK, 1.5)
    flat(cv, rrect(43, 11, 53, 13, 1), GREY)


@sprite("Book", 96, 96)
def book(cv):
    cover = hexc("#3F8FD8")
    draw(cv, polygon([(20, 20), (72, 14), (80, 76), (28, 84)]).grow(2), PAPER)
    draw(cv, polygon([(14, 18), (68, 10), (76, 72), (22, 80)]).grow(3), cover)
    draw(cv, polygon([(14, 18), (22, 17), (30, 79), (22, 80)]).grow(2), darker(cover, 0.25), 2)
    draw(cv, polygon([(34, 24), (62, 20), (65, 40), (37, 44)]).grow(1.5), CREAM, 2)
    line(cv, [(40, 30), (58, 28)], 2, INK_SOFT)
    line(cv, [(41, 36), (54, 34.5)], 2, INK_SOFT)
    draw(cv, star_polygon(54, 60, 8, 3.5), GOLD, 2)
    line(cv, [(77, 74), (81, 76)], 1, INK)
    line(cv, [(60, 80), (62, 92), (66, 86), (70, 90), (68, 78)], 2, INK)
    flat(cv, polygon([(61, 80), (62.5, 89), (66, 84), (69, 87), (67.5, 79)]), RED)


@sprite("Trophy", 128, 128)
def trophy(cv):
    for s in (-1, 1):
        handle = ring(64 + s * 34, 40, 12, 7) & halfplane(-s, 0, -s * (64 + s * 30))
        draw(cv, handle, GOLD_DARK, 2.5)
    cup = polygon([(34, 16), (94, 16)] + bezier((94, 16), (96, 70), (64, 74), n=12)[1:] +
                  bezier((64, 74), (32, 70), (34, 16), n=12)[1:-1])
    draw(cv, cup, GOLD)
    flat(cv, cup - cup.moved(-8, 0), GOLD_DARK, 0.6)
    draw(cv, ellipse(64, 16, 30, 6), lighter(GOLD, 0.3))
    draw(cv, rrect(56, 72, 72, 92, 3), GOLD_DARK)
    draw(cv, rrect(40, 90, 88, 100, 4), GOLD)
    draw(cv, rrect(30, 98, 98, 120, 5), WOOD_DARK)
    draw(cv, rrect(48, 104, 80, 114, 2), GOLD_DARK, 1.5)
    draw(cv, star_polygon(64, 42, 14, 6), WHITE, 2.5)
    shine(cv, 44, 34, 4, 12, 0.5)


@sprite("Confetti", 128, 128)
def confetti(cv):
    bits = [
        ("rect", 22, 24, 30, GOLD), ("rect", 86, 18, -40, CHERRY), ("circle", 58, 30, 0, TEAL),
        ("rect", 104, 56, 20, GREEN), ("squig", 30, 62, 0, PURPLE), ("rect", 62, 70, 65, SKY),
        ("circle", 18, 100, 0, PINK), ("rect", 44, 104, -20, ORANGE), ("squig", 84, 96, 1, GOLD),
        ("circle", 110, 110, 0, CHERRY), ("rect", 96, 82, 80, BLUE), ("star", 60, 46, 0, GOLD),
    ]
    for kind, x, y, a, colour in bits:
        if kind == "rect":
            draw(cv, rrect(x - 9, y - 4.5, x + 9, y + 4.5, 2).rotated(a, x, y), colour, 2)
        elif kind == "circle":
            draw(cv, circle(x, y, 6), colour, 2)
        elif kind == "star":
            draw(cv, star_polygon(x, y, 8, 3.5, 1), colour, 2)
        else:
            pts = [(x - 12 + i * 2, y + 5 * math.sin(i * 0.9 + a)) for i in range(13)]
            line(cv, pts, 7, INK)
            line(cv, pts, 3.5, colour)


# ================================================================ icons

def round_glyph(cv, colour):
    draw(cv, circle(48, 48, 40), colour)
    flat(cv, circle(48, 48, 40) - circle(44, 44, 38), darker(colour, 0.18))
    shine(cv, 30, 26, 10, 6, 0.35)


@sprite("Coin", 96, 96)
def coin(cv):
    draw(cv, circle(48, 50, 40), GOLD_DARK)
    draw(cv, circle(48, 46, 40), GOLD)
    flat(cv, ring(48, 46, 31, 3), GOLD_DARK)
    draw_bell(cv, 48, 46, 1.0, lighter(GOLD, 0.45), GOLD_DARK)
    shine(cv, 30, 28, 8, 5, 0.5)


def draw_bell(cv, x, y, k, colour, dark):
    """The desk bell emblem used on coins and the badge."""
    draw(cv, circle(x, y - 17 * k, 4 * k), colour, 2.5 * k)
    dome = ellipse(x, y + 6 * k, 17 * k, 20 * k) & halfplane(0, 1, y + 6 * k)
    draw(cv, dome, colour, 2.5 * k)
    draw(cv, rrect(x - 22 * k, y + 6 * k, x + 22 * k, y + 13 * k, 3.5 * k), dark, 2.5 * k)
    shine(cv, x - 7 * k, y - 4 * k, 3 * k, 6 * k, 0.6)


@sprite("Diamond", 96, 96)
def diamond(cv):
    top, mid, bot = 18, 38, 86
    outline = polygon([(28, top), (68, top), (88, mid), (48, bot), (8, mid)])
    draw(cv, outline.grow(1.5), hexc("#5FD3F0"))
    facet_light = hexc("#B8F0FF")
    facet_dark = hexc("#2FA6D6")
    flat(cv, polygon([(28, top), (48, top), (38, mid)]), facet_light)
    flat(cv, polygon([(48, top), (68, top), (58, mid)]), facet_light, 0.6)
    flat(cv, polygon([(8, mid), (38, mid), (48, bot)]), facet_light, 0.55)
    flat(cv, polygon([(58, mid), (88, mid), (48, bot)]), facet_dark)
    for p in ([(8, mid), (88, mid)], [(28, top), (38, mid), (48, top), (58, mid), (68, top)],
              [(38, mid), (48, bot), (58, mid)]):
        line(cv, p, 2, INK)
    flat(cv, star_polygon(26, 30, 6, 1.6, 0.5), WHITE, 0.9)


def bust(cv, skin, hair_colour, shirt, style, extras=()):
    draw(cv, rrect(16, 64, 80, 92, (24, 24, 8, 8)), shirt)
    flat(cv, ellipse(48, 66, 12, 6), darker(shirt, 0.2))
    look = Look(skin=skin, hair=hair_colour, style=style, extras=extras)
    look.kid = True
    fr = Frame(True)
    fr.cx, fr.head_y, fr.head_r = 48.0, 42.0, 22.0
    back, front, ties = hair_shapes(look, fr)
    for s in back:
        draw(cv, s, look.hair)
    hy = fr.head_y
    draw(cv, ellipse(48, hy, 22, 23), look.skin)
    for s in (-1, 1):
        flat(cv, ellipse(48 + s * 8.5, hy + 3, 3, 3.8), INK)
        flat(cv, circle(48 + s * 8.5 - 1, hy + 1.5, 1.1), WHITE)
        flat(cv, ellipse(48 + s * 15, hy + 10, 3.8, 2.5), BLUSH, 0.45)
    line(cv, bezier((42.5, hy + 12), (48, hy + 17), (53.5, hy + 12)), 2.4, INK)
    if front:
        draw(cv, union(*front), look.hair)
    if "glasses" in extras:
        for s in (-1, 1):
            flat(cv, ring(48 + s * 8.5, hy + 3, 6, 2.4), INK)
        line(cv, [(45, hy + 2), (51, hy + 2)], 2, INK)


@sprite("Student", 96, 96)
def student_icon(cv):
    bust(cv, 1, "brown", CHERRY, "spiky")


@sprite("Teacher", 96, 96)
def teacher_icon(cv):
    bust(cv, 2, "brown", hexc("#8A6A45"), "side", ("glasses",))
    flat(cv, polygon([(40, 64), (56, 64), (48, 80)]), WHITE)
    draw(cv, polygon([(45.5, 68), (50.5, 68), (52, 82), (48, 87), (44, 82)]), GREEN_DARK, 2)


def heart_shape(cx, cy, s):
    pts = bezier((cx, cy + 30 * s), (cx - 40 * s, cy + 4 * s), (cx - 34 * s, cy - 30 * s),
                 (cx, cy - 16 * s), n=20)
    pts += bezier((cx, cy - 16 * s), (cx + 34 * s, cy - 30 * s), (cx + 40 * s, cy + 4 * s),
                  (cx, cy + 30 * s), n=20)[1:-1]
    return polygon(pts)


@sprite("Heart", 96, 96)
def heart(cv):
    h = heart_shape(48, 50, 1.15).grow(1)
    draw(cv, h, CHERRY)
    flat(cv, h - h.moved(-5, -5), darker(CHERRY, 0.2))
    shine(cv, 30, 32, 7, 5, 0.55)


def thumb(cv, colour):
    """A thumbs-up hand inside a round badge."""
    round_glyph(cv, colour)
    skin = SKIN[1]
    draw(cv, rrect(22, 44, 34, 76, 3), WHITE)
    thumb_s = capsule(40, 45, 50, 20, 7)
    draw(cv, thumb_s | rrect(34, 40, 60, 78, 8), skin)
    for k in range(4):
        draw(cv, rrect(46, 42 + k * 9, 72, 52 + k * 9, 5), skin, 2.5)


@sprite("Like", 96, 96)
def like(cv):
    thumb(cv, GREEN)


@sprite("Dislike", 96, 96)
def dislike(cv):
    tmp = Canvas(96, 96)
    thumb(tmp, hexc("#E2574C"))
    flipped = tmp.flipped_v()
    # keep the badge's highlight on top after flipping
    cv.paste(flipped, 0, 0)
    flat(cv, ellipse(30, 26, 10, 6) & circle(48, 48, 38), WHITE, 0.3)


def face_base(cv, colour=hexc("#FFCC4D")):
    draw(cv, circle(48, 48, 40), colour)
    flat(cv, circle(48, 48, 40) - circle(44, 43, 39), darker(colour, 0.12))
    shine(cv, 30, 24, 9, 5, 0.45)


@sprite("Happy", 96, 96)
def happy(cv):
    face_base(cv)
    for s in (-1, 1):
        line(cv, arc_points(48 + s * 14, 42, 6, 6, 200, 340, 10), 3.5, INK)
        flat(cv, ellipse(48 + s * 24, 56, 6, 4), BLUSH, 0.6)
    mouth = polygon(bezier((30, 56), (48, 86), (66, 56), n=16))
    draw(cv, mouth, hexc("#B33C3C"), 2.5)
    flat(cv, mouth & ellipse(48, 76, 10, 6), hexc("#F07C7C"))


@sprite("Sad", 96, 96)
def sad(cv):
    face_base(cv, hexc("#FFD36A"))
    for s in (-1, 1):
        flat(cv, ellipse(48 + s * 14, 44, 4.5, 6), INK)
        flat(cv, circle(48 + s * 14 - 1.5, 42, 1.6), WHITE)
        line(cv, [(48 + s * 8, 29), (48 + s * 20, 33)], 3, INK)
    line(cv, bezier((34, 70), (48, 58), (62, 70)), 3.5, INK)
    tear = polygon(bezier((66, 50), (58, 66), (66, 68), n=8) + bezier((66, 68), (74, 66),
                                                                      (66, 50), n=8)[1:])
    draw(cv, tear, SKY, 2)


@sprite("Angry", 96, 96)
def angry(cv):
    face_base(cv, hexc("#F2764B"))
    for s in (-1, 1):
        flat(cv, ellipse(48 + s * 14, 48, 4.5, 5.5), INK)
        flat(cv, circle(48 + s * 14 - 1.5, 46, 1.6), WHITE)
        line(cv, [(48 + s * 6, 38), (48 + s * 22, 30)], 4, INK)
    draw(cv, rrect(34, 62, 62, 72, 5), WHITE, 2.5)
    line(cv, [(34, 67), (62, 67)], 1.6, INK)
    for dx in (-6, 0, 6):
        line(cv, [(48 + dx, 63), (48 + dx, 71)], 1.6, INK)
    # cross-popping vein mark
    for a in (45, 135, 225, 315):
        p = [(74, 22), (74 + 7 * math.cos(math.radians(a)), 22 + 7 * math.sin(math.radians(a)))]
        line(cv, p, 5, INK)
    for a in (45, 135, 225, 315):
        p = [(74, 22), (74 + 6 * math.cos(math.radians(a)), 22 + 6 * math.sin(math.radians(a)))]
        line(cv, p, 2.5, RED)


@sprite("Surprised", 96, 96)
def surprised(cv):
    face_base(cv)
    for s in (-1, 1):
        draw(cv, circle(48 + s * 14, 42, 7), WHITE, 2.5)
        flat(cv, circle(48 + s * 14, 43, 3.5), INK)
        line(cv, arc_points(48 + s * 14, 34, 7, 5, 200, 340, 8), 3, INK)
    draw(cv, ellipse(48, 66, 8, 10), hexc("#B33C3C"), 2.5)


@sprite("Thinking", 96, 96)
def thinking(cv):
    face_base(cv)
    for s in (-1, 1):
        flat(cv, ellipse(48 + s * 14, 42, 4.2, 5.5), INK)
        flat(cv, circle(48 + s * 14 + 1.5, 39, 1.5), WHITE)
    line(cv, [(30, 30), (42, 27)], 3, INK)
    line(cv, bezier((54, 26), (62, 20), (68, 28)), 3, INK)
    line(cv, [(40, 64), (58, 60)], 3.5, INK)
    skin = SKIN[1]
    draw(cv, rrect(24, 66, 46, 86, 8), skin)
    draw(cv, capsule(44, 70, 48, 56, 4.5), skin, 2.5)
    for k in range(3):
        draw(cv, rrect(20, 68 + k * 6, 34, 74 + k * 6, 3), skin, 2)


@sprite("Money", 96, 96)
def money(cv):
    note = hexc("#7CC46A")
    for k, (dx, dy, a) in enumerate(((6, 14, -8), (0, 4, 6))):
        shape = rrect(10, 30, 86, 70, 6).rotated(a, 48, 50).moved(dx - 3, dy - 8)
        draw(cv, shape, note if k else darker(note, 0.15))
    flat(cv, rrect(16, 36, 80, 64, 3).rotated(6, 48, 50).moved(-3, -4) -
         rrect(19, 39, 77, 61, 2).rotated(6, 48, 50).moved(-3, -4), darker(note, 0.3))
    draw(cv, circle(45, 46, 11), lighter(note, 0.4), 2)
    line(cv, bezier((49, 41), (41, 37), (42, 45), n=8) + bezier((42, 45), (50, 47), (45, 53),
                                                                 n=8) + [(41, 51)], 2.4, INK)
    line(cv, [(45.5, 36), (44.5, 56)], 2, INK)


@sprite("Clock", 96, 96)
def clock(cv):
    for s in (-1, 1):
        draw(cv, circle(48 + s * 26, 20, 10) & halfplane(0, 1, 24), GOLD)
        line(cv, [(48 + s * 22, 86), (48 + s * 30, 92)], 5, INK)
    draw(cv, circle(48, 52, 36), RED)
    draw(cv, circle(48, 52, 28), CREAM, 2.5)
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 22 if k % 3 else 19
        line(cv, [(48 + r0 * math.cos(a), 52 + r0 * math.sin(a)),
                  (48 + 25 * math.cos(a), 52 + 25 * math.sin(a))], 2 if k % 3 else 3, INK)
    line(cv, [(48, 52), (38, 42)], 4, INK)
    line(cv, [(48, 52), (62, 38)], 3, INK)
    draw(cv, circle(48, 52, 3.5), GOLD, 1.5)
    shine(cv, 30, 30, 6, 4, 0.45)


def badge_glyph(cv, colour, glyph):
    round_glyph(cv, colour)
    line(cv, glyph, 15, INK)
    line(cv, glyph, 9, WHITE)


@sprite("Check", 96, 96)
def check(cv):
    badge_glyph(cv, GREEN, [(27, 50), (42, 64), (69, 34)])


@sprite("Cross", 96, 96)
def cross(cv):
    round_glyph(cv, hexc("#E2574C"))
    for p in ([(32, 32), (64, 64)], [(64, 32), (32, 64)]):
        line(cv, p, 15, INK)
    for p in ([(32, 32), (64, 64)], [(64, 32), (32, 64)]):
        line(cv, p, 9, WHITE)


@sprite("HandDown", 96, 96)
def hand_down(cv):
    """The tutorial hand pressing: the finger bent down onto the screen, tip at about (42, 20)."""
    skin = SKIN[1]
    draw(cv, rrect(36, 80, 72, 94, 3), WHITE)
    palm = rrect(30, 46, 74, 86, (10, 14, 12, 14))
    finger = capsule(42, 24, 42, 52, 8)
    draw(cv, palm | finger, skin)
    for k in range(3):
        draw(cv, rrect(50, 46 + k * 10, 78, 58 + k * 10, 6), skin, 2.5)
    draw(cv, capsule(26, 68, 40, 58, 7), skin, 2.5)
    line(cv, [(37, 32), (47, 32)], 1.5, darker(skin, 0.25))
    for x0, x1 in ((22, 30), (54, 62)):
        line(cv, [(x0, 14), (x1, 10)], 2.5, INK_SOFT)


@sprite("Application", 192, 256)
def application(cv):
    """An application form on a clipboard: photo box, name lines and a signature squiggle."""
    draw(cv, rrect(8, 10, 184, 250, 12), WOOD)
    draw(cv, rrect(20, 28, 172, 240, 6), CREAM)
    draw(cv, rrect(66, 4, 126, 26, 6), hexc("#B8B8C8"))
    draw(cv, rrect(32, 44, 82, 104, 4), hexc("#CFE3F2"), 2.5)
    flat(cv, circle(57, 66, 11), hexc("#8FB5D1"))
    flat(cv, rrect(41, 82, 73, 104, 10), hexc("#8FB5D1"))
    for k in range(3):
        line(cv, [(94, 54 + k * 18), (160, 54 + k * 18)], 4, INK_SOFT, 0.6)
    for k in range(5):
        line(cv, [(34, 124 + k * 18), (158 - (k % 2) * 24, 124 + k * 18)], 4, INK_SOFT, 0.45)
    line(cv, bezier((40, 222), (60, 200), (76, 236), (100, 212)), 3, INK)


def stamp(cv, colour, glyph):
    ring_ = ring(64, 64, 52, 9)
    flat(cv, circle(64, 64, 56), WHITE, 0.35)
    draw(cv, ring_, colour, 2.5)
    line(cv, glyph, 16, colour)


@sprite("StampAdmit", 128, 128)
def stamp_admit(cv):
    stamp(cv, GREEN_DARK, [(38, 66), (56, 84), (90, 44)])


@sprite("StampReject", 128, 128)
def stamp_reject(cv):
    stamp(cv, RED, [(42, 42), (86, 86)])
    line(cv, [(86, 42), (42, 86)], 16, RED)


@sprite("Warning", 96, 96)
def warning(cv):
    tri = polygon([(48, 14), (84, 78), (12, 78)]).grow(6)
    draw(cv, tri, GOLD)
    flat(cv, polygon([(48, 26), (74, 72), (22, 72)]).grow(2), lighter(GOLD, 0.25))
    draw(cv, polygon([(44, 34), (52, 34), (50, 58), (46, 58)]).grow(1.5), INK, 0)
    flat(cv, circle(48, 68, 4.5), INK)


@sprite("Star", 96, 96)
def star(cv):
    s = star_polygon(48, 51, 42, 19, 4)
    draw(cv, s, GOLD)
    flat(cv, s - s.moved(-4, -5), GOLD_DARK, 0.7)
    shine(cv, 38, 36, 5, 8, 0.55)


def speaker(cv):
    body = polygon([(14, 38), (28, 38), (48, 20), (48, 76), (28, 58), (14, 58)]).grow(3)
    draw(cv, body, GREY_LIGHT)
    flat(cv, rrect(14, 38, 26, 58, 1), lighter(GREY, 0.2))


@sprite("Sound", 96, 96)
def sound(cv):
    speaker(cv)
    for r in (15, 28):
        line(cv, arc_points(50, 48, r, r, -48, 48, 14), 10, INK)
        line(cv, arc_points(50, 48, r, r, -48, 48, 14), 4.5, WHITE)


@sprite("SoundOff", 96, 96)
def sound_off(cv):
    speaker(cv)
    for p in ([(60, 36), (82, 60)], [(82, 36), (60, 60)]):
        line(cv, p, 10, INK)
    for p in ([(60, 36), (82, 60)], [(82, 36), (60, 60)]):
        line(cv, p, 4.5, CHERRY)


def handset(cv):
    draw(cv, rrect(32, 14, 64, 82, 7), hexc("#3A3F52"))
    draw(cv, rrect(36, 22, 60, 70, 2), SKY, 1.5)
    draw(cv, circle(48, 76, 2.5), GREY, 1)


@sprite("Vibrate", 96, 96)
def vibrate(cv):
    handset(cv)
    for s in (-1, 1):
        for k, h in ((0, 12), (1, 7)):
            x = 48 + s * (24 + k * 8)
            p = [(x, 48 - h), (x - s * 3, 48 - h / 2), (x + s * 3, 48 + h / 2), (x, 48 + h)]
            line(cv, p, 5, INK)
            line(cv, p, 2, ORANGE)


@sprite("VibrateOff", 96, 96)
def vibrate_off(cv):
    handset(cv)
    line(cv, [(20, 20), (76, 76)], 10, INK)
    line(cv, [(20, 20), (76, 76)], 4.5, CHERRY)


@sprite("Settings", 96, 96)
def settings(cv):
    teeth = [rrect(42, 8, 54, 26, 3).rotated(k * 45, 48, 48) for k in range(8)]
    gear = union(circle(48, 48, 30), *teeth) - circle(48, 48, 11)
    draw(cv, gear, GREY)
    flat(cv, ring(48, 48, 20, 3), darker(GREY, 0.2))
    shine(cv, 36, 32, 6, 4, 0.4)


@sprite("Next", 96, 96)
def next_icon(cv):
    round_glyph(cv, BLUE)
    arrow = polygon([(28, 40), (50, 40), (50, 26), (72, 48), (50, 70), (50, 56), (28, 56)])
    draw(cv, arrow.grow(2), WHITE)


@sprite("Retry", 96, 96)
def retry(cv):
    round_glyph(cv, ORANGE)
    end = 215.0
    pts = arc_points(48, 50, 21, 21, -40, end, 28)
    a = math.radians(end)
    ex, ey = 48 + 21 * math.cos(a), 50 + 21 * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # direction of travel at the end
    nx, ny = math.cos(a), math.sin(a)
    tip = polygon([(ex + tx * 14, ey + ty * 14), (ex + nx * 11, ey + ny * 11),
                   (ex - nx * 11, ey - ny * 11)]).grow(1.5)
    line(cv, pts, 14, INK)
    draw(cv, tip, WHITE, 3)
    line(cv, pts, 8, WHITE)


@sprite("Camera", 96, 96)
def camera(cv):
    draw(cv, rrect(30, 20, 54, 32, 4), GREY_DARK)
    draw(cv, rrect(10, 28, 86, 80, 10), hexc("#4A4E5E"))
    flat(cv, rrect(14, 30, 82, 40, 6), lighter(hexc("#4A4E5E"), 0.15))
    draw(cv, circle(50, 54, 20), GREY_LIGHT)
    draw(cv, circle(50, 54, 13), hexc("#2F4F7A"), 2.5)
    shine(cv, 45, 49, 4, 3, 0.7)
    draw(cv, circle(74, 38, 4), CHERRY, 2)


@sprite("Hand", 96, 96)
def hand(cv):
    """A tutorial hand pointing up; the fingertip is at about (42, 6)."""
    skin = SKIN[1]
    draw(cv, rrect(36, 78, 72, 94, 3), WHITE)
    palm = rrect(30, 44, 74, 84, (10, 14, 12, 14))
    finger = capsule(42, 14, 42, 52, 8)
    draw(cv, palm | finger, skin)
    for k in range(3):
        draw(cv, rrect(50, 44 + k * 10, 78, 56 + k * 10, 6), skin, 2.5)
    draw(cv, capsule(26, 66, 40, 56, 7), skin, 2.5)
    line(cv, [(37, 22), (47, 22)], 1.5, darker(skin, 0.25))
    flat(cv, ellipse(42, 13, 4, 3), WHITE, 0.45)


def sign(cv, draw_symbol):
    draw(cv, rrect(43, 56, 53, 94, 3), WOOD)
    draw(cv, rrect(6, 6, 90, 64, 8), CREAM)
    flat(cv, rrect(11, 11, 85, 59, 5) - rrect(13, 13, 83, 57, 4), darker(CREAM, 0.15))
    draw_symbol(cv)


@sprite("SignFood", 96, 96)
def sign_food(cv):
    def sym(cv):  # a slice of pizza
        slice_ = polygon([(26, 18), (70, 18), (48, 58)]).grow(2)
        draw(cv, slice_, GOLD)
        draw(cv, rrect(24, 14, 72, 22, 4), hexc("#D9963F"), 2.5)
        for px, py in ((40, 28), (56, 28), (48, 42)):
            draw(cv, circle(px, py, 4), RED, 2)
    sign(cv, sym)


@sprite("SignBooks", 96, 96)
def sign_books(cv):
    def sym(cv):
        for k, (c, dx) in enumerate(((BLUE, 0), (GREEN, 4), (CHERRY, -3))):
            y = 46 - k * 12
            draw(cv, rrect(28 + dx, y, 68 + dx, y + 10, 2), c, 2.5)
            flat(cv, rrect(60 + dx, y + 2, 66 + dx, y + 8, 1), PAPER)
    sign(cv, sym)


@sprite("SignSports", 96, 96)
def sign_sports(cv):
    def sym(cv):
        draw(cv, circle(48, 36, 20), ORANGE)
        line(cv, [(28, 36), (68, 36)], 2.2, INK)
        line(cv, [(48, 16), (48, 56)], 2.2, INK)
        ball = circle(48, 36, 19)
        flat(cv, stroke(arc_points(26, 36, 12, 17, -80, 80, 10), 2.2) & ball, INK)
        flat(cv, stroke(arc_points(70, 36, 12, 17, 100, 260, 10), 2.2) & ball, INK)
    sign(cv, sym)


@sprite("SignMusic", 96, 96)
def sign_music(cv):
    def sym(cv):
        line(cv, [(40, 46), (40, 18), (62, 14), (62, 42)], 4, INK)
        line(cv, [(40, 22), (62, 18)], 6, INK)
        draw(cv, ellipse(35, 47, 7, 5.5).rotated(-20, 35, 47), PURPLE, 2.5)
        draw(cv, ellipse(57, 43, 7, 5.5).rotated(-20, 57, 43), PURPLE, 2.5)
    sign(cv, sym)


@sprite("SignComputer", 96, 96)
def sign_computer(cv):
    def sym(cv):
        draw(cv, rrect(42, 46, 54, 54, 1), GREY)
        draw(cv, rrect(34, 52, 62, 57, 2), GREY)
        draw(cv, rrect(24, 14, 72, 48, 4), GREY_DARK)
        flat(cv, rrect(28, 18, 68, 43, 2), SKY)
        line(cv, [(34, 25), (50, 25)], 2, WHITE)
        line(cv, [(34, 31), (58, 31)], 2, WHITE)
        line(cv, [(34, 37), (46, 37)], 2, WHITE)
    sign(cv, sym)


@sprite("SignTrip", 96, 96)
def sign_trip(cv):
    def sym(cv):  # the school bus
        draw(cv, rrect(18, 18, 78, 50, (6, 10, 4, 4)), GOLD)
        for k in range(3):
            draw(cv, rrect(23 + k * 15, 23, 34 + k * 15, 33, 2), SKY, 2)
        draw(cv, rrect(68, 23, 75, 40, 2), SKY, 2)
        flat(cv, rrect(18, 38, 78, 41, 0), INK)
        for wx in (32, 64):
            draw(cv, circle(wx, 51, 6), GREY_DARK, 2.5)
            flat(cv, circle(wx, 51, 2), GREY_LIGHT)
    sign(cv, sym)


# ================================================================ HUD

@sprite("Panel", 128, 128)
def panel(cv):
    """White panel; 9-slice with 32 px insets."""
    cv.draw(rrect(2, 2, 126, 126, 26), hexc("#E6D8C3"))
    cv.draw(rrect(8, 8, 120, 120, 20), WHITE)


@sprite("PanelDark", 128, 128)
def panel_dark(cv):
    """Dark translucent panel; 9-slice with 32 px insets."""
    cv.draw(rrect(2, 2, 126, 126, 26), hexc("#6A5560", 0.95))
    cv.draw(rrect(7, 7, 121, 121, 21), hexc("#34262F", 0.9))


def button(cv, colour):
    """Raised button: 9-slice with 32 px left/right insets; the height stays."""
    draw(cv, rrect(3, 3, 189, 77, 30), darker(colour, 0.3))
    flat(cv, rrect(3, 3, 189, 69, 30), colour)
    flat(cv, rrect(16, 9, 176, 26, 9), WHITE, 0.28)


@sprite("Button", 192, 80)
def button_green(cv):
    button(cv, hexc("#5DBB4A"))


@sprite("ButtonRed", 192, 80)
def button_red(cv):
    button(cv, hexc("#E2574C"))


@sprite("ButtonBlue", 192, 80)
def button_blue(cv):
    button(cv, hexc("#4A8FDB"))


@sprite("ButtonGrey", 192, 80)
def button_grey(cv):
    button(cv, hexc("#A9ADB5"))


def toggle(cv, colour, on):
    """Settings switch: a track with the knob at the right (on) or the left (off)."""
    draw(cv, rrect(4, 10, 188, 86, 38), darker(colour, 0.25))
    flat(cv, rrect(4, 10, 188, 80, 38), colour)
    x = 150 if on else 42
    draw(cv, circle(x, 46, 30), WHITE)
    shine(cv, x - 9, 36, 8, 5, 0.5)


@sprite("ToggleOn", 192, 96)
def toggle_on(cv):
    toggle(cv, hexc("#5DBB4A"), True)


@sprite("ToggleOff", 192, 96)
def toggle_off(cv):
    toggle(cv, hexc("#A9ADB5"), False)


@sprite("BarBack", 160, 40)
def bar_back(cv):
    """Bar trough; BarFill goes 4 px inside it."""
    draw(cv, rrect(3, 3, 157, 37, 17), hexc("#4A3942"))
    flat(cv, rrect(7, 6, 153, 12, 4), INK, 0.5)


@sprite("BarFill", 152, 32)
def bar_fill(cv):
    colour = hexc("#6CCB4F")
    flat(cv, rrect(0, 0, 152, 32, 16), colour)
    flat(cv, rrect(0, 20, 152, 32, (0, 0, 16, 16)) & rrect(0, 0, 152, 32, 16), darker(colour, 0.15))
    flat(cv, rrect(10, 5, 142, 11, 3), WHITE, 0.4)


@sprite("SpeechBubble", 256, 176)
def speech_bubble(cv):
    """White bubble, tail at the bottom left: 9-slice with insets 72 left, 48 top/right and
    64 bottom (the tail stays in the bottom-left corner)."""
    body = rrect(6, 6, 250, 136, 40)
    tail = polygon([(36, 124), (70, 124), (26, 168)]).grow(2)
    draw(cv, body | tail, WHITE, 4)


@sprite("CaptionBand", 256, 96)
def caption_band(cv):
    """A full-width caption strip; every column is the same, so it stretches sideways."""
    cv.fill_rect(0, 8, 256, 88, hexc("#2B1F27", 0.86))
    cv.fill_rect(0, 8, 256, 13, MUSTARD)
    cv.fill_rect(0, 83, 256, 88, MUSTARD)
    cv.fill_rect(0, 13, 256, 15, hexc("#2B1F27", 0.5))


@sprite("Frame", 256, 240)
def frame(cv):
    """An old TV set; the screen (see-through) is x 26..230, y 40..182."""
    for s in (-1, 1):
        line(cv, [(128, 28), (128 + s * 44, 4)], 6, INK)
        line(cv, [(128, 28), (128 + s * 44, 4)], 2.5, GREY)
        draw(cv, circle(128 + s * 44, 4, 3), GREY, 2)
    for x0 in (34, 206):
        draw(cv, rrect(x0, 220, x0 + 16, 236, 3), WOOD_DARK)
    draw(cv, rrect(4, 24, 252, 226, 26), WOOD)
    flat(cv, rrect(10, 30, 246, 40, 8), WOOD_LIGHT, 0.6)
    draw(cv, rrect(18, 34, 238, 188, 22), INK_SOFT, 2.5)
    cv.erase(rrect(26, 40, 230, 182, 18))
    for k in range(5):
        line(cv, [(30 + k * 10, 200), (30 + k * 10, 214)], 3, WOOD_DARK)
    for kx, c in ((186, GOLD), (218, CREAM)):
        draw(cv, circle(kx, 207, 9), c, 2.5)
        line(cv, [(kx, 201), (kx, 207)], 2.5, INK)
    draw(cv, circle(156, 207, 4), CHERRY, 2)


@sprite("MeterBack", 256, 144)
def meter_back(cv):
    """Half-dial of the reward meter, centre (128, 132), radius 120: red at the ends, green in
    the middle. MeterNeedle's pivot goes on the centre."""
    cx, cy = 128.0, 132.0
    zones = [(15, RED), (20, ORANGE), (25, GOLD), (60, GREEN), (25, GOLD), (20, ORANGE),
             (15, RED)]

    def zone_colour(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx))  # 180 at the left end, 0 at the right
        t = 180.0 - max(0.0, min(180.0, a))
        acc = 0.0
        for width, c in zones:
            acc += width
            if t <= acc:
                return c
        return zones[-1][1]

    half = (circle(cx, cy, 120) & halfplane(0, 1, cy)) | rrect(6, cy - 4, 250, cy + 8, 4)
    draw(cv, half, CREAM, 4)
    band = (ring(cx, cy, 98, 40) & halfplane(0, 1, cy))
    cv.draw(band, zone_colour)
    acc = 0.0
    for width, _ in zones[:-1]:
        acc += width
        a = math.radians(180 - acc)
        line(cv, [(cx + 78 * math.cos(a), cy - 78 * math.sin(a)),
                  (cx + 118 * math.cos(a), cy - 118 * math.sin(a))], 2, INK)
    line(cv, arc_points(cx, cy, 78, 78, 180, 360, 40), 2.5, INK)
    for k in range(0, 19):
        a = math.radians(180 - k * 10)
        r0 = 64 if k % 3 == 0 else 70
        line(cv, [(cx + r0 * math.cos(a), cy - r0 * math.sin(a)),
                  (cx + 74 * math.cos(a), cy - 74 * math.sin(a))], 2.5 if k % 3 == 0 else 1.6,
             INK_SOFT)
    draw(cv, star_polygon(cx, cy - 40, 12, 5), GOLD, 2.5)


@sprite("MeterNeedle", 32, 256)
def meter_needle(cv):
    """Points straight up; rotate it about the image centre (16, 128), its pivot."""
    needle = polygon([(16, 20), (22, 128), (16, 146), (10, 128)])
    draw(cv, needle, CHERRY, 2.5)
    draw(cv, circle(16, 128, 11), INK_SOFT, 2.5)
    flat(cv, circle(16, 128, 4), GREY_LIGHT)


def leader_row(cv, fill, border):
    """Leaderboard row; 9-slice with 32 px insets sideways."""
    draw(cv, rrect(3, 3, 253, 77, 22), fill, 3, border)
    flat(cv, rrect(10, 60, 246, 72, (0, 0, 14, 14)) & rrect(3, 3, 253, 73, 22), darker(fill, 0.06))


@sprite("LeaderRow", 256, 80)
def leader_row_plain(cv):
    leader_row(cv, CREAM, hexc("#D9C6A5"))


@sprite("LeaderRowHighlight", 256, 80)
def leader_row_highlight(cv):
    leader_row(cv, hexc("#FFE08A"), GOLD_DARK)


@sprite("Badge", 96, 96)
def badge(cv):
    for s in (-1, 1):
        tail = polygon([(48 + s * 4, 50), (48 + s * 20, 52), (48 + s * 26, 92), (48 + s * 16, 84),
                        (48 + s * 8, 90)])
        draw(cv, tail, CHERRY if s < 0 else darker(CHERRY, 0.15), 2.5)
    scallop = union(circle(48, 42, 30), *[circle(48 + 31 * math.cos(math.radians(a)),
                                                 42 + 31 * math.sin(math.radians(a)), 6)
                                          for a in range(0, 360, 30)])
    draw(cv, scallop, GOLD)
    draw(cv, circle(48, 42, 22), lighter(GOLD, 0.35), 2.5)
    draw(cv, star_polygon(48, 43, 15, 6.5), GOLD_DARK, 2.5)


@sprite("Ribbon", 256, 80)
def ribbon(cv):
    """A title banner; the middle stretches sideways (9-slice, 64 px insets)."""
    for s in (-1, 1):
        x_out, x_in = 128 + s * 124, 128 + s * 92
        tail = polygon([(x_in, 24), (x_out, 24), (x_out - s * 16, 48), (x_out, 72), (x_in, 72)])
        draw(cv, tail, darker(CHERRY, 0.25))
        draw(cv, polygon([(128 + s * 104, 56), (128 + s * 92, 72), (128 + s * 104, 72)]),
             darker(CHERRY, 0.5), 2)
    draw(cv, rrect(24, 8, 232, 58, 6), CHERRY)
    flat(cv, rrect(28, 12, 228, 20, 3), WHITE, 0.25)
    line(cv, [(34, 50), (222, 50)], 2, darker(CHERRY, 0.25))


@sprite("Dot", 64, 64)
def dot(cv):
    draw(cv, circle(32, 32, 22), GREY_LIGHT, 6, INK_SOFT)


@sprite("DotFilled", 64, 64)
def dot_filled(cv):
    draw(cv, circle(32, 32, 22), ORANGE, 6)
    shine(cv, 25, 24, 7, 5, 0.6)


# ================================================================ backgrounds

def wood_floor(cv, y0, y1, base=hexc("#C99466")):
    cv.fill_rect(0, y0, cv.w, y1, base)
    plank = 44
    for k, y in enumerate(range(y0, y1, plank)):
        flat(cv, rrect(-4, y, cv.w + 4, y + 3, 0), darker(base, 0.22))
        off = (k * 173) % 240
        for x in range(off - 240, cv.w, 240):
            flat(cv, rrect(x, y, x + 3, y + plank, 0), darker(base, 0.18))
        flat(cv, rrect(-4, y + 6, cv.w + 4, y + 10, 0), lighter(base, 0.12))


def wall(cv, y1, top, bottom):
    cv.draw(rrect(0, 0, cv.w, y1, 0), vgrad(0, top, y1, bottom))


@sprite("Classroom", 540, 960)
def classroom(cv):
    wall(cv, 620, hexc("#FBE7B8"), hexc("#F4D79A"))
    cv.fill_rect(0, 520, 540, 620, hexc("#E3B36E"))
    cv.fill_rect(0, 520, 540, 528, hexc("#C8914F"))
    for x in range(0, 540, 36):
        cv.fill_rect(x, 528, x + 3, 620, hexc("#D5A25E"))
    wood_floor(cv, 620, 960)
    cv.fill_rect(0, 612, 540, 628, hexc("#8A5532"))
    # chalkboard
    draw(cv, rrect(50, 150, 490, 410, 14), WOOD, 4)
    draw(cv, rrect(66, 166, 474, 394, 6), BOARD, 3)
    chalk = hexc("#F3F1E6")
    line(cv, [(100, 250), (118, 200), (136, 250)], 5, chalk, 0.85)
    line(cv, [(107, 232), (129, 232)], 5, chalk, 0.85)
    line(cv, [(158, 250), (158, 200)] + bezier((158, 200), (186, 200), (186, 224), (158, 224),
                                               n=10) +
         bezier((158, 224), (192, 224), (192, 250), (158, 250), n=10), 5, chalk, 0.85)
    line(cv, bezier((246, 208), (218, 188), (210, 226), n=12) + bezier((210, 226), (214, 262),
                                                                       (246, 242), n=12), 5,
         chalk, 0.85)
    line(cv, bezier((100, 300), (240, 276), (380, 300), n=30), 4, chalk, 0.5)
    line(cv, bezier((100, 340), (200, 322), (300, 340), n=30), 4, chalk, 0.5)
    flat(cv, star_polygon(396, 228, 30, 13) - star_polygon(396, 228, 23, 9), chalk, 0.75)
    draw(cv, rrect(60, 404, 480, 420, 5), WOOD_DARK, 3)
    draw(cv, rrect(300, 396, 340, 406, 3), WHITE, 2)
    # clock above
    draw(cv, circle(270, 82, 38), RED, 4)
    draw(cv, circle(270, 82, 30), CREAM, 3)
    line(cv, [(270, 82), (270, 62)], 4, INK)
    line(cv, [(270, 82), (284, 90)], 4, INK)
    # alphabet bunting
    pts = bezier((0, 30), (130, 70), (270, 30), n=20) + bezier((270, 30), (410, 70), (540, 30),
                                                               n=20)[1:]
    line(cv, pts, 3, INK_SOFT)
    for k, x in enumerate(range(20, 540, 56)):
        if abs(x - 270) < 50:
            continue
        y = 30 + 40 * 0.5 * (1 - ((x % 270) / 135.0 - 1) ** 2)
        c = (GOLD, CHERRY, TEAL, GREEN, PURPLE, ORANGE)[k % 6]
        draw(cv, polygon([(x - 13, y), (x + 13, y), (x, y + 26)]).grow(2), c, 2.5)
    # posters
    draw(cv, rrect(30, 440, 120, 506, 4).rotated(-3, 75, 473), CREAM, 3)
    draw(cv, circle(60, 470, 14), SKY, 2.5)
    draw(cv, circle(60, 470, 6), GREEN, 2)
    line(cv, [(82, 460), (110, 458)], 3, INK_SOFT)
    line(cv, [(82, 472), (106, 471)], 3, INK_SOFT)
    draw(cv, rrect(420, 436, 510, 506, 4).rotated(4, 465, 471), hexc("#DDF1E6"), 3)
    draw(cv, star_polygon(465, 471, 22, 10), GOLD, 3)


@sprite("Office", 540, 960)
def office(cv):
    wall(cv, 640, hexc("#D9ECE4"), hexc("#BFDDD2"))
    for x in range(0, 540, 60):
        cv.fill_rect(x, 0, x + 30, 640, hexc("#FFFFFF", 0.12))
    cv.fill_rect(0, 600, 540, 640, hexc("#8A5532"))
    cv.fill_rect(0, 600, 540, 606, hexc("#6B3F24"))
    cv.fill_rect(0, 640, 540, 960, hexc("#9C3D4E"))
    for y in range(660, 960, 40):
        for x in range((y // 40 % 2) * 30, 540, 60):
            flat(cv, rrect(x, y, x + 8, y + 8, 4), hexc("#B8566A"))
    # window with blinds
    draw(cv, rrect(40, 130, 250, 400, 8), CREAM, 4)
    cv.draw(rrect(54, 144, 236, 386, 3), vgrad(144, hexc("#7CC8EE"), 386, hexc("#D8F1FA")))
    flat(cv, ellipse(110, 200, 30, 14) | ellipse(132, 190, 22, 16), WHITE, 0.9)
    for y in range(150, 300, 14):
        draw(cv, rrect(50, y, 240, y + 8, 3), hexc("#F6EEDC"), 2)
    line(cv, [(232, 146), (232, 330)], 2, INK_SOFT)
    draw(cv, circle(232, 334, 5), GOLD, 2)
    flat(cv, polygon([(70, 380), (120, 300), (140, 300), (90, 380)]), WHITE, 0.3)
    # bookshelf
    draw(cv, rrect(310, 160, 500, 600, 6), WOOD_DARK, 4)
    for y in (240, 330, 420, 510):
        draw(cv, rrect(320, y, 490, y + 10, 2), WOOD, 2.5)
    colours = [CHERRY, BLUE, GOLD, GREEN, PURPLE, ORANGE, TEAL, PINK]
    for row, y in enumerate((240, 330, 420, 510)):
        x = 326
        k = row
        while x < 470:
            w = 14 + (k * 7) % 10
            h = 52 + (k * 13) % 22
            if (k + row) % 5 == 3:
                draw(cv, rrect(x, y - h, x + w, y, 2).rotated(12, x + w, y), colours[k % 8], 2.5)
                x += w + 14
            else:
                draw(cv, rrect(x, y - h, x + w, y, 2), colours[k % 8], 2.5)
                flat(cv, rrect(x + 3, y - h + 8, x + w - 3, y - h + 12, 1), WHITE, 0.5)
                x += w + 3
            k += 1
    draw_bell(cv, 405, 570, 1.3, GOLD, GOLD_DARK)
    # certificate and clock
    draw(cv, rrect(70, 440, 220, 550, 6), WOOD, 4)
    draw(cv, rrect(82, 452, 208, 538, 2), PAPER, 2)
    line(cv, [(100, 475), (190, 475)], 4, INK_SOFT)
    line(cv, [(110, 495), (180, 495)], 3, GREY)
    draw(cv, star_polygon(145, 519, 12, 5), GOLD, 2.5)
    draw(cv, circle(405, 90, 36), WOOD, 4)
    draw(cv, circle(405, 90, 28), CREAM, 3)
    line(cv, [(405, 90), (405, 70)], 4, INK)
    line(cv, [(405, 90), (420, 96)], 4, INK)


@sprite("Corridor", 540, 960)
def corridor(cv):
    wall(cv, 640, hexc("#F3E2C4"), hexc("#EBD2A8"))
    cv.fill_rect(0, 0, 540, 40, hexc("#E2C99E"))
    cv.fill_rect(0, 40, 540, 46, hexc("#C9A777"))
    # floor tiles
    a, b = hexc("#E9E1D2"), hexc("#C9D6DF")
    for row, y in enumerate(range(640, 960, 64)):
        for col, x in enumerate(range(0, 540, 64)):
            cv.fill_rect(x, y, x + 64, y + 64, a if (row + col) % 2 == 0 else b)
    cv.fill_rect(0, 630, 540, 646, hexc("#7D8FA0"))
    # noticeboard
    draw(cv, rrect(60, 110, 300, 270, 6), WOOD, 4)
    flat(cv, rrect(72, 122, 288, 258, 3), hexc("#D7A56B"))
    for x, y, w, h, c, a in ((86, 134, 70, 56, CREAM, -4), (170, 130, 56, 70, hexc("#CFE8F7"), 3),
                             (236, 144, 42, 48, hexc("#FBE0E6"), -2),
                             (96, 204, 80, 44, hexc("#E4F4D6"), 2),
                             (196, 210, 70, 40, CREAM, -3)):
        draw(cv, rrect(x, y, x + w, y + h, 2).rotated(a, x + w / 2, y + h / 2), c, 2.5)
        draw(cv, circle(x + w / 2, y + 6, 4), CHERRY, 2)
        line(cv, [(x + 10, y + h / 2 + 2), (x + w - 10, y + h / 2)], 2.5, GREY)
    # a classroom door
    draw(cv, rrect(360, 250, 490, 636, (10, 10, 0, 0)), WOOD_DARK, 4)
    draw(cv, rrect(372, 262, 478, 636, (6, 6, 0, 0)), WOOD, 3)
    draw(cv, rrect(388, 280, 462, 360, 6), SKY, 3)
    draw(cv, circle(462, 460, 8), GOLD, 3)
    draw(cv, rrect(380, 206, 470, 240, 6), CREAM, 3)
    line(cv, [(396, 223), (454, 223)], 4, INK_SOFT)
    # lockers
    colours = [hexc("#4F8FCC"), hexc("#E46A4A"), hexc("#4F8FCC"), hexc("#F2B138")]
    for k in range(4):
        x = 24 + k * 78
        c = colours[k]
        draw(cv, rrect(x, 330, x + 72, 630, 4), c, 3.5)
        for j in range(3):
            draw(cv, rrect(x + 18, 348 + j * 10, x + 54, 352 + j * 10, 2), darker(c, 0.35), 1.5)
        draw(cv, rrect(x + 52, 460, x + 60, 488, 3), GREY_LIGHT, 2)
        draw(cv, rrect(x + 12, 400, x + 42, 414, 2), WHITE, 2)
    draw(cv, rrect(18, 322, 342, 334, 3), GREY_DARK, 3)


# ================================================================ main

# ---------------------------------------------------------------- the principal's wardrobe
# Layers on the 128x256 character canvas that stack on one principal model: a body in one of
# three outfits (no hair), then one hair style or one cap on top. Hair and cap layers hold
# only their own shapes, so any combination lines up.

WARDROBE_OUTFITS = {
    "Boy": [PRINCIPAL_BOY,
            dict(PRINCIPAL_BOY, top=GREEN_DARK, top_kind="sweater", under=WHITE,
                 bottom=hexc("#6B5A48"), extras=("belt",)),
            dict(PRINCIPAL_BOY, top=ORANGE, top_kind="tracksuit", bottom=hexc("#3E4A6E"),
                 extras=(), shoes=WHITE)],
    "Girl": [PRINCIPAL_GIRL,
             dict(PRINCIPAL_GIRL, top=TEAL, top_kind="cardigan", under=WHITE,
                  bottom=NAVY, extras=("earrings", "necklace")),
             dict(PRINCIPAL_GIRL, top=ORANGE, top_kind="tracksuit", bottom=hexc("#3E4A6E"),
                  bottom_kind="trousers", legwear=None, extras=("earrings",), shoes=WHITE)],
}
WARDROBE_HAIR = {
    "Boy": [("brown", "side"), ("black", "spiky"), ("ginger", "curly"), ("blonde", "buzz")],
    "Girl": [("chestnut", "bob"), ("blonde", "ponytail"), ("ginger", "bun"), ("black", "puffs")],
}


def draw_hair_layer(cv, look):
    fr = Frame(False)
    back, front, ties = hair_shapes(look, fr)
    for s in back:
        draw(cv, s, look.hair)
    if front:
        draw(cv, union(*front), look.hair)
        if look.style in ("side", "bob"):
            x, hy, r = fr.cx, fr.head_y, fr.head_r
            line(cv, bezier((x - r * 0.5, hy - r * 0.82), (x - r * 0.1, hy - r * 1.0),
                            (x + r * 0.4, hy - r * 0.85)), 2, lighter(look.hair, 0.3), 0.6)
    for t in ties:
        draw(cv, t, look.accent, 2.5)


def wear_cap(cv, kind):
    x, y, r = 64.0, 56.0, 28.0
    if kind == 0:  # blue baseball cap with a star, brim to the front
        draw(cv, ellipse(x + 12, y - r * 0.32 + 3, 26, 6.5), darker(BLUE, 0.2))
        draw(cv, ellipse(x, y - 3, r + 3, r + 2) & halfplane(0, 1, y - r * 0.3), BLUE)
        draw(cv, circle(x, y - r - 4, 3.5), darker(BLUE, 0.3), 2)
        draw(cv, star_polygon(x, y - r * 0.72, 8, 3.5), GOLD, 2)
        shine(cv, x - 14, y - r * 0.85, 6, 3.5, 0.4)
    elif kind == 1:  # graduation cap with a gold tassel
        draw(cv, rrect(x - r - 1, y - r * 0.98, x + r + 1, y - r * 0.3, (4, 4, 12, 12)), NAVY)
        draw(cv, polygon([(x, y - r - 16), (x + 44, y - r - 4), (x, y - r + 8),
                          (x - 44, y - r - 4)]).grow(2), lighter(NAVY, 0.1))
        line(cv, [(x, y - r - 4), (x + 34, y - r + 2), (x + 34, y - r + 22)], 2.5, GOLD_DARK)
        draw(cv, rrect(x + 30, y - r + 20, x + 38, y - r + 34, 3), GOLD, 2)
        draw(cv, circle(x, y - r - 4, 4), GOLD, 2)
    else:  # teal knitted beanie with a pompom
        draw(cv, circle(x, y - r - 9, 9.5), CREAM)
        draw(cv, ellipse(x, y - 2, r + 3, r + 5) & halfplane(0, 1, y - r * 0.25), TEAL)
        for dx in (-16, -5, 6, 17):
            line(cv, [(x + dx, y - r * 0.85 + abs(dx) * 0.35), (x + dx, y - r * 0.45)], 2,
                 darker(TEAL, 0.2))
        draw(cv, rrect(x - r - 5, y - r * 0.52, x + r + 5, y - r * 0.12, 6), darker(TEAL, 0.15))
        for dx in range(-28, 30, 8):
            line(cv, [(x + dx, y - r * 0.45), (x + dx, y - r * 0.2)], 2, darker(TEAL, 0.35))


def wardrobe_sprites():
    for who, outfits in WARDROBE_OUTFITS.items():
        for i, kit in enumerate(outfits):
            look = Look(hair="dark", style="none", **kit)
            SPRITES["Principal%s_Outfit%d" % (who, i)] = (
                128, 256, lambda cv, look=look: draw_person(cv, look))
        for i, (colour, style) in enumerate(WARDROBE_HAIR[who]):
            look = Look(hair=colour, style=style, **outfits[0])
            SPRITES["Principal%s_Hair%d" % (who, i)] = (
                128, 256, lambda cv, look=look: draw_hair_layer(cv, look))
            # The hair button's picture: a head with that style.
            skin = 1
            SPRITES["Principal%s_HairIcon%d" % (who, i)] = (
                96, 96, lambda cv, c=colour, st=style, sh=outfits[0]["top"]:
                bust(cv, skin, c, sh, st))
    for i in range(3):
        SPRITES["PrincipalCap%d" % i] = (128, 256, lambda cv, k=i: wear_cap(cv, k))


wardrobe_sprites()


# ================================================================ throwing, sorting and drawing
# (the paper-ball throw and the drag minigames; names start with their family)

@sprite("PaperBallZzz", 96, 96)
def paper_ball_zzz(cv):
    """The sleeping marker over a napping teacher: a small cloud and three Zs."""
    cloud = union(circle(34, 58, 18), circle(54, 50, 20), circle(70, 62, 15), rrect(24, 58, 82, 76, 9))
    draw(cv, cloud, WHITE)
    shine(cv, 44, 44, 8, 4, 0.5)
    for (x, y, s) in ((30, 64, 9), (48, 56, 11), (66, 46, 13)):
        pts = [(x - s / 2, y - s / 2), (x + s / 2, y - s / 2), (x - s / 2, y + s / 2),
               (x + s / 2, y + s / 2)]
        line(cv, pts, 3.2, NAVY)
    flat(cv, circle(20, 84, 5), WHITE)
    draw(cv, circle(20, 84, 5), WHITE, 2)
    draw(cv, circle(10, 92, 3), WHITE, 1.5)


@sprite("PaperBallSleepIcon", 96, 96)
def paper_ball_sleep_icon(cv):
    """A target icon before the hit: a dozing face in a nightcap."""
    draw(cv, circle(48, 54, 32), hexc("#FFCC4D"))
    for cx in (36, 60):
        line(cv, arc_points(cx, 52, 7, 5, 0, 180, 10), 3, INK)
    line(cv, arc_points(48, 68, 6, 3, 0, 180, 10), 2.5, INK)
    cap = polygon([(18, 34), (78, 34), (70, 8)])
    draw(cv, cap, BLUE)
    draw(cv, rrect(16, 30, 80, 40, 5), WHITE, 2)
    draw(cv, circle(72, 8, 6), WHITE, 2)


@sprite("DragSortTray", 128, 96)
def drag_sort_tray(cv):
    """A letter tray for sorted papers, seen from above."""
    draw(cv, rrect(6, 8, 122, 88, 12), WOOD)
    draw(cv, rrect(16, 18, 112, 78, 8), WOOD_LIGHT, 2.5)
    flat(cv, rrect(20, 22, 108, 30, 3), lighter(WOOD_LIGHT, 0.35), 0.7)


@sprite("DragSortExam", 96, 128)
def drag_sort_exam(cv):
    """An exam paper: a coloured header, a name line and answer lines (tinted per subject)."""
    draw(cv, rrect(10, 6, 86, 122, 6), PAPER)
    draw(cv, rrect(10, 6, 86, 30, (6, 6, 0, 0)), GREY_LIGHT, 2)
    line(cv, [(20, 18), (60, 18)], 3, INK_SOFT)
    for k in range(6):
        y = 44 + k * 12
        line(cv, [(20, y), (76 - (k % 3) * 10, y)], 2, GREY)
    line(cv, bezier((56, 108), (62, 98), (70, 116), (78, 104)), 2.5, RED)


@sprite("DragSortBin", 128, 128)
def drag_sort_bin(cv):
    """The dustbin, seen from above: a round rim and a dark inside."""
    draw(cv, circle(64, 64, 56), GREY)
    draw(cv, circle(64, 64, 44), GREY_DARK, 2.5)
    flat(cv, circle(64, 64, 34), darker(GREY_DARK, 0.35))
    shine(cv, 42, 30, 14, 6, 0.45)


@sprite("DragSortFrog", 96, 96)
def drag_sort_frog(cv):
    """A cheerful frog that hopped into a school bag."""
    body = hexc("#7DCB55")
    draw(cv, ellipse(48, 60, 34, 24), body)
    for cx in (30, 66):
        draw(cv, circle(cx, 34, 13), body)
        draw(cv, circle(cx, 34, 8), WHITE, 2)
        flat(cv, circle(cx + 1, 35, 4), INK)
    line(cv, arc_points(48, 58, 16, 8, 10, 170, 14), 3, INK)
    flat(cv, ellipse(38, 66, 4, 2.5), BLUSH, 0.8)
    flat(cv, ellipse(58, 66, 4, 2.5), BLUSH, 0.8)
    for cx in (24, 72):
        draw(cv, ellipse(cx, 82, 12, 6), darker(body, 0.12), 2.5)


@sprite("DragSortWhoopee", 96, 96)
def drag_sort_whoopee(cv):
    """A whoopee cushion, ready for mischief."""
    pink = hexc("#F0709A")
    draw(cv, ellipse(44, 52, 34, 28), pink)
    draw(cv, rrect(70, 44, 90, 60, 6), darker(pink, 0.15))
    shine(cv, 32, 38, 12, 6)
    line(cv, arc_points(44, 56, 18, 12, 200, 340, 12), 2, darker(pink, 0.3))


@sprite("DragSortLollipop", 96, 96)
def drag_sort_lollipop(cv):
    """A giant swirly lollipop, far too big for break time."""
    draw(cv, rrect(45, 50, 53, 92, 3), CREAM)
    draw(cv, circle(48, 36, 30), CHERRY)
    for r, colour in ((22, WHITE), (15, GOLD), (8, WHITE)):
        line(cv, arc_points(48, 36, r, r, 0, 300, 20), 4, colour)
    shine(cv, 36, 20, 8, 4)


@sprite("DragSortPencilCase", 96, 96)
def drag_sort_pencil_case(cv):
    """A zipped pencil case with two pencils peeking out: allowed in school."""
    draw(cv, polygon([(34, 30), (40, 10), (46, 30)]), GOLD)
    draw(cv, polygon([(52, 30), (58, 12), (64, 30)]), TEAL)
    draw(cv, rrect(12, 28, 84, 80, 14), PURPLE)
    line(cv, [(18, 40), (78, 40)], 3, darker(PURPLE, 0.3))
    draw(cv, rrect(70, 36, 78, 48, 2), GREY_LIGHT, 1.5)
    shine(cv, 28, 54, 10, 5, 0.35)


import punishment_sprites  # noqa: E402  (the punishment days' props, prefixed "Punish")

punishment_sprites.register(globals())

# ================================================================ canteen food (Food*)

@sprite("FoodJuice", 96, 96)
def food_juice(cv):
    glass = polygon([(28, 18), (68, 18), (62, 86), (34, 86)])
    draw(cv, glass.grow(1), hexc("#EAF6FB"))
    flat(cv, polygon([(31, 34), (65, 34), (61.5, 84), (34.5, 84)]), ORANGE)
    draw(cv, glass.grow(1), hexc("#EAF6FB"), alpha=0.0)
    line(cv, [(31, 34), (65, 34)], 2, darker(ORANGE, 0.2))
    line(cv, [(56, 8), (50, 50)], 4, CHERRY)
    draw(cv, circle(66, 26, 9), hexc("#F7E04B"), 2.5)
    flat(cv, circle(66, 26, 4), lighter(hexc("#F7E04B"), 0.4))
    shine(cv, 38, 48, 3, 14, 0.6)


@sprite("FoodWedges", 96, 96)
def food_wedges(cv):
    draw(cv, rrect(18, 52, 78, 88, 8), RED)
    for i, x in enumerate((26, 38, 50, 62)):
        tilt = (-8, -3, 3, 8)[i]
        wedge = polygon([(x, 56), (x + 10, 56), (x + 7 + tilt, 16 + i % 2 * 6), (x + 2 + tilt, 18 + i % 2 * 6)])
        draw(cv, wedge, GOLD, 2.5)
        flat(cv, wedge.moved(3, 0) & wedge, GOLD_DARK, 0.5)
    draw(cv, rrect(18, 52, 78, 88, 8), RED)
    for x in (30, 48, 66):
        flat(cv, rrect(x - 3, 56, x + 3, 84, 3), WHITE, 0.8)


@sprite("FoodBurger", 96, 96)
def food_burger(cv):
    draw(cv, rrect(14, 62, 82, 78, 8), hexc("#E8A25A"))
    draw(cv, rrect(12, 52, 84, 64, 6), GREEN_DARK)
    draw(cv, rrect(16, 44, 80, 56, 5), hexc("#9C5B34"))
    draw(cv, rrect(10, 40, 86, 48, 4), GREEN)
    top = polygon(bezier((12, 42), (14, 8), (82, 8), (84, 42), n=18))
    draw(cv, top, hexc("#F0B46A"))
    for x, y in ((34, 24), (48, 18), (62, 26), (42, 32), (56, 33)):
        flat(cv, ellipse(x, y, 3, 1.6), CREAM)
    shine(cv, 30, 22, 6, 4, 0.5)


@sprite("FoodPizza", 96, 96)
def food_pizza(cv):
    slice_ = polygon([(14, 20), (82, 20), (48, 88)])
    draw(cv, slice_, hexc("#FFD66B"))
    draw(cv, rrect(10, 12, 86, 26, 7), hexc("#D9912B"))
    for x, y in ((34, 36), (58, 38), (47, 56), (40, 44)):
        draw(cv, circle(x, y, 5), CHERRY, 2)
    for x, y in ((50, 34), (54, 66)):
        draw(cv, ellipse(x, y, 5, 3), GREEN, 2)


@sprite("FoodSock", 96, 96)
def food_sock(cv):
    sock = union(rrect(34, 10, 60, 64, 10), capsule(42, 66, 74, 74, 13))
    draw(cv, sock, PURPLE)
    flat(cv, rrect(34, 10, 60, 22, 8), lighter(PURPLE, 0.4))
    for y in (34, 46):
        line(cv, [(36, y), (58, y)], 4, lighter(PURPLE, 0.35))
    draw(cv, circle(74, 74, 5), CREAM, 2)


# The school nurse of the nurse's office day.
person_sprite("PickNurse", Look(skin=4, hair="dark", style="bun", top=WHITE, top_kind="blouse",
                                under=SKY, bottom=SKY, bottom_kind="skirt", girl=True, accent=RED,
                                extras=("glasses",), shoes=WHITE, legwear=hexc("#E8D8C8")))


# ================================================================ upgrade office map (top view)

@sprite("UpgradeGround", 256, 448)
def upgrade_ground(cv):
    cv.fill_rect(0, 0, 256, 448, hexc("#8FCB6A"))
    for k in range(0, 448, 32):
        flat(cv, rrect(0, k, 256, k + 16, 0), hexc("#98D174"), 0.6)
    path = hexc("#EAD9B5")
    for x in (128,):
        flat(cv, rrect(x - 10, 0, x + 10, 448, 4), path)
    for y in (86, 224, 362):
        flat(cv, rrect(12, y - 8, 244, y + 8, 6), path)
    for x, y in ((18, 18), (238, 20), (16, 430), (240, 428), (20, 156), (236, 292)):
        draw(cv, circle(x, y, 13), GREEN_DARK, 2.5)
        shine(cv, x - 4, y - 4, 4, 3, 0.35)
    draw(cv, rrect(112, 416, 144, 444, 4), WOOD, 2.5)


def room_base(cv, roof, glyph):
    flat(cv, rrect(14, 18, 182, 186, 22), hexc("#3B2C35", 0.18))
    draw(cv, rrect(10, 10, 178, 178, 22), roof, 4)
    flat(cv, rrect(22, 22, 166, 166, 14), lighter(roof, 0.12))
    line(cv, [(22, 94), (166, 94)], 3, darker(roof, 0.18))
    line(cv, [(94, 22), (94, 166)], 3, darker(roof, 0.18))
    draw(cv, circle(94, 94, 44), CREAM, 4)
    shine(cv, 40, 34, 16, 7, 0.35)
    glyph(cv, 94, 94)


def glyph_bell(cv, x, y):
    draw_bell(cv, x, y + 6, 1.1, GOLD, GOLD_DARK)


def glyph_book(cv, x, y):
    draw(cv, rrect(x - 26, y - 18, x, y + 20, 3), BLUE, 3)
    draw(cv, rrect(x, y - 18, x + 26, y + 20, 3), CHERRY, 3)
    for k in (-8, 0, 8):
        line(cv, [(x - 20, y + k), (x - 6, y + k)], 2, WHITE)


def glyph_note(cv, x, y):
    draw(cv, ellipse(x - 10, y + 16, 11, 8), PURPLE, 3)
    draw(cv, rrect(x - 2, y - 24, x + 4, y + 16, 2), PURPLE, 2.5)
    draw(cv, polygon([(x + 4, y - 24), (x + 22, y - 14), (x + 4, y - 8)]), PURPLE, 2.5)


def glyph_flask(cv, x, y):
    draw(cv, polygon([(x - 8, y - 26), (x + 8, y - 26), (x + 8, y - 6), (x + 24, y + 22),
                      (x - 24, y + 22), (x - 8, y - 6)]).grow(2), WHITE, 3)
    flat(cv, polygon([(x - 14, y + 8), (x + 14, y + 8), (x + 21, y + 19), (x - 21, y + 19)]),
         GREEN)
    draw(cv, circle(x - 4, y + 2, 3), GREEN, 1.5)


def glyph_palette(cv, x, y):
    draw(cv, ellipse(x, y, 28, 22), WOOD_LIGHT, 3)
    for dx, dy, c in ((-14, -8, CHERRY), (0, -12, GOLD), (14, -6, BLUE), (12, 8, GREEN)):
        draw(cv, circle(x + dx, y + dy, 5), c, 2)
    draw(cv, circle(x - 10, y + 8, 5), hexc("#8FCB6A"), 2)


def glyph_ball(cv, x, y):
    draw(cv, circle(x, y, 24), ORANGE, 3)
    line(cv, [(x - 24, y), (x + 24, y)], 2.5, INK)
    line(cv, [(x, y - 24), (x, y + 24)], 2.5, INK)
    line(cv, arc_points(x - 34, y, 24, 24, -40, 40), 2.5, INK)
    line(cv, arc_points(x + 34, y, 24, 24, 140, 220), 2.5, INK)


def glyph_flower(cv, x, y):
    for k in range(5):
        a = math.radians(k * 72 - 90)
        draw(cv, circle(x + 14 * math.cos(a), y + 14 * math.sin(a), 9), PINK, 2.5)
    draw(cv, circle(x, y, 8), GOLD, 2.5)


UPGRADE_ROOMS = [
    ("UpgradeRoomOffice", hexc("#D9503F"), glyph_bell),
    ("UpgradeRoomLibrary", hexc("#3F7CC4"), glyph_book),
    ("UpgradeRoomMusic", hexc("#8D63C4"), glyph_note),
    ("UpgradeRoomScience", hexc("#2FA7A0"), glyph_flask),
    ("UpgradeRoomArt", hexc("#F2B138"), glyph_palette),
    ("UpgradeRoomGym", hexc("#EE7B3A"), glyph_ball),
    ("UpgradeRoomGarden", hexc("#6CBF4B"), glyph_flower),
]
for _name, _roof, _glyph in UPGRADE_ROOMS:
    sprite(_name, 192, 192)(lambda cv, r=_roof, g=_glyph: room_base(cv, r, g))


@sprite("UpgradeLot", 192, 192)
def upgrade_lot(cv):
    draw(cv, rrect(10, 10, 178, 178, 22), hexc("#C9A777"), 4)
    for k in range(26, 170, 24):
        flat(cv, circle(k, 40 + (k * 7) % 100, 4), hexc("#A8875A"))
    for k in range(18, 176, 20):
        line(cv, [(k, 16), (k + 10, 16)], 4, CREAM)
        line(cv, [(k, 172), (k + 10, 172)], 4, CREAM)
        line(cv, [(16, k), (16, k + 10)], 4, CREAM)
        line(cv, [(172, k), (172, k + 10)], 4, CREAM)
    draw(cv, polygon([(40, 150), (52, 112), (64, 150)]), ORANGE, 3)
    flat(cv, rrect(45, 128, 59, 134, 2), WHITE)
    draw(cv, rrect(70, 84, 118, 124, 8), GREY_LIGHT, 3.5)
    draw(cv, ring(94, 84, 12, 5) & halfplane(0, 1, 84), GREY, 2.5)
    draw(cv, circle(94, 100, 5), INK_SOFT, 0)
    line(cv, [(94, 102), (94, 112)], 4, INK_SOFT)


def price_tag(cv, colour):
    draw(cv, capsule(24, 36, 136, 36, 26), colour, 4)
    flat(cv, capsule(34, 26, 126, 26, 8), WHITE, 0.3)


@sprite("UpgradeTagGreen", 160, 72)
def upgrade_tag_green(cv):
    price_tag(cv, GREEN)


@sprite("UpgradeTagRed", 160, 72)
def upgrade_tag_red(cv):
    price_tag(cv, CHERRY)


@sprite("UpgradeMap", 96, 96)
def upgrade_map(cv):
    draw(cv, polygon([(12, 20), (36, 12), (60, 20), (84, 12), (84, 76), (60, 84), (36, 76),
                      (12, 84)]), CREAM, 3)
    line(cv, [(36, 12), (36, 76)], 2.5, INK_SOFT)
    line(cv, [(60, 20), (60, 84)], 2.5, INK_SOFT)
    line(cv, bezier((20, 66), (34, 40), (56, 64), (74, 34), n=16), 3, CHERRY)
    draw(cv, circle(74, 32, 6), CHERRY, 2)


# ================================================================ look-around and scanner days

@sprite("LookBall", 64, 64)
def look_ball(cv):  # a playground football: white with dark patches
    draw(cv, circle(32, 32, 26), WHITE)
    flat(cv, polygon([(32, 22), (41, 28), (38, 39), (26, 39), (23, 28)]), INK_SOFT)
    for a in range(0, 360, 72):
        r = math.radians(a - 90)
        x, y = 32 + 22 * math.cos(r), 32 + 22 * math.sin(r)
        flat(cv, circle(x, y, 5), INK_SOFT)
    shine(cv, 22, 20, 6, 4, 0.6)


@sprite("LookGoal", 256, 128)
def look_goal(cv):  # a small football goal with its net
    for k in range(1, 8):
        x = 18 + k * 27.5
        line(cv, [(x, 20), (x, 124)], 1.4, GREY_LIGHT)
    for k in range(1, 4):
        y = 20 + k * 26
        line(cv, [(18, y), (238, y)], 1.4, GREY_LIGHT)
    draw(cv, rrect(8, 10, 248, 22, 4), WHITE)
    draw(cv, rrect(8, 10, 20, 126, 4), WHITE)
    draw(cv, rrect(236, 10, 248, 126, 4), WHITE)


@sprite("LookRing", 128, 128)
def look_ring(cv):  # the aim ring: an open circle that a radial fill draws round
    draw(cv, ring(64, 64, 52, 14), WHITE, 2.5)


@sprite("LookScanBeam", 64, 256)
def look_scan_beam(cv):  # the scanner's see-through beam, brighter at its middle line
    flat(cv, rrect(6, 0, 58, 256, 20), hexc("#8DF0D8"), 0.45)
    flat(cv, rrect(26, 0, 38, 256, 6), WHITE, 0.8)


def render(name):
    w, h, fn = SPRITES[name]
    cv = Canvas(w, h)
    fn(cv)
    return png_bytes(w, h, cv.rgba_bytes())


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = os.path.join(root, "content", "sprites")
    names = argv[1:] or sorted(SPRITES)
    unknown = [n for n in names if n not in SPRITES]
    if unknown:
        sys.stderr.write("make_sprites: unknown sprite(s): %s\n" % ", ".join(unknown))
        return 2
    os.makedirs(out_dir, exist_ok=True)
    total = 0
    for name in names:
        data = render(name)
        path = os.path.join(out_dir, name + ".png")
        with open(path, "wb") as f:
            f.write(data)
        total += len(data)
        print("%-22s %4dx%-4d %7d bytes" % ((name,) + SPRITES[name][:2] + (len(data),)))
    print("%d sprites, %d bytes" % (len(names), total))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""The punishment days' art: harmless slapstick props (a giant foam glove, a custard pie and its
splat, a toy catapult, a rope swing, a joke buzzer, a feather duster), the
gym they happen in and Max, the cheeky pupil. Registered into make_sprites' list by register().
"""

import math


def register(ns):
    sprite, draw, flat, line, shine = ns["sprite"], ns["draw"], ns["flat"], ns["line"], ns["shine"]
    circle, ellipse, rrect, polygon, capsule = (ns["circle"], ns["ellipse"], ns["rrect"],
                                                ns["polygon"], ns["capsule"])
    union, hexc, darker, lighter = ns["union"], ns["hexc"], ns["darker"], ns["lighter"]
    star_polygon, wall = ns["star_polygon"], ns["wall"]
    INK, WHITE, CREAM, GOLD, GOLD_DARK = ns["INK"], ns["WHITE"], ns["CREAM"], ns["GOLD"], ns["GOLD_DARK"]
    PINK, CHERRY, SKY, BLUE, GREEN = ns["PINK"], ns["CHERRY"], ns["SKY"], ns["BLUE"], ns["GREEN"]
    WOOD, WOOD_DARK, WOOD_LIGHT, GREY, GREY_LIGHT = (ns["WOOD"], ns["WOOD_DARK"], ns["WOOD_LIGHT"],
                                                     ns["GREY"], ns["GREY_LIGHT"])
    ORANGE, PURPLE, TEAL = ns["ORANGE"], ns["PURPLE"], ns["TEAL"]

    ns["person_sprite"]("PunishMax", ns["Look"](kid=True, skin=2, hair="ginger", style="spiky",
                                                top=TEAL, bottom=ns["NAVY"], accent=GOLD))

    @sprite("PunishFoamGlove", 128, 128)
    def foam_glove(cv):
        # A big pink foam hand on a stick, as waved at sports days.
        palm = union(rrect(30, 34, 98, 100, 22), capsule(36, 40, 20, 22, 12))
        fingers = union(*[capsule(44 + k * 14, 40, 44 + k * 14, 16, 8) for k in range(4)])
        draw(cv, rrect(58, 96, 70, 126, 4), WOOD)
        draw(cv, palm | fingers, PINK)
        flat(cv, (palm | fingers) - (palm | fingers).moved(-5, -5), darker(PINK, 0.15), 0.8)
        line(cv, [(50, 70), (78, 70)], 2.5, darker(PINK, 0.35))
        shine(cv, 50, 46, 6, 10, 0.5)

    @sprite("PunishPie", 96, 64)
    def pie(cv):
        draw(cv, polygon([(8, 30), (88, 30), (78, 56), (18, 56)]).grow(2), WOOD_LIGHT)
        draw(cv, ellipse(48, 28, 42, 14), hexc("#FFF1B8"))
        for x in (26, 48, 70):
            draw(cv, circle(x, 20, 7), WHITE, 2)
        draw(cv, circle(48, 12, 5), CHERRY, 2)
        shine(cv, 34, 24, 8, 3, 0.6)

    @sprite("PunishSplash", 128, 96)
    def splash(cv):
        pts = []
        for i in range(16):
            a = math.radians(i * 360 / 16)
            r = 40 if i % 2 == 0 else 26
            pts.append((64 + r * math.cos(a), 48 + r * 0.7 * math.sin(a)))
        blob = polygon(pts).grow(4)
        draw(cv, blob, hexc("#FFF1B8"))
        for x, y, r in ((20, 16, 6), (110, 20, 5), (104, 82, 7), (24, 80, 5)):
            draw(cv, circle(x, y, r), hexc("#FFF1B8"), 2)
        draw(cv, circle(64, 44, 7), CHERRY, 2)
        shine(cv, 50, 36, 10, 5, 0.6)

    @sprite("PunishCatapult", 128, 160)
    def catapult(cv):
        # A toy catapult: a wooden Y with a red stripe.
        fork = union(capsule(64, 150, 64, 84, 10), capsule(64, 90, 30, 24, 9),
                     capsule(64, 90, 98, 24, 9))
        draw(cv, fork, WOOD)
        flat(cv, fork - fork.moved(-4, -4), WOOD_DARK, 0.5)
        for x in (30, 98):
            draw(cv, rrect(x - 11, 34, x + 11, 44, 3), CHERRY, 2)
        draw(cv, rrect(52, 112, 76, 124, 3), CHERRY, 2)

    @sprite("PunishBand", 96, 48)
    def band(cv):
        line(cv, [(4, 10), (34, 30)], 5, hexc("#8A5A9E"))
        line(cv, [(92, 10), (62, 30)], 5, hexc("#8A5A9E"))
        draw(cv, rrect(30, 20, 66, 42, 9), hexc("#B98A5A"))

    @sprite("PunishRope", 64, 256)
    def rope(cv):
        draw(cv, rrect(26, 0, 38, 230, 5), hexc("#D9B26F"))
        for y in range(8, 228, 16):
            line(cv, [(27, y), (37, y + 8)], 2, darker(hexc("#D9B26F"), 0.3))
        draw(cv, rrect(6, 222, 58, 240, 6), WOOD, 3)

    @sprite("PunishBuzzer", 96, 96)
    def buzzer(cv):
        # A joke hand buzzer: a round gadget with a big button.
        draw(cv, circle(48, 50, 36), GREY_LIGHT)
        draw(cv, circle(48, 50, 24), CHERRY)
        shine(cv, 40, 40, 8, 5, 0.6)
        draw(cv, rrect(40, 8, 56, 18, 4), GOLD, 2)

    @sprite("PunishFeather", 64, 192)
    def feather(cv):
        # A feather duster: a fluffy tuft on a wooden handle.
        draw(cv, rrect(28, 96, 36, 188, 4), WOOD)
        for k, c in enumerate((PINK, PURPLE, SKY, GOLD, PINK)):
            a = -40 + k * 20
            x = 32 + 20 * math.sin(math.radians(a))
            draw(cv, ellipse(x, 52, 13, 44).rotated(a, x, 52), c, 2.5)
        draw(cv, rrect(24, 92, 40, 104, 3), GOLD_DARK, 2)

    @sprite("PunishGym", 540, 960)
    def gym(cv):
        wall(cv, 640, hexc("#D8ECF7"), hexc("#BFDDEE"))
        # wooden floor with court lines
        cv.fill_rect(0, 640, 540, 960, WOOD_LIGHT)
        for y in range(660, 960, 40):
            cv.fill_rect(0, y, 540, y + 3, darker(WOOD_LIGHT, 0.12))
        cv.fill_rect(0, 632, 540, 644, WOOD_DARK)
        flat(cv, ellipse(270, 820, 150, 60) - ellipse(270, 820, 144, 54), WHITE, 0.9)
        # climbing bars and a banner
        for x in range(30, 190, 32):
            draw(cv, rrect(x, 220, x + 10, 632, 4), WOOD)
        for y in range(250, 620, 48):
            draw(cv, rrect(30, y, 180, y + 8, 3), WOOD_DARK, 2)
        draw(cv, rrect(250, 120, 510, 210, 10), ORANGE, 4)
        draw(cv, rrect(266, 136, 494, 194, 6), CREAM, 3)
        for k in range(5):
            draw(cv, star_polygon(292 + k * 44, 165, 16, 7), GOLD, 2)
        # beanbags by the wall
        for x, c in ((300, TEAL), (420, CHERRY)):
            draw(cv, ellipse(x, 610, 56, 34), c, 4)
            shine(cv, x - 18, 596, 14, 6, 0.5)
        flat(cv, rrect(0, 0, 540, 14, 0), lighter(BLUE, 0.4))
        flat(cv, rrect(0, 14, 540, 20, 0), GREEN, 0.5)

"""How wide a patcher box must be for its text: the help patchers' generator sizes
boxes with it, and the tests check every box of the help, example and overview
patchers with it.

Widths are Arial's advance widths (thousandths of the font size; Helvetica's
metrics are the same), so the estimate scales with the font size. Max draws a box's
text inside an inset on both sides, which PADDING stands for.
"""

ADVANCE = {}
for chars, width in (("ijl'", 222), (" ftI.,:;!/\\[]|", 278), ("r-()`{}", 333), ('"', 355), ("*^", 389),
                     ("cksvxyzJ", 500), ("abdeghnopqu0123456789$#?_L", 556), ("+<=>~", 584),
                     ("FTZ", 611), ("ABEKPSVXY&", 667), ("CDHNRUw", 722), ("GOQ", 778), ("mM", 833),
                     ("%", 889), ("W", 944), ("@", 1015)):
    for c in chars:
        ADVANCE[c] = width
DEFAULT_ADVANCE = 556
PADDING = 14  # points of inset, left and right together
MIN_WIDTH = 30


def text_width(text, size=12.0):
    """Points the text takes on one line at this font size."""
    return sum(ADVANCE.get(c, DEFAULT_ADVANCE) for c in text) * size / 1000


def box_width(text, size=12.0):
    """The narrowest box that shows the text on one line, rounded up to a whole point."""
    return max(MIN_WIDTH, -(-int(text_width(text, size) * 100 + 100 * PADDING) // 100))

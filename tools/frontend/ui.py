# Helpers for writing the front end's scene data.
import json

# One type scale for the whole front end (reference pixels).
DISPLAY = 120   # the game's name
TITLE = 64      # screen titles
HEADING = 56    # dialog titles
PRIMARY = 64    # the one big control of a screen (PLAY)
ACTION = 44     # dialog and screen action buttons (YES, CLAIM, SELECT...)
BODY = 40       # messages
# Secondary controls, links and captions: the smallest size, still 14 pixels high on an
# 800 pixel wide screen.
SMALL = 34
CAPTION = SMALL

# Labels sit a little inside their controls; the window keeps its own gap round the words.
PAD_X = 8
PAD_Y = 4

FULL = ([0, 0], [1, 1])
TOP_LEFT = ([0, 0], [0, 0])
TOP_RIGHT = ([1, 0], [1, 0])
BOTTOM_LEFT = ([0, 1], [0, 1])
BOTTOM_RIGHT = ([1, 1], [1, 1])
TOP = ([0.5, 0], [0.5, 0])
BOTTOM = ([0.5, 1], [0.5, 1])
LEFT = ([0, 0.5], [0, 0.5])
RIGHT = ([1, 0.5], [1, 0.5])
CENTRE = None

def r(v):
    out = []
    for x in v:
        x = round(float(x), 2)
        out.append(int(x) if x == int(x) else x)
    return out


def anchored(comp, anchor):
    if anchor:
        comp["anchorMin"] = list(anchor[0])
        comp["anchorMax"] = list(anchor[1])
    return comp


def text_comp(rect, s, size, anchor=None, align=None, color=None):
    c = {"type": "Text", "rect": r(rect), "text": s, "fontSize": size}
    if align:
        c["alignment"] = align
    if color:
        c["color"] = color
    return anchored(c, anchor)


def image_comp(rect, sprite=None, color=None, blocks=False, anchor=None, **extra):
    c = {"type": "Image"}
    if blocks:
        c["blocksPointer"] = True
    c["rect"] = r(rect)
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return anchored(c, anchor)


def node(name, components=None, children=None, **fields):
    n = {"name": name}
    n.update(fields)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def inset(rect, dx=PAD_X, dy=PAD_Y):
    x, y, w, h = rect
    return [x + dx, y + dy, w - 2 * dx, h - 2 * dy]


def label(rect, s, size, anchor=None, name="Label"):
    return node(name, [text_comp(inset(rect), s, size, anchor)])


def shade(anchor=FULL):
    # Dims and blocks everything under a dialog.
    return image_comp([0, 0, 1920, 1080], color=[0, 0, 0, 0.6], blocks=True, anchor=anchor)


def _dumps(v, ind):
    pad = "  " * ind
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = ['%s  %s: %s' % (pad, json.dumps(k), _dumps(x, ind + 1)) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            return "[" + ", ".join(json.dumps(x, ensure_ascii=False) for x in v) + "]"
        items = [pad + "  " + _dumps(x, ind + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)


def dumps(data):
    # Lists of numbers on one line: rects and colours read at a glance.
    return _dumps(data, 0) + "\n"


def find(nodes, name):
    for n in nodes:
        if n.get("name") == name:
            return n
        found = find(n.get("children", []), name)
        if found:
            return found
    return None

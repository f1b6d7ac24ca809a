"""The level selection screen: twelve level cards with a picture of each level's place, and
six contract cards with their names."""
from ui import *

OUT = "parts/LevelSelection.json"

WHITE = [0.95, 0.95, 0.97, 1]
RED = [0.86, 0.16, 0.16, 1]
ORANGE = [1, 0.55, 0.1, 1]
YELLOW = [1, 0.86, 0.22, 1]
GREY = [0.62, 0.64, 0.68, 1]
DARK = [0.1, 0.11, 0.14, 1]
BLUE = [0.2, 0.45, 0.92, 1]
SEA = [0.16, 0.42, 0.72, 1]
GREEN = [0.26, 0.66, 0.32, 1]
BROWN = [0.52, 0.34, 0.2, 1]
TEAL = [0.1, 0.6, 0.62, 1]
ROAD = [0.36, 0.37, 0.42, 1]

BOX, ROUND = None, "icon_circle"


def flame(x, y, s):
    return [(ROUND, ORANGE, x, y, s, s * 1.15), (ROUND, YELLOW, x + s * 0.25, y + s * 0.4, s * 0.5, s * 0.6)]


# Each place as a few shapes in a 120 x 96 box: (sprite, colour, x, y, width, height).
ICONS = {
    "training": [(BOX, DARK, 12, 4, 6, 90)] + [
        (BOX, WHITE if (i + j) % 2 == 0 else DARK, 18 + 22 * i, 8 + 18 * j, 22, 18)
        for i in range(4) for j in range(3)],
    "crash": [(BOX, RED, 8, 44, 96, 28), (BOX, RED, 28, 26, 54, 22), (BOX, SEA, 34, 30, 42, 14),
              (ROUND, DARK, 18, 62, 26, 26), (ROUND, DARK, 70, 62, 26, 26),
              (ROUND, YELLOW, 96, 18, 22, 22)],
    "ambulance": [(BOX, WHITE, 6, 28, 82, 44), (BOX, WHITE, 88, 42, 26, 30),
                  (BOX, SEA, 92, 46, 16, 12), (BOX, RED, 41, 34, 12, 32), (BOX, RED, 31, 44, 32, 12),
                  (ROUND, DARK, 14, 64, 24, 24), (ROUND, DARK, 80, 64, 24, 24)],
    "market": [(BOX, RED if i % 2 == 0 else WHITE, 6 + 22 * i, 10, 22, 24) for i in range(5)] + [
        (BOX, BROWN, 10, 34, 100, 50), (ROUND, YELLOW, 18, 42, 20, 20), (ROUND, GREEN, 50, 42, 20, 20),
        (ROUND, ORANGE, 82, 42, 20, 20)],
    "petrol": [(BOX, RED, 20, 20, 50, 74), (BOX, WHITE, 28, 30, 34, 20), (BOX, DARK, 70, 40, 8, 40),
               (BOX, DARK, 70, 76, 20, 8)] + flame(78, 2, 34),
    "harbour": [(BOX, SEA, 0, 70, 120, 26), (BOX, ORANGE, 8, 36, 50, 34), (BOX, TEAL, 62, 36, 50, 34),
                (BOX, RED, 34, 6, 50, 30)],
    "roof": [(BOX, GREY, 18, 44, 84, 52), (BOX, DARK, 28, 56, 14, 14), (BOX, DARK, 53, 56, 14, 14),
             (BOX, DARK, 78, 56, 14, 14), (BOX, DARK, 28, 78, 14, 14), (BOX, DARK, 78, 78, 14, 14)]
            + flame(40, 0, 40),
    "police": [(BOX, BLUE, 10, 36, 100, 60), (BOX, DARK, 4, 28, 112, 10), (ROUND, RED, 38, 4, 20, 20),
               (ROUND, BLUE, 62, 4, 20, 20), (BOX, WHITE, 50, 62, 20, 34)],
    "airfield": [(BOX, DARK, 0, 84, 120, 12), (ROUND, GREY, 4, 38, 112, 20), (BOX, GREY, 46, 6, 20, 84),
                 (BOX, GREY, 8, 28, 12, 40), (ROUND, SEA, 92, 42, 16, 10)],
    "junction": [(BOX, ROAD, 0, 36, 120, 24), (BOX, ROAD, 48, 0, 24, 96)] + [
        (BOX, WHITE, x, 46, 14, 4) for x in (4, 26, 80, 102)] + [
        (BOX, WHITE, 58, y, 4, 12) for y in (4, 80)],
    "bridge": [(BOX, SEA, 0, 70, 120, 26), (BOX, BROWN, 0, 52, 120, 12), (BOX, BROWN, 18, 60, 10, 22),
               (BOX, BROWN, 92, 60, 10, 22), (ROUND, YELLOW, 50, 2, 12, 12), (ROUND, YELLOW, 62, 10, 14, 14)]
              + flame(74, 8, 30),
    "oldtown": [(BOX, BROWN, 4, 26, 54, 16), (BOX, WHITE, 10, 42, 42, 54), (BOX, DARK, 24, 62, 14, 34),
                (BOX, RED, 60, 14, 58, 16), (BOX, YELLOW, 66, 30, 46, 66), (BOX, DARK, 76, 44, 12, 14),
                (BOX, DARK, 94, 44, 12, 14)],
    "jailbreak": [(BOX, DARK, 8, 6, 104, 84)] + [(BOX, GREY, 18 + 20 * i, 6, 8, 84) for i in range(5)]
                 + [(BOX, GREY, 8, 6, 104, 8), (BOX, GREY, 8, 82, 104, 8)],
    "vault": [(ROUND, GREY, 14, 0, 92, 92), (ROUND, DARK, 30, 16, 60, 60), (ROUND, YELLOW, 50, 36, 20, 20),
              (BOX, YELLOW, 57, 16, 6, 22)],
    "dockside": [(BOX, SEA, 0, 74, 120, 22), (BOX, YELLOW, 86, 0, 10, 74), (BOX, YELLOW, 30, 0, 66, 10),
                 (BOX, DARK, 40, 10, 4, 30), (BOX, ORANGE, 6, 48, 52, 26), (BOX, TEAL, 26, 24, 52, 24)],
    "stadium": [(ROUND, GREY, 2, 14, 116, 68), (ROUND, GREEN, 14, 24, 92, 48), (BOX, WHITE, 58, 24, 4, 48),
                (ROUND, WHITE, 52, 42, 16, 12)],
    "garage": [(BOX, RED, 2, 14, 116, 14), (BOX, GREY, 10, 28, 100, 68)] + [
        (BOX, DARK, 24, 42 + 14 * i, 72, 8) for i in range(4)],
    "railyard": [(BOX, BROWN, 6 + 20 * i, 24, 10, 52) for i in range(6)] + [
        (BOX, GREY, 0, 32, 120, 6), (BOX, GREY, 0, 62, 120, 6)],
}

SIMPLE = [("Training", "training"), ("Avenue crash", "crash"), ("Ambulance", "ambulance"),
          ("Market", "market"), ("Petrol pumps", "petrol"), ("Harbour", "harbour"),
          ("Roof fire", "roof"), ("Police station", "police"), ("Airfield", "airfield"),
          ("Junction", "junction"), ("Canal bridge", "bridge"), ("Old town", "oldtown")]
CONTRACTS = [("Jailbreak", "jailbreak"), ("Vault raid", "vault"), ("Dockside", "dockside"),
             ("Stadium", "stadium"), ("Garage", "garage"), ("Rail yard", "railyard")]


def place(kind, x, y):
    shapes = []
    for i, (sprite, colour, sx, sy, w, h) in enumerate(ICONS[kind]):
        shapes.append(node("Shape%d" % i, [image_comp([x + sx, y + sy, w, h], sprite, colour)]))
    return node("Place", children=shapes)


def call(op, arg=None):
    c = {"target": "LevelSelection", "component": "LevelSelectionScript", "op": op}
    if arg is not None:
        c["arg"] = arg
    return [c]


def ctl(rect, sprite, on_click, **more):
    b = {"type": "Button", "rect": r(rect)}
    b.update(more)
    b["onClick"] = on_click
    return [image_comp(rect, sprite), b]


CW, CH = 260, 300


def simple_card(n):
    x, y = 130 + 280 * (n % 6), 300 + 350 * (n // 6)
    name, kind = SIMPLE[n]
    video = [x + 6, y + 236, 248, 56]
    lock = node("Lock", [image_comp([x, y, CW, CH], "card_shade", [0.3, 0.3, 0.32, 0.72]),
                         {"type": "Button", "rect": [x, y, CW, CH], "onClick": call("LockClicked")}],
                [node("Badge", [image_comp([x + 200, y + 14, 44, 44], "level_lock")])])
    watch = node("WatchVideo", ctl(video, "watch_video_button", call("watchVideoToPlay", n)),
                 [node("Label", [text_comp(inset(video), "Watch video", CAPTION)])])
    return node("Card%d" % n, ctl([x, y, CW, CH], "level_card", call("LevelCardClicked", n)), [
        lock,
        watch,
        node("Number", [text_comp([x + 50, y + 10, 160, 60], str(n + 1), ACTION)]),
        place(kind, x + 70, y + 76),
        node("Caption", [text_comp([x, y + 178, CW, 50], name, CAPTION)]),
    ])


def contract_card(i):
    n = 12 + i
    x, y = 240 + 500 * (i % 3), 300 + 350 * (i // 3)
    name, kind = CONTRACTS[i]
    return node("Card%d" % n, ctl([x, y, 440, CH], "contract_card", call("LevelCardClicked", n)), [
        node("Title", [text_comp([x + 24, y + 12, 392, 60], name, ACTION)]),
        place(kind, x + 160, y + 86),
        node("Caption", [text_comp([x + 24, y + 196, 392, 50], "Contract %d" % (i + 1), CAPTION)]),
    ])


def build(scenes):
    panel = [100, 280, 1720, 700]
    tab1, tab2 = [540, 170, 400, 90], [980, 170, 400, 90]
    root = node("LevelSelection",
                [{"type": "LevelSelectionScript", "levelCards": "LevelSelection/SimpleLevels/Cards",
                  "simpleLevels": "LevelSelection/SimpleLevels", "robotSelection": "RobotSelection"}],
                [
                    node("Background", [image_comp([0, 0, 1920, 1080], "level_selection_background",
                                                   anchor=FULL)]),
                    node("Title", [text_comp([460, 30, 1000, 110], "SELECT LEVEL", TITLE, TOP)]),
                    node("Back", ctl([40, 40, 160, 100], "back_button", call("backButtonPressed"))),
                    node("SimpleLevelsTab", ctl(tab1, "tab", call("BackToSimpleLevelsPressed")),
                         [label(tab1, "Levels", BODY)]),
                    node("ContractsTab", ctl(tab2, "tab", call("ContractsButtonUp"),
                                             onPress=call("ContractsButtonDown")),
                         [label(tab2, "Contracts", BODY)]),
                    node("Contracts", [image_comp(panel, "contracts_panel")],
                         [contract_card(i) for i in range(6)]),
                    node("SimpleLevels", [image_comp(panel, "simple_levels_panel")],
                         [node("Cards", children=[simple_card(n) for n in range(12)])]),
                ],
                active=False)
    # Back sits in its corner whatever the screen's shape.
    for c in root["children"][2]["components"]:
        anchored(c, TOP_LEFT)
    return {"objects": [root]}

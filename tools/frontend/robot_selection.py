"""The robot selection screen: a stage far from the city where each robot turns in its skin
before the stage camera, framed by the screen, with its attribute bars, price and dialogs. The
stage's robots are copies of the player's robot body and guns, so they follow its changes."""
import copy
import json
import os

from ui import *

OUT = "parts/RobotSelection.json"
PLAYER = "parts/Player.json"

BOX = [560, 200, 800, 560]  # the picture box: the stage camera draws here
STAGE = [-3000, 0, 0]       # far from the city and the menu's own blocks
NAMES = ["Striker", "Vanguard", "Titan", "Phantom"]
# The trim colours the player's car and wings take for each robot.
TRIM = [[1, 0, 0, 1], [1, 0, 1, 1], [0, 1, 0, 1], [0, 0, 1, 1]]


def call(op, arg=None):
    c = {"target": "RobotSelection", "component": "RobotSelectionHandler", "op": op}
    if arg is not None:
        c["arg"] = arg
    return [c]


def ctl(name, rect, text, size, on_click, anchor=None, animator=False, sprite="button"):
    comps = [image_comp(rect, sprite, anchor=anchor),
             anchored({"type": "Button", "rect": rect, "onClick": on_click}, anchor)]
    if animator:
        comps.append({"type": "Animator", "enabled": False, "controller": "Pulse"})
    children = [label(rect, text, size, anchor)] if text else None
    return node(name, comps, children)


def material(name, **fields):
    return node(name, [dict({"type": "Material"}, **fields)])

# The screen's handler: its controls and each robot's attributes and price.
HANDLER = {
    "type": "RobotSelectionHandler",
    "stamina": "RobotSelection/Attributes/Stamina/Bar",
    "health": "RobotSelection/Attributes/Health/Bar",
    "energy": "RobotSelection/Attributes/Energy/Bar",
    "power": "RobotSelection/Attributes/Power/Bar",
    "cost": "RobotSelection/Price/Value",
    "staminaDetails": [
        0.4,
        0.55,
        0.7,
        0.9
    ],
    "healthDetails": [
        0.5,
        0.6,
        0.75,
        0.95
    ],
    "energyDetails": [
        0.35,
        0.5,
        0.7,
        0.85
    ],
    "powerDetails": [
        0.45,
        0.6,
        0.8,
        1.0
    ],
    "costDetails": [
        0,
        1500,
        3000,
        5000
    ],
    "totalCoinsText": "RobotSelection/Coins/Count",
    "selectButton": "RobotSelection/Select",
    "selectedImage": "RobotSelection/SelectedImage",
    "buyButton": "RobotSelection/Buy",
    "rightArrow": "RobotSelection/RightArrow",
    "leftArrow": "RobotSelection/LeftArrow",
    "backButton": "RobotSelection/Back",
    "yesButton": "RobotSelection/Confirmation/Yes",
    "noButton": "RobotSelection/Confirmation/No",
    "okButton": "RobotSelection/PurchaseDone/Ok",
    "watchVideoButton": "RobotSelection/WatchVideo",
    "robotSprites": [
        "RobotSelection/Robots/Robot0",
        "RobotSelection/Robots/Robot1",
        "RobotSelection/Robots/Robot2",
        "RobotSelection/Robots/Robot3"
    ],
    "confirmationDialogue": "RobotSelection/Confirmation",
    "purchaseSuccessfulDialogue": "RobotSelection/PurchaseDone",
    "notEnoughCoinsDialogue": "RobotSelection/NotEnoughCoins",
    "levelSelection": "LevelSelection"
}


def build(scenes):
    player = json.load(open(os.path.join(scenes, PLAYER)))
    form = find(player["objects"], "Form4")
    body = [c for c in form["children"] if c["name"] == "Body"][0]
    gun = find([c for c in form["children"] if c["name"] == "MiniGun1"], "Gun")
    root = node("RobotSelection", [dict(HANDLER)], active=False)

    skins = []
    for i in range(4):
        skins += [
            material("Body%d" % i, color=[0.35, 0.4, 0.5, 1], mainTexture="robot%d_body" % i,
                     pattern="panels", patternColor=[0.2, 0.22, 0.28, 1], patternScale=3),
            material("Hat%d" % i, color=[0.85, 0.65, 0.1, 1], mainTexture="robot%d_hat" % i,
                     pattern="panels", patternColor=[0.3, 0.25, 0.1, 0.8], patternScale=3),
            material("Trim%d" % i, color=TRIM[i], pattern="stripes",
                     patternColor=[0.15, 0.15, 0.17, 0.5], patternScale=1.2),
        ]

    stage = node(
        "Stage",
        children=[
            node("Materials", children=[
                material("Wall", color=[0.16, 0.18, 0.22, 1], pattern="panels",
                         patternColor=[0.2, 0.22, 0.27, 1], patternScale=0.5),
                material("Floor", color=[0.34, 0.35, 0.38, 1], pattern="checker",
                         patternColor=[0.28, 0.29, 0.32, 1], patternScale=1),
                material("Turntable", color=[0.22, 0.23, 0.26, 1]),
            ] + skins),
            node("Wall", [{"type": "MeshRenderer", "shape": "box", "size": [16, 9, 0.3],
                           "material": "RobotSelection/Stage/Materials/Wall"}],
                 position=[0, 4, -4]),
            node("Floor", [{"type": "MeshRenderer", "shape": "box", "size": [16, 0.2, 10],
                            "material": "RobotSelection/Stage/Materials/Floor"}],
                 position=[0, -0.2, 0]),
            node("Turntable", [{"type": "MeshRenderer", "shape": "cylinder", "size": [3, 0.12, 3],
                                "material": "RobotSelection/Stage/Materials/Turntable"}],
                 position=[0, -0.04, 0]),
            node("Camera", [{"type": "Camera", "rect": BOX, "fieldOfView": 34, "nearClip": 0.3,
                             "farClip": 60}],
                 position=[0, 1.45, 6.6], rotation=[4, 180, 0]),
        ],
        position=STAGE)


    def model(i):
        skin = {"GamePlayManager/Materials/RobotBody": "Body%d" % i,
                "GamePlayManager/Materials/RobotHat": "Hat%d" % i,
                "GamePlayManager/Materials/Car": "Trim%d" % i,
                "GamePlayManager/Materials/Wings": "Trim%d" % i}
        parts = copy.deepcopy(body["children"])
        for side, x in (("GunLeft", -0.6), ("GunRight", 0.6)):
            g = copy.deepcopy(gun)
            g["name"] = side
            g["position"] = [x, 1.5, 0.5]
            parts.append(g)
        for p in parts:
            for c in p.get("components", []):
                m = c.get("material")
                if m in skin:
                    c["material"] = "RobotSelection/Stage/Materials/" + skin[m]
            for ch in p.get("children", []):
                for c in ch.get("components", []):
                    m = c.get("material")
                    if m in skin:
                        c["material"] = "RobotSelection/Stage/Materials/" + skin[m]
        # Turns on the stage, in front of the stage camera.
        return node("Model", [{"type": "SimpleRotate", "speed": 40}], parts, position=STAGE,
                    rotation=[0, 200, 0])


    robots = node("Robots", children=[
        node("Robot%d" % i, children=[
            node("Name", [text_comp([760, 775, 400, 70], NAMES[i], ACTION)]),
            model(i),
        ], active=(i == 0))
        for i in range(4)])

    # The screen's backdrop frames the picture box and leaves it open for the stage camera; the
    # side pieces overlap the top and bottom ones so no seam shows.
    HALF_TOP = ([0, 0], [1, 0.5])
    HALF_BOTTOM = ([0, 0.5], [1, 1])
    HALF_LEFT = ([0, 0.5], [0.5, 0.5])
    HALF_RIGHT = ([0.5, 0.5], [1, 0.5])
    x, y, w, h = BOX
    backdrop = node("Background", children=[
        node("Top", [image_comp([0, 0, 1920, y], "garage_background", anchor=HALF_TOP)]),
        node("Bottom", [image_comp([0, y + h, 1920, 1080 - y - h], "garage_background",
                                   anchor=HALF_BOTTOM)]),
        node("Left", [image_comp([0, y - 2, x, h + 4], "garage_background", anchor=HALF_LEFT)]),
        node("Right", [image_comp([x + w, y - 2, 1920 - x - w, h + 4], "garage_background",
                                  anchor=HALF_RIGHT)]),
    ])
    edge = [0.3, 0.5, 0.9, 1]
    frame = node("PictureFrame", children=[
        node("Top", [image_comp([x - 6, y - 6, w + 12, 6], color=edge)]),
        node("Bottom", [image_comp([x - 6, y + h, w + 12, 6], color=edge)]),
        node("Left", [image_comp([x - 6, y, 6, h], color=edge)]),
        node("Right", [image_comp([x + w, y, 6, h], color=edge)]),
    ])


    def attribute(name, y):
        bar = [60, y + 50, 340, 30]
        return node(name, children=[
            node("Label", [text_comp([60, y - 6, 340, 54], name.upper(), SMALL, LEFT, align="left")]),
            node("Frame", [image_comp(bar, "bar_frame", anchor=LEFT)]),
            node("Bar", [image_comp(bar, "bar_fill", anchor=LEFT, fillMethod="horizontal",
                                    fillAmount=1.0)]),
        ])


    def dialog(name, message, buttons):
        return node(name, children=[
            node("Shade", [shade()]),
            node("Panel", [image_comp([560, 290, 800, 500], "dialog_panel", blocks=True)]),
            node("Message", [text_comp([600, 330, 720, 220], message, BODY)]),
        ] + buttons, active=False)


    select = [760, 880, 400, 120]
    root["children"] = [
        backdrop,
        stage,
        frame,
        node("Title", [text_comp([460, 40, 1000, 100], "SELECT YOUR ROBOT", TITLE, TOP)]),
        ctl("Back", [40, 40, 200, 100], "BACK", ACTION, call("BackClicked"), TOP_LEFT),
        node("Coins", children=[
            node("Icon", [image_comp([1500, 40, 80, 80], "coin", anchor=TOP_RIGHT)]),
            node("Count", [text_comp([1600, 45, 280, 70], "0", BODY, TOP_RIGHT, align="left")]),
        ]),
        ctl("WatchVideo", [1500, 150, 380, 100], "+100 COINS", ACTION, call("watchVideoToGetCoins"),
            TOP_RIGHT),
        robots,
        ctl("LeftArrow", [430, 400, 100, 160], None, None, call("ArrowClicked", True),
            sprite="arrow_left"),
        ctl("RightArrow", [1390, 400, 100, 160], None, None, call("ArrowClicked", False),
            sprite="arrow_right"),
        node("Attributes", children=[attribute("Stamina", 290), attribute("Health", 400),
                                     attribute("Energy", 510), attribute("Power", 620)]),
        node("Price", children=[
            node("Label", [text_comp([1520, 284, 340, 54], "PRICE", SMALL, RIGHT, align="left")]),
            node("Icon", [image_comp([1520, 345, 60, 60], "coin", anchor=RIGHT)]),
            node("Value", [text_comp([1600, 340, 260, 70], "0", BODY, RIGHT, align="left")]),
        ]),
        ctl("Select", select, "SELECT", ACTION, call("SelectClicked")),
        node("SelectedImage", [image_comp([1180, 900, 80, 80], "tick")]),
        ctl("Buy", select, "BUY", ACTION, call("BuyClicked"), animator=True),
        dialog("Confirmation", "Buy this robot?", [
            ctl("Yes", [640, 620, 280, 110], "YES", ACTION, call("YesClicked"), animator=True),
            ctl("No", [1000, 620, 280, 110], "NO", ACTION, call("NoClicked")),
        ]),
        dialog("PurchaseDone", "Purchase successful!", [
            ctl("Ok", [820, 620, 280, 110], "OK", ACTION, call("OkButtonClicked", False),
                animator=True),
        ]),
        dialog("NotEnoughCoins", "Not enough coins. Watch a video to earn more.", [
            ctl("Ok", [820, 620, 280, 110], "OK", ACTION, call("OkButtonClicked", True)),
        ]),
    ]
    # The screen shows these itself when they apply.
    for child in root["children"]:
        if child["name"] in ("LeftArrow", "Buy"):
            child["active"] = False
    # Keys in the order the rest of the content writes them.
    keys = ["name", "active", "position", "rotation", "components", "children"]
    root["children"] = [{k: c[k] for k in keys if k in c} for c in root["children"]]
    return {"objects": [root]}

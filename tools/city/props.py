"""The city's materials and templates, written compactly; generate.py writes them out.

A template here is a list of parts. Each part is a shape (`box`, `cyl`, `sphere`, `capsule`,
`wedge`) of a size at an offset in a material, optionally solid (a collider of the same box)
or turned. Templates meant to be stretched (buildings, plates) are unit-sized; copies scale them.
"""

ENV = "Envirenment"  # the tag the miniguns' impacts look for on city geometry

# name: (colour, pattern, pattern colour, pattern scale)
MATERIALS = {
    "Asphalt": ([0.2, 0.2, 0.22, 1], "noise", [0.25, 0.25, 0.26, 1], 0.5),
    "Pavement": ([0.6, 0.59, 0.55, 1], "checker", [0.54, 0.53, 0.5, 1], 0.5),
    "Paving": ([0.7, 0.64, 0.55, 1], "checker", [0.62, 0.56, 0.48, 1], 0.4),
    "Cobble": ([0.5, 0.46, 0.42, 1], "noise", [0.4, 0.37, 0.34, 1], 1.5),
    "Gravel": ([0.45, 0.42, 0.38, 1], "noise", [0.36, 0.34, 0.3, 1], 2.0),
    "Grass": ([0.3, 0.52, 0.24, 1], "noise", [0.26, 0.45, 0.2, 1], 0.4),
    "Pitch": ([0.28, 0.6, 0.26, 1], "stripes", [0.32, 0.66, 0.3, 1], 0.1),
    "Water": ([0.16, 0.36, 0.52, 1], "noise", [0.22, 0.44, 0.6, 1], 0.2),
    "Stone": ([0.52, 0.5, 0.47, 1], "panels", [0.42, 0.4, 0.38, 1], 0.5),
    "LineWhite": ([0.92, 0.92, 0.9, 1], "solid", [0, 0, 0, 1], 1),
    "LineYellow": ([0.95, 0.82, 0.25, 1], "solid", [0, 0, 0, 1], 1),
    "Zebra": ([0.92, 0.92, 0.9, 1], "stripes", [0.2, 0.2, 0.22, 1], 1.0),
    # Facades: rows of windows in the pattern colour, a floor and a bay every 3 m; they light
    # up with the level's window glow.
    "Brick": ([0.6, 0.33, 0.24, 1], "windows", [0.86, 0.8, 0.6, 1], 1),
    "DarkBrick": ([0.38, 0.22, 0.18, 1], "windows", [0.8, 0.72, 0.5, 1], 1),
    "Concrete": ([0.63, 0.61, 0.57, 1], "windows", [0.22, 0.3, 0.38, 1], 1),
    "Glass": ([0.34, 0.47, 0.56, 1], "windows", [0.2, 0.26, 0.32, 1], 1),
    "BlueGlass": ([0.22, 0.38, 0.58, 1], "windows", [0.62, 0.76, 0.9, 1], 1),
    "Sandstone": ([0.8, 0.7, 0.5, 1], "windows", [0.3, 0.32, 0.36, 1], 1),
    "Stucco": ([0.86, 0.8, 0.68, 1], "windows", [0.34, 0.4, 0.46, 1], 1),
    "White": ([0.92, 0.92, 0.9, 1], "windows", [0.3, 0.42, 0.52, 1], 1),
    "PoliceBlue": ([0.2, 0.3, 0.55, 1], "windows", [0.75, 0.82, 0.9, 1], 1),
    "RoofTile": ([0.6, 0.26, 0.18, 1], "stripes", [0.5, 0.2, 0.14, 1], 2.0),
    "Metal": ([0.55, 0.57, 0.6, 1], "solid", [0, 0, 0, 1], 1),
    "DarkMetal": ([0.2, 0.21, 0.23, 1], "solid", [0, 0, 0, 1], 1),
    "LampLight": ([1.0, 0.95, 0.7, 1], "solid", [0, 0, 0, 1], 1),
    "Red": ([0.78, 0.12, 0.1, 1], "solid", [0, 0, 0, 1], 1),
    "Amber": ([0.95, 0.6, 0.1, 1], "solid", [0, 0, 0, 1], 1),
    "Green": ([0.15, 0.7, 0.25, 1], "solid", [0, 0, 0, 1], 1),
    "Blue": ([0.15, 0.3, 0.75, 1], "solid", [0, 0, 0, 1], 1),
    "Yellow": ([0.95, 0.8, 0.15, 1], "solid", [0, 0, 0, 1], 1),
    "WhitePaint": ([0.9, 0.9, 0.88, 1], "solid", [0, 0, 0, 1], 1),
    "Bark": ([0.36, 0.25, 0.16, 1], "noise", [0.3, 0.2, 0.12, 1], 3),
    "Leaves": ([0.2, 0.45, 0.18, 1], "noise", [0.16, 0.38, 0.14, 1], 1.5),
    "Tyre": ([0.08, 0.08, 0.09, 1], "solid", [0, 0, 0, 1], 1),
    "CarGlass": ([0.15, 0.22, 0.3, 1], "solid", [0, 0, 0, 1], 1),
    "Skin": ([0.85, 0.66, 0.5, 1], "solid", [0, 0, 0, 1], 1),
    "Trousers": ([0.2, 0.22, 0.3, 1], "solid", [0, 0, 0, 1], 1),
    "Rust": ([0.55, 0.3, 0.18, 1], "noise", [0.45, 0.24, 0.14, 1], 1),
    "Hull": ([0.2, 0.24, 0.3, 1], "stripes", [0.6, 0.15, 0.12, 1], 0.1),
}


def part(shape, size, at=(0, 0, 0), mat="Concrete", solid=False, rot=None, name=None):
    return {"shape": shape, "size": list(size), "at": list(at), "mat": mat, "solid": solid,
            "rot": rot, "name": name}


def box(size, at=(0, 0, 0), mat="Concrete", solid=False, rot=None, name=None):
    return part("box", size, at, mat, solid, rot, name)


def cyl(size, at=(0, 0, 0), mat="Metal", solid=False, rot=None, name=None):
    return part("cylinder", size, at, mat, solid, rot, name)


def sphere(size, at=(0, 0, 0), mat="Leaves", solid=False, name=None):
    return part("sphere", size, at, mat, solid, None, name)


def capsule(size, at=(0, 0, 0), mat="Skin", solid=False, rot=None, name=None):
    return part("capsule", size, at, mat, solid, rot, name)


def wedge(size, at=(0, 0, 0), mat="RoofTile", solid=False, rot=None, name=None):
    return part("wedge", size, at, mat, solid, rot, name)


def unit_block(mat, top=1.0):
    """A unit box standing on its origin, solid: copies scale it to a building or a plate."""
    return [box((1, top, 1), (0, top / 2, 0), mat, solid=True)]


def car_body(paint):
    # Each axle's pair of wheels is one box: a parked street holds hundreds of cars.
    return [
        box((2.0, 0.8, 4.4), (0, 0.7, 0), paint, solid=True, name="Chassis"),
        box((1.8, 0.7, 2.3), (0, 1.45, -0.2), "CarGlass", name="Cabin"),
        box((2.1, 0.7, 0.7), (0, 0.35, 1.4), "Tyre", name="FrontWheels"),
        box((2.1, 0.7, 0.7), (0, 0.35, -1.4), "Tyre", name="RearWheels"),
    ]


def stall(cloth):
    return [
        box((5, 1, 3), (0, 0.5, 0), "Bark", solid=True),
        box((6, 0.2, 4), (0, 2.6, 0), cloth),
        cyl((0.15, 2.5, 0.15), (-2.8, 1.25, -1.8), "Metal"),
        cyl((0.15, 2.5, 0.15), (2.8, 1.25, -1.8), "Metal"),
    ]


TEMPLATES = {
    # Ground, water and what bounds it.
    "GroundSlab": [box((1, 1, 1), (0, 0, 0), "Asphalt", solid=True)],
    "Water": [box((1, 1, 1), (0, 0, 0), "Water")],
    "CanalWall": [box((1, 1, 1), (0, 0, 0), "Stone", solid=True)],
    "BridgeDeck": [box((1, 1, 1), (0, -0.5, 0), "Stone", solid=True)],
    "BridgeRail": [box((1, 1, 1), (0, 0.5, 0), "Stone", solid=True)],
    # Plates: pavements and yards a kerb's height above the road.
    "PlatePavement": unit_block("Pavement", 0.15),
    "PlateGrey": unit_block("Pavement", 0.15),
    "PlatePaving": unit_block("Paving", 0.15),
    "PlateGravel": unit_block("Gravel", 0.15),
    "PlateGrass": unit_block("Grass", 0.15),
    "PlateCobble": unit_block("Cobble", 0.15),
    "Quay": [box((1, 2.15, 1), (0, -0.925, 0), "Stone", solid=True)],
    "Pier": [box((1, 3.15, 1), (0, -1.425, 0), "Bark", solid=True)],
    "PathPaving": [box((1, 0.02, 1), (0, 0.01, 0), "Paving")],
    "CentreLine": [box((1, 0.02, 1), (0, 0, 0), "LineYellow")],
    "Crossing": [box((1, 0.02, 1), (0, 0, 0), "Zebra")],
    "Pitch": [box((1, 0.02, 1), (0, 0.01, 0), "Pitch")],
    "Runway": [box((1, 0.03, 1), (0, 0.015, 0), "Asphalt"), box((1, 0.04, 0.03), (0, 0.02, 0), "LineWhite")],
    "Track": [box((1, 0.15, 1.6), (0, 0.075, 0), "DarkMetal")],
    # Buildings: one solid unit box each, stretched by the copy.
    **{f"Building{m}": unit_block(m) for m in
       ("Brick", "DarkBrick", "Concrete", "Glass", "BlueGlass", "Sandstone", "Stucco", "White")},
    "BuildingPolice": unit_block("PoliceBlue"),
    "PitchedRoof": [wedge((1, 1, 1), (0, 0.5, 0), "RoofTile")],
    "RoofUnit": [box((4, 2, 4), (0, 1, 0), "Metal", solid=True), cyl((2, 3, 2), (2.5, 1.5, 2.5), "Rust", solid=True)],
    # Street furniture.
    # Poles and bulbs are boxes: a thin box reads as a pole and costs a fraction of a cylinder.
    "StreetLamp": [box((0.22, 7, 0.22), (0, 3.5, 0), "DarkMetal", solid=True),
                   box((0.5, 0.25, 1.8), (0, 6.9, 0.8), "LampLight")],
    "TrafficLight": [box((0.2, 4, 0.2), (0, 2, 0), "DarkMetal", solid=True), box((0.5, 1.4, 0.4), (0, 4.4, 0), "DarkMetal"),
                     box((0.28, 0.28, 0.1), (0, 4.85, 0.22), "Red"), box((0.28, 0.28, 0.1), (0, 4.4, 0.22), "Amber"),
                     box((0.28, 0.28, 0.1), (0, 3.95, 0.22), "Green")],
    "Tree": [box((0.45, 3, 0.45), (0, 1.5, 0), "Bark", solid=True), sphere((4.5, 4, 4.5), (0, 4.6, 0), "Leaves")],
    "Bench": [box((2, 0.5, 0.6), (0, 0.45, 0), "Bark", solid=True)],
    "Fountain": [cyl((10, 0.8, 10), (0, 0.4, 0), "Stone", solid=True), cyl((8.6, 0.1, 8.6), (0, 0.8, 0), "Water"),
                 cyl((1, 3, 1), (0, 1.5, 0), "Stone")],
    "ParkedCarRed": car_body("Red"),
    "ParkedCarBlue": car_body("Blue"),
    "ParkedCarWhite": car_body("WhitePaint"),
    "PoliceCar": car_body("PoliceBlue") + [box((1.2, 0.2, 0.4), (0, 1.9, -0.2), "Red")],
    # Landmark pieces.
    "PoliceStripe": [box((1, 1, 1), (0, 0, 0), "WhitePaint")],
    "RedCross": [box((1, 0.3, 1), (0, 0, 0), "Red"), box((0.3, 1, 1), (0, 0, 0), "Red")],
    "RoofPad": [cyl((16, 0.3, 16), (0, 0.15, 0), "DarkMetal", solid=True), box((0.8, 0.05, 6), (-1.8, 0.32, 0), "LineWhite"),
                box((0.8, 0.05, 6), (1.8, 0.32, 0), "LineWhite"), box((3, 0.05, 0.8), (0, 0.32, 0), "LineWhite")],
    "Canopy": [box((1, 0.1, 1), (0, 1, 0), "WhitePaint")],
    "PetrolCanopy": [box((34, 0.6, 12), (0, 5.2, 0), "WhitePaint"), box((34.2, 0.3, 12.2), (0, 4.9, 0), "Red"),
                     cyl((0.6, 5, 0.6), (-14, 2.5, 0), "Metal", solid=True), cyl((0.6, 5, 0.6), (14, 2.5, 0), "Metal", solid=True)],
    "PetrolPump": [box((1.2, 1.8, 0.7), (0, 0.9, 0), "Red", solid=True), box((1.0, 0.5, 0.72), (0, 1.4, 0), "WhitePaint")],
    "GarageDoor": [box((10, 5, 0.3), (0, 2.5, 0), "Metal")],
    "StallRed": stall("Red"),
    "StallYellow": stall("Yellow"),
    "StallGreen": stall("Green"),
    "Column": [cyl((1.4, 12, 1.4), (0, 6, 0), "Stone", solid=True)],
    "Steps": [box((1, 0.6, 1), (0, 0.3, 0), "Stone", solid=True)],
    "Dome": [sphere((22, 16, 22), (0, 0, 0), "Metal", solid=True)],
    "Antenna": [cyl((0.6, 24, 0.6), (0, 12, 0), "Red")],
    "Stand": [wedge((1, 1, 1), (0, 0.5, 0), "Concrete", solid=True, rot=[0, 180, 0])],
    "FloodLight": [cyl((0.6, 22, 0.6), (0, 11, 0), "DarkMetal", solid=True), box((4, 2, 0.6), (0, 22, 0), "LampLight")],
    "WagonRed": [box((3, 3.2, 13), (0, 1.9, 0), "Rust", solid=True, rot=[0, 90, 0])],
    "WagonGrey": [box((3, 3.2, 13), (0, 1.9, 0), "Metal", solid=True, rot=[0, 90, 0])],
    "WagonBlue": [box((3, 3.2, 13), (0, 1.9, 0), "Blue", solid=True, rot=[0, 90, 0])],
    "Hangar": [box((40, 14, 36), (0, 7, 0), "Metal", solid=True), box((30, 11, 0.3), (0, 5.5, -18.1), "DarkMetal")],
    "ControlTower": [cyl((6, 24, 6), (0, 12, 0), "WhitePaint", solid=True), cyl((10, 4, 10), (0, 26, 0), "CarGlass", solid=True)],
    "ContainerRed": [box((2.5, 2.6, 12), (0, 1.3, 0), "Red", solid=True)],
    "ContainerBlue": [box((2.5, 2.6, 12), (0, 1.3, 0), "Blue", solid=True)],
    "ContainerGreen": [box((2.5, 2.6, 12), (0, 1.3, 0), "Green", solid=True)],
    "Crane": [box((1.5, 30, 1.5), (-4, 15, 0), "Yellow", solid=True), box((1.5, 30, 1.5), (4, 15, 0), "Yellow", solid=True),
              box((2, 2, 40), (0, 30, -10), "Yellow")],
    "Ship": [box((20, 8, 90), (0, 1, 0), "Hull", solid=True), box((16, 10, 16), (0, 10, -30), "WhitePaint", solid=True)],
}

def traffic_body(paint):
    return car_body(paint) + [box((0.4, 0.2, 0.1), (-0.7, 0.8, 2.2), "LampLight"),
                              box((0.4, 0.2, 0.1), (0.7, 0.8, 2.2), "LampLight")]


def walker_figure(shirt):
    return {
        "torso": capsule((0.55, 0.75, 0.35), (0, 1.2, 0), shirt),
        "head": sphere((0.28, 0.3, 0.28), (0, 1.72, 0), "Skin"),
        "legs": [("LegLeft", (-0.13, 0.85, 0)), ("LegRight", (0.13, 0.85, 0))],
        "arms": [("ArmLeft", (-0.36, 1.45, 0)), ("ArmRight", (0.36, 1.45, 0))],
    }


TRAFFIC_PAINTS = {"Yellow": "Yellow", "Green": "Green", "Blue": "Blue", "Red": "Red", "White": "WhitePaint"}
WALKER_SHIRTS = {"Blue": "Blue", "Red": "Red", "Green": "Green", "Grey": "Metal"}

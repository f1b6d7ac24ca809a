#!/usr/bin/env python3
"""Turns the city's plan (tools/city/city.json) into scene data under content/scenes/city/.

    tools/city/generate.py          write the scene files
    tools/city/generate.py --check  exit 1 (naming the file) when a checked-in file is stale

The plan names streets, landmarks, traffic and walking loops; everything that repeats is a
template of tools/city/props.py, written out whole where it is placed, one object a line.
"""
import json
import math
import pathlib
import random
import sys

import props

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUT = ROOT / "content" / "scenes" / "city"

PLATE_TOP = 0.15  # pavements and block plates stand this far above the road
LANE = 2.6  # a lane's centre from the street's centre line: clear of the cars parked at the kerb
FACADES = ["Brick", "Concrete", "Glass", "Sandstone", "Stucco", "BlueGlass", "DarkBrick", "White"]
LOW_FACADES = ["Brick", "Sandstone", "Stucco", "DarkBrick"]


def r2(v):
    return round(v, 2)


def vec(*v):
    return [r2(x) for x in v]


class Plan:
    def __init__(self, data):
        self.data = data
        self.xs = data["streetsX"]
        self.zs = data["streetsZ"]
        self.road = data["roadWidth"]
        self.pave = data["pavementWidth"]
        self.canal = data["canal"]
        self.rng = random.Random(data["seed"])
        self.owner = {}  # block -> landmark index
        for n, mark in enumerate(data["landmarks"]):
            (i0, j0), (i1, j1) = mark["blocks"]
            for i in range(i0, i1 + 1):
                for j in range(j0, j1 + 1):
                    self.owner[(i, j)] = n

    def half(self, x):
        """Half the width of the street at x (the canal counts as one)."""
        return self.canal["width"] / 2 if x == self.canal["x"] else self.road / 2

    def block_rect(self, i0, j0, i1=None, j1=None):
        """The plate of blocks [i0..i1] x [j0..j1]: kerb to kerb."""
        i1 = i0 if i1 is None else i1
        j1 = j0 if j1 is None else j1
        x0, x1 = self.xs[i0], self.xs[i1 + 1]
        z0, z1 = self.zs[j0], self.zs[j1 + 1]
        return (x0 + self.half(x0), z0 + self.road / 2, x1 - self.half(x1), z1 - self.road / 2)

    def street_open(self, a, b):
        """A street segment between blocks a and b is there unless one landmark holds both."""
        oa, ob = self.owner.get(a), self.owner.get(b)
        return oa is None or oa != ob


class Writer:
    """Numbers the names of one kind of piece (Lamp0, Lamp1, ...), so references stay readable."""

    def __init__(self):
        self.counts = {}

    def name(self, prefix):
        n = self.counts.get(prefix, 0)
        self.counts[prefix] = n + 1
        return f"{prefix}{n}"


def place(template, name, pos, scale=None, rot=None, **extra):
    node = {"template": template, "name": name, "position": vec(*pos)}
    if rot is not None:
        node["rotation"] = vec(*rot)
    if scale is not None:
        node["scale"] = vec(*scale)
    node.update(extra)
    return node


def group(name, children, **extra):
    node = {"name": name}
    node.update(extra)
    node["children"] = children
    return node


# --- the pieces ---------------------------------------------------------------------------


def ground(plan):
    """Asphalt slabs on both sides of the canal, down to the sea."""
    cx, cw = plan.canal["x"], plan.canal["width"] / 2
    sea = plan.data["seaZ"]
    far = 1000
    west = (-far, sea, cx - cw, far)
    east = (cx + cw, sea, far, far)
    out = []
    for n, (x0, z0, x1, z1) in enumerate([west, east]):
        out.append(place("GroundSlab", f"Ground{n}", ((x0 + x1) / 2, -0.5, (z0 + z1) / 2),
                         (x1 - x0, 1, z1 - z0)))
    return out


def water(plan):
    """The canal and the sea: a surface to see and, under it, a volume that fails the level."""
    cx, cw = plan.canal["x"], plan.canal["width"]
    sea = plan.data["seaZ"]
    north = 1000
    out = [
        place("Water", "CanalWater", (cx, -1.6, (sea + north) / 2), (cw, 0.2, north - sea)),
        place("FailWater", "CanalFail", (cx, -5, (sea + north) / 2), (cw, 6, north - sea)),
        place("CanalWall", "CanalWallWest", (cx - cw / 2 + 0.25, -3, (sea + north) / 2),
              (0.5, 6, north - sea)),
        place("CanalWall", "CanalWallEast", (cx + cw / 2 - 0.25, -3, (sea + north) / 2),
              (0.5, 6, north - sea)),
        place("Water", "SeaWater", (0, -1.6, sea - 500), (2400, 0.2, 1000)),
        place("FailWater", "SeaFail", (0, -5, sea - 500), (2400, 6, 1000)),
        # Beds below the fail volumes: what falls in lands inside them, and a flying robot
        # holds its height over the water as over the ground.
        place("Bed", "CanalBed", (cx, -8.5, (sea + north) / 2), (cw, 1, north - sea)),
        place("Bed", "SeaBed", (0, -8.5, sea - 500), (2400, 1, 1000)),
    ]
    # The one bridge: a deck level with the road, and a parapet on either side.
    bz, half = plan.canal["bridgeZ"], plan.road / 2
    out.append(place("BridgeDeck", "BridgeDeck", (cx, 0, bz), (cw + 2, 1.2, plan.road + 2)))
    for side, dz in (("North", half + 0.6), ("South", -half - 0.6)):
        out.append(place("BridgeRail", f"BridgeRail{side}", (cx, 0, bz + dz), (cw + 2, 1.1, 0.6)))
    return out


def streets(plan):
    """Centre lines and crossings on every open street segment; the canal has none."""
    out = []
    w = Writer()
    xs, zs = plan.xs, plan.zs
    nx, nz = len(xs) - 1, len(zs) - 1
    # North-south segments: street xs[i] between zs[j] and zs[j+1].
    for i, x in enumerate(xs):
        if x == plan.canal["x"]:
            continue
        for j in range(nz):
            left, right = (i - 1, j), (i, j)
            if 0 < i < nx and not plan.street_open(left, right):
                continue
            z0, z1 = zs[j] + plan.road / 2, zs[j + 1] - plan.road / 2
            out.append(place("CentreLine", w.name("LineNS"), (x, 0.02, (z0 + z1) / 2),
                             (0.25, 1, z1 - z0)))
    for j, z in enumerate(zs):
        for i in range(nx):
            below, above = (i, j - 1), (i, j)
            if 0 < j < nz and not plan.street_open(below, above):
                continue
            x0 = xs[i] + plan.half(xs[i])
            x1 = xs[i + 1] - plan.half(xs[i + 1])
            out.append(place("CentreLine", w.name("LineEW"), ((x0 + x1) / 2, 0.02, z),
                             (x1 - x0, 1, 0.25)))
    # Zebra crossings at the downtown junctions.
    cx, cz = plan.data["downtown"]["centre"]
    for x in xs:
        for z in zs:
            if x == plan.canal["x"] or math.hypot(x - cx, z - cz) > 160:
                continue
            for dx, dz, sx, sz in ((0, 1, plan.road, 3), (0, -1, plan.road, 3),
                                   (1, 0, 3, plan.road), (-1, 0, 3, plan.road)):
                off = plan.road / 2 + 2
                out.append(place("Crossing", w.name("Crossing"), (x + dx * off, 0.03, z + dz * off),
                                 (sx, 1, sz)))
    return out


def junctions(plan):
    """A named point at every crossing, Jx_z by the streets' indices: where routes and
    scripts head for."""
    return group("Junctions", [{"name": f"J{i}_{j}", "position": vec(x, 0, z)}
                               for i, x in enumerate(plan.xs) for j, z in enumerate(plan.zs)
                               if x != plan.canal["x"] or z == plan.canal["bridgeZ"]])


def lots(plan, x0, z0, x1, z1, rng):
    """Splits a block's building land into lots: a row of 2-3 along x, two deep along z."""
    cols = 3 if x1 - x0 > 70 else 2
    rows = 2
    gap = 4
    out = []
    xcuts = ([rng.uniform(0.3, 0.7)] if cols == 2
             else [rng.uniform(0.28, 0.38), rng.uniform(0.62, 0.72)])
    xb = [x0] + [x0 + (x1 - x0) * c for c in xcuts] + [x1]
    zc = z0 + (z1 - z0) * rng.uniform(0.4, 0.6)
    zb = [z0, zc, z1]
    for a in range(cols):
        for b in range(rows):
            lx0, lx1 = xb[a] + (gap / 2 if a else 0), xb[a + 1] - (gap / 2 if a < cols - 1 else 0)
            lz0, lz1 = zb[b] + (gap / 2 if b else 0), zb[b + 1] - (gap / 2 if b < rows - 1 else 0)
            out.append((lx0, lz0, lx1, lz1))
    return out


def floors_at(plan, x, z, rng):
    cx, cz = plan.data["downtown"]["centre"]
    near = max(0.0, 1.0 - math.hypot(x - cx, z - cz) / plan.data["downtown"]["radius"])
    top = 6 + int(34 * near * near)
    return rng.randint(3, max(4, top))


def building(plan, w, lot, floors, facades, rng):
    lx0, lz0, lx1, lz1 = lot
    # Not every lot is built to its edges: some set back from the pavement.
    inset = rng.choice([0, 0, 1, 2])
    lx0, lz0, lx1, lz1 = lx0 + inset, lz0 + inset, lx1 - inset, lz1 - inset
    h = floors * plan.data["floorHeight"]
    cx, cz = (lx0 + lx1) / 2, (lz0 + lz1) / 2
    facade = rng.choice(facades)
    out = [place("Building" + facade, w.name("Building"), (cx, PLATE_TOP, cz),
                 (lx1 - lx0, h, lz1 - lz0))]
    if floors >= 6 and rng.random() < 0.6:
        ux = rng.uniform(lx0 + 3, lx1 - 3)
        uz = rng.uniform(lz0 + 3, lz1 - 3)
        out.append(place("RoofUnit", w.name("RoofUnit"), (ux, PLATE_TOP + h, uz)))
    return out


def lamps_and_trees(plan, w, x0, z0, x1, z1, trees=False):
    """Street lamps along a plate's kerbs, every 40 m, each facing its street, and trees between
    them on an avenue's south and north kerbs."""
    out = []
    edge = 1.0
    # Each kerb: where it starts, which way it runs, and the lamps' heading.
    kerbs = [((x0, z0 + edge), (1, 0), 0), ((x0, z1 - edge), (1, 0), 180),
             ((x0 + edge, z0), (0, 1), 90), ((x1 - edge, z0), (0, 1), -90)]
    for (sx, sz), (dx, dz), yaw in kerbs:
        length = x1 - x0 if dx else z1 - z0
        steps = max(1, int(length // 40))
        spacing = length / steps
        for k in range(steps):
            along = (k + 0.5) * spacing
            x, z = sx + dx * along, sz + dz * along
            out.append(place("StreetLamp", w.name("Lamp"), (x, PLATE_TOP, z), rot=(0, yaw, 0)))
            if trees and dx:
                out.append(place("Tree", w.name("Tree"), (x + spacing / 2, PLATE_TOP, z)))
    return out


def parked_cars(plan, w, x0, z0, x1, z1, rng):
    """A few cars parked at the kerb on the block's south side, clear of the junctions."""
    out = []
    z = z0 - 1.2
    x = x0 + 14
    while x < x1 - 14:
        if rng.random() < 0.3:
            out.append(place(rng.choice(["ParkedCarRed", "ParkedCarBlue", "ParkedCarWhite"]),
                             w.name("ParkedCar"), (x, 0, z), rot=(0, 90, 0)))
        x += 7
    return out


def traffic_lights(plan, w):
    out = []
    cx, cz = plan.data["downtown"]["centre"]
    for x in plan.xs:
        for z in plan.zs:
            if x == plan.canal["x"] or math.hypot(x - cx, z - cz) > 160:
                continue
            off = plan.road / 2 + 1
            for sx, sz, yaw in ((1, 1, 180), (-1, -1, 0)):
                out.append(place("TrafficLight", w.name("TrafficLight"),
                                 (x + sx * off, PLATE_TOP, z + sz * off), rot=(0, yaw, 0)))
    return out


# --- landmarks ----------------------------------------------------------------------------


def landmark(plan, kind, name, rect, w, rng, places):
    x0, z0, x1, z1 = rect
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    p = plan.pave
    out = []

    def spot(name, x, y, z):
        places.append({"name": name, "position": vec(x, y, z)})

    if kind == "Hospital":
        out.append(place("PlateGrey", "Plate", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("BuildingWhite", "Main", (cx, PLATE_TOP, cz + 10), (56, 24, 40)))
        out.append(place("RedCross", "CrossNorth", (cx, 18, cz + 30.1), (8, 8, 0.3)))
        out.append(place("RedCross", "CrossSouth", (cx, 18, cz - 10.1), (8, 8, 0.3)))
        out.append(place("RoofPad", "RoofPad", (cx, PLATE_TOP + 24, cz + 10)))
        out.append(place("Canopy", "Entrance", (cx, PLATE_TOP, cz - 14), (16, 4, 6)))
        spot("HospitalEntrance", cx, PLATE_TOP, cz - 22)
        spot("HospitalRoofPad", cx, PLATE_TOP + 24.3, cz + 10)
    elif kind == "PoliceStation":
        out.append(place("PlateGrey", "Plate", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("BuildingPolice", "Station", (cx, PLATE_TOP, cz + 8), (50, 14, 30)))
        out.append(place("PoliceStripe", "Stripe", (cx, 10, cz - 7.1), (50, 1.5, 0.3)))
        out.append(place("Canopy", "Entrance", (cx, PLATE_TOP, cz - 10), (12, 4, 6)))
        for k in range(3):
            out.append(place("PoliceCar", f"PoliceCar{k}", (x0 + 16 + k * 7, PLATE_TOP, cz - 22)))
        spot("PoliceStationFront", cx, PLATE_TOP, cz - 20)
        spot("PoliceStationRoof", cx, PLATE_TOP + 14.3, cz + 8)
    elif kind == "PetrolStation":
        out.append(place("PlateGrey", "Plate", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("BuildingWhite", "Shop", (cx + 20, PLATE_TOP, cz + 20), (24, 5, 14)))
        out.append(place("PetrolCanopy", "Canopy", (cx - 10, PLATE_TOP, cz - 8)))
        for k in range(3):
            out.append(place("PetrolPump", f"Pump{k}", (cx - 20 + k * 10, PLATE_TOP, cz - 8)))
        spot("PetrolPumps", cx - 10, PLATE_TOP, cz - 8)
        spot("PetrolForecourt", cx - 10, PLATE_TOP, cz - 26)
    elif kind == "Garage":
        out.append(place("PlateGrey", "Plate", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("BuildingConcrete", "Workshop", (cx, PLATE_TOP, cz + 14), (50, 8, 30)))
        for k in range(3):
            out.append(place("GarageDoor", f"Door{k}", (cx - 16 + k * 16, PLATE_TOP, cz - 1.1)))
        for k in range(2):
            out.append(place("ParkedCarWhite", f"Waiting{k}", (cx - 8 + k * 16, PLATE_TOP, cz - 12)))
        spot("GarageYard", cx, PLATE_TOP, cz - 14)
    elif kind == "MarketSquare":
        out.append(place("PlatePaving", "Square", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("Fountain", "Fountain", (cx, PLATE_TOP, cz)))
        for a in range(3):
            for b in range(2):
                sx = cx - 24 + a * 24
                sz = cz - 18 + b * 36
                out.append(place(rng.choice(["StallRed", "StallYellow", "StallGreen"]),
                                 f"Stall{a}{b}", (sx, PLATE_TOP, sz)))
        for k, (tx, tz) in enumerate(((x0 + 6, z0 + 6), (x1 - 6, z0 + 6), (x0 + 6, z1 - 6), (x1 - 6, z1 - 6))):
            out.append(place("Tree", f"Tree{k}", (tx, PLATE_TOP, tz)))
        spot("MarketCentre", cx, PLATE_TOP, cz - 8)
    elif kind == "CityHall":
        out.append(place("PlatePaving", "Plaza", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("BuildingSandstone", "Hall", (cx, PLATE_TOP, cz + 14), (60, 18, 34)))
        out.append(place("Dome", "Dome", (cx, PLATE_TOP + 18, cz + 14)))
        for k in range(8):
            out.append(place("Column", f"Column{k}", (cx - 24.5 + k * 7, PLATE_TOP, cz - 5)))
        out.append(place("Steps", "Steps", (cx, PLATE_TOP, cz - 8), (56, 1, 6)))
        spot("CityHallSteps", cx, PLATE_TOP, cz - 16)
        spot("CityHallRoof", cx + 20, PLATE_TOP + 18.3, cz + 14)
    elif kind == "Tower":
        out.append(place("PlatePaving", "Plaza", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("BuildingBlueGlass", "Tower", (cx, PLATE_TOP, cz), (30, 220, 30)))
        out.append(place("BuildingConcrete", "Crown", (cx, PLATE_TOP + 220, cz), (18, 8, 18)))
        out.append(place("Antenna", "Antenna", (cx, PLATE_TOP + 228, cz)))
        out.append(place("BuildingGlass", "Podium", (cx, PLATE_TOP, cz - 28), (60, 10, 14)))
        spot("TowerTop", cx, PLATE_TOP + 228.3, cz)
        spot("TowerFoot", cx, PLATE_TOP, cz - 40)
    elif kind == "Stadium":
        out.append(place("PlateGrey", "Plate", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("Pitch", "Pitch", (cx, PLATE_TOP, cz), (50, 1, 80)))
        rx, rz = (x1 - x0) / 2 - 8, (z1 - z0) / 2 - 8
        for k in range(16):
            a = 2 * math.pi * k / 16
            out.append(place("Stand", f"Stand{k}", (cx + rx * math.sin(a), PLATE_TOP, cz + rz * math.cos(a)),
                             (22, 14, 8), rot=(0, math.degrees(a), 0)))
        for k, (tx, tz) in enumerate(((x0 + 3, z0 + 3), (x1 - 3, z0 + 3), (x0 + 3, z1 - 3), (x1 - 3, z1 - 3))):
            out.append(place("FloodLight", f"Flood{k}", (tx, PLATE_TOP, tz)))
        spot("StadiumPitch", cx, PLATE_TOP, cz)
    elif kind == "RailYard":
        out.append(place("PlateGravel", "Yard", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        for k in range(6):
            tz = z0 + 30 + k * 12
            out.append(place("Track", f"Track{k}", (cx, PLATE_TOP, tz), (x1 - x0 - 20, 1, 1)))
            for m in range(rng.randint(2, 6)):
                wx = x0 + 20 + m * 16 + rng.uniform(0, 4)
                out.append(place(rng.choice(["WagonRed", "WagonGrey", "WagonBlue"]),
                                 f"Wagon{k}_{m}", (wx, PLATE_TOP, tz)))
        out.append(place("BuildingDarkBrick", "Shed", (x1 - 40, PLATE_TOP, z1 - 25), (60, 12, 30)))
        spot("RailYardCentre", cx, PLATE_TOP, z0 + 20)
    elif kind == "Airfield":
        out.append(place("PlateGrass", "Field", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("Runway", "Runway", (cx, PLATE_TOP, cz + 20), (x1 - x0 - 30, 1, 30)))
        out.append(place("Hangar", "HangarA", (x0 + 40, PLATE_TOP, z0 + 30)))
        out.append(place("Hangar", "HangarB", (x0 + 90, PLATE_TOP, z0 + 30)))
        out.append(place("ControlTower", "ControlTower", (x1 - 40, PLATE_TOP, z0 + 30)))
        spot("AirfieldRunway", cx, PLATE_TOP, cz + 20)
        spot("AirfieldApron", x0 + 65, PLATE_TOP, z0 + 55)
    elif kind == "Harbour":
        out.append(place("PlateGrey", "Yard", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        for k in range(4):
            wx = x0 + 30 + k * 85
            out.append(place("BuildingDarkBrick" if k % 2 else "BuildingConcrete", f"Warehouse{k}",
                             (wx, PLATE_TOP, cz + 12), (60, 12, 40)))
        for k in range(10):
            out.append(place(rng.choice(["ContainerRed", "ContainerBlue", "ContainerGreen"]),
                             f"Container{k}", (x0 + 20 + k * 30, PLATE_TOP, cz - 25),
                             rot=(0, 90 if k % 3 == 0 else 0, 0)))
        # The quay south of the ring road and the piers over the sea.
        sea = plan.data["seaZ"]
        quay_z0, quay_z1 = sea, plan.zs[0] - plan.road / 2
        out.append(place("Quay", "Quay", (cx, 0, (quay_z0 + quay_z1) / 2), (x1 - x0, 1, quay_z1 - quay_z0)))
        for k in range(4):
            px = x0 + 40 + k * 90
            out.append(place("Pier", f"Pier{k}", (px, 0, sea - 40), (16, 1, 80)))
            out.append(place("Crane", f"Crane{k}", (px, PLATE_TOP, sea - 10)))
        out.append(place("Ship", "Ship", (x0 + 85, 0, sea - 60)))
        spot("HarbourQuay", cx, PLATE_TOP, (quay_z0 + quay_z1) / 2)
        spot("HarbourYard", cx, PLATE_TOP, cz - 10)
    elif kind == "Park":
        out.append(place("PlateGrass", "Lawn", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        out.append(place("PathPaving", "PathEW", (cx, PLATE_TOP, cz), (x1 - x0, 1, 4)))
        out.append(place("PathPaving", "PathNS", (cx, PLATE_TOP, cz), (4, 1, z1 - z0)))
        for k in range(14):
            tx = rng.uniform(x0 + 5, x1 - 5)
            tz = rng.uniform(z0 + 5, z1 - 5)
            if abs(tx - cx) < 5 or abs(tz - cz) < 5:
                continue
            out.append(place("Tree", f"Tree{k}", (tx, PLATE_TOP, tz)))
        for k, (bx, bz) in enumerate(((cx + 8, cz + 4), (cx - 8, cz - 4))):
            out.append(place("Bench", f"Bench{k}", (bx, PLATE_TOP, bz)))
        spot(name, cx, PLATE_TOP, cz)
    elif kind == "OldTown":
        out.append(place("PlateCobble", "Cobbles", (cx, 0, cz), (x1 - x0, 1, z1 - z0)))
        # Narrow lanes every 22-30 m, houses of 2-5 floors between them.
        lane = 6
        xcuts = [x0 + p]
        while xcuts[-1] < x1 - p - 30:
            xcuts.append(xcuts[-1] + rng.uniform(22, 30))
        xcuts.append(x1 - p)
        zcuts = [z0 + p]
        while zcuts[-1] < z1 - p - 30:
            zcuts.append(zcuts[-1] + rng.uniform(22, 30))
        zcuts.append(z1 - p)
        for a in range(len(xcuts) - 1):
            for b in range(len(zcuts) - 1):
                hx0 = xcuts[a] + (lane / 2 if a else 0)
                hx1 = xcuts[a + 1] - (lane / 2 if a < len(xcuts) - 2 else 0)
                hz0 = zcuts[b] + (lane / 2 if b else 0)
                hz1 = zcuts[b + 1] - (lane / 2 if b < len(zcuts) - 2 else 0)
                if hx1 - hx0 < 6 or hz1 - hz0 < 6:
                    continue
                # Two houses per plot, side by side.
                mid = (hx0 + hx1) / 2
                for hx, hw in ((hx0, mid - hx0 - 0.5), (mid + 0.5, hx1 - mid - 0.5)):
                    floors = rng.randint(2, 5)
                    out.append(place("Building" + rng.choice(LOW_FACADES), w.name("House"),
                                     (hx + hw / 2, PLATE_TOP, (hz0 + hz1) / 2),
                                     (hw, floors * plan.data["floorHeight"], hz1 - hz0)))
                    out.append(place("PitchedRoof", w.name("Roof"),
                                     (hx + hw / 2, PLATE_TOP + floors * plan.data["floorHeight"], (hz0 + hz1) / 2),
                                     (hw, 3, hz1 - hz0)))
        spot("OldTownLane", (xcuts[0] + xcuts[1]) / 2 + 12, PLATE_TOP, zcuts[1])
    else:
        raise SystemExit(f"tools/city/city.json: unknown landmark kind \"{kind}\"")
    return out


# --- moving things ------------------------------------------------------------------------


def loop_corners(plan, rect_blocks, inward):
    """Corners of a clockwise loop round blocks, `inward` metres in from the streets' centres."""
    (i0, j0), (i1, j1) = rect_blocks
    x0, x1 = plan.xs[i0] + inward, plan.xs[i1 + 1] - inward
    z0, z1 = plan.zs[j0] + inward, plan.zs[j1 + 1] - inward
    # Clockwise seen from above: north up the west side, east along the north, and so on.
    return [(x0, z0), (x0, z1), (x1, z1), (x1, z0)]


def traffic(plan):
    """Traffic cars on their loops, the loops' waypoints, and the handler that thins them."""
    loops, cars, names = [], [], []
    for n, loop in enumerate(plan.data["trafficLoops"]):
        corners = loop_corners(plan, loop["blocks"], LANE)
        points = [{"name": f"P{k}", "position": vec(x, 0, z), "components": [{"type": "Waypoint"}]}
                  for k, (x, z) in enumerate(corners)]
        loops.append(group(f"Loop{n}", points))
        sides = [math.dist(corners[k], corners[(k + 1) % 4]) for k in range(4)]
        for c in range(loop["cars"]):
            # Spread the loop's cars evenly along it; each heads for the corner after its place.
            at = sum(sides) * c / loop["cars"]
            k = 0
            while at >= sides[k]:
                at -= sides[k]
                k += 1
            (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
            t = at / sides[k]
            x, z = ax + (bx - ax) * t, az + (bz - az) * t
            yaw = math.degrees(math.atan2(bx - ax, bz - az))
            name = f"Car{len(cars)}"
            path = f"Environment/Traffic/{name}"
            order = [f"Environment/Traffic/Loops/Loop{n}/P{(k + 1 + m) % 4}" for m in range(4)]
            paint = list(props.TRAFFIC_PAINTS)[len(cars) % len(props.TRAFFIC_PAINTS)]
            cars.append({
                "name": name, "position": vec(x, 0, z), "rotation": vec(0, yaw, 0),
                "components": [
                    # What stops it: a body tagged "Player" or "Enemy" just ahead of it.
                    {"type": "BoxCollider", "center": [0, 1, 3.5], "size": [3, 2, 6], "isTrigger": True},
                    {"type": "WaypointFollower", "waypoints": order, "speed": loop["speed"],
                     "loop": True, "startOnActivate": True},
                    {"type": "TrafficController", "car": path, "wheelAnims": [f"{path}/Wheels"]},
                ],
                "children": [
                    {"template": f"TrafficBody{paint}", "name": "Body"},
                    {"name": "Wheels", "components": [{"type": "ClipPlayer", "clips": ["spin"], "lengths": [1000.0]}]},
                ],
            })
            names.append(path)
    handler = {"name": "Thinning", "components": [
        {"type": "TrafficHandler", "trafficCars": names,
         "civilians": [f"NpcManager/Walkers/{w}" for w in walker_names(plan)]}]}
    return group("Traffic", [group("Loops", loops), handler] + cars)


def walker_names(plan):
    names = []
    for loop in plan.data["walkLoops"]:
        for _ in range(loop["walkers"]):
            names.append(f"Walker{len(names)}")
    return names


def walkers(plan):
    """Pedestrians walking clockwise round the pavement of their block."""
    rng = random.Random(plan.data["seed"] + 1)
    paths, people = [], []
    for n, loop in enumerate(plan.data["walkLoops"]):
        i, j = loop["block"]
        x0, z0, x1, z1 = plan.block_rect(i, j)
        inset = 2.0  # half-way across the pavement
        corners = [(x0 + inset, z0 + inset), (x0 + inset, z1 - inset), (x1 - inset, z1 - inset),
                   (x1 - inset, z0 + inset)]
        paths.append(group(f"Path{n}", [
            {"name": f"P{k}", "position": vec(x, PLATE_TOP, z), "components": [{"type": "Waypoint"}]}
            for k, (x, z) in enumerate(corners)]))
        for c in range(loop["walkers"]):
            k = (c * 4) // loop["walkers"] % 4
            (ax, az), (bx, bz) = corners[k], corners[(k + 1) % 4]
            t = rng.uniform(0.1, 0.6)
            x, z = ax + (bx - ax) * t, az + (bz - az) * t
            yaw = math.degrees(math.atan2(bx - ax, bz - az))
            name = f"Walker{len(people)}"
            order = [f"NpcManager/Paths/Path{n}/P{(k + 1 + m) % 4}" for m in range(4)]
            shirt = rng.choice(list(props.WALKER_SHIRTS))
            people.append({
                "name": name, "position": vec(x, PLATE_TOP, z), "rotation": vec(0, yaw, 0),
                "components": [{"type": "WaypointFollower", "waypoints": order,
                                "speed": r2(rng.uniform(1.2, 1.7)), "loop": True,
                                "startOnActivate": True}],
                "children": [{"template": f"Walker{shirt}", "name": "Figure"}],
            })
    return {"name": "NpcManager", "active": False,
            "children": [group("Paths", paths), group("Walkers", people)]}


# --- the whole city -----------------------------------------------------------------------


def blocks(plan, places):
    rng = plan.rng
    w = Writer()
    out, marks = [], []
    for n, mark in enumerate(plan.data["landmarks"]):
        (i0, j0), (i1, j1) = mark["blocks"]
        rect = plan.block_rect(i0, j0, i1, j1)
        name = mark["kind"]
        if name == "Park":
            name += str(sum(1 for m in plan.data["landmarks"][:n] if m["kind"] == "Park"))
        marks.append(group(name, landmark(plan, mark["kind"], name, rect, w, rng, places)))
        marks[-1]["children"].extend(lamps_and_trees(plan, w, *rect)
                                     if mark["kind"] not in ("Airfield", "RailYard", "Harbour") else [])
    for i in range(len(plan.xs) - 1):
        for j in range(len(plan.zs) - 1):
            if (i, j) in plan.owner:
                continue
            x0, z0, x1, z1 = plan.block_rect(i, j)
            p = plan.pave
            kids = [place("PlatePavement", "Plate", ((x0 + x1) / 2, 0, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0))]
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            for lot in lots(plan, x0 + p, z0 + p, x1 - p, z1 - p, rng):
                lx, lz = (lot[0] + lot[2]) / 2, (lot[1] + lot[3]) / 2
                kids.extend(building(plan, w, lot, floors_at(plan, lx, lz, rng), FACADES, rng))
            avenue = abs(cz - plan.data["downtown"]["centre"][1]) < 60
            kids.extend(lamps_and_trees(plan, w, x0, z0, x1, z1, trees=avenue))
            kids.extend(parked_cars(plan, w, x0, z0, x1, z1, rng))
            out.append(group(f"Block{i}_{j}", kids))
    return out, marks


def live(plan):
    """What moves in the city without going anywhere: the market's fountain and the flags on
    city hall. The robot battles hide it during their opening shots."""
    (mi, mj), _ = next(m["blocks"] for m in plan.data["landmarks"] if m["kind"] == "MarketSquare")
    mx0, mz0, mx1, mz1 = plan.block_rect(mi, mj)
    (hi, hj), _ = next(m["blocks"] for m in plan.data["landmarks"] if m["kind"] == "CityHall")
    hx0, hz0, hx1, hz1 = plan.block_rect(hi, hj)
    spray = {"name": "FountainSpray", "position": vec((mx0 + mx1) / 2, 3.2, (mz0 + mz1) / 2),
             "rotation": [-90, 0, 0],
             "components": [{"type": "ParticleSystem", "emitting": True, "rate": 40, "lifetime": 1.4,
                             "speed": 7, "spread": 12, "gravity": 9.8, "startSize": 0.4,
                             "endSize": 0.9, "startColor": [0.85, 0.93, 1, 0.8],
                             "endColor": [0.85, 0.93, 1, 0]}]}
    flags = []
    for k, dx in enumerate((-18, 18)):
        x, z = (hx0 + hx1) / 2 + dx, (hz0 + hz1) / 2 - 14
        flags.append({"name": f"FlagPole{k}", "position": vec(x, PLATE_TOP, z), "components": [
            {"type": "MeshRenderer", "shape": "cylinder", "size": [0.2, 14, 0.2], "offset": [0, 7, 0],
             "material": "CityPalette/Metal"}], "children": [
            {"name": "Flag", "position": [0, 13, 0], "components": [
                {"type": "MeshRenderer", "shape": "box", "size": [0.05, 1.6, 2.6], "offset": [0, 0, 1.3],
                 "material": "CityPalette/Red" if k else "CityPalette/Blue"},
                {"type": "SwingMotion", "axis": [0, 1, 0], "amplitude": 18, "frequency": 0.35,
                 "phase": 0.3 * k}]}]})
    return group("Live", [spray] + flags)


def city(plan):
    places = []
    block_nodes, landmark_nodes = blocks(plan, places)
    edge = plan.data["worldEdge"]
    env = {
        "name": "Environment", "active": False,
        "components": [{"type": "WorldEdge", "minX": edge["min"][0], "maxX": edge["max"][0],
                        "minZ": edge["min"][1], "maxZ": edge["max"][1]}],
        "children": [
            group("Ground", ground(plan)),
            group("Water", water(plan)),
            group("Streets", streets(plan) + traffic_lights(plan, Writer()) + [junctions(plan)]),
            group("Blocks", block_nodes),
            group("Landmarks", landmark_nodes),
            group("Places", [{"name": p["name"], "position": p["position"]} for p in places]),
            # Daylight, and a haze that hides the far edge of the world; a level root may
            # carry a Lighting of its own for another time of day.
            {"name": "Daylight", "components": [{"type": "Lighting", "fogDistance": 750}]},
            live(plan),
            traffic(plan),
        ],
    }
    return {"objects": [env, walkers(plan)]}


def menu_background(plan):
    """A few of the city's blocks far from the city itself, for the menus to show."""
    data = plan.data["menuBackground"]
    ox, oy, oz = data["offset"]
    (i0, j0), (i1, j1) = data["blocks"]
    # The whole city's blocks are laid out, so the few kept look as they do in the city.
    nodes, marks = blocks(plan, [])
    wanted = {f"Block{i}_{j}" for i in range(i0, i1 + 1) for j in range(j0, j1 + 1)}
    keep = [n for n in nodes if n["name"] in wanted]
    keep += [m for m in marks if m["name"] in ("MarketSquare", "CityHall", "Tower")]
    x0, z0 = plan.xs[i0], plan.zs[j0]
    x1, z1 = plan.xs[i1 + 1], plan.zs[j1 + 1]
    scenery = {
        "name": "DummyEnvironment",
        "position": vec(ox, oy, oz),
        "children": [
            place("GroundSlab", "Ground", ((x0 + x1) / 2, -0.5, (z0 + z1) / 2), (x1 - x0 + 200, 1, z1 - z0 + 200)),
            {"name": "MenuCamera", "position": vec(-60, 40, -150), "rotation": vec(12, 20, 0),
             "components": [{"type": "Camera", "depth": -10, "farClip": 900}]},
            group("Blocks", keep),
        ],
    }
    return {"objects": [scenery]}


def mesh_of(p, at_origin):
    renderer = {"type": "MeshRenderer", "shape": p["shape"], "size": p["size"],
                "material": f"CityPalette/{p['mat']}"}
    if at_origin and any(p["at"]):
        renderer["offset"] = p["at"]
    return renderer


def collider_of(p, at_origin):
    collider = {"type": "BoxCollider", "size": p["size"]}
    if at_origin and any(p["at"]):
        collider["center"] = p["at"]
    return collider


def template_node(name, parts):
    """A template's root; a single unturned part sits on the root itself, more get a child each."""
    if len(parts) == 1 and not parts[0]["rot"]:
        p = parts[0]
        node = {"name": name}
        if p["solid"]:
            node["tag"] = props.ENV
        node["components"] = [mesh_of(p, True)] + ([collider_of(p, True)] if p["solid"] else [])
        return node
    kids = []
    for k, p in enumerate(parts):
        kid = {"name": p["name"] or f"Part{k}"}
        if p["solid"]:
            kid["tag"] = props.ENV
        kid["position"] = p["at"]
        if p["rot"]:
            kid["rotation"] = p["rot"]
        kid["components"] = [mesh_of(p, False)] + ([collider_of(p, False)] if p["solid"] else [])
        kids.append(kid)
    return {"name": name, "children": kids}


def walker_template(shirt):
    fig = props.walker_figure(props.WALKER_SHIRTS[shirt])
    kids = []
    for part_name in ("torso", "head"):
        p = fig[part_name]
        kids.append({"name": part_name.capitalize(), "position": p["at"],
                     "components": [mesh_of(p, False)]})
    swing = {"type": "SwingMotion", "driver": ".", "frequency": 0.9, "fullSpeed": 1.4}
    for k, (limb, at) in enumerate(fig["legs"]):
        leg = props.capsule((0.2, 0.85, 0.2), (0, -0.42, 0), "Trousers")
        kids.append({"name": limb, "position": list(at), "components": [
            mesh_of(leg, True), dict(swing, amplitude=28, phase=0.5 * k)]})
    for k, (limb, at) in enumerate(fig["arms"]):
        arm = props.capsule((0.14, 0.7, 0.14), (0, -0.33, 0), "Skin")
        kids.append({"name": limb, "position": list(at), "components": [
            mesh_of(arm, True), dict(swing, amplitude=22, phase=0.5 * (1 - k))]})
    return {"name": f"Walker{shirt}", "children": kids}


def templates():
    palette = {"name": "CityPalette", "children": [
        {"name": m, "components": [{"type": "Material", "color": c, "pattern": pat,
                                    "patternColor": pc, "patternScale": ps}]}
        for m, (c, pat, pc, ps) in props.MATERIALS.items()]}
    table = {name: template_node(name, parts) for name, parts in props.TEMPLATES.items()}
    for paint, mat in props.TRAFFIC_PAINTS.items():
        table[f"TrafficBody{paint}"] = template_node(f"TrafficBody{paint}", props.traffic_body(mat))
    for shirt in props.WALKER_SHIRTS:
        table[f"Walker{shirt}"] = walker_template(shirt)
    table["Bed"] = {"name": "Bed", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}
    # Water the player must not enter: falling in loses the level.
    table["FailWater"] = {"name": "FailWater", "components": [
        {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": True},
        {"type": "levelfailed", "gpUiManager": "HUD"}]}
    return palette, table


def rooted(value, root):
    """A template's "." and "./A" references, made paths from the scene's root."""
    if isinstance(value, str) and (value == "." or value.startswith("./")):
        return root + value[1:]
    if isinstance(value, list):
        return [rooted(v, root) for v in value]
    if isinstance(value, dict):
        return {k: rooted(v, root) for k, v in value.items()}
    return value


def expand(node, table, at=""):
    """Writes each placed template out whole: a template's parts name the city's shared
    materials, which a scene template (whose references stay inside its copy) cannot."""
    if isinstance(node, list):
        return [expand(n, table, at) for n in node]
    if "objects" in node:
        return {"objects": expand(node["objects"], table, at)}
    path = f"{at}/{node['name']}" if at else node["name"]
    if "template" in node:
        copy = json.loads(json.dumps(table[node["template"]]))
        placed = {k: v for k, v in node.items() if k not in ("template", "children")}
        out = {"name": placed.pop("name")}
        if "tag" in copy:
            out["tag"] = copy["tag"]
        out.update(placed)
        for key in ("components", "children"):
            if key in copy:
                out[key] = rooted(copy[key], path)
        return out
    out = dict(node)
    if "children" in out:
        out["children"] = expand(out["children"], table, path)
    return out


def dump_node(node, indent):
    pad = "  " * indent
    if isinstance(node, dict) and "children" in node and node["children"]:
        head = {k: v for k, v in node.items() if k != "children"}
        inner = json.dumps(head, separators=(", ", ": "))[1:-1]
        kids = ",\n".join(dump_node(c, indent + 2) for c in node["children"])
        return f"{pad}{{{inner}, \"children\": [\n{kids}\n{pad}]}}"
    return pad + json.dumps(node, separators=(", ", ": "))


def dump(doc):
    """Indented down to the objects that have no children, which take one line each."""
    objs = ",\n".join(dump_node(o, 2) for o in doc["objects"])
    return "{\n  \"objects\": [\n" + objs + "\n  ]\n}\n"


def outputs():
    plan = Plan(json.loads((HERE / "city.json").read_text()))
    palette, table = templates()
    return {
        "Palette.json": dump({"objects": [palette]}),
        "City.json": dump(expand(city(plan), table)),
        "MenuBackground.json": dump(expand(menu_background(Plan(plan.data)), table)),
    }


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for name, text in outputs().items():
        path = OUT / name
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.write_text(text)
    if stale:
        print("stale generated city files (run tools/city/generate.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

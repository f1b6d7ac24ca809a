#!/usr/bin/env python3
"""Writes the front end's generated screens: the level selection and the robot selection.

  tools/frontend/generate.py          write content/scenes/parts/{LevelSelection,RobotSelection}.json
  tools/frontend/generate.py --check  exit 1, naming the file, when a written file is stale
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import level_selection  # noqa: E402
import robot_selection  # noqa: E402
from ui import dumps  # noqa: E402

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes")


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for screen in (level_selection, robot_selection):
        path = os.path.normpath(os.path.join(SCENES, screen.OUT))
        text = dumps(screen.build(SCENES))
        if check:
            with open(path) as f:
                if f.read() != text:
                    stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    for path in stale:
        print("%s is stale: run tools/frontend/generate.py" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

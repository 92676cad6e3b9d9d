#!/usr/bin/env python3
"""Two runs of the data builder over the same sources give the same files, byte for byte, and so the same pack.

    test_reproducible.py PYTHON DATABUILDER DATA [QVPACK]
"""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

ARGS = []


def build(scratch, name):
    python, builder, data = ARGS[:3]
    tree, assets = os.path.join(scratch, name, "tree"), os.path.join(scratch, name, "assets")
    command = [python, builder, "--data", data, "--out", tree, "--assets", assets]
    if len(ARGS) > 3:
        command += ["--qvpack", ARGS[3]]
    subprocess.run(command, check=True, capture_output=True)
    return tree, assets


def differences(a, b):
    found = []
    comparison = filecmp.dircmp(a, b)
    found += comparison.left_only + comparison.right_only
    _, mismatch, errors = filecmp.cmpfiles(a, b, comparison.common_files, shallow=False)
    found += mismatch + errors
    for sub in comparison.common_dirs:
        found += [f"{sub}/{d}" for d in differences(os.path.join(a, sub), os.path.join(b, sub))]
    return found


class Reproducible(unittest.TestCase):
    def test_two_builds_give_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as scratch:
            first, second = build(scratch, "one"), build(scratch, "two")
            self.assertEqual(differences(first[0], second[0]), [])
            self.assertEqual(differences(first[1], second[1]), [])


if __name__ == "__main__":
    ARGS = sys.argv[1:]
    del sys.argv[1:]
    unittest.main()

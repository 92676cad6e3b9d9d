"""The UI layouts: each source data/layouts/<name>.json, authored for 480 x 800, becomes one file per design size,
Texture/<name><width><height>.ExportJson. The layout generator (tools/layoutgen) does the scaling and writes the
files; this step only hands its output to the pack tree.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "layoutgen"))

import layoutgen  # noqa: E402


class LayoutError(Exception):
    pass


def build(sources_dir):
    """{pack path: (bytes, origin)} for every layout source, in sorted order."""
    built = {}
    if not os.path.isdir(sources_dir):
        return built
    for name in sorted(os.listdir(sources_dir)):
        if not name.endswith(".json"):
            continue
        origin = f"data/layouts/{name}"
        source = os.path.join(sources_dir, name)
        with tempfile.TemporaryDirectory() as scratch:
            try:
                written = layoutgen.generate(source, scratch, name[:-len(".json")])
            except layoutgen.LayoutError as error:
                message = str(error)
                if message.startswith(source + ": "):
                    message = message[len(source) + 2:]
                raise LayoutError(f"{origin}: {message}")
            for path in written:
                with open(path, "rb") as f:
                    built[f"Texture/{os.path.basename(path)}"] = (f.read(), origin)
    return built

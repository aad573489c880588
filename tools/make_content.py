#!/usr/bin/env python3
"""Regenerates the game's content under assets/ (all of it but the hand-made files).

    python3 tools/make_content.py [AREA ...]

Runs generate() of every module tools/content/<area>.py (all of them, in name order, or only the
areas named). Each module writes its files through tools/content/common.py, which leaves a file
alone when its bytes did not change, so a second run rewrites nothing.

Needs Debian's python3-pil. When the python3 found first has no PIL (a private Python earlier on
the PATH), the script runs itself again with /usr/bin/python3.
"""

import importlib
import os
import sys
import time
from pathlib import Path

SYSTEM_PYTHON = "/usr/bin/python3"


def ensure_pil():
    try:
        import PIL  # noqa: F401
    except ImportError:
        if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(
                SYSTEM_PYTHON):
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
        sys.exit("make_content: PIL is missing; install Debian's python3-pil")


def areas(content_dir):
    return sorted(p.stem for p in content_dir.glob("*.py") if p.stem not in ("common", "__init__"))


def main(argv):
    ensure_pil()
    content_dir = Path(__file__).resolve().parent / "content"
    sys.path.insert(0, str(content_dir))
    import common

    known = areas(content_dir)
    wanted = argv or known
    for area in wanted:
        if area not in known:
            sys.exit(f"make_content: no generator tools/content/{area}.py (known: {', '.join(known)})")

    for area in wanted:
        start = time.monotonic()
        before = len(common.written) + len(common.unchanged)
        importlib.import_module(area).generate()
        files = len(common.written) + len(common.unchanged) - before
        print(f"{area}: {files} files in {time.monotonic() - start:.1f} s")
    print(f"{len(common.written)} written, {len(common.unchanged)} unchanged")


if __name__ == "__main__":
    main(sys.argv[1:])

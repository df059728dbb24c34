"""The display's command line: `python3 tests/e2e_win32/harness up|down|status|run ...`, or
`python3 -m harness ...` from tests/e2e_win32 (see harness.display)."""

import sys
from pathlib import Path

if not __package__:
    # Run as a folder: its own path comes first on sys.path; the package's parent must.
    sys.path[0] = str(Path(__file__).resolve().parents[1])

from harness.display import main  # noqa: E402

sys.exit(main())

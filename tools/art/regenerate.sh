#!/usr/bin/env bash
# Regenerates every picture, sheet, animation, particle file and sound of the
# game into assets/ (see tools/art/README.md). Installs what the generator
# needs first; building and running the game need none of it.
# Usage: tools/art/regenerate.sh [generate.py options...]
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh --art
# The system's interpreter: it is the one the Debian imaging package is for.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" tools/art/generate.py "$@"

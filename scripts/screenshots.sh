#!/usr/bin/env bash
# Pictures of the desktop program for the documentation: builds ravelin and
# its screenshot driver, starts the real windows under Xvfb, opens an example
# telegram, loads the example key file, checks the signature, and saves the
# main, data, info and help windows into docs/screenshots/.
#
#   scripts/screenshots.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="docs/screenshots"
telegram="examples/B.DSfG"
keys="examples/keys.csv"

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run fehlt (Debian-Paket xvfb)" >&2
  exit 1
fi
for f in "$telegram" "$keys"; do
  [ -f "$f" ] || { echo "$f fehlt" >&2; exit 1; }
done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ravelin ravelin-screenshots -j2
mkdir -p "$out"
# A fixed screen and the plain Fusion look, so that the pictures do not
# depend on the desktop of whoever runs this.
QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bin/ravelin-screenshots" "$build/bin/ravelin" "$telegram" "$keys" "$out"
rm -f "$out/check.png.tmp"
echo "==> Bilder in $out:"
ls -l "$out"

#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Pictures of the desktop program for the documentation: builds ravelin and
# its screenshot driver, starts the real windows under Xvfb with the openbox
# window manager (so that the pictures show frames and titles as a desktop
# does), opens an example telegram, loads the example key file, checks the
# signature, and saves the main, data, info and help windows and the whole
# screen into docs/screenshots/, then the data window's chart of an hourly
# answer of four channels, then checks all examples in the batch window
# (docs/screenshots/batch.png, its page "Vollständigkeit" as
# completeness.png) and saves the report of that check as
# docs/Pruefprotokoll-Beispiel.pdf (with a telegram of sender G, for whom the
# key file has no key, made with make-telegram beside them); the same windows,
# the batch window and its completeness page too, at 200 % scaling on a
# 2560 x 1440 screen, the smallest the windows are made to fit at 200 % (on a
# smaller one the help window covers the whole screen and the batch window
# runs over its edge), into docs/screenshots/200/ (without a second report).
#
#   scripts/screenshots.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="docs/screenshots"
telegram="examples/B.DSfG"
keys="examples/keys.csv"
chart_telegram="examples/F.DSfG"
report="docs/Pruefprotokoll-Beispiel.pdf"

for tool in xvfb-run openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool fehlt (scripts/deps.sh installiert es)" >&2; exit 1; }
done
for f in "$telegram" "$keys" "$chart_telegram"; do
  [ -f "$f" ] || { echo "$f fehlt" >&2; exit 1; }
done

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ravelin ravelin-screenshots make-telegram -j2
keyless="$build/G-ohne-Schluessel.DSfG"
"$build/bin/make-telegram" --receiver A --sender G --ident "MRG-Station-West" --key-version 1 --time 080402160000 \
  --key-number 7 --record "caaad|99001.50|47F3B000|77|0|4C1D" -o "$keyless"
mkdir -p "$out" "$out/200"
# The old sample report goes first: its compressed streams hold STX bytes, and
# the batch window refuses to replace a file that holds an STX.
rm -f "$report"
# A fixed screen and the plain Fusion look, so that the pictures do not
# depend on the desktop of whoever runs this.
QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion xvfb-run -a -s "-screen 0 1920x1080x24" \
  tests/forms/with-openbox.sh "$build/bin/ravelin-screenshots" "$build/bin/ravelin" "$telegram" "$keys" "$out" \
  "$chart_telegram" "$report" "$keyless"
QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 2560x1440x24" \
  tests/forms/with-openbox.sh "$build/bin/ravelin-screenshots" "$build/bin/ravelin" "$telegram" "$keys" "$out/200" \
  "$chart_telegram" - "$keyless"
echo "==> Bilder in $out und $out/200:"
ls -l "$out" "$out/200" "$report"

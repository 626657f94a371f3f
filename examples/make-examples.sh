#!/usr/bin/env bash
# Regenerates the example telegrams and the key file with make-telegram.
# Usage: examples/make-examples.sh [directory holding make-telegram]
# (default build/bin; build it with: cmake --build build --target make-telegram)
set -euo pipefail
cd "$(dirname "$0")"
tool="${1:-../build/bin}/make-telegram"
[ -x "$tool" ] || { echo "make-telegram not found at $tool" >&2; exit 1; }

# Archive records of sender B: DEL, value, time stamp (hex seconds since 1970, UTC),
# order number, status and, for most records, a check sum. One value carries a
# Windows-1252 degree sign (0xB0).
records=(
  --record "caaad|4711815.27|47F38350|1021|0|8F3A"
  --record "caaad|4711871.90|47F386D4|1022|0|13C7"
  --record "caaad|4711930.04|47F38A58|1023|1|E2B0"
  --record "cabad|21.4 "$'\xb0'"C|47F38DDC|1024|0"
  --record "caaad|4712046.62|47F39160|1025|0|5D19"
)
common=(--receiver A --sender B --ident "MRG-Station-Nord" --key-version 1
        --time 080402143005 --key-number 1 "${records[@]}")

"$tool" "${common[@]}" -o B.DSfG
# The same telegram with the first digit of the second record's value (user-data
# byte 44) changed after signing; the block check is recomputed, so it reads but
# fails the signature check.
"$tool" "${common[@]}" --change-byte 44 -o B-veraendert.DSfG

"$tool" --receiver A --sender C --ident "MRG-Station-Sued" --key-version 2 --time 080402150000 \
  --key-number 2 --query Z \
  --record "caaad|1023344.50|47F39F70|311|0|0A1B" \
  --record "caaad|1023390.75|47F3A2F4|312|0|7C2D" -o C.DSfG

{
  echo "EADR;Absenderkennung;Key_x;Key_y;"
  "$tool" --key-line B --ident "MRG-Station-Nord" --key-number 1
  "$tool" --key-line C --ident "MRG-Station-Sued" --key-number 2
  "$tool" --key-line D --ident "MRG-Station-West" --key-number 3
  "$tool" --key-line "[" --ident "Zaehler Ost" --key-number 4
} > keys.csv
# The header line is not a key line (its EADR is longer than one character) and is skipped.
sed -i 's/$/\r/; s/\r\r$/\r/' keys.csv

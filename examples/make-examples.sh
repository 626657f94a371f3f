#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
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

# A day of quarter-hour temperatures of sender E, from 03.04.2008 00:00 UTC: 96
# records in 100 quarter hours, none from 13:00 to 13:45 (a gap), a disturbed
# value at 06:15 (status 2, a jump) and a disturbed status at 20:30.
temperatures=(7.3 7.1 7.0 6.6 6.5 6.4 6.1 6.0 6.1 5.8 5.8 5.6 5.7 5.8 5.6 5.8 6.0 5.9 6.2 6.5 6.4 6.8 6.8 7.1
  7.5 24.9 8.0 8.4 8.6 9.0 9.5 9.6 10.1 10.3 10.8 11.3 11.5 12.0 12.5 12.7 13.2 13.6 13.8 14.3 14.4 14.8 15.3 15.4
  15.8 16.2 16.2 16.5 17.3 17.5 17.3 17.5 17.6 17.4 17.5 17.5 17.2 17.2 16.9 16.9 16.8 16.4 16.3 16.2 15.7 15.5
  15.3 14.8 14.6 14.1 13.8 13.6 13.0 12.8 12.5 11.9 11.6 11.4 10.8 10.5 9.9 9.7 9.4 8.9 8.7 8.4 7.9 7.7 7.6 7.1 7.0 6.5)
day=()
record=0
for ((slot = 0; slot < 100; slot++)); do
  ((slot >= 52 && slot < 56)) && continue
  status=0
  ((slot == 25)) && status=2
  ((slot == 82)) && status=1
  ordnr=$((3101 + record))
  day+=(--record "$(printf 'cabad|%s \xb0C|%08X|%d|%d|%04X' "${temperatures[record]}" $((0x47F41E00 + slot * 900)) \
                     "$ordnr" "$status" $(((ordnr * 40503 + slot * 7) & 0xFFFF)))")
  record=$((record + 1))
done
"$tool" --receiver A --sender E --ident "MRG-Station-Mitte" --key-version 1 --time 080404011500 \
  --key-number 5 "${day[@]}" -o E.DSfG

# An hourly archive answer of sender F ("MRG-Station-Ost") with four channels, from
# 03.04.2008 00:00 UTC: two volume counters in m³ (DEL caaad and cbaad), a pressure
# in bar (cabac) and a temperature in °C (cabad); the four records of one hour
# share their time stamp and order number. "³" and "°" are Windows-1252 (0xB3, 0xB0).
counter1=1523400.0 counter2=982100.0
channels=()
for ((hour = 0; hour < 24; hour++)); do
  stamp=$(printf '%08X' $((0x47F41E00 + hour * 3600)))
  ordnr=$((5201 + hour))
  load=$(( (hour >= 6 && hour < 22) ? 90 + (hour * 7) % 31 : 40 + (hour * 5) % 11 ))
  counter1=$(awk -v c="$counter1" -v l="$load" 'BEGIN { printf "%.1f", c + l + 0.4 }')
  counter2=$(awk -v c="$counter2" -v l="$load" 'BEGIN { printf "%.1f", c + l * 0.83 }')
  pressure=$(awk -v h="$hour" 'BEGIN { printf "%.3f", 4.012 + (h % 6) * 0.004 + (h >= 12 ? 0.011 : 0) }')
  temperature=$(awk -v h="$hour" 'BEGIN { t = h < 14 ? 7.2 + h * 0.5 : 14.2 - (h - 14) * 0.45; printf "%.1f", t }')
  channels+=(--record "$(printf 'caaad|%s m\xb3|%s|%d|0|%04X' "$counter1" "$stamp" "$ordnr" $(((ordnr * 40503 + 1) & 0xFFFF)))")
  channels+=(--record "$(printf 'cbaad|%s m\xb3|%s|%d|0|%04X' "$counter2" "$stamp" "$ordnr" $(((ordnr * 40503 + 2) & 0xFFFF)))")
  channels+=(--record "$(printf 'cabac|%s bar|%s|%d|0|%04X' "$pressure" "$stamp" "$ordnr" $(((ordnr * 40503 + 3) & 0xFFFF)))")
  channels+=(--record "$(printf 'cabad|%s \xb0C|%s|%d|0|%04X' "$temperature" "$stamp" "$ordnr" $(((ordnr * 40503 + 4) & 0xFFFF)))")
done
"$tool" --receiver A --sender F --ident "MRG-Station-Ost" --key-version 1 --time 080404013000 \
  --key-number 6 "${channels[@]}" -o F.DSfG

{
  echo "EADR;Absenderkennung;Key_x;Key_y;"
  "$tool" --key-line B --ident "MRG-Station-Nord" --key-number 1
  "$tool" --key-line C --ident "MRG-Station-Sued" --key-number 2
  "$tool" --key-line D --ident "MRG-Station-West" --key-number 3
  "$tool" --key-line "[" --ident "Zaehler Ost" --key-number 4
  "$tool" --key-line E --ident "MRG-Station-Mitte" --key-number 5
  "$tool" --key-line F --ident "MRG-Station-Ost" --key-number 6
} > keys.csv
# The header line is not a key line (its EADR is longer than one character) and is skipped.
sed -i 's/$/\r/; s/\r\r$/\r/' keys.csv

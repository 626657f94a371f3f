#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# ravelin-cli.exe under Wine against the Linux build's ravelin-cli on the
# same command-line cases: standard output, standard error, the exit status
# and the files written must be equal, paths aside (the Windows side's
# backslashes are read as slashes). Then what only Windows has: wildcards
# expanded by the program, a report that another program holds open, and the
# SHA-256 of CNG against libcrypto's.
#
#   tests/windows/WineTest.sh [LINUX_BUILD [WINDOWS_BUILD]]   (default build, build-windows)
#
# Needs ravelin-cli in LINUX_BUILD/bin and WINDOWS_BUILD/ravelin-cli.exe
# (scripts/build-windows.sh); builds the two small helpers it needs. One Wine
# prefix for the whole run (the first start takes seconds), WINEDEBUG=-all.
# Prints one FAIL line per difference; exits non-zero on any.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
linux_build=$(cd "${1:-$root/build}" && pwd)
windows_build=$(cd "${2:-$root/build-windows}" && pwd)
cli="$linux_build/bin/ravelin-cli"
exe="$windows_build/ravelin-cli.exe"
for f in "$cli" "$exe"; do
  [ -f "$f" ] || { echo "FAIL: $f is missing (build it first)"; exit 1; }
done
cmake --build "$linux_build" --target sha256-probe >/dev/null || { echo "FAIL: sha256-probe (Linux) not built"; exit 1; }
cmake --build "$windows_build" --target sha256-probe hold-file >/dev/null ||
  { echo "FAIL: sha256-probe.exe, hold-file.exe not built"; exit 1; }

started=$(date +%s)
work=$(mktemp -d /tmp/ravelin-wine.XXXXXX)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
echo "==> Wine prefix $WINEPREFIX (first start)"
wineboot -i >/dev/null 2>&1
wineserver -p >/dev/null 2>&1  # one server for the whole run

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The field's shapes: telegrams of several stations, one of them changed;
# names with an umlaut and with a character outside Windows-1252; a folder
# whose telegrams end in ".DSfG", ".dsfg" and ".DSFG"; a key register folder
# of a Windows-1252 file with CR LF, a UTF-8 file with BOM and a UTF-16 one.
data="$work/data"
mkdir -p "$data/examples" "$data/telegramme/2008-04" "$data/keys"
cp "$root"/examples/*.DSfG "$root/examples/keys.csv" "$data/examples/"
cp "$root/examples/B.DSfG" "$data/Zähler-Nord.DSfG"
cp "$root/examples/C.DSfG" "$data/Zähler-Ω.DSfG"
cp "$root/examples/B.DSfG" "$data/telegramme/b.dsfg"
cp "$root/examples/C.DSfG" "$data/telegramme/C.DSFG"
cp "$root/examples/E.DSfG" "$data/telegramme/2008-04/E.DSfG"
cp "$root/examples/B-veraendert.DSfG" "$data/telegramme/B-veraendert.DSfG"
sed -n '1,3p' "$root/examples/keys.csv" >"$data/keys/Nord und Süd.csv"
{ printf '\xef\xbb\xbf'; sed -n '1p;4,5p' "$root/examples/keys.csv" | iconv -f WINDOWS-1252 -t UTF-8; } >"$data/keys/West-utf8.csv"
{ printf '\xff\xfe'; sed -n '1p;6,7p' "$root/examples/keys.csv" | iconv -f WINDOWS-1252 -t UTF-16LE; } >"$data/keys/Mitte-Ost-utf16.csv"
printf 'altes Protokoll\n' >"$data/altes Protokoll.html"

# Runs one case on both sides in fresh copies of the data and compares.
#   same NAME [--file OUTPUT] -- ARGS...   (ARGS as Linux takes them; each
#   argument with "/" is given to Windows with "\" instead)
same() {
  local name=$1
  shift
  local output=""
  if [ "$1" = "--file" ]; then
    output=$2
    shift 2
  fi
  shift  # --
  local l="$work/linux-$name" w="$work/windows-$name"
  rm -rf "$l" "$w"
  cp -r "$data" "$l"
  cp -r "$data" "$w"
  local wargs=() a
  for a in "$@"; do wargs+=("${a//\//\\}"); done
  (cd "$l" && "$cli" "$@" >"$l.out" 2>"$l.err")
  local lstatus=$?
  (cd "$w" && wine "$exe" "${wargs[@]}" >"$w.out" 2>"$w.err")
  local wstatus=$?
  [ "$lstatus" = "$wstatus" ] || fail "$name: exit status Linux $lstatus, Windows $wstatus"
  local stream
  for stream in out err; do
    if ! diff <(normalise <"$l.$stream") <(normalise <"$w.$stream") >"$work/diff" 2>&1; then
      fail "$name: standard $stream differs (< Linux, > Windows):"
      head -20 "$work/diff"
    fi
  done
  if [ -n "$output" ]; then
    if [ ! -f "$l/$output" ] || [ ! -f "$w/$output" ]; then
      fail "$name: $output not written on both sides"
    elif ! diff <(normalise <"$l/$output" | report_facts) <(normalise <"$w/$output" | report_facts) >"$work/diff" 2>&1; then
      fail "$name: $output differs (< Linux, > Windows):"
      head -20 "$work/diff"
    fi
  fi
  echo "ok   $name (status $lstatus)"
}

# Windows' separators as Linux's: "\\" inside JSON strings and a single "\".
# Both sides go through it, so that an escape of Linux's own is changed alike.
normalise() { sed -e 's|\\\\|/|g' -e 's|\\|/|g'; }
# A report without the lines that differ by nature: when it was made and by which program file.
report_facts() { grep -v -e '>Prüfung am<' -e '>Programm<'; }

echo "==> the same cases on Linux and under Wine"
same check-examples -- check -k examples/keys.csv examples/B-veraendert.DSfG examples/B.DSfG examples/C.DSfG examples/E.DSfG examples/F.DSfG
same check-json -- check --json -k examples/keys.csv examples/B.DSfG examples/B-veraendert.DSfG
same check-csv -- check --csv -k examples/keys.csv examples/B.DSfG examples/C.DSfG examples/B-veraendert.DSfG
same check-register-folder -- check -k keys examples/B.DSfG examples/C.DSfG examples/E.DSfG examples/F.DSfG
same check-register-recursive-folder-input -- check -r -k keys telegramme
same keys-folder -- keys keys
same keys-folder-json -- keys --json keys
same check-report --file bericht.html -- check -k keys --report bericht.html --checker "Jürgen Groß" --note "Zähler Ω" examples/B.DSfG examples/B-veraendert.DSfG
same check-report-replaces --file "altes Protokoll.html" -- check -k examples/keys.csv --report "altes Protokoll.html" examples/C.DSfG
same check-completeness -- check --completeness --period 2008-04-03..2008-04-05 -k examples/keys.csv examples/E.DSfG examples/F.DSfG
same check-completeness-json -- check --json --completeness -k examples/keys.csv examples/E.DSfG examples/F.DSfG
same values-csv -- values -k examples/keys.csv examples/E.DSfG examples/B-veraendert.DSfG
same values-json-all -- values --json --all -k examples/keys.csv examples/F.DSfG examples/B-veraendert.DSfG
same names-umlaut-and-omega -- check -k examples/keys.csv Zähler-Nord.DSfG Zähler-Ω.DSfG
same show-omega -- show Zähler-Ω.DSfG
same show-json-umlaut -- show --json Zähler-Nord.DSfG
same missing-file -- check -k examples/keys.csv examples/fehlt.DSfG examples/B.DSfG
same usage-error -- check examples/B.DSfG
same report-over-input -- check -k examples/keys.csv --report examples/B.DSfG examples/B.DSfG

echo "==> wildcards expanded by the program"
expand_case() {  # NAME PATTERN EXPECTED-FILES...
  local name=$1 pattern=$2
  shift 2
  local l="$work/linux-$name" w="$work/windows-$name"
  rm -rf "$l" "$w"
  cp -r "$data" "$l"
  cp -r "$data" "$w"
  (cd "$l" && "$cli" check -k examples/keys.csv "$@" >"$l.out" 2>&1)
  local lstatus=$?
  (cd "$w" && wine "$exe" check -k 'examples\keys.csv' "$pattern" >"$w.out" 2>&1)
  local wstatus=$?
  [ "$lstatus" = "$wstatus" ] || fail "$name: exit status Linux $lstatus, Windows $wstatus"
  diff <(normalise <"$l.out") <(normalise <"$w.out") >"$work/diff" || { fail "$name: $pattern expands otherwise:"; head -20 "$work/diff"; }
  echo "ok   $name"
}
expand_case wildcard-examples 'examples\*.DSfG' examples/B-veraendert.DSfG examples/B.DSfG examples/C.DSfG examples/E.DSfG examples/F.DSfG
expand_case wildcard-any-case 'telegramme\*.dsfg' telegramme/B-veraendert.DSfG telegramme/C.DSFG telegramme/b.dsfg
expand_case wildcard-question-mark 'examples\?.DSfG' examples/B.DSfG examples/C.DSfG examples/E.DSfG examples/F.DSfG
expand_case wildcard-omega 'Zähler-*.DSfG' Zähler-Nord.DSfG Zähler-Ω.DSfG
expand_case wildcard-no-match 'examples\*.txt' "examples/*.txt"
# Forward slashes, a drive letter and a UNC-style path to the same file.
w="$work/windows-paths"
cp -r "$data" "$w"
drive_path="Z:$(echo "$w/examples/B.DSfG" | tr / '\\')"
(cd "$w" && wine "$exe" check -k examples/keys.csv "$drive_path" '\\?\'"$drive_path" >"$w.out" 2>&1)
status=$?
if [ "$status" != 0 ] || [ "$(grep -c 'unversehrt$' "$w.out")" != 2 ]; then
  fail "drive letter and \\\\?\\ path: status $status"
  cat "$w.out"
fi
echo "ok   drive-letter-paths"

echo "==> a report held open by another program"
w="$work/windows-held"
cp -r "$data" "$w"
printf 'altes Protokoll\n' >"$w/bericht.html"
(cd "$w" && wine "$windows_build/hold-file.exe" bericht.html bereit stopp) &
holder=$!
for _ in $(seq 1 300); do [ -e "$w/bereit" ] && break; sleep 0.1; done
if [ ! -e "$w/bereit" ]; then
  fail "hold-file.exe did not open bericht.html"
else
  (cd "$w" && wine "$exe" check -k 'examples\keys.csv' --report bericht.html 'examples\B.DSfG' >"$w.out" 2>"$w.err")
  status=$?
  [ "$status" = 2 ] || fail "held report: exit status $status, not 2"
  grep -q '^ravelin-cli: Prüfprotokoll wird nicht geschrieben: bericht.html ist in einem anderen Programm geöffnet; dort schließen und noch einmal aufrufen$' "$w.err" ||
    { fail "held report: message"; cat "$w.err"; }
  [ "$(cat "$w/bericht.html")" = "altes Protokoll" ] || fail "held report: the old report was changed"
  [ -z "$(find "$w" -maxdepth 1 -name '.bericht.html.*')" ] || fail "held report: a temporary file was left"
fi
touch "$w/stopp"
wait "$holder"
# Released, the same call writes the report.
(cd "$w" && wine "$exe" check -k 'examples\keys.csv' --report bericht.html 'examples\B.DSfG' >/dev/null 2>&1)
status=$?
{ [ "$status" = 0 ] && grep -q 'Prüfprotokoll' "$w/bericht.html"; } || fail "released report: status $status, report not written"
echo "ok   report-held-open"
# The report names the .exe with the CRC-32 and SHA-256 of its file, as zlib and sha256sum give them.
crc=$(python3 -c 'import sys, zlib; print("%08X" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$exe")
sha=$(sha256sum "$exe" | cut -d' ' -f1)
grep -q ">Programm</td><td>ravelin-cli.exe, Version [0-9.]*, Prüfsumme: $crc<br />Quellstand: .*<br /><span class=\"mono\">SHA-256: $sha<" "$w/bericht.html" ||
  { fail "the report's program line is not ravelin-cli.exe, $crc, $sha:"; grep '>Programm<' "$w/bericht.html"; }
echo "ok   report-names-the-exe"

echo "==> Ctrl+C during a check with a report"
w="$work/windows-interrupt"
mkdir -p "$w"
cp "$root/examples/keys.csv" "$root/examples/E.DSfG" "$w/"
printf 'altes Protokoll\n' >"$w/bericht.html"
many=()  # one telegram named 1500 times: a long run without 1500 files
for _ in $(seq 1 1500); do many+=(E.DSfG); done
cd "$w"
# Wine hands a SIGINT to the console program as Ctrl+C.
wine "$exe" check -j 1 -k keys.csv --report bericht.html "${many[@]}" >"$w.out" 2>"$w.err" &
checker=$!
for _ in $(seq 1 600); do [ -s "$w.out" ] && break; sleep 0.1; done
kill -INT "$checker"
wait "$checker"
status=$?
cd "$root"
lines=$(wc -l <"$w.out")
[ "$status" = 130 ] || fail "Ctrl+C: exit status $status, not 130"
[ "$lines" -lt 1500 ] || fail "Ctrl+C: the check ran to its end before the interrupt ($lines lines)"
[ "$(cat "$w/bericht.html")" = "altes Protokoll" ] || fail "Ctrl+C: the old report was changed"
[ -z "$(find "$w" -maxdepth 1 -name '.bericht.html.*')" ] || fail "Ctrl+C: the temporary file was left"
echo "ok   ctrl-c (after $lines of 1500 verdicts)"

echo "==> SHA-256: CNG against libcrypto"
"$linux_build/bin/sha256-probe" >"$work/sha-linux" || fail "sha256-probe (Linux) found a mismatch"
wine "$windows_build/sha256-probe.exe" >"$work/sha-windows" || fail "sha256-probe.exe found a mismatch"
diff "$work/sha-linux" <(tr -d '\r' <"$work/sha-windows") >"$work/diff" || { fail "SHA-256 differs:"; head "$work/diff"; }
tr -d '\r' <"$work/sha-windows" >"$work/sha-windows-lf"
grep -qx 'fips-abc ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad' "$work/sha-windows-lf" || fail "SHA-256 of abc"
grep -qx 'fips-million-a cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0' "$work/sha-windows-lf" ||
  fail "SHA-256 of a million a"
echo "ok   sha256 ($(wc -l <"$work/sha-windows") inputs)"

echo "==> $failures failures, $(($(date +%s) - started)) s"
[ "$failures" = 0 ]

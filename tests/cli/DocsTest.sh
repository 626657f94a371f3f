#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The man page and the bash completion of ravelin-cli cover every subcommand
# and option that the program's own help names; the man pages format without
# warnings; the completion completes subcommands, options and file names.
#
#   DocsTest.sh <ravelin-cli> <source folder>
set -u
cli="$1"
src="$2"
man_page="$src/docs/man/ravelin-cli.1"
completion="$src/cli/completion/ravelin-cli.bash"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }

# Options as the help lists them: "-k,--keys DATEI" gives -k and --keys.
options_of() { "$cli" "$@" --help | grep -oE '^ +-[-a-zA-Z,]+' | tr ',' '\n' | tr -d ' ' | grep -E '^-'; }

commands=$("$cli" --help | sed -n '/^Befehle:/,/^$/p' | grep -oE '^  [a-z]+' | tr -d ' ')
[ -n "$commands" ] || fail "keine Befehle in der Hilfe gefunden"
for c in $commands; do
  grep -q "^\.B ravelin-cli $c" "$man_page" || fail "Befehl $c fehlt in der Übersicht der man-Seite"
  grep -qE "^\.B $c\$" "$man_page" || fail "Befehl $c fehlt unter BEFEHLE der man-Seite"
  grep -qE "^    $c\)" "$completion" || fail "Befehl $c fehlt in der Vervollständigung"
  for o in $(options_of "$c"); do
    escaped=$(printf '%s' "$o" | sed 's/-/\\\\-/g')
    grep -q -- "$escaped" "$man_page" || fail "Option $o von $c fehlt in der man-Seite"
    sed -n "/^    $c)/,/;;/p" "$completion" | grep -qE -- "(^|[ '])$o([ ']|$)" ||
      fail "Option $o von $c fehlt in der Vervollständigung"
  done
done
for o in $(options_of); do
  grep -q -- "$(printf '%s' "$o" | sed 's/-/\\\\-/g')" "$man_page" || fail "Option $o fehlt in der man-Seite"
done

for page in "$src/docs/man/ravelin-cli.1" "$src/docs/man/ravelin.1"; do
  warnings=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff meldet für $page: $warnings"
done

# The completion itself, as bash runs it on Tab.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  complete_words() {
    bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$0"
      cd "$1"; shift
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
      _ravelin_cli ravelin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort' "$completion" "$@"
  }
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  touch "$scratch/a.DSfG" "$scratch/b.dsfg" "$scratch/keys.csv" "$scratch/notiz.txt"
  expect() {
    local want="$1"; shift
    local got
    got=$(complete_words "$scratch" "$@" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$want" ] || fail "Vervollständigung von '$*': '$got' statt '$want'"
  }
  expect "check journal keys show values" ravelin-cli ""
  expect "export list show verify" ravelin-cli journal ""
  expect "--csv --help --json" ravelin-cli journal export --
  expect "--head --help" ravelin-cli journal verify --h
  expect "--jobs --journal --json" ravelin-cli check --j
  expect "--csv" ravelin-cli show --c
  expect "--checker --completeness --csv" ravelin-cli check --c
  expect "--all" ravelin-cli values --a
  expect "a.DSfG b.dsfg" ravelin-cli values -k keys.csv ""
  expect "a.DSfG b.dsfg" ravelin-cli check -k keys.csv ""
  expect "keys.csv" ravelin-cli check -k ""
  expect "keys.csv" ravelin-cli keys ""
else
  fail "bash-completion fehlt (Debian-Paket bash-completion)"
fi

if [ "$failed" -eq 0 ]; then echo "1 passed, 0 failed"; exit 0; fi
echo "0 passed, 1 failed"
exit 1

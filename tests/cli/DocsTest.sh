#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The man page and the bash completion of ravelin-cli cover every subcommand
# and option that the program's own help names; each subcommand's synopsis
# and its part of OPTIONEN name exactly the options its --help names; the
# man pages name the project's version as written (readable with man -l)
# and format without warnings; the completion completes subcommands,
# options and file names.
#
#   DocsTest.sh <ravelin-cli> <source folder> <project version MAJOR.MINOR>
set -u
cli="$1"
src="$2"
version="$3"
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

# The options a piece of man source names, one per line, sorted: "\-k" and "\-\-keys" as -k and --keys.
man_options() { sed 's/\\-/-/g' | grep -oE -- '(^|[^-a-zA-Z0-9])--?[a-zA-Z][-a-zA-Z]*' | grep -oE -- '--?[a-zA-Z][-a-zA-Z]*' | sort -u; }
# The options of a subcommand's --help, without -h and --help, which every subcommand has.
help_options() { options_of "$1" | grep -vxE -- '-h|--help' | sort -u; }
# The synopsis of subcommand $1: from ".B ravelin-cli $1" to the next ".br".
synopsis_of() { awk -v line=".B ravelin-cli $1" '$0 == line {p = 1; next} /^\.br/ {p = 0} p' "$man_page"; }
# The headings (the lines behind .TP) of subcommand $1's part of OPTIONEN.
option_headings_of() { awk -v line=".SS $1" '$0 == line {p = 1; next} /^\.S[SH]/ {p = 0} p' "$man_page" | awk 'previous == ".TP" {print} {previous = $0}'; }
for c in $commands; do
  # journal's options belong to its own subcommands (verify --head, export --csv), which its synopsis names.
  [ "$c" = journal ] && continue
  wanted=$(help_options "$c")
  # The synopsis names each option once, by one of its names; it names no other.
  named=$(synopsis_of "$c" | man_options)
  [ -n "$named$wanted" ] || continue
  for pair in $("$cli" "$c" --help | grep -oE '^ +-[-a-zA-Z,]+' | tr -d ' ' | grep -vxE -- '-h,--help'); do
    found=0
    for o in $(printf '%s' "$pair" | tr ',' ' '); do printf '%s\n' "$named" | grep -qxe "$o" && found=1; done
    [ "$found" -eq 1 ] || fail "Übersicht der man-Seite: $c ohne $pair"
  done
  for o in $named; do
    printf '%s\n' "$wanted" | grep -qxe "$o" || fail "Übersicht der man-Seite: $c mit $o, das die Hilfe nicht kennt"
  done
  # OPTIONEN names every name of every option under its headings, and no other.
  headed=$(option_headings_of "$c" | man_options)
  [ "$headed" = "$wanted" ] ||
    fail "OPTIONEN der man-Seite für $c: $(echo $headed) statt $(echo $wanted)"
done

# The pages name the project's version as written, so that man -l shows it
# in the source tree as the installed page does.
for page in "$src/docs/man/ravelin-cli.1" "$src/docs/man/ravelin.1"; do
  th=$(grep '^\.TH ' "$page")
  [[ "$th" == *" \"Ravelin $version\" "* ]] || fail "$page: .TH nennt nicht Ravelin $version: $th"
  ! grep -qE '@[A-Z_]+@' "$page" || fail "$page enthält einen Platzhalter wie @PROJECT_VERSION_MAJOR@"
  footer=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | tail -1)
  [[ "$footer" == *"Ravelin $version"* ]] || fail "man -l $page zeigt in der Fußzeile nicht Ravelin $version: $footer"
done
# What FALSCH means and whose telegram it is, one sentence each, in the help and in every document.
for sentence in "FALSCH heißt: ein Schlüssel dieser Station passt nicht." \
                "Die Station eines Telegramms ist die seines Schlüssels; der Kopf ist nicht signiert."; do
  "$cli" --help | grep -qF -- "$sentence" || fail "--help sagt nicht: $sentence"
  for doc in "$src/README.md" "$src/docs/man/ravelin-cli.1" "$src/docs/man/ravelin.1"; do
    grep -qF -- "$sentence" "$doc" || fail "$doc sagt nicht: $sentence"
  done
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
  expect "--per-gastag --period" ravelin-cli values --pe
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

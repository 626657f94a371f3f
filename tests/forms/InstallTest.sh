#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# What `cmake --install` puts in place for the desktop: the programs, the man
# pages, the bash completion, the desktop entry with its MIME type, the MIME
# package and the icons. Installed without DESTDIR it also brings the MIME and
# desktop databases up to date; into a DESTDIR (a package's staging) it does not.
#
#   InstallTest.sh <build folder>
set -u
build="$1"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" > "$scratch/direct.log" 2>&1 || fail "cmake --install: $(cat "$scratch/direct.log")"
for f in bin/ravelin bin/ravelin-cli share/man/man1/ravelin.1.gz share/man/man1/ravelin-cli.1.gz \
         share/bash-completion/completions/ravelin-cli share/applications/ravelin.desktop \
         share/mime/packages/ravelin.xml share/icons/hicolor/48x48/apps/ravelin.png \
         share/icons/hicolor/48x48/mimetypes/application-x-dsfg-telegram.png \
         share/metainfo/invalid.ravelin.ravelin.metainfo.xml share/doc/ravelin/copyright \
         share/doc/ravelin/changelog.gz; do
  [ -e "$prefix/$f" ] || fail "$f fehlt"
done
# The man pages name the version the program itself gives; apart from it
# they are docs/man as written.
version=$("$prefix/bin/ravelin-cli" --version 2>/dev/null | sed -n 's/^ravelin-cli \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || fail "ravelin-cli --version nennt keine Version"
for page in ravelin.1 ravelin-cli.1; do
  installed="$scratch/$page"
  gzip -dc "$prefix/share/man/man1/$page.gz" > "$installed" 2>/dev/null || fail "share/man/man1/$page.gz ist kein gzip"
  th=$(grep '^\.TH ' "$installed")
  [[ "$th" == *" \"Ravelin $version\" "* ]] || fail "$page: .TH nennt nicht Ravelin $version: $th"
  grep -q '@[A-Z_]*@' "$installed" && fail "$page: ein Platzhalter ist stehen geblieben"
  diff <(grep -v '^\.TH ' "$installed") <(grep -v '^\.TH ' "$(dirname "$0")/../../docs/man/$page") > /dev/null ||
    fail "share/man/man1/$page.gz ist nicht docs/man/$page"
done
grep -qx 'Exec=ravelin %f' "$prefix/share/applications/ravelin.desktop" || fail "Exec=ravelin %f fehlt"
grep -qx 'MimeType=application/x-dsfg-telegram;' "$prefix/share/applications/ravelin.desktop" || fail "MimeType fehlt"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/ravelin.desktop" || fail "desktop-file-validate"
fi
if command -v update-mime-database > /dev/null; then
  [ -f "$prefix/share/mime/mime.cache" ] || fail "update-mime-database lief nicht"
  grep -q 'application/x-dsfg-telegram' "$prefix/share/mime/globs2" 2>/dev/null || fail "der Typ fehlt in globs2"
  grep -q ':\*\.dsfg$' "$prefix/share/mime/globs2" || fail "das Muster *.dsfg fehlt in globs2"
else
  fail "update-mime-database fehlt (Debian-Paket shared-mime-info)"
fi
if command -v update-desktop-database > /dev/null; then
  grep -q 'application/x-dsfg-telegram=ravelin.desktop' "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
    fail "update-desktop-database lief nicht"
else
  fail "update-desktop-database fehlt (Debian-Paket desktop-file-utils)"
fi

# Into a DESTDIR the files come, the databases stay for dpkg's triggers.
DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr > "$scratch/staged.log" 2>&1 || fail "cmake --install mit DESTDIR"
[ -f "$scratch/stage/usr/share/mime/packages/ravelin.xml" ] || fail "ravelin.xml fehlt im DESTDIR"
[ ! -e "$scratch/stage/usr/share/mime/mime.cache" ] || fail "mime.cache im DESTDIR erzeugt"
[ ! -e "$scratch/stage/usr/share/applications/mimeinfo.cache" ] || fail "mimeinfo.cache im DESTDIR erzeugt"

if [ "$failed" -eq 0 ]; then echo "1 passed, 0 failed"; exit 0; fi
echo "0 passed, 1 failed"
exit 1

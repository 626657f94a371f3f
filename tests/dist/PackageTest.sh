#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
#
# The Debian package as a user gets it: built with CPack from a build
# folder, with SHA256SUMS beside it, the same bytes when packed again,
# free of lintian errors and warnings, its AppStream metainfo valid,
# and, unpacked with dpkg -x into a temporary folder (nothing is installed on
# the machine), a ravelin-cli that runs from there and checks the examples as
# the build's own does.
#
#   PackageTest.sh <build folder> <source folder>
set -u
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
failed=0
fail() { echo "FEHLER: $*"; failed=$((failed + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "--> cpack -G DEB in $build"
(cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"
  fail "cpack -G DEB"
}
deb=$(find "$scratch/out" -maxdepth 1 -name 'ravelin_*.deb' | head -n 1)
if [ -z "$deb" ]; then
  fail "kein Paket ravelin_*.deb gebaut"
  echo "$failed Fehler"
  exit 1
fi
echo "--> $(basename "$deb")"

echo "--> SHA256SUMS neben dem Paket"
if [ -f "$scratch/out/SHA256SUMS" ]; then
  (cd "$scratch/out" && sha256sum --check --ignore-missing --strict SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
  grep -qE "^[0-9a-f]{64}  $(basename "$deb")\$" "$scratch/out/SHA256SUMS" || fail "SHA256SUMS nennt das Paket nicht"
else
  fail "SHA256SUMS fehlt neben dem Paket"
fi

# Packed again from the same build, later, in another time zone and
# locale: the same bytes (file times from SOURCE_DATE_EPOCH, owners root,
# members in order).
echo "--> ein zweites Mal gepackt: dieselben Bytes"
sleep 1
(cd "$build" && TZ=Pacific/Chatham LC_ALL=C cpack -G DEB -B "$scratch/out2") >"$scratch/cpack2.log" 2>&1 ||
  fail "cpack -G DEB, zweites Mal: $(cat "$scratch/cpack2.log")"
if ! cmp -s "$deb" "$scratch/out2/$(basename "$deb")"; then
  dpkg-deb -c "$deb" >"$scratch/list1"
  dpkg-deb -c "$scratch/out2/$(basename "$deb")" >"$scratch/list2" 2>&1
  fail "das zweite Paket weicht ab: $(diff "$scratch/list1" "$scratch/list2" | head -n 20)"
fi

echo "--> lintian --fail-on error,warning"
# lintian warns of running as root on stderr; its findings go to stdout.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err" ||
  fail "lintian: $(cat "$scratch/lintian.log" "$scratch/lintian.err")"
grep -E '^[EW]: ' "$scratch/lintian.log" && fail "lintian meldet Fehler oder Warnungen"

# The package's fields: a project address as maintainer, no line of the
# description longer than 80 characters.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^Ravelin-Projekt\ \<[^@\>]+@[^@\>]+\>$ ]] || fail "Maintainer '$maintainer'"
[[ "$maintainer" == *@localhost* ]] && fail "Maintainer mit Adresse auf localhost"
long=$(dpkg-deb -f "$deb" Description | awk 'length($0) > 80')
[ -z "$long" ] || fail "Zeilen der Beschreibung über 80 Zeichen: $long"

echo "--> dpkg -x"
root="$scratch/root"
dpkg -x "$deb" "$root" || fail "dpkg -x"
for f in usr/bin/ravelin usr/bin/ravelin-cli usr/share/doc/ravelin/copyright usr/share/doc/ravelin/changelog.gz \
         usr/share/man/man1/ravelin.1.gz usr/share/man/man1/ravelin-cli.1.gz usr/share/applications/ravelin.desktop \
         usr/share/metainfo/invalid.ravelin.ravelin.metainfo.xml usr/share/mime/packages/ravelin.xml; do
  [ -f "$root/$f" ] || fail "$f fehlt im Paket"
done
head -n 1 "$root/usr/share/doc/ravelin/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright ist nicht maschinenlesbar"
version=$(dpkg-deb -f "$deb" Version)
newest=$(gzip -dc "$root/usr/share/doc/ravelin/changelog.gz" | dpkg-parsechangelog -l - -S Version 2>/dev/null)
[ "$newest" = "$version" ] || fail "changelog.gz nennt zuletzt '$newest', das Paket ist $version"

echo "--> appstreamcli validate --pedantic --no-net"
metainfo="$root/usr/share/metainfo/invalid.ravelin.ravelin.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
grep -E '^[EW]: ' "$scratch/appstream.log" && fail "appstreamcli meldet Fehler oder Warnungen"
grep -q "<mediatype>application/x-dsfg-telegram</mediatype>" "$metainfo" || fail "metainfo ohne MIME-Typ"
grep -q '<launchable type="desktop-id">ravelin.desktop</launchable>' "$metainfo" || fail "metainfo ohne Starter"
for lang in summary name; do
  grep -q "<$lang xml:lang=\"de\">" "$metainfo" || fail "metainfo ohne deutsches $lang"
done
grep -q 'version="'"$version"'"' "$metainfo" || fail "metainfo ohne Ausgabe $version"

echo "--> ravelin-cli aus dem ausgepackten Paket"
cli="$root/usr/bin/ravelin-cli"
got=$("$cli" --version 2>&1) || fail "ravelin-cli --version endet mit Fehler"
want=$("$build/bin/ravelin-cli" --version 2>&1)
# Version, source and build date as the build's own; the SHA-256 of the
# packaged (stripped) file, as SHA256SUMS gives it for usr/bin/ravelin-cli.
[ "$(head -n 3 <<<"$got")" = "$(head -n 3 <<<"$want")" ] && [[ "$got" =~ ^ravelin-cli\ [0-9]+\.[0-9]+ ]] ||
  fail "ravelin-cli --version gibt '$got' statt '$want'"
packaged=$(sha256sum "$cli" | cut -d' ' -f1)
grep -qx "SHA-256: $packaged" <<<"$got" || fail "ravelin-cli --version nennt nicht die SHA-256 seiner Datei: $got"
grep -qx "$packaged  usr/bin/ravelin-cli" "$scratch/out/SHA256SUMS" ||
  fail "SHA256SUMS nennt usr/bin/ravelin-cli nicht mit $packaged"
# The examples, from the source folder, as the build's own program checks them.
(cd "$src" && "$cli" check -k examples/keys.csv examples/*.DSfG) >"$scratch/package.out" 2>&1
package_status=$?
(cd "$src" && "$build/bin/ravelin-cli" check -k examples/keys.csv examples/*.DSfG) >"$scratch/build.out" 2>&1
build_status=$?
[ "$package_status" = "$build_status" ] || fail "Exit-Status $package_status statt $build_status"
cmp -s "$scratch/package.out" "$scratch/build.out" ||
  fail "Prüfung der Beispiele weicht ab: $(diff "$scratch/build.out" "$scratch/package.out")"
grep -q ': Signatur überprüft: DSfG Telegramm unversehrt$' "$scratch/package.out" ||
  fail "kein Beispiel unversehrt: $(cat "$scratch/package.out")"
grep -q 'FALSCH' "$scratch/package.out" || fail "das veränderte Beispiel nicht als FALSCH erkannt"
cat "$scratch/package.out"

if [ "$failed" -ne 0 ]; then
  echo "Paket: $failed Fehler"
  exit 1
fi
echo "Paket: lintian, AppStream und ravelin-cli aus dem Paket in Ordnung"

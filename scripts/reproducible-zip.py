#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Packs a folder into a zip that is the same bytes whenever and wherever it
is made: members in byte order of their paths, every time stamp the build
date (SOURCE_DATE_EPOCH, at least 1980-01-01, the oldest time a zip can
hold), permissions 0644, or 0755 for a file anyone may run, no owner, no
extra fields. For the Windows and web packages, whose SHA256SUMS
(scripts/sha256sums.sh) are only worth publishing when anyone can make the
same zip again.

  scripts/reproducible-zip.py <zip to write> <folder> [<top folder in the zip>]

Without SOURCE_DATE_EPOCH the time is 1980-01-01 00:00:00. The zip is
written beside its place and renamed into it when complete.
"""
import os
import stat
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def build_time():
    text = os.environ.get("SOURCE_DATE_EPOCH", "")
    if not text:
        return ZIP_EPOCH
    if not text.isdigit():
        sys.exit("reproducible-zip.py: SOURCE_DATE_EPOCH ist keine Zahl: " + text)
    return max(int(text), ZIP_EPOCH)


def members(folder):
    """Paths of the files below `folder`, relative, with "/", in byte order."""
    found = []
    for root, dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            found.append(os.path.relpath(path, folder).replace(os.sep, "/"))
    return sorted(found, key=lambda p: p.encode("utf-8", "surrogateescape"))


def main(argv):
    if len(argv) not in (3, 4) or not os.path.isdir(argv[2]):
        sys.exit("Aufruf: scripts/reproducible-zip.py <Zip-Datei> <Ordner> [<Ordner im Zip>]")
    target, folder = argv[1], argv[2]
    top = argv[3].strip("/") + "/" if len(argv) == 4 and argv[3].strip("/") else ""
    stamp = time.gmtime(build_time())[:6]
    partial = target + ".part"
    with zipfile.ZipFile(partial, "w") as archive:
        for rel in members(folder):
            path = os.path.join(folder, rel)
            info = zipfile.ZipInfo(top + rel, date_time=stamp)
            info.create_system = 3  # Unix, so that the permissions below are read
            mode = os.stat(path).st_mode
            runs = mode & (stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
            info.external_attr = (stat.S_IFREG | (0o755 if runs else 0o644)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)
    os.replace(partial, target)


if __name__ == "__main__":
    main(sys.argv)

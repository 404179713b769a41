#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs files into a zip that is the same byte for byte wherever and whenever it is made.

usage: make-zip.py ZIP EPOCH BASE FILE...

Each FILE is stored under its path relative to BASE, in the order given, dated EPOCH (UTC),
readable by all, with none of the extra fields (access and change times, owners) in which two
builds would differ.
"""
import os
import sys
import time
import zipfile


def main(output, epoch, base, *files):
    date_time = time.gmtime(int(epoch))[:6]
    with zipfile.ZipFile(output + ".part", "w") as archive:
        for path in files:
            entry = zipfile.ZipInfo(os.path.relpath(path, base).replace(os.sep, "/"), date_time)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            entry.external_attr = 0o100644 << 16
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(output + ".part", output)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__.strip().splitlines()[2])
    main(*sys.argv[1:])

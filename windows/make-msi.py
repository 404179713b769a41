#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the MSI with wixl, then gives its summary what wixl takes from the clock and from
chance: both dates become the release's, and the package code is drawn from the package's own
bytes, so that one source gives one package and another package never shares its code. The
summary's language becomes the product's, which wixl leaves at English, and the tables' code page
the one their texts are written in, which wixl leaves unnamed. The size that Windows lists is
that of the files the package installs, in KiB.

usage: make-msi.py WIXL WXS MSI EPOCH LANGUAGE CODEPAGE
"""
import hashlib
import os
import struct
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ElementTree

import olefile

SUMMARY = "\x05SummaryInformation"
PID_CODEPAGE, PID_TEMPLATE, PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 1, 7, 9, 12, 13
VT_I2, VT_LPSTR, VT_FILETIME = 0x02, 0x1E, 0x40
# Windows Installer's names of its streams: pairs of name characters packed in one.
NAME_CHARACTERS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz._"
# The codes of this program's packages, each named after the package's digest.
PACKAGES = uuid.UUID("de98c09d-0b2b-43ad-bb87-2b565afa80e5")
UNKNOWN = "{00000000-0000-0000-0000-000000000000}"


def properties(stream):
    """The offset and type of each property of the stream's one section, by id."""
    (section,) = struct.unpack_from("<I", stream, 44)
    (count,) = struct.unpack_from("<I", stream, section + 4)
    found = {}
    for index in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * index)
        (kind,) = struct.unpack_from("<I", stream, section + offset)
        found[pid] = (section + offset + 4, kind)
    return found


def put_string(stream, found, pid, text):
    """Puts TEXT in place of a string property of the same length, which wixl always writes."""
    at, kind = found[pid]
    (size,) = struct.unpack_from("<I", stream, at)
    value = text.encode("ascii") + b"\0"
    if kind != VT_LPSTR or size != len(value):
        sys.exit(f"make-msi: property {pid} of the summary is not a string of {len(text)} characters")
    stream[at + 4 : at + 4 + size] = value


def put_short(stream, found, pid, value):
    at, kind = found[pid]
    if kind != VT_I2:
        sys.exit(f"make-msi: property {pid} of the summary is not a short integer")
    struct.pack_into("<H", stream, at, value)


def put_time(stream, found, pid, epoch):
    at, kind = found[pid]
    if kind != VT_FILETIME:
        sys.exit(f"make-msi: property {pid} of the summary is not a time")
    struct.pack_into("<Q", stream, at, (epoch + 11644473600) * 10**7)


def stream_name(stored):
    name = ""
    for code in map(ord, stored):
        if code == 0x4840:
            name += "!"
        elif 0x3800 <= code < 0x4800:
            name += NAME_CHARACTERS[(code - 0x3800) & 0x3F] + NAME_CHARACTERS[(code - 0x3800) >> 6]
        elif 0x4800 <= code < 0x4840:
            name += NAME_CHARACTERS[code - 0x4800]
        else:
            name += chr(code)
    return name


def put_codepage(path, codepage):
    """Names the code page in the string pool's header, beside the flag of its long references."""
    with olefile.OleFileIO(path, write_mode=True) as package:
        (pool,) = [entry[0] for entry in package.listdir() if stream_name(entry[0]) == "!_StringPool"]
        header = bytearray(package.openstream(pool).read())
        (flags,) = struct.unpack_from("<H", header, 2)
        struct.pack_into("<HH", header, 0, codepage & 0xFFFF, (flags & 0x8000) | (codepage >> 16))
        package.write_stream(pool, bytes(header))


def rewrite_summary(path, change):
    with olefile.OleFileIO(path, write_mode=True) as package:
        stream = bytearray(package.openstream(SUMMARY).read())
        change(stream, properties(stream))
        package.write_stream(SUMMARY, bytes(stream))


def installed_size(wxs):
    files = ElementTree.parse(wxs).iter("{http://schemas.microsoft.com/wix/2006/wi}File")
    return sum(os.path.getsize(element.get("Source")) for element in files)


def main():
    wixl, wxs, msi, epoch, language, codepage = sys.argv[1:]
    epoch, codepage = int(epoch), int(codepage)
    # Written beside the package and renamed at the end: no half-made package is left.
    made = tempfile.NamedTemporaryFile(dir=os.path.dirname(os.path.abspath(msi)), suffix=".msi", delete=False)
    made.close()
    try:
        size = (installed_size(wxs) + 1023) // 1024
        subprocess.run([wixl, "--arch", "x64", "--define", f"Size={size}", "--output", made.name, wxs], check=True)

        put_codepage(made.name, codepage)

        def settle(stream, found):
            put_short(stream, found, PID_CODEPAGE, codepage)
            put_string(stream, found, PID_TEMPLATE, f"x64;{language}")
            put_string(stream, found, PID_REVNUMBER, UNKNOWN)
            put_time(stream, found, PID_CREATE_DTM, epoch)
            put_time(stream, found, PID_LASTSAVE_DTM, epoch)

        rewrite_summary(made.name, settle)
        with open(made.name, "rb") as package:
            digest = hashlib.sha256(package.read()).hexdigest()
        code = "{" + str(uuid.uuid5(PACKAGES, digest)).upper() + "}"
        rewrite_summary(made.name, lambda stream, found: put_string(stream, found, PID_REVNUMBER, code))
        os.chmod(made.name, 0o644)
        os.utime(made.name, (epoch, epoch))
        os.replace(made.name, msi)
    except BaseException:
        os.unlink(made.name)
        raise


if __name__ == "__main__":
    main()

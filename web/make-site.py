#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the site: its files, the service worker that keeps them for playing offline, and the
zip of the same files, which is the same byte for byte wherever and whenever it is made.

usage: make-site.py SITE ZIP FOLDER EPOCH CACHE SERVICE_WORKER FILE...

Each FILE goes into SITE under its own name, dated EPOCH, readable by all. SERVICE_WORKER is
written into SITE as sw.js, with @FILES@ the site's files, each with the SHA-256 of its bytes,
the page itself as ./ too, and @CACHE@ the name of its cache: CACHE and a digest of every file,
so that each build of the site has a cache of its own. ZIP holds the site's files, sw.js among
them, in a folder FOLDER. Beside the files that gain from them stand their copies compressed
with brotli and gzip, NAME.br and NAME.gz, in the zip too, for servers that send them as they are.
"""
import gzip
import hashlib
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
zip_source = importlib.util.spec_from_file_location("make_zip", os.path.join(here, "..", "release", "make-zip.py"))
make_zip = importlib.util.module_from_spec(zip_source)
zip_source.loader.exec_module(make_zip)


# The files whose type every server names by their extension, which a server that serves
# precompressed files then sends with that type: the others are sent as they are.
COMPRESSIBLE = (".wasm", ".js", ".html", ".css", ".txt", ".webmanifest")


def precompress(site, names):
    """NAME.br and NAME.gz beside each file that gains by them, at each format's highest
    quality, as a server sends them to a browser that takes them; their names."""
    written = []
    for name in names:
        path = os.path.join(site, name)
        if not name.endswith(COMPRESSIBLE):
            continue
        with open(path, "rb") as f:
            data = f.read()
        packed = {".gz": gzip.compress(data, 9, mtime=0),
                  ".br": subprocess.run(["brotli", "-c", "-q", "11", path], stdout=subprocess.PIPE, check=True).stdout}
        for suffix, smaller in packed.items():
            if len(smaller) < 0.9 * len(data):
                with open(path + suffix + ".part", "wb") as f:
                    f.write(smaller)
                os.replace(path + suffix + ".part", path + suffix)
                written.append(name + suffix)
            elif os.path.exists(path + suffix):
                os.remove(path + suffix)
    return written


def main(site, output, folder, epoch, cache, worker, *files):
    os.makedirs(site, exist_ok=True)
    digest = hashlib.sha256()
    names = []
    digests = {}
    for path in files:
        name = os.path.basename(path)
        target = os.path.join(site, name)
        shutil.copyfile(path, target + ".part")
        os.replace(target + ".part", target)
        with open(target, "rb") as written:
            digests[name] = hashlib.sha256(written.read()).hexdigest()
        digest.update(name.encode() + b"\0" + bytes.fromhex(digests[name]))
        names.append(name)
    with open(worker, encoding="utf-8") as template:
        text = template.read()
    text = text.replace("@CACHE@", f"{cache}-{digest.hexdigest()[:12]}")
    text = text.replace("@FILES@", json.dumps({"./": digests["index.html"], **digests}, indent=0))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as written:
        written.write(text)
    names.append("sw.js")
    names += precompress(site, names)
    for name in names:
        os.chmod(os.path.join(site, name), 0o644)
        os.utime(os.path.join(site, name), (int(epoch), int(epoch)))
    with tempfile.TemporaryDirectory() as scratch:
        os.mkdir(os.path.join(scratch, folder))
        staged = []
        for name in names:
            staged.append(os.path.join(scratch, folder, name))
            shutil.copy2(os.path.join(site, name), staged[-1])
        make_zip.main(output, epoch, scratch, *staged)


if __name__ == "__main__":
    if len(sys.argv) < 8:
        sys.exit(__doc__.strip().splitlines()[3])
    main(*sys.argv[1:])

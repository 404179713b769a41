#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folder an administrator copies holds the site and only the site: the files its worker
keeps, the worker, and the precompressed copies beside the files that gain from them; the zip
and the corresponding source stand beside the folder, the zip holding the same files, byte for
byte, in a folder quadrato/ whatever the release.

usage: site_folder.py SITE"""
import glob
import os
import sys
import zipfile

from site_files import site_files


def main(site):
    kept = set(site_files(site))
    expected = kept | {"sw.js"}
    present = set()
    for folder, folders, files in os.walk(site):
        present |= {os.path.relpath(os.path.join(folder, name), site) for name in folders + files}
    extra = sorted(name for name in present - expected if not (name.endswith((".br", ".gz")) and name[:-3] in expected))
    missing = sorted(expected - present)
    failures = [f"in the site's folder but not of the site: {extra}"] if extra else []
    failures += [f"of the site but not in its folder: {missing}"] if missing else []
    if not {"Quadrato.wasm.br", "Quadrato.wasm.gz"} <= present:
        failures.append(f"the program has no precompressed copies beside it: {sorted(present)}")
    beside = os.path.dirname(os.path.abspath(site))
    zips = glob.glob(os.path.join(beside, "Quadrato-*-web.zip"))
    if len(zips) != 1 or not glob.glob(os.path.join(beside, "Quadrato-*-sorgenti.tar")):
        failures.append(f"beside the site's folder, not one zip and the source: {sorted(os.listdir(beside))}")
    else:
        with zipfile.ZipFile(zips[0]) as archive:
            names = set(archive.namelist())
            wanted = {f"quadrato/{name}" for name in present}
            if names != wanted:
                failures.append(f"the zip holds {sorted(names ^ wanted)} where the site does not, or not those")
            else:
                for name in sorted(present):
                    with open(os.path.join(site, name), "rb") as f:
                        if archive.read(f"quadrato/{name}") != f.read():
                            failures.append(f"the zip's {name} is not the site's")
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the notices of every part that the linker put into a program, read from what the build
itself says: the linker's map names each library a part of the program came from; the toolkit's
bill of materials (SPDX) names, for each of its libraries, the third-party code inside it, with
its copyright and licence; a library of the system's belongs to a Debian package, whose
copyright file holds its notices. A library that none of these accounts for, and that is not
the project's own, fails the build, naming it.

Beside OUTPUT, OUTPUT.json says what was matched: for each library linked, the heading of the
notice that accounts for it, or null for the project's own; checks read that, not the map.
PROGRAM names the program in the notices' opening lines (Quadrato.exe unless given); each FILE
is a file of the system's that the build put into the program otherwise than by linking it,
such as a face among its resources, and is accounted for by its Debian package in the same way.
The map is GNU ld's (MinGW) or lld's (WebAssembly).

usage: notices.py MAP QT_PREFIX BUILD_DIR TITLE OUTPUT [PROGRAM [FILE...]]
"""
import glob
import json
import os
import re
import subprocess
import sys
import tarfile

# Offered under several licences, the toolkit is taken under these, as its source offers.
QT_LICENCES = ["LGPL-3.0-only", "GPL-3.0-only"]
# Named in the toolkit's expressions, but not a licence this copy is handed on under.
NOT_HANDED_ON = {"LicenseRef-Qt-Commercial", "GPL-2.0-only"}


def linked_libraries(map_text):
    """Every archive a member of which the linker took in, and every object file it loaded."""
    found = set()
    lines = map_text.splitlines()
    if lines and lines[0].split() == ["Addr", "Off", "Size", "Out", "In", "Symbol"]:
        # lld's: the input of each section in the column headed "In", an archive's member as
        # ARCHIVE(MEMBER), then ":(SECTION)"; the symbols stand further in.
        column = lines[0].index(" In ") + 1
        for line in lines[1:]:
            given = re.match(r"(\S.*?):\(", line[column:]) if line[column - 1:column] == " " else None
            if not given or given.group(1) == "<internal>":
                continue
            archive = re.match(r"(.*?\.a)\(", given.group(1))
            found.add(os.path.realpath(archive.group(1) if archive else given.group(1)))
        return found
    for line in lines:
        # A path may hold spaces; the first "(" after ".a" opens the member's name.
        archive = re.match(r"^(\S.*?\.a)\(", line)
        if archive:
            found.add(os.path.realpath(archive.group(1)))
            continue
        loaded = re.match(r"^LOAD (.+)$", line)
        if loaded and not loaded.group(1).endswith(".a"):
            found.add(os.path.realpath(loaded.group(1)))
    return found


def read_sbom(path):
    """The SBOM's packages by id, each file's package by its name, and the dependencies."""
    with open(path, encoding="utf-8") as sbom:
        text = sbom.read()
    # <text>…</text> values span lines: they are taken whole first.
    blocks = re.split(r"\n(?=PackageName: |FileName: |SnippetSPDXID: )", text)
    packages, files, depends, contains = {}, {}, {}, {}
    for block in blocks:
        values = {}
        for match in re.finditer(r"^(\w+): (<text>.*?</text>|[^\n]*)$", block, re.MULTILINE | re.DOTALL):
            values.setdefault(match.group(1), match.group(2).removeprefix("<text>").removesuffix("</text>"))
        if "PackageName" in values:
            packages[values["SPDXID"]] = values
        elif "FileName" in values:
            files[values["FileName"].removeprefix("./")] = values["SPDXID"]
    for a, relation, b in re.findall(r"^Relationship: (\S+) (DEPENDS_ON|CONTAINS) (\S+)$", text, re.MULTILINE):
        (depends if relation == "DEPENDS_ON" else contains).setdefault(a, []).append(b)
    file_package = {f: p for p, members in contains.items() for f in members}
    return packages, {name: file_package.get(spdx) for name, spdx in files.items()}, depends


def is_third_party(spdx_id):
    return "-qt-3rdparty-sources-" in spdx_id or "-qt-bundled-3rdparty-module-" in spdx_id


def is_bundled(path):
    """The toolkit's copy of another project's library: it must come with that project's notice."""
    return re.fullmatch(r"libQt6Bundled.*\.a", os.path.basename(path)) is not None


def licence_ids(expression):
    return [i for i in re.findall(r"[A-Za-z0-9.+-]+", expression)
            if i not in ("AND", "OR", "WITH") and i not in NOT_HANDED_ON]


def read_from_source(tarball, wanted):
    """The members of the toolkit's source tarball named in WANTED (paths from its top folder)."""
    found = {}
    with tarfile.open(tarball, "r|xz") as source:
        for member in source:
            name = member.name.split("/", 1)[-1]
            if name in wanted and member.isfile():
                found[name] = source.extractfile(member).read().decode("utf-8", "replace")
    return found


def licence_texts_from_source(qt_prefix, parts):
    """For each of PARTS (SBOM packages), the text of the licence files its attribution names, read
    from the toolkit's source: for a licence the toolkit's LICENSES folder does not hold."""
    tarball = glob.glob(os.path.join(qt_prefix, "source", "*.orig.tar.*"))[0]
    origins = {}
    for spdx_id, package in parts.items():
        origin = re.search(r"extracted from:\s*/src_dir/[^/]+/(\S+)\s*Entry index: (\d+)",
                           package.get("PackageComment", ""))
        if origin:
            origins[spdx_id] = (origin.group(1), int(origin.group(2)))
    attributions = read_from_source(tarball, {path for path, _ in origins.values()})
    files = {}
    for spdx_id, (path, index) in origins.items():
        entries = json.loads(attributions.get(path, "[]"))
        entry = (entries if isinstance(entries, list) else [entries])[index]
        named = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
        files[spdx_id] = [os.path.normpath(os.path.join(os.path.dirname(path), f)) for f in named if f]
    texts = read_from_source(tarball, {f for names in files.values() for f in names})
    return {spdx_id: [texts[f] for f in names if f in texts] for spdx_id, names in files.items()}


def debian_package(path):
    owner = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if owner.returncode != 0:
        return None
    return owner.stdout.split(":", 1)[0]


def main(map_path, qt_prefix, build_dir, title, output, program="Quadrato.exe", *embedded):
    with open(map_path, encoding="utf-8", errors="replace") as linker_map:
        linked = linked_libraries(linker_map.read()) | {os.path.realpath(path) for path in embedded}
    qt_prefix = os.path.realpath(qt_prefix)
    build_dir = os.path.realpath(build_dir)
    sbom_path = [os.path.join(qt_prefix, "sbom", f) for f in sorted(os.listdir(os.path.join(qt_prefix, "sbom")))
                 if f.startswith("qtbase-") and f.endswith(".spdx")][0]
    packages, file_package, depends = read_sbom(sbom_path)

    by_name = {p["PackageName"]: spdx for spdx, p in packages.items()}

    def object_package(path):
        """A library's objects that go into every program linking it, such as a static plugin's
        registration or a resource's, lie in objects-CONFIG/TARGET_init or TARGET_resources_N."""
        target = re.search(r"/objects-[^/]+/([^/]+?)(?:_init|_resources_\d+)/", path)
        return by_name.get(target.group(1)) if target else None

    # Which notice accounts for each library: the heading it stands under, or None for our own.
    notice_of = {}
    qt_libraries, third_party, debian, unaccounted = [], {}, {}, []
    # The toolkit's libraries offered under the GPL alone, such as the WebAssembly platform.
    gpl_only = []
    for path in sorted(linked):
        # The toolkit may lie inside the build folder: it is looked for first.
        if path.startswith(qt_prefix + os.sep):
            package = file_package.get(os.path.relpath(path, qt_prefix)) or object_package(path)
            if package is None:
                unaccounted.append(path)
                continue
            if path.endswith(".a"):
                qt_libraries.append(os.path.relpath(path, qt_prefix))
                if not is_bundled(path) and "LGPL-3.0-only" not in licence_ids(packages[package].get("PackageLicenseConcluded", "")):
                    gpl_only.append(qt_libraries[-1])
            parts = [part for part in [package] + depends.get(package, []) if is_third_party(part)]
            if is_bundled(path) and package not in parts:
                unaccounted.append(path + " (Qt's bill of materials names no third-party part in it)")
                continue
            for part in parts:
                third_party.setdefault(part, set()).add(packages[package]["PackageName"])
            notice_of[path] = package if is_bundled(path) else "qtbase"
            continue
        if path.startswith(build_dir + os.sep):
            notice_of[path] = None
            continue
        owner = debian_package(path)
        if owner is None or not os.path.exists(f"/usr/share/doc/{owner}/copyright"):
            unaccounted.append(path)
            continue
        debian.setdefault(owner, []).append(path)
        notice_of[path] = owner
    if unaccounted:
        sys.exit("notices.py: no notice for what the program links: " + ", ".join(unaccounted))

    qt_version = next(p["PackageVersion"] for p in packages.values() if p["PackageName"] == "qtbase")
    out = [title, "=" * len(title), "",
           f"Le parti di altri che {program} contiene, con i loro avvisi e le loro licenze.",
           f"The parts by others that {program} holds, with their notices and licences.", ""]
    licences = set(QT_LICENCES)
    heading = {"qtbase": f"Qt {qt_version} (qtbase)"}
    out += [heading["qtbase"], "-" * 40,
            "Copyright (C) The Qt Company Ltd. and other contributors.",
            "Licenza / Licence: LGPL-3.0-only, which builds on GPL-3.0-only (texts below)" +
            (f"; GPL-3.0-only: {', '.join(gpl_only)}." if gpl_only else "."),
            "Librerie / Libraries: " + ", ".join(qt_libraries), ""]
    def in_qt_licences(licence):
        return os.path.exists(os.path.join(qt_prefix, "LICENSES", licence + ".txt"))

    beyond_qt_licences = {i: packages[i] for i in third_party
                          if not all(in_qt_licences(l)
                                     for l in licence_ids(packages[i].get("PackageLicenseConcluded", "")))}
    texts_from_source = licence_texts_from_source(qt_prefix, beyond_qt_licences) if beyond_qt_licences else {}
    for spdx_id in sorted(third_party, key=lambda i: packages[i]["PackageName"].lower()):
        package = packages[spdx_id]
        name = re.search(r"Name: (.*)", package.get("PackageComment", ""))
        name = name.group(1).strip() if name else package["PackageName"]
        expression = package.get("PackageLicenseConcluded", "NOASSERTION")
        heading[spdx_id] = f"{name} {package.get('PackageVersion', '')}".rstrip()
        out += [heading[spdx_id], "-" * 40,
                package.get("PackageCopyrightText", "").strip(),
                "Licenza / Licence: " + expression,
                "In: Qt " + ", ".join(sorted(third_party[spdx_id])), ""]
        if spdx_id in beyond_qt_licences:
            if not texts_from_source.get(spdx_id):
                sys.exit(f"notices.py: no text of the licence {expression} of {name}")
            out += [text.rstrip() + "\n" for text in texts_from_source[spdx_id]]
        licences.update(l for l in licence_ids(expression) if in_qt_licences(l))
    for owner in sorted(debian):
        version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", owner],
                                 capture_output=True, text=True, check=True).stdout
        heading[owner] = f"{owner} {version} (Debian)"
        out += [heading[owner], "-" * 40,
                "Librerie / Libraries: " + ", ".join(sorted(os.path.basename(p) for p in debian[owner])), ""]
        with open(f"/usr/share/doc/{owner}/copyright", encoding="utf-8") as notice:
            out += [notice.read().rstrip(), ""]
    out += ["Testi delle licenze / Licence texts", "=" * 40, ""]
    for licence in sorted(licences):
        path = os.path.join(qt_prefix, "LICENSES", licence + ".txt")
        with open(path, encoding="utf-8") as text:
            out += [licence, "-" * 40, text.read().rstrip(), ""]
    with open(output + ".json.part", "w", encoding="utf-8") as matches:
        json.dump({path: heading.get(notice) for path, notice in sorted(notice_of.items())}, matches, indent=1)
    with open(output + ".part", "w", encoding="utf-8", newline="\r\n") as notices:
        notices.write("\n".join(out))
    os.replace(output + ".json.part", output + ".json")
    os.replace(output + ".part", output)


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])

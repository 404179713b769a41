#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The site's server, started as `make run-web` starts it, asked for the site's own files and
for hostile paths, in a scratch folder that holds besides the site a build's hidden folder, a
hidden file and links leading out: each of the site's files served whole with its type, every
hostile path refused, whatever its encoding.

usage: serve_paths.py"""
import http.client
import os
import subprocess
import sys
import tempfile
import urllib.parse

# The site's files, as make web writes them, and the type each goes out as.
SITE = {"index.html": "text/html", "Quadrato.wasm": "application/wasm", "Quadrato.js": "text/javascript",
        "qtloader.js": "text/javascript", "sw.js": "text/javascript", "manifest.webmanifest": "application/manifest+json",
        "icon-32.png": "image/png", "LEGGIMI.txt": "text/plain"}
# What is asked for, and the file of the site it names.
SERVED = [("/", "index.html"), ("/index.html?fresh=1", "index.html"), ("/Quadrato%2Ewasm", "Quadrato.wasm")] + [
    ("/" + name, name) for name in SITE]


def hostile(scratch):
    """The paths to refuse, with the status each is refused with: hidden files and folders, the
    way out of the site, encoded once or twice, in Windows' form or through links, and what names
    no file at all."""
    secret = os.path.join(scratch, "secret.txt")
    return [("/.cmake/CMakeCache.txt", 404), ("/%2ecmake/CMakeCache.txt", 404), ("/%2E%63make/CMakeCache.txt", 404),
            ("/.hidden", 404), ("/hidden-link", 404), ("/../secret.txt", 404), ("/%2e%2e/secret.txt", 404),
            ("/..%2fsecret.txt", 404), ("/%252e%252e/secret.txt", 404), ("/%252ecmake/CMakeCache.txt", 404),
            ("/out.txt", 404), ("/outside/secret.txt", 404), (secret, 404), ("/" + urllib.parse.quote(secret, ""), 404),
            ("/index.html/", 404), ("/..\\secret.txt", 400), ("/..%5csecret.txt", 400), ("/index.html%00.txt", 400),
            ("/%ff", 400), ("http://127.0.0.1/index.html", 400)]


def make_site(scratch):
    site = os.path.join(scratch, "site")
    os.makedirs(os.path.join(site, ".cmake"))
    for name in [*SITE, ".hidden", ".cmake/CMakeCache.txt"]:
        with open(os.path.join(site, name), "w") as f:
            f.write(f"the file {name}\n")
    with open(os.path.join(scratch, "secret.txt"), "w") as f:
        f.write("not the site's\n")
    os.symlink(os.path.join(scratch, "secret.txt"), os.path.join(site, "out.txt"))
    os.symlink(scratch, os.path.join(site, "outside"))
    os.symlink(".cmake/CMakeCache.txt", os.path.join(site, "hidden-link"))
    return site


def ask(port, path):
    """The status, type, caching and body of the answer to a path sent as it is written."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        connection.request("GET", path)
        answer = connection.getresponse()
        return answer.status, answer.getheader("Content-Type"), answer.getheader("Cache-Control"), answer.read()
    except (OSError, http.client.HTTPException) as error:
        return f"no answer ({error!r})", None, None, b""
    finally:
        connection.close()


def main():
    with tempfile.TemporaryDirectory(prefix="quadrato-serve-") as scratch:
        site = make_site(scratch)
        server = subprocess.Popen([sys.executable, "-m", "browsers.serve", site, "0"], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        try:
            said = server.stdout.readline()
            if "http://127.0.0.1:" not in said:
                print(f"FAIL: the server said {said!r}, not its address", file=sys.stderr)
                return 1
            port = int(said.rsplit(":", 1)[1].strip(" /\n"))
            wrong = []
            for path, name in SERVED:
                status, kind, caching, body = ask(port, path)
                with open(os.path.join(site, name), "rb") as f:
                    expected = f.read()
                if (status, kind, caching, body) != (200, SITE[name], "no-cache", expected):
                    wrong.append(f"{path}: {status} {kind}, Cache-Control {caching}, {body[:60]!r}; "
                                 f"not 200 {SITE[name]}, no-cache, the file {name}")
            for path, refused in hostile(scratch):
                status, _, _, body = ask(port, path)
                if status != refused:
                    wrong.append(f"{path}: {status}, {body[:60]!r}; not {refused}")
            print(f"{len(SERVED)} paths served, {len(hostile(scratch))} refused as they should be, "
                  f"{len(wrong)} otherwise")
            for what in wrong:
                print(f"FAIL: {what}", file=sys.stderr)
            return 1 if wrong else 0
        finally:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    sys.exit(main())

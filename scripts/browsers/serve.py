# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the site in FOLDER on 127.0.0.1, as any static server would, and prints its address.

usage: python3 -m browsers.serve FOLDER [PORT]

PORT is 8480 unless given; where it is taken, the system picks a free one. The program's
.wasm goes out as application/wasm, which the browser needs to compile it while it arrives.
Only the site's own files are served: a path is judged once decoded, and one that names a
hidden file or folder (the build's own among them), leads out of FOLDER, through a link too, or
cannot name a file at all is refused. Every answer asks the browser to check again before it
reuses what it holds, so that a new build shows on the next load.

The tests start the same server from a thread of their own (Server).
"""
import functools
import http.server
import os
import sys
import threading
import urllib.parse


class Refused(Exception):
    def __init__(self, status):
        super().__init__(status)
        self.status = status


def site_file(folder, path):
    """The file of the site in folder that a request's path names, its query left aside, or
    Refused: 400 for a path that cannot name a file (not from the root, not UTF-8, with a NUL or
    a backslash), 404 for one that names no file of the site."""
    path = path.split("?", 1)[0].split("#", 1)[0]
    try:
        path = urllib.parse.unquote(path, errors="strict")
    except UnicodeDecodeError:
        raise Refused(400)
    if not path.startswith("/") or "\0" in path or "\\" in path:
        raise Refused(400)
    parts = path[1:].split("/")
    if parts[-1] == "":
        parts[-1] = "index.html"
    if any(part == "" or part.startswith(".") for part in parts):
        raise Refused(404)
    # Where it leads, links followed: out of the folder the way starts with "..".
    root = os.path.realpath(folder)
    found = os.path.realpath(os.path.join(root, *parts))
    if any(part.startswith(".") for part in os.path.relpath(found, root).split(os.sep)) or not os.path.isfile(found):
        raise Refused(404)
    return found


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        try:
            if urllib.parse.unquote(self.path.split("?", 1)[0]) in self.server.refused:
                raise Refused(404)
            return super().send_head()
        except Refused as refused:
            self.send_error(refused.status)
            return None

    def translate_path(self, path):
        return site_file(self.directory, path)

    def end_headers(self):
        # As a school's server may: no caching rules of its own, so that only the page decides.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.asked is None:
            super().log_message(format, *args)
        else:
            self.server.asked.append(self.path)


class HTTPServer(http.server.ThreadingHTTPServer):
    # Every path asked for, where it is kept instead of logged; the paths answered "not found",
    # as a site copied in part answers them.
    asked = None
    refused = frozenset()

    def handle_error(self, request, client_address):
        # A browser that hangs up before a file has all been sent, as one closed or sent
        # elsewhere does, is no fault of the server's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    """The server on 127.0.0.1 at a port of its own, from a thread of the caller; stopped, the
    address refuses every connection, as a server switched off does. Every path asked for is
    kept, for what the page fetched; a path refused is not found."""

    def __init__(self, folder):
        self.httpd = HTTPServer(("127.0.0.1", 0), functools.partial(SiteHandler, directory=folder))
        self.httpd.asked = []
        self.refused = self.httpd.refused = set()
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def asked(self):
        return list(self.httpd.asked)

    def stop(self):
        if self.thread.is_alive():
            self.httpd.shutdown()
            self.thread.join()
        self.httpd.server_close()


def main(folder, port="8480"):
    handler = functools.partial(SiteHandler, directory=folder)
    try:
        server = HTTPServer(("127.0.0.1", int(port)), handler)
    except OSError:
        server = HTTPServer(("127.0.0.1", 0), handler)
    print(f"Quadrato: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    if not 2 <= len(sys.argv) <= 3:
        sys.exit(__doc__.strip().splitlines()[2])
    main(*sys.argv[1:])

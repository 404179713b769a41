# SPDX-License-Identifier: GPL-3.0-or-later
"""The site served as any static web server serves it, on 127.0.0.1 at a port of its own, from
a thread of the test; stopped, the address refuses every connection, as a server switched off
does. Every path asked for is kept, for what the page fetched; a path refused is not found."""
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

    def log_message(self, format, *args):
        self.server.asked.append(self.path)

    def send_head(self):
        if self.path.split("?")[0] in self.server.refused:
            self.send_error(404)
            return None
        return super().send_head()

    def end_headers(self):
        # As a school's server may: no caching rules of its own, so that only the page decides.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class HTTPServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that hangs up before a file has all been sent, as one closed or sent
        # elsewhere does, is no fault of the server's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Server:
    def __init__(self, folder):
        self.httpd = HTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.httpd.asked = []
        # The paths answered "not found", as a site copied in part answers them.
        self.refused = self.httpd.refused = set()
        self.httpd.daemon_threads = True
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

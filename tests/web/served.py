#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The site on a school's server, Apache or nginx as Debian ships them (servers.py), in a
browser that trusts the school's CA as a school's machines do, never told to overlook a
certificate's fault: Chromium from the NSS database in its home, Firefox from its profile's,
WebKit from its driver's options, which trust the server's certificate (the CA's issue) for the
school's name. Chromium maps the name to 127.0.0.1 itself; Firefox and WebKit reach it through a
proxy of the test's own, as a school's proxy reaches the school's server, which takes nothing
beyond this machine: the test fails where they asked for anything else. The cases: what the
server sends for each file, a game played and then played again with the server stopped, and
an update in place (update_in_chromium.py); the last two in Chromium alone.

usage: served.py SITE apache|nginx headers|offline|update chromium|firefox|webkit"""
import gzip
import http.client
import os
import re
import shutil
import ssl
import sys
import tempfile

from browsers import chromium
from browsers.firefox import Firefox
from browsers.webkit import WebKit
from page import HeardPage, Page, check, played, wait
from play_in_webkit import CONTROLS, tried_twice
from servers import HOST, PATH, SERVERS, make_ca, trust_in_nss
from update_in_chromium import active_worker, case_update, visit
from window import cell, number

# What the server sends, by file and the encodings the browser takes: the type, and the
# encoding the file comes in.
ANSWERS = [
    ("", None, "text/html; charset=utf-8", None),
    ("index.html", "gzip, deflate, br", "text/html; charset=utf-8", "br"),
    ("Quadrato.wasm", "br, gzip", "application/wasm", "br"),
    ("Quadrato.wasm", "gzip", "application/wasm", "gzip"),
    ("Quadrato.wasm", None, "application/wasm", None),
    ("Quadrato.js", "br", "text/javascript; charset=utf-8", "br"),
    ("TERZE-PARTI.txt", "gzip", "text/plain; charset=utf-8", "gzip"),
    ("LEGGIMI.txt", None, "text/plain; charset=utf-8", None),
    ("manifest.webmanifest", None, "application/manifest+json; charset=utf-8", None),
    ("icon-192.png", "br, gzip", "image/png", None),
    ("LICENSE", "gzip", "text/plain; charset=utf-8", None),
]


def policy_of(site):
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        return re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', f.read()).group(1)


def case_headers(page, site, served, scratch, ca):
    context = ssl.create_default_context(cafile=ca)
    failures = []
    for name, accepted, kind, encoding in ANSWERS:
        connection = http.client.HTTPSConnection("127.0.0.1", page.server.port, context=context, timeout=30)
        connection.request("GET", PATH + name, headers={"Host": f"{HOST}:{page.server.port}",
                                                       **({"Accept-Encoding": accepted} if accepted else {})})
        answer = connection.getresponse()
        body = answer.read()
        connection.close()
        got = {h: answer.getheader(h) for h in ("Content-Type", "Content-Encoding", "Vary", "Cache-Control",
                                                "Content-Security-Policy", "Content-Language")}
        with open(os.path.join(site, name or "index.html"), "rb") as f:
            data = f.read()
        if encoding == "br":
            with open(os.path.join(site, name + ".br"), "rb") as f:
                same = body == f.read()
        else:
            same = (gzip.decompress(body) if encoding == "gzip" else body) == data
        wrong = [answer.status != 200 and f"status {answer.status}",
                 got["Content-Type"].lower().replace('"', "") != kind and "type",
                 got["Content-Encoding"] != encoding and "encoding",
                 not same and "bytes",
                 got["Content-Security-Policy"] != policy_of(site) and "policy",
                 got["Cache-Control"] != "no-cache" and "caching",
                 got["Content-Language"] and "language",
                 os.path.exists(os.path.join(site, name + ".br")) and "accept-encoding" not in (got["Vary"] or "").lower()
                 and "vary"]
        if any(wrong):
            failures.append(f"{name or PATH} for {accepted}: {[w for w in wrong if w]} wrong in {got}")
    check(not failures, "; ".join(failures))


def place(page, n, k):
    """Number n placed in cell k, till a screen reader hears the cell holding it."""
    page.click(number(n))
    wait(f"marker {n} shown", lambda: (lambda m: (m[n - 1], m))(page.looks()["markers"]))
    page.click(cell(k))
    page.wait_cell(n, k)


def case_offline(page, site, served, scratch, ca):
    visit(page)
    place(page, 5, 5)
    active_worker(page)
    page.server.stop()
    page.browser.reload()
    page.wait_for_window()
    place(page, 5, 5)


CASES = {"headers": case_headers, "offline": case_offline,
         "update": lambda page, site, served, scratch, ca: case_update(page, site, served, scratch)}


class WebKitPage(HeardPage):
    """The page as WebKit's accessibility names its controls; WebKit's driver tells nothing of
    the page's console."""

    def names(self):
        return self.browser.labels(CONTROLS)

    def seen(self):
        return Page.seen(self)


def in_chromium(scratch, ca, cert):
    home = os.path.join(scratch, "home")
    trust_in_nss(home, ca)
    chromium.FLAGS.append(f"--host-resolver-rules=MAP {HOST} 127.0.0.1")
    browser = chromium.Chromium(scratch, home=home)
    try:
        browser.call("Page.enable")
        browser.call("Runtime.enable")
    except BaseException:
        browser.close()
        raise
    return browser, HeardPage


def in_webkit(scratch, ca, cert):
    browser = WebKit(scratch, certificates={HOST: cert}, local=[HOST])
    try:
        browser.command("POST", "/window/rect", {"width": 1024, "height": 768})
    except BaseException:
        browser.close()
        raise
    return browser, WebKitPage


# Each engine: a browser that trusts the CA, given its file and the server's certificate, and
# reaches HOST at 127.0.0.1; and the page it plays, as heard.
ENGINES = {"chromium": in_chromium,
           "firefox": lambda scratch, ca, cert: (Firefox(scratch, trusted=ca, local=[HOST]), HeardPage),
           "webkit": in_webkit}


def game(site, server, case, engine):
    """The exit status of one case, in a browser of its own and through a server of its own."""
    with tempfile.TemporaryDirectory(prefix=f"quadrato-{server}-") as scratch:
        # The server's processes may serve as a user of no account, which reads what all may.
        os.chmod(scratch, 0o755)
        served = os.path.join(scratch, "served")
        shutil.copytree(site, served)
        ca, cert, key = make_ca(scratch)
        browser, kind_of_page = ENGINES[engine](scratch, ca, cert)
        page = kind_of_page(browser, served)
        page.server.stop()
        try:
            kind = SERVERS[server]
            page.server = kind(scratch, cert, key, kind.shipped(served, os.path.dirname(os.path.abspath(site))))
        except BaseException:
            browser.close()
            raise

        def play():
            CASES[case](page, site, served, scratch, ca)
            asked = getattr(browser, "asked_outside", list)()
            check(not asked, f"the browser asked beyond this machine: {asked}")
        return played(browser, page, play)


def main():
    site, server, case, engine = sys.argv[1:5]
    run = lambda: game(site, server, case, engine)
    return tried_twice(run) if engine == "webkit" else run()


if __name__ == "__main__":
    sys.exit(main())

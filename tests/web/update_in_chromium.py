#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A school's server updated in place, as Chromium sees it: build A served and visited, build B
of the same version, its files dated as A's and as long, copied over A; two visits later the
browser plays B, and its cache holds B's files and no others, never a mix. And a site removed
from its server: once a visit has learnt that it is gone, the browser keeps neither its worker
nor its files.

usage: update_in_chromium.py SITE update|removed"""
import os
import shutil
import subprocess
import sys
import tempfile

from browsers.chromium import Chromium
from page import Page, check, played, wait
from site_files import cache_name, site_files

MAKE_SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "make-site.py")
WORKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "sw.js")

# What B changes of A, each as long as what it replaces: the page's title, which the player
# sees, and a text of the site.
CHANGES = {"index.html": (b"<title>Quadrato magico</title>", b"<title>Quadrato Magico</title>"),
           "LEGGIMI.txt": (b"ITALIANO", b"Italiano")}

# The worker the page has, its state and its script's address.
ACTIVE = ("navigator.serviceWorker.getRegistration().then(r => r && r.active ? "
          "[r.active.state, r.active.scriptURL] : [String(r), null])")

# Of each of the browser's caches, the files it holds with the SHA-256 of each.
CACHES = """(async () => {
  const hex = buffer => Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, "0")).join("");
  const all = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    all[name] = {};
    for (const request of await cache.keys())
      all[name][new URL(request.url).pathname.split("/").pop()] =
        hex(await crypto.subtle.digest("SHA-256", await (await cache.match(request)).arrayBuffer()));
  }
  return all;
})()"""


class SaidPage(Page):
    def seen(self):
        return f"{super().seen()}; the page said: {self.browser.console()[-20:]}"


def build_b(site, scratch):
    """Build B: A's files with CHANGES, made into a site by the build's own step, as dated."""
    changed = os.path.join(scratch, "b-files")
    os.mkdir(changed)
    files = []
    for name in site_files(site):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        if name in CHANGES:
            check(CHANGES[name][0] in data, f"A's {name} holds no {CHANGES[name][0]!r}")
            data = data.replace(*CHANGES[name])
        files.append(os.path.join(changed, name))
        with open(files[-1], "wb") as f:
            f.write(data)
    b = os.path.join(scratch, "b")
    epoch = str(int(os.stat(os.path.join(site, "index.html")).st_mtime))
    subprocess.run([sys.executable, MAKE_SITE, b, os.path.join(scratch, "b.zip"), "quadrato", epoch,
                    cache_name(site), WORKER, *files], check=True)
    return b


def deploy(source, served):
    """A site copied into the served folder over what was there, dates kept."""
    for name in os.listdir(source):
        shutil.copy2(os.path.join(source, name), os.path.join(served, name))


def visit(page):
    page.browser.navigate(page.server.url)
    page.wait_for_window()


def active_worker(page, other_than=None):
    """The active worker's address, once there is one, other than other_than if given."""
    return wait("the service worker active", lambda: (lambda s: (
        s[1] if s[0] == "activated" and s[1] != other_than else None, s))(page.browser.evaluate(ACTIVE)), 90)


def case_update(page, site, served, scratch):
    b = build_b(site, scratch)
    for name in CHANGES:
        check(os.path.getsize(os.path.join(b, name)) == os.path.getsize(os.path.join(site, name)) and
              os.stat(os.path.join(b, name)).st_mtime == os.stat(os.path.join(site, name)).st_mtime,
              f"B's {name} is not as long and as dated as A's")
    visit(page)
    check(page.browser.evaluate("document.title") == "Quadrato magico", "A is not what plays")
    first = active_worker(page)
    deploy(b, served)
    # The first visit after the deploy may still play A, from the cache; it learns of B.
    visit(page)
    active_worker(page, other_than=first)
    visit(page)
    title = page.browser.evaluate("document.title")
    check(title == "Quadrato Magico", f"the second visit after the deploy plays {title!r}, not B")
    kept = page.browser.evaluate(CACHES)
    expected = {**site_files(b), "": site_files(b)["index.html"]}
    check(list(kept.values()) == [expected], f"the browser's caches hold {kept}, not B's files alone: {expected}")


def case_removed(page, site, served, scratch):
    visit(page)
    active_worker(page)
    for name in os.listdir(served):
        os.remove(os.path.join(served, name))
    # The visit that finds the site gone plays from the cache still, and forgets it.
    visit(page)
    wait("the site forgotten", lambda: (lambda s: (s == [None, {}], s))(
        page.browser.evaluate(f"Promise.all([navigator.serviceWorker.getRegistration().then(r => r ? r.scope : null), {CACHES}])")))
    page.browser.navigate(page.server.url)
    wait("the server's answer shown, not the site", lambda: (lambda t: (t not in ("", "Quadrato magico") and
                                                                        not page.windows(), t))(
        page.browser.evaluate("document.readyState === 'complete' ? document.title : ''")))


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    site, case = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="quadrato-update-") as scratch:
        served = os.path.join(scratch, "served")
        shutil.copytree(site, served)
        browser = Chromium(scratch)
        page = SaidPage(browser, served)

        def play():
            browser.call("Page.enable")
            browser.call("Runtime.enable")
            CASES[case](page, site, served, scratch)
        return played(browser, page, play)


if __name__ == "__main__":
    sys.exit(main())

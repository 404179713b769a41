#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The package for a school's Debian server, quadrato-web_VERSION_all.deb, against Debian's own
checker; then, only when QUADRATO_INSTALL_CHECK=1 asks for it, installed, served by Apache and
by nginx from configurations of the test's own that take in the package's files as an
administrator enables them, a move played through each in Chromium, and purged without a trace.
A package of the same name already installed is left as it is, and the install skipped with a
line saying so.

usage: package_in_chromium.py DEB"""
import os
import shutil
import subprocess
import sys
import tempfile

from browsers import chromium
from page import Failed, HeardPage, check
from servers import HOST, SERVERS, make_ca, trust_in_nss
from served import place

NAME = "quadrato-web"


def as_root(*command):
    return subprocess.run(([] if os.geteuid() == 0 else ["sudo", "-n"]) + list(command), capture_output=True,
                          text=True)


def lintian(deb):
    said = subprocess.run(["lintian", "--pedantic", "--info", deb], capture_output=True, text=True)
    notes = [line for line in (said.stdout + said.stderr).splitlines() if "root privileges" not in line]
    check(said.returncode == 0 and not notes, f"lintian: {notes}")


def installed():
    return subprocess.run(["dpkg-query", "-W", "-f=${Status}", NAME], capture_output=True,
                          text=True).stdout.startswith("install ok")


def play_through(server, scratch, home, cert, key):
    served = SERVERS[server](os.path.join(scratch, server), cert, key, SERVERS[server].packaged(NAME), "/quadrato/")
    browser = chromium.Chromium(os.path.join(scratch, server), home=home)
    page = HeardPage(browser, scratch)
    page.server.stop()
    page.server = served
    try:
        browser.call("Page.enable")
        page.open()
        place(page, 5, 5)
    except Failed as failure:
        raise Failed(f"{server}: {failure}; {page.seen()}")
    finally:
        page.close()
        browser.close()


def main(deb):
    with tempfile.TemporaryDirectory(prefix="quadrato-package-") as scratch:
        os.chmod(scratch, 0o755)
        try:
            lintian(deb)
            if os.environ.get("QUADRATO_INSTALL_CHECK") != "1":
                return 0
            if installed():
                print(f"{NAME} is installed already: left as it is, the install not checked")
                return 0
            copy = os.path.join(scratch, os.path.basename(deb))
            shutil.copy(deb, copy)
            done = as_root("apt-get", "install", "-y", "-qq", copy)
            check(done.returncode == 0, f"apt-get install: {done.stdout}{done.stderr}")
            try:
                files = subprocess.run(["dpkg-query", "-L", NAME], capture_output=True, text=True).stdout.split()
                ca, cert, key = make_ca(scratch)
                home = os.path.join(scratch, "home")
                trust_in_nss(home, ca)
                chromium.FLAGS.append(f"--host-resolver-rules=MAP {HOST} 127.0.0.1")
                for server in SERVERS:
                    os.mkdir(os.path.join(scratch, server))
                    play_through(server, scratch, home, cert, key)
                    print(f"played through {server}")
            finally:
                purged = as_root("apt-get", "purge", "-y", "-qq", NAME)
            check(purged.returncode == 0, f"apt-get purge: {purged.stdout}{purged.stderr}")
            left = [path for path in files if path.startswith((f"/usr/share/{NAME}", f"/etc/{NAME}", "/etc/apache2/conf",
                                                                "/etc/nginx/snippets/quadrato"))
                    and os.path.exists(path) and (not os.path.isdir(path) or NAME in path)]
            check(not left and not installed(), f"left after the purge: {left}")
            return 0
        except Failed as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

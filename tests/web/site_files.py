# SPDX-License-Identifier: GPL-3.0-or-later
"""What a built site's worker keeps, as the build wrote it into sw.js: each file the worker
keeps, with the SHA-256 of its bytes, and the name its cache begins with."""
import json
import os
import re


def worker_text(site):
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        return f.read()


def site_files(site):
    """The files the worker keeps, by name, with their digests; the page's address, ./, aside."""
    found = re.search(r"^const FILES = (\{.*?\});$", worker_text(site), re.M | re.S)
    return {name: digest for name, digest in json.loads(found.group(1)).items() if name != "./"}


def cache_name(site):
    """The name of the build's cache, with no digest: the version's."""
    return re.search(r'^const CACHE = "(.*)-[0-9a-f]+ " \+', worker_text(site), re.M).group(1)

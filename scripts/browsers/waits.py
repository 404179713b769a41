# SPDX-License-Identifier: GPL-3.0-or-later
"""Waiting for what a player would see, each wait with a deadline, saying on giving up what it
last saw."""
import time


class Failed(Exception):
    pass


def wait(what, probe, seconds=30, ended=lambda: None):
    """probe() until the first of the two values it returns is true, with a deadline; on giving
    up, says what the last look saw (the second). ended() says, once it does, why waiting longer
    is no use: the program looked at has ended."""
    deadline = time.monotonic() + seconds
    seen = None
    while time.monotonic() < deadline:
        found, seen = probe()
        if found:
            return found
        gone = ended()
        if gone:
            raise Failed(f"{what}: {gone}; last seen: {seen}")
        time.sleep(0.1)
    raise Failed(f"{what}: not within {seconds} s; last seen: {seen}")

# SPDX-License-Identifier: GPL-3.0-or-later
"""The processes of a browser the tests start, each the leader of a process group of its own,
what it writes kept in a log of the scratch folder for a failure to quote."""
import os
import signal
import subprocess


class Gone(Exception):
    """The browser, or its driver, ended, stopped answering or refused what was asked."""


def end_group(process):
    """Ends the process and then whatever it started that outlives it, in the process group it
    leads, so that nothing writes into the scratch folder once it is to be removed."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


class Logged:
    """A program started in a process group of its own, its output and errors in the log file
    named, which stays open for the next one started until close()."""

    def __init__(self, log):
        self.log = open(log, "wb")
        self.process = None

    def start(self, command, env=None):
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True, env=env)

    def log_tail(self):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            return f"{os.path.basename(self.log.name)} ends: " + f.read()[-2000:].decode(errors="replace")

    def close(self):
        if self.process:
            end_group(self.process)
        self.log.close()

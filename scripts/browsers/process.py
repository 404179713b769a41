# SPDX-License-Identifier: GPL-3.0-or-later
"""The processes of a browser the tests start, each the leader of a process group of its own."""
import os
import signal
import subprocess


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

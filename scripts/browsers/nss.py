# SPDX-License-Identifier: GPL-3.0-or-later
"""A CA trusted for web sites in an NSS database, the store of Chromium's home and of a Firefox
profile, as an administrator adds a school's own with certutil."""
import os
import subprocess


def trust(database, ca):
    """The CA in the file CA trusted for web sites in the NSS database in the folder DATABASE,
    made if there is none."""
    os.makedirs(database, exist_ok=True)
    if not os.path.exists(os.path.join(database, "cert9.db")):
        subprocess.run(["certutil", "-N", "-d", f"sql:{database}", "--empty-password"], check=True,
                       capture_output=True)
    subprocess.run(["certutil", "-A", "-d", f"sql:{database}", "-n", "Scuola di prova", "-t", "C,,", "-i", ca],
                   check=True, capture_output=True)

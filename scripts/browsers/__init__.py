# SPDX-License-Identifier: GPL-3.0-or-later
"""What drives the browsers of this machine at the site, for the tests, the benchmark and
`make run-web` alike: the site's static server (serve), headless Chromium (chromium), WebKit's
MiniBrowser (webkit), the processes they run as (process), waits with a deadline (waits) and the
PNG reader for their screenshots (png_reader); the proxy that keeps a browser on this machine
(outside) and a CA trusted in an NSS database (nss). Its callers put the folder that holds it on
PYTHONPATH."""

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes quadrato-web_VERSION_all.deb, the site for a school's own Debian server, as Debian
ships web applications: the site under /usr/share/quadrato-web/, at /quadrato/ of the server
once the administrator enables it (a2enconf quadrato-web for Apache; for nginx the snippet
included in a server block), the servers' settings among the configuration files.

usage: make-deb.py DEB SITE VERSION EPOCH MAINTAINER APACHE NGINX COPYRIGHT CHANGELOG

APACHE and NGINX are the site's files for each server (web/apache, web/nginx); CHANGELOG is
compressed into the package, dated EPOCH as every file is, so that each build is the same."""
import gzip
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

NAME = "quadrato-web"
SITE = f"/usr/share/{NAME}"
APACHE_SITE = f"""# Quadrato magico in the browser, at /quadrato/ of this server. With the modules rewrite and
# headers: a2enmod rewrite headers; a2enconf {NAME}; systemctl reload apache2
Alias /quadrato {SITE}
<Directory {SITE}>
    Require all granted
    Include /etc/{NAME}/apache.conf
</Directory>
"""
NGINX_SITE = f"""# Quadrato magico in the browser, at /quadrato/ of the server block that includes this file:
#     include snippets/{NAME}.conf;
# then systemctl reload nginx. The precompressed files need libnginx-mod-http-brotli-static.
location /quadrato/ {{
    alias {SITE}/;
    include /etc/{NAME}/nginx.conf;
}}
"""
CONTROL = """Package: {name}
Source: quadrato
Version: {version}
Architecture: all
Maintainer: {maintainer}
Installed-Size: {size}
Suggests: apache2 | nginx, libnginx-mod-http-brotli-static
Section: games
Priority: optional
Description: 3x3 magic-square puzzle for the browser, for a school's server
 Place the numbers 1 to 9 in the nine cells so that every row, every column
 and both diagonals add up to 15, in any recent browser: the same game as
 the desktop's, built for WebAssembly, which plays offline once visited and
 installs as an app where the site is served over HTTPS.
 .
 This package holds the static site and the settings it needs of Apache
 (a2enconf {name}) or nginx (a snippet to include in a server block).
"""


def main(deb, site, version, epoch, maintainer, apache, nginx, copyright, changelog):
    epoch = int(epoch)
    with tempfile.TemporaryDirectory() as scratch:
        root = os.path.join(scratch, "root")
        shutil.copytree(site, root + SITE)
        files = {f"/etc/{NAME}/apache.conf": open(apache, "rb").read(),
                 f"/etc/{NAME}/nginx.conf": open(nginx, "rb").read(),
                 f"/etc/apache2/conf-available/{NAME}.conf": APACHE_SITE.encode(),
                 f"/etc/nginx/snippets/{NAME}.conf": NGINX_SITE.encode(),
                 f"/usr/share/doc/{NAME}/copyright": open(copyright, "rb").read(),
                 f"/usr/share/doc/{NAME}/changelog.gz": gzip.compress(open(changelog, "rb").read(), 9, mtime=0)}
        for path, data in files.items():
            os.makedirs(os.path.dirname(root + path), exist_ok=True)
            with open(root + path, "wb") as f:
                f.write(data)
        size = 0
        sums = []
        for folder, folders, names in os.walk(root):
            os.chmod(folder, 0o755)
            for name in sorted(names):
                path = os.path.join(folder, name)
                os.chmod(path, 0o644)
                size += os.path.getsize(path)
                relative = os.path.relpath(path, root)
                if not relative.startswith("etc/"):
                    with open(path, "rb") as f:
                        sums.append(f"{hashlib.md5(f.read()).hexdigest()}  {relative}\n")
        control = os.path.join(root, "DEBIAN")
        os.mkdir(control)
        with open(os.path.join(control, "control"), "w") as f:
            f.write(CONTROL.format(name=NAME, version=version, maintainer=maintainer, size=(size + 1023) // 1024))
        with open(os.path.join(control, "conffiles"), "w") as f:
            f.writelines(f"{path}\n" for path in sorted(files) if path.startswith("/etc/"))
        with open(os.path.join(control, "md5sums"), "w") as f:
            f.writelines(sorted(sums, key=lambda line: line[34:]))
        for folder, folders, names in os.walk(root):
            for name in folders + names:
                os.utime(os.path.join(folder, name), (epoch, epoch), follow_symlinks=False)
        os.utime(root, (epoch, epoch))
        subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build", root, deb + ".part"], check=True,
                       env={**os.environ, "SOURCE_DATE_EPOCH": str(epoch)}, stdout=subprocess.DEVNULL)
        os.replace(deb + ".part", deb)


if __name__ == "__main__":
    if len(sys.argv) != 10:
        sys.exit(next(line for line in __doc__.splitlines() if line.startswith("usage")))
    main(*sys.argv[1:])

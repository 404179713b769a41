# SPDX-License-Identifier: GPL-3.0-or-later
"""The site as a school's server serves it: Apache 2.4 or nginx as Debian ships them, over HTTPS
with a certificate from a CA of the test's own, the site under /giochi/quadrato/ at the name
scuola.test, with the files the site ships for each server. Each server is a process of the
test's, on 127.0.0.1 at a free port, from a configuration in the test's scratch folder that
takes in Debian's own files and the site's; the machine's own configuration is only read."""
import os
import socket
import subprocess
import time

from browsers.nss import trust
from browsers.process import end_group

HOST = "scuola.test"
PATH = "/giochi/quadrato/"


class Failed(Exception):
    pass


def make_ca(scratch):
    """A CA's certificate and a server's, for HOST and 127.0.0.1, signed by it: the CA's file,
    the server's certificate and key."""
    folder = os.path.join(scratch, "ca")
    os.mkdir(folder)
    ca, ca_key = os.path.join(folder, "ca.pem"), os.path.join(folder, "ca.key")
    cert, key, request = (os.path.join(folder, name) for name in ("server.pem", "server.key", "server.csr"))
    run = lambda *args: subprocess.run(["openssl", *args], check=True, capture_output=True)
    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca, "-days", "2",
        "-subj", "/CN=Scuola di prova CA", "-addext", "basicConstraints=critical,CA:TRUE",
        "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request, "-subj", f"/CN={HOST}")
    extensions = os.path.join(folder, "server.ext")
    with open(extensions, "w") as f:
        f.write(f"subjectAltName=DNS:{HOST},IP:127.0.0.1\nextendedKeyUsage=serverAuth\n")
    run("x509", "-req", "-in", request, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial", "-out", cert, "-days", "2",
        "-extfile", extensions)
    return ca, cert, key


def trust_in_nss(home, ca):
    """The CA trusted for web sites in the NSS database that Chromium reads in HOME, as a school
    trusts its own."""
    trust(os.path.join(home, ".pki", "nssdb"), ca)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Served:
    """A server of the test's own with SITE in its configuration (from shipped() or packaged()),
    which serves the site at PATH; url the site's address."""
    name = None

    def __init__(self, scratch, cert, key, site, path=PATH):
        self.dir = os.path.join(scratch, self.name)
        os.mkdir(self.dir)
        self.port = free_port()
        self.url = f"https://{HOST}:{self.port}{path}"
        self.log = os.path.join(self.dir, "error.log")
        config = os.path.join(self.dir, f"{self.name}.conf")
        with open(config, "w") as f:
            f.write(self.config(cert, key, site))
        self.output = open(os.path.join(self.dir, "output.log"), "wb")
        self.process = subprocess.Popen(self.command(config), stdin=subprocess.DEVNULL, stdout=self.output,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.wait_listening()

    def said(self):
        text = ""
        for path in (self.output.name, self.log):
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    text += f.read()[-2000:]
        return text

    def wait_listening(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failed(f"{self.name} ended with status {self.process.returncode}: {self.said()}")
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.1)
        raise Failed(f"{self.name} not listening within 30 s: {self.said()}")

    def stop(self):
        end_group(self.process)
        self.output.close()


class Apache(Served):
    name = "apache"
    MODULES = ["mpm_prefork", "authz_core", "mime", "dir", "alias", "rewrite", "headers", "env", "setenvif",
               "filter", "deflate", "ssl", "socache_shmcb"]

    @staticmethod
    def shipped(folder, shipped):
        """FOLDER served at PATH with the site's file for Apache, in SHIPPED."""
        return f"""Alias {PATH.rstrip("/")} {folder}
<Directory {folder}>
    Require all granted
    Include {shipped}/apache/quadrato.conf
</Directory>
"""

    @staticmethod
    def packaged(name):
        """The site as the package NAME gives it, as a2enconf would enable it."""
        return f"Include /etc/apache2/conf-available/{name}.conf\n"

    def config(self, cert, key, site):
        modules = "".join(f"LoadModule {m}_module /usr/lib/apache2/modules/mod_{m}.so\n" for m in self.MODULES)
        # As root Apache serves as a user of no account, which reads only what all may read.
        user = "User nobody\nGroup nogroup\n" if os.geteuid() == 0 else ""
        return f"""{modules}{user}ServerName {HOST}
ServerRoot {self.dir}
Listen 127.0.0.1:{self.port}
PidFile {self.dir}/apache.pid
DefaultRuntimeDir {self.dir}
Mutex file:{self.dir} default
ErrorLog {self.log}
TypesConfig /etc/mime.types
Include /etc/apache2/mods-available/mime.conf
Include /etc/apache2/mods-available/deflate.conf
SSLEngine on
SSLCertificateFile {cert}
SSLCertificateKeyFile {key}
DocumentRoot {self.dir}
<Directory />
    Require all denied
</Directory>
{site}"""

    def command(self, config):
        # In the foreground, with its children: one process alone would answer one connection at
        # a time, each of the browser's waiting for the last to be let go.
        return ["apache2", "-DFOREGROUND", "-f", config]


class Nginx(Served):
    name = "nginx"

    @staticmethod
    def shipped(folder, shipped):
        """FOLDER served at PATH with the site's file for nginx, in SHIPPED."""
        return f"""location {PATH} {{
            alias {folder}/;
            include {shipped}/nginx/quadrato.conf;
        }}"""

    @staticmethod
    def packaged(name):
        """The site as the package NAME gives it, its snippet included in the server block."""
        return f"include /etc/nginx/snippets/{name}.conf;"

    def config(self, cert, key, site):
        temp = "".join(f"    {kind}_temp_path {self.dir}/{kind};\n" for kind in ("client_body", "proxy", "fastcgi",
                                                                                   "uwsgi", "scgi"))
        return f"""daemon off;
master_process off;
pid {self.dir}/nginx.pid;
error_log {self.log};
load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;
events {{}}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    gzip on;
{temp}    server {{
        listen 127.0.0.1:{self.port} ssl;
        server_name {HOST};
        ssl_certificate {cert};
        ssl_certificate_key {key};
        {site}
    }}
}}
"""

    def command(self, config):
        return ["nginx", "-c", config, "-p", self.dir, "-e", self.log]


SERVERS = {"apache": Apache, "nginx": Nginx}

# SPDX-License-Identifier: GPL-3.0-or-later
"""A proxy of the test's own, for a browser that must reach nothing beyond this machine: it takes
every connection meant for outside and answers none, keeping the first line of what was asked
on each. Only the names it is told are local it reaches, as a school's proxy reaches the
school's own server: a tunnel asked for one of them goes to the same port on 127.0.0.1."""
import socket
import threading


class Outside:
    def __init__(self, local=()):
        self.local = set(local)
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.asked = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self.answer, args=(connection,), daemon=True).start()

    def answer(self, connection):
        with connection:
            connection.settimeout(5)
            try:
                head = connection.recv(1000)
                line = head.split(b"\r\n")[0].decode(errors="replace")
                method, place = (line.split() + ["", ""])[:2]
                name, _, port = place.rpartition(":")
                if method != "CONNECT" or name not in self.local or not port.isdigit():
                    self.asked.append(line)
                    return
                while b"\r\n\r\n" not in head:
                    more = connection.recv(1000)
                    if not more:
                        return
                    head += more
            except OSError as error:
                self.asked.append(repr(error))
                return
            try:
                server = socket.create_connection(("127.0.0.1", int(port)), timeout=5)
            except OSError:
                # The local server stopped: the tunnel is refused, as the server would be.
                return
            with server:
                connection.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
                connection.settimeout(None)
                server.settimeout(None)
                back = threading.Thread(target=pipe, args=(server, connection), daemon=True)
                back.start()
                pipe(connection, server)
                back.join()

    def close(self):
        self.listener.close()


def pipe(source, sink):
    """What one end sends, to the other, until it is done sending."""
    try:
        while data := source.recv(65536):
            sink.sendall(data)
    except OSError:
        pass
    finally:
        try:
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass

# SPDX-License-Identifier: GPL-3.0-or-later
"""A browser driven over a WebSocket as both Chromium's DevTools protocol and WebDriver BiDi
have it: a command is a JSON message {id, method, params}, answered by the message with the
same id, its result or its error; the messages that name a method are events, kept as they
arrive. The browser is the process the subclass started, writing into its log."""
import json
import time

import websocket

from browsers.process import Gone, Logged


class WebSocketBrowser(Logged):
    protocol = "WebSocket"
    socket = None

    def listening(self, name, what, look):
        """The address that look() reads, where the browser writes where it listens, once it
        answers there: a first start of a new profile takes a while. look() gives the address,
        or None and what it saw."""
        deadline = time.monotonic() + 60
        seen = "nothing yet"
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Gone(f"{name} ended with status {self.process.returncode}: {self.log_tail()}")
            try:
                address, seen = look()
                if address:
                    return address
            except (OSError, ValueError, KeyError) as error:
                seen = repr(error)
            time.sleep(0.1)
        raise Gone(f"{name} {what} within 60 s; last seen: {seen}; {self.log_tail()}")

    def connect(self, url):
        self.events = []
        self.next_id = 0
        self.socket = websocket.create_connection(url, timeout=60, suppress_origin=True)

    def close(self):
        if self.socket:
            self.socket.close()
        super().close()

    def receive(self, timeout):
        """The next message, or None after timeout seconds."""
        self.socket.settimeout(max(timeout, 0.001))
        try:
            return json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        except (websocket.WebSocketException, OSError) as error:
            raise Gone(f"the {self.protocol} connection broke ({error!r}); {self.log_tail()}")

    def call(self, method, **params):
        """Sends a command and returns its result; the events that arrive meanwhile are kept."""
        self.next_id += 1
        sent = self.next_id
        self.socket.send(json.dumps({"id": sent, "method": method, "params": params}))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            message = self.receive(deadline - time.monotonic())
            if message is None:
                continue
            if message.get("id") == sent:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']} {message.get('message', '')}".rstrip())
                return message["result"]
            if "method" in message:
                self.events.append(message)
        raise Gone(f"{method}: no answer within 60 s")

    def pump(self, seconds=0.0):
        """Keeps the events that arrive within seconds."""
        deadline = time.monotonic() + seconds
        while True:
            message = self.receive(deadline - time.monotonic())
            if message is not None and "method" in message:
                self.events.append(message)
            if message is None or time.monotonic() >= deadline:
                return

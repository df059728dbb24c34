"""A Wayland client connection spoken by hand: as much of the wire protocol as the pointer
clients need (the registry, binding a global, requests out, events in)."""

import socket
import struct

from harness import SLOWER


class WaylandWire:
    """A Wayland client connection spoken by hand: requests out, events in."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(str(path))
        self.sock.settimeout(10 * SLOWER)
        self.buffer = b""
        self.next_id = 2  # 1 is wl_display
        self.registry = self.new_id()
        self.send(1, 1, "n", self.registry)  # wl_display.get_registry
        self.globals = {}
        self.roundtrip()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, signature, *args):
        body = b""
        for kind, value in zip(signature, args):
            if kind in "uno":
                body += struct.pack("<I", value)
            elif kind == "i":
                body += struct.pack("<i", value)
            elif kind == "f":  # 24.8 fixed point
                body += struct.pack("<i", round(value * 256))
            elif kind == "s":
                data = value.encode() + b"\0"
                body += struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)
        self.sock.sendall(struct.pack("<II", obj, ((8 + len(body)) << 16) | opcode) + body)

    def _events(self):
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack("<II", self.buffer[:8])
                size = word >> 16
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield obj, word & 0xFFFF, body
            data = self.sock.recv(65536)
            if not data:
                raise ConnectionError("the compositor closed the connection")
            self.buffer += data

    @staticmethod
    def _string(body, at):
        n = struct.unpack("<I", body[at:at + 4])[0]
        return body[at + 4:at + 3 + n].decode(), at + 4 + n + (-n % 4)

    def roundtrip(self):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(1, 0, "n", callback)  # wl_display.sync
        for obj, opcode, body in self._events():
            if obj == callback:
                return
            if obj == 1 and opcode == 0:  # wl_display.error
                oid, code = struct.unpack("<II", body[:8])
                raise RuntimeError(f"Wayland error {code} on object {oid}: "
                                   f"{self._string(body, 8)[0]}")
            if obj == self.registry and opcode == 0:  # wl_registry.global
                name = struct.unpack("<I", body[:4])[0]
                interface, at = self._string(body, 4)
                self.globals[interface] = (name, struct.unpack("<I", body[at:at + 4])[0])

    def bind(self, interface, version):
        name, offered = self.globals[interface]
        obj = self.new_id()
        self.send(self.registry, 0, "usun", name, interface, min(version, offered), obj)
        return obj

    def close(self):
        self.sock.close()

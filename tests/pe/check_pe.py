#!/usr/bin/env python3
"""Checks a built spanlet.exe without running it: the machine it is for, a GUI subsystem, only
Windows' own DLLs imported, and the resources the program relies on (the icon "MAINICON" with
48, 32 and 16 pixel images in 16 colours, the manifest with common controls 6 and per-monitor
DPI awareness, and the version block).

usage: check_pe.py EXE {i386|x86_64}
"""

import struct
import sys
import unittest

# Windows' own libraries: every Windows installation has them, so nothing needs to be shipped.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "comctl32.dll",
               "advapi32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll", "shlwapi.dll"}
MACHINES = {"i386": 0x14C, "x86_64": 0x8664}
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class Pe:
    def __init__(self, data):
        self.data = data
        (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe_offset:pe_offset + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        coff = pe_offset + 4
        self.machine, nsections, _, self.symbol_table, _, opt_size, _ = struct.unpack_from(
            "<HHIIIHH", data, coff)
        opt = coff + 20
        (magic,) = struct.unpack_from("<H", data, opt)
        self.pe32plus = magic == 0x20B
        (self.subsystem,) = struct.unpack_from("<H", data, opt + 68)
        dirs = opt + (112 if self.pe32plus else 96)
        self.directories = [struct.unpack_from("<II", data, dirs + 8 * i) for i in range(16)]
        self.sections = []
        for i in range(nsections):
            s = opt + opt_size + 40 * i
            vsize, vaddr, rsize, raddr = struct.unpack_from("<IIII", data, s + 8)
            self.sections.append((vaddr, max(vsize, rsize), raddr))

    def offset(self, rva):
        for vaddr, size, raddr in self.sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + raddr
        raise ValueError(f"rva {rva:#x} outside every section")

    def cstring(self, rva):
        o = self.offset(rva)
        return self.data[o:self.data.index(b"\0", o)].decode("ascii")

    def imports(self):
        rva, _ = self.directories[1]
        names, o = [], self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, o)
            if entry == (0, 0, 0, 0, 0):
                return names
            names.append(self.cstring(entry[3]))
            o += 20

    def resources(self):
        """{(type, name): [bytes of each language]}; names are ids or strings."""
        base_rva, _ = self.directories[2]
        base = self.offset(base_rva)

        def entries(table):
            named, ids = struct.unpack_from("<HH", self.data, table + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, table + 16 + 8 * i)
                if name & 0x80000000:
                    o = base + (name & 0x7FFFFFFF)
                    (n,) = struct.unpack_from("<H", self.data, o)
                    name = self.data[o + 2:o + 2 + 2 * n].decode("utf-16-le")
                yield name, target

        out = {}
        for rtype, t1 in entries(base):
            for rname, t2 in entries(base + (t1 & 0x7FFFFFFF)):
                for _, t3 in entries(base + (t2 & 0x7FFFFFFF)):
                    data_rva, size = struct.unpack_from("<II", self.data, base + t3)
                    o = self.offset(data_rva)
                    out.setdefault((rtype, rname), []).append(self.data[o:o + size])
        return out


class ExeTest(unittest.TestCase):
    exe = None
    machine = None

    @classmethod
    def setUpClass(cls):
        with open(cls.exe, "rb") as f:
            cls.pe = Pe(f.read())
        cls.res = cls.pe.resources()

    def test_machine_and_gui_subsystem(self):
        self.assertEqual(self.pe.machine, MACHINES[self.machine])
        self.assertEqual(self.pe.pe32plus, self.machine == "x86_64")
        self.assertEqual(self.pe.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI)

    def test_small_and_stripped(self):
        # The whole program in one file: at most 512 KiB, with no symbol table left in it.
        self.assertLessEqual(len(self.pe.data), 512 * 1024)
        self.assertEqual(self.pe.symbol_table, 0)

    def test_imports_only_windows_system_dlls(self):
        imported = {name.lower() for name in self.pe.imports()}
        self.assertTrue(imported, "no import table")
        self.assertEqual(imported - SYSTEM_DLLS, set())

    def test_main_icon_has_48_32_16_pixel_images_in_16_colours(self):
        (group,) = self.res[(RT_GROUP_ICON, "MAINICON")]
        _, kind, count = struct.unpack_from("<HHH", group, 0)
        self.assertEqual(kind, 1)
        images = []
        for i in range(count):
            w, h, colours, _, planes, bits, _, icon_id = struct.unpack_from(
                "<BBBBHHIH", group, 6 + 14 * i)
            (icon,) = self.res[(RT_ICON, icon_id)]
            # The image itself is a DIB: its header tells the true depth.
            (dib_bits,) = struct.unpack_from("<H", icon, 14)
            images.append((w or 256, h or 256, dib_bits))
        self.assertEqual(sorted(images, reverse=True), [(48, 48, 4), (32, 32, 4), (16, 16, 4)])

    def test_manifest_asks_for_common_controls_6_and_per_monitor_dpi(self):
        (manifest,) = self.res[(RT_MANIFEST, 1)]
        text = manifest.decode("utf-8")
        self.assertIn('name="Microsoft.Windows.Common-Controls"', text)
        self.assertIn('version="6.0.0.0"', text)
        self.assertIn("PerMonitorV2", text)
        self.assertIn("true/pm", text)
        self.assertIn('level="asInvoker"', text)

    def test_version_block_names_the_product(self):
        (version,) = self.res[(RT_VERSION, 1)]
        text = version.decode("utf-16-le", errors="replace")
        for expected in ("ProductName", "Spanlet", "FileDescription", "ProductVersion",
                         "0.5.0", "OriginalFilename", "spanlet.exe"):
            self.assertIn(expected, text)


if __name__ == "__main__":
    ExeTest.exe, ExeTest.machine = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

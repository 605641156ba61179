#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
"""An outside program that loads the shared library at run time (dlopen,
through ctypes), as an interpreter or a plug-in host does, and prints the
listing.

usage: listing.py LIBRARY
"""
import ctypes
import sys


class Entry(ctypes.Structure):
    _fields_ = [("ifname", ctypes.c_char_p), ("ipaddr", ctypes.c_char_p)]


class Info(ctypes.Structure):
    _fields_ = [("entries", ctypes.POINTER(Entry)),
                ("num_entries", ctypes.c_uint64)]


def main(path):
    lib = ctypes.CDLL(path)
    lib.net_ifinfo_new.argtypes = [ctypes.POINTER(Info)]
    lib.net_ifinfo_new.restype = ctypes.c_bool
    lib.net_ifinfo_free.argtypes = [ctypes.POINTER(Info)]
    lib.net_ifinfo_free.restype = None
    # The record comes from the C heap, since net_ifinfo_free releases it.
    libc = ctypes.CDLL(None)
    libc.calloc.argtypes = [ctypes.c_size_t, ctypes.c_size_t]
    libc.calloc.restype = ctypes.c_void_p
    record = libc.calloc(1, ctypes.sizeof(Info))
    if not record:
        return 1
    info = ctypes.cast(record, ctypes.POINTER(Info))
    if not lib.net_ifinfo_new(info):
        return 1
    rows = info.contents.entries
    lines = [b"%s:%s\n" % (rows[i].ifname, rows[i].ipaddr)
             for i in range(info.contents.num_entries)]
    lib.net_ifinfo_free(info)
    sys.stdout.buffer.write(b"".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

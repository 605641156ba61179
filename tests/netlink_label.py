#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
"""Adds an IPv4 address whose label holds any bytes, over rtnetlink.

usage: netlink_label.py DEVICE ADDRESS LABEL

iproute2 refuses a label that holds control bytes; the kernel takes any
bytes up to 15, which is what a name in the listing may then hold. The
address is added as a /32. Exits 1 with the kernel's error on stderr.
"""
import os
import socket
import struct
import sys

RTM_NEWADDR = 20
NLM_F_REQUEST, NLM_F_ACK, NLM_F_EXCL, NLM_F_CREATE = 0x1, 0x4, 0x200, 0x400
NLMSG_ERROR = 2
IFA_ADDRESS, IFA_LOCAL, IFA_LABEL = 1, 2, 3


def attribute(kind, payload):
    header = struct.pack("=HH", 4 + len(payload), kind)
    return header + payload + b"\0" * (-len(payload) % 4)


def main():
    device, address, label = sys.argv[1:4]
    packed = socket.inet_aton(address)
    body = struct.pack("=BBBBI", socket.AF_INET, 32, 0, 0, socket.if_nametoindex(device))
    body += attribute(IFA_LOCAL, packed) + attribute(IFA_ADDRESS, packed)
    body += attribute(IFA_LABEL, os.fsencode(label) + b"\0")
    flags = NLM_F_REQUEST | NLM_F_ACK | NLM_F_EXCL | NLM_F_CREATE
    message = struct.pack("=IHHII", 16 + len(body), RTM_NEWADDR, flags, 1, 0) + body
    with socket.socket(socket.AF_NETLINK, socket.SOCK_RAW, socket.NETLINK_ROUTE) as s:
        s.send(message)
        reply = s.recv(65536)
    kind = struct.unpack_from("=H", reply, 4)[0]
    error = struct.unpack_from("=i", reply, 16)[0] if kind == NLMSG_ERROR else -1
    if error != 0:
        print(f"netlink_label.py: RTM_NEWADDR: {os.strerror(-error)}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

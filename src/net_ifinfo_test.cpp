// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// net_ifinfo_test: prints the host's IPv4 addresses as "name:address" lines.
#include "net_ifinfo.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// A name may hold any byte but NUL: an address label set over netlink can
// hold a newline, a device name an escape sequence. Such a byte would split
// one address over two lines, or drive the reader's terminal.
bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool has_control(const char *s) {
    for (; *s != '\0'; ++s)
        if (is_control(static_cast<unsigned char>(*s)))
            return true;
    return false;
}

// Writes the name with each control byte as a backslash and three octal
// digits ("\012" for a newline), C's octal escape. Every other byte goes out
// as it is, UTF-8 and the backslash included: a name of printable bytes
// prints exactly as before, at the price that a name which itself holds a
// backslash and three octal digits reads the same as an escaped one.
void put_escaped(const char *s) {
    for (; *s != '\0'; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        if (is_control(c))
            printf("\\%03o", static_cast<unsigned>(c));
        else
            (void)putchar(c); // the stream's error state is checked once, at the end
    }
}

} // namespace

int main() {
    auto *info = static_cast<net_ifinfo *>(calloc(1, sizeof(net_ifinfo)));
    if (info == nullptr)
        return -1;
    if (!net_ifinfo_new(info))
        return -1; // the record is already gone

    for (uint64_t i = 0; i < info->num_entries; ++i) {
        const net_ifinfo_entry &row = info->entries[i];
        if (!has_control(row.ifname)) {
            printf("%s:%s\n", row.ifname, row.ipaddr);
        } else {
            put_escaped(row.ifname);
            printf(":%s\n", row.ipaddr);
        }
    }
    net_ifinfo_free(info);

    // A listing lost to a full disk or a closed stdout is a failure, not an
    // empty success: check the stream once, after the last write.
    if (fflush(stdout) != 0 || ferror(stdout) != 0)
        return -1;
    return 0;
}

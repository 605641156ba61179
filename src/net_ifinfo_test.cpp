// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// net_ifinfo_test: prints the host's IPv4 addresses as "name:address" lines.
#include "net_ifinfo.h"

#include <stdio.h>
#include <stdlib.h>

int main() {
    auto *info = static_cast<net_ifinfo *>(calloc(1, sizeof(net_ifinfo)));
    if (info == nullptr)
        return -1;
    if (!net_ifinfo_new(info))
        return -1; // the record is already gone

    for (uint64_t i = 0; i < info->num_entries; ++i)
        printf("%s:%s\n", info->entries[i].ifname, info->entries[i].ipaddr);
    net_ifinfo_free(info);

    // A listing lost to a full disk or a closed stdout is a failure, not an
    // empty success: check the stream once, after the last write.
    if (fflush(stdout) != 0 || ferror(stdout) != 0)
        return -1;
    return 0;
}

/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: The net_ifinfo developers */
/* An outside C program using the installed library: prints the listing. */
#include <net_ifinfo.h>

#include <stdio.h>
#include <stdlib.h>

int main(void) {
    net_ifinfo *info = calloc(1, sizeof *info);
    uint64_t i;

    if (info == NULL || !net_ifinfo_new(info))
        return 1;
    for (i = 0; i < info->num_entries; ++i)
        printf("%s:%s\n", info->entries[i].ifname, info->entries[i].ipaddr);
    net_ifinfo_free(info);
    return 0;
}

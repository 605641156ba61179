/* The public header compiled as strict C and used through the C linker. */
#include "net_ifinfo.h"

#include <stdio.h>
#include <stdlib.h>

int main(void) {
    net_ifinfo *info = calloc(1, sizeof *info);
    uint64_t i;

    if (info == NULL || !net_ifinfo_new(info))
        return 1;
    for (i = 0; i < info->num_entries; ++i) {
        const net_ifinfo_entry *row = &info->entries[i];
        if (row->ifname == NULL || row->ipaddr == NULL)
            return 1;
    }
    net_ifinfo_free(info);
    net_ifinfo_free(NULL);
    return 0;
}

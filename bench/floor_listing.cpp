// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// The floor for net_ifinfo_test: the libc calls that any such listing makes
// (calloc, getifaddrs, one getnameinfo, realloc and two strdup per IPv4
// address, printf per line, and their release), written out by hand with no
// checks beyond what keeps it from crashing. bench/count-instructions runs
// both under callgrind.
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {
struct row {
    char *ifname;
    char *ipaddr;
};
struct table {
    row *entries;
    uint64_t num_entries;
};
} // namespace

int main() {
    auto *t = static_cast<table *>(calloc(1, sizeof(table)));
    ifaddrs *list = nullptr;
    if (t == nullptr || getifaddrs(&list) != 0)
        return -1;
    char host[NI_MAXHOST];
    for (const ifaddrs *ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
        if (ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET)
            continue;
        getnameinfo(ifa->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0,
                    NI_NUMERICHOST);
        t->entries = static_cast<row *>(realloc(t->entries, (t->num_entries + 1) * sizeof(row)));
        t->entries[t->num_entries].ifname = strdup(ifa->ifa_name);
        t->entries[t->num_entries].ipaddr = strdup(host);
        ++t->num_entries;
    }
    freeifaddrs(list);
    for (uint64_t i = 0; i < t->num_entries; ++i)
        printf("%s:%s\n", t->entries[i].ifname, t->entries[i].ipaddr);
    for (uint64_t i = 0; i < t->num_entries; ++i) {
        free(t->entries[i].ifname);
        free(t->entries[i].ipaddr);
    }
    free(t->entries);
    free(t);
    return 0;
}

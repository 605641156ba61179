// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
#include "net_ifinfo.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>

namespace {

// Owns the list from getifaddrs() for the length of one net_ifinfo_new()
// call. freeifaddrs() is called even when the list is null: glibc and musl
// both accept that, so no path needs a test of its own.
class ifaddrs_list {
public:
    ifaddrs_list() = default;
    ifaddrs_list(const ifaddrs_list &) = delete;
    ifaddrs_list &operator=(const ifaddrs_list &) = delete;
    ~ifaddrs_list() { freeifaddrs(head_); }

    bool fetch() { return getifaddrs(&head_) == 0; }
    const ifaddrs *head() const { return head_; }

private:
    ifaddrs *head_ = nullptr;
};

// Appends one complete row. The array always grows to the exact row count.
// A row is counted only once both of its strings are stored; on failure the
// half-built row's strings are released here, because net_ifinfo_free()
// will not see an uncounted row.
bool append_row(net_ifinfo *info, const char *name, const char *addr) {
    const uint64_t n = info->num_entries;
    // The 64-bit row count may not fit the array size in a 32-bit size_t: a
    // count that the address space cannot hold ends the collection instead
    // of wrapping. No list reaches it (2^28 rows on i386, 2^60 on 64 bits).
    size_t bytes;
    if (__builtin_mul_overflow(n + 1, sizeof *info->entries, &bytes)) // GCOVR_EXCL_BR_LINE
        return false;                                                 // GCOVR_EXCL_LINE
    void *grown = realloc(info->entries, bytes);
    if (grown == nullptr)
        return false;
    info->entries = static_cast<net_ifinfo_entry *>(grown);

    net_ifinfo_entry &row = info->entries[n];
    row.ifname = strdup(name);
    row.ipaddr = row.ifname != nullptr ? strdup(addr) : nullptr;
    if (row.ipaddr == nullptr) {
        free(row.ifname);
        return false;
    }
    info->num_entries = n + 1;
    return true;
}

bool append_ipv4_rows(net_ifinfo *info, const ifaddrs *list) {
    // Declared once for the whole walk: a hardened build
    // (-ftrivial-auto-var-init=zero) clears an automatic buffer each time it
    // comes into scope, and inside the loop that would be once per address.
    char host[NI_MAXHOST];
    for (const ifaddrs *ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
        if (ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET)
            continue;
        if (getnameinfo(ifa->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0,
                        NI_NUMERICHOST) != 0)
            return false;
        if (!append_row(info, ifa->ifa_name, host))
            return false;
    }
    return true;
}

} // namespace

bool net_ifinfo_new(net_ifinfo *info) {
    bool ok;
    {
        // The list is fetched (and released) even for a null record.
        ifaddrs_list list;
        ok = list.fetch() && info != nullptr && append_ipv4_rows(info, list.head());
    }
    if (!ok)
        net_ifinfo_free(info);
    return ok;
}

void net_ifinfo_free(net_ifinfo *info) {
    if (info == nullptr)
        return;
    for (uint64_t i = 0; i < info->num_entries; ++i) {
        free(info->entries[i].ifname);
        free(info->entries[i].ipaddr);
    }
    free(info->entries);
    free(info);
}

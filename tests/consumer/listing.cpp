// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// An outside C++ program using the installed library: prints the listing.
#include <net_ifinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct release {
    void operator()(net_ifinfo *info) const { net_ifinfo_free(info); }
};
} // namespace

int main() {
    auto *info = static_cast<net_ifinfo *>(std::calloc(1, sizeof(net_ifinfo)));
    if (info == nullptr || !net_ifinfo_new(info))
        return 1;
    const std::unique_ptr<net_ifinfo, release> table(info);
    for (uint64_t i = 0; i < table->num_entries; ++i)
        std::printf("%s:%s\n", table->entries[i].ifname, table->entries[i].ipaddr);
    return 0;
}

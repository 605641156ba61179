// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// The module called from several threads at once against the real kernel:
// every table equals one built alone. Under ThreadSanitizer (the tsan
// preset) a shared buffer or any other state kept between calls is reported
// as a race.
#include "net_ifinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using rows = std::vector<std::string>;

// One whole life of a table; an empty result with ok false on failure.
rows collect(bool &ok) {
    rows r;
    auto *info = static_cast<net_ifinfo *>(std::calloc(1, sizeof(net_ifinfo)));
    ok = info != nullptr && net_ifinfo_new(info);
    if (!ok)
        return r;
    for (uint64_t i = 0; i < info->num_entries; ++i)
        r.push_back(std::string(info->entries[i].ifname) + ":" + info->entries[i].ipaddr);
    net_ifinfo_free(info);
    return r;
}

TEST(Threads, EveryTableEqualsOneBuiltAlone) {
    bool ok = false;
    const rows alone = collect(ok);
    ASSERT_TRUE(ok);
    // Without addresses there would be no conversion to race on.
    ASSERT_GE(alone.size(), 2U) << "run this in a namespace with addresses";

    constexpr int threads = 8;
    constexpr int tables = 100;
    std::vector<int> mismatches(threads, 0);
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([t, &alone, &mismatches] {
            for (int i = 0; i < tables; ++i) {
                bool built = false;
                if (collect(built) != alone || !built)
                    ++mismatches[t];
            }
        });
    for (std::thread &th : pool)
        th.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

} // namespace

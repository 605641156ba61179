// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// The module's cost over the platform: a whole table life (calloc,
// net_ifinfo_new, net_ifinfo_free) against a bare getifaddrs() and
// freeifaddrs() of the same interface list, and against the floor of the
// libc calls that every table costs (one getnameinfo, realloc and two strdup
// per IPv4 address, and their release), made without the module.
#include "net_ifinfo.h"

#include <benchmark/benchmark.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdlib>
#include <cstring>

namespace {

void BM_getifaddrs_freeifaddrs(benchmark::State &state) {
    for (auto _ : state) {
        ifaddrs *list = nullptr;
        if (getifaddrs(&list) != 0) {
            state.SkipWithError("getifaddrs failed");
            break;
        }
        benchmark::DoNotOptimize(list);
        freeifaddrs(list);
    }
}

void BM_libc_calls_alone(benchmark::State &state) {
    for (auto _ : state) {
        ifaddrs *list = nullptr;
        if (getifaddrs(&list) != 0) {
            state.SkipWithError("getifaddrs failed");
            break;
        }
        net_ifinfo_entry *rows = nullptr;
        std::size_t n = 0;
        for (const ifaddrs *ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
            if (ifa->ifa_addr == nullptr || ifa->ifa_addr->sa_family != AF_INET)
                continue;
            char host[NI_MAXHOST];
            getnameinfo(ifa->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0,
                        NI_NUMERICHOST);
            rows = static_cast<net_ifinfo_entry *>(std::realloc(rows, (n + 1) * sizeof *rows));
            rows[n].ifname = strdup(ifa->ifa_name);
            rows[n].ipaddr = strdup(host);
            ++n;
        }
        freeifaddrs(list);
        benchmark::DoNotOptimize(rows);
        for (std::size_t i = 0; i < n; ++i) {
            std::free(rows[i].ifname);
            std::free(rows[i].ipaddr);
        }
        std::free(rows);
    }
}

void BM_net_ifinfo_new_free(benchmark::State &state) {
    uint64_t rows = 0;
    for (auto _ : state) {
        auto *info = static_cast<net_ifinfo *>(std::calloc(1, sizeof(net_ifinfo)));
        if (info == nullptr || !net_ifinfo_new(info)) {
            state.SkipWithError("net_ifinfo_new failed");
            break;
        }
        rows = info->num_entries;
        benchmark::DoNotOptimize(info->entries);
        net_ifinfo_free(info);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_getifaddrs_freeifaddrs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_libc_calls_alone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_net_ifinfo_new_free)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

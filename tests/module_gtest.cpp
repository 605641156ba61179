// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// The table module against synthetic interface lists and injected failures.
#include "fake_libc.hpp"
#include "net_ifinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using rows = std::vector<std::string>; // "name|address", one per row

// ok is net_ifinfo_new's result, entries_null whether a successful table had no array, table its
// rows as "name|address", and seen the seams' record after the table's release.
struct outcome {
    bool ok = false;
    bool entries_null = false;
    rows table;
    fake::record seen;
};

// One whole life of a record: calloc, net_ifinfo_new, read, net_ifinfo_free.
outcome collect(ifaddrs *list, fake::faults f = {}) {
    outcome o;
    const fake::session seams(list, f);
    // Allocated while armed, so the record itself enters the ledger and its release by
    // net_ifinfo_free is checked as well.
    auto *info = static_cast<net_ifinfo *>(calloc(1, sizeof(net_ifinfo)));
    // On false the record has already been released, so it is read no further.
    o.ok = net_ifinfo_new(info);
    if (o.ok) {
        o.entries_null = info->entries == nullptr;
        // A null array with rows would be read through null below; the record is left unreleased,
        // so left_over() reports it too.
        if (o.entries_null && info->num_entries != 0) {
            ADD_FAILURE() << info->num_entries << " rows without an array";
            o.seen = seams.seen();
            return o;
        }
        for (uint64_t i = 0; i < info->num_entries; ++i)
            o.table.push_back(std::string(info->entries[i].ifname) + "|" + info->entries[i].ipaddr);
        // Released inside the session, so each free is matched against the ledger.
        net_ifinfo_free(info);
    }
    o.seen = seams.seen();
    return o;
}

// One fetch and one release, and of the very pointer served, null when the fetch itself failed.
void expect_list_released_once(const fake::record &seen, const ifaddrs *list) {
    EXPECT_EQ(seen.getifaddrs_calls, 1);
    EXPECT_EQ(seen.freeifaddrs_calls, 1);
    EXPECT_EQ(seen.freed_list, list);
}

struct listing_case {
    const char *description;
    std::function<void(fake::ifaddr_list &)> build;
    rows expected;
};

void PrintTo(const listing_case &c, std::ostream *os) { *os << c.description; }

class Collects : public testing::TestWithParam<listing_case> {};

TEST_P(Collects, OneRowPerIPv4AddressInListOrder) {
    const listing_case &c = GetParam();
    fake::ifaddr_list list;
    c.build(list);

    const outcome o = collect(list.head());

    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.table, c.expected);
    // No IPv4 address means no realloc at all, so the array stays null from calloc.
    EXPECT_EQ(o.entries_null, c.expected.empty());
    expect_list_released_once(o.seen, list.head());
    EXPECT_EQ(o.seen.left_over(), "");

    // The array grows by exactly one row per address, never ahead.
    std::vector<std::size_t> sizes;
    // With 8-byte pointers a row is 16 bytes, so three rows expect sizes 16, 32 and 48.
    for (std::size_t n = 1; n <= c.expected.size(); ++n)
        sizes.push_back(n * sizeof(net_ifinfo_entry));
    EXPECT_EQ(o.seen.realloc_sizes, sizes);

    // One conversion per address; a name looked up would show in the rows.
    EXPECT_EQ(o.seen.getnameinfo_calls, static_cast<int>(c.expected.size()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lists, Collects,
    testing::Values(
        listing_case{"EmptyList", [](fake::ifaddr_list &) {}, {}},
        listing_case{"NoIPv4Address",
                     [](fake::ifaddr_list &l) {
                         // no_addr gives a null ifa_addr, which the walk must pass over before
                         // reading a family.
                         l.packet("lo").no_addr("tun0").ipv6("lo", "::1");
                     },
                     {}},
        listing_case{"OtherFamiliesAndMissingAddressesSkipped",
                     [](fake::ifaddr_list &l) {
                         l.packet("lo").packet("eth0").no_addr("tun0")
                             .ipv4("lo", "127.0.0.1").ipv6("eth0", "2001:db8::7")
                             .ipv4("eth0", "192.0.2.7").no_addr("tun0");
                     },
                     {"lo|127.0.0.1", "eth0|192.0.2.7"}},
        listing_case{"TwoAddressesOnOneInterface",
                     [](fake::ifaddr_list &l) {
                         l.ipv4("eth0", "192.0.2.7").ipv4("eth0", "198.51.100.1");
                     },
                     {"eth0|192.0.2.7", "eth0|198.51.100.1"}},
        listing_case{"EachRowKeepsItsOwnElementsName",
                     [](fake::ifaddr_list &l) {
                         // The name recurs out of order, so a row taking an earlier row's name
                         // would show here.
                         l.ipv4("eth0", "192.0.2.7").ipv4("eth0:1", "192.0.2.8")
                             .ipv4("lo", "127.0.0.1").ipv4("eth0", "192.0.2.9");
                     },
                     {"eth0|192.0.2.7", "eth0:1|192.0.2.8", "lo|127.0.0.1",
                      "eth0|192.0.2.9"}},
        listing_case{"ExtremeAddressesKeepTheirText",
                     [](fake::ifaddr_list &l) {
                         // The lowest and highest addresses, whose text must come back unchanged.
                         l.ipv4("a", "0.0.0.0").ipv4("b", "255.255.255.255");
                     },
                     {"a|0.0.0.0", "b|255.255.255.255"}}),
    [](const testing::TestParamInfo<listing_case> &i) { return i.param.description; });
// clang-format on

struct failure_case {
    const char *description;
    fake::faults faults;
};

void PrintTo(const failure_case &c, std::ostream *os) { *os << c.description; }

class FailsCleanly : public testing::TestWithParam<failure_case> {};

// Any failure discards the rows collected so far, releases the record and
// the list, and reports false.
TEST_P(FailsCleanly, ReleasesEverything) {
    // Three IPv4 elements: a full run makes 3 conversions, 3 resizes and 6 copies, name then
    // address per row, so strdup 5 and 6 are the last row's two copies.
    fake::ifaddr_list list;
    // clang-format off
    list.packet("lo").ipv4("lo", "127.0.0.1").ipv6("lo", "::1")
        .ipv4("eth0", "192.0.2.7").ipv4("eth0:1", "192.0.2.8");
    // clang-format on
    const fake::faults &f = GetParam().faults;

    const outcome o = collect(list.head(), f);

    EXPECT_FALSE(o.ok);
    // A failed fetch leaves the list head null, and that null is still passed to freeifaddrs once.
    expect_list_released_once(o.seen, f.getifaddrs ? nullptr : list.head());
    EXPECT_EQ(o.seen.left_over(), "");
}

using fake::fail_getifaddrs;
using fake::fail_getnameinfo;
using fake::fail_realloc;
using fake::fail_strdup;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryCall, FailsCleanly,
    testing::Values(
        failure_case{"GetifaddrsFails", fail_getifaddrs()},
        failure_case{"FirstConversionFails", fail_getnameinfo(1)},
        failure_case{"ThirdConversionFails", fail_getnameinfo(3)},
        failure_case{"FirstResizeFails", fail_realloc(1)},
        failure_case{"ThirdResizeFails", fail_realloc(3)},
        failure_case{"FirstNameCopyFails", fail_strdup(1)},
        failure_case{"FirstAddressCopyFails", fail_strdup(2)},
        failure_case{"LastNameCopyFails", fail_strdup(5)},
        failure_case{"LastAddressCopyFails", fail_strdup(6)}),
    [](const testing::TestParamInfo<failure_case> &i) { return i.param.description; });
// clang-format on

TEST(Collect, ThirdConversionFailureStopsTheWalk) {
    fake::ifaddr_list list;
    // With four addresses and the third conversion failing, the fourth is never reached and two
    // rows are built and then discarded.
    list.ipv4("a", "192.0.2.1")
        .ipv4("b", "192.0.2.2")
        .ipv4("c", "192.0.2.3")
        .ipv4("d", "192.0.2.4");

    const outcome o = collect(list.head(), fail_getnameinfo(3));

    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.seen.getnameinfo_calls, 3);
    EXPECT_EQ(o.seen.realloc_sizes.size(), 2U); // two rows had been collected
    EXPECT_EQ(o.seen.left_over(), "");
}

TEST(Collect, NullRecordStillFetchesAndReleasesTheList) {
    fake::ifaddr_list list;
    list.ipv4("lo", "127.0.0.1");
    const fake::session seams(list.head());

    // The fetch comes before the null test in net_ifinfo_new, so the list is fetched and released,
    // but no conversion runs.
    const bool ok = net_ifinfo_new(nullptr);

    const fake::record &seen = seams.seen();
    EXPECT_FALSE(ok);
    expect_list_released_once(seen, list.head());
    EXPECT_EQ(seen.getnameinfo_calls, 0);
    EXPECT_EQ(seen.left_over(), "");
}

TEST(Release, NullIsIgnored) {
    // A session with no list, so that any allocation or free would show in the ledger.
    const fake::session seams(nullptr);
    net_ifinfo_free(nullptr);
    const fake::record &seen = seams.seen();
    EXPECT_EQ(seen.left_over(), "");
}

TEST(Release, ZeroRowRecordReleasesTheRecord) {
    const fake::session seams(nullptr);
    // One calloc, the record; with no rows only the null array and the record are freed.
    net_ifinfo_free(static_cast<net_ifinfo *>(calloc(1, sizeof(net_ifinfo))));
    const fake::record &seen = seams.seen();
    EXPECT_EQ(seen.calloc_calls, 1);
    EXPECT_EQ(seen.left_over(), "");
}

TEST(Release, AbsentStringsArePassedOver) {
    const fake::session seams(nullptr);
    auto *info = static_cast<net_ifinfo *>(calloc(1, sizeof(net_ifinfo)));
    // Each row holds a null string, which net_ifinfo_free passes to free; four blocks are handed
    // out and exactly those four are freed.
    info->entries = static_cast<net_ifinfo_entry *>(calloc(3, sizeof(net_ifinfo_entry)));
    info->entries[0] = {strdup("lo"), nullptr};
    info->entries[1] = {nullptr, strdup("192.0.2.7")};
    info->entries[2] = {nullptr, nullptr};
    info->num_entries = 3;
    net_ifinfo_free(info);
    EXPECT_EQ(seams.seen().left_over(), "");
}

} // namespace

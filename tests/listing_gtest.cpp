// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// The listing command's main(), built under another name, run in-process
// against synthetic lists with its standard output captured.
#include "fake_libc.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

int net_ifinfo_listing_main();

namespace {

struct run_result {
    int status;
    std::string out;
    fake::record seen;
};

// errno as a number: strerror() is not thread-safe, and a test needs no more.
std::string errno_text() { return "errno " + std::to_string(errno); }

// Runs the listing with stdout on a fresh temporary file, or on `device`.
// Every call that sets up or restores the capture is checked, so that a
// failure there fails the test instead of capturing the wrong output.
void run_listing(ifaddrs *list, fake::faults f, const char *device, run_result *r) {
    ASSERT_EQ(std::fflush(stdout), 0) << errno_text();
    // Closed on every way out, a failed assertion's included.
    const std::unique_ptr<FILE, int (*)(FILE *)> file(std::tmpfile(), std::fclose);
    ASSERT_NE(file, nullptr) << "tmpfile: " << errno_text();
    FILE *capture = file.get();
    const int target = device != nullptr ? open(device, O_WRONLY) : fileno(capture);
    ASSERT_GE(target, 0) << device << ": " << errno_text();
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0) << "dup: " << errno_text();
    ASSERT_EQ(dup2(target, STDOUT_FILENO), STDOUT_FILENO) << "dup2: " << errno_text();
    std::clearerr(stdout);

    {
        const fake::session seams(list, f);
        r->status = net_ifinfo_listing_main();
        r->seen = seams.seen();
    }

    (void)std::fflush(stdout); // as exit() would; a failed write is the case under test
    __fpurge(stdout);          // drop what a failed write left in the buffer
    std::clearerr(stdout);
    ASSERT_EQ(dup2(saved, STDOUT_FILENO), STDOUT_FILENO) << "dup2: " << errno_text();
    ASSERT_EQ(close(saved), 0) << "close: " << errno_text();
    if (device != nullptr) {
        ASSERT_EQ(close(target), 0) << "close: " << errno_text();
    }
    ASSERT_EQ(std::fseek(capture, 0, SEEK_SET), 0) << "fseek: " << errno_text();
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, capture)) > 0;)
        r->out.append(buf, n);
    ASSERT_EQ(std::ferror(capture), 0) << "reading the captured output";
}

struct listing_case {
    const char *description;
    std::function<void(fake::ifaddr_list &)> build;
    fake::faults faults;
    const char *device; // stdout target; null captures it
    int status;
    const char *out;
    int collections; // how often the interface list was fetched
};

void PrintTo(const listing_case &c, std::ostream *os) { *os << c.description; }

using fake::fail_calloc;
using fake::fail_getnameinfo;

// clang-format off

void two_interfaces(fake::ifaddr_list &l) {
    l.packet("lo").ipv4("lo", "127.0.0.1").ipv6("lo", "::1")
        .ipv4("eth0:1", "192.0.2.7").ipv4("lo", "127.0.0.2");
}
// clang-format on

class Listing : public testing::TestWithParam<listing_case> {};

TEST_P(Listing, PrintsAllOrNothing) {
    const listing_case &c = GetParam();
    fake::ifaddr_list list;
    c.build(list);

    run_result r{};
    ASSERT_NO_FATAL_FAILURE(run_listing(list.head(), c.faults, c.device, &r));

    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.seen.getifaddrs_calls, c.collections);
    EXPECT_EQ(r.seen.left_over(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, Listing,
    testing::Values(
        listing_case{"OneLinePerRowInOrder", two_interfaces, {}, nullptr, 0,
                     "lo:127.0.0.1\neth0:1:192.0.2.7\nlo:127.0.0.2\n", 1},
        // Control bytes (below 0x20, and 0x7f) as \ooo; every other byte,
        // the backslash and bytes above 0x7f included, as it is.
        listing_case{"ControlBytesInNamesEscaped",
                     [](fake::ifaddr_list &l) {
                         l.ipv4("lo:x\nevil", "10.9.9.9").ipv4("e\x1b[1m", "10.1.1.1")
                             .ipv4("\x1f\x7f \\1\x80~", "10.1.1.2");
                     },
                     {}, nullptr, 0,
                     "lo:x\\012evil:10.9.9.9\ne\\033[1m:10.1.1.1\n"
                     "\\037\\177 \\1\x80~:10.1.1.2\n", 1},
        listing_case{"EmptyListingPrintsNothing",
                     [](fake::ifaddr_list &l) { l.packet("lo").ipv6("lo", "::1"); },
                     {}, nullptr, 0, "", 1},
        listing_case{"RecordAllocationFails", two_interfaces, fail_calloc(1),
                     nullptr, -1, "", 0},
        listing_case{"CollectionFailsAfterTwoRows", two_interfaces,
                     fail_getnameinfo(3), nullptr, -1, "", 1},
        listing_case{"WriteFails", two_interfaces, {}, "/dev/full", -1, "", 1},
        listing_case{"EmptyListingNeedsNoWrite",
                     [](fake::ifaddr_list &) {}, {}, "/dev/full", 0, "", 1}),
    [](const testing::TestParamInfo<listing_case> &i) { return i.param.description; });
// clang-format on

} // namespace

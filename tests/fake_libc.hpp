// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
// Link-time seams (-Wl,--wrap=...) around the libc calls that the module and
// the program make: synthetic interface lists, a failure injected at the nth
// call of any function, and a ledger of every heap block handed out, so that
// a test can tell that each path releases everything.
#ifndef NET_IFINFO_TESTS_FAKE_LIBC_HPP
#define NET_IFINFO_TESTS_FAKE_LIBC_HPP

#include <ifaddrs.h>
#include <sys/socket.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace fake {

// A synthetic interface address list, built element by element in order.
class ifaddr_list {
public:
    ifaddr_list &ipv4(const char *name, const char *dotted);
    ifaddr_list &ipv6(const char *name, const char *text);
    ifaddr_list &packet(const char *name); // link-layer element, as glibc lists first
    ifaddr_list &no_addr(const char *name);
    ifaddrs *head(); // null for an empty list

private:
    struct element {
        ifaddrs ifa{};
        sockaddr_storage addr{};
        std::string name;
    };
    element &add(const char *name);
    std::deque<element> elements_; // a deque keeps the addresses stable
};

// Which call fails: the nth call (counted from 1) of each function; 0 never.
struct faults {
    bool getifaddrs = false;
    int getnameinfo = 0;
    int realloc = 0;
    int strdup = 0;
    int calloc = 0;
};

// clang-format off
inline faults fail_getifaddrs() { faults f; f.getifaddrs = true; return f; }
inline faults fail_getnameinfo(int n) { faults f; f.getnameinfo = n; return f; }
inline faults fail_realloc(int n) { faults f; f.realloc = n; return f; }
inline faults fail_strdup(int n) { faults f; f.strdup = n; return f; }
inline faults fail_calloc(int n) { faults f; f.calloc = n; return f; }
// clang-format on

// What the seams saw while armed.
struct record {
    int getifaddrs_calls = 0;
    int freeifaddrs_calls = 0;
    const ifaddrs *freed_list = nullptr;
    int getnameinfo_calls = 0;
    std::vector<std::size_t> realloc_sizes;
    int strdup_calls = 0;
    int calloc_calls = 0;
    std::vector<void *> live; // blocks handed out and not yet freed
    int stray_frees = 0;      // frees of blocks that were never handed out

    // What the path left behind: empty when it released everything it took
    // and nothing else.
    std::string left_over() const;
};

// While a session lives, the seams serve `list` (may be null) and inject
// `f`; outside one they pass every call through to libc. getnameinfo()
// answers as a resolver would, with a looked-up name, unless it is asked
// for numeric text. One session at a time.
class session {
public:
    explicit session(ifaddrs *list, faults f = {});
    ~session();
    session(const session &) = delete;
    session &operator=(const session &) = delete;

    const record &seen() const;
};

} // namespace fake

#endif

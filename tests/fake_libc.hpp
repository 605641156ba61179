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

// What the seams saw while armed.
struct record {
    int getifaddrs_calls = 0;
    int freeifaddrs_calls = 0;
    const ifaddrs *freed_list = nullptr;
    int getnameinfo_calls = 0;
    std::vector<socklen_t> getnameinfo_addrlen;
    std::vector<int> getnameinfo_flags;
    std::vector<std::size_t> getnameinfo_hostlen;
    int getnameinfo_with_service = 0; // calls that passed a service buffer
    std::vector<std::size_t> realloc_sizes;
    int strdup_calls = 0;
    int calloc_calls = 0;
    std::vector<void *> live; // blocks handed out and not yet freed
    int stray_frees = 0;      // frees of blocks that were never handed out
};

// Between arm() and disarm() the seams serve `list` (may be null) and
// inject `f`; outside they pass every call through to libc.
void arm(ifaddrs *list, faults f = {});
void disarm();
const record &seen();

} // namespace fake

#endif

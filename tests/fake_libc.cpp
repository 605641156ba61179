// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The net_ifinfo developers
#include "fake_libc.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

// The linker's --wrap seams must bear the reserved names __real_X and __wrap_X.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
// With -Wl,--wrap=X the linker binds each __wrap_X in place of X in the wrapped objects, and each
// __real_X to the libc X, which is how every seam below reaches the real function.
int __real_getifaddrs(ifaddrs **);
void __real_freeifaddrs(ifaddrs *);
int __real_getnameinfo(const sockaddr *, socklen_t, char *, socklen_t, char *, socklen_t, int);
void *__real_realloc(void *, std::size_t);
char *__real_strdup(const char *);
void *__real_calloc(std::size_t, std::size_t);
void __real_free(void *);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace fake {
namespace {

// Set by a session's constructor and cleared by its destructor; every seam tests it first, so
// outside a session each call goes straight to libc.
bool armed = false;
// The list that getifaddrs() hands out while armed; it stays owned by the test's ifaddr_list and
// is never freed here.
ifaddrs *served = nullptr;
faults injected;
record rec;

// A null result is not recorded, so a failed allocation leaves the ledger as it was.
void hand_out(void *p) {
    if (p != nullptr)
        rec.live.push_back(p);
}

// Erases one matching entry; a second free of the same block finds none and so reports false.
bool take_back(void *p) {
    auto it = std::find(rec.live.begin(), rec.live.end(), p);
    if (it == rec.live.end())
        return false;
    rec.live.erase(it);
    return true;
}

} // namespace

// A deque never moves its elements on emplace_back, so ifa_name pointing into name, and in the
// callers ifa_addr into addr, stay valid as the list grows; ifa_next is set only by head().
ifaddr_list::element &ifaddr_list::add(const char *name) {
    element &e = elements_.emplace_back();
    e.name = name;
    e.ifa.ifa_name = e.name.data();
    return e;
}

ifaddr_list &ifaddr_list::ipv4(const char *name, const char *dotted) {
    element &e = add(name);
    auto *sin = reinterpret_cast<sockaddr_in *>(&e.addr);
    sin->sin_family = AF_INET;
    inet_pton(AF_INET, dotted, &sin->sin_addr);
    e.ifa.ifa_addr = reinterpret_cast<sockaddr *>(&e.addr);
    return *this;
}

ifaddr_list &ifaddr_list::ipv6(const char *name, const char *text) {
    element &e = add(name);
    auto *sin6 = reinterpret_cast<sockaddr_in6 *>(&e.addr);
    sin6->sin6_family = AF_INET6;
    inet_pton(AF_INET6, text, &sin6->sin6_addr);
    e.ifa.ifa_addr = reinterpret_cast<sockaddr *>(&e.addr);
    return *this;
}

ifaddr_list &ifaddr_list::packet(const char *name) {
    element &e = add(name);
    reinterpret_cast<sockaddr_ll *>(&e.addr)->sll_family = AF_PACKET;
    e.ifa.ifa_addr = reinterpret_cast<sockaddr *>(&e.addr);
    return *this;
}

// ifa_addr stays null from ifa{}, the element that the walk must pass over.
ifaddr_list &ifaddr_list::no_addr(const char *name) {
    add(name);
    return *this;
}

// Links the elements at each call, so elements added after an earlier call are reached too; the
// last keeps the null ifa_next it was built with.
ifaddrs *ifaddr_list::head() {
    for (std::size_t i = 0; i + 1 < elements_.size(); ++i)
        elements_[i].ifa.ifa_next = &elements_[i + 1].ifa;
    return elements_.empty() ? nullptr : &elements_.front().ifa;
}

// For example, two live blocks and one stray free give "2 block(s) leaked, 1 stray free(s)".
std::string record::left_over() const {
    std::string what;
    if (!live.empty())
        what = std::to_string(live.size()) + " block(s) leaked";
    if (stray_frees != 0)
        what += (what.empty() ? "" : ", ") + std::to_string(stray_frees) + " stray free(s)";
    return what;
}

// The state is global, so a second session would overwrite the first's; the record is reset before
// arming so that every count starts at zero.
session::session(ifaddrs *list, faults f) {
    served = list;
    injected = f;
    rec = record{};
    armed = true;
}

session::~session() { armed = false; }

// A member, so that what the seams saw is read through the session that
// armed them.
const record &session::seen() const { // NOLINT(readability-convert-member-functions-to-static)
    return rec;
}

} // namespace fake

using fake::armed;
using fake::injected;
using fake::rec;

// The linker's --wrap seams must bear the reserved names __real_X and __wrap_X.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {

// The served list is not a heap block of this ledger, so it is not recorded; a null list is served
// as a successful empty result.
int __wrap_getifaddrs(ifaddrs **out) {
    if (!armed)
        return __real_getifaddrs(out);
    ++rec.getifaddrs_calls;
    if (injected.getifaddrs)
        return -1; // *out untouched, as on a failed netlink request
    *out = fake::served;
    return 0;
}

// Nothing is freed while armed; the pointer is kept so that a test can compare it with the list it
// served, null included after a failed fetch.
void __wrap_freeifaddrs(ifaddrs *list) {
    if (!armed) {
        __real_freeifaddrs(list);
        return;
    }
    ++rec.freeifaddrs_calls;
    rec.freed_list = list; // synthetic lists belong to the test
}

int __wrap_getnameinfo(const sockaddr *sa, socklen_t salen, char *host, socklen_t hostlen,
                       char *serv, socklen_t servlen, int flags) {
    if (!armed)
        return __real_getnameinfo(sa, salen, host, hostlen, serv, servlen, flags);
    // Count, then compare: with getnameinfo = 3, calls 1 and 2 go on and call 3 fails; 0 never
    // matches, since the first call already counts 1.
    if (++rec.getnameinfo_calls == injected.getnameinfo)
        return EAI_FAIL;
    // Any host has a name in this world: a lookup shows in the row.
    static const char looked_up[] = "looked-up.example";
    if ((flags & NI_NUMERICHOST) == 0 && host != nullptr && hostlen >= sizeof looked_up) {
        std::memcpy(host, looked_up, sizeof looked_up);
        return 0;
    }
    return __real_getnameinfo(sa, salen, host, hostlen, serv, servlen, flags);
}

void *__wrap_realloc(void *old, std::size_t size) {
    if (!armed)
        return __real_realloc(old, size);
    // The size is recorded before the fault check, so the failing call shows in realloc_sizes and
    // its index is that vector's size.
    rec.realloc_sizes.push_back(size);
    if (static_cast<int>(rec.realloc_sizes.size()) == injected.realloc)
        return nullptr; // the old block stays valid
    void *p = __real_realloc(old, size);
    // A moved or kept block leaves the ledger under the old pointer and enters it under the new
    // one; with old null it is simply a fresh block.
    if (p != nullptr && old != nullptr && !fake::take_back(old))
        ++rec.stray_frees;
    fake::hand_out(p);
    return p;
}

char *__wrap_strdup(const char *s) {
    if (!armed)
        return __real_strdup(s);
    if (++rec.strdup_calls == injected.strdup)
        return nullptr;
    char *p = __real_strdup(s);
    fake::hand_out(p);
    return p;
}

void *__wrap_calloc(std::size_t n, std::size_t size) {
    if (!armed)
        return __real_calloc(n, size);
    if (++rec.calloc_calls == injected.calloc)
        return nullptr;
    void *p = __real_calloc(n, size);
    fake::hand_out(p);
    return p;
}

void __wrap_free(void *p) {
    // Frees of blocks handed out before the session count as stray; the block is released either
    // way.
    if (armed && p != nullptr && !fake::take_back(p))
        ++rec.stray_frees;
    __real_free(p);
}

} // extern "C"
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

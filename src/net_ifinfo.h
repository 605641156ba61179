/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: The net_ifinfo developers */
/* net_ifinfo: the host's IPv4 interface addresses as a table of
 * interface name and numeric address text. */
#ifndef NET_IFINFO_H
#define NET_IFINFO_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __GNUC__
#define NET_IFINFO_API __attribute__((visibility("default")))
#else
#define NET_IFINFO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One IPv4 address: both strings are NUL-terminated heap copies owned by
 * the row. */
typedef struct net_ifinfo_entry {
    char *ifname; /* interface name, or its label such as "eth0:1" */
    char *ipaddr; /* dotted-decimal address, e.g. "192.0.2.7" */
} net_ifinfo_entry;

/* The table. Allocate it zero-filled with calloc() and hand it to
 * net_ifinfo_new(); release it with net_ifinfo_free() only. */
typedef struct net_ifinfo {
    net_ifinfo_entry *entries; /* num_entries rows; NULL when there are none */
    uint64_t num_entries;
} net_ifinfo;

/* Fills the empty record `info` with one row for every IPv4 address of
 * the host, in the order the kernel lists them. On true the caller owns
 * the filled record. On false the record has already been released, as by
 * net_ifinfo_free(), and must not be touched again. */
NET_IFINFO_API bool net_ifinfo_new(net_ifinfo *info);

/* Releases every row's strings, the row array and the record itself.
 * NULL is accepted and ignored. */
NET_IFINFO_API void net_ifinfo_free(net_ifinfo *info);

#ifdef __cplusplus
}
#endif

#endif /* NET_IFINFO_H */

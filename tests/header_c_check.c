/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: The net_ifinfo developers */
/* The public header compiled as strict C and used through the C linker. */
#include "net_ifinfo.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

/* The records' layout is what compiled callers depend on: every field's
 * place and type, and nothing added. The offsets follow the platform's own
 * alignment rules, whatever they are: uint64_t is 4-aligned on i386, and
 * 8-aligned after a 4-byte pointer on 32-bit ARM. */
/* clang-format off */
/* A type name in a _Generic association takes no parentheses. */
#define SAME_TYPE(expr, type) _Generic((expr), type: 1, default: 0) /* NOLINT(bugprone-macro-parentheses) */
/* clang-format on */

_Static_assert(offsetof(net_ifinfo_entry, ifname) == 0, "ifname comes first");
_Static_assert(offsetof(net_ifinfo_entry, ipaddr) == sizeof(char *), "ipaddr follows ifname");
_Static_assert(sizeof(net_ifinfo_entry) == 2 * sizeof(char *), "a row holds two strings");
_Static_assert(SAME_TYPE(((net_ifinfo_entry *)0)->ifname, char *), "ifname is char *");
_Static_assert(SAME_TYPE(((net_ifinfo_entry *)0)->ipaddr, char *), "ipaddr is char *");

/* N rounded up to a multiple of ALIGN. (clang-format 14 and 19 space the
 * minus after a parenthesis differently.) */
/* clang-format off */
#define ALIGNED(n, align) (((n) + (align) - 1) / (align) * (align))
/* clang-format on */
/* How the platform aligns a type inside a record: after a char, where a
 * compiler's _Alignof may give a type's preferred alignment instead. */
struct u64_after_char {
    char c;
    uint64_t v;
};
struct table_after_char {
    char c;
    net_ifinfo v;
};
#define U64_ALIGN offsetof(struct u64_after_char, v)
#define TABLE_ALIGN offsetof(struct table_after_char, v)

_Static_assert(offsetof(net_ifinfo, entries) == 0, "entries comes first");
_Static_assert(offsetof(net_ifinfo, num_entries) == ALIGNED(sizeof(net_ifinfo_entry *), U64_ALIGN),
               "num_entries follows entries");
_Static_assert(sizeof(net_ifinfo) ==
                   ALIGNED(offsetof(net_ifinfo, num_entries) + sizeof(uint64_t), TABLE_ALIGN),
               "the table holds two fields");
_Static_assert(SAME_TYPE(((net_ifinfo *)0)->entries, net_ifinfo_entry *),
               "entries is net_ifinfo_entry *");
_Static_assert(SAME_TYPE(((net_ifinfo *)0)->num_entries, uint64_t), "num_entries is uint64_t");

_Static_assert(SAME_TYPE(&net_ifinfo_new, bool (*)(net_ifinfo *)),
               "bool net_ifinfo_new(net_ifinfo *)");
_Static_assert(SAME_TYPE(&net_ifinfo_free, void (*)(net_ifinfo *)),
               "void net_ifinfo_free(net_ifinfo *)");

int main(void) {
    net_ifinfo *info = calloc(1, sizeof *info);
    uint64_t i;

    if (info == NULL || !net_ifinfo_new(info))
        return 1;
    for (i = 0; i < info->num_entries; ++i) {
        const net_ifinfo_entry *row = &info->entries[i];
        if (row->ifname == NULL || row->ipaddr == NULL)
            return 1;
    }
    net_ifinfo_free(info);
    net_ifinfo_free(NULL);
    return 0;
}

/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: The net_ifinfo developers */
/* Runs a command in a sandbox that refuses netlink sockets, the way seccomp
 * profiles of container and serverless runtimes do:
 *
 *     no_netlink_sandbox ERRNO-NAME COMMAND [ARG...]
 *
 * socket(AF_NETLINK, ...) then fails with the named error; everything else
 * is allowed. The filter is installed before exec, so it binds the command
 * and, for an emulated command, the emulator that runs it. libseccomp knows
 * each architecture's system call numbers. Where sockets may also be opened
 * through the socketcall(2) multiplexer (i386, s390), whose arguments a
 * filter cannot see, it refuses every socketcall(SYS_SOCKET): for a program
 * that opens only a netlink socket, that is the same thing. */
#include <errno.h>
#include <seccomp.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

static const struct {
    const char *name;
    int value;
} errors[] = {
    /* clang-format off */
    {"EPERM", EPERM}, {"EACCES", EACCES}, {"EAFNOSUPPORT", EAFNOSUPPORT}, {"EINVAL", EINVAL},
    /* clang-format on */
};

/* The other ABIs that a kernel of the native architecture runs: a program
 * built for one of them (i386 on x86-64) is bound as well. */
static const struct {
    uint32_t native, compat;
} compat_abis[] = {
    {SCMP_ARCH_X86_64, SCMP_ARCH_X86},  {SCMP_ARCH_X86_64, SCMP_ARCH_X32},
    {SCMP_ARCH_AARCH64, SCMP_ARCH_ARM}, {SCMP_ARCH_S390X, SCMP_ARCH_S390},
    {SCMP_ARCH_PPC64, SCMP_ARCH_PPC},
};

static int sandbox(int err) {
    scmp_filter_ctx ctx = seccomp_init(SCMP_ACT_ALLOW);
    uint32_t native = seccomp_arch_native();
    size_t i;
    int rc = ctx ? 0 : -ENOMEM;

    for (i = 0; rc == 0 && i < sizeof compat_abis / sizeof compat_abis[0]; ++i)
        if (compat_abis[i].native == native)
            rc = seccomp_arch_add(ctx, compat_abis[i].compat);
    /* An ABI left out of the filter runs unfiltered rather than killed. */
    if (rc == 0)
        rc = seccomp_attr_set(ctx, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_ALLOW);
    if (rc == 0)
        rc = seccomp_rule_add(ctx, SCMP_ACT_ERRNO((uint32_t)err), SCMP_SYS(socket), 1,
                              SCMP_A0(SCMP_CMP_EQ, AF_NETLINK));
    if (rc == 0)
        rc = seccomp_load(ctx);
    seccomp_release(ctx);
    return rc;
}

int main(int argc, char **argv) {
    int err = 0;
    int rc;
    size_t i;

    for (i = 0; argc > 2 && i < sizeof errors / sizeof errors[0]; ++i)
        if (strcmp(argv[1], errors[i].name) == 0)
            err = errors[i].value;
    if (err == 0) {
        (void)fprintf(stderr, "usage: %s EPERM|EACCES|EAFNOSUPPORT|EINVAL COMMAND [ARG...]\n",
                      argv[0]);
        return 2;
    }
    rc = sandbox(err);
    if (rc != 0) {
        (void)fprintf(stderr, "no_netlink_sandbox: seccomp: error %d\n", -rc);
        return 126;
    }
    execvp(argv[2], argv + 2);
    perror("no_netlink_sandbox: exec");
    return 127;
}

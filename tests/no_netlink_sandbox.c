/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: The net_ifinfo developers */
/* Runs a command in a sandbox that refuses netlink sockets, the way seccomp
 * profiles of container and serverless runtimes do:
 *
 *     no_netlink_sandbox ERRNO-NAME COMMAND [ARG...]
 *
 * socket(AF_NETLINK, ...) then fails with the named error; everything else
 * is allowed. The filter is installed before exec, so it binds the command
 * and, for an emulated command, the emulator that runs it. An i386 process
 * on x86-64 may open sockets through socketcall(2), whose arguments a filter
 * cannot see: there every socket(2) is refused, which for a program that
 * opens only a netlink socket is the same thing. */
#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
#define NATIVE_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define NATIVE_ARCH AUDIT_ARCH_AARCH64
#else
#error "no seccomp filter for this architecture"
#endif

#define I386_SOCKETCALL 102
#define I386_SOCKET 359
#define SOCKETCALL_SOCKET 1

#define LOAD(field) BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, field))
#define JUMP_IF(value, t, f) BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (value), (t), (f))
#define RETURN(value) BPF_STMT(BPF_RET | BPF_K, (value))

static const struct {
    const char *name;
    int value;
} errors[] = {
    /* clang-format off */
    {"EPERM", EPERM}, {"EACCES", EACCES}, {"EAFNOSUPPORT", EAFNOSUPPORT}, {"EINVAL", EINVAL},
    /* clang-format on */
};

int main(int argc, char **argv) {
    int err = 0;
    size_t i;

    for (i = 0; argc > 2 && i < sizeof errors / sizeof errors[0]; ++i)
        if (strcmp(argv[1], errors[i].name) == 0)
            err = errors[i].value;
    if (err == 0) {
        (void)fprintf(stderr, "usage: %s EPERM|EACCES|EAFNOSUPPORT|EINVAL COMMAND [ARG...]\n",
                      argv[0]);
        return 2;
    }

    /* The low word of args[0] is the first argument on these little-endian
     * architectures. Jump offsets count from the next instruction. */
    struct sock_filter filter[] = {
        /*  0 */ LOAD(arch),
        /*  1 */ JUMP_IF(NATIVE_ARCH, 0, 2),
        /*  2 */ LOAD(nr),
        /*  3 */ JUMP_IF(__NR_socket, 6, 8),
        /*  4 */ JUMP_IF(AUDIT_ARCH_I386, 0, 7),
        /*  5 */ LOAD(nr),
        /*  6 */ JUMP_IF(I386_SOCKET, 3, 0),
        /*  7 */ JUMP_IF(I386_SOCKETCALL, 0, 4),
        /*  8 */ LOAD(args[0]),
        /*  9 */ JUMP_IF(SOCKETCALL_SOCKET, 3, 2),
        /* 10 */ LOAD(args[0]),
        /* 11 */ JUMP_IF(AF_NETLINK, 1, 0),
        /* 12 */ RETURN(SECCOMP_RET_ALLOW),
        /* 13 */ RETURN(SECCOMP_RET_ERRNO | (err & SECCOMP_RET_DATA)),
    };
    struct sock_fprog prog = {sizeof filter / sizeof filter[0], filter};

    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0) {
        perror("no_netlink_sandbox: seccomp");
        return 126;
    }
    execvp(argv[2], argv + 2);
    perror("no_netlink_sandbox: exec");
    return 127;
}

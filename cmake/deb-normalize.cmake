# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Run by cpack after it has written the .deb files: writes each one's ar
# container again, members in the same order and contents unchanged, with
# deterministic headers (mode 0644, owner 0, time 0) instead of whatever
# the packager's umask gave.
cmake_policy(PUSH)
cmake_policy(VERSION 3.21)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(members_dir "${deb}.members")
    file(REMOVE_RECURSE "${members_dir}")
    file(MAKE_DIRECTORY "${members_dir}")
    execute_process(COMMAND ar t "${deb}" OUTPUT_VARIABLE members
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" members "${members}")
    execute_process(COMMAND ar x "${deb}" WORKING_DIRECTORY "${members_dir}"
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${deb}")
    execute_process(COMMAND ar rcD "${deb}" ${members} WORKING_DIRECTORY "${members_dir}"
        COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${members_dir}")
endforeach()
cmake_policy(POP)

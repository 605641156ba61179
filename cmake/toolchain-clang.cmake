# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# clang and clang++ for the host, with the system's libstdc++ (the tests'
# GoogleTest is the system's, built by g++).
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)

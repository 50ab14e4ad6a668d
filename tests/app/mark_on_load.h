// SPDX-License-Identifier: MIT
// Included by a library that a test plants where the program might load it: loading the library
// runs this constructor, which leaves a mark (a file named by KESTRIX_TEST_MARK), so a test sees
// whether any of the library's code ran.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

[[gnu::constructor]] void LeaveMark() {
    if (const char* mark = std::getenv("KESTRIX_TEST_MARK")) {
        const int fd = open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            close(fd);
        }
    }
}

}  // namespace

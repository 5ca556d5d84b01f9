/* Preloaded into the game by the save tests: the first FLAKY_READS reads of the save file or
   its copy fail with EIO, as a disk or a network folder that hiccups would; then all read. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int IsSave(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    const char* name = strrchr(path, '/');
    return name && (strcmp(name, "/save.atgame") == 0 || strcmp(name, "/save.atgame.bak") == 0);
}

ssize_t read(int fd, void* buf, size_t count) {
    static ssize_t (*real)(int, void*, size_t);
    static int left = -1;
    if (!real) real = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    if (left < 0) {
        const char* n = getenv("FLAKY_READS");
        left = n ? atoi(n) : 0;
    }
    if (left > 0 && IsSave(fd)) {
        --left;
        errno = EIO;
        return -1;
    }
    return real(fd, buf, count);
}

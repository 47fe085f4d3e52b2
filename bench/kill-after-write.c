// Preloaded into the game by `bench/kill-test --after-each-write`: counts the writes to
// files whose name ends in "-wal" (the save's journal) and kills the process with SIGKILL
// right after the Nth one, KILL_AFTER_WAL_WRITE=N; with 0 it only counts, and writes the
// count to the file named by WAL_WRITE_COUNT at exit.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <inttypes.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static _Atomic int64_t writes;

static int isJournal(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    return n >= 4 && memcmp(path + n - 4, "-wal", 4) == 0;
}

static void counted(int fd, ssize_t result) {
    if (result < 0 || !isJournal(fd)) return;
    const int64_t n = atomic_fetch_add(&writes, 1) + 1;
    const char* limit = getenv("KILL_AFTER_WAL_WRITE");
    if (limit && strtoll(limit, NULL, 10) == n) kill(getpid(), SIGKILL);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t at) {
    static ssize_t (*real)(int, const void*, size_t, off_t);
    if (!real) real = (ssize_t (*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite64");
    const ssize_t result = real(fd, data, size, at);
    counted(fd, result);
    return result;
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t at) { return pwrite64(fd, data, size, at); }

ssize_t write(int fd, const void* data, size_t size) {
    static ssize_t (*real)(int, const void*, size_t);
    if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    const ssize_t result = real(fd, data, size);
    counted(fd, result);
    return result;
}

__attribute__((destructor)) static void reportCount(void) {
    const char* file = getenv("WAL_WRITE_COUNT");
    if (!file) return;
    FILE* out = fopen(file, "w");
    if (!out) return;
    fprintf(out, "%" PRId64 "\n", (int64_t)atomic_load(&writes));
    fclose(out);
}

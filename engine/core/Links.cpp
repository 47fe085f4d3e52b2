/*
 * Turns an unexpectedly empty link into one error line per place in the code. A report checks its
 * file and line against a shared set, then picks a name, shortens the path and hands the line to
 * the log.
 */
#include "engine/core/Links.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace engine::links {
namespace {

std::set<std::pair<std::string, unsigned>>& reported() {
    static std::set<std::pair<std::string, unsigned>> places;
    return places;
}

// The file from the repository's root: this file's own path tells where that root is.
const char* fromRoot(const char* file) {
    // Measured once: if this file was compiled as /src/engine/core/Links.cpp, root is 5 and
    // /src/game/A.cpp prints as game/A.cpp; a path without that prefix prints whole.
    static const size_t root = [] {
        const char* self = __builtin_FILE();
        const char* tail = std::strstr(self, "engine/core/Links.cpp");
        return tail ? static_cast<size_t>(tail - self) : size_t{0};
    }();
    return std::strlen(file) > root && std::strncmp(file, __builtin_FILE(), root) == 0 ? file + root : file;
}

std::string typeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && plain) {
        std::string name(plain);
        std::free(plain);
        return name;
    }
    std::free(plain);
#endif
    return type.name();
}

}  // namespace

void reportMissing(const std::type_info& type, const char* what, Place where) {
    // emplace gives false for a pair already in the set, so repeats end before a name is built.
    if (!reported().emplace(where.file, where.line).second) return;
    const std::string name = what ? std::string(what) : typeName(type);
    log::error("missing link: " + name + " at " + fromRoot(where.file) + ":" + std::to_string(where.line));
}

void forgetReported() { reported().clear(); }

}  // namespace engine::links

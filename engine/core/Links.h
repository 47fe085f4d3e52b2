#pragma once
// Links the code expects to find: a manager's registered instance, a scene object found by
// name or tag. One found empty where the code expected it is a fault to hear about, so debug
// and test builds report it through the log, once for each place in the code that read it;
// a release build only passes the pointer on. Where an empty link is a normal state, the
// place says so with mayLack() and stays quiet.
#include <typeinfo>

namespace engine {

// Where a call was written: as a defaulted argument, the caller's file and line.
struct Place {
    const char* file;
    unsigned line;
    static constexpr Place here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return {file, line};
    }
};

namespace links {
// Logs "missing link: WHAT at FILE:LINE" as an error the first time this place reports.
void reportMissing(const std::type_info& type, const char* what, Place where);
// Forgets which places have reported, so each test hears its own.
void forgetReported();
}  // namespace links

// The link, which this place expects to be there. what names it in the report; without
// it the report names the pointer's type.
template <class T>
T* linked(T* link, const char* what = nullptr, Place where = Place::here()) {
#ifndef NDEBUG
    if (!link) links::reportMissing(typeid(T), what, where);
#else
    (void)what;
    (void)where;
#endif
    return link;
}

// The link where none is a normal state at this place (a manager of one scene only, an
// optional part of a scene): read quietly.
template <class T>
T* mayLack(T* link) {
    return link;
}

}  // namespace engine

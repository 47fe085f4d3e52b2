#pragma once
// A component whose operations can be called by name, for helpers that are told in the
// scene which operation to run (MyButtonScript).
#include <functional>
#include <string_view>

class NamedOperations {
public:
    virtual ~NamedOperations() = default;
    // The operation of that name; empty when there is none.
    virtual std::function<void()> operation(std::string_view name) = 0;
};

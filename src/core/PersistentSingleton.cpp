/*
 * Turns a type's runtime name into its bare name by demangling it and cutting off the leading
 * qualifiers.
 */
#include "core/PersistentSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace persistent_singleton_detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop namespaces and enclosing classes, but not inside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        // For a::B<c::D> start stops at 3, giving B<c::D>: the inner :: sits at depth 1.
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace persistent_singleton_detail

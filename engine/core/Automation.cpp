/*
 * Keeps one process-wide list of bindings, each joining a class and method name to a type test and
 * a callable. Add fills it, and Call searches it for the components of one game object.
 */
#include "engine/core/Automation.h"

namespace tw {
namespace {
struct Binding {
    std::string className;
    std::string method;
    std::function<bool(Component&)> matches;
    Automation::Fn fn;
};
std::vector<Binding>& Bindings() {
    static std::vector<Binding> b;
    return b;
}
} // namespace

void Automation::Add(std::string className, std::string method, std::function<bool(Component&)> matches, Fn fn) {
    for (auto& b : Bindings())
        if (b.className == className && b.method == method) {
            // Registering the same pair again replaces its callables in place, so the list holds
            // no duplicates.
            b.matches = std::move(matches);
            b.fn = std::move(fn);
            return;
        }
    Bindings().push_back({std::move(className), std::move(method), std::move(matches), std::move(fn)});
}

std::string Automation::Call(GameObject& go, std::string_view method, const Args& args) {
    // Component order outranks registration order: the first component with a matching binding
    // runs and the search ends there.
    for (auto& c : go.components())
        for (auto& b : Bindings())
            if (b.method == method && b.matches(*c)) return b.fn(*c, args);
    return "no component on '" + go.Path() + "' has an operation '" + std::string(method) + "'";
}

std::vector<std::string> Automation::Names() {
    std::vector<std::string> out;
    for (auto& b : Bindings()) out.push_back(b.className + "." + b.method);
    return out;
}

} // namespace tw

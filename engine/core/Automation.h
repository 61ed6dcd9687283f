#pragma once
// Automation: public operations of components that the driver's `call PATH METHOD [ARGS]` may invoke
// (controls that templates bind, such as a button's handler). A game registers each binding once.
//
//   Automation::Register<GameController>("GameController", "StartTheGame",
//       [](GameController& gc, const Automation::Args&) { gc.StartTheGame(); return std::string(); });
//   std::string error = Automation::Call(*gameObject, "StartTheGame", {});   // empty on success
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace tw {

class Automation {
public:
    using Args = std::vector<std::string>;
    // Returns an error text, or empty when the call ran.
    using Fn = std::function<std::string(Component&, const Args&)>;

    template <class T>
    static void Register(std::string className, std::string method, std::function<std::string(T&, const Args&)> fn) {
        Add(
            std::move(className), std::move(method), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [fn = std::move(fn)](Component& c, const Args& a) { return fn(static_cast<T&>(c), a); });
    }
    // Runs `method` on the first component of `go` that has a binding for it.
    static std::string Call(GameObject& go, std::string_view method, const Args& args);
    // "Class.Method" of every binding, for error messages.
    static std::vector<std::string> Names();

private:
    static void Add(std::string className, std::string method, std::function<bool(Component&)> matches, Fn fn);
};

} // namespace tw

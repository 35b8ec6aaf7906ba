/*
 * Routes calls named by Java class, method and argument count to handlers registered on the
 * player's Bridge. call finds the handler and returns its result, or logs a warning and returns an
 * empty Value when there is none. answer carries replies the other way, posting a message for a
 * named object to the current player's queue.
 */
#include "engine/bridge/bridge.h"

#include <sstream>

#include "engine/core/player.h"

namespace eng::bridge {

std::string_view typeName(const Value& v) {
    // Indexed by the alternative the value holds, so the names must stay in the order of Value's
    // types.
    static constexpr std::string_view names[] = {"void",  "boolean", "int",   "long",
                                                 "float", "String",  "int[]", "String[]"};
    return names[v.index()];
}

std::string text(const Value& v) {
    std::ostringstream out;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // An empty value writes nothing, so its text is the empty string.
            if constexpr (std::is_same_v<T, std::monostate>) {
            } else if constexpr (std::is_same_v<T, bool>) {
                out << (x ? "True" : "False");
            } else if constexpr (std::is_same_v<T, std::vector<int>> ||
                                 std::is_same_v<T, std::vector<std::string>>) {
                out << '[';
                // The separator goes before each element but the first: 1, 2 and 3 give [1, 2, 3],
                // and an empty list gives [].
                for (std::size_t i = 0; i < x.size(); ++i) out << (i ? ", " : "") << x[i];
                out << ']';
            } else {
                out << x;
            }
        },
        v);
    return out.str();
}

// Creates the player's Bridge on first use and returns that same one afterwards, so handlers
// registered through it are found by later calls.
Bridge& Bridge::of(Player& player) {
    if (Bridge* b = player.get<Bridge>()) return *b;
    return player.set(std::make_shared<Bridge>());
}

void Bridge::add(const std::string& javaClass, const std::string& method, int arity,
                 Handler handler) {
    // Adding the same class, method and arity again replaces the earlier handler. Overloads that
    // differ only in argument types share one entry, so such a handler must tell them apart
    // itself.
    handlers_[{javaClass, method, arity}] = std::move(handler);
}

void Bridge::removeClass(const std::string& javaClass) {
    // The class is the first part of the key, so this drops its handlers for every method and
    // arity.
    std::erase_if(handlers_, [&](const auto& kv) { return std::get<0>(kv.first) == javaClass; });
}

bool Bridge::has(const std::string& javaClass, const std::string& method, int arity) const {
    return handlers_.contains({javaClass, method, arity});
}

Value Bridge::call(const std::string& javaClass, const std::string& method, const Args& args) {
    auto it = handlers_.find({javaClass, method, static_cast<int>(args.size())});
    if (it == handlers_.end()) {
        std::string sig;
        // Lists the argument types for the warning, so an int and a String appear as "int,
        // String".
        for (std::size_t i = 0; i < args.size(); ++i)
            sig += (i ? ", " : "") + std::string(typeName(args[i]));
        log::warning("Native call ", javaClass, ".", method, "(", sig,
                     ") has no handler on this device; answering the default");
        return {};
    }
    return it->second(args);
}

void answer(std::string objectName, std::string method, std::string json) {
    Player::current().messages().post(std::move(objectName), std::move(method), std::move(json));
}

Bridge& current() {
    return Bridge::of(Player::current());
}

namespace detail {
// Only reports the mismatch between the handler's result and the expected type; supplying the
// default is left to the caller.
void warnResult(std::string_view javaClass, std::string_view method, std::string_view expected,
                const Value& got) {
    log::warning("Native call ", javaClass, ".", method, " answered ", typeName(got), " where ",
                 expected, " was expected; answering the default");
}
}  // namespace detail

}  // namespace eng::bridge

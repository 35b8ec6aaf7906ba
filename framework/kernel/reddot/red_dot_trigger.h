// Red-dot triggers: the game's objects that decide whether badges of one type show. Each
// trigger class is entered once, at compile time, with the game it belongs to and its badge
// type; the red-dot module makes the triggers of the running game when it starts.
//
//   class NewLevelDot : public gf::RedDotTriggerBase {
//   public:
//       bool ShowRedDot(const gf::RedDotArgsBase* args) override { return hasNewLevel(); }
//   };
//   GF_RED_DOT_TRIGGER(NewLevelDot, "proj_tesk", 3);     // at namespace scope, in one .cpp
//
// Entries keep the order in which they were made: within one file, declaration order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/core/type_name.h"

namespace gf {

// The empty base of the arguments handed to triggers.
class RedDotArgsBase {
public:
    virtual ~RedDotArgsBase() = default;
};

class RedDotTriggerBase {
public:
    virtual ~RedDotTriggerBase() = default;
    virtual bool ShowRedDot(const RedDotArgsBase* args) {
        (void)args;
        return false;
    }
};

// The compile-time stand-in of the trigger attribute: (game name, badge type) of a class.
struct RedDotTrigger {
    std::string GameName;
    int RedDotType = 0;
};

struct RedDotTriggerEntry {
    std::string FullName;
    RedDotTrigger Attribute;
    std::function<std::unique_ptr<RedDotTriggerBase>()> Create;
};

class RedDotTriggerTable {
public:
    static std::vector<RedDotTriggerEntry>& Entries();
    template <class T>
    static bool Add(std::string gameName, int redDotType) {
        Entries().push_back({TypeName<T>(), {std::move(gameName), redDotType}, [] {
                                 return std::make_unique<T>();
                             }});
        return true;
    }
};

}  // namespace gf

#define GF_RED_DOT_CONCAT2(a, b) a##b
#define GF_RED_DOT_CONCAT(a, b) GF_RED_DOT_CONCAT2(a, b)
#define GF_RED_DOT_TRIGGER(Type, gameName, redDotType)                \
    static const bool GF_RED_DOT_CONCAT(gfRedDotTrigger_, __LINE__) = \
        ::gf::RedDotTriggerTable::Add<Type>(gameName, redDotType)

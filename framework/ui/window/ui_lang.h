// Every language-bound component implements IUILang; the window module refreshes them all when
// the language changes, in inactive windows too.
#pragma once

#include <string>

namespace gf {

class IUILang {
public:
    virtual ~IUILang() = default;
    virtual std::string Key() const = 0;
    virtual void SetKey(const std::string& key) = 0;
    virtual std::string Value() = 0;
    virtual void SetValue(const std::string& value) = 0;
    virtual void Refresh() = 0;
};

}  // namespace gf

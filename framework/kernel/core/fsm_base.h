// What the state-machine manager sees of every machine, whatever its owner type.
#pragma once

#include <string>

namespace gf {

class FsmBase {
public:
    explicit FsmBase(std::string name) : name_(std::move(name)) {}
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;
    virtual ~FsmBase() = default;

    // Empty when none was given.
    const std::string& Name() const { return name_; }
    // The manager's key, set when the machine is registered.
    const std::string& FullName() const { return fullName_; }
    void SetFullName(std::string fullName) { fullName_ = std::move(fullName); }

    virtual const std::string& OwnerType() const = 0;
    virtual int FsmStateCount() const = 0;
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    // Full class name of the current state; empty when none.
    virtual std::string CurrentStateName() const = 0;
    virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;

private:
    std::string name_;
    std::string fullName_;
};

// The manager's key of a machine: the owner type's full name, plus "." and the name if any.
inline std::string FsmKey(const std::string& ownerType, const std::string& name) {
    return name.empty() ? ownerType : ownerType + "." + name;
}

}  // namespace gf

// A holder of one value, stored by name in a state machine's data.
//
//   fsm.SetData("score", std::make_shared<gf::VariableT<int>>(3));
//   int score = fsm.GetData<gf::VariableT<int>>("score")->Value;
#pragma once

#include <any>
#include <string>

#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/type_name.h"

namespace gf {

class Variable {
public:
    virtual ~Variable() = default;
    // Full name of the value's type.
    virtual const std::string& Type() const = 0;
    virtual std::any GetValue() const = 0;
    // A value of another type raises GameFrameException.
    virtual void SetValue(const std::any& value) = 0;
    virtual void Reset() = 0;
};

template <class T>
class VariableT : public Variable {
public:
    VariableT() = default;
    explicit VariableT(T value) : Value(std::move(value)) {}

    T Value{};

    const std::string& Type() const override { return TypeName<T>(); }
    std::any GetValue() const override { return Value; }
    void SetValue(const std::any& value) override {
        const T* v = std::any_cast<T>(&value);
        if (!v) throw GameFrameException("Value is not a '" + TypeName<T>() + "'.");
        Value = *v;
    }
    void Reset() override { Value = T{}; }
};

}  // namespace gf

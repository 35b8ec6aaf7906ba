// Controls: the game's behaviour, one singleton per area, registered with the game-logic module
// which initialises them after the data managers and ticks them every frame.
//
//   class LevelControl : public gf::ControlBase<LevelControl> {
//   public:
//       void OnInit() override { ... }
//       void Updata(float dt, float unscaledDt) override { ... }
//       void OnDispose() override { ... }
//   };
//   gf::GameFrameEntry::GetModule<gf::MineGameLogicModule>().RegisterLogicCtr(LevelControl::I(),
//                                                                            false);
#pragma once

namespace gf {

class IControl {
public:
    virtual ~IControl() = default;
    virtual bool ActiveUpdate() const { return activeUpdate_; }
    virtual void SetActiveUpdate(bool active) { activeUpdate_ = active; }
    virtual void OnInit() = 0;
    virtual void Updata(float deltaTime, float unscaledDeltaTime) = 0;
    virtual void OnDispose() = 0;

private:
    bool activeUpdate_ = true;
};

// The one T, made on first use; it outlives the game's shutdown.
template <class T>
class ControlBase : public IControl {
public:
    static T& I() {
        static T instance;
        return instance;
    }

protected:
    ControlBase() = default;
};

}  // namespace gf

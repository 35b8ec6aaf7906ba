/*
 * Ties a card's scene objects to its kind, its place in a box and its queued motion. Each frame
 * StepMotion copies the pose into a CardBody, lets CardMotion advance that copy with the board's
 * values, and writes back what changed. SetData prepares a card, possibly one used before, for a
 * kind; Recycle stops its motion, drops the sprite listener and hands the object to the pool.
 */
#include "game/play/board/card.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/transform.h"
#include "engine/motion/motion.h"
#include "engine/motion/sequence.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/board/box.h"
#include "game/play/board/game_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/level_orders.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/shared/str_data_parser.h"
#include "game/windows/main_level_play_ui.h"

namespace game {

CardMoveData::CardMoveData(Card* c, eng::Vec3 pos, eng::Vec3 dir, float t, float scale,
                           std::function<void()> cb)
    : card(c),
      localPos(pos),
      moveDir(dir),
      callback(std::move(cb)),
      targetScalValue(scale),
      moveT(t) {}

void Card::fields(eng::Fields& f) {
    f.field("texName", texName);
    f.field("texNum", texNum);
    f.field("icon", icon);
    f.field("iconBg", iconBg);
    f.field("effectNode", effectNode);
    f.field("finger", finger);
}

void Card::awake() {
    gf::FontDealTool::ChangeFontIfAny(object());
    nameRenderer = texName;
    numRenderer = texNum;
    if (eng::Object* f = finger.get()) f->setActive(false);
}

// The finger's tween loops without end, so it is killed here; SetGuidFinger builds a new one when
// it finds none active.
void Card::onDisable() {
    if (fingerTween && fingerTween->isActive()) fingerTween->kill();
}

// Clears what an earlier use may have left: the recycle flag, queued moves and the moving flag. A
// move still running is dropped without its callback. For an unknown kind funID is still set, but
// the name, pictures and colour stay as they were.
void Card::SetData(int kind) {
    isRecycle = false;
    motion.ClearQueue();
    funID = kind;
    const auto* row = gf::ConfigMgr::Instance().dicFormulation.Find(kind);
    if (!row) {
        gf::CLog::Warning(fmt::format("不存在id为{0}的配料", kind));
    } else {
        if (eng::MeshText* name = texName.get())
            name->setText(gf::GameFrameEntry::GetModule<gf::LangModule>().Get(row->name));
        gf::AtlasExtension::SetSpriteImageNew(icon.get(), row->imgName, kIconAtlas);
        // The part after the first underscore picks the face: "a_b" gives "kapian_b", and a name
        // without an underscore gives just "kapian_".
        auto parts = SplitText(row->imgName, '_');
        std::string face =
            "kapian_" + std::string(parts.size() > 1 ? parts[1] : std::string_view());
        gf::AtlasExtension::SetSpriteImageNew(iconBg.get(), face, kIconAtlas);
        // The table holds channels from 0 to 255 and the text wants 0 to 1, so 51 becomes 0.2. A
        // row with fewer than three channels keeps the current colour.
        if (row->texColor.size() >= 3)
            if (eng::MeshText* name = texName.get())
                name->setColor({float(row->texColor[0]) / 255, float(row->texColor[1]) / 255,
                                float(row->texColor[2]) / 255, 1});
        if (eng::SpriteRenderer* bg = iconBg.get()) {
            // SetData can run again on the same card, and without this each run would add another
            // listener.
            if (bgSpriteListener_) bg->unregisterSpriteChanged(bgSpriteListener_);
            bgSpriteListener_ =
                bg->registerSpriteChanged([this](eng::SpriteRenderer& r) { OnBgSpriteChanged(r); });
        }
    }
    motion.isMoving = false;
}

void Card::OnBgSpriteChanged(eng::SpriteRenderer& renderer) {
    // Holds the face at one size whatever sprite is set; a cleared sprite leaves the size alone.
    if (renderer.sprite()) renderer.size = {1.76f, 2.4f};
}

// Each position takes two drawing orders, so a card covers the icon and name of the one below. At
// n = 3 the face gets 6, icon and name 7 and the count 8; the face at n = 4 also starts at 8.
void Card::SetTexLayout(int n) {
    if (auto* bg = iconBg.get()) bg->sortingOrder = 2 * n;
    if (auto* i = icon.get()) i->sortingOrder = 2 * n + 1;
    if (auto* name = texName.get()) name->sortingOrder = 2 * n + 1;
    if (auto* num = texNum.get()) num->sortingOrder = 2 * n + 2;
}

void Card::ChangeBelongBox(Box* box, int position, bool relayer) {
    belongBox = box;
    index = position;
    if (relayer) SetTexLayout(position);
    if (GameControl* board = GameControl::I())
        if (position > board->curMaxCardSort) board->curMaxCardSort = position;
}

void Card::ShowNum(bool show, int n) {
    eng::MeshText* num = texNum.get();
    if (!num) return;
    if (show) {
        if (eng::MeshText* name = texName.get()) num->underlayColor = name->color();
        num->setAlpha(1);
        num->setText(std::to_string(n));
    }
    // A tall stack's count reaches up under the level window's top: it draws over it.
    num->object().setLayer(show ? GameControl::kOverWindowsLayer : object().layer());
    num->object().setActive(show);
}

// Hiding also hides the count, but showing does not bring it back; that takes a ShowNum call.
void Card::SetInfoShow(bool show) {
    if (!show)
        if (eng::MeshText* num = texNum.get()) num->object().setActive(false);
    if (eng::MeshText* name = texName.get()) name->object().setActive(show);
    if (eng::SpriteRenderer* i = icon.get()) i->object().setActive(show);
}

// Hiding works at any time. Showing is refused past the configured level, without the main play
// UI, or while that UI shows its own finger; a refusal leaves this finger as it was.
void Card::SetGuidFinger(bool show) {
    eng::Object* f = finger.get();
    if (!show) {
        if (f) f->setActive(false);
        if (fingerTween && fingerTween->isActive()) fingerTween->kill();
        return;
    }
    // Without settings the limit is 0, so any value above 0 refuses the finger.
    if (LevelControl::I().firstLevelFirstOder() > [] {
            const auto& s = gf::ConfigMgr::Instance().settingConfig;
            return s ? s->guideRemindCardMoveLevel : 0;
        }())
        return;
    auto ui = MainLevelPlayUICtrl::I().mainPlayUI();
    if (!ui || ui->IsFingerShow()) return;
    if (!f) return;
    f->setActive(true);
    if (!fingerTween || !fingerTween->isActive()) {
        auto seq = eng::sequence();
        seq->append(
            eng::tweenScale(*f, eng::Vec3{0.5f, 0.5f, 0.5f}, 0.5f)->setEase(eng::Ease::Linear));
        seq->append(eng::tweenScale(*f, eng::Vec3::one(), 0.5f)->setEase(eng::Ease::Linear));
        // One loop lasts a second: half a second down to half size and half a second back,
        // repeated until the tween is killed.
        seq->setLoops(-1);
        fingerTween = seq;
    } else {
        fingerTween->play();
    }
}

// Asks for the state in the hierarchy, so a finger under a hidden parent does not count as
// guiding.
bool Card::isGuiding() const {
    eng::Object* f = finger.get();
    return f && f->activeInHierarchy();
}

void Card::Recycle(bool) {
    // Stopping first empties the queue and forgets the callback, so no move of this use can finish
    // after the card is handed back.
    ForceStopMove();
    isRecycle = true;
    if (eng::SpriteRenderer* bg = iconBg.get(); bg && bgSpriteListener_) {
        bg->unregisterSpriteChanged(bgSpriteListener_);
        bgSpriteListener_ = 0;
    }
    if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(&object());
}

// Once the card is handed back, the remaining work goes through the board. The removal popup is
// checked only when CheckAllBoxCardWaitMove agrees, and its condition is reset just before that
// check.
void Card::Recycle() {
    Recycle(false);
    GameControl* board = GameControl::I();
    if (!board) return;
    board->PlayCupRemoveAudio();
    if (board->CheckAllBoxCardWaitMove()) {
        board->ResetCheckNeedPopRemoveUICondition();
        board->CheckNeedPopRemoveCardUI(false, false);
    }
}

CardBody Card::ReadBody() const {
    CardBody b;
    const eng::Transform& t = transform();
    b.localPos = t.localPosition();
    b.scale = t.localScale().x;
    b.euler = lastEuler_;
    if (eng::SpriteRenderer* bg = iconBg.get()) {
        b.facePos = bg->transform().localPosition();
        b.faceScale = bg->transform().localScale();
        // Undoes the doubling in SetTexLayout, whose face order is 2 * n: order 14 reads back as
        // layout 7.
        b.texLayout = bg->sortingOrder / 2;
    }
    return b;
}

// Compares the two bodies and touches the transform only where they differ. Pass the body from
// ReadBody as before, or a needed write may be skipped.
void Card::WriteBody(const CardBody& before, const CardBody& after) {
    eng::Transform& t = transform();
    if (!(after.localPos == before.localPos)) t.setLocalPosition(after.localPos);
    if (after.scale != before.scale) t.setLocalScale({after.scale, after.scale, after.scale});
    if (!(after.euler == before.euler)) {
        t.setLocalAngles(after.euler);
        lastEuler_ = after.euler;
    }
    if (eng::SpriteRenderer* bg = iconBg.get()) {
        if (!(after.facePos == before.facePos)) bg->transform().setLocalPosition(after.facePos);
        if (!(after.faceScale == before.faceScale)) bg->transform().setLocalScale(after.faceScale);
    }
    if (after.texLayout != before.texLayout) SetTexLayout(after.texLayout);
}

namespace {
// Without a board the defaults of MotionBoard apply: flight scale 1.2, arc height 2 and top
// position 0.
MotionBoard BoardMotion() {
    MotionBoard m;
    if (GameControl* board = GameControl::I()) {
        m.cardScaleV = board->CardScaleV();
        m.moveCurH = board->MoveCurH();
        m.curMaxCardSort = board->curMaxCardSort;
    }
    return m;
}
}  // namespace

void Card::PlaceAt(eng::Vec3 localPos, float scale) {
    eng::Transform& t = transform();
    t.setLocalPosition(localPos);
    t.setLocalRotation(eng::Quat{});
    t.setLocalScale({scale, scale, scale});
    // Must follow the rotation set above: with stale angles here, a later WriteBody could take a
    // new rotation for one already applied and skip it.
    lastEuler_ = {};
}

void Card::StepMotion(float dt) {
    if (!motion.IsBusy()) return;
    CardBody before = ReadBody();
    CardBody body = before;
    bool finished = false;
    std::function<void()> done = motion.Advance(body, dt, BoardMotion(), index, finished);
    // The pose is applied before the callback, so the callback sees the card where it landed.
    // EndMove comes last, so isMoving still answers true during the callback, and a move queued
    // there waits for a later frame.
    WriteBody(before, body);
    if (done) done();
    if (finished) motion.EndMove();
}

void Card::update() {
    StepMotion(eng::Player::current().time().deltaTime);
}

void Card::ForceStopMove() {
    CardBody before = ReadBody();
    CardBody body = before;
    motion.ForceStopMove(body, index);
    WriteBody(before, body);
}

}  // namespace game

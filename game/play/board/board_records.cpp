/*
 * Saves two dependent records as one numbered pair and picks a matching pair again at load.
 * Prepare digests boxes and level together, raises the shared serial when the digest differs from
 * box->pairDigest, then copies each record into the other. Resolve gathers the pairs that the
 * loaded records offer, takes the highest serial and writes its boxes and level back into both
 * managers. The digest it leaves behind decides whether the next Prepare sees a change.
 */
#include "game/play/board/board_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/clog.h"
#include "framework/kernel/cipher/md5.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "game/play/board/box_control.h"
#include "game/play/board/box_manager.h"
#include "game/play/level/level_control.h"
#include "game/play/level/level_manager.h"

namespace game::board_records {
namespace {

using State = gf::FileCipher::DataFile::State;

// Finds the pool's first model of type T by dynamic_cast; null when there is none, which both
// callers check.
template <class T>
T* Stored() {
    for (const auto& m : gf::DataManagerPool::Instance().Models())
        if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
}

// The level record as the pair holds it: no serial, no copy of the boxes.
LevelData Bare(LevelData level) {
    level.settleSerial = 0;
    level.pairBoxStateInfo.reset();
    return level;
}

// Bare strips the serial and the box copy first; otherwise Prepare's own writes would alter the
// digest and raise the serial again.
std::string PairDigest(const std::vector<std::string>& boxes, const LevelData& level) {
    nlohmann::json j{{"boxes", boxes}, {"level", Bare(level).ToObject()}};
    return gf::digest::md5Hex(j.dump());
}

struct Pair {
    std::int64_t serial;
    std::vector<std::string> boxes;
    LevelData level;
};

// "1_3/3/5" -> "1_": the box stays as open or locked as it was, without cards.
std::string WithoutCards(const std::string& box) {
    return box.substr(0, box.find('_')) + "_";
}

}  // namespace

void Prepare() {
    BoxManager* box = Stored<BoxManager>();
    LevelManager* level = Stored<LevelManager>();
    // A parser is flushed only when it works on this very record's list; one bound to another list
    // would not update it.
    if (box)
        if (auto& parser = BoxControl::I().boxStateParser;
            parser && &parser->dataStr == &box->data.boxStateInfo)
            parser->SaveDataInfos();
    if (level)
        if (auto& parser = LevelControl::I().milkTeaProParser;
            parser && &parser->dataStr == &level->data.milkteaProInfo)
            parser->SaveDataInfos();
    if (!box || !level) return;
    const std::string digest = PairDigest(box->data.boxStateInfo, level->data);
    std::int64_t serial = std::max(box->data.settleSerial, level->data.settleSerial);
    if (digest != box->pairDigest) {
        ++serial;
        box->pairDigest = digest;
    }
    // Serials 7 and 7 with a changed digest both become 8; 7 and 5 with an unchanged digest both
    // become 7.
    box->data.settleSerial = level->data.settleSerial = serial;
    // Dropped before the level is copied, so that pairLevel does not carry another box list inside
    // it.
    level->data.pairBoxStateInfo.reset();
    box->data.pairLevel = level->data;
    level->data.pairBoxStateInfo = box->data.boxStateInfo;
}

void Resolve(BoxManager* box, LevelManager* level) {
    if (!box) box = Stored<BoxManager>();
    if (!level) level = Stored<LevelManager>();
    // Nothing happens until both managers have loaded, so a call after only the first one is
    // harmless.
    if (!box || !level || !box->loaded || !level->loaded) return;
    const bool boxRead = box->loadState == State::Read;
    const bool levelRead = level->loadState == State::Read;
    BoxData& b = box->data;
    LevelData& l = level->data;
    if (box->loadState == State::Missing && level->loadState == State::Missing) {
        // With the default records digested here, an untouched first start keeps its serial.
        box->pairDigest = PairDigest(b.boxStateInfo, l);
        return;  // a first start
    }

    std::vector<Pair> pairs;
    if (boxRead && b.pairLevel) pairs.push_back({b.settleSerial, b.boxStateInfo, *b.pairLevel});
    if (levelRead && l.pairBoxStateInfo) pairs.push_back({l.settleSerial, *l.pairBoxStateInfo, l});
    // Records without copies can be paired by serial alone. With box 6 and level 5 the box is one
    // write ahead, so its prevBoxStateInfo belongs with level 5.
    const bool earlierBuild = boxRead && levelRead && !b.pairLevel && !l.pairBoxStateInfo;
    if (earlierBuild && l.settleSerial == b.settleSerial)
        pairs.push_back({b.settleSerial, b.boxStateInfo, l});
    else if (earlierBuild && l.settleSerial + 1 == b.settleSerial)
        pairs.push_back({l.settleSerial, b.prevBoxStateInfo, l});
    const std::int64_t newest = std::max(b.settleSerial, l.settleSerial);

    if (pairs.empty()) {
        // Nothing consistent to go on with: a fresh level, keeping what the player earned.
        LevelData fresh;
        if (levelRead) {
            fresh.isComFirstLevle = l.isComFirstLevle;
            fresh.firstLevelFirstOder = l.firstLevelFirstOder;
        }
        fresh.settleSerial = newest;
        l = fresh;
        std::vector<std::string> boxes;
        if (boxRead)
            for (const auto& s : b.boxStateInfo) boxes.push_back(WithoutCards(s));
        b = BoxData{};
        b.boxStateInfo = std::move(boxes);
        b.settleSerial = newest;
        // An MD5 text is never empty, so the next Prepare sees a change and numbers on past
        // newest.
        box->pairDigest.clear();
        gf::CLog::Warning(
            fmt::format("关卡与格子存档无法配对（格子存档{0}，关卡存档{1}），本关重新开始",
                        boxRead ? "可读" : "缺失或损坏", levelRead ? "可读" : "缺失或损坏"));
        return;
    }

    // On equal serials max_element keeps the first, which is the box file's pair.
    auto best = std::max_element(pairs.begin(), pairs.end(),
                                 [](const Pair& x, const Pair& y) { return x.serial < y.serial; });
    const bool agree = boxRead && levelRead && b.settleSerial == l.settleSerial &&
                       (earlierBuild || (b.pairLevel && l.pairBoxStateInfo));
    if (!agree) {
        if (boxRead && levelRead)
            gf::CLog::Log(fmt::format("关卡存档与格子存档不是同一次保存，使用其中较新的一对（{0}）",
                                      best->serial));
        else
            gf::CLog::Warning(fmt::format("{0}存档缺失或损坏，使用{1}存档中同一次保存的一对（{2}）",
                                          boxRead ? "关卡" : "格子", boxRead ? "格子" : "关卡",
                                          best->serial));
    }
    Pair chosen = std::move(*best);
    b.boxStateInfo = std::move(chosen.boxes);
    b.pairLevel.reset();
    b.prevBoxStateInfo.clear();
    l = Bare(std::move(chosen.level));
    // Later writes number on from every serial seen, so none is taken twice.
    b.settleSerial = l.settleSerial = agree ? chosen.serial : newest;
    // Example: box 9 and level 8, each with its copy. Pair 9 wins, both records get 9, and the
    // emptied digest makes the next Prepare number 10.
    box->pairDigest = agree ? PairDigest(b.boxStateInfo, l) : std::string();
}

}  // namespace game::board_records

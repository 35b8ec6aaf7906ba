// The board's costs: one headless level frame (10 boxes, 150 resting cards, no render system),
// the same board drawn (draw list only) while runs of cards fly between boxes with its heap
// calls counted, and a deal and a run's move from 20 to 2,000 cards.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/support/counting_new.h"
#include "engine/core/core.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/render/render.h"
#include "framework/data/clog.h"
#include "framework/kernel/global/random_helper.h"
#include "game/play/board/box.h"
#include "game/play/board/box_control.h"
#include "game/play/board/card.h"
#include "game/play/board/deal_rules.h"
#include "game/play/board/game_control.h"
#include "game/registry/register_all.h"

namespace {

namespace fs = std::filesystem;

// A board of 10 open boxes built by hand, cards placed directly (no pool, no tables).
struct Board {
    // drawn: a renderer (list only, no pixels), a camera over the boxes, and each card a
    // face sprite with a two-digit label, as the level's cards are drawn.
    explicit Board(int cardsPerBox, bool drawn = false)
        : dir(fs::temp_directory_path() / ("board-bench-" + std::to_string(::getpid()))),
          player({.headless = true, .persistentDir = dir, .logToFile = false}) {
        eng::log::setConsole(false);
        gf::CLog::SetIsShowLog(false);
        game::RegisterAllComponents(player.components());
        parser = std::make_unique<game::BoxStateParser>(saved);
        game::BoxControl::I().boxInfos = game::BuildBoxInfos(*parser, std::vector<int>(10, 0));
        root = eng::Object::create("Board");
        auto boxes = eng::Object::create("Boxes", root.get());
        std::shared_ptr<eng::Sprite> face;
        if (drawn) {
            renderer =
                &eng::startRenderer(player, {.headless = true, .width = 720, .height = 1280});
            auto camera = eng::Object::create("Camera", root.get());
            camera->add<eng::Camera>().orthographicSize = 7;
            camera->transform().setLocalPosition({4.3f, -3, -10});
            auto t = std::make_shared<eng::Texture>();
            t->width = t->height = 16;
            t->pixels.assign(16 * 16 * 4, 255);
            face = std::make_shared<eng::Sprite>();
            face->texture = t;
            face->rect = {0, 0, 16, 16};
            face->pixelsPerUnit = 10;
        }
        for (int b = 0; b < 10; ++b) {
            auto o = eng::Object::create("Box" + std::to_string(b), boxes.get());
            o->transform().setLocalPosition({float(b % 5) * 2.16f, float(b / 5) * -6.0f, 0});
            auto bg = eng::Object::create("Bg", o.get());
            auto& sr = bg->add<eng::SpriteRenderer>();
            auto& box = o->add<game::Box>();
            box.spriteRendererBg = eng::Ref<eng::SpriteRenderer>(&sr);
            box.index = b;
            for (int c = 0; c < cardsPerBox; ++c) {
                auto card = eng::Object::create("Card", bg.get());
                if (drawn) {
                    auto& sr = card->add<eng::SpriteRenderer>();
                    sr.setSprite(face);
                    sr.sortingOrder = 2 * c;
                    auto label = eng::Object::create("Num", card.get());
                    auto& text = label->add<eng::MeshText>();
                    text.setFontSize(0.4f);
                    text.size = eng::Vec2{1.4f, 0.5f};
                    text.sortingOrder = 2 * c + 1;
                    text.setText(std::to_string(10 + (b * 15 + c) % 90));
                }
                auto& k = card->add<game::Card>();
                k.funID = 1 + (c / 3) % 7;
                box.CardIDs().push_back(k.funID);
                box.cards.emplace_back(&k);
                k.ChangeBelongBox(&box, c, false);
                k.PlaceAt(game::Box::SlotPoint(c));
            }
            box.isInitOver = true;
        }
        // Fields first, then awake: the component is added while the board is inactive.
        root->setActive(false);
        auto& control = root->add<game::GameControl>();
        control.boxParent = eng::Ref<eng::Object>(boxes.get());
        root->setActive(true);
        board = &control;
        player.frame();  // awake and start
    }
    ~Board() {
        root.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    eng::Player player;
    std::vector<std::string> saved;
    std::unique_ptr<game::BoxStateParser> parser;
    eng::Ref<eng::Object> root;
    game::GameControl* board = nullptr;
    eng::Renderer* renderer = nullptr;
};

void BM_LevelFrameTenBoxesHundredFiftyCards(benchmark::State& state) {
    Board b(15);
    for (auto _ : state) b.player.frame();
}
BENCHMARK(BM_LevelFrameTenBoxesHundredFiftyCards)->Unit(benchmark::kMicrosecond);

// The board drawn while it moves: a run of three cards lifted and flown to the next box and,
// once landed, on to the next, frame after frame. The heap calls of the frames are counted
// (the tap that sends a run is not a frame's work).
void BM_MovingLevelFrameHundredTwentyCards(benchmark::State& state) {
    Board b(12, true);
    for (int i = 0; i < 3; ++i) b.player.frame();
    eng::Renderer& renderer = *b.renderer;
    int from = 0, frames = 0;
    auto sendRun = [&] {
        if (frames++ % 45 != 0) return;
        game::Box& a = *b.board->boxes[std::size_t(from)].get();
        game::Box& c = *b.board->boxes[std::size_t((from + 1) % 10)].get();
        a.PutTopCardTo(c);
        from = (from + 1) % 10;
    };
    // Steady play: ten rounds of runs first, so that every card has moved once and every box
    // has held its most cards (a card's move queue and a box's shown list grow once, to their
    // peak, then are reused).
    for (int i = 0; i < 4500; ++i) sendRun(), b.player.frame();
    std::int64_t counted = 0, built = renderer.builtLists();
    benchsupport::allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sendRun();
        state.ResumeTiming();
        benchsupport::counting = true;
        b.player.frame();
        benchsupport::counting = false;
        ++counted;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(benchsupport::allocations.load()) / static_cast<double>(counted);
    state.counters["built/frame"] =
        static_cast<double>(renderer.builtLists() - built) / static_cast<double>(counted);
}
BENCHMARK(BM_MovingLevelFrameHundredTwentyCards)->Unit(benchmark::kMicrosecond);

// The deal's plan and draws for n cards: plan over n / 5 boxes with room, classes, streaks.
void BM_DealOfNCards(benchmark::State& state) {
    int n = int(state.range(0));
    gf::RandomHelper::Seed(1);
    std::vector<int> empty;
    std::vector<game::DealBox> boxes(std::size_t(n / 5), game::DealBox{true, 15, &empty});
    std::vector<int> needed{1, 2, 3}, levelDelivered{4, 5, 6}, sameProb{60, 45, 30, 15};
    for (auto _ : state) {
        std::vector<int> plan, others, fresh, pool, streak;
        int a = game::DealRules::BuildPlan(boxes, 5, n, needed, plan, others);
        game::DealRules::Fresh(levelDelivered, others, needed, fresh);
        bool c2 = game::DealRules::TrimFresh(fresh, int(others.size()), 3);
        game::DealRules::DrawKinds(a, {70, 20, 10}, needed, others, fresh, c2, pool);
        for (int entry : plan)
            for (int c = game::DealRules::PlanCount(entry); c > 0; --c) {
                int p = game::DealRules::PickDealIndex(pool, streak, sameProb, c == 1);
                pool.erase(pool.begin() + p);
            }
        benchmark::DoNotOptimize(pool);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DealOfNCards)
    ->RangeMultiplier(10)
    ->Range(20, 2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// A run of n cards crossing to another box: the move queued card by card, then released and
// flown to the end at the board's pace.
void BM_MoveOfARunOfNCards(benchmark::State& state) {
    int n = int(state.range(0));
    Board b(0);
    game::Box& from = *b.board->boxes[0].get();
    game::Box& to = *b.board->boxes[1].get();
    auto bg = from.spriteRendererBg->object().shared();
    std::vector<game::Card*> cards;
    for (int c = 0; c < n; ++c) {
        auto o = eng::Object::create("Card", bg.get());
        cards.push_back(&o->add<game::Card>());
        cards.back()->funID = 3;
    }
    b.board->cardMoveT = 0.01f;
    for (auto _ : state) {
        state.PauseTiming();
        from.cards.clear();
        from.CardIDs().clear();
        to.cards.clear();
        to.CardIDs().clear();
        for (int c = 0; c < n; ++c) {
            game::Card* k = cards[std::size_t(c)];
            k->object().setParent(bg.get(), false);
            from.cards.emplace_back(k);
            from.CardIDs().push_back(3);
            k->ChangeBelongBox(&from, c, false);
        }
        state.ResumeTiming();
        from.PutTopCardTo(to);
        // The queue hands its moves out in order; each card then begins and ends its flight.
        for (int r = 0; r < n; ++r) {
            to.Step(0.05f);
            game::Card* k = to.cards[std::size_t(r)].get();
            k->StepMotion(0.05f);
            k->StepMotion(0.05f);
        }
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_MoveOfARunOfNCards)
    ->RangeMultiplier(10)
    ->Range(20, 2000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

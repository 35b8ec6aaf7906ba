// --demo motion: a tweened panel, a sound on click, an immediate-mode GUI window and a simulated
// rewarded video, in a window or headless (then scripted, with screenshots).
#include "app/demos/demo_motion.h"
#include "app/game_run.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/bridge/bridge.h"
#include "engine/core/core.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/motion/motion.h"
#include "engine/render/render.h"
#include "platform/device/device.h"
#include "platform/overlay/ad_overlay.h"

namespace app {

namespace {

namespace gui = eng::gui;

// A short, falling "tock" as a 16-bit mono WAV.
std::shared_ptr<eng::AudioClip> clickSound() {
    // 22050 / 12 gives 1837 samples, about 0.083 s.
    const int rate = 22050, n = rate / 12;
    std::vector<std::int16_t> pcm(n);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate;
        float env = std::exp(-t * 40);
        // The envelope falls from 1 to about 0.04 over the clip, so it ends nearly silent. The
        // phase contains 880t - 3000t², which makes the pitch drop by 6000 Hz per second, from 880
        // Hz to about 380 Hz. A peak of 12000 stays well within 16 bits.
        pcm[i] =
            static_cast<std::int16_t>(12000 * env * std::sin(2 * 3.14159f * (880 - 3000 * t) * t));
    }
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "click";
    auto put = [&](const void* p, std::size_t size) {
        auto* b = static_cast<const std::uint8_t*>(p);
        clip->bytes.insert(clip->bytes.end(), b, b + size);
    };
    // Copies the integer as it lies in memory, which gives the byte order WAV expects on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    // 1837 samples of two bytes make 3674 bytes; the RIFF size adds the 36 header bytes that
    // follow it, giving 3710. The fmt fields say PCM, one channel, 22050 samples and 44100 bytes
    // per second, two bytes per sample, 16 bits.
    const std::uint32_t data = static_cast<std::uint32_t>(n * 2);
    put("RIFF", 4), u32(36 + data), put("WAVE", 4), put("fmt ", 4), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16), put("data", 4), u32(data);
    put(pcm.data(), data);
    clip->length = static_cast<float>(n) / rate;
    clip->frequency = rate;
    clip->channels = 1;
    return clip;
}

// A rounded panel with a lighter rim, as a sprite.
std::shared_ptr<eng::Sprite> panelSprite(int w, int h) {
    auto tex = std::make_shared<eng::Texture>();
    tex->width = w, tex->height = h;
    tex->pixels.resize(static_cast<std::size_t>(w * h * 4));
    const float r = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy measure how far a pixel lies inside a corner's square and are 0 along the
            // straight parts. With r = 24, pixel (0, 0) has d of about 33.9, more than r, and
            // becomes transparent, while (24, 0) has d = 24 and stays opaque as part of the rim.
            float dx = std::max({r - x, x - (w - 1 - r), 0.f}),
                  dy = std::max({r - y, y - (h - 1 - r), 0.f});
            float d = std::sqrt(dx * dx + dy * dy);
            auto* p = &tex->pixels[static_cast<std::size_t>((y * w + x) * 4)];
            bool rim = d > r - 6 || x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            // Darkens row by row, from 200 in row 0 to 141 in the last row of a panel 160 high.
            std::uint8_t shade = static_cast<std::uint8_t>(200 - 60 * y / h);
            p[0] = rim ? 255 : shade, p[1] = rim ? 236 : static_cast<std::uint8_t>(shade * 0.75f);
            p[2] = rim ? 200 : 120, p[3] = d > r ? 0 : 255;
        }
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->texture = tex;
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    return sprite;
}

// Stands in for the SDK root: hears the device's answers by name.
struct AnswerBoard : eng::Component {
    ENG_COMPONENT(AnswerBoard)
public:
    std::string last = "—";
    void awake() override {
        // Only the latest answer is kept; the GUI window prints it on each pass.
        onMessage("afterVideo", [this](const std::string& json) { last = "afterVideo " + json; });
    }
};

// The selection grid returns a position in this table and ease indexes it, so names and curves
// stay paired. The first entry is the one used at the start.
constexpr std::pair<const char*, eng::Ease> kEases[] = {
    {"OutBack", eng::Ease::OutBack},       {"OutElastic", eng::Ease::OutElastic},
    {"OutBounce", eng::Ease::OutBounce},   {"InOutSine", eng::Ease::InOutSine},
    {"InOutCubic", eng::Ease::InOutCubic}, {"Linear", eng::Ease::Linear}};

}  // namespace

int runMotionDemo(eng::Player& player, const Options& o) {
    auto options = RenderOptionsOf(o, "Motion demo");
    options.clearColor = {0.12f, 0.1f, 0.16f, 1};
    auto& renderer = eng::startRenderer(player, options);
    if (!renderer.ok()) return 1;
    auto& input = eng::startInput(player);
    auto& g = gui::startGui(player);
    eng::Audio::of(player);
    plat::Device::install(player, o.deviceProfile);
    plat::AdOverlay::install(player);

    auto cam = eng::Object::create("Camera");
    auto& camera = cam->add<eng::Camera>();
    // Half the view's height in units: 1280 pixels give 6.4, so 12.8 units span the 1280 pixels.
    camera.orthographicSize = static_cast<float>(renderer.height()) / 200;  // 1 unit: 100 px
    camera.backgroundColor = {0.12f, 0.1f, 0.16f, 1};

    auto panel = eng::Object::create("Panel");
    auto& sprite = panel->add<eng::SpriteRenderer>();
    sprite.setSprite(panelSprite(260, 160));
    // The object bears the name the device addresses its answers to; under another name
    // AnswerBoard would not hear them.
    auto board = eng::Object::create(plat::Device::kAnswerObject);
    auto& answers = board->add<AnswerBoard>();
    auto& click = board->add<eng::AudioSource>();
    click.setPlayOnAwake(false);
    click.setClip(clickSound());

    int ease = 0;
    bool paused = false;
    int clicks = 0;
    auto animate = [&] {
        // The position tween loops without end, so the old ones must go first, or two would drive
        // the same panel after a new ease is picked. The position is then reset so that each run
        // swings between y = 0.6 and 3.4.
        eng::killTweens(panel.get());
        panel->transform().setPosition({0, 0.6f, 0});
        eng::tweenPositionY(*panel, 3.4f, 1.2f)
            ->setEase(kEases[ease].second)
            .setLoops(-1, eng::LoopType::Yoyo);
        eng::tweenScale(*panel, {1, 1, 1}, 0.5f)->from({0.2f, 0.2f, 1}).setEase(eng::Ease::OutBack);
    };
    animate();

    const float screenH = static_cast<float>(renderer.height());
    // GUI y counts from the top: on a screen 1280 high the window spans 840 to 1268, which leaves
    // a margin of 12 below it.
    eng::Rect win{12, screenH - 440, 330, 428};
    auto pass = g.addPass([&] {
        // The body is run again on each pass, so the state lives in the captured locals. The
        // returned rectangle is stored because it is the input of the next pass and the base for
        // the scripted presses.
        win = gui::window(1, win, "<b>Motion demo</b>", [&] {
            gui::label(
                "<color=#FFD24CFF>补间</color>、<color=#7FD8FFFF>音效</color>、广告 · tweens "
                "alive: " +
                std::to_string(eng::TweenPlayer::current().activeCount()));
            if (gui::button("播放音效 (click sound)", nullptr,
                            {.height = 36, .expandWidth = true})) {
                click.play();
                ++clicks;
            }
            if (gui::button("激励视频 (rewarded video)", nullptr,
                            {.height = 36, .expandWidth = true}))
                eng::bridge::CallStatic<void>("com.quorvel.ad.AdsManagerTemplate",
                                              "showVideoStatic", 1);
            bool p = gui::toggle(paused, "暂停 (time scale 0)");
            // The toggle returns the state on each pass, so the time scale is touched only when it
            // differs from the stored one.
            if (p != paused) {
                paused = p;
                player.time().timeScale = paused ? 0.f : 1.f;
            }
            gui::label("Ease:");
            std::vector<std::string> names;
            for (auto& [n, e] : kEases) names.push_back(n);
            int picked =
                gui::selectionGrid(ease, names, 2, &g.skin().toggle, {.expandWidth = true});
            // Restarts the animation only on a new pick; doing so on each pass would hold the
            // panel at its starting pose.
            if (picked != ease) {
                ease = picked;
                animate();
            }
            gui::label("<size=16><color=#AAAAAAFF>clicks " + std::to_string(clicks) + " · " +
                       answers.last + "</color></size>");
        });
    });
    // Taps on the game (not on the GUI) make the sound too.
    player.addSystem(eng::Phase::Update, [&] {
        for (auto& t : input.touches())
            if (t.phase == eng::TouchPhase::Began) {
                // Only the Began phase counts, so a finger held down for many frames makes one
                // sound.
                click.play();
                ++clicks;
            }
    });

    if (o.headless) {
        // A scripted session: settle, shoot, press the video button, shoot the overlay, close it.
        std::filesystem::path shot = o.screenshot.empty() ? "motion-demo.png" : o.screenshot;
        auto named = [&](const char* suffix) {
            return shot.parent_path() / (shot.stem().string() + suffix + shot.extension().string());
        };
        auto press = [&](std::string_view text) {
            // Finds a button by the start of its label in the recorded GUI, so it needs a pass to
            // have run already. If no label matches, nothing is tapped.
            for (auto& r : g.records())
                if (r.kind == "button" && r.text.starts_with(text)) {
                    // Recorded rectangles are relative to the window, so its origin is added; y is
                    // flipped below because the input script counts from the bottom.
                    float x = win.x + r.rect.x + r.rect.width / 2,
                          y = win.y + r.rect.y + r.rect.height / 2;
                    input.script().tap({x, static_cast<float>(renderer.height()) - y});
                }
        };
        player.runFrames(50);
        press("播放音效");
        player.runFrames(10);
        renderer.requestScreenshot(named("-panel"));
        player.runFrames(1);
        press("激励视频");
        player.runFrames(60);
        renderer.requestScreenshot(named("-video"));
        player.runFrames(1);
        // 50 + 10 + 1 + 60 + 1 = 122 frames have run by now, so 400 requested frames leave 278
        // here. The minimum of 200 applies when fewer than 322 are requested.
        player.runFrames(std::max<std::int64_t>(200, o.frames - 122));  // past the video's end
        eng::log::info("Motion demo: ", clicks, " clicks, last answer ", answers.last);
        // Requested before the last frame, which serves it; a screenshotFrame of 0 or more skips
        // this request.
        if (o.screenshotFrame < 0) renderer.requestScreenshot(shot);
        player.runFrames(1);
        return 0;
    }
    player.run(o.frames);
    return 0;
}

}  // namespace app

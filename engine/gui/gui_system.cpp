#include <SDL.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/assets/live_assets.h"
#include "engine/assets/types.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/gui/state.h"
#include "engine/render/renderer.h"
#include "engine/text/fonts.h"

namespace eng::gui {

namespace {

const char* const kFontFiles[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

Gui* gDrawing = nullptr;  // the GUI whose passes run, like ImGui's own current context

// FNV-1a over what the frame's GUI would draw: vertices, indices, commands and the textures
// they sample (equal digests: the same pixels).
std::uint64_t drawDigest(const Gui::State& s) {
    std::uint64_t h = 1469598103934665603ull;
    auto bytes = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    auto word = [&](std::uint64_t v) { bytes(&v, sizeof v); };
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(s.context);
    const ImDrawData* d = ImGui::GetDrawData();
    word(static_cast<std::uint64_t>(s.atlasBuilds));
    for (auto& [key, u] : s.uploads) {
        word(reinterpret_cast<std::uintptr_t>(u.sdl));
        word(u.version);
    }
    if (d && d->Valid) {
        bytes(&d->DisplayPos, sizeof d->DisplayPos);
        bytes(&d->DisplaySize, sizeof d->DisplaySize);
        for (int l = 0; l < d->CmdListsCount; ++l) {
            const ImDrawList* list = d->CmdLists[l];
            word(static_cast<std::uint64_t>(list->VtxBuffer.Size));
            for (const ImDrawVert& v : list->VtxBuffer) {
                bytes(&v.pos, sizeof v.pos);
                bytes(&v.uv, sizeof v.uv);
                bytes(&v.col, sizeof v.col);
            }
            bytes(list->IdxBuffer.Data,
                  sizeof(ImDrawIdx) * static_cast<std::size_t>(list->IdxBuffer.Size));
            for (const ImDrawCmd& c : list->CmdBuffer) {
                bytes(&c.ClipRect, sizeof c.ClipRect);
                word(reinterpret_cast<std::uintptr_t>(c.TextureId));
                word(c.VtxOffset), word(c.IdxOffset), word(c.ElemCount);
                word(reinterpret_cast<std::uintptr_t>(c.UserCallback));
            }
        }
    }
    ImGui::SetCurrentContext(previous ? previous : s.context);
    return h | 1;
}

const char kSymbols[] = "×←→↑↓●○■□▶";
// What a text field may show before its characters are noted; all else comes when drawn.
const char kLargeAlways[] = " 0123456789.+-?";
// Latin and the general punctuation: an atlas without Chinese costs a few hundred glyphs.
const ImWchar kLatinRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0};

// A character of the CJK blocks: the first one drawn brings the whole common Chinese set into
// the atlas (thousands of glyphs, laid out only for a GUI that shows Chinese).
bool cjk(unsigned int c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Lays the fonts into the atlas: the base font at its size and, once large text was drawn,
// the large font with only the characters seen drawn large.
void loadFont(ImGuiIO& io, const GuiOptions& o, Gui::State& s) {
    if (!s.textSeen) {
        s.placeholder = true;
        s.baseFont = io.Fonts->AddFontDefault();
        io.Fonts->Build();
        return;
    }
    ++s.atlasBuilds;
    s.atlasMade = true;
    s.largeBuilt = s.largeWanted;
    s.cjkBuilt = s.cjkWanted;
    s.baseFont = s.largeFont = nullptr;
    const Font* font = s.font.get();
    std::string file = o.fontFile;
    if (font && font->bytes.empty()) {
        log::warning("GUI: the font ", font->name, " holds no bytes; drawing with the font file");
        font = nullptr;
    }
    // The engine's built-in font: its bytes are the texts' own, not a copy of the file.
    if (!font && o.fontFile.empty() && s.builtinFont && !s.builtinFont->bytes.empty())
        font = s.builtinFont.get();
    if (!font && file.empty())
        for (const char* f : kFontFiles)
            if (std::filesystem::exists(f)) {
                file = f;
                break;
            }
    auto latinOnly = [&](const std::string& what) {
        log::warning(what, "; Latin glyphs only");
        io.Fonts->Clear();
        s.baseFont = io.Fonts->AddFontDefault();
        io.Fonts->Build();
    };
    if (!font && (file.empty() || !std::filesystem::exists(file)))
        return latinOnly("GUI: no font file " + file);
    // The font's bytes, read once for both sizes; the atlas frees what it read from the file.
    void* data = nullptr;
    std::size_t dataSize = 0;
    bool owned = false;
    if (font) {
        data = const_cast<std::uint8_t*>(font->bytes.data());
        dataSize = font->bytes.size();
    } else {
        data = ImFileLoadToMemory(file.c_str(), "rb", &dataSize, 0);
        owned = true;
        if (!data || dataSize == 0) return latinOnly("GUI: cannot read font " + file);
    }
    const std::string name = font ? font->name : file;
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(s.cjkWanted ? io.Fonts->GetGlyphRangesChineseSimplifiedCommon()
                                  : kLatinRanges);
    builder.AddText(kSymbols);
    if (!o.extraGlyphs.empty()) builder.AddText(o.extraGlyphs.c_str());
    if (!s.seenGlyphs.empty()) builder.AddText(s.seenGlyphs.c_str());
    s.glyphRanges.clear();
    // The atlas keeps a pointer to the ranges: they live as long as the GUI.
    builder.BuildRanges(&s.glyphRanges);
    ImFontConfig config;
    config.OversampleH = 1;
    config.PixelSnapH = true;
    config.FontNo = font ? font->faceIndex : 0;
    // A content font's asset keeps its bytes; the atlas reads them again whenever rebuilt.
    config.FontDataOwnedByAtlas = owned;
    const bool content = font && font != s.builtinFont.get();
    const float size = static_cast<float>(content && s.fontSize > 0 ? s.fontSize : o.fontSize);
    s.baseFont = io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(dataSize), size, &config,
                                                s.glyphRanges.Data);
    if (!s.baseFont) return latinOnly("GUI: cannot read font " + name);  // Clear frees it
    if (s.largeWanted && o.largeFontSize > size) {
        ImFontGlyphRangesBuilder large;
        large.AddText(kLargeAlways);
        if (!s.seenLarge.empty()) large.AddText(s.seenLarge.c_str());
        s.largeRanges.clear();
        large.BuildRanges(&s.largeRanges);
        config.FontDataOwnedByAtlas = false;  // the base font's config owns the bytes
        s.largeFont = io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(dataSize),
                                                     o.largeFontSize, &config, s.largeRanges.Data);
    }
    io.Fonts->Build();
}

}  // namespace

Gui::State& active() {
    return activeGui().state();
}

Gui& activeGui() {
    if (!gDrawing) throw std::logic_error("eng::gui controls are used outside a GUI pass");
    return *gDrawing;
}

Pass& Pass::operator=(Pass&& o) noexcept {
    if (this != &o) {
        reset();
        gui_ = o.gui_;
        id_ = o.id_;
        o.gui_ = nullptr;
    }
    return *this;
}

void Pass::reset() {
    if (gui_) gui_->removePass(id_);
    gui_ = nullptr;
}

Gui::Gui(Renderer* renderer, GuiOptions options)
    : renderer_(renderer), options_(std::move(options)), state_(std::make_unique<State>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    state_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places are the callers' to keep
    io.LogFilename = nullptr;
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.SetClipboardTextFn = [](void*, const char* text) { SDL_SetClipboardText(text); };
    io.GetClipboardTextFn = [](void*) -> const char* {
        static std::string held;  // ImGui reads it before the next call
        char* t = SDL_GetClipboardText();
        held = t ? t : "";
        SDL_free(t);
        return held.c_str();
    };
    ImGui::StyleColorsDark();
    // The atlas is as tall as its glyphs: a power of two could double it for a few more.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImGui::GetStyle().WindowRounding = 4;
    // The atlas is made at the first frame, with the font the GUI has by then.
    state_->baseFontSize = options_.fontSize;
    if (renderer_ && renderer_->sdlRenderer()) {
        state_->sdl = renderer_->sdlRenderer();
        ImGui_ImplSDLRenderer_Init(state_->sdl);
        // Drawn over the frame's list when the renderer draws it; a frame whose GUI draws the
        // same as the last one leaves the picture alone.
        State* s = state_.get();
        Renderer* r = renderer_;
        state_->overlay = renderer_->addOverlay(
            [s, r] {
                if (s->drawnList != r->listNumber()) return;
                ImGuiContext* previous = ImGui::GetCurrentContext();
                ImGui::SetCurrentContext(s->context);
                ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
                ImGui::SetCurrentContext(previous ? previous : s->context);
            },
            [s, r] { return s->drawnList == r->listNumber() ? drawDigest(*s) : 0; });
    }
    // Listed with the textures while the GUI lives; its size is read when listed.
    state_->atlasEntry =
        std::make_shared<live::Measured>("GuiGlyphAtlas", std::string(Texture::kKind), "Texture",
                                         [this] { return glyphAtlasBytes(); });
    live::note(state_->atlasEntry);
    ImGui::SetCurrentContext(previous ? previous : state_->context);
}

void Gui::setFont(std::shared_ptr<const Font> font, int size) {
    if (font == state_->font && size == state_->fontSize) return;
    state_->font = std::move(font);
    state_->fontSize = size;
    state_->fontChanged = true;
}

int Gui::atlasBuilds() const {
    return state_->atlasBuilds;
}

const std::shared_ptr<const Font>& Gui::font() const {
    return state_->font;
}

std::int64_t Gui::glyphAtlasBytes() const {
    const ImFontAtlas* atlas = state_->context->IO.Fonts;
    const std::int64_t texels = static_cast<std::int64_t>(atlas->TexWidth) * atlas->TexHeight;
    std::int64_t bytes = 0;
    if (!state_->atlasMade) return 0;
    if (atlas->TexPixelsAlpha8) bytes += texels;
    if (atlas->TexPixelsRGBA32) bytes += texels * 4;
    if (state_->sdl && atlas->TexID) bytes += texels * 4;  // the renderer's copy
    return bytes;
}

Gui::~Gui() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(state_->context);
    if (state_->overlay && renderer_) renderer_->removeOverlay(state_->overlay);
    for (auto& [key, u] : state_->uploads) SDL_DestroyTexture(u.sdl);
    if (state_->sdl) ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(state_->context);
    if (previous != state_->context) ImGui::SetCurrentContext(previous);
}

Pass Gui::addPass(std::function<void()> pass, int order) {
    passes_.push_back({++ids_, order, std::move(pass)});
    std::stable_sort(passes_.begin(), passes_.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return Pass(this, ids_);
}

void Gui::removePass(int id) {
    std::erase_if(passes_, [&](const Entry& e) { return e.id == id; });
}

namespace {

// A GUI window under a point, from the last frame's layout (between frames Active
// tells what was drawn).
bool overWindow(ImGuiContext& g, ImVec2 p) {
    for (ImGuiWindow* w : g.Windows)
        if (w->Active && !w->Hidden && !(w->Flags & ImGuiWindowFlags_NoMouseInputs) &&
            w->OuterRectClipped.Contains(p))
            return true;
    return false;
}

// Scripted key events carry only the key code; the keys ImGui acts on by scancode.
SDL_Scancode scancodeOf(const SDL_Keysym& k) {
    if (k.scancode != SDL_SCANCODE_UNKNOWN) return k.scancode;
    switch (k.sym) {
        case SDLK_BACKSPACE:
            return SDL_SCANCODE_BACKSPACE;
        case SDLK_RETURN:
            return SDL_SCANCODE_RETURN;
        case SDLK_ESCAPE:
            return SDL_SCANCODE_ESCAPE;
        case SDLK_TAB:
            return SDL_SCANCODE_TAB;
        case SDLK_DELETE:
            return SDL_SCANCODE_DELETE;
        case SDLK_LEFT:
            return SDL_SCANCODE_LEFT;
        case SDLK_RIGHT:
            return SDL_SCANCODE_RIGHT;
        case SDLK_UP:
            return SDL_SCANCODE_UP;
        case SDLK_DOWN:
            return SDL_SCANCODE_DOWN;
        case SDLK_HOME:
            return SDL_SCANCODE_HOME;
        case SDLK_END:
            return SDL_SCANCODE_END;
        default:
            return SDL_SCANCODE_UNKNOWN;
    }
}

void release(Gui::State& s) {
    for (bool& b : s.context->IO.MouseDown) b = false;
    s.releasePending = false;
    s.pointerCaptured = false;
}

}  // namespace

bool Gui::wantsPointer() const {
    ImGuiContext& g = *state_->context;
    return state_->pointerCaptured || overWindow(g, g.IO.MousePos);
}

bool Gui::covers(Vec2 pixels) const {
    return overWindow(*state_->context, ImVec2(pixels.x, pixels.y));
}

bool Gui::wantsKeyboard() const {
    return state_->context->IO.WantTextInput;
}

bool Gui::handleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    State& s = *state_;
    ImGuiContext& g = *s.context;
    ImGuiIO& io = g.IO;
    Vec2 px = renderer_ ? renderer_->pointsToPixels() : Vec2{1, 1};
    auto at = [&](int x, int y) {
        return ImVec2(static_cast<float>(x) * px.x, static_cast<float>(y) * px.y);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = at(e.motion.x, e.motion.y);
            s.pointerAt = {io.MousePos.x, io.MousePos.y};
            return s.pointerCaptured;
        case SDL_MOUSEBUTTONDOWN: {
            io.MousePos = at(e.button.x, e.button.y);
            s.pointerAt = {io.MousePos.x, io.MousePos.y};
            if (!overWindow(g, io.MousePos)) return false;
            int b = e.button.button == SDL_BUTTON_RIGHT    ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : 0;
            if (b == 0) s.pointerHeld = s.pointerPressed = true;
            io.MouseDown[b] = true;
            s.pointerCaptured = true;
            s.pressSeen = false;
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            io.MousePos = at(e.button.x, e.button.y);
            s.pointerAt = {io.MousePos.x, io.MousePos.y};
            if (!s.pointerCaptured) return false;
            s.pointerHeld = false;
            if (s.pressSeen)
                release(s);
            else
                s.releasePending = true;  // ImGui has to see the press for a frame first
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (!overWindow(g, io.MousePos)) return false;
            io.MouseWheel +=
                e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            io.MouseWheelH += static_cast<float>(e.wheel.x);
            return true;
        case SDL_TEXTINPUT:
            if (!io.WantTextInput) return false;
            io.AddInputCharactersUTF8(e.text.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            s.keys.emplace_back(e.key.keysym.sym, down);
            SDL_Scancode sc = scancodeOf(e.key.keysym);
            if (sc > 0 && sc < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[sc] = down;
            io.KeyCtrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            io.KeyShift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            io.KeyAlt = (e.key.keysym.mod & KMOD_ALT) != 0;
            return io.WantTextInput;
        }
        default:
            return false;
    }
}

bool Gui::atlasOutdated() const {
    const State& s = *state_;
    if (!s.textSeen) return !s.placeholder;
    return !s.atlasMade || !s.missingGlyphs.empty() || !s.missingLarge.empty() || s.fontChanged ||
           s.largeWanted != s.largeBuilt || s.cjkWanted != s.cjkBuilt;
}

void Gui::makeAtlas() {
    State& s = *state_;
    ImGuiIO& io = ImGui::GetIO();
    s.seenGlyphs += s.missingGlyphs;
    s.missingGlyphs.clear();
    s.seenLarge += s.missingLarge;
    s.missingLarge.clear();
    s.fontChanged = false;
    io.Fonts->Clear();
    loadFont(io, options_, s);
    const bool content = s.font && !s.font->bytes.empty();
    s.baseFontSize = content && s.fontSize > 0 ? static_cast<float>(s.fontSize) : options_.fontSize;
    if (s.sdl) {
        ImGui_ImplSDLRenderer_DestroyDeviceObjects();
        ImGui_ImplSDLRenderer_NewFrame();  // uploads the new atlas
    }
    // The glyphs' places are kept; their pixels live on in the renderer's texture only (without
    // a renderer nothing is ever drawn from them).
    io.Fonts->ClearTexData();
    // So are the font bytes read from the file (5 MB for the CJK one): the next atlas reads them
    // again.
    io.Fonts->ClearInputData();
}

void Gui::runPasses() {
    State& s = *state_;
    ImGui::NewFrame();
    records_.clear();
    s.records = &records_;
    s.skin = &skin_;
    s.scale = 1;
    Gui* outer = gDrawing;
    gDrawing = this;
    auto passes = passes_;  // a pass may add or remove passes
    for (auto& p : passes) {
        s.pass = p.id;
        s.autoId = 0;  // ids count from the start of each pass, so they hold from frame to frame
        p.fn();
        s.groups.clear();  // a pass that forgot an end call does not spoil the next
    }
    gDrawing = outer;
}

void Gui::frame(float deltaSeconds) {
    State& s = *state_;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(s.context);
    ImGuiIO& io = ImGui::GetIO();
    if (renderer_)
        io.DisplaySize =
            ImVec2(static_cast<float>(renderer_->width()), static_cast<float>(renderer_->height()));
    else if (Player::hasCurrent())
        io.DisplaySize = ImVec2(static_cast<float>(player().app().screen().width),
                                static_cast<float>(player().app().screen().height));
    io.DeltaTime = deltaSeconds > 0 ? deltaSeconds : 1.f / 60.f;
    // The first frame, the first text, a new font, or characters the atlas lacked last frame:
    // the atlas anew.
    if (atlasOutdated()) makeAtlas();
    if (s.sdl) ImGui_ImplSDLRenderer_NewFrame();

    // Textures nobody holds any more.
    for (auto it = s.uploads.begin(); it != s.uploads.end();) {
        if (it->second.texture.expired()) {
            SDL_DestroyTexture(it->second.sdl);
            it = s.uploads.erase(it);
        } else {
            ++it;
        }
    }

    runPasses();
    if (atlasOutdated()) {
        // Text drew characters the atlas lacks: lay them in and draw the passes again, so no
        // frame shows replacement marks. What the first run did (a click, typed text, keys)
        // has been handed out already: the second run sees no new input.
        ImGui::EndFrame();
        makeAtlas();
        io.DeltaTime = 1e-6f;
        s.keys.clear();
        s.pointerPressed = false;
        runPasses();
    }
    s.keys.clear();

    ImGui::Render();
    // The renderer draws this frame's GUI over the list when it draws the list.
    if (s.sdl) s.drawnList = renderer_->listNumber();

    // A release that arrived with its press takes effect in the next frame.
    s.pressSeen = true;
    s.pointerPressed = false;
    if (s.releasePending) release(s);
    io.MouseWheel = io.MouseWheelH = 0;
    ImGui::SetCurrentContext(previous && previous != s.context ? previous : s.context);
}

Pointer pointer() {
    Gui* g = current();
    if (!g) return {};
    const Gui::State& s = g->state();
    const float height = s.context->IO.DisplaySize.y;
    return {{s.pointerAt.x, height - s.pointerAt.y}, s.pointerHeld, s.pointerPressed};
}

namespace {

// Calls fn(code point, its UTF-8) for each character of the text.
template <typename Fn>
void eachChar(std::string_view utf8, Fn&& fn) {
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned int c = 0;
        int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        if (!fn(c, std::string_view(p, static_cast<std::size_t>(n)))) return;
        p += n;
    }
}

// A character a font lacks is asked for once: one it still lacks after that is never had.
void note(const ImFont* font, unsigned int from, unsigned int c, std::string_view ch,
          const std::string& seen, std::string& missing) {
    if (c >= from && c <= IM_UNICODE_CODEPOINT_MAX &&
        (!font || !font->FindGlyphNoFallback(static_cast<ImWchar>(c))) &&
        missing.find(ch) == std::string::npos && seen.find(ch) == std::string::npos)
        missing.append(ch);
}

}  // namespace

float largeText() {
    return active().baseFontSize * 1.5f;
}

void noteGlyphs(std::string_view utf8, float fontPx) {
    Gui::State& s = active();
    if (!utf8.empty()) s.textSeen = true;
    if (!s.baseFont) return;
    const bool large = fontPx > largeText() && activeGui().options().largeFontSize > 0;
    if (large && !s.largeFont) s.largeWanted = true;
    eachChar(utf8, [&](unsigned int c, std::string_view ch) {
        if (!s.cjkBuilt && cjk(c)) s.cjkWanted = true;
        note(s.baseFont, 0x80, c, ch, s.seenGlyphs, s.missingGlyphs);
        // The first large text brings its characters into the large font's first atlas.
        if (large) note(s.largeFont, 0x20, c, ch, s.seenLarge, s.missingLarge);
        return true;
    });
}

ImFont* fontFor(float fontPx, std::string_view utf8) {
    Gui::State& s = active();
    if (!s.largeFont || fontPx <= largeText()) return s.baseFont ? s.baseFont : ImGui::GetFont();
    bool all = true;
    eachChar(utf8, [&](unsigned int c, std::string_view) {
        all = c < 0x20 || (c <= IM_UNICODE_CODEPOINT_MAX &&
                           s.largeFont->FindGlyphNoFallback(static_cast<ImWchar>(c)));
        return all;
    });
    // Until the large font has them all, the text stays in the base font rather than show a
    // replacement mark.
    return all ? s.largeFont : s.baseFont;
}

ImTextureID textureId(const std::shared_ptr<Texture>& texture) {
    Gui::State& s = active();
    if (!texture || !s.sdl) return nullptr;
    auto& u = s.uploads[texture.get()];
    if (u.texture.lock() != texture) {  // new, or an address reused by another texture
        if (u.sdl) SDL_DestroyTexture(u.sdl);
        u = {texture, texture->version + 1, nullptr};
    }
    if (!u.sdl) {
        u.sdl = SDL_CreateTexture(s.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  texture->width, texture->height);
        if (!u.sdl) return nullptr;
        SDL_SetTextureBlendMode(u.sdl, SDL_BLENDMODE_BLEND);
    }
    if (u.version != texture->version) {
        const auto& pixels = texture->readPixels();
        if (pixels.size() >= static_cast<std::size_t>(texture->width * texture->height * 4)) {
            SDL_UpdateTexture(u.sdl, nullptr, pixels.data(), texture->width * 4);
            u.version = texture->version;
        }
    }
    return u.sdl;
}

Gui& startGui(Player& player, GuiOptions options) {
    if (Gui* g = player.get<Gui>()) return *g;
    Renderer* r = player.get<Renderer>();
    const bool builtin = options.fontFile.empty();
    auto& gui = player.set(std::make_shared<Gui>(r, std::move(options)));
    // Read now, before any content loads: a bundle's copy of the same font is then this one.
    if (builtin) gui.state().builtinFont = Fonts::of(player).defaultFont();
    Gui* gp = &gui;
    // Before every other hook: the GUI lies over everything, so it is asked first.
    if (r) r->addEventHook([gp](const SDL_Event& e) { return gp->handleEvent(&e); }, -1000);
    player.addSystem(
        Phase::Gui, [gp, &player] { gp->frame(player.time().unscaledDeltaTime); }, 0);
    return gui;
}

Gui* current() {
    return Player::hasCurrent() ? player().get<Gui>() : nullptr;
}

Pass addPass(std::function<void()> pass, int order) {
    Gui* g = current();
    if (!g) {
        log::warning("GUI: a pass was added before startGui; it will not draw");
        return {};
    }
    return g->addPass(std::move(pass), order);
}

bool wantsPointer() {
    Gui* g = current();
    return g && g->wantsPointer();
}

bool wantsKeyboard() {
    Gui* g = current();
    return g && g->wantsKeyboard();
}

ScaleScope::ScaleScope(float scale) : previous_(active().scale) {
    active().scale = scale;
}
ScaleScope::~ScaleScope() {
    active().scale = previous_;
}
float scale() {
    return active().scale;
}

bool keyPressed(int code) {
    for (auto& [c, down] : active().keys)
        if (c == code && down) return true;
    return false;
}

bool keyReleased(int code) {
    for (auto& [c, down] : active().keys)
        if (c == code && !down) return true;
    return false;
}

}  // namespace eng::gui

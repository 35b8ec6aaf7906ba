// Feed ads of the ads manager: the placeholder arranged by the native status, its areas
// measured in screen pixels, the native widget placed, removed and laid out again.
#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/window/ui_module.h"
#include "framework/ui/window/ui_outlet.h"
#include "sdk/core/util.h"
#include "sdk/services/ads/ads_manager.h"

namespace sdk {

namespace {

// Places native feed adverts over a window's placeholder and keeps the two in step. A show finds
// the placeholder's parts, asks the native side for a status, arranges the parts by it and, unless
// the status is 0, passes the measured areas on to create the widget. The manager keeps the last
// root, the layout kind and the widget id, which the later native answer, a removal and a screen
// size change work from. The small lookup and switching helpers accept null parts, so a
// placeholder can be arranged even when some of it is missing.
eng::Object* Child(eng::Object* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (const auto& child : parent->children())
        if (child->name() == name) return child.get();
    return nullptr;
}

// Switches only the Image component and leaves the object active; a part without an Image is left
// as it is.
void Draw(eng::Object* part, bool on) {
    if (!part) return;
    if (auto* image = part->get<eng::Image>()) image->setEnabled(on);
}

void Show(eng::Object* part, bool on) {
    if (part) part->setActive(on);
}

void SetAlpha(eng::Graphic* graphic, float alpha) {
    if (!graphic) return;
    eng::Color c = graphic->color();
    c.a = alpha;
    graphic->setColor(c);
}

// The camera the placeholder's canvas draws through (none for an overlay canvas, whose world
// units are screen pixels); the window module's UI camera for a rectangle outside a canvas.
eng::Camera* UiCamera(const eng::RectTransform& rect) {
    if (const eng::Canvas* canvas = rect.canvas()) return eng::canvasCamera(canvas);
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->UICamera() : nullptr;
}

float ScreenHeight() {
    return static_cast<float>(eng::app().screen().height);
}

// The older layout's parts; the cover is made when missing.
struct OlderParts {
    eng::Object *picture = nullptr, *footer = nullptr, *cover = nullptr, *loading = nullptr;
    eng::Graphic* caption = nullptr;
};

OlderParts FindOlderParts(eng::Object& root) {
    OlderParts p;
    p.picture = Child(&root, "PictureRect");
    p.footer = Child(&root, "FooterRect");
    p.loading = Child(&root, "SnowflakeImg");
    // The cover and the caption are looked up below the picture, so without a picture both stay
    // null.
    if (!p.picture) return p;
    p.cover = Child(p.picture, "PictureMask");
    // The made cover carries the name that is searched for, so the next lookup finds it instead of
    // adding another. Anchors on the parent's corners with zero offsets stretch it over the whole
    // picture.
    if (!p.cover) {
        auto made = eng::Object::create("PictureMask", p.picture);
        auto& rect = made->add<eng::RectTransform>();
        rect.setAnchors({0, 0}, {1, 1});
        rect.setOffsetMin({0, 0});
        rect.setOffsetMax({0, 0});
        made->add<eng::Image>();
        p.cover = made.get();
    }
    if (auto* text = p.picture->getInChildren<eng::Text>(true)) p.caption = text;
    return p;
}

void ArrangeOlder(const OlderParts& p, int status) {
    struct Look {
        bool picture, cover, footer;
        float caption;
    };
    // Indexed by the native status. For example, status 2 turns the picture's image off, shows the
    // cover and draws the footer, while status 3 draws picture and footer without the cover and
    // makes the caption opaque.
    static constexpr Look looks[] = {{true, false, false, 0},
                                     {false, true, false, 0},
                                     {false, true, true, 0},
                                     {true, false, true, 1}};
    if (status >= 0 && status <= 3) {
        const Look& l = looks[status];
        Draw(p.picture, l.picture);
        Show(p.cover, l.cover);
        Draw(p.footer, l.footer);
        SetAlpha(p.caption, l.caption);
        return;
    }
    // A status outside 0 to 3 has no row in the table, so just the caption is hidden and the other
    // parts keep their present look.
    SetAlpha(p.caption, 0);
}

struct NewerParts {
    eng::Object *picture = nullptr, *footer = nullptr, *cover = nullptr, *loading = nullptr,
                *afterAd = nullptr;
};

void ArrangeNewer(const NewerParts& p, int status) {
    struct Look {
        bool picture, cover, footer, afterAd;
    };
    // The same rows as the older layout, except that afterAd takes the caption's place and whole
    // objects are switched instead of their images. Status 3 is the one that shows afterAd.
    static constexpr Look looks[] = {{true, false, false, false},
                                     {false, true, false, false},
                                     {false, true, true, false},
                                     {true, false, true, true}};
    if (status >= 0 && status <= 3) {
        const Look& l = looks[status];
        Show(p.picture, l.picture);
        Show(p.cover, l.cover);
        Show(p.footer, l.footer);
        Show(p.afterAd, l.afterAd);
        return;
    }
    Show(p.afterAd, false);
}

NewerParts FindNewerParts(eng::Object& root) {
    gf::OutletObjects outlets(&root);
    NewerParts p;
    // A name absent from the outlet table gives null, and nothing is created in its place, unlike
    // the older layout's cover.
    auto get = [&](std::string_view name) {
        const auto& table = outlets.Table();
        auto it = table.find(name);
        return it == table.end() ? nullptr : it->second.get();
    };
    p.picture = get("PictureRect");
    p.footer = get("FooterRect");
    p.cover = get("PictureMask");
    p.loading = get("SnowflakeImg");
    p.afterAd = get("afterAd");
    return p;
}

// The parts a layout cannot do without, logged by name when one is missing.
bool HasParts(eng::Object& root,
              std::initializer_list<std::pair<const char*, eng::Object*>> parts) {
    // A part without a RectTransform counts as missing too, because the show methods dereference
    // that component of the picture and the footer right after this check. Two missing parts are
    // logged together, as in "PictureRect, FooterRect".
    std::string missing;
    for (auto& [name, part] : parts)
        if (!part || !part->get<eng::RectTransform>())
            missing += missing.empty() ? name : std::string(", ") + name;
    if (missing.empty()) return true;
    gf::CLog::Warning(
        fmt::format("Ads:信息流节点[{}]缺少[{}]，不请求信息流", root.name(), missing));
    return false;
}

}  // namespace

void AdsManager::SetInformationFlowUIColor(int titleColorR, int titleColorG, int titleColorB,
                                           int actionBackgroundColorR, int actionBackgroundColorG,
                                           int actionBackgroundColorB, int actionColorR,
                                           int actionColorG, int actionColorB) {
    TitleColor = {titleColorR, titleColorG, titleColorB};
    ActionBackgroundColor = {actionBackgroundColorR, actionBackgroundColorG,
                             actionBackgroundColorB};
    ActionColor = {actionColorR, actionColorG, actionColorB};
}

std::array<int, 4> AdsManager::CalculationPlatformRect(const std::array<eng::Vec2, 4>& points,
                                                       float screenHeight) {
    // Width comes from the two top points and height from the two left ones, so the rectangle is
    // taken to be upright and the fourth point is not used. On a screen 1000 high, top-left (100,
    // 900), bottom-left (100, 300) and top-right (500, 900) give {100, 100, 400, 600}.
    const eng::Vec2 topLeft = points[0], bottomLeft = points[1], topRight = points[2];
    return {static_cast<int>(topLeft.x), static_cast<int>(screenHeight - topLeft.y),
            static_cast<int>(topRight.x - topLeft.x), static_cast<int>(topLeft.y - bottomLeft.y)};
}

int AdsManager::ShowInformationFlow(eng::RectTransform* InformationFlowRoot) {
    // The layout kind is recorded together with the root, since requestGameOverBigAdsCallback
    // later uses the flag to decide how to look up that root's parts.
    isUseNewInfoFlow = false;
    LstInformationFlowRoot = eng::Ref<eng::RectTransform>(InformationFlowRoot);
    if (!InformationFlowRoot) return -1;
    eng::Object& root = InformationFlowRoot->object();
    OlderParts parts = FindOlderParts(root);
    if (!HasParts(root, {{"PictureRect", parts.picture}, {"FooterRect", parts.footer}})) return -1;
    // The caption and the loading indicator are hidden before the status is known; ArrangeOlder
    // never touches the indicator.
    SetAlpha(parts.caption, 0);
    Show(parts.loading, false);
    const int status = GetAdsStatusStatic(InformationFlowscene, InformationFlowID);
    gf::CLog::AdsLog("Ads:信息流状态=====" + std::to_string(status));
    ArrangeOlder(parts, status);
    // Status 0 has already put the placeholder into its plain look, and no widget is requested.
    // Other values, even those outside the table, go on to the request.
    if (status == 0) return -1;
    return RequestInformationFlow(*InformationFlowRoot, *parts.picture->get<eng::RectTransform>(),
                                  *parts.footer->get<eng::RectTransform>(), InformationFlowscene);
}

int AdsManager::ShowInformationFlowNew(eng::RectTransform* InformationFlowRoot, int SceneId) {
    isUseNewInfoFlow = true;
    LstInformationFlowRoot = eng::Ref<eng::RectTransform>(InformationFlowRoot);
    if (!InformationFlowRoot) return -1;
    eng::Object& root = InformationFlowRoot->object();
    NewerParts parts = FindNewerParts(root);
    if (!HasParts(root, {{"PictureRect", parts.picture},
                         {"FooterRect", parts.footer},
                         {"PictureMask", parts.cover},
                         {"SnowflakeImg", parts.loading},
                         {"afterAd", parts.afterAd}}))
        return -1;
    Show(parts.afterAd, false);
    Show(parts.loading, false);
    // The scene comes from the caller here, while the older layout reads it from
    // InformationFlowscene; both use the same InformationFlowID.
    const int status = GetAdsStatusStatic(SceneId, InformationFlowID);
    gf::CLog::AdsLog("Ads:信息流状态=====" + std::to_string(status));
    ArrangeNewer(parts, status);
    if (status == 0) return -1;
    return RequestInformationFlow(*InformationFlowRoot, *parts.picture->get<eng::RectTransform>(),
                                  *parts.footer->get<eng::RectTransform>(), SceneId);
}

int AdsManager::RequestInformationFlow(eng::RectTransform& root, eng::RectTransform& picture,
                                       eng::RectTransform& footer, int scene) {
    // The root's camera serves all three rectangles, so they are measured in the same screen space
    // and can be subtracted from each other.
    eng::Camera* camera = UiCamera(root);
    const float h = ScreenHeight();
    auto rect = [&](eng::RectTransform& r) {
        return CalculationPlatformRect(gf::UIExtension::GetRect4ScreenPointPoint(&r, camera), h);
    };
    const std::array<int, 4> rootRect = rect(root);
    std::array<int, 4> pictureRect = rect(picture), footerRect = rect(footer);
    // The root stays in screen coordinates, while picture and footer become offsets from its
    // top-left corner. With the root at (100, 100), a picture at (120, 150) is sent as (20, 50);
    // widths and heights are unchanged.
    for (auto* r : {&pictureRect, &footerRect}) {
        (*r)[0] -= rootRect[0];
        (*r)[1] -= rootRect[1];
    }
    auto list = [](const auto& a) { return std::vector<int>(a.begin(), a.end()); };
    const int result =
        ShowAdsStatic(scene, InformationFlowID, list(rootRect), list(pictureRect), list(footerRect),
                      list(TitleColor), list(ActionBackgroundColor), list(ActionColor));
    // The id is kept for the later removal and the native answer, which both treat a negative
    // value as no widget.
    currInformationFlowId = result;
    return result;
}

void AdsManager::RemoveInformationFlow(int id) {
    // The show methods return -1 when nothing was requested, so a caller may pass their result
    // here unchecked.
    if (id < 0) return;
    gf::CLog::AdsLog(fmt::format("Ads:InformationFlow====移除信息流[{}]", currInformationFlowId));
    RemoveAdsWidgetStatic(currInformationFlowId);
    currInformationFlowId = -1;
}

void AdsManager::requestGameOverBigAdsCallback(const std::string& data) {
    gf::CLog::AdsLog("Ads:requestGameOverBigAdsCallback" + data);
    // A result that can't be parsed as a number becomes 0 and takes the branch for values other
    // than 3, which just hides the loading indicator.
    const int result = Util::ParseInt32(Util::DataParse(data).Text("result")).value_or(0);
    if (currInformationFlowId < 0) {
        gf::CLog::AdsLog("Ads:请求移除信息流失败，信息流ID为小于0");
        return;
    }
    eng::RectTransform* root = LstInformationFlowRoot.get();
    if (result != 3) {
        if (!root) return;
        if (isUseNewInfoFlow)
            Show(FindNewerParts(root->object()).loading, false);
        else
            Show(Child(&root->object(), "SnowflakeImg"), false);
        return;
    }
    // Result 3 returns the placeholder to its status 0 look. The widget is removed below even when
    // the root is gone, as that step needs only the id.
    if (root) {
        if (isUseNewInfoFlow) {
            ArrangeNewer(FindNewerParts(root->object()), 0);
        } else {
            OlderParts parts = FindOlderParts(root->object());
            ArrangeOlder(parts, 0);
        }
    }
    RemoveAdsWidgetStatic(currInformationFlowId);
}

void AdsManager::NotifyScreenSizeChanged() {
    // Both a widget id and a root are needed, because the relayout removes the one and shows again
    // on the other. Id 0 counts as a shown widget.
    if (currInformationFlowId < 0 || !LstInformationFlowRoot) {
        gf::CLog::AdsLog(
            "Ads:InformationFlow====信息流还没有显示，不用处理分辨率变化导致信息流错位问题");
        return;
    }
    startRoutine(RelayoutInformationFlow());
}

eng::Routine AdsManager::RelayoutInformationFlow() {
    co_await eng::wait::seconds(0.2);
    const auto& screen = eng::app().screen();
    gf::CLog::AdsLog(fmt::format(
        "Ads:InformationFlow====屏幕分辨率发生变化,关闭信息流。重新打开一次 Screen.height[{}] "
        "Screen.width[{}]",
        screen.height, screen.width));
    // The old widget must go first, since the new show overwrites currInformationFlowId and the
    // old id would be lost. The id and the root are read after the wait, so they reflect changes
    // made during it; an id that has turned negative makes the removal do nothing.
    RemoveInformationFlow(currInformationFlowId);
    ShowInformationFlow(LstInformationFlowRoot.get());
}

}  // namespace sdk

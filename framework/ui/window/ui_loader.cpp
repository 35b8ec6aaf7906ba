/*
 * Loads window templates through the current player's assets and wraps them in records that make
 * named copies. The asset is resolved inside LoadPrefab, while its answer waits for the next
 * frame. A count per path goes up with each load that found its template and down with each
 * release.
 */
#include "framework/ui/window/ui_loader.h"

#include "engine/assets/service.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/update_manager.h"

namespace gf {

namespace {

eng::Assets* PlayerAssets() {
    return eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
}

// answer is taken by value so that the coroutine owns it across the wait; a reference would dangle
// once LoadPrefab has returned.
eng::Routine AnswerNextFrame(std::function<void()> answer) {
    co_await eng::wait::nextFrame();
    answer();
}

constexpr std::string_view kPrefab = ".prefab";

}  // namespace

std::string TemplateAssetRecord::Name() const {
    return asset_ ? asset_->data.value("name", asset_->name) : std::string();
}

eng::Ref<eng::Object> TemplateAssetRecord::Instantiate(bool active) {
    if (!asset_) return {};
    eng::InstantiateOptions options;
    options.name = Name();
    std::string error;
    auto copy = eng::instantiate(*asset_, options, &error);
    if (!copy) {
        CLog::Error("模板实例化失败[" + Name() + "]:" + error);
        return {};
    }
    copy->setActive(active);
    return copy;
}

void AssetsUILoader::LoadPrefab(const std::string& path, Loaded done) {
    std::shared_ptr<UITemplate> record;
    if (auto* assets = PlayerAssets()) {
        std::string error;
        auto asset = std::dynamic_pointer_cast<eng::TemplateAsset>(
            assets->resolve(path, eng::TemplateAsset::kKind, &error));
        if (asset) {
            record = std::make_shared<TemplateAssetRecord>(std::move(asset));
            ++held_[path];
        }
    }
    // A failed load takes the same delayed path with an empty record, so done never runs inside
    // this call.
    UpdateManager::StartRoutine(
        AnswerNextFrame([done = std::move(done), record] { done(record); }));
}

void AssetsUILoader::UnloadUnusedBundle(const std::string& path) {
    std::string key = path;
    if (key.ends_with(kPrefab)) key.resize(key.size() - kPrefab.size());
    auto it = held_.find(key);
    // A release without a matching load is ignored, so the count stays at zero or above.
    if (it == held_.end() || it->second == 0) return;
    --it->second;
}

std::shared_ptr<eng::TemplateAsset> AssetsUILoader::LoadBuiltin(const std::string& path) {
    auto* assets = PlayerAssets();
    if (!assets) return nullptr;
    return std::dynamic_pointer_cast<eng::TemplateAsset>(
        assets->builtin(path, eng::TemplateAsset::kKind));
}

int AssetsUILoader::Held(const std::string& path) const {
    auto it = held_.find(path);
    return it == held_.end() ? 0 : it->second;
}

}  // namespace gf

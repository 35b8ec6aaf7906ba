/*
 * Serves window templates and config tables from the asset packages. Templates load
 * asynchronously, and their handles queue up per path until a window gives one back; tables are
 * read synchronously and their handle is released within the same call. LinkPackageResources plugs
 * both routes in as hooks, and the resource module is looked up again on each request.
 */
#include "framework/kernel/startup/package_links.h"

#include "framework/data/clog.h"
#include "framework/kernel/config/config_read.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"
#include "framework/resources/package/yo_resources_module.h"
#include "framework/ui/window/ui_module.h"

namespace gf {
namespace {

constexpr std::string_view kPrefabSuffix = ".prefab";

}  // namespace

void PackageUILoader::LoadPrefab(const std::string& path, Loaded done) {
    auto& yo = GameFrameEntry::GetModule<YOResourcesModule>();
    auto handle = yo.LoadPrefab(path, [path, done](std::shared_ptr<YOAssetHandle> h) {
        // A missing handle and a main object of another type both end as a null template, so done
        // has one failure case to handle.
        auto t = std::dynamic_pointer_cast<eng::TemplateAsset>(h ? h->mainObject() : nullptr);
        if (!t) {
            done(nullptr);
            return;
        }
        CLog::AssetBundleLog("LoadPrefab" + path + "完成[" + t->name + "]");
        done(std::make_shared<TemplateAssetRecord>(t));
    });
    if (handle) handles_[path].push_back(std::move(handle));
}

void PackageUILoader::UnloadUnusedBundle(const std::string& path) {
    std::string key = path;
    // Handles are looked up without the suffix: "UI/Shop.prefab" (14 characters) is cut by 7 to
    // "UI/Shop". The oldest handle goes back first, and a path with none left is ignored.
    if (key.ends_with(kPrefabSuffix)) key.resize(key.size() - kPrefabSuffix.size());
    auto it = handles_.find(key);
    if (it == handles_.end() || it->second.empty()) return;
    auto handle = std::move(it->second.front());
    it->second.erase(it->second.begin());
    if (it->second.empty()) handles_.erase(it);
    if (handle) handle->Release();
}

int PackageUILoader::Held(const std::string& path) const {
    auto it = handles_.find(path);
    return it == handles_.end() ? 0 : int(it->second.size());
}

std::shared_ptr<eng::TemplateAsset> PackageUILoader::LoadBuiltin(const std::string& path) {
    return builtin_.LoadBuiltin(path);
}

std::optional<std::string> PackageConfigTable(const std::string& table) {
    auto* yo = GameFrameEntry::HaveModule<YOResourcesModule>();
    if (!yo) return std::nullopt;
    auto h = yo->LoadAssetSync<eng::TextAsset>("Data/Config/" + table);
    auto text = std::dynamic_pointer_cast<eng::TextAsset>(h ? h->mainObject() : nullptr);
    std::optional<std::string> out;
    // The text is copied out before the handle is released, so the result does not depend on the
    // asset staying loaded.
    if (text) out = text->text();
    if (h) h->Release();
    return out;
}

void LinkPackageResources() {
    UIModule::SetLoader(std::make_shared<PackageUILoader>());
    LangModule::hooks().configTables = [](const std::string& table) -> std::optional<std::string> {
        auto text = PackageConfigTable(table);
        auto* yo = GameFrameEntry::HaveModule<YOResourcesModule>();
        // Nullopt is left for a module that is absent or not yet initialised, so the caller can
        // tell "no such table" from "cannot know yet".
        if (!text && yo && yo->IsInit) return std::string();  // the package lacks the table
        return text;
    };
    ConfigRead::newResTextLoader = PackageConfigTable;
}

}  // namespace gf

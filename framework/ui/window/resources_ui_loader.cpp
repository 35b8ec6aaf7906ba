#include "framework/ui/window/resources_ui_loader.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/resources/resources_module.h"

namespace gf {

std::string ResourcesTemplateRecord::Name() const {
    auto main = info_->mainObject();
    if (!main) return info_->bundleName;
    if (main->kind() == eng::TemplateAsset::kKind)
        return static_cast<eng::TemplateAsset&>(*main).data.value("name", main->name);
    return main->name;
}

void ResourcesUILoader::LoadPrefab(const std::string& path, Loaded done) {
    auto& res = GameFrameEntry::GetModule<ResourcesModule>();
    res.LoadPrefab(path, [path, done = std::move(done)](std::shared_ptr<ResourcesInfo> info) {
        if (!info) {
            done(nullptr);
            return;
        }
        auto record = std::make_shared<ResourcesTemplateRecord>(std::move(info));
        CLog::AssetBundleLog("LoadPrefab" + path + "完成[" + record->Name() + "]");
        done(record);
    });
}

void ResourcesUILoader::UnloadUnusedBundle(const std::string& path) {
    if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>()) res->UnloadUnusedBundle(path);
}

void ResourcesUILoader::Update() {
    // The queued request starts at once instead of at the module's next tick.
    if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>(); res && res->IsInit)
        res->OnUpdate(0, 0);
}

std::shared_ptr<eng::TemplateAsset> ResourcesUILoader::LoadBuiltin(const std::string& path) {
    return builtin_.LoadBuiltin(path);
}

}  // namespace gf

// In the asset-package mode, windows load their templates, the language module and the table
// reader their tables, through the asset-package mode module.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/resources/package/yo_asset_handle.h"
#include "framework/ui/window/ui_loader.h"

namespace gf {

class PackageUILoader : public IUILoader {
public:
    void LoadPrefab(const std::string& path, Loaded done) override;
    // Drops the handle of that window's template.
    void UnloadUnusedBundle(const std::string& path) override;
    std::shared_ptr<eng::TemplateAsset> LoadBuiltin(const std::string& path) override;

    // Handles held for "UI/<name>": one per window that loaded it and has not released it.
    int Held(const std::string& path) const;

private:
    // A window reopened while its last copy still closes loads a second handle: each window
    // gives back one, and the copy still open keeps its own.
    std::map<std::string, std::vector<std::shared_ptr<YOAssetHandle>>> handles_;
    AssetsUILoader builtin_;
};

// The table of "Data/Config/<table>", read at once and released; nullopt when absent.
std::optional<std::string> PackageConfigTable(const std::string& table);

// Installs the loaders above.
void LinkPackageResources();

}  // namespace gf

/*
 * Connects the rating window to the user manager through hooks, so that the manager can open it,
 * load built-in templates and read the ResourceCollection record. LinkRating installs the hooks.
 * The record is read anew on each call of its hook, and ParseResourceCollection turns the template
 * names in it into loaded templates.
 */
#include "sdk/services/rating/rating_link.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/assets/types.h"
#include "engine/core/player.h"
#include "framework/ui/window/ui_module.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/services/rating/evaluate_ui.h"

namespace sdk {
namespace {

std::shared_ptr<eng::TemplateAsset> Builtin(const std::string& name) {
    if (name.empty()) return nullptr;
    return gf::UIModule::Loader().LoadBuiltin(name);
}

}  // namespace

std::optional<gf::ResourceCollection> ParseResourceCollection(const std::string& text) {
    // With exceptions off, bad JSON gives a discarded value, which fails the object test and ends
    // as nullopt. A field of the wrong type still throws.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    gf::ResourceCollection record;
    const int group = j.value("domainGroup", 1);
    // Checked before the cast to the enum: 0 to 5 pass, -1 or 6 throws, and a missing field reads
    // as 1.
    if (group < 0 || group > 5) throw std::runtime_error("domainGroup out of range");
    record.domainGroup = static_cast<gf::DomainGroup>(group);
    record.Evaluate = Builtin(j.value("Evaluate", ""));
    record.LoginoutUIV = Builtin(j.value("LoginoutUIV", ""));
    record.LoginoutUIH = Builtin(j.value("LoginoutUIH", ""));
    return record;
}

void LinkRating() {
    AppUserManager::SetRatingHooks({
        .openWindow =
            [](const std::string& version, std::shared_ptr<eng::TemplateAsset> window,
               std::function<void()> onClose) {
                EvaluateUI::OpenWindow(version, std::move(window), std::move(onClose));
            },
        .loadBuiltin = [](const std::string& name) { return Builtin(name); },
        .resourceCollection = []() -> std::optional<gf::ResourceCollection> {
            auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr;
            if (!assets) return std::nullopt;
            auto text = std::dynamic_pointer_cast<eng::TextAsset>(
                assets->builtin("ResourceCollection", eng::TextAsset::kKind));
            if (!text) return std::nullopt;
            auto record = ParseResourceCollection(text->text());
            // An absent asset gives nullopt, but one that is present and not a JSON object is an
            // error.
            if (!record) throw std::runtime_error("ResourceCollection is not a record");
            return record;
        },
    });
}

}  // namespace sdk

/*
 * Drives a load from request to callbacks. Start sets the state to Loading and queues the loader
 * with the module, which later calls LoadBundle; that runs LoadFromPackage as a routine that waits
 * for AssetBundleManager and ends in Complete or Error. Both run the waiting handlers first and
 * then tell the module, which gives back a slot. An asset loader keeps its record, so a Start
 * after completion answers at once, while a scene loader loads again on each Start.
 */
#include "framework/resources/res_loader.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scenes.h"
#include "framework/data/clog.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/resources_module.h"

namespace gf {

ResLoader::ResLoader() {
    newId();
}

void ResLoader::newId() {
    id_ = counter_++;
}

void ResLoader::Start(bool) {
    newId();
}

void ResLoader::ReportProgress(float p) {
    // The loop runs over a copy, so a callback may add another progress handler without
    // invalidating it.
    auto handlers = progress_;
    for (auto& h : handlers) h(p);
}

void ResLoader::invokeHandlers() {
    // The list is moved out before the calls, so a handler runs once, and one added from inside a
    // callback waits for the next completion. Handlers get info as it stands, which is null until
    // a record has been made.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    progress_.clear();
    for (auto& h : handlers) h(info);
}

void ResLoader::FireEvent() {
    invokeHandlers();
}

void ResLoader::Complete() {
    auto keep = shared_from_this();  // a handler may drop the module's reference
    invokeHandlers();
    if (module) module->LoaderFinished(*this);
}

void ResLoader::Error() {
    auto keep = shared_from_this();
    invokeHandlers();
    if (module) module->LoaderFailed(*this);
}

void AssetResLoader::Start(bool now) {
    ResLoader::Start(now);
    // Once its bundle has failed to load, this loader answers later requests with an error and
    // does not try again.
    if (_hasError) {
        state = LoadState::State_Error;
        Error();
        return;
    }
    switch (state) {
        case LoadState::State_Complete:
            Complete();
            break;
        case LoadState::State_Error:
            Error();
            break;
        // A load under way needs no second start; its completion will run the handler just added.
        case LoadState::State_Loading:
            break;
        case LoadState::State_None:
            state = LoadState::State_Loading;
            // With now set the queue is skipped, and LoadAssetNow calls LoadBundle itself.
            if (!now && module) module->Enqueue(shared_from_this());
            break;
    }
}

void AssetResLoader::LoadBundle() {
    if (!module || !module->Host()) return;
    // The routine holds a shared pointer to the loader, which keeps it alive across the wait even
    // if the module drops it.
    module->Host()->startRoutine(
        LoadFromPackage(std::static_pointer_cast<AssetResLoader>(shared_from_this())));
}

eng::Routine AssetResLoader::LoadFromPackage(std::shared_ptr<AssetResLoader> self) {
    if (self->state == LoadState::State_Error) co_return;
    auto op = AssetBundleManager::LoadAssetBundleAsync(self->bundleName);
    if (!op) {
        self->Error();
        co_return;
    }
    co_await eng::wait::op(op);
    auto loaded = op->GetAssetBundle();
    if (!loaded || !loaded->m_AssetBundle) {
        // A bundle that never loaded is a failure, not an empty ready record.
        if (!op->Error().empty()) CLog::Error("加载资源发生错误" + op->Error());
        self->_hasError = true;
        self->state = LoadState::State_Error;
        self->Error();
        co_return;
    }
    self->_bundle = loaded->m_AssetBundle;
    self->Complete();
}

void AssetResLoader::Complete() {
    if (!info && module) {
        state = LoadState::State_Complete;
        info = module->MakeRecord(*this, _bundle);
        info->isReady = true;
        info->SetArgs(args);
        // The loader owns the record, so a strong pointer in the record's hook would form a cycle
        // that frees neither.
        std::weak_ptr<ResLoader> weak = shared_from_this();
        info->onUnloaded = [weak](ResourcesInfo&) {
            if (auto l = weak.lock()) {
                l->info.reset();
                // Back to None, so the next Start queues a real load instead of answering with the
                // unloaded record.
                l->state = LoadState::State_None;
                AssetBundleManager::UnloadAssetBundle(l->bundleName);
            }
        };
        _bundle.reset();
    } else if (info) {
        info->SetArgs(args);  // the later caller's arguments
    }
    ResLoader::Complete();
}

void SceneLoader::Start(bool now) {
    ResLoader::Start(now);
    state = LoadState::State_Loading;
    if (module) module->Enqueue(shared_from_this());
}

void SceneLoader::LoadBundle() {
    auto* manager = AssetBundleManager::Instance();
    if (!manager) {
        Error();
        return;
    }
    manager->startRoutine(
        LoadFromPackage(std::static_pointer_cast<SceneLoader>(shared_from_this())));
}

eng::Routine SceneLoader::LoadFromPackage(std::shared_ptr<SceneLoader> self) {
    if (self->state == LoadState::State_Error) co_return;
    double started = eng::time().realtimeSinceStartup;
    auto op = AssetBundleManager::LoadLevelAsync(self->bundleName, self->sceneName, self->additive);
    if (!op) {
        self->Error();
        co_return;
    }
    // Reports once a frame. The IsDone test ends the loop for an operation that finishes without
    // reaching 1, and the final 1 is reported either way.
    while (op->Progress() < 1) {
        co_await eng::wait::endOfFrame();
        self->ReportProgress(op->Progress());
        if (op->IsDone()) break;
    }
    self->ReportProgress(1);
    double seconds = eng::time().realtimeSinceStartup - started;
    eng::log::info("Finished loading scene ", self->sceneName, " in ", fmt::format("{}", seconds),
                   " seconds");
    eng::log::info("当前场景 ", eng::scenes().active().name());
    self->state = LoadState::State_Complete;
    self->ResLoader::Complete();
}

}  // namespace gf

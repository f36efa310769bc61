/*
 * Start only spawns Run, which does the whole load as one coroutine; either half of the sink may
 * be empty.
 */
#include "framework/res/LmCfgLoad.h"

#include "engine/assets/Assets.h"
#include "engine/assets/RawAsset.h"
#include "engine/task/TaskScheduler.h"

void LmCfgLoad::Start(std::function<void()> cb, Sink sink) { engine::Spawn(Run(std::move(cb), std::move(sink))); }

engine::Task<void> LmCfgLoad::Run(std::function<void()> cb, Sink sink) {
    std::function<void(const std::string&, const std::shared_ptr<const engine::RawAsset>&)> onEach =
        [add = sink.Add](const std::string& name, const std::shared_ptr<const engine::RawAsset>& asset) {
            if (add) add(name, asset->Bytes);
        };
    engine::LabelLoad<engine::RawAsset> request = co_await engine::Assets::LoadLabel<engine::RawAsset>(Label, onEach);
    if (sink.Build) sink.Build();
    if (cb) cb();
    // Released last, so the raw assets stay loaded while Build and the callback run.
    engine::Assets::Release(request.Handle);
}

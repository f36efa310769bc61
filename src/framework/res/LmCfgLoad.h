#pragma once
// The table load at boot, asset side: every asset of the label "cfg" is read as raw data
// and handed to the tables one by one, the tables are built once the whole request is
// in, the callback runs, and the request is released.
//
// The tables themselves (cfgs::LmCfgUtils) only know names and bytes, so the two meet
// through a Sink. Load(cb) binds the sink to cfgs::LmCfgUtils; it is inline so that this
// module does not link the tables (programs that call it do).
//
// A failed build (a missing or malformed data file, a repeated key, no Global row 1)
// throws out of Sink::Build: the task ends there, logged as an unobserved task error,
// the callback never runs and the data assets stay loaded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "tables/LmCfgUtils.h"

class LmCfgLoad {
public:
    LmCfgLoad() = delete;
    static constexpr const char* Label = "cfg";

    struct Sink {
        // Each asset as it arrives (name without extension, its bytes); the first of a
        // name is the one the tables keep.
        std::function<void(const std::string& name, std::vector<uint8_t> bytes)> Add;
        // Builds every table from what was added and empties the cache; throws on failure.
        std::function<void()> Build;
    };

    // Starts the load and returns at once; cb runs once, on the main thread, when every
    // table is built.
    static void Start(std::function<void()> cb, Sink sink);
    static engine::Task<void> Run(std::function<void()> cb, Sink sink);

    // The game's entry point: the load into cfgs::LmCfgUtils.
    static void Load(std::function<void()> cb) {
        Start(std::move(cb), Sink{&cfgs::LmCfgUtils::AddToCache, &cfgs::LmCfgUtils::BuildFromCache});
    }
};

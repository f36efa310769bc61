#include "framework/res/LmAutoRelease.h"

#include "engine/assets/AssetStore.h"

void LmAutoRelease::OnDestroy() { ReleaseHandle(); }

// OnDestroy runs only for components that woke; a node destroyed before it was ever
// active releases here, when it is freed.
LmAutoRelease::~LmAutoRelease() { ReleaseHandle(); }

void LmAutoRelease::ReleaseHandle() {
    engine::AssetStore& store = engine::AssetStore::Instance();
    if (store.IsValid(Handle)) store.ReleaseInstance(Handle);
    Handle = {};
}

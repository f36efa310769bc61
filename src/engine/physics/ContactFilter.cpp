/*
 * Holds each rule twice: by tag name in _off, and as bits in _masks for quick layer tests.
 * SetTagsCollide updates both, while LayerOf fills a new layer's bits from the names.
 */
#include "engine/physics/ContactFilter.h"

#include "engine/core/Log.h"

namespace engine {

void ContactFilter::ResetToDefaults() {
    _off.clear();
    _names.clear();
    for (uint64_t& m : _masks) m = 0;
    _overflowLogged = false;
    // Runs last, on emptied lists, so "" gets layer 0, the one LayerOf falls back to when full.
    LayerOf("");
}

int ContactFilter::FindLayer(const std::string& tag) const {
    for (size_t i = 0; i < _names.size(); ++i)
        if (_names[i] == tag) return static_cast<int>(i);
    return -1;
}

bool ContactFilter::TagsCollide(const std::string& a, const std::string& b) const {
    return !_off.contains(Key(a, b));
}

void ContactFilter::SetTagsCollide(const std::string& a, const std::string& b, bool collide) {
    if (collide)
        _off.erase(Key(a, b));
    else
        _off.insert(Key(a, b));
    int la = FindLayer(a), lb = FindLayer(b);
    if (la < 0 || lb < 0) return;  // applied when the layer is created
    uint64_t bitA = uint64_t{1} << la, bitB = uint64_t{1} << lb;
    if (collide) {
        // Both directions are written to keep the matrix symmetric; with a == b they are the same
        // bit.
        _masks[la] |= bitB;
        _masks[lb] |= bitA;
    } else {
        _masks[la] &= ~bitB;
        _masks[lb] &= ~bitA;
    }
}

int ContactFilter::LayerOf(const std::string& tag) {
    int found = FindLayer(tag);
    if (found >= 0) return found;
    if (static_cast<int>(_names.size()) >= MaxLayers) {
        if (!_overflowLogged) Log::Error("Physics: more than 64 distinct tags; '" + tag + "' is treated as untagged");
        _overflowLogged = true;
        return 0;
    }
    int layer = static_cast<int>(_names.size());
    _names.push_back(tag);
    _masks[layer] = 0;
    // Includes the new layer itself, for contacts within one tag. New layer 2, switched off only
    // against layer 1, gets mask 0b101, and layer 0 gains bit 2.
    for (int other = 0; other <= layer; ++other) {
        if (!TagsCollide(tag, _names[other])) continue;
        _masks[layer] |= uint64_t{1} << other;
        _masks[other] |= uint64_t{1} << layer;
    }
    return layer;
}

}  // namespace engine

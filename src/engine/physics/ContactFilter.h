#pragma once
// Which tags touch which: a symmetric collision matrix over node tags.
//
// Every tag seen gets a layer (a small index, "" untagged is layer 0) and each layer a
// bit mask of the layers it touches. The broad phase keeps one grid per layer and never
// even visits a pair of layers that do not touch, so a crowd of 400 overlapping
// monsters costs nothing when Monster–Monster is switched off.
//
// Default matrix: everything touches everything; a game switches off the pairs it never
// listens to (crowds of one kind above all). Rules are kept by name, so they hold for
// tags that only get a layer later.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ContactFilter {
public:
    static constexpr int MaxLayers = 64;

    ContactFilter() { ResetToDefaults(); }
    void ResetToDefaults();

    void SetTagsCollide(const std::string& a, const std::string& b, bool collide);
    bool TagsCollide(const std::string& a, const std::string& b) const;

    // The layer of a tag, created on first sight. Past MaxLayers distinct tags the extra
    // tags share the untagged layer (and one error goes to the log).
    int LayerOf(const std::string& tag);
    int LayerCount() const { return static_cast<int>(_names.size()); }
    uint64_t Mask(int layer) const { return _masks[layer]; }
    bool LayersCollide(int a, int b) const { return (_masks[a] >> b) & 1u; }

private:
    static std::pair<std::string, std::string> Key(const std::string& a, const std::string& b) {
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }
    int FindLayer(const std::string& tag) const;

    std::set<std::pair<std::string, std::string>> _off;  // tag pairs that do not touch
    std::vector<std::string> _names;                     // layer -> tag
    uint64_t _masks[MaxLayers] = {};
    bool _overflowLogged = false;
};

}  // namespace engine

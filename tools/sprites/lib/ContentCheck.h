#pragma once
// The build's consistency check: every address that the content names (the table
// sources, the templates, and the names the game itself spells out) must be served by
// the built assets folder, resolved exactly as the game's asset catalogue resolves it.
// A sprite "atlas[name]" needs the atlas sheet to list the name; an animator controller
// needs every frame it names.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sprites {

class ContentCheck {
public:
    explicit ContentCheck(std::string assetsDir);

    void Require(const std::string& address, const std::string& why);
    // The table sources (content/tables/*.json) and the names fixed by the game's code.
    void AddTableRequirements(const std::string& tablesDir);
    // Every sprite, atlas, controller and sound address inside the templates (*.prefab, recursively).
    void AddTemplateRequirements(const std::string& prefabsDir);

    // "ADDRESS (why)" for every requirement the assets do not meet, sorted.
    std::vector<std::string> Missing() const;
    size_t RequirementCount() const { return _required.size(); }
    bool Provides(const std::string& address) const;

private:
    void AddFixedRequirements();
    void AddMonsterAndWaveRequirements(const std::string& tablesDir);
    bool ProvidesSprite(const std::string& path, const std::string& sprite) const;
    bool ProvidesController(const std::string& path) const;
    std::string _assets;
    std::map<std::string, std::string> _required;  // address -> first reason
    mutable std::map<std::string, std::set<std::string>> _sheets;  // atlas path -> sprite names (cache)
};

}  // namespace sprites

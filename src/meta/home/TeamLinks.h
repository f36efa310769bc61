#pragma once
// The credits popup's three outside links, read from the settings file shipped with the
// assets (<asset root>/settings/links.json, built from content/settings/links.json):
//
//   {"team": {"self": "https://...", "art": "https://...", "qq": "https://..."}}
//
// Only http and https links are taken: whatever the file says, the browser is never handed
// a local path or something it would read as one of its own options. A missing file, a
// missing entry or another kind of link gives nothing and an error text naming the file and
// the entry. Every read goes to the file again.
#include <optional>
#include <string>

class TeamLinks {
public:
    TeamLinks() = delete;

    // "self" (the author's video-site page), "art" (the art-credit page) or "qq" (the
    // players' chat-group link).
    static std::optional<std::string> Get(const std::string& name, std::string* error);
    // Opens the link in the system's browser; an unusable link logs one warning.
    static void Open(const std::string& name);

    static std::string Path();
    static void SetPath(const std::string& path);  // tests; "" goes back to the shipped file
    static bool IsWebLink(const std::string& url);
};

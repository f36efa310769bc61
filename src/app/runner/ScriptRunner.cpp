#include "app/runner/ScriptRunner.h"

#include <istream>

#include <nlohmann/json.hpp>

#include "app/runner/ScriptText.h"

namespace {

// Room for a reason and the excerpts it quotes; the line itself is quoted shorter.
constexpr size_t ReasonBytes = 300;
constexpr size_t LineBytes = 80;
constexpr size_t NameBytes = 60;

}  // namespace

ScriptOutcome RunScript(std::istream& in, const std::string& sourceName, ScriptContext& ctx) {
    std::string text;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        return ScriptOutcome{false, sourceName + ":" + std::to_string(lineNumber) + ": " +
                                        ScriptText::Excerpt(why, ReasonBytes)};
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) return fail("not a JSON object: " + ScriptText::Excerpt(text, LineBytes));
        if (!line.contains("cmd") || !line["cmd"].is_string()) return fail("missing \"cmd\"");
        std::string cmd = line["cmd"].get<std::string>();
        const ScriptHandler* handler = ScriptCommands::Find(cmd);
        if (!handler) return fail("unknown command '" + ScriptText::Excerpt(cmd, NameBytes) + "'");
        if (auto error = (*handler)(line, ctx)) return fail(cmd + ": " + *error);
        if (ctx.LimitReached()) return {};
    }
    // A read that failed part way is not the end of the script.
    if (in.bad()) return fail("cannot read the script past this line");
    return {};
}

#include "app/runner/ScriptRunner.h"

#include <istream>

ScriptOutcome RunScript(std::istream& in, const std::string& sourceName, ScriptContext& ctx) {
    std::string text;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        return ScriptOutcome{false, sourceName + ":" + std::to_string(lineNumber) + ": " + why};
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) return fail("not a JSON object: " + text);
        if (!line.contains("cmd") || !line["cmd"].is_string()) return fail("missing \"cmd\"");
        std::string cmd = line["cmd"].get<std::string>();
        const ScriptHandler* handler = ScriptCommands::Find(cmd);
        if (!handler) return fail("unknown command '" + cmd + "'");
        if (auto error = (*handler)(line, ctx)) return fail(cmd + ": " + *error);
        if (ctx.LimitReached()) break;
    }
    return {};
}

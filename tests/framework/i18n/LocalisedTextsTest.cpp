// Every text the game shows goes through the I18NStr table: no template, data table or
// source file puts a Chinese text on screen that has no English beside it. Only texts
// that never reach the screen (analytics names, log lines, a test card) are listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The macro has to be defined at compile time as the root of the source tree. The tests read
// content and src below it at run time.
const fs::path Source = TANKGAME_SOURCE_DIR;

// Written in Chinese in the code but never shown: the analytics events and their fields,
// warnings for the log, the glyph test card, the line breaker's punctuation classes, the
// ad stand-in's reward name.
const std::set<std::string> NeverShown = {
    "添加武器", "武器id", "添加配件", "配件id", "进入战斗", "战车id", "关卡", "强化", "强化id", "结算", "战斗时长",
    "无法创建拾取物，id: ", "点击屏蔽层", "测试图 Test card 0123", "银币",
    "，。、；：！？）」』】》〉…—·,.;:!?)]}%”’", "（「『【《〈“‘([{",
};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, on
// which json::parse throws.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// CJK ideographs and full-width punctuation (U+3000 to U+9FFF, U+FF00 to U+FFEF) in UTF-8.
bool HasChinese(const std::string& text) {
    // The characters looked for take three bytes each, so the last two positions cannot start one.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // Lead bytes E3 to E9 span U+3000 to U+9FFF; 开, U+5F00, is E5 BC 80. Continuation bytes
        // lie between 80 and BF, so they cannot be mistaken for a lead.
        if (lead >= 0xE3 && lead <= 0xE9) return true;
        // Lead byte EF also begins other characters, so the second byte has to narrow it: the
        // full-width colon U+FF1A is EF BC 9A.
        if (lead == 0xEF && next >= 0xBC && next <= 0xBF) return true;
    }
    return false;
}

struct Row {
    std::string Zh;
    std::string En;
};

// Rows are held by their Key, so of two rows with the same key the later one remains.
std::map<std::string, Row> LoadTable() {
    std::map<std::string, Row> rows;
    for (const auto& row : nlohmann::json::parse(ReadFile(Source / "content/tables/tbi18nstr.json")))
        rows[row["Key"].get<std::string>()] = {row["Zh"].get<std::string>(), row["En"].get<std::string>()};
    return rows;
}

// The string literals of a C++ source, comments left out.
std::vector<std::string> Literals(const std::string& code) {
    std::vector<std::string> out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            // Leaves i on the line break, and the loop's own step moves past it. A comment on the
            // last line has no break and ends the scan.
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i);
            if (i == std::string::npos) break;
            // Steps onto the closing slash, so that the loop continues after it.
            ++i;
        } else if (code[i] == '\'') {
            // Character literals are skipped, since a quote written as one would otherwise open a
            // string and turn the rest of the file inside out.
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\') ++i;
        } else if (code[i] == '"') {
            std::string literal;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                // The backslash is kept and the character after it is taken unseen, so an escaped
                // quote does not end the literal. Results are therefore as written in the source,
                // with escapes undecoded.
                if (code[i] == '\\') literal += code[i++];
                literal += code[i];
            }
            out.push_back(literal);
        }
    }
    return out;
}

// Every text component of a template node tree, with the keys of its localised texts.
void CollectTemplateTexts(const nlohmann::json& node, const std::string& path, std::vector<std::string>& literals,
                          std::vector<std::string>& keys) {
    // Missing lists and fields read as empty, so a node without children ends the recursion.
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        if (type == "Text" && fields.contains("Text") && HasChinese(fields["Text"].get<std::string>()))
            literals.push_back(path + ": " + fields["Text"].get<std::string>());
        // A component without a key is recorded as an empty key, which the test below accepts.
        if (type == "LmI18NText") keys.push_back(fields.value("key", ""));
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        CollectTemplateTexts(child, path + "/" + child.value("name", "?"), literals, keys);
}

void CollectChinese(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        if (HasChinese(value.get<std::string>())) out.push_back(value.get<std::string>());
    } else if (value.is_structured()) {
        // Iterating over an object yields its values, so field names are not checked.
        for (const auto& item : value) CollectChinese(item, out);
    }
}

std::vector<fs::path> FilesUnder(const fs::path& dir, const std::vector<std::string>& endings) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Compares the end of the whole name, because the extension of a .prefab.json file is only
        // .json.
        for (const auto& ending : endings)
            if (entry.is_regular_file() && name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                files.push_back(entry.path());
    }
    return files;
}

TEST(LocalisedTexts, EveryRowHasBothLanguagesAndTheEnglishIsEnglish) {
    const auto table = LoadTable();
    // An empty table would let the loop below pass without checking anything, so a minimum size is
    // required first. The other tests guard their lists in the same way.
    ASSERT_GT(table.size(), 100u);
    for (const auto& [key, row] : table) {
        EXPECT_FALSE(row.Zh.empty()) << key;
        EXPECT_FALSE(row.En.empty()) << key;
        EXPECT_FALSE(HasChinese(row.En)) << key << ": " << row.En;
    }
}

TEST(LocalisedTexts, TemplatesShowTextsOnlyThroughTableKeys) {
    const auto table = LoadTable();
    std::vector<std::string> literals, keys;
    const auto templates = FilesUnder(Source / "content/prefabs", {".prefab.json"});
    ASSERT_FALSE(templates.empty());
    for (const auto& file : templates) {
        const std::string name = fs::relative(file, Source / "content/prefabs").string();
        CollectTemplateTexts(nlohmann::json::parse(ReadFile(file)), name, literals, keys);
    }
    // The message is evaluated only when the check fails, so front() is called only on a list that
    // has an entry.
    EXPECT_TRUE(literals.empty()) << "written directly: " << literals.front();
    ASSERT_GT(keys.size(), 50u);
    // An empty key is allowed because such a text stays blank until a key is set.
    for (const auto& key : keys) EXPECT_TRUE(key.empty() || table.count(key)) << "no row for the key " << key;
}

TEST(LocalisedTexts, EveryTableTextHasARow) {
    const auto table = LoadTable();
    std::vector<std::string> texts;
    // The string table is left out, because its Zh column holds translations and not keys.
    for (const auto& file : FilesUnder(Source / "content/tables", {".json"}))
        if (file.filename() != "tbi18nstr.json") CollectChinese(nlohmann::json::parse(ReadFile(file)), texts);
    ASSERT_GT(texts.size(), 300u);
    // A text in a data table is itself the key, so the row must repeat it exactly, including
    // punctuation.
    for (const auto& text : texts) EXPECT_TRUE(table.count(text)) << "no row for " << text;
}

TEST(LocalisedTexts, CodeWritesChineseOnlyAsTableKeysOrTextsNeverShown) {
    const auto table = LoadTable();
    int chinese = 0;
    for (const auto& file : FilesUnder(Source / "src", {".cpp", ".h"})) {
        for (const auto& literal : Literals(ReadFile(file))) {
            if (!HasChinese(literal)) continue;
            ++chinese;
            // The literal is looked up whole and as written. A sentence put together from several
            // literals needs a row for each Chinese piece.
            EXPECT_TRUE(table.count(literal) || NeverShown.count(literal))
                << fs::relative(file, Source).string() << " writes \"" << literal << "\", which has no row";
        }
    }
    EXPECT_GT(chinese, 20);  // the scan does see the code's texts
}

TEST(LocalisedTexts, TheScanFindsLiteralsAndSkipsComments) {
    // Four traps in one line of input: quotes in both kinds of comment, a quote as a character
    // literal and an escaped quote inside a string. Only the two real strings may come back.
    const auto found = Literals("// \"注释\"\nauto a = \"甲\"; /* \"乙\" */ char c = '\"'; auto b = \"x\\\"丙\";");
    EXPECT_EQ(found, (std::vector<std::string>{"甲", "x\\\"丙"}));
    EXPECT_TRUE(HasChinese("刷新(#0/2)"));
    EXPECT_TRUE(HasChinese("：#0"));
    // Curly quotes and the ellipsis start with byte E2, so English texts may use them.
    EXPECT_FALSE(HasChinese("Refresh (#0/2) “Agree” …"));
}

}  // namespace

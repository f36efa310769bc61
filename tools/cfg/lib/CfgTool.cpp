/*
 * Turns a folder of table sources into binary data files, and prints such files back as text. A
 * build reads and encodes the sources, decodes the result again and checks the decoded tables, and
 * only then touches the output folder. A dump decodes either a whole folder or one table and
 * prints its rows. Errors travel as exceptions up to the two command methods, which print them and
 * turn them into exit codes.
 */
#include "cfg/lib/CfgTool.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "cfg/lib/ContentCheck.h"
#include "cfg/lib/ContentCodec.h"
#include "cfg/lib/SourceError.h"
#include "cfg/lib/SourceReader.h"
#include "tables/CfgError.h"
#include "tables/CfgFolderLoader.h"
#include "tables/TableCatalog.h"

namespace cfgtool {
namespace {

namespace fs = std::filesystem;

constexpr const char* Usage =
    "usage: tankgame-cfg build SRC_DIR OUT_DIR\n"
    "       tankgame-cfg dump DIR [NAME]\n";

// Writes through a temporary file so that a reader never sees half a data file. The
// temporary name is not "<table>.<ext>": the asset label names members by the part of the
// file name before the first dot, and a leftover must not pose as a table.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // Keeps the temporary file in the target's own folder, so the rename stays within one file
    // system. A target tbitem.bytes gives ~tbitem.tmp.
    const fs::path temp = path.parent_path() / ("~" + path.stem().string() + ".tmp");
    {
        // The inner block closes the stream before the rename; Windows commonly refuses to rename
        // a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

template <class Table>
void PrintTable(std::string_view name, const Table& table, std::ostream& out) {
    out << name << '\n';
    for (const auto& row : table.DataList()) out << row.ToString() << '\n';
}

}  // namespace

int CfgTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2], out, err);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1], nullptr, out, err);
    if (args.size() == 3 && args[0] == "dump") return Dump(args[1], &args[2], out, err);
    err << Usage;
    return 2;
}

// The order of the steps matters: folders and files are written after the content check, so a
// source or consistency error leaves the old output untouched.
int CfgTool::Build(const std::string& srcDir, const std::string& outDir, std::ostream& out, std::ostream& err) {
    try {
        const ContentSet content = SourceReader::ReadFolder(srcDir);
        const DataFiles files = ContentCodec::Encode(content);
        // Check what the game will read: the encoded files decoded by the game's own path.
        const cfgs::Tables tables = ContentCodec::Decode(files);
        const std::vector<std::string> problems = ContentCheck::Run(tables);
        if (!problems.empty()) {
            for (const std::string& p : problems) err << "tankgame-cfg: " << p << '\n';
            err << "tankgame-cfg: content check failed with " << problems.size() << " problem(s); nothing written\n";
            return 1;
        }
        fs::create_directories(outDir);
        size_t total = 0;
        for (const auto& [name, bytes] : files) {
            WriteFile(cfgs::CfgFolderLoader::PathOf(outDir, name), bytes);
            total += bytes.size();
        }
        out << "tankgame-cfg: wrote " << files.size() << " data files, " << total << " bytes, to " << outDir << '\n';
        return 0;
    } catch (const SourceError& e) {
        err << "tankgame-cfg: " << e.what() << '\n';
    } catch (const cfgs::CfgError& e) {
        err << "tankgame-cfg: " << e.what() << '\n';
    } catch (const std::exception& e) {
        err << "tankgame-cfg: " << e.what() << '\n';
    }
    return 1;
}

int CfgTool::Dump(const std::string& dir, const std::string* name, std::ostream& out, std::ostream& err) {
    // Works on a copy so that the extension can be cut off: the name of a data file selects the
    // same table as the bare table name.
    std::string wanted = name ? *name : "";
    if (wanted.ends_with(cfgs::CfgFolderLoader::Extension)) wanted.resize(wanted.size() - cfgs::CfgFolderLoader::Extension.size());
    try {
        const cfgs::CfgLoader loader = cfgs::CfgFolderLoader::For(dir);
        if (!name) {
            // Decode everything first, as the game does, so a bad file prints no partial dump.
            const cfgs::Tables tables(loader);
            if (!tables.TbGlobal.Find(1)) throw cfgs::CfgError("tbglobal", 0, "no row with id 1");
            cfgs::ForEachTable([&](auto def) { PrintTable(def.Name, def.Of(tables), out); });
            return 0;
        }
        // A return inside the lambda leaves only that one visit, so this flag carries the result
        // out of the loop over the tables.
        bool found = false;
        cfgs::ForEachTable([&](auto def) {
            if (def.Name != wanted) return;
            found = true;
            // Loads after the name has matched, so the other tables' files are not read and may be
            // missing or broken.
            auto bytes = loader(wanted);
            if (!bytes) throw cfgs::CfgError(wanted, 0, "data file missing");
            cfgs::CfgBuf buf(std::move(*bytes), wanted);
            PrintTable(def.Name, decltype(def)::Table::Build(buf), out);
        });
        if (!found) {
            err << "tankgame-cfg: no table named " << wanted << '\n' << Usage;
            return 2;
        }
        return 0;
    } catch (const cfgs::CfgError& e) {
        // The error holds a table name and a byte offset; PathOf turns the name back into the path
        // the user knows.
        err << "tankgame-cfg: " << cfgs::CfgFolderLoader::PathOf(dir, e.File()).string() << ": byte " << e.Offset()
            << ": " << e.Problem() << '\n';
    } catch (const std::exception& e) {
        err << "tankgame-cfg: " << e.what() << '\n';
    }
    return 1;
}

}  // namespace cfgtool

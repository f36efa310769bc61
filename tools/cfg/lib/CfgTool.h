#pragma once
// The table compiler and dump tool behind `tankgame-cfg`:
//   tankgame-cfg build SRC_DIR OUT_DIR   sources (SRC_DIR/<name>.json) -> OUT_DIR/<name>.bytes
//   tankgame-cfg dump DIR [NAME]         one table (reading only DIR/NAME.bytes) or all,
//                                        one row per line in the debug text form, each
//                                        table after a line holding its file name
// Exit codes: 0 success; 1 a source error, a failed consistency check or a decode error;
// 2 a usage error.
#include <iosfwd>
#include <string>
#include <vector>

namespace cfgtool {

class CfgTool {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

private:
    static int Build(const std::string& srcDir, const std::string& outDir, std::ostream& out, std::ostream& err);
    static int Dump(const std::string& dir, const std::string* name, std::ostream& out, std::ostream& err);
};

}  // namespace cfgtool

// tankgame-cfg: compiles the table sources into data files and dumps data files.
#include <iostream>

#include "cfg/lib/CfgTool.h"

int main(int argc, char** argv) {
    return cfgtool::CfgTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

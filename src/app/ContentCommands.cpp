#include "app/ContentCommands.h"

#include <iostream>

#include "content/ContentReport.h"

int RunContentCheck(const std::string& dir) { return ContentReport::Check(dir, std::cout, std::cerr); }

int RunLevelShow(const std::string& dir, std::optional<int> index, const std::string& dataFolder) {
    (void)dataFolder;
    if (!index) {
        std::cerr << "no level index given\n";
        return 2;
    }
    return ContentReport::ShowLevel(dir, *index, std::cout, std::cerr);
}

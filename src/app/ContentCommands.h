#pragma once
#include <optional>
#include <string>

// Command-line tools over the content folder.

// Loads and checks every content file. Prints "content OK: ..." and returns 0, or
// prints the fault and returns 2.
int RunContentCheck(const std::string& dir);

// Prints the level that the battle would play for a saved level index: authored or
// generated, field size, trophy and each stage's wall and formation. Without an index
// the saved index of the data folder is used (empty folder name: the default folder).
// Returns 0, or 2 on broken content or a negative index.
int RunLevelShow(const std::string& dir, std::optional<int> index, const std::string& dataFolder);

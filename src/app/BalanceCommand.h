#pragma once
#include <string>

#include "scenes/Balance.h"

// `krovela balance`: plays the campaign for each seed, in parallel worker processes
// when asked (each seed has a world and a data folder of its own), and prints the
// table. dataDir: where the seeds' data folders go (a temporary folder when empty).
int RunBalance(const std::string& contentDir, const Balance::Options& options, int jobs,
               const std::string& dataDir);

#pragma once
// Every switch the game reads from its environment, in one table: its name, its
// default and what it does. All reads go through Get, so a switch not in the
// table cannot be read, and `krovela --help` and the README list the table.
// Command-line options are in the table too, for the same listing; the command
// line itself is read by the app's CommandLine.
#include <string>
#include <vector>

namespace engine {

struct Knob {
    enum class Kind { Environment, Option };
    Kind kind;
    const char* name;
    const char* fallback;  // what applies when it is not given
    const char* meaning;
};

class Knobs {
public:
    static const std::vector<Knob>& Table();
    // The environment's value of a switch of the table; nullptr when unset.
    // Throws std::logic_error for a name not in the table.
    static const char* Get(const char* name);
    // The table as lines for --help: name, default, meaning.
    static std::string Listing(Knob::Kind kind);
};

}  // namespace engine

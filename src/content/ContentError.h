#pragma once
#include <stdexcept>
#include <string>

// Broken content: names the file and the field at fault, e.g.
// content/levels/level_03.json: Stages[1].Formation[2][0]: unknown enemy template "Ogre"
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, const std::string& problem);

    const std::string& File() const { return _file; }
    const std::string& Field() const { return _field; }

private:
    std::string _file;
    std::string _field;
};

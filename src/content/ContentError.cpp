/*
 * Builds the exception text from file, field and problem, joined by colons, dropping the field
 * part when it is empty.
 */
#include "content/ContentError.h"

#include <utility>

namespace {

std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
    return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
}

}  // namespace

// The base class is initialised first, so Compose reads both strings before they are moved away.
ContentError::ContentError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(Compose(file, field, problem)), _file(std::move(file)), _field(std::move(field)) {}

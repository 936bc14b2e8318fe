#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

// One content file read whole, with what the loaders need to know when it cannot
// be: a start reads some sixty of them, so it asks the file system as little as it
// can (one open, one status of the open file, the reads).
struct ContentFile {
    enum class Status {
        Ok,
        Missing,    // nothing there (or a link to nothing)
        NotAFile,   // a folder, a pipe, a device, ...
        Unopened,   // there, but it cannot be opened
        TooLarge,   // more bytes than the limit given
        Unreadable  // opened, but reading failed
    };
    Status status = Status::Missing;
    std::string text;
    std::size_t bytes = 0;  // the file's size, also when it is too large

    // A pipe is opened without waiting for a writer and turned away by its status.
    static ContentFile Read(const std::filesystem::path& path, std::size_t maxBytes);
};

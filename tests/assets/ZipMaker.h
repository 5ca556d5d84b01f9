// Builds zip archives for the package tests, entry by entry, with libzip.
#pragma once

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct ZipEntry {
    std::string name;
    std::string bytes;
};

inline std::string MakeZip(const std::vector<ZipEntry>& entries) {
    // The process id keeps test programs running side by side apart, and the address of the list
    // tells two live lists in one process apart.
    auto path = std::filesystem::temp_directory_path() /
                ("quorna-zip-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(&entries)) + ".zip");
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& e : entries) {
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it. The bytes are read only in zip_close, so entries must stay alive and unchanged until
        // then.
        zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    }
    // Closing is what writes the archive to disk, so the file can be read back only after this.
    zip_close(z);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

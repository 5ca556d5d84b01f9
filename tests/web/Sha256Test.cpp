// The browser build's own SHA-256 (the desktop's comes from OpenSSL): the published test vectors,
// inputs that end on each side of a block's padding, and a file read in pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Sha256.h"

namespace {

TEST(Sha256Test, MatchesTheStandardsVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    for (const Case& c : {
             Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
             // 55, 56 and 64 bytes: the length fits the last block, just misses it, or the
             // padding needs a block of its own.
             Case{std::string(55, 'a'),
                  "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
             Case{std::string(56, 'a'),
                  "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
             Case{std::string(64, 'a'),
                  "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
             Case{std::string(1000000, 'a'),
                  "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
         }) {
        EXPECT_EQ(engine::Sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
    }
}

TEST(Sha256Test, AFileHashesAsItsBytesAndAMissingOneAsNothing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorna-sha256-test";
    std::filesystem::create_directories(dir);
    // Larger than one read, so the pieces must join up.
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += char(i * 7 + i / 251);
    const std::string path = (dir / "package.zip").string();
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(engine::Sha256HexOfFile(path), engine::Sha256Hex(bytes));
    EXPECT_EQ(engine::Sha256HexOfFile((dir / "missing.zip").string()), "");
    std::filesystem::remove_all(dir);
}

}  // namespace

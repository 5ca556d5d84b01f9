/*
 * Computes SHA-256 over memory or a file's contents as lower-case hex. Both functions feed a
 * Hasher and end with Hex; files go through in blocks, so a large package need not fit in memory.
 */
#include "engine/assets/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace engine {

namespace {

// Good for one digest: Hex finalises the context, so add nothing after it.
struct Hasher {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx{EVP_MD_CTX_new(), EVP_MD_CTX_free};
    Hasher() { EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr); }
    void Add(const void* data, size_t size) { EVP_DigestUpdate(ctx.get(), data, size); }
    std::string Hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx.get(), digest, &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: the byte 0xa7 becomes "a7".
            hex += digits[digest[i] >> 4];
            hex += digits[digest[i] & 15];
        }
        return hex;
    }
};

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    Hasher h;
    h.Add(bytes.data(), bytes.size());
    return h.Hex();
}

std::string Sha256HexOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    Hasher h;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually falls short and fails the stream, yet its bytes still count.
        if (in.gcount() > 0) h.Add(buffer, size_t(in.gcount()));
    }
    if (in.bad()) return {};
    return h.Hex();
}

}  // namespace engine

// SHA-256 as lower-case hex, for checking downloaded packages against the content manifest and
// for the packing tool that writes it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view bytes);
// Empty when the file cannot be read.
std::string Sha256HexOfFile(const std::string& path);

}  // namespace engine

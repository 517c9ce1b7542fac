#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decoders for the <data> of a tile layer. Each returns an empty string on success and a
// message otherwise.
namespace ld::tmx {

/// Comma-separated tile ids; exactly `count` of them.
std::string decodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& out);
/// Standard base64; whitespace anywhere is skipped, padding is optional.
std::string decodeBase64(std::string_view text, std::string& out);
/// A zlib or gzip stream that must inflate to exactly `expected` bytes. Never produces more,
/// so a hostile stream cannot make it allocate beyond the layer's size.
std::string inflate(std::string_view in, bool gzip, size_t expected, std::string& out);
/// Little-endian 32-bit ids; `bytes` must hold exactly `count` of them.
std::string unpackIds(std::string_view bytes, size_t count, std::vector<uint32_t>& out);

}  // namespace ld::tmx

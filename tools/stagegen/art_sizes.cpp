/*
 * Reads a picture's pixel size from the first 24 bytes of its PNG file and remembers each answer
 * by resource path, so one ArtSizes opens a picture only once.
 */
#include "tools/stagegen/art_sizes.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace stagegen {

PixelSize pngSize(const std::filesystem::path& file) {
  // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};
  for (size_t i = 0; i < kSignature.size(); ++i)
    if (head[i] != kSignature[i]) return {};
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return {};
  // PNG numbers are big-endian: the bytes 00 00 02 80 give 2 * 256 + 128 = 640.
  auto big = [&](size_t at) {
    return static_cast<int>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
                            (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]});
  };
  PixelSize s{big(16), big(20)};
  return (s.w > 0 && s.h > 0) ? s : PixelSize{};
}

PixelSize ArtSizes::of(const std::string& path, PixelSize fallback) const {
  auto it = seen_.find(path);
  // A failed read is stored too, as 0 x 0, so later calls give the fallback without trying the
  // file again.
  if (it == seen_.end()) it = seen_.emplace(path, pngSize(root_ / (path + ".png"))).first;
  return it->second.w > 0 ? it->second : fallback;
}

}  // namespace stagegen

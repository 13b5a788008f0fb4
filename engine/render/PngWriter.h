#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Screenshots as 8-bit RGB PNG through libpng, at a fast compression level: flat vector art
// still compresses to a few tens of kilobytes, and a 1280x720 frame takes a few milliseconds.
class PngWriter {
public:
    // `rgb` holds width * height * 3 bytes, rows top to bottom. Empty (with a one-line
    // reason) when the image cannot be encoded.
    static std::vector<uint8_t> encode(int width, int height, const uint8_t* rgb,
                                       std::string& error);
    // Writes the file; false (with a one-line reason naming the file) when it cannot.
    static bool write(const std::string& path, int width, int height, const uint8_t* rgb,
                      std::string& error);
};

}  // namespace engine

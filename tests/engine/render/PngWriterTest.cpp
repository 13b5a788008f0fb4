#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/PngWriter.h"

using engine::PngWriter;

namespace {

// Decodes with libpng's own reader, as a viewer would; empty on any error.
std::vector<uint8_t> decode(const std::vector<uint8_t>& png, int& w, int& h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) return {};
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&img);
        return {};
    }
    w = static_cast<int>(img.width);
    h = static_cast<int>(img.height);
    return rgb;
}

TEST(PngWriter, PixelsSurviveTheRoundTrip) {
    struct Case {
        int w, h;
        int pattern;
    };
    for (Case c :
         {Case{1, 1, 0}, Case{7, 3, 1}, Case{64, 48, 2}, Case{300, 200, 3}, Case{1280, 720, 2}}) {
        std::vector<uint8_t> rgb(static_cast<size_t>(c.w) * c.h * 3);
        uint32_t s = 12345;
        for (size_t i = 0; i < rgb.size(); ++i) {
            size_t px = i / 3;
            int x = static_cast<int>(px % c.w), y = static_cast<int>(px / c.w);
            s = s * 1103515245u + 12345u;
            rgb[i] = c.pattern == 0   ? 200
                     : c.pattern == 1 ? static_cast<uint8_t>(s >> 16)  // noise: few matches
                     : c.pattern == 2
                         ? static_cast<uint8_t>((x / 8 + y / 8) % 2 * 255)  // flat blocks
                         : static_cast<uint8_t>(x * 3 + y + (i % 3) * 40);  // gradients
        }
        std::string error;
        std::vector<uint8_t> png = PngWriter::encode(c.w, c.h, rgb.data(), error);
        int w = 0, h = 0;
        EXPECT_EQ(decode(png, w, h), rgb) << c.w << "x" << c.h << " pattern " << c.pattern;
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        if (c.pattern == 2) {
            EXPECT_LT(png.size(), rgb.size() / 20);  // flat art compresses
        }
    }
}

TEST(PngWriter, WritesTheFileAndReportsWhatItCannotWrite) {
    uint8_t px[3] = {1, 2, 3};
    std::string error;
    const auto file = std::filesystem::temp_directory_path() / "ragduel_png_writer_test.png";
    ASSERT_TRUE(PngWriter::write(file.string(), 1, 1, px, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    int w = 0, h = 0;
    EXPECT_EQ(decode(bytes, w, h), std::vector<uint8_t>(px, px + 3));
    std::filesystem::remove(file);

    struct Bad {
        const char* path;
        int w, h;
    };
    for (Bad b : {Bad{"/nonexistent-dir/shot.png", 1, 1}, Bad{"/tmp/empty.png", 0, 5}}) {
        error.clear();
        EXPECT_FALSE(PngWriter::write(b.path, b.w, b.h, px, error)) << b.path;
        EXPECT_NE(error.find(b.path), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/empty.png"));
}

}  // namespace

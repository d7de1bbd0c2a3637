// Writes the placeholder pictures of the local game service's bots:
// data/content/botPictures/<name>_<suffix>.jpg for every name and suffix the
// service gives its bots (10 to 99), a head and shoulders in one colour per
// name on a soft background, the style of the in-room art.
//
// Build and run from the repository root:
//   g++ -O2 -o /tmp/make-bot-pictures scripts/make-bot-pictures.cpp -ljpeg && /tmp/make-bot-pictures
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Keep in step with the bot names of standins/gameservice (BingoRoomBots.cpp).
const char* const kNames[] = {"Maria", "John", "Lucy",   "Peter", "Anna", "Carlos", "Sofia", "Mike", "Emma", "Liam",
                              "Olivia", "Noah", "Ava", "Lena", "Tom", "Rosa", "Ivan", "Nina", "Omar", "Zoe"};
constexpr int kSide = 57; // the largest row picture

struct Rgb {
    unsigned char r, g, b;
};

Rgb hueColour(double h) {
    auto channel = [&](double offset) {
        double v = std::fabs(std::fmod(h * 6 + offset, 6.0) - 3) - 1;
        v = v < 0 ? 0 : v > 1 ? 1 : v;
        return static_cast<unsigned char>(70 + v * 170);
    };
    return {channel(0), channel(4), channel(2)};
}

std::vector<unsigned char> drawFace(int nameIndex, int suffix) {
    const Rgb body = hueColour(nameIndex / 20.0);
    const Rgb back = {static_cast<unsigned char>(215 + suffix % 5 * 6), 228, 245};
    std::vector<unsigned char> px(kSide * kSide * 3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double cx = x - kSide / 2.0, head = y - kSide * 0.38, shoulders = y - kSide * 1.05;
            const bool inHead = cx * cx + head * head < (kSide * 0.2) * (kSide * 0.2);
            const bool inBody = cx * cx / 1.3 + shoulders * shoulders < (kSide * 0.48) * (kSide * 0.48);
            const Rgb c = inHead || inBody ? body : back;
            unsigned char* p = &px[static_cast<std::size_t>((y * kSide + x) * 3)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return px;
}

bool writeJpeg(const std::string& path, const std::vector<unsigned char>& px) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = kSide;
    cinfo.image_height = kSide;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(&px[cinfo.next_scanline * kSide * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

} // namespace

int main() {
    int written = 0;
    for (int n = 0; n < 20; ++n)
        for (int suffix = 10; suffix <= 99; ++suffix) {
            const std::string path =
                "data/content/botPictures/" + std::string(kNames[n]) + "_" + std::to_string(suffix) + ".jpg";
            if (!writeJpeg(path, drawFace(n, suffix))) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
            ++written;
        }
    std::printf("%d pictures\n", written);
    return 0;
}

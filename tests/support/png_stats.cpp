// Reads PNG screenshots for the window tests: how many colours one has, how much two differ.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }
};

bool read(const char* path, Picture& picture) {
    int channels = 0;
    picture.pixels = stbi_load(path, &picture.width, &picture.height, &channels, 3);
    if (!picture.pixels)
        std::fprintf(stderr, "png_stats: cannot read %s: %s\n", path, stbi_failure_reason());
    return picture.pixels != nullptr;
}

} // namespace

// png_stats A.png          prints "colours N"
// png_stats A.png B.png    prints "differing P" (percent of pixels that differ)
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: png_stats A.png [B.png]\n");
        return 2;
    }
    Picture a;
    if (!read(argv[1], a))
        return 2;
    const long count = long(a.width) * a.height;
    if (argc == 2) {
        std::set<long> colours;
        for (long i = 0; i < count; ++i) {
            const unsigned char* p = a.pixels + i * 3;
            colours.insert((long(p[0]) << 16) | (long(p[1]) << 8) | p[2]);
        }
        std::printf("colours %zu\n", colours.size());
        return 0;
    }
    Picture b;
    if (!read(argv[2], b))
        return 2;
    if (a.width != b.width || a.height != b.height) {
        std::printf("differing 100\n");
        return 0;
    }
    long differing = 0;
    for (long i = 0; i < count * 3; i += 3)
        if (std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                std::abs(a.pixels[i + 2] - b.pixels[i + 2]) >
            24)
            ++differing;
    std::printf("differing %ld\n", differing * 100 / count);
    return 0;
}

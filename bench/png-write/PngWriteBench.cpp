// The picture writer alone on a real picture: writePng (a temporary file in the target folder,
// written, flushed to disk and renamed over the target) against libpng's defaults writing the same
// rows in place with fopen. Prints the median and fastest wall time of each and the file sizes.
//   orvalis-png-write-bench PICTURE.png FOLDER [ROUNDS]
#include "texture/DataBuffer.h"
#include "texture/PngLoader.h"
#include "texture/PngWriter.h"
#include "texture/Texture.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// libpng with every default (adaptive filters, zlib level 6), written in place.
bool writeWithDefaults(const std::string& path, int width, int height, const uint8_t* rows) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

long sizeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

template <typename Write>
std::vector<double> timed(int rounds, Write write) {
    std::vector<double> milliseconds;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        if (!write()) return {};
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    return milliseconds;
}

void report(const char* name, const std::vector<double>& milliseconds, long bytes) {
    std::printf("%-34s median %7.1f ms  fastest %7.1f ms  %9ld bytes\n", name, milliseconds[milliseconds.size() / 2],
                milliseconds.front(), bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PICTURE.png FOLDER [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    DataBuffer buffer(argv[1]);
    std::unique_ptr<Texture> picture(PngLoader().load(buffer));
    if (!picture || picture->components != 3) {
        std::fprintf(stderr, "%s: not an RGB PNG\n", argv[1]);
        return 1;
    }
    // The loader keeps rows bottom first; the writers take them top first.
    const int width = picture->width, height = picture->height;
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> rows(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(rows.data() + row * static_cast<size_t>(y),
                    picture->pixels + row * static_cast<size_t>(height - 1 - y), row);

    const std::string ours = std::string(argv[2]) + "/png-write-bench-ours.png";
    const std::string peer = std::string(argv[2]) + "/png-write-bench-defaults.png";
    std::vector<double> oursTimes, peerTimes;
    // Alternating, so that the machine's other load falls on both alike.
    for (int i = 0; i < rounds; ++i) {
        const auto one = timed(1, [&] { return writePng(ours.c_str(), width, height, 3, rows.data()); });
        const auto other = timed(1, [&] { return writeWithDefaults(peer, width, height, rows.data()); });
        if (one.empty() || other.empty()) {
            std::fprintf(stderr, "cannot write into %s\n", argv[2]);
            return 1;
        }
        oursTimes.push_back(one.front());
        peerTimes.push_back(other.front());
    }
    std::sort(oursTimes.begin(), oursTimes.end());
    std::sort(peerTimes.begin(), peerTimes.end());
    std::printf("%d x %d, %d rounds\n", width, height, rounds);
    report("writePng (temporary file, rename)", oursTimes, sizeOf(ours));
    report("libpng defaults, in place", peerTimes, sizeOf(peer));
    std::printf("size: %+.1f %% against libpng's defaults\n", 100.0 * (sizeOf(ours) - sizeOf(peer)) / sizeOf(peer));
    std::remove(ours.c_str());
    std::remove(peer.c_str());
    return 0;
}

// Decodes one 4096 x 4096 quality-90 JPEG and one 4096 x 4096 RGBA PNG, both made at start-up, through
// the loaders and directly through libjpeg-turbo and libpng, and prints how much slower the loaders
// are (medians of the repetitions, same run).
#include "bench/texture-decode/DirectDecoders.h"
#include "bench/texture-decode/SyntheticImages.h"
#include "texture/DataBuffer.h"
#include "texture/JpegLoader.h"
#include "texture/PngLoader.h"
#include "texture/Texture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// At four bytes per pixel the decoded picture takes 4096 * 4096 * 4 = 67108864 bytes.
constexpr int kSide = 4096;

struct Files {
    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> png;
};

// The files are built on the first call and shared by all benchmarks afterwards. main makes that
// call before running them, so encoding stays out of the measured times.
const Files& files() {
    static const Files made = [] {
        std::vector<uint8_t> picture = makeSyntheticPicture(kSide, kSide);
        return Files{encodeJpeg(picture, kSide, kSide, 90), encodePng(picture, kSide, kSide)};
    }();
    return made;
}

void decodeThroughLoader(benchmark::State& state, TextureLoader& loader, const char* name,
                         const std::vector<uint8_t>& file) {
    // The buffer is set up once, outside the timed loop, so only the work per decode is measured.
    DataBuffer buffer(name, file.data(), static_cast<int32_t>(file.size()));
    for (auto _ : state) {
        Texture* image = loader.load(buffer);
        if (!image) {
            state.SkipWithError("the loader refused the file");
            return;
        }
        benchmark::DoNotOptimize(image->pixels);
        // Freeing the texture counts towards the loader's time, just as the direct decoders free
        // their pixels inside the timed call.
        delete image;
    }
}

void jpegLoader(benchmark::State& state) {
    JpegLoader loader;
    decodeThroughLoader(state, loader, "bench.jpg", files().jpeg);
}

void jpegDirect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(decodeJpegDirectly(files().jpeg.data(), files().jpeg.size()));
}

void pngLoader(benchmark::State& state) {
    PngLoader loader;
    decodeThroughLoader(state, loader, "bench.png", files().png);
}

void pngDirect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(decodePngDirectly(files().png.data(), files().png.size()));
}

// The console output (plain, so it reads well in logs), plus the median real time of each benchmark kept for the ratios.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    MedianKeeper() : ConsoleReporter(OO_None) {}

    // Picks the medians out of the runs before passing them on for printing. The key is the bare
    // function name, such as "jpegLoader", without the suffixes that the console adds for
    // repetitions.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints nothing when either median is missing, for instance after a filter left that
    // benchmark out, or when the divisor is not positive. Medians of 66 ms and 60 ms print a ratio
    // of 1.100x.
    void printRatio(const char* label, const std::string& ours, const std::string& direct) const {
        auto a = medians.find(ours);
        auto b = medians.find(direct);
        if (a == medians.end() || b == medians.end() || b->second <= 0) return;
        std::printf("%s: loader %.1f ms, direct %.1f ms, ratio %.3fx\n", label, a->second, b->second,
                    a->second / b->second);
    }

private:
    std::map<std::string, double> medians;
};

}  // namespace

// The medians exist only because of the repetitions. The shared millisecond unit matters too: the
// adjusted times are stored in the benchmark's own unit, and printRatio labels them as ms.
BENCHMARK(jpegLoader)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(jpegDirect)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(pngLoader)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(pngDirect)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("JPEG %zu bytes, PNG %zu bytes, %d x %d\n", files().jpeg.size(), files().png.size(), kSide, kSide);
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These names must match the registered functions, and the ratios can be printed only after
    // the run has filled the medians.
    reporter.printRatio("JPEG", "jpegLoader", "jpegDirect");
    reporter.printRatio("PNG", "pngLoader", "pngDirect");
    benchmark::Shutdown();
    return 0;
}

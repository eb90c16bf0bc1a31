// loadObj (mapped file, counting and reading passes, meshes with their edge tables: the whole
// result) against tinyobjloader on the same files in one run, rounds interleaved and the order
// alternated: a 2-million-triangle height field, a 100 k one, 2 000 groups with usemtl and an
// .mtl, and a grid of quads as exporters write it (normals, texture numbers apart from positions). Prints each
// file's ratio as min / median / max over the rounds and the peak memory of one load beside the result's bytes; for
// the grid of quads also the reading of a model the user names (its normals too) against the scene's. Then the 2 M
// field as binary STL, loadStl (corners joined) against loadObj on the OBJ file. Then Google Benchmark runs of the
// number readers and the edge table.
#include "bench/model-load/ExportedQuads.h"
#include "bench/model-load/HeightField.h"
#include "bench/model-load/HeightFieldStl.h"
#include "bench/model-load/MaterialGroups.h"
#include "bench/model-load/PeakMemory.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/NumberScan.h"
#include "model/ObjReader.h"
#include "model/StlReader.h"
#include "texture/MappedDataBuffer.h"

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLargeSide = 1000;  // 2 × 1000² = 2 000 000 triangles
constexpr int kSmallSide = 224;   // 2 × 224² = 100 352 triangles
constexpr int kEdgeSide = 316;    // 2 × 316² = 199 712 triangles
constexpr int kGroups = 2000;
constexpr int kExportedSide = 500;  // 250 000 quads

struct Sample {
    std::string label;
    std::string path;
};

struct Result {
    long long faces = 0;
    long long bytes = 0;  // vertices, faces and the edges in use
};

Result loadWithLoadObj(const std::string& path, Model* (*read)(DataBuffer&) = loadObj) {
    MappedDataBuffer buffer(path.c_str());
    std::unique_ptr<Model> model(read(buffer));
    Result result;
    if (!model) return result;
    for (const ModelLink* link : model->children) {
        const Mesh& mesh = *link->child->mesh;
        result.faces += mesh.faceCount;
        result.bytes += static_cast<long long>(mesh.vertexCount) * sizeof(MeshVertex) +
                        static_cast<long long>(mesh.faceCount) * sizeof(MeshFace) +
                        static_cast<long long>(mesh.edgeCount) * sizeof(MeshEdge);
    }
    return result;
}

long long loadWithTinyObjLoader(const std::string& path) {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str(), folder.c_str(), true)) return -1;
    long long faces = 0;
    for (const tinyobj::shape_t& shape : shapes) faces += static_cast<long long>(shape.mesh.num_face_vertices.size());
    return faces;
}

template <typename Work>
double millisecondsOf(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void compare(const Sample& sample, int rounds) {
    std::vector<double> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
        double a = 0, b = 0;
        auto runOurs = [&] { a = millisecondsOf([&] { benchmark::DoNotOptimize(loadWithLoadObj(sample.path)); }); };
        auto runTheirs = [&] { b = millisecondsOf([&] { benchmark::DoNotOptimize(loadWithTinyObjLoader(sample.path)); }); };
        if (round % 2 == 0) {
            runOurs();
            runTheirs();
        } else {
            runTheirs();
            runOurs();
        }
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
    }
    Result result;
    PeakMemory ourPeak = peakMemoryOf([&] { result = loadWithLoadObj(sample.path); });
    long long theirFaces = 0;
    PeakMemory theirPeak = peakMemoryOf([&] { theirFaces = loadWithTinyObjLoader(sample.path); });
    const double mib = 1024.0 * 1024.0;
    std::printf("%s (%.1f MiB, %lld triangles; tinyobjloader %lld)\n", sample.label.c_str(),
                std::filesystem::file_size(sample.path) / mib, result.faces, theirFaces);
    std::printf("  loadObj / tinyobjloader over %d rounds: min %.3f / median %.3f / max %.3f"
                "  (medians %.1f ms / %.1f ms)\n",
                rounds, *std::min_element(ratios.begin(), ratios.end()), median(ratios),
                *std::max_element(ratios.begin(), ratios.end()), median(ours), median(theirs));
    std::printf("  loadObj peak: resident %.1f MiB, anonymous %.1f MiB; result %.1f MiB"
                " (anonymous goal 1.1 x result + 16 MiB = %.1f MiB)\n",
                ourPeak.resident / mib, ourPeak.anonymous / mib, result.bytes / mib, 1.1 * result.bytes / mib + 16);
    std::printf("  tinyobjloader peak: resident %.1f MiB, anonymous %.1f MiB\n", theirPeak.resident / mib,
                theirPeak.anonymous / mib);
}

// A model the user names is read with its normals and vertex colours too: that reading against the
// scene's, rounds interleaved and the order alternated.
void compareReadings(const Sample& sample, int rounds) {
    std::vector<double> authored, designed, ratios;
    Result result;
    for (int round = 0; round < rounds; ++round) {
        double a = 0, b = 0;
        auto runAuthored = [&] {
            a = millisecondsOf([&] { result = loadWithLoadObj(sample.path, loadObjAsAuthored); });
        };
        auto runDesigned = [&] { b = millisecondsOf([&] { benchmark::DoNotOptimize(loadWithLoadObj(sample.path)); }); };
        if (round % 2 == 0) {
            runAuthored();
            runDesigned();
        } else {
            runDesigned();
            runAuthored();
        }
        authored.push_back(a);
        designed.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf(
        "  loadObjAsAuthored / loadObj over %d rounds: min %.3f / median %.3f / max %.3f"
        "  (medians %.1f ms / %.1f ms; result %.1f MiB)\n",
        rounds, *std::min_element(ratios.begin(), ratios.end()), median(ratios),
        *std::max_element(ratios.begin(), ratios.end()), median(authored), median(designed),
        result.bytes / (1024.0 * 1024.0));
}

long long facesRead(Model* (*read)(DataBuffer&), const std::string& path) {
    MappedDataBuffer buffer(path.c_str());
    std::unique_ptr<Model> model(read(buffer));
    long long faces = 0;
    if (model)
        for (const ModelLink* link : model->children) faces += link->child->mesh->faceCount;
    return faces;
}

// Another reader of ours on a file of the same triangles as an OBJ file, against loadObj on that.
void compareWithObj(const char* label, Model* (*read)(DataBuffer&), const std::string& path,
                    const std::string& objPath, int rounds) {
    std::vector<double> ours, obj, ratios;
    long long faces = 0, objFaces = 0;
    for (int round = 0; round < rounds; ++round) {
        double a = 0, b = 0;
        auto runOurs = [&] { a = millisecondsOf([&] { faces = facesRead(read, path); }); };
        auto runObj = [&] { b = millisecondsOf([&] { objFaces = facesRead(loadObj, objPath); }); };
        if (round % 2 == 0) {
            runOurs();
            runObj();
        } else {
            runObj();
            runOurs();
        }
        ours.push_back(a);
        obj.push_back(b);
        ratios.push_back(a / b);
    }
    const double mib = 1024.0 * 1024.0;
    std::printf("%s (%.1f MiB, %lld triangles; OBJ %.1f MiB, %lld triangles)\n", label,
                std::filesystem::file_size(path) / mib, faces, std::filesystem::file_size(objPath) / mib, objFaces);
    std::printf("  / loadObj over %d rounds: min %.3f / median %.3f / max %.3f  (medians %.1f ms / %.1f ms)\n", rounds,
                *std::min_element(ratios.begin(), ratios.end()), median(ratios),
                *std::max_element(ratios.begin(), ratios.end()), median(ours), median(obj));
}

// 999 999 numbers as OBJ exporters write them, three to a line as in "v" lines.
const std::string& numberText() {
    static const std::string text = [] {
        std::string joined;
        char item[32];
        for (long long i = 0; i < 999999; ++i) {
            std::snprintf(item, sizeof item, i % 3 == 2 ? "%.6f\n" : "%.6f ", (i * 7919 % 200003) * 0.0137 - 1000.0);
            joined += item;
        }
        return joined;
    }();
    return text;
}

// Each line's three numbers through readLine(line, xyz), as the reader reads "v" lines.
template <typename ReadLine>
void readNumbers(benchmark::State& state, ReadLine readLine) {
    const std::string& text = numberText();
    for (auto _ : state) {
        const char* p = text.data();
        const char* end = p + text.size();
        float sum = 0;
        while (p < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            float xyz[3] = {0, 0, 0};
            readLine(p, lineEnd, xyz);
            sum += xyz[0] + xyz[1] + xyz[2];
            p = lineEnd + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The three numbers of a line with a converter that reads one number and says where it stopped.
template <typename Convert>
void eachNumber(const char* p, const char* end, float* xyz, Convert convert) {
    for (int i = 0; i < 3 && p < end; ++i) {
        while (p < end && *p == ' ') ++p;
        p = convert(p, end, xyz[i]);
    }
}

void numbersScanFloats(benchmark::State& state) {
    readNumbers(state, [](const char* p, const char* end, float* xyz) {
        scanFloats(std::string_view(p, static_cast<size_t>(end - p)), xyz, 3);
    });
}

void numbersFastFloat(benchmark::State& state) {
    readNumbers(state, [](const char* p, const char* end, float* xyz) {
        eachNumber(p, end, xyz, [](const char* q, const char* e, float& v) { return fast_float::from_chars(q, e, v).ptr; });
    });
}

void numbersFromChars(benchmark::State& state) {
    readNumbers(state, [](const char* p, const char* end, float* xyz) {
        eachNumber(p, end, xyz, [](const char* q, const char* e, float& v) { return std::from_chars(q, e, v).ptr; });
    });
}

void numbersStrtof(benchmark::State& state) {
    readNumbers(state, [](const char* p, const char* end, float* xyz) {
        eachNumber(p, end, xyz, [](const char* q, const char*, float& v) {
            char* stop = nullptr;
            v = std::strtof(q, &stop);
            return static_cast<const char*>(stop);
        });
    });
}

void edgeTable(benchmark::State& state) {
    int side = static_cast<int>(state.range(0));
    std::vector<MeshFace> faces = heightFieldFaces(side);
    std::vector<MeshVertex> vertices(static_cast<size_t>(side + 1) * (side + 1), MeshVertex{});
    Mesh mesh("field", static_cast<int32_t>(vertices.size()), vertices.data(), faces.data(),
              static_cast<int32_t>(faces.size()), true);
    for (auto _ : state) {
        mesh.buildEdgeTable();
        benchmark::DoNotOptimize(mesh.edgeCount);
    }
    state.counters["faces"] = static_cast<double>(faces.size());
}

}  // namespace

BENCHMARK(numbersScanFloats)->Unit(benchmark::kMillisecond);
BENCHMARK(numbersFastFloat)->Unit(benchmark::kMillisecond);
BENCHMARK(numbersFromChars)->Unit(benchmark::kMillisecond);
BENCHMARK(numbersStrtof)->Unit(benchmark::kMillisecond);
BENCHMARK(edgeTable)
    ->Arg(kEdgeSide)
    ->Arg(kLargeSide)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    int rounds = 7;
    // --rounds=N before Google Benchmark's own options; 0 runs only Google Benchmark's part.
    if (argc > 1 && std::strncmp(argv[1], "--rounds=", 9) == 0) {
        rounds = std::max(0, std::atoi(argv[1] + 9));
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const Sample samples[] = {
        {"2 M-triangle height field", heightFieldObj(MODEL_BENCH_DATA_DIR, kLargeSide)},
        {"100 k-triangle height field", heightFieldObj(MODEL_BENCH_DATA_DIR, kSmallSide)},
        {"2 000 groups with usemtl and an .mtl", materialGroupsObj(MODEL_BENCH_DATA_DIR, kGroups)},
        {"250 000 exported quads with normals", exportedQuadsObj(MODEL_BENCH_DATA_DIR, kExportedSide)},
    };
    for (const Sample& sample : samples) {
        if (sample.path.empty()) {
            std::fprintf(stderr, "cannot write the benchmark files under %s\n", MODEL_BENCH_DATA_DIR);
            return 1;
        }
    }
    const std::string fieldStl = heightFieldStl(MODEL_BENCH_DATA_DIR, kLargeSide);
    if (fieldStl.empty()) {
        std::fprintf(stderr, "cannot write the benchmark files under %s\n", MODEL_BENCH_DATA_DIR);
        return 1;
    }
    if (rounds > 0) {
        for (const Sample& sample : samples) compare(sample, rounds);
        compareReadings(samples[3], rounds);
        compareWithObj("2 M-triangle height field as binary STL, loadStl", loadStl, fieldStl, samples[0].path, rounds);
    }
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

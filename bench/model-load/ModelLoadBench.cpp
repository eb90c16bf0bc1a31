// loadObj (mesh construction and edge table included) and tinyobjloader on the same generated
// 2-million-triangle height field, in one run; the edge table alone at 200 k and 2 M faces. Prints the
// ratios of the medians and the peak memory of each load.
#include "bench/model-load/HeightField.h"
#include "bench/model-load/PeakMemory.h"
#include "model/Mesh.h"
#include "model/ModelLink.h"
#include "model/ObjReader.h"
#include "texture/DataBuffer.h"

#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLargeSide = 1000;  // 2 × 1000² = 2 000 000 triangles
constexpr int kSmallSide = 316;   // 2 × 316² = 199 712 triangles

const std::string& fieldFile() {
    static const std::string path = heightFieldObj(MODEL_BENCH_DATA_DIR, kLargeSide);
    return path;
}

long long loadWithLoadObj() {
    DataBuffer buffer(fieldFile().c_str());
    std::unique_ptr<Model> model(loadObj(buffer));
    long long faces = 0;
    for (const ModelLink* link : model->children) faces += link->child->mesh->faceCount;
    return faces;
}

long long loadWithTinyObjLoader() {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, fieldFile().c_str(), nullptr, true)) return -1;
    long long faces = 0;
    for (const tinyobj::shape_t& shape : shapes) faces += static_cast<long long>(shape.mesh.num_face_vertices.size());
    return faces;
}

void loadObjField(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadWithLoadObj());
}

void tinyObjLoaderField(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadWithTinyObjLoader());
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

std::string nameOf(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& args = run.run_name.args;
    return run.run_name.function_name + (args.empty() ? "" : "/" + args);
}

class MedianKeeper : public benchmark::ConsoleReporter {
public:
    MedianKeeper() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[nameOf(run)] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatio(const char* label, const std::string& a, const std::string& b) const {
        auto first = medians.find(a);
        auto second = medians.find(b);
        if (first == medians.end() || second == medians.end() || second->second <= 0) return;
        std::printf("%s: %.1f ms / %.1f ms = %.3f\n", label, first->second, second->second,
                    first->second / second->second);
    }

private:
    std::map<std::string, double> medians;
};

}  // namespace

BENCHMARK(loadObjField)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(tinyObjLoaderField)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(edgeTable)
    ->Arg(kSmallSide)
    ->Arg(kLargeSide)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (fieldFile().empty()) {
        std::fprintf(stderr, "cannot write the height field under %s\n", MODEL_BENCH_DATA_DIR);
        return 1;
    }
    std::printf("height field: %s, %.1f MiB\n", fieldFile().c_str(),
                std::filesystem::file_size(fieldFile()) / (1024.0 * 1024.0));
    long long ourFaces = 0, theirFaces = 0;
    long long ourPeak = peakMemoryOf([&] { ourFaces = loadWithLoadObj(); });
    long long theirPeak = peakMemoryOf([&] { theirFaces = loadWithTinyObjLoader(); });
    std::printf("triangles: loadObj %lld, tinyobjloader %lld\n", ourFaces, theirFaces);
    std::printf("peak memory of the load: loadObj %.1f MiB, tinyobjloader %.1f MiB\n", ourPeak / 1048576.0,
                theirPeak / 1048576.0);
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("loadObj / tinyobjloader", "loadObjField", "tinyObjLoaderField");
    reporter.printRatio("edge table 2 M / 200 k", "edgeTable/1000", "edgeTable/316");
    benchmark::Shutdown();
    return 0;
}

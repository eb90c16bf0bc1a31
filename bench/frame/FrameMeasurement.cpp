/*
 * Times the viewer's scene frame by frame: it writes the settings into a scratch tree, opens a
 * GLUT window, assembles the scene and draws frames back to back. GLUT's reshape callback leaves
 * the window size in file-level variables, which the full-screen wait polls and the pixel hash
 * uses. Warm-up and measured frames both go through drawFrame, so they do the same work. The
 * engine has to be deleted before the log is read, and the log has to be read before the function
 * returns, because the scratch tree is removed then.
 */
#include "bench/frame/FrameMeasurement.h"

#include "app/OwnModel.h"
#include "app/SceneAssembly.h"
#include "app/txApplication.h"
#include "app/txIniFile.h"
#include "bench/frame/ProfilerControl.h"
#include "bench/frame/ScratchTree.h"
#include "engine/PassMode.h"
#include "engine/txEngine.h"
#include "engine/txWorld.h"
#include "objects/txObj_OwnModel.h"

#include <GL/freeglut.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace framebench {
namespace {

constexpr int kWarmUpFrames = 10;  // the driver compiles its shader variants in the first frames
constexpr int kMinimumFrames = 10;

// Set only while the engine is initialised and alive; a reshape outside that span records the size
// and touches no engine.
txEngine* reshapedEngine = nullptr;
int reshapedWidth = 0;
int reshapedHeight = 0;

void reshape(int width, int height) {
    reshapedWidth = width;
    reshapedHeight = height;
    if (reshapedEngine) reshapedEngine->Reshape(width, height);
}

// freeglut needs a display callback for its window; it is empty because drawFrame does the
// drawing.
void display() {}

double cpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes a copy because nth_element reorders it. An even count gives the upper middle value: 1, 2,
// 3, 4 yields 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The push and pop keep changes Render makes to the current matrix from adding up over frames,
// provided it leaves the same matrix mode current.
void render(txEngine& engine) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    engine.Render();
    glPopMatrix();
}

// The display step of the window without its pacing: the world advances one tick per frame.
void drawFrame(txEngine& engine) {
    engine.world->time += 1;
    render(engine);
    glutSwapBuffers();
    // Waits until the GL has completed the frame, so the wall time covers the drawing and not just
    // the queueing of commands.
    glFinish();
    glutMainLoopEvent();
}

// FNV-1a over the back buffer's RGB bytes after drawing the current tick once more.
uint32_t pixelHash(txEngine& engine, int width, int height) {
    // Drawn again because the back buffer's contents are undefined after a swap; the tick is not
    // advanced.
    render(engine);
    std::vector<unsigned char> rgb(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 3);
    // The default alignment of 4 would pad rows: at width 641 a row has 1923 bytes but would take
    // 1924, overrunning the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    uint32_t hash = 2166136261u;
    for (unsigned char byte : rgb) hash = (hash ^ byte) * 16777619u;
    return hash;
}

int countGlErrors(const std::string& logPath) {
    std::ifstream log(logPath);
    std::string line;
    int count = 0;
    while (std::getline(log, line))
        if (line.find(" - glError :: ") != std::string::npos) ++count;
    return count;
}

}  // namespace

FrameFigures measureConfiguration(const Configuration& configuration, double seconds, const std::string& modelPath) {
    FrameFigures figures;
    ScratchTree tree;
    if (!tree.ready() || ::chdir(tree.binFolder().c_str()) != 0) return figures;
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the scene is assembled.
    std::ofstream(tree.binFolder() + "/Main.ini") << configuration.settings;

    int argc = 1;
    char programName[] = "orvalis-frame-bench";
    char* argv[] = {programName, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ACCUM | GLUT_ALPHA | GLUT_DEPTH | GLUT_STENCIL);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(640, 480);
    glutCreateWindow("Orvalis frame bench");
    glutFullScreen();
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);

    // The viewer's order: engine, settings, scene, then Init once the context exists.
    txEngine* engine = new txEngine;
    txIniFile settings;
    txApplication application;
    OwnModel own;
    if (configuration.withModel) {
        ViewerOptions options;
        options.model = modelPath;
        std::string reason;
        if (!loadOwnModel(options, own, reason)) {
            std::fprintf(stderr, "%s\n", reason.c_str());
            delete engine;
            return figures;
        }
    }
    // own is declared at function level, so the pointer passed here stays valid until after the
    // engine is deleted.
    AssembleScene(application, *engine, settings, DisplayBuffers{}, configuration.withModel ? &own : nullptr);
    engine->Init();
    if (configuration.modelDrawnTwice && application.ownModel) application.ownModel->mode = passmode::kDrawBothWays;
    reshapedEngine = engine;

    // Full screen arrives as a reshape once the server has resized the window.
    const int screenWidth = glutGet(GLUT_SCREEN_WIDTH);
    // Waits at most 200 × 10 ms, about two seconds, then goes on with whatever size the last
    // reshape gave.
    for (int tries = 0; tries < 200 && reshapedWidth != screenWidth; ++tries) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    figures.width = reshapedWidth;
    figures.height = reshapedHeight;
    figures.renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    for (int i = 0; i < kWarmUpFrames; ++i) drawFrame(*engine);

    std::vector<double> wall, process, mainThread;
    profilerEnable();
    // Taken after profilerEnable, whose wait for an acknowledgement would otherwise use up
    // measuring time.
    const double end = wallMs() + seconds * 1e3;
    // The minimum count wins over the time limit: with seconds at 0 exactly 10 frames are
    // measured.
    while (static_cast<int>(wall.size()) < kMinimumFrames || wallMs() < end) {
        const double wall0 = wallMs();
        const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double thread0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        drawFrame(*engine);
        wall.push_back(wallMs() - wall0);
        process.push_back(cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0);
        mainThread.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0);
    }
    profilerDisable();
    // Done after the profiler is off, so the extra render and the readback are not sampled, and
    // while the engine still exists.
    figures.pixels = pixelHash(*engine, reshapedWidth, reshapedHeight);

    figures.frames = static_cast<int>(wall.size());
    figures.wallMs = median(wall);
    figures.processCpuMs = median(process);
    figures.mainThreadCpuMs = median(mainThread);
    // Releasing the engine drains pending GL errors into the log, as Escape does in the viewer.
    delete engine;
    reshapedEngine = nullptr;
    figures.glErrors = countGlErrors(tree.logPath());
    figures.ok = true;
    return figures;
}

}  // namespace framebench

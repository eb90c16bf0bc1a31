#include "app/txApplication.h"

#include "app/AntialiasingChoice.h"
#include "app/DataLocation.h"
#include "app/SceneAssembly.h"
#include "app/ViewerStart.h"
#include "engine/txErrorFile.h"
#include "app/txIniFile.h"
#include "engine/txEngine.h"
#include "window/DisplayModeProbe.h"
#include "window/txGraphWindow.h"

#include <cstdlib>

void txApplication::Run() {
    // Before anything opens a file by a relative name: the design's layout, or the installed data.
    const DataLocation location = locateData();

    // The engine comes first: it truncates and heads the log before anything else is written.
    engine = new txEngine(location.logPath.c_str());
    settings = start ? new txIniFile(start->settingsFile()) : new txIniFile;
    if (!settings->opened()) engine->log->Write(0, "! Ini File == NULL !", " ");

    // The scene leaves out what needs a buffer the display cannot give; no window at all ends here.
    const AntialiasingChoice antialiasing = chooseAntialiasing(
        start ? start->options.antialiasing : ViewerOptions::Antialiasing::Settings,
        !settings->ValueEquals("Use Antialiasing", txIniFile::kNone), AntialiasingSamples(*settings));
    DisplayBuffers buffers;
    if (!ProbeDisplay(engine->log, antialiasing.request, buffers)) std::exit(1);

    AssembleScene(*this, *engine, *settings, buffers, start ? start->model : nullptr, antialiasing.linked);

    // Lives until the process ends inside Run, which never returns.
    static txGraphWindow window;
    window.x = 0;
    window.y = 0;
    window.width = 640;
    window.height = 480;
    window.title = "Orvalis";
    window.buffers = buffers;
    window.SetEngine(engine);
    if (start) applyViewerStart(*start, *this, window);
    window.MakeCurrent();
    window.Run();
}

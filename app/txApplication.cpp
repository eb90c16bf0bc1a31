#include "app/txApplication.h"

#include "app/SceneAssembly.h"
#include "app/ViewerStart.h"
#include "engine/txErrorFile.h"
#include "app/txIniFile.h"
#include "engine/txEngine.h"
#include "window/txGraphWindow.h"

void txApplication::Run() {
    // The engine comes first: it truncates and heads the log before anything else is written.
    engine = new txEngine;
    settings = start ? new txIniFile(start->settingsFile()) : new txIniFile;
    if (!settings->opened()) engine->log->Write(0, "! Ini File == NULL !", " ");

    AssembleScene(*this, *engine, *settings, start ? start->model : nullptr);

    // Lives until the process ends inside Run, which never returns.
    static txGraphWindow window;
    window.x = 0;
    window.y = 0;
    window.width = 640;
    window.height = 480;
    window.title = "Orvalis";
    window.SetEngine(engine);
    if (start) applyViewerStart(*start, *engine, window);
    window.MakeCurrent();
    window.Run();
}

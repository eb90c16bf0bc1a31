#include "app/ViewerStart.h"
#include "app/txApplication.h"

// Without arguments the viewer runs as it always has. The command line is read, and its files checked,
// before the log or any window exists. The application is never destroyed: the process ends
// inside Run.
int main(int argc, char** argv) {
    static ViewerStart start;
    const int status = prepareViewerStart(argc, argv, start);
    if (status >= 0) return status;
    txApplication* application = new txApplication;
    application->start = &start;
    application->Run();
}

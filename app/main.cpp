#include "app/txApplication.h"

// Arguments are ignored: the viewer takes no command line. The application is never destroyed:
// the process ends inside Run.
int main(int, char**) {
    txApplication* application = new txApplication;
    application->Run();
}

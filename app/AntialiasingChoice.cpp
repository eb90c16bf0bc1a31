/*
 * Maps the antialiasing option to a window request and a link override, starting from the default
 * choice and changing just what a case needs.
 */
#include "app/AntialiasingChoice.h"

AntialiasingChoice chooseAntialiasing(ViewerOptions::Antialiasing option, bool useAntialiasing, int power) {
    AntialiasingChoice choice;
    switch (option) {
        // linked stays empty here, so the settings still decide.
        case ViewerOptions::Antialiasing::Settings:
            choice.request.multisampleLimit = useAntialiasing ? power : 0;
            break;
        case ViewerOptions::Antialiasing::Accumulation: choice.linked = true; break;
        case ViewerOptions::Antialiasing::Multisample:
            choice.request.accumulation = false;
            choice.request.multisampleLimit = power;
            choice.linked = false;
            break;
        case ViewerOptions::Antialiasing::Off: choice.linked = false; break;
    }
    return choice;
}

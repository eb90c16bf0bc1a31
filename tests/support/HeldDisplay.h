#pragma once

struct _XDisplay;

namespace testsupport {

// The test processes come and go on one X server, which resets whenever the last of them leaves; a
// connection made during the reset fails. This connection to $DISPLAY is tried again for up to two
// seconds and held while it lives: keep it until GLUT has its own, which then cannot land in a reset.
class HeldDisplay {
public:
    HeldDisplay();
    ~HeldDisplay();
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace testsupport

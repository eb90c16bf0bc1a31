#pragma once
#include "engine/txObject.h"

#include <string>
#include <vector>

namespace testsupport {

// A scene object that writes "<name>.Init", "<name>.Draw" and "<name>.Finish" into a shared journal;
// with clearNextOnDraw its Draw ends the forward pass after itself, as a bracketing object may.
class RecordingObject : public txObject {
public:
    RecordingObject(std::string name_, std::vector<std::string>& journal_, bool clearNextOnDraw_ = false)
        : name(std::move(name_)), journal(journal_), clearNextOnDraw(clearNextOnDraw_) {}

    void Init() override { journal.push_back(name + ".Init"); }
    void Draw() override {
        journal.push_back(name + ".Draw");
        if (clearNextOnDraw) next = nullptr;
    }
    void Finish() override { journal.push_back(name + ".Finish"); }

    std::string name;
    std::vector<std::string>& journal;
    bool clearNextOnDraw;
};

}  // namespace testsupport

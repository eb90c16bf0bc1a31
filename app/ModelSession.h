#pragma once
#include "window/ModelSource.h"

struct OwnModel;
class txObj_OwnModel;

// The command line's model while the viewer runs: what the log and the info panel say of it, and
// reading it again into its scene object.
class ModelSession : public ModelSource {
public:
    ModelSession(OwnModel& own, txObj_OwnModel& object) : own_(own), object_(object) {}

    void logLoaded(txErrorFile& log) override;
    bool reload(std::string& reason) override;
    std::vector<std::string> describe() const override;
    std::vector<std::string> watchedFiles() const override;

private:
    OwnModel& own_;
    txObj_OwnModel& object_;
};

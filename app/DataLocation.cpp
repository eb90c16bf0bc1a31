/*
 * Finds the folder to work from in three steps. readFacts asks the system what exists,
 * chooseDataLocation picks a layout from those facts without touching the disk, and locateData
 * carries the choice out by changing the working directory. Keeping the facts apart lets the
 * choice be run on made-up ones, and lets missingDataMessage name the same folders that were
 * looked at.
 */
#include "app/DataLocation.h"

#include "engine/txErrorFile.h"
#include "platform/ExecutablePath.h"
#include "platform/FileSystem.h"
#include "platform/StateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

bool isFolder(const std::string& path) {
    struct stat status;
    return platform::statFile(path.c_str(), &status) && S_ISDIR(status.st_mode);
}

// Whatever exists and is not a folder counts, which is wider than a regular file.
bool isFile(const std::string& path) {
    struct stat status;
    return platform::statFile(path.c_str(), &status) && !S_ISDIR(status.st_mode);
}

// The data folder as the install rules lay it out, relative to the installed program's folder.
std::string installedDataOf(const std::string& programFolder) {
    // An empty program folder would turn the relative data path into one that depends on the
    // working directory.
    if (programFolder.empty()) return {};
    return (std::filesystem::path(programFolder) / ORVALIS_DATA_FROM_BIN).lexically_normal().string();
}

DataFacts readFacts() {
    DataFacts facts;
    // With an error code current_path reports failure as an empty path instead of throwing; "."
    // then stands in the message.
    std::error_code failed;
    facts.workingDirectory = std::filesystem::current_path(failed).string();
    if (facts.workingDirectory.empty()) facts.workingDirectory = ".";
    facts.hasSettings = isFile("Main.ini");
    facts.hasResources = isFolder("../Resources");
    const std::string programFolder = platform::executableFolder();
    if (!programFolder.empty()) {
        // A program in /src/build gives the tree /src.
        facts.programTree = std::filesystem::path(programFolder).parent_path().lexically_normal().string();
        facts.hasProgramTree =
            isFile(facts.programTree + "/bin/Main.ini") && isFolder(facts.programTree + "/Resources");
    }
    facts.installedData = installedDataOf(programFolder);
    // The empty test comes first, otherwise the checks would look at /bin and /Resources in the
    // root.
    facts.hasInstalledData = !facts.installedData.empty() && isFolder(facts.installedData + "/bin") &&
                             isFolder(facts.installedData + "/Resources");
    facts.stateFolder = platform::stateFolder("orvalis");
    return facts;
}

}  // namespace

DataLocation chooseDataLocation(const DataFacts& facts) {
    DataLocation location;
    // One of the two is enough to stay in the working directory, so a partly filled layout there
    // still wins over the other places.
    if (facts.hasSettings || facts.hasResources) return location;
    if (facts.hasProgramTree) {
        location.kind = DataLocation::Kind::ProgramTree;
        location.workingDirectory = (std::filesystem::path(facts.programTree) / "bin").string();
        return location;
    }
    if (!facts.hasInstalledData) {
        location.kind = DataLocation::Kind::Missing;
        return location;
    }
    location.kind = DataLocation::Kind::Installed;
    location.workingDirectory = facts.installedData + "/bin";
    // Without a home folder the log has nowhere to go, and a path the log would cut names another
    // file: the log stays disabled then.
    const std::string logPath = facts.stateFolder + "/Main.log";
    const bool usable = !facts.stateFolder.empty() && logPath.size() <= txErrorFile::kMaxPathLength;
    location.logPath = usable ? logPath : std::string();
    return location;
}

std::string missingDataMessage(const DataFacts& facts) {
    std::string line = "orvalis: neither Main.ini nor ../Resources/ found in " + facts.workingDirectory;
    if (!facts.programTree.empty()) line += ", nor bin/Main.ini with Resources/ in " + facts.programTree;
    if (!facts.installedData.empty()) line += ", and no installed data in " + facts.installedData;
    return line +
           "; start the viewer from the bin/ folder of its source tree (cd bin && ../build/orvalis) "
           "or with ./run.sh";
}

DataLocation locateData() {
    const DataFacts facts = readFacts();
    DataLocation location = chooseDataLocation(facts);
    if (location.kind == DataLocation::Kind::ProgramTree || location.kind == DataLocation::Kind::Installed) {
        if (::chdir(location.workingDirectory.c_str()) != 0) {
            // Starting from a fresh location drops the folder and log path of the choice that
            // could not be entered. The Missing kind then leads to the message below.
            location = DataLocation();
            location.kind = DataLocation::Kind::Missing;
        } else if (location.kind == DataLocation::Kind::Installed && !facts.stateFolder.empty()) {
            platform::createFolders(facts.stateFolder);
        }
    }
    if (location.kind == DataLocation::Kind::Missing) std::fprintf(stderr, "%s\n", missingDataMessage(facts).c_str());
    return location;
}

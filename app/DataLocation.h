#pragma once
#include <string>

// Where the viewer reads its scene and writes its log, looked for in this order. The design's layout:
// Main.ini in the working directory, the scene in ../Resources/, the log in ../Log/. Then a tree of
// that layout around the program's own folder (bin/Main.ini and Resources/ beside it: a build
// folder inside the source tree), worked in as the design's. Then the installed data, which keeps
// the same layout (bin/Main.ini, Resources/) in the data folder beside the program's bin/ folder
// and writes its log to the user's state folder.
struct DataLocation {
    enum class Kind {
        Design,       // the working directory is laid out as the design expects
        ProgramTree,  // not there, but around the program's folder: work from that tree's bin/ folder
        Installed,    // neither, but the installed data is: work from its bin/ folder
        Missing,      // neither: the design's behaviour, with a line on standard error first
    };
    Kind kind = Kind::Design;
    std::string workingDirectory;  // ProgramTree, Installed: the bin/ folder to work from
    std::string logPath = "../Log/Main.log";
};

// What the choice is made from.
struct DataFacts {
    std::string workingDirectory;   // where the viewer was started, for the message
    bool hasSettings = false;       // Main.ini in the working directory
    bool hasResources = false;      // ../Resources is a folder
    std::string programTree;        // the folder above the program's own
    bool hasProgramTree = false;    // it holds bin/Main.ini and Resources/
    std::string installedData;      // the data folder looked for beside the program's bin/ folder
    bool hasInstalledData = false;  // it holds bin/ and Resources/
    std::string stateFolder;        // the user's state folder for the viewer; empty when unknown
};

DataLocation chooseDataLocation(const DataFacts& facts);

// The one line printed when nothing is found: what was looked for, where, and how to start the viewer.
std::string missingDataMessage(const DataFacts& facts);

// Reads the facts from the system and chooses. ProgramTree, Installed: changes the working directory;
// Installed: creates the state folder (call it before anything opens a file by a relative name). Missing: prints the
// line on standard error.
DataLocation locateData();

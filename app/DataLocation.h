#pragma once
#include <string>

// Where the viewer reads its scene and writes its log. The design's layout: Main.ini in the working
// directory, the scene in ../Resources/, the log in ../Log/. An installed viewer keeps the same
// layout (bin/Main.ini, Resources/) in the data folder beside its own bin/ folder and writes its log
// to the user's state folder.
struct DataLocation {
    enum class Kind {
        Design,     // the working directory is laid out as the design expects
        Installed,  // neither there, but the installed data is: work from its bin/ folder
        Missing,    // neither: the design's behaviour, with a line on standard error first
    };
    Kind kind = Kind::Design;
    std::string workingDirectory;  // Installed: the installed data's bin/ folder
    std::string logPath = "../Log/Main.log";
};

// What the choice is made from.
struct DataFacts {
    std::string workingDirectory;   // where the viewer was started, for the message
    bool hasSettings = false;       // Main.ini in the working directory
    bool hasResources = false;      // ../Resources is a folder
    std::string installedData;      // the data folder looked for beside the program's bin/ folder
    bool hasInstalledData = false;  // it holds bin/ and Resources/
    std::string stateFolder;        // the user's state folder for the viewer; empty when unknown
};

DataLocation chooseDataLocation(const DataFacts& facts);

// The one line printed when nothing is found: what was looked for, where, and how to start the viewer.
std::string missingDataMessage(const DataFacts& facts);

// Reads the facts from the system and chooses. Installed: creates the state folder and changes the
// working directory (call it before anything opens a file by a relative name). Missing: prints the
// line on standard error.
DataLocation locateData();

#pragma once
#include <string>

// The settings file held in memory. Entries are a name, one space, a value and a ';'.
class txIniFile {
public:
    static const char* const kNone;       // no such setting
    static const char* const kNotRead;    // no settings file

    explicit txIniFile(const char* path = "Main.ini");
    virtual ~txIniFile() = default;

    // The value of the first "name " in the text up to the next ';', untrimmed; kNone or kNotRead otherwise.
    virtual std::string GetValue(const char* name) const;
    virtual bool ValueEquals(const char* name, const char* text) const;

    bool opened() const { return opened_; }
    bool readable() const { return readable_; }

private:
    std::string path_;
    bool opened_ = false;
    bool readable_ = false;
    std::string data_;
};

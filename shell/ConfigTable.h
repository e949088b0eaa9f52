#pragma once
// The 43 lines of a company's configuration file, described once: the key
// each line starts with, its position, how its value is read, the template's
// value, the program-state member it goes into and the configuration window's
// control that shows it. The loader, the writer and the window all read this
// table, so a line is added or moved in one place.
#include <QString>
#include <array>

#include "shell/ProgramState.h"

namespace dunvar {

enum class ConfigKind {
    Text,       // kept as written
    Number,     // a 16-bit whole number; anything else stops the load there
    Boolean,    // must read as a boolean (TRUE, FALSE, a number) but is kept nowhere
    PortPatch,  // "1" starts the port patch helper at load
    WindowOnly, // shown and written by the window only
};

struct ConfigLine {
    int position;           // 1 to 43
    const char* key;        // with its "=" (line 32 has blanks, line 33 a blank after "=")
    ConfigKind kind;
    const char* templateValue;  // what the shipped CONFIG.CFG holds
    QString ProgramState::*text = nullptr;  // Text: the state member
    int ProgramState::*number = nullptr;    // Number: the state member
    const char* control = nullptr;          // the window's control (objectName), or none
};

const std::array<ConfigLine, 43>& configTable();

}  // namespace dunvar

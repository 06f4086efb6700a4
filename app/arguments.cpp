/*
 * Sorts the command line into options the program answers itself, options handed on to Qt, and
 * operands. One pass over argv looks each remaining dash word up in a fixed table, which tells
 * whether a value follows. The pass stops at the first help, version or usage error, so the lists
 * then hold only what came before it.
 */
#include "app/arguments.h"

#include <string_view>

const char *const kProgramUsage =
    "Aufruf: plotan [OPTION]... [Qt-OPTION]...\n"
    "Funktionen zeichnen und Kurven diskutieren.\n"
    "\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "      --version  die Versionsnummer zeigen und beenden\n"
    "\n"
    "Die Optionen von Qt gehen an Qt, zum Beispiel -platform NAME, -style NAME und -reverse;\n"
    "siehe plotan(1).\n";

const char *const kProgramUsageHint = "Aufruf: plotan [OPTION]... [Qt-OPTION]...; mehr mit "
                                      "plotan --help\n";

namespace {

// The options of QApplication and of its platform plugins, by their one-dash names.
struct QtOption {
    std::string_view name;
    bool takesValue;
    bool joinable; // also as -name=VALUE
};

constexpr QtOption kQtOptions[] = {
    {"-platform", true, false},
    {"-platformpluginpath", true, false},
    {"-platformtheme", true, false},
    {"-plugin", true, false},
    {"-qwindowgeometry", true, false},
    {"-qwindowtitle", true, false},
    {"-qwindowicon", true, false},
    {"-geometry", true, false},
    {"-title", true, false},
    {"-icon", true, false},
    {"-session", true, false},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-display", true, false},
    {"-name", true, false},
    {"-visual", true, false},
    {"-qmljsdebugger", true, true},
    {"-reverse", false, false},
    {"-testability", false, false},
    {"-widgetcount", false, false},
    {"-qdevel", false, false},
    {"-qdebug", false, false},
    {"-nograb", false, false},
    {"-dograb", false, false},
};

// The Qt option that word names, alone or with its value joined by "=" (joined says which);
// nullptr for none.
const QtOption *FindQtOption(std::string_view word, bool &joined)
{
    // Two dashes are cut to one for the lookup only: --style=NAME is compared as -style=NAME, but
    // the caller keeps the word as typed.
    if (word.substr(0, 2) == "--")
        word.remove_prefix(1);
    for (const QtOption &o : kQtOptions) {
        if (word == o.name) {
            joined = false;
            return &o;
        }
        // The "=" must come right after the name, so -stylesheet=F does not match -style, whose
        // next character is "s". A name that is not joinable, as in -platform=NAME, finds nothing
        // and is refused.
        if (o.joinable && word.size() > o.name.size() && word.substr(0, o.name.size()) == o.name &&
            word[o.name.size()] == '=') {
            joined = true;
            return &o;
        }
    }
    return nullptr;
}

} // namespace

TProgramArguments ReadProgramArguments(int argc, char **argv)
{
    TProgramArguments a;
    // Keeps the list from being empty even when argc is 0, since Qt expects a program name first.
    a.QtArguments.push_back(argc > 0 && argv[0] ? argv[0] : "plotan");
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Tested before the lookup, which would find no option in "--" and refuse it.
        if (word == "--") {
            a.Operands.insert(a.Operands.end(), argv + i + 1, argv + argc);
            break;
        }
        // An empty word and a lone "-" count as operands.
        if (word.size() < 2 || word[0] != '-') {
            a.Operands.push_back(word);
            continue;
        }
        if (word == "-h" || word == "--help") {
            a.Action = TProgramArguments::Help;
            return a;
        }
        if (word == "--version") {
            a.Action = TProgramArguments::Version;
            return a;
        }
        bool joined = false;
        const QtOption *qt = FindQtOption(word, joined);
        if (!qt) {
            a.Action = TProgramArguments::Refused;
            a.Error = "unbekannte Option: " + word;
            return a;
        }
        a.QtArguments.push_back(word);
        if (!qt->takesValue || joined)
            continue;
        if (i + 1 >= argc) {
            a.Action = TProgramArguments::Refused;
            a.Error = "die Option " + word + " verlangt einen Wert";
            return a;
        }
        // The value is taken unexamined and skipped by the loop: in "-title --help" the title is
        // "--help" and no help is shown.
        a.QtArguments.push_back(argv[++i]);
    }
    return a;
}

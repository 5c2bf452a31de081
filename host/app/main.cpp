// vdhost, the host program: loads the modules through the dynamic linker and runs their jobs.

#include "app/vdhostVerbs.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Printed to stdout when help is asked for and to stderr after a bad call. The verbs and their
// arguments are listed here by hand, so a change to the checks in main needs the same change in
// this text.
const char* const kUsage = "Usage: vdhost VERB [ARGUMENTS]\n"
                           "Runs the modules of the system inside this host.\n"
                           "\n"
                           "Verbs:\n"
                           "  modules    load every module (*.arx, *.dbx) of the module folder, list the\n"
                           "             loaded modules in load order and the registered classes with\n"
                           "             their parents and DXF names, then unload everything\n"
                           "  demo DIR   the main job: load the modules and write DIR/modules.txt (what\n"
                           "             'vdhost modules' lists) and a drawing of a road (each module adds\n"
                           "             its part): DIR/demo.vdw with its DXF DIR/demo.dxf, a plan sheet\n"
                           "             DIR/demo.svg, and the pictures (demo-*.png), lists (demo-*.txt),\n"
                           "             surfaces and tables of each module's step;\n"
                           "             README.md lists every file the demo writes. DIR is made when\n"
                           "             missing. A step that fails skips the steps that need it, each\n"
                           "             said in one line\n"
                           "  info FILE  list what a drawing file (.vdw) holds: each class with its\n"
                           "             object count (modules are not loaded: their classes are\n"
                           "             tagged \"module not loaded\")\n"
                           "  dxf FILE OUT  load the modules and write the drawing file as a DXF (AC1024)\n"
                           "  --help     this text\n"
                           "\n"
                           "The module folder is $VD_MODULE_DIR when set (it must hold modules), else the\n"
                           "folder of this program.\n"
                           "Modules load whatever the folder's order; a module that cannot be loaded is\n"
                           "left out with a line that says why, and the others load. Outputs replace\n"
                           "regular files only (through a link, its target);\n"
                           "a device, FIFO or socket in the way is refused.\n"
                           "Exit code: 0 on success, 1 on bad arguments or failure.\n";

// Reports the reason, then the usage, and returns the exit code so that main can return the call
// directly. The reason goes through "%s" because it may contain the verb as typed, where a percent
// sign must not act as a format.
int badArguments(const std::string& why)
{
    std::fprintf(stderr, "vdhost: %s\n\n%s", why.c_str(), kUsage);
    return 1;
}
} // namespace

// Compares the verb with the known ones in turn, checks its arguments and returns what the chosen
// function returns as the exit code.
int main(int argc, char** argv)
{
    // This has to come before argv[1] is read: without arguments that entry is null, and a
    // std::string must not be built from null.
    if (argc < 2)
        return badArguments("no verb given");
    const std::string verb = argv[1];
    if (verb == "--help" || verb == "-h" || verb == "help")
    {
        // Extra words are refused, not ignored: "vdhost help demo" has an argc of 3 and ends with
        // code 1.
        if (argc != 2)
            return badArguments("--help takes no argument");
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (verb == "modules")
    {
        if (argc != 2)
            return badArguments("'modules' takes no argument");
        return vdhost::runModules();
    }
    if (verb == "demo")
    {
        // argc counts the program and the verb, so one argument makes 3. The count is tested
        // first, which ensures argv[2] exists when its first character is read. An empty argument,
        // as a shell passes for a quoted unset variable, is refused too.
        if (argc != 3 || argv[2][0] == '\0')
            return badArguments("'demo' takes one argument, the output folder");
        return vdhost::runDemo(argv[2]);
    }
    if (verb == "info")
    {
        if (argc != 3 || argv[2][0] == '\0')
            return badArguments("'info' takes one argument, the drawing file");
        return vdhost::runInfo(argv[2]);
    }
    if (verb == "dxf")
    {
        // Two arguments make an argc of 4, and either one being empty is an error.
        if (argc != 4 || argv[2][0] == '\0' || argv[3][0] == '\0')
            return badArguments("'dxf' takes two arguments, the drawing file and the DXF file");
        return vdhost::runDxf(argv[2], argv[3]);
    }
    // Reached by any verb that matched nothing above. The comparison is exact, so "Demo" ends here
    // as well.
    return badArguments("unknown verb '" + verb + "'");
}

// Entity listings go to the command line once the editor is loaded.
#include "db/DbListOutput.h"
#include "ed/acedOutput.h"

namespace
{
void toCommandLine(const ACHAR* text)
{
    acutPrintf(L"%s", text);
}

struct ListSinkInstaller
{
    ListSinkInstaller() { vdhost::setDbListSink(&toCommandLine); }
};

const ListSinkInstaller s_installer;
} // namespace

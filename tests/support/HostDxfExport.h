#pragma once
// Drawings written out as DXF by the host program with the build's modules. A test program
// that includes this defines VD_HOST_PROGRAM (the host program's path) and VD_MODULE_DIR (the
// folder of its modules).

#include "TempFolder.h"

#include "../host/db/DxfAudit.h"

#include <filesystem>
#include <string>

// Runs "vdhost dxf" from the drawing to the DXF file; answers its exit status, and its output
// in `output`.
inline int exportDxfWithHost(const std::filesystem::path& drawing, const std::filesystem::path& dxf,
                             const TempFolder& folder, std::string& output)
{
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(drawing.string()) + " " +
                                shellQuoted(dxf.string());
    return runCaptured(command, folder / "vdhost.txt", output);
}

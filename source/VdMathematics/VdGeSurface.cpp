/*
 * Holds a named surface together and steers when its two parts are read and written. Init fixes
 * the file names, Open makes the folder and fills points and then faces, and SaveAll or Close
 * hands each part to savePart, which decides whether its file may be written. The parts do the
 * file work themselves and call back into ShowSerializeError when a file is refused.
 */
#include "VdGeSurface.h"

#include "VdMathematicsModule.h"
#include "VdSurfaceFile.h"

#include "ed/AcApDocManager.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/acedMainFrame.h"
#include "win/WinFiles.h"
#include "win/WinHost.h"

IMPLEMENT_SERIAL(VdGeSurface, CObject, 1)

namespace
{
// A name that is a folder of its own: no separators, no drive, no control characters, not
// the folder itself or its parent.
bool isSurfaceName(const CString& name)
{
    if (name.IsEmpty() || name == L"." || name == L"..")
        return false;
    for (wchar_t c : name.view())
        if (c == L'\\' || c == L'/' || c == L':' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}
} // namespace

VdGeSurface::VdGeSurface()
{
    attachParts();
}

VdGeSurface::VdGeSurface(const CString& name) : m_name(name)
{
    attachParts();
}

void VdGeSurface::attachParts()
{
    // Each part keeps a plain pointer to this surface. The face part uses it to reach the point
    // count while loading, and both parts show load errors only when it is set.
    m_points.SetOwnerSurface(this);
    m_faces.SetOwnerSurface(this);
}

void VdGeSurface::Serialize(CArchive&) {}

int VdGeSurface::DisplayFacesNoMessages(int, const CString&)
{
    return 1;
}

int VdGeSurface::Init(const CString& folder)
{
    if (!isSurfaceName(m_name))
        return 0;
    m_folder = folder;
    // Folder C:\Jobs and name Site give C:\Jobs\Site\Site, to which each part adds its own
    // extension.
    const CString base = folder + L"\\" + m_name + L"\\" + m_name;
    m_points.SetFileName(base + L".pnt");
    m_faces.SetFileName(base + L".tin");
    m_initialized = 1;
    return 1;
}

template <class Part> bool VdGeSurface::savePart(Part& part)
{
    // Both conditions are needed: a part that was read and then emptied is written as empty, and
    // an unread part that has since gained elements replaces its file.
    if (part.FileNotRead() && part.GetCount() == 0)
        return true; // keep the stored file
    return part.Save() != 0;
}

int VdGeSurface::Open()
{
    if (!m_initialized)
        return 0;
    if (m_open)
        return 1;
    // The folder has to exist before a missing part file can be created in it. Points are then
    // loaded before faces, because the face part checks its corner indexes against the points
    // already in memory.
    Save(); // the folder
    // A part whose file is missing is created at once; one that exists is read (and, when it
    // cannot be read, left on disk as it is).
    if (!m_points.Load() && !vdmt::fileExists(m_points.GetFileName()) && !m_points.Save())
        return 0;
    if (!m_faces.Load() && !vdmt::fileExists(m_faces.GetFileName()) && !m_faces.Save())
        return 0;
    m_open = 1;
    return 1;
}

int VdGeSurface::Close()
{
    if (!m_initialized)
        return 0;
    if (m_open)
    {
        savePart(m_points);
        m_points.RemoveAll();
        savePart(m_faces);
        m_faces.RemoveAll();
    }
    m_open = 0;
    return 1;
}

int VdGeSurface::Save()
{
    if (!m_initialized)
        return 0;
    // CreateDirectoryW makes only the last level, so m_folder itself must already exist.
    CreateDirectoryW(m_folder + L"\\" + m_name, nullptr);
    return 1;
}

int VdGeSurface::Load()
{
    return VdGeSurface::Save();
}

int VdGeSurface::SaveAll()
{
    if (!m_initialized)
        return 0;
    Save();
    if (m_open)
    {
        savePart(m_points);
        savePart(m_faces);
    }
    m_modified = 0;
    return 1;
}

void VdGeSurface::ShowSerializeError(int objectType, int errorType)
{
    CString message;
    // The texts are looked up in this module's resources, so its handle is pushed first and popped
    // again before the box opens.
    acDocManager->pushResourceHandle(vdmtModuleInstance());
    message.LoadString(1025);
    CString objectName;
    objectName.LoadString(static_cast<UINT>(1016 + objectType));
    UINT formatId = 0;
    switch (errorType)
    {
    case VdMt::kBadFormat:
        formatId = 1026;
        break;
    case VdMt::kBadVersion:
        formatId = 1027;
        break;
    case VdMt::kSaveError:
        formatId = 1023;
        break;
    case VdMt::kLoadError:
        formatId = 1024;
        break;
    default:
        break;
    }
    CString format;
    // An unknown error type leaves formatId at 0, and the box then shows text 1025 as loaded.
    if (formatId != 0 && format.LoadString(formatId))
        message.Format(format, objectName.GetString());
    acDocManager->popResourceHandle();

    CMDIFrameWnd* frame = acedGetAcadFrame();
    frame->BeginModalState();
    MessageBoxW(frame->m_hWnd, message, L"Vardino", MB_OK | MB_ICONWARNING);
    frame->EndModalState();
}

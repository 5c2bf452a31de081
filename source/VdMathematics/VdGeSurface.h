#pragma once
// A TIN surface held under a name: its point part and face part, each stored in a file of its
// own, folder\name\name.pnt and folder\name\name.tin.
//
// Constructed (named, not initialised: Open, Close, Save, Load and SaveAll answer 0 and touch
// no file), initialised by Init (file names known), open (both parts read or created), closed
// again by Close (both parts written, points and faces freed). Save and Load of the surface
// create its folder; the parts' own Save and Load move the data. Surfaces are not copied.
//
// A part whose file exists but was not read (refused, damaged, cut off) stays empty in memory;
// Open, Close and SaveAll never write such a part back while it is still empty, so the stored
// surface is not replaced by an empty one.

#include "VdGeSurfaceFaces.h"
#include "VdGeSurfacePoints.h"

#include "mfc/CString.h"

namespace VdMt
{
// The objects a surface file error is about; with 1016 + the type, the string table's name.
enum ObjectType
{
    kPoints = 0,
    kFaces = 1,
    kContourLines = 2,
    kStructureLines = 3,
    kBoundaries = 4,
    kReferencePoints = 5,
    kDesignContourLines = 6
};
enum SerializeErrorType
{
    kBadFormat = 0,
    kBadVersion = 1,
    kSaveError = 2,
    kLoadError = 3
};
} // namespace VdMt

class VD_MATHEMATICS_API VdGeSurface : public CObject
{
    DECLARE_SERIAL(VdGeSurface)
public:
    explicit VdGeSurface(const CString& name);
    VdGeSurface(const VdGeSurface&) = delete;
    VdGeSurface& operator=(const VdGeSurface&) = delete;
    // Frees names, points and faces; saves nothing.
    ~VdGeSurface() override = default;

    // Reads and writes nothing.
    void Serialize(CArchive& ar) override;

    // Returns 1 and does nothing.
    virtual int DisplayFacesNoMessages(int flag, const CString& text);
    virtual CString GetName() const { return m_name; }
    // Keeps the folder and names the part files after it; touches no file and leaves the open
    // flag as it is. 0, changing nothing, for a name that cannot be a folder of its own (empty,
    // "." or "..", or holding '\', '/', ':', a control character or NUL): a surface file must
    // not land outside its folder.
    virtual int Init(const CString& folder);
    // Creates the surface's folder, then reads each part, creating a part file that does not
    // exist yet. 0 when not initialised or when a missing part file cannot be created; 1 at
    // once when already open.
    virtual int Open();
    // Writes both parts when open and frees their points and faces (the point index stays);
    // clears the open flag. 0 when not initialised.
    virtual int Close();
    virtual int IsOpen() const { return m_open; }
    // Create the folder folder\name (an existing folder, or one that cannot be made, is no
    // error); 0 when not initialised. Neither touches the part files.
    virtual int Save();
    virtual int Load();
    // Save (the folder), then, when open, both parts; clears the modified flag. 0 when not
    // initialised.
    virtual int SaveAll();

    int IsModified() const { return m_modified; }
    void SetModifiedFlag(int modified) { m_modified = modified; }
    int IsInitialized() const { return m_initialized; }
    const CString& GetFolder() const { return m_folder; }

    VdGeSurfacePoints& GetSurfacePoints() { return m_points; }
    const VdGeSurfacePoints& GetSurfacePoints() const { return m_points; }
    VdGeSurfaceFaces& GetSurfaceFaces() { return m_faces; }
    const VdGeSurfaceFaces& GetSurfaceFaces() const { return m_faces; }

    // Shows a surface file error in a warning box captioned "Vardino" (texts 1016 to 1027 of
    // the module's string table), with the main frame in modal state.
    static void ShowSerializeError(int objectType, int errorType);

protected:
    VdGeSurface();

private:
    void attachParts();
    // Writes a part unless it is an empty stand-in for a file that was not read.
    template <class Part> static bool savePart(Part& part);

    VdGeSurfacePoints m_points;
    VdGeSurfaceFaces m_faces;
    CString m_folder;
    CString m_name;
    int m_modified = 0;
    int m_open = 0;
    int m_initialized = 0;
};

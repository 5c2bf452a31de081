#pragma once
// The node scheme of a network vertex: a named block of the drawing, inserted at the vertex,
// turned along the vertex's main way and scaled to the structure (at a well its width equals
// the well's drawing diameter on paper). Every vertex owns one; it counts as defined when its
// scheme name is not empty. It exists in plan only: draw3d draws nothing.
//
// Filing (inside its vertex's record, only when defined): Int16 version 1, String scheme,
// String block name, Vector2d main way, Vector2d offset. A net read with a filing version
// below 6 stores no version item (read as 0); a version above 1 answers eMakeMeProxy (301)
// and changes nothing.

#include "VdNetObjectsExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcGiWorldDraw;
class VdDbNet;
class VdDbVertex;

class VD_NETOBJECTS_API VdDbNodeScheme
{
public:
    explicit VdDbNodeScheme(VdDbNet* ownerNet);
    VdDbNodeScheme(VdDbNet* ownerNet, VdDbVertex* ownerNode);
    // Copy construction and assignment copy every field, the owner pointers included.
    VdDbNodeScheme(const VdDbNodeScheme& source) = default;
    VdDbNodeScheme& operator=(const VdDbNodeScheme& source) = default;
    virtual ~VdDbNodeScheme();

    virtual int copyFrom(VdDbNodeScheme* other);
    // Block name, main way and offset (not the scheme name).
    virtual int copyDrawingParam(VdDbNodeScheme* other);
    virtual int worldDraw(AcGiWorldDraw* draw);
    virtual int draw2d(AcGiWorldDraw* draw) const;
    virtual int draw3d(AcGiWorldDraw* draw) const;
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    int isDefined() const { return m_strScheme.IsEmpty() ? 0 : 1; }
    // Scale of the block: at a well the output scale times the well's drawing diameter over
    // the block's width; 1 elsewhere, for a missing block and for a block of zero width.
    double blockScale() const;
    // Records draw2d (plan not 0) or draw3d with the net's traits and appends the recorded
    // plain entities, which the caller owns.
    Acad::ErrorStatus explode(AcArray<void*>& entities, int plan);

    VdDbNet* ownerNet() const { return m_pOwnerNet; }
    void setOwnerNet(VdDbNet* net) { m_pOwnerNet = net; }
    VdDbVertex* ownerNode() const { return m_pOwnerNode; }
    void setOwnerNode(VdDbVertex* node) { m_pOwnerNode = node; }
    short versionVdDbNodeScheme() const { return m_nVersion; }
    CString scheme() const { return m_strScheme; }
    void setScheme(const CString& scheme);
    CString blockName() const { return m_strBlockName; }
    void setBlockName(const CString& name);
    AcGeVector2d vectorMainWay() const { return m_vecMainWay; }
    void setVectorMainWay(const AcGeVector2d& vector);
    AcGeVector2d offsetVector() const { return m_vecOffset; }
    void setOffset(double dx, double dy);

private:
    // The vertex clears the scheme name when its record holds no scheme.
    friend class VdDbVertex;

    void assertNetWrite() const;
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer);

    VdDbNet* m_pOwnerNet = nullptr;     // not owned
    VdDbVertex* m_pOwnerNode = nullptr; // not owned
    short m_nVersion = 1;
    CString m_strScheme;
    CString m_strBlockName;
    AcGeVector2d m_vecMainWay{1.0, 0.0};
    AcGeVector2d m_vecOffset{0.0, 0.0};
};

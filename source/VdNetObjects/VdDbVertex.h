#pragma once
// The vertex object of a utility line (VdDbNet): what the line knows about one vertex of its
// plan polyline: the id by which line and vertex find each other, the number and the
// inscription drawn beside the vertex, the design (red) and existing (black) top elevations,
// an action radius, colours and the node scheme the vertex owns. Derived kinds add the
// structure that stands there (connectors, wells, inlets, docks, ...).
//
// A vertex is no database object: its net owns it, files it inside its own record, draws it
// and edits it through its grips. It keeps no position: plan point and pipe elevations are
// those of the polyline vertex and the segment records around it, found through the net (by
// id) on every call. Lengths given in paper units (the inscription vector) are multiplied by
// the output scale of the working database when used.
//
// Filing (inside the net's record): Int16 version 7, Int16 colour, Int16 inscription colour,
// Double action radius, String number text, Boolean draw flag, Int32 stored number kind,
// Boolean scheme defined (+ the scheme's record when defined), Boolean virtual mode, Int32 id,
// Double red top, Double black top, Vector3d inscription vector, Int32 number. Older versions
// lack the items at the front of that list; a net read with a filing version below 6 stores
// no version item (read as 0). A version above 7 answers eMakeMeProxy (301) and changes
// nothing; every refused read leaves the vertex as it was.

#include "VdNetObjectsExport.h"

#include "VdObGripType.h"

#include "db/AcDbArrays.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbText;
class AcGiWorldDraw;
class VdDbNet;
class VdDbNodeScheme;

class VD_NETOBJECTS_API VdDbVertex
{
public:
    // The kind of a vertex object; 7 and 9 belong to no class.
    enum TypeVertex : int
    {
        kVertex = 0,
        kConnector = 1,
        kShaft = 2,
        kChamber = 3,
        kFireHydrant = 4,
        kCornerVertex = 5,
        kLight = 6,
        kConnectorToBuliding = 8,
        kConnectorToConstruction = 10,
        kGasTransition = 11,
        kGasRegulator = 12,
        kGasBibb = 13,
        kStormCollector = 14,
        kHydroLock = 15,
        kWaterInlet = 16,
        kDock = 17,
        kCompensator = 18,
        kCompensatorVertex = 19,
        kFixedStay = 20,
        kSlideStay = 21
    };

    // The number kind selects the vertex's format text in the net's prefix map; -1 is no
    // number (no inscription). Light poles answer their light kind + 4.
    enum TypeVertexNumber : int
    {
        kNumberNone = -1,
        kNumberShaft = 0,
        kNumberCorner = 1,
        kNumberFireHydrant = 2,
        kNumberBuildingIn = 3,
        kNumberLight = 4,
        kNumberBuildingOut = 13,
        kNumberStormCollector = 15,
        kNumberHydroLock = 16,
        kNumberWaterInlet = 17,
        kNumberDock = 18,
        kNumberCompensator = 19,
        kNumberCompensatorVertex = 20,
        kNumberFixedStay = 21,
        kNumberSlideStay = 22,
        kNumberDockStay = 23
    };

    explicit VdDbVertex(VdDbNet* ownerNet);
    // A copy owns a node scheme of its own with the source scheme's fields; it stands at the
    // copy (owner node) in the source's net.
    VdDbVertex(const VdDbVertex& source);
    // Copies every field into this vertex; the scheme's fields are copied into this vertex's
    // own scheme.
    VdDbVertex& operator=(const VdDbVertex& source);
    virtual ~VdDbVertex();

    virtual int copyFrom(VdDbVertex* other);
    virtual int copyDrawingParam(VdDbVertex* other);
    virtual int worldDraw(AcGiWorldDraw* draw);
    virtual int draw2d(AcGiWorldDraw* draw) const;
    virtual int draw3d(AcGiWorldDraw* draw) const;
    // Crossings of the vertex's drawn graphics with the piece from start (with the bulge) to
    // end: appends the crossing nearest start and, when it differs by more than 1e-10, the one
    // nearest end; 1 when there was one, else 0 with the list unchanged.
    virtual int getIntersectPoint(const AcGePoint2d& start, const AcGePoint2d& end, double bulge,
                                  AcGePoint2dArray& points);
    virtual int isPointInside(const AcGePoint2d& point);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    virtual int isNeedGripPoint() const;
    virtual int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                              AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                              AcDbIntArray* ids = nullptr) const;
    virtual int moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset);
    virtual CString textInscription() const;
    virtual void calculateVertexString();
    virtual int drawInscription(AcGiWorldDraw* draw) const;
    virtual double zTop() const;
    virtual double zBottom() const;
    virtual AcGePoint3d pointConnectSegment(int side);
    virtual TypeVertex typeVertex() const;
    virtual int isKindOf(TypeVertex kind) const;
    virtual int isBreakEntity() const;
    virtual void setTypeVertexNumber(TypeVertexNumber kind);
    virtual TypeVertexNumber typeVertexNumber() const;
    virtual CString vertexNumberFormatString() const;

    // --- Position and elevations (through the net, found by id) ---
    AcGePoint2d coordinate2d() const;
    AcGePoint3d coordinate3d() const;
    void setCoordinate(const AcGePoint2d& point);
    void setCoordinate(const AcGePoint3d& point);
    int setZInVertex(double z);
    int getZInVertex(double& z) const;
    // Pipe diameters of the incoming and outgoing segments; a missing side gives the other
    // side's diameter (both the net's default on a line without segments).
    int getDiameters(double& in, double& out) const;
    // Index of this vertex in its net's vertex list (by id); false when not there. The index
    // found last is tried first (it answers when this very object still stands there), so a
    // drawing that asks every vertex for its position stays linear.
    bool findIndex(int& index) const;

    // --- Numbering and inscription ---
    void setVertexNumber(int number);
    int vertexNumber() const { return m_nVertexNumber; }
    void setVertexNumberString(const CString& text);
    CString textVertexNumberString() const { return m_strVertexNumber; }
    int isVertexNumberAsString() const { return m_strVertexNumber.IsEmpty() ? 0 : 1; }
    CString calculatedVertexString() const { return m_strCalculated; }
    void setDrawVertexNumber(int draw);
    int isDrawVertexNumber() const { return m_bDrawVertexNumber; }
    void setVectorInscription(const AcGeVector3d& vector);
    AcGeVector3d vectorInscription() const { return m_vecInscription; }
    AcGePoint3d pointInscription() const;
    // The inverse of pointInscription: the vector is the point minus the base point, divided
    // by the output scale.
    void setPointInscription(const AcGePoint3d& point);

    // --- Plain fields ---
    void setColorIndex(short color);
    short getColorIndex() const { return m_nColorIndex; }
    void setInscriptionColorIndex(short color);
    short getInscriptionColorIndex() const { return m_nInscriptionColorIndex; }
    void setActionRadius(double radius);
    double actionRadius() const { return m_dActionRadius; }
    void setZRedTop(double z);
    double zRedTop() const { return m_dZRedTop; }
    void setZBlackTop(double z);
    double zBlackTop() const { return m_dZBlackTop; }
    void setVirtualMode(int virtualMode);
    int isVirtualMode() const { return m_bVirtualMode; }
    void setId(int id);
    int id() const { return m_nId; }
    void setOwnerNet(VdDbNet* net);
    VdDbNet* ownerNet() const { return m_pOwnerNet; }
    VdDbNodeScheme* nodeScheme() const { return m_pNodeScheme; }
    short versionVdDbVertex() const { return m_nVersion; }

    // Records draw2d (plan not 0) or draw3d into a recording context with the net's traits and
    // appends the recorded plain entities, which the caller owns.
    Acad::ErrorStatus explode(AcArray<void*>& entities, int plan);

protected:
    // The text's bounding rectangle, drawn while the vertex records itself for intersections.
    int drawTextBound(AcDbText* text, AcGiWorldDraw* draw) const;
    // The owning net's write check (nothing without a net).
    void assertNetWrite() const;
    // Appends the two grips of a turned body, then the vertex's own: the rotation grip (a
    // double arrow whose direction is square to the line from centre to it) and the size grip
    // (a triangle along X), both of kind and id 0.
    void appendBodyGrips(const AcGePoint3d& centre, const AcGePoint3d& rotation, const AcGePoint3d& size,
                         AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                         AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const;
    // What a kind's copies take their own fields from: other as a T when it is another vertex
    // of the given kind; nullptr for no vertex, this vertex or a vertex of another kind.
    template <class T> const T* sourceOfKind(const VdDbVertex* other, TypeVertex kind) const
    {
        if (other == nullptr || other == this || other->isKindOf(kind) == 0)
            return nullptr;
        return dynamic_cast<const T*>(other);
    }
    // The node scheme is shown: defined, the net shows schemes and the vertex is not
    // recording itself for intersections.
    bool isSchemeShown() const;
    // The output scale of the working database.
    static double outputScale();
    // The net's filing version (the current writer's without a net).
    int netVersion() const;
    // Lengthens the inscription vector along its own direction; a zero vector stays.
    void lengthenInscription(double delta);
    // The number kind stored with setTypeVertexNumber (the connector answers it).
    TypeVertexNumber storedTypeVertexNumber() const { return static_cast<TypeVertexNumber>(m_nTypeVertexNumber); }
    // The vertex record (without any kind's own items).
    Acad::ErrorStatus writeVertexRecord(AcDbDwgFiler* filer) const;
    // Draws a text as the inscription is drawn: whole, or as its bounding rectangle while the
    // vertex records itself for intersections.
    void drawText(AcDbText& text, AcGiWorldDraw* draw) const;

    // Reads this class's part of the record into this object (no copy); the derived kinds
    // chain these and run the whole through readWholeRecord.
    Acad::ErrorStatus readVertexRecord(AcDbDwgFiler* filer);
    // Runs the reader on a copy made by clone and takes the copy's fields (assign) only when
    // the reader answers eOk.
    template <class T> static Acad::ErrorStatus readWholeRecord(T* self, AcDbDwgFiler* filer,
                                                                 Acad::ErrorStatus (T::*reader)(AcDbDwgFiler*));

    bool m_bDrawForIntersect = false;

private:
    VdDbNet* m_pOwnerNet = nullptr; // not owned
    // Where findIndex found this vertex last (-1: not yet); checked before use.
    mutable int m_nIndexHint = -1;
    int m_nId = -1;
    double m_dZRedTop = 0.0;
    double m_dZBlackTop = 0.0;
    int m_bVirtualMode = 0;
    int m_nVertexNumber = -1;
    short m_nVersion = 7;
    AcGeVector3d m_vecInscription{2.0, 0.0, 0.0};
    VdDbNodeScheme* m_pNodeScheme = nullptr; // owned
    int m_nTypeVertexNumber = -1;
    int m_bDrawVertexNumber = 1;
    CString m_strCalculated;
    CString m_strVertexNumber;
    double m_dActionRadius = 0.0;
    short m_nColorIndex = 7;
    short m_nInscriptionColorIndex = 7;
};

template <class T>
Acad::ErrorStatus VdDbVertex::readWholeRecord(T* self, AcDbDwgFiler* filer, Acad::ErrorStatus (T::*reader)(AcDbDwgFiler*))
{
    T copy(*self);
    const Acad::ErrorStatus es = (copy.*reader)(filer);
    if (es == Acad::eOk)
        *self = copy;
    return es;
}

#pragma once
// Helpers the grading module's terrain-feature entities share: reading a filed string, one DXF
// item that frees what it holds, the parameter of a point on a plan polyline, and the text set-up
// of the elevation labels that breaklines and boundaries draw at their vertices.

#include "db/AcCmColor.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiTextStyle.h"
#include "mfc/CString.h"
#include "VdObSettingsDrawing.h"

#include "db/AcDbArrays.h"

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbPolyline;
class AcGePoint3d;

namespace vdsf
{
// The drawing settings of a database (the working one for null); the defaults before the
// objects module is initialised.
VdObSettingsDrawing drawingSettings(AcDbDatabase* db);

// Deletes the entities of the array and empties it.
void deleteEntities(AcDbVoidPtrArray& entities);

// The string read (empty when the filer holds none or fails; the filer's status tells).
CString readDwgString(AcDbDwgFiler* filer);

// One DXF item read from a filer; it owns the string it holds until the next read.
class DxfItem
{
public:
    DxfItem();
    ~DxfItem();
    DxfItem(const DxfItem&) = delete;
    DxfItem& operator=(const DxfItem&) = delete;

    // Reads the next item; true when it carries the expected group code. Otherwise the item
    // is pushed back and the filer's error is set to eInvalidDxfCode with the message
    // "\nError: expected group code %d" (or the object-version message for code 70 when
    // versionGroup is set).
    bool next(AcDbDxfFiler* filer, int expected, bool versionGroup = false);
    const resbuf& item() const { return m_item; }
    CString text() const;

private:
    resbuf m_item;
};

// The parameter of the point of the plan polyline nearest to the point in plan (no
// extension); -1 when there is none.
double paramNearest(const AcDbPolyline& plan, const AcGePoint3d& point);

// The layout of the elevation labels of one drawing pass.
struct ElevationLabels
{
    AcGiTextStyle style;
    AcCmColor color;
    AcGeVector3d offset;    // from the vertex to the text's position
    AcGeVector3d lineStep;  // from one label line to the next
    AcGeVector3d direction; // of the text
    int precision = 2;
};

// Text style by name (else "Standard") at the height times the drawing's output scale, the
// colour from its text, the offset (spaceX, spaceY) times the output scale in the current UCS,
// the line step (0, e + e/10) in the UCS where e is the height of "123.456789" in the style,
// the direction of the UCS X axis, and LUPREC of the database (2 without one).
ElevationLabels elevationLabels(AcDbDatabase* db, const CString& styleName, double height, const CString& color,
                                double spaceX, double spaceY);
} // namespace vdsf

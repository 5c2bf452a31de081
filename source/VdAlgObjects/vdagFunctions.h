#pragma once
// The alignments module's exported services and value texts. The value texts take the value
// object of their kind from the drawing settings of the host's working database: a non-zero
// editing flag gives the editing form (the text a prompt shows and reads back), zero the
// display form.

#include "VdAg.h"
#include "VdAlgObjectsExport.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "win/WinVariant.h"

class AcDbDatabase;
class AcGePoint2d;
class AcGePoint3d;
class VdAgObjectManager;
class VdAgStyleManager;
class VdAgTableSuperElevationManager;
class VdStValue;

// The module's object manager (owned by the application object; null before the module is
// attached), and the alignment tree of the current project.
extern "C" VD_ALGOBJECTS_API VdAgObjectManager* vdagObjectManager();
extern "C" VD_ALGOBJECTS_API AcDbObjectId vdagAlignmentObjectsRoot(AcDbDatabase* db);
// The module's style manager (owned by the application object; null before the module is
// attached).
extern "C" VD_ALGOBJECTS_API VdAgStyleManager* vdagStyleManager();
// The module's superelevation table folder (owned by the application object; null before the
// module is attached).
extern "C" VD_ALGOBJECTS_API VdAgTableSuperElevationManager* vdagTableSuperElevationManager();
// The folder of the style kind, and the "Alignment" node of the style tree.
extern "C" VD_ALGOBJECTS_API AcDbObjectId vdagStylesRoot(VdAg::StyleType type, AcDbDatabase* db);
extern "C" VD_ALGOBJECTS_API AcDbObjectId vdagAlignmentStylesRoot(AcDbDatabase* db);
// The working drawing's value object of the type (owned by the drawing settings).
extern "C" VD_ALGOBJECTS_API VdStValue* vdagSettingsValue(VdSt::ValueType type);
// Always 0.
extern "C" VD_ALGOBJECTS_API int vdagIsAlignmentExist();

// The editing form of a plain number.
extern "C" VD_ALGOBJECTS_API CString vdagDoubleToString(double value);
extern "C" VD_ALGOBJECTS_API CString vdagDistanceToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagCoordinateToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagElevationToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagAngleToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagDirectionToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagAreaToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagVolumeToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagGradeToString(double value, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagPaperToString(double value, int editing);
// An offset as a distance; the undefined value -1e20 gives "?????".
extern "C" VD_ALGOBJECTS_API CString vdagOffsetToString(double value, int editing);
// Plain decimal text; the smallest int gives ".".
extern "C" VD_ALGOBJECTS_API CString vdagIntegerToString(int value);
extern "C" VD_ALGOBJECTS_API CString vdagVariantToString(const VARIANT& value);
// "X: x, Y: y" with coordinate texts; the 3-D form adds ", Z: z" with an elevation text.
extern "C" VD_ALGOBJECTS_API CString vdagPoint2dToString(const AcGePoint2d& point, int editing);
extern "C" VD_ALGOBJECTS_API CString vdagPoint3dToString(const AcGePoint3d& point, int editing);
// Reads an offset as the drawing's distance reads it; non-zero when the text was read, with the
// value stored.
extern "C" VD_ALGOBJECTS_API int vdagStringToOffset(const CString& text, double& value);

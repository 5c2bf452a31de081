#pragma once
// The host's system variables: one typed table of every variable the host knows, with its
// type, its default and where it lives.
//
//   session: kept by the host for the process (APERTURE, PICKBOX, GRIPCOLOR, GRIPHOVER,
//            GRIPHOT, GRIPSIZE, CMDECHO, ERRNO, MODEMACRO, PICKFIRST, ANGBASE, ANGDIR;
//            LOGINNAME and ACADVER read-only; OFFSETGAPTYPE, 0 or 1, is kept by the database
//            library, where its polyline offsets read it: db/DbOffsetGapType.h);
//   view:    the current view (VIEWDIR, VIEWSIZE, VIEWCTR, SCREENSIZE): read-only to
//            acedSetVar, set through setViewState;
//   drawing: header variables of the working database (LUPREC, TILEMODE, CLAYER, LTSCALE,
//            ...): read and written through the database, which announces changes;
//   editor:  read-only answers of the editor (CMDNAMES, CMDACTIVE, DWGNAME, DWGPREFIX).
//
// Result types: RTSHORT (short), RTLONG, RTREAL, RTPOINT (2D), RT3DPOINT, RTSTR. acedSetVar
// takes RTSHORT for a short variable (RTLONG too when the value fits), RTREAL for a real
// (RTSHORT too), RTSTR for a string, RTPOINT or RT3DPOINT for a point.
//
// Events: a change through acedSetVar of a session variable, and a change of the view state,
// sends sysVarWillChange before and sysVarChanged after (success false when the value was
// refused). A drawing variable is announced by the database (headerSysVarWillChange/Changed)
// and the document manager passes that on to the editor reactors under the variable's name in
// capitals, whoever changed it, for the databases of open documents.

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AdeskTypes.h"

#include <string>
#include <vector>

namespace vdhost
{
enum class EdSysVarType
{
    kShort,
    kInt32,
    kReal,
    kPoint2d,
    kPoint3d,
    kString
};

enum class EdSysVarHome
{
    kSession,
    kView,
    kDrawing,
    kEditor
};

struct EdSysVarInfo
{
    std::wstring name;
    EdSysVarType type;
    EdSysVarHome home;
    bool readOnly; // to acedSetVar
};

// Every variable of the table, in name order.
std::vector<EdSysVarInfo> systemVariables();
// False when the name (any case) is not in the table.
bool findSystemVariable(const ACHAR* name, EdSysVarInfo& info);

// The current view of the headless host. Defaults: direction (0,0,1), size 297, centre
// (210,148.5,0) (an A3 sheet in millimetres), screen 1600 x 900 pixels.
struct EdViewState
{
    AcGeVector3d viewDir = AcGeVector3d(0.0, 0.0, 1.0);
    double viewSize = 297.0;
    AcGePoint3d viewCtr = AcGePoint3d(210.0, 148.5, 0.0);
    AcGePoint2d screenSize = AcGePoint2d(1600.0, 900.0);
};
const EdViewState& viewState();
// Sets the view; each variable that changes is announced. False (nothing changes) for a zero
// direction, a size that is not positive, a screen size below 1 pixel, or a value that is
// infinite or NaN.
bool setViewState(const EdViewState& state);

// Session variables and the view back to their defaults (no events).
void resetSystemVariables();
} // namespace vdhost

#pragma once
// What the alignments module keeps of its own load: the one application object its DLL entry
// made (null before process attach and after detach).

#include "VdAlgObjectsExport.h"
#include "VdSt.h"

#include "mfc/CString.h"

class AcGePoint2d;
class VdAgObjectsApp;

VD_ALGOBJECTS_API VdAgObjectsApp* vdagModuleApp();

// Hands a report to the message sink installed with vdagSetRiseEventFunc, with a null object;
// nothing happens without a sink (or without the application object).
void vdagRiseEvent(VdSt::EventType type, const CString& title, const CString& message, const CString& secondMessage,
                   const AcGePoint2d* place);

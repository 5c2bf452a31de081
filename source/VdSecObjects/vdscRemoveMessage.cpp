// The removal prompt: the question to put to a user before an object of the sections module
// is erased, naming its kind and its name.

#include "VdDbCrossSection.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdDbSectionViewGroup.h"
#include "VdScConstants.h"
#include "vdscFunctions.h"
#include "vdstNameFunctions.h"

#include "db/AcDbObject.h"

namespace vdscRemoveMessagePrompt
{
// The kind word of the object (it begins and ends with a blank), the first class that fits;
// empty for an object of no kind of the module.
CString kindWord(const AcDbObject* object)
{
    const struct
    {
        AcRxClass* cls;
        const CString& word;
    } kinds[] = {
        {VdDbCrossSection::desc(), g_strScRemoveCrossSection},
        {VdDbCrossSectionSource::desc(), g_strScRemoveSource},
        {VdDbSampleLine::desc(), g_strScRemoveSampleLine},
        {VdDbSampleGroup::desc(), g_strScRemoveSampleGroup},
        {VdDbSectionView::desc(), g_strScRemoveSectionView},
        {VdDbSectionViewGroup::desc(), g_strScRemoveViewGroup},
    };
    for (const auto& kind : kinds)
        if (kind.cls != nullptr && object->isKindOf(kind.cls))
            return kind.word;
    return CString();
}
} // namespace vdscRemoveMessagePrompt

CString vdscRemoveMessage(const AcDbObjectId& id)
{
    CString text = g_strScRemoveDefault;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
        return text;
    const CString kind = vdscRemoveMessagePrompt::kindWord(object);
    object->close();
    const CString name = vdstGetObjectName(id);
    if (!kind.IsEmpty() && !name.IsEmpty() && name != g_strScNoValue)
        text = g_strScRemoveStart + kind + L"<" + name + L">" + g_strScRemoveEnd;
    return text;
}

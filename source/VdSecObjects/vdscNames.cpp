/*
 * Tests a name against a list of objects and searches for a free variant of a name. The search
 * knows no list itself: the caller's predicate alone decides what is taken.
 */
#include "vdscNames.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectPointer.h"

CString vdscNextFreeName(const CString& name, const std::function<bool(const CString&)>& taken)
{
    if (!taken(name))
        return name;
    constexpr int kLastNumber = 999999;
    CString candidate;
    for (int n = 1; n <= kLastNumber; ++n)
    {
        // With "A" and "A (1)" taken, n = 1 is refused and n = 2 ends the loop with "A (2)".
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(name), n);
        if (!taken(candidate))
            break;
    }
    return candidate;
}

int vdscIsNameListed(const AcDbObjectIdArray& ids, const CString& name, const AcDbObjectId& excluded)
{
    for (int i = 0; i < ids.length(); ++i)
    {
        if (ids[i] == excluded)
            continue;
        AcDbObjectPointer<VdDbStyleEntity> object(ids[i], AcDb::kForRead);
        if (object.openStatus() == Acad::eOk && object->name().CompareNoCase(name) == 0)
            return 1;
    }
    return 0;
}

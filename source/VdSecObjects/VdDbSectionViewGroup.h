#pragma once
// A section view group: the section views made for the sample lines of one sample group, laid
// out on a sheet by a group plot style. It draws nothing. It keeps its sample group, its plot
// style and the ordered list of its views; the views list themselves (each removes itself
// when erased and appends itself again when unerased).
//
// Erasing (or unerasing) the group erases (or unerases) its views with itself as their parent
// for erase and takes it out of (or back into) its sample group's list, unless the sample group
// is the object erasing it; a view on a locked layer refuses with status 87 before anything
// changes.
//
// Filing (after the styled entity's record): version (UInt32, 1), sample group id, group plot
// style id (hard pointers), view count (Int32) and view ids (hard pointers). Version 0 holds
// nothing of the class; a newer version answers 301. The list is read entry by entry: a
// negative count gives an empty list and a record that ends early is refused whole.

#include "VdSecObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"

class AcGePoint2d;
class VdDbAlignment;
class VdDbSampleGroup;

class VD_SECOBJECTS_API VdDbSectionViewGroup : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSectionViewGroup);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Named "Группа окон сечений".
    VdDbSectionViewGroup();
    VdDbSectionViewGroup(const VdDbSectionViewGroup& source);
    VdDbSectionViewGroup& operator=(const VdDbSectionViewGroup& source);
    ~VdDbSectionViewGroup() override;

    int viewCount() const;
    // 1 when listed; the null id never is.
    int viewContains(const AcDbObjectId& id) const;
    // Appends unless listed (so the null id is always appended).
    void viewAppend(const AcDbObjectId& id);
    // The caller keeps the index within 0 .. count - 1.
    AcDbObjectId viewAt(int index) const;
    void viewRemoveAt(int index);
    void viewRemoveAll();
    // The first entry equal to the id; nothing when absent.
    void viewRemove(const AcDbObjectId& id);
    void viewGetObjectIdArray(AcDbObjectIdArray& ids) const;

    AcDbObjectId groupPlotStyle() const;
    void setGroupPlotStyle(const AcDbObjectId& id);
    AcDbObjectId sampleGroupId() const;
    void setSampleGroupId(const AcDbObjectId& id);

    // Hands the views, the sheet origin and the alignment (null: each view's own) to the group
    // plot style, which moves the views into their cells; nothing when the style does not open.
    void plotViews(const AcGePoint2d& origin, VdDbAlignment* alignment) const;
    // The sample line of each view that opens, in list order (a line shown twice is listed
    // twice).
    void lineGetObjectIdArray(AcDbObjectIdArray& ids) const;
    // The least (greatest) station of the views' sample lines; -1e20 when no view gives one
    // (stations at or beyond +-1e10 count as none).
    double startViewStation() const;
    double endViewStation() const;
    // Lists the group in its sample group (the given one, open for write, or its own opened
    // here) unless it is listed there already: 1, or 0 when the sample group does not open.
    int updateReferences(VdDbSampleGroup* sampleGroup);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcDbObjectId m_sampleGroupId;
    AcDbObjectIdArray m_viewIds;
    AcDbObjectId m_plotStyleId;
};

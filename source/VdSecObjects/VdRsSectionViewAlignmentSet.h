#pragma once
// The other alignments of a section view: an ordered list of owned VdRsSectionViewAlignment
// records. Each appended record gets the set's next number, from 1, and numbers are never
// reused while the set lives (the counter is filed), so intertrack dimensions can refer to a
// record by number. The set's owner (the section view) becomes every record's owner.
//
// Filing, version 1: next number (Int32), record count (Int32), the records. Records are read
// one by one (a count never sizes the list) and keep their stored numbers; a record that fails
// ends the read with its status and the set stays as it was. Version 0 reads nothing more; a
// newer version is refused with 301.

#include "VdSecObjectsExport.h"

#include "vdscRecordSet.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcGePoint2d;
class AcGeVector2d;
class AcGiWorldDraw;
class COleVariant;
class VdDbLabelStyle;
class VdDbSampleLine;
class VdDbSectionView;
class VdRsLabelEntity;
class VdRsSectionViewAlignment;
class VdStValue;

class VD_SECOBJECTS_API VdRsSectionViewAlignmentSet : public VdscRecordSet<VdRsSectionViewAlignment>
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsSectionViewAlignmentSet(AcDbObject* owner = nullptr);
    // No owner; then assigned.
    VdRsSectionViewAlignmentSet(const VdRsSectionViewAlignmentSet& source);
    // The next number and copies of the source's records (numbers kept), owned by this set's
    // owner. Itself: nothing changes.
    VdRsSectionViewAlignmentSet& operator=(const VdRsSectionViewAlignmentSet& source);
    ~VdRsSectionViewAlignmentSet() override;

    // count, at, contains (a name), removeAt, removeAll and the owner: the record set's.
    // The first record of the number, or of the offset within the global tolerance; else null.
    VdRsSectionViewAlignment* atNumber(int number) const;
    VdRsSectionViewAlignment* atOffset(double offset) const;
    // Numbers the record with the next number, gives it the set's owner and takes it.
    void append(VdRsSectionViewAlignment* record);
    // removeAt of the first record of the number; nothing when there is none.
    void removeAtNumber(int number);
    // The number the next appended record gets (no access check).
    int nextNumber() const;
    // The name when no record carries it (or it is empty), else the first free "name (n)"
    // from 1 (up to 999999).
    CString nextName(const CString& name) const;
    // updateAlignment of every record in order; the results are not looked at.
    void updateAlignments(const VdDbSampleLine* sampleLine);
    // Labels every visible record whose point lies inside the view's window with its label
    // style (one selection marker, -2147483648, for all of them); records whose style cannot be
    // opened or is hidden are passed over.
    void generateAlignments(AcGiWorldDraw* draw) const;
    // The owner as a section view (null when it is not one).
    VdDbSectionView* ownerSectionView() const;

    // The values ("Смещение оси", "Отметка профиля", ...) and anchors (70 to 73) of alignment
    // labels, and the callbacks answering them, in the style's feature data; disconnecting
    // empties the feature data only.
    static void connectToLabelStyleAlignment(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // The record being labelled and its view; valid while generateAlignments runs.
    struct LayoutData
    {
        VdDbSectionView* view = nullptr;
        const VdRsSectionViewAlignment* record = nullptr;
        // The elevation of the "Точка междупутья" anchor: the record's intertrack's dimension
        // elevation, else the record's elevation.
        double intertrackElevation = 0.0;
    };
    static LayoutData layout_data;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);
};

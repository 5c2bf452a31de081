#pragma once
// The intertrack dimensions of a section view: an ordered list of owned
// VdRsSectionViewIntertrack records, numbered from 1 on append (numbers never reused while the
// set lives; the counter is filed). The set's owner (the section view) becomes every record's
// owner. Removing an intertrack releases the alignment records that pointed to it.
//
// Filing, version 1: next number (Int32), count (Int32), the records. Records are read one by
// one (a count never sizes the list); a record that fails ends the read with its status and
// the set stays as it was. Version 0 reads nothing more; a newer version is refused with 301.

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
class VdDbSectionView;
class VdRsLabelEntity;
class VdRsSectionViewAlignment;
class VdRsSectionViewIntertrack;
class VdStValue;

class VD_SECOBJECTS_API VdRsSectionViewIntertrackSet : public VdscRecordSet<VdRsSectionViewIntertrack>
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsSectionViewIntertrackSet(AcDbObject* owner = nullptr);
    VdRsSectionViewIntertrackSet(const VdRsSectionViewIntertrackSet& source);
    // The next number and copies of the source's records (numbers kept), owned by this set's
    // owner. Itself: nothing changes.
    VdRsSectionViewIntertrackSet& operator=(const VdRsSectionViewIntertrackSet& source);
    ~VdRsSectionViewIntertrackSet() override;

    // count, at, contains (a name), removeAll and the owner: the record set's.
    VdRsSectionViewIntertrack* atNumber(int number) const;
    // Numbers the intertrack with the next number, gives it the set's owner and takes it.
    void append(VdRsSectionViewIntertrack* intertrack);
    // Releases the alignment records tied to the intertrack (use intertrack off, number -1),
    // then deletes it and closes the gap.
    void removeAt(int index);
    void removeAtNumber(int number);
    int nextNumber() const;
    // The name when no intertrack carries it (or it is empty), else the first free "name (n)"
    // from 1 (up to 999999).
    CString nextName(const CString& name) const;
    VdDbSectionView* ownerSectionView() const;

    // Draws the dimension labels of the intertracks at the indexes (all when null), one label
    // per segment between consecutive listed alignments inside the view's window (alignments
    // outside it, or without a record, are spanned). The entry k of the list carries the
    // selection marker -(L + 1 + k), L the number of the view's labels, drawn or not; the view
    // maps a marker m back to the intertrack at |m| - 1 - L.
    void generateIntertracks(AcGiWorldDraw* draw, const AcArray<int>* indexes = nullptr) const;

    // The value "Значение междупутья" and anchors 80 to 85 of intertrack labels, and the
    // callbacks answering them; disconnecting empties the feature data only.
    static void connectToLabelStyleIntertrack(VdDbLabelStyle* style);
    static void disconnectFromLabelStyle(VdDbLabelStyle* style);

    // The segment being labelled; valid while generateIntertracks runs.
    struct LayoutData
    {
        VdDbSectionView* view = nullptr;
        const VdRsSectionViewIntertrack* intertrack = nullptr;
        const VdRsSectionViewAlignment* start = nullptr;
        const VdRsSectionViewAlignment* end = nullptr;
        // The dimension elevation of the intertrack.
        double elevation = 0.0;
    };
    static LayoutData layout_data;

protected:
    static int layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point, const VdRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue* format);
    static int layout_FeatureGetDirection(AcGeVector2d& direction);

public:
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
};

#pragma once
// Hands out selection markers for drawn label parts and keeps one VdStLabelMarkerData per
// marker. Markers count upwards from 0x80000000 (negative as a signed 32-bit number), so they
// never meet the small positive markers of an object's own parts; recording a marker ahead
// of the counter moves the counter past it, so later markers never repeat a recorded one.
// Kept by value in its owner; only filing asserts access on the owner.
//
// Filing: version (UInt32, 1); next marker (Int32); number of records (Int32); then for each
// record its marker and three values (Int32 each) and its real value (Double). Version 0 reads
// nothing and empties the records; a version above 1 is refused with eMakeMeProxy; a count
// that the stream cannot hold answers eFilerError. Reading fails without changing anything.

#include "VdStLabelMarkerData.h"
#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "mfc/CMap.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_STYLES_API VdRsLabelMarkerFactory : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The first marker handed out.
    static constexpr Adesk::UInt32 kFirstMarker = 0x80000000u;
    // Buckets of a new map; reading sizes the map from the stored count instead.
    static constexpr unsigned kDefaultBuckets = 100000;

    explicit VdRsLabelMarkerFactory(AcDbObject* owner = nullptr);
    // Takes the source's owner only: no records, numbering from the start.
    VdRsLabelMarkerFactory(const VdRsLabelMarkerFactory& source);
    // Takes the source's owner only: this factory's records and counter stay.
    VdRsLabelMarkerFactory& operator=(const VdRsLabelMarkerFactory& source);
    ~VdRsLabelMarkerFactory() override;

    // The next marker (as a signed 32-bit number), then counts one on.
    long nextMarker();
    // Stores the record under its marker (replacing an earlier one); a marker ahead of the
    // counter moves the counter to the marker + 1.
    void append(const VdStLabelMarkerData& data);
    int contains(long marker) const;
    // 1 and the record copied to `data`, or 0 with `data` untouched.
    int find(long marker, VdStLabelMarkerData& data) const;
    // The stored record; an absent marker gets a default record (its marker field 0).
    VdStLabelMarkerData& operator[](long marker);
    // Drops every record and starts the numbering again.
    void removeAll();

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CMap<Adesk::Int32, Adesk::Int32, VdStLabelMarkerData, const VdStLabelMarkerData&> m_records;
    Adesk::UInt32 m_nextMarker = kFirstMarker;
};

#pragma once
// An object array that owns its elements: removing them all or destroying the array deletes
// them, so a list of folders (or any CObjects) can be archived and deleted as one. Filed as
// CObArray files itself: the count, then each element as an object record with its class
// information.

#include "VdBaseExport.h"

#include "mfc/CArchive.h"
#include "mfc/CObArray.h"

class VD_BASE_API VdBsObArray : public CObArray
{
    DECLARE_SERIAL(VdBsObArray)
public:
    VdBsObArray() = default;
    ~VdBsObArray() override;

    // Deletes every element through its virtual destructor, then empties the array. An element
    // held twice (an archive may name one object twice) is deleted once, and the array itself
    // never.
    void RemoveAll();
    // Loading first deletes what the array holds; a load that fails part way leaves the
    // elements read so far (and null for the rest), which the array still owns.
    void Serialize(CArchive& ar) override;
};

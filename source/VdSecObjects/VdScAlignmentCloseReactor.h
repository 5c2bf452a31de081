#pragma once
// Finishes the handling of a newly appended alignment when the alignment is first closed.
// An alignment is announced as appended while the block that receives it is still open for
// write, so its sections container and default group (entities of the same block) cannot be
// appended then; the module's database reactor attaches this reactor to the alignment instead,
// and at the alignment's close it detaches itself and has the database reactor give the
// alignment its container and group. One instance serves any number of waiting alignments.

#include "VdSecObjectsExport.h"

#include "db/AcDbObjectReactor.h"

class VD_SECOBJECTS_API VdScAlignmentCloseReactor : public AcDbObjectReactor
{
public:
    VdScAlignmentCloseReactor() = default;
    ~VdScAlignmentCloseReactor() override;

    void objectClosed(const AcDbObjectId objectId) override;
};

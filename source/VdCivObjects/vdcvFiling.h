#pragma once
// Filing helpers of the civil objects: stored counts are checked against what the record has
// left before anything is sized by them.

#include "db/AcDbDwgFiler.h"

#include <cstddef>

// Whether `count` entries of `itemsPerEntry` filer items each can still follow in the record.
// A filer that cannot tell its end (or has failed already) is trusted: the reads that follow
// answer its status. A memory stream cannot tell its end when an item ahead is damaged, so a
// loop over entries stops at the first read that fails rather than running the count out.
bool vdcvFilerHolds(AcDbDwgFiler* filer, Adesk::Int64 count, int itemsPerEntry);

// Reads a count (UInt32 or Int32) of entries of `itemsPerEntry` items each. A negative count or
// one the record cannot hold sets and answers eFilerError; a failed read answers its status.
Acad::ErrorStatus vdcvReadCount(AcDbDwgFiler* filer, Adesk::UInt32& count, int itemsPerEntry);
Acad::ErrorStatus vdcvReadCount(AcDbDwgFiler* filer, Adesk::Int32& count, int itemsPerEntry);

class AcCmColor;

// A colour filed as a block of `size` bytes (at most 40) with the colour word at byte `at`,
// zeros around it. A word that is no colour sets and answers eFilerError; a failed read answers
// its status; color changes only on success.
Acad::ErrorStatus vdcvReadColorBlock(AcDbDwgFiler* filer, size_t size, size_t at, AcCmColor& color);
void vdcvWriteColorBlock(AcDbDwgFiler* filer, size_t size, size_t at, const AcCmColor& color);

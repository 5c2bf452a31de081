#pragma once
// What a benchmark's drawing recorded, counted and freed: the text entities (MText or Text)
// among the entities a recording world draw holds.

#include "VdGiWorldDraw.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"

inline long countAndDeleteRecordedTexts(VdGiWorldDraw& recorder)
{
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    long texts = 0;
    for (void* entity : recorded)
    {
        auto* recordedEntity = static_cast<AcDbEntity*>(entity);
        if (AcDbMText::cast(recordedEntity) != nullptr || AcDbText::cast(recordedEntity) != nullptr)
            ++texts;
        delete recordedEntity;
    }
    return texts;
}

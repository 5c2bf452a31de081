#pragma once
// A memory filer that fails at the first string written, as a full disk would: a record's
// writing must report the filer's failure, not only one of its version.

#include "db/DwgMemoryFiler.h"
#include "rx/AcadErrorStatus.h"

class FailingStringFiler : public vdhost::DwgMemoryFiler
{
public:
    Acad::ErrorStatus writeString(const ACHAR* text) override
    {
        setFilerStatus(Acad::eFilerError);
        return vdhost::DwgMemoryFiler::writeString(text);
    }
};

#pragma once
// The road of RedSectionRoadTest for the tests that draw a design section: objects entered
// into the drawing in one call, and styles painted in one colour.

#include "RedSectionRoadTest.h"

#include "VdDbObjectStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcCmColor.h"
#include "db/AcDbObject.h"

class RedSectionDrawingTest : public RedSectionRoadTest
{
protected:
    // The object entered into the drawing and closed; its id.
    AcDbObjectId add(AcDbObject* object) const
    {
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    // Every plan component of the style in the colour.
    static void paint(VdDbObjectStyle* style, Adesk::UInt16 colorIndex)
    {
        AcCmColor color;
        color.setColorIndex(colorIndex);
        for (int i = 0; i < style->displayStyle2dCount(); ++i)
            style->displayStyle2dAt(i)->setColor(color);
    }
};

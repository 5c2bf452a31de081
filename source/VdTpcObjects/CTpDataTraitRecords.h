#pragma once
// The records that the record form of CTpDataTrait::AddCommand takes: a text label (code 20)
// and a text style (code 22). The caller keeps the records and their strings; the command
// copies them.

struct CTpDataTraitLabel
{
    double x = 0.0;
    double y = 0.0;
    const wchar_t* text = nullptr;
    // 0 centre, 1 left middle, 2 bottom centre, 4 right middle, 8 top centre; others: the point
    // is the lower left corner.
    int justification = 0;
};

struct CTpDataTraitTextStyle
{
    const wchar_t* fontFile = nullptr;
    double height = 0.0;
    double widthFactor = 1.0;
    double obliquingAngle = 0.0; // radians
};

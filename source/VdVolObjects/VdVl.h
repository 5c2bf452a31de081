#pragma once
// The volumes module's enumerations. The numbers of CriteriaType and CalculationMode are stored
// in drawings.

namespace VdVl
{
// Style-tree and object kinds the style manager answers: 0 is "none".
enum StyleType : int
{
    kStyleNone = 0,
    kStyleVolumeRoot = 1,   // the volumes style root
    kStyleMaterialSet = 15, // the material set folder and material sets
    kStyleComputeMaterials = 20,
};

// Object kinds the object manager lists.
enum ObjectType : int
{
    kObjectComputeMaterials = 0,
    kObjectMaterialSection = 1,
};

// The kind of a material: 0-2 regions between surfaces or cross sections (first region list
// kept), 3 the same with both region lists kept (at most two data items per criterion), 4 shapes
// of the design sections selected by code.
enum CriteriaType : int
{
    kCriteria0 = 0,
    kCriteria1 = 1,
    kCriteria2 = 2,
    kCriteriaCutFill = 3,
    kCriteriaShapes = 4,
};

// How two end areas and a length give a volume.
enum CalculationMode : int
{
    kAverageEndArea = 0,
    kPrismoidal = 1,
};
} // namespace VdVl

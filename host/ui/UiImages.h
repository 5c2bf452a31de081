#pragma once
// The images of an image list, for the .cpp files of ui/ only.

#include <QImage>

#include <vector>

struct CImageListData
{
    int width = 0;
    int height = 0;
    std::vector<QImage> images;
};

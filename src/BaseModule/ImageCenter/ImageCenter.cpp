#include "BaseModule/ImageCenter/ImageCenter.h"

bool ImageCenter::LoadLocalResource(const char*)
{
    // TODO: filled in with the image atlases: load the atlas from the package.
    return false;
}

bool ImageCenter::LoadResource(const char*)
{
    // TODO: filled in with the image atlases: load the picture through the texture cache.
    return false;
}

void ImageCenter::UnLoadResource(const char*)
{
    // TODO: filled in with the image atlases.
}

void ImageCenter::UnLocalLoadResource(const char*)
{
    // TODO: filled in with the image atlases.
}

void ImageCenter::UnInitialize()
{
    // TODO: filled in with the image atlases.
}

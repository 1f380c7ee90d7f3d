// The image atlases and the pictures loaded from them, by name.
#pragma once

#include "common/Singleton.h"

class ImageCenter : public Singleton<ImageCenter, Tag_Singleton_Auto> {
public:
    // An atlas out of the application package.
    bool LoadLocalResource(const char* name);
    // False when the picture cannot be loaded.
    bool LoadResource(const char* name);
    void UnLoadResource(const char* name);
    // Drops the local copy of an atlas.
    void UnLocalLoadResource(const char* name);
    // Releases every atlas (at exit).
    void UnInitialize();
};

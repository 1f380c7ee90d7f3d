// Downloaded images of the social platform.
#pragma once

class CRemoteResource {
public:
    // The one CRemoteResource, created on first use.
    static CRemoteResource* instance();

    // Removes every downloaded image texture.
    void releaseAllRTRes();
};

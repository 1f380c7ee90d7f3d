// The model-change preview.
#pragma once

class CChangePlayerModel {
public:
    // The one CChangePlayerModel, created on first use.
    static CChangePlayerModel* instance();

    // Advances the preview by the frame time.
    void update(float);
};

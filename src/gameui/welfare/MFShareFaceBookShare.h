// The share-for-reward dialog.
#pragma once

class MFShareFaceBookShare {
public:
    // The one MFShareFaceBookShare, created on first use.
    static MFShareFaceBookShare* ShareInstance();

    // Prepares the share-for-reward of that type with the number and opens its dialog.
    void ShareFaceBook(int shareType, const char* text, int number);
};

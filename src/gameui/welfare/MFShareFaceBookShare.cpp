#include "gameui/welfare/MFShareFaceBookShare.h"

#include "common/util/Singleton.h"

MFShareFaceBookShare* MFShareFaceBookShare::ShareInstance() { return &Singleton<MFShareFaceBookShare>::instance(); }

void MFShareFaceBookShare::ShareFaceBook(int, const char*, int)
{
    // TODO: filled in with the sharing rewards: prepare the share and open its dialog.
}

// The social-share dialog ("Share_Facebook.ui"): a share text for one of
// three occasions (0 level reached, 1 fight power reached, 2 equipment
// quality reached) with one gift slot.
#pragma once

#include <string>

class UI;

class MFShareFaceBookShare {
public:
    static MFShareFaceBookShare* ShareInstance();

    // Prepares the share of that occasion with the value and opens the dialog;
    // the text is not used.
    void ShareFaceBook(int occasion, const char* text, int value);
    void generateGiftUI(UI* slot);
    // The gift's tooltip; the occasion chooses the item.
    void btnAction(int);

    int occasion() const { return m_occasion; }
    int value() const { return m_value; }
    const std::string& shareText() const { return m_text; }

private:
    int m_occasion = 0;
    int m_value = 0;
    std::string m_text;
};

void onBtnClick_CloseFun(UI* ui, void* data);
void onBtnClick_Prize_FB(UI* ui, void* data);
void FaceBookEnterAskBox(UI* ui, void* data);

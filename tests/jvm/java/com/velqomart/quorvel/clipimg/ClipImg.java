package com.velqomart.quorvel.clipimg;

import com.velqomart.quorvel.Calls;

/** Stands in for the head-picture chooser. */
public class ClipImg {
    public static native void clipSuccess(String path);

    public static void showChoiceDialog(String path) {
        Calls.record("showChoiceDialog " + path);
    }
}

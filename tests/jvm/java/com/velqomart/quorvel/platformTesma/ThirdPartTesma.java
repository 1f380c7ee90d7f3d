package com.velqomart.quorvel.platformTesma;

import com.velqomart.quorvel.Calls;

/** Stands in for the community pages of platform id 4. */
public class ThirdPartTesma {
    public static void showBBS() {
        Calls.record("showBBS");
    }

    public static void showSocial() {
        Calls.record("showSocial");
    }

    public static void feedback() {
        Calls.record("feedback");
    }
}

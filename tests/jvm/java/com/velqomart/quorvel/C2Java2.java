package com.velqomart.quorvel;

/** Stands in for the crash-dump and media bridge class. */
public class C2Java2 {
    /** Chinese, Cyrillic and a character outside the BMP. */
    public static final String DEVICE = "\u534e\u4e3a-\u0416-\ud83d\ude00";

    public static String getPlatDump() {
        Calls.record("getPlatDump");
        return DEVICE;
    }
}

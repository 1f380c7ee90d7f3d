package com.velqomart.quorvel;

/** Stands in for the crash-dump and media bridge class; its voice calls go to VoiceRecorder. */
public class C2Java2 {
    /** Chinese, Cyrillic and a character outside the BMP. */
    public static final String DEVICE = "\u534e\u4e3a-\u0416-\ud83d\ude00";

    /** Where crash dumps go; null until a test names it. */
    static String dumpFolder;

    public static String getPlatDump() {
        Calls.record("getPlatDump");
        return DEVICE;
    }

    public static void createdumpFile() {
        Calls.record("createdumpFile");
        if (dumpFolder != null) new java.io.File(dumpFolder).mkdirs();
    }

    public static String getDumpPatch() {
        Calls.record("getDumpPatch");
        return dumpFolder;
    }

    /** The secure key store of the device; none here. */
    public static String getSecureKey() {
        Calls.record("getSecureKey");
        return null;
    }

    public static void playMusic(String path) {
        Calls.record("playMusic " + path);
    }

    public static void stopPlayMusic() {
        Calls.record("stopPlayMusic");
    }

    public static void startRecord(String path) {
        Calls.record("startRecord " + path);
        VoiceRecorder.start(path);
    }

    public static int endRecord() {
        Calls.record("endRecord");
        return VoiceRecorder.stop();
    }

    public static void playRecord(String path) {
        Calls.record("playRecord " + path);
        VoiceRecorder.play(path);
    }

    public static int getRecordStatus() {
        Calls.record("getRecordStatus");
        return VoiceRecorder.status;
    }

    public static void cancelAudio() {
        Calls.record("cancelAudio");
        VoiceRecorder.cancel();
    }
}

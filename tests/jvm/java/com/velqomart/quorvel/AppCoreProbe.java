package com.velqomart.quorvel;

/** Natives of the test library that look at the application core of the loaded library. */
public class AppCoreProbe {
    /** Starts counting the "event_come_to_foreground" notifications. */
    static native void watchForeground();
    static native int foregroundPosts();
    /** Application delegates made so far. */
    static native int delegates();
    /** Runs one engine frame; true when the root scene runs afterwards. */
    static native boolean stepFrame();
    /** The running root scene's platform id, or -1 without one. */
    static native int scenePlatformId();
    /** The re-login request the Java part set. */
    static native int changeStateRequest();
    /** Runs a frame whose main-loop callback stores through a null pointer. */
    static native void crashInMainLoop();
    /** Points the usage reports at a closed port on this machine; before nativeInit. */
    static native void keepStatisticsLocal();
}

package com.velqomart.quorvel;

/** Natives of the test library that look at and drive the platform services of the loaded library. */
public class ServicesProbe {
    /** True when the class has a static method of that name and JNI signature (looked up through JNI). */
    static native boolean hasStaticMethod(String cls, String method, String sig);
    /** Tasks the exports handed to the main thread that have not run yet. */
    static native int pendingTasks();
    /** Sets the root scene's login values and the build's platform id for the payment calls. */
    static native void prepareLogin(int platformId);
    /** Makes the library's own calls into the Java part: payments, SDK login, web pages, device items. */
    static native void driveLibraryCalls();
    /** The root scene's run-state number, or -1 without one. */
    static native int gameState();
    /** The memory monitor's figures as "used/available". */
    static native String memoryFigures();
    /** The picture path the head chooser was handed by a clip ("" before one). */
    static native String clippedHeadPicture();
    /** Installs the crash-signal hook (InitCrashReport of the library). */
    static native void installCrashReport();
}

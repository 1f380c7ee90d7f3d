package com.velqomart.quorvel;

/**
 * Natives of the test library that drive the bridge, and static methods of
 * the kinds the app classes above do not have.
 */
public class BridgeProbe {
    /** Each returns "ok:" and the value (just "ok" for void), or "missing". */
    static native String callVoid(String cls, String method, String sig);
    static native String callInt(String cls, String method, String sig);
    static native String callBool(String cls, String method, String sig);
    static native String callLong(String cls, String method, String sig);
    static native String callFloat(String cls, String method, String sig);
    static native String callString(String cls, String method, String sig);

    /** Makes the calls with arguments; true when every one was answered. */
    static native boolean passArguments();

    /** Calls getPlatformID and getPlatDump from a thread started in native code. */
    static native String callFromNativeThread();

    /** A Java String through the helpers the exports use, and back. */
    static native String roundTrip(String s);

    public static void takeFloatBool(float f, boolean b) {
        Calls.record("takeFloatBool " + f + " " + b);
    }

    public static float half() {
        return 0.5f;
    }

    public static boolean yes() {
        return true;
    }

    public static long big() {
        return 9876543210123L;
    }

    public static int fail() {
        throw new IllegalStateException("thrown on purpose");
    }
}

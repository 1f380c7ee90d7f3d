package com.velqomart.quorvel;

import static com.velqomart.quorvel.Calls.texts;
import static com.velqomart.quorvel.Checks.check;
import static com.velqomart.quorvel.Checks.finish;

import java.util.List;

/**
 * Loads libquorvel.so as the app does, then has the library call static
 * methods of the app's classes through its bridge.
 */
public class Main {
    private static boolean nativeThreadAlive() {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals("quorvel-native")) return true;
        }
        return false;
    }

    public static void main(String[] args) {
        boolean isolated = args.length > 0 && args[0].equals("isolated");
        if (isolated) {
            check("classes come from a loader of their own", false,
                    Main.class.getClassLoader() == ClassLoader.getSystemClassLoader());
        }
        System.loadLibrary("quorvel");
        System.loadLibrary("qvjvmprobe");

        final String q = "com/velqomart/quorvel/Quorvel";
        final String c2 = "com/velqomart/quorvel/C2Java";
        final String c22 = "com/velqomart/quorvel/C2Java2";
        final String probe = "com/velqomart/quorvel/BridgeProbe";
        final String string = "()Ljava/lang/String;";

        // Results of each kind.
        check("getPlatformID", "ok:" + Quorvel.PLATFORM_ID, BridgeProbe.callInt(q, "getPlatformID", "()I"));
        check("getMacAddress", "ok:" + C2Java.MAC, BridgeProbe.callString(c2, "getMacAddress", string));
        check("getPlatDump", "ok:" + C2Java2.DEVICE, BridgeProbe.callString(c22, "getPlatDump", string));
        check("null String", "ok:", BridgeProbe.callString(c2, "getIMEI", string));
        check("exitGame", "ok", BridgeProbe.callVoid(c2, "exitGame", "()V"));
        check("float", "ok:0.5", BridgeProbe.callFloat(probe, "half", "()F"));
        check("boolean", "ok:true", BridgeProbe.callBool(probe, "yes", "()Z"));
        check("long", "ok:9876543210123", BridgeProbe.callLong(probe, "big", "()J"));
        check("calls seen", List.of("getPlatformID", "getMacAddress", "getPlatDump", "getIMEI", "exitGame"),
                texts(Calls.take()));

        // Misses: method, class, signature; a throwing method is a failure and
        // leaves no exception pending (the native would rethrow it on return).
        check("missing method", "missing", BridgeProbe.callVoid(c2, "noSuchMethod", "()V"));
        check("missing class", "missing",
                BridgeProbe.callVoid("com/velqomart/quorvel/NoSuchClass", "exitGame", "()V"));
        check("wrong signature", "missing", BridgeProbe.callLong(q, "getPlatformID", "()J"));
        check("instance method is not static", "missing", BridgeProbe.callString(probe, "toString", string));
        try {
            check("throwing method", "missing", BridgeProbe.callInt(probe, "fail", "()I"));
        } catch (Throwable t) {
            check("throwing method leaves no exception", null, t.toString());
        }
        Calls.take();

        // Arguments of each kind, in order.
        check("passArguments", true, BridgeProbe.passArguments());
        check("arguments", List.of(
                "setGameRoleNameAndGameLevel 42 1234567890123",
                "setSververId -32536",
                "doSdkPay hero \u2603acc acc2 600 7 -32536 9876543210",
                "sendMsg friend-7 \u4f60\u597d, \u041c\u0438\u0440 \ud83d\ude00",
                "takeFloatBool 2.5 true"), texts(Calls.take()));

        // From a thread of the library's own: attached for the call, detached when it ends.
        check("native thread", "ok:" + Quorvel.PLATFORM_ID + ":" + C2Java2.DEVICE, BridgeProbe.callFromNativeThread());
        List<Calls.Call> fromThread = Calls.take();
        check("native thread calls", 2, fromThread.size());
        for (Calls.Call c : fromThread) check("calling thread of " + c.text, "quorvel-native", c.thread);
        check("native thread detached", false, nativeThreadAlive());

        String text = "a\u0000b \u4f60\u597d \ud83d\ude00";
        check("string round trip", text, BridgeProbe.roundTrip(text));

        finish("jvm bridge", isolated ? " (own class loader)" : "");
    }
}

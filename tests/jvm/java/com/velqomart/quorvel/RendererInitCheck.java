package com.velqomart.quorvel;

import static com.velqomart.quorvel.Calls.texts;
import static com.velqomart.quorvel.Checks.check;
import static com.velqomart.quorvel.Checks.finish;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * Starts the game as the engine's Java renderer does: its native
 * initialisation when the surface is made, and again after the GL context
 * was lost.
 */
public class RendererInitCheck {
    private static int count(List<Calls.Call> calls, String text) {
        int n = 0;
        for (Calls.Call c : calls) if (c.text.equals(text)) ++n;
        return n;
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("quorvel");
        System.loadLibrary("qvjvmprobe");
        Path sdcard = Files.createTempDirectory("qv-sdcard");
        C2Java2.dumpFolder = sdcard.resolve("dump").toString();
        AppCoreProbe.watchForeground();
        QuorvelRenderer renderer = new QuorvelRenderer();

        AppCoreProbe.keepStatisticsLocal();
        renderer.nativeInit(1280, 720, sdcard.toString());
        List<Calls.Call> first = Calls.take();
        check("one delegate", 1, AppCoreProbe.delegates());
        check("the root scene runs", true, AppCoreProbe.stepFrame());
        check("no foreground notice at start", 0, AppCoreProbe.foregroundPosts());
        check("crash-dump set-up first", List.of("getPlatDump", "createdumpFile", "getDumpPatch"),
                List.of(first.get(0).text, first.get(1).text, first.get(2).text));
        check("dump folder made", true, Files.isDirectory(sdcard.resolve("dump")));
        check("launch asks for the MAC address", 1, count(first, "getMacAddress"));

        // What the first frame's start-up states asked (the update state among them).
        Calls.take();

        // The GL context was lost and made again.
        renderer.nativeInit(1280, 720, sdcard.toString());
        List<Calls.Call> second = Calls.take();
        check("still one delegate", 1, AppCoreProbe.delegates());
        check("foreground notice posted once", 1, AppCoreProbe.foregroundPosts());
        check("only the crash-dump set-up asks Java again",
                List.of("getPlatDump", "createdumpFile", "getDumpPatch"), texts(second));
        check("the game goes on", true, AppCoreProbe.stepFrame());

        Quorvel.setPlatform(30);
        check("setPlatform waits for the main thread's frame", true, AppCoreProbe.stepFrame());
        check("setPlatform", 30, AppCoreProbe.scenePlatformId());
        Java2C.ChangeState(1);
        check("ChangeState", 1, AppCoreProbe.changeStateRequest());

        finish("jvm renderer init", "");
    }
}

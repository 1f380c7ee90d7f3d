package com.velqomart.quorvel;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the app's voice recorder and player behind C2Java2: a
 * recording is the clip written to the file the game names when it stops;
 * playing a file reads it as the player would.
 */
final class VoiceRecorder {
    /** What the microphone "hears" for the next recording. */
    static byte[] clip = new byte[0];
    /** The status getRecordStatus reports. */
    static int status = 0;
    /** The file of the running recording, null when none runs. */
    static String recording;
    /** The files played, in order, and what each held. */
    static final List<String> played = new ArrayList<>();
    static final List<byte[]> heard = new ArrayList<>();

    static synchronized void start(String path) {
        recording = path;
    }

    static synchronized int stop() {
        if (recording == null) return -1;
        try {
            Files.write(Path.of(recording), clip);
        } catch (IOException e) {
            status = 1;
        }
        recording = null;
        return 0;
    }

    static synchronized void cancel() {
        recording = null;
    }

    static synchronized void play(String path) {
        played.add(path);
        try {
            heard.add(Files.readAllBytes(Path.of(path)));
        } catch (IOException e) {
            heard.add(null);
        }
    }

    private VoiceRecorder() {}
}

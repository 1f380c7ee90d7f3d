package com.velqomart.quorvel;

import static com.velqomart.quorvel.Checks.check;
import static com.velqomart.quorvel.Checks.finish;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * Voice messages under the VM: the team channel's recording from the press to
 * the chat message the test server receives (816), a failed recording that
 * sends nothing, a private one to a partner (1399), and a voice line's clip
 * fetched from the server (1403, answered by 1402), stored in the voice
 * folder and played by the Java player; played again from the file, a clip
 * the server no longer has is not played. The Java part pauses and resumes
 * the game sound from its own thread as its recorder and player do.
 *
 * Arguments: the test server's program and the resource folder of the
 * layouts.
 */
public class ChatVoiceCheck {
    static final long HERO = 4242;
    static final String HERO_NAME = "Ravel";
    static final long TEAM = 77;
    static final long CLIP_ID = 9001;
    static final long GONE_ID = 9002;
    static final int TEAM_CHANNEL = 3;

    /** The test server's event lines. */
    static final LinkedBlockingQueue<String> events = new LinkedBlockingQueue<>();
    static final List<String> seen = new ArrayList<>();

    static String hex(byte[] bytes) {
        StringBuilder out = new StringBuilder();
        for (byte b : bytes) out.append(String.format("%02x", b & 0xff));
        return out.toString();
    }

    static byte[] unhex(String text) {
        byte[] out = new byte[text.length() / 2];
        for (int i = 0; i < out.length; ++i) out[i] = (byte) Integer.parseInt(text.substring(2 * i, 2 * i + 2), 16);
        return out;
    }

    /** The body of GS2U_SuperChat_tips: voice id, status, clip. */
    static byte[] tips(long voiceId, int status, byte[] clip) {
        ByteBuffer b = ByteBuffer.allocate(8 + 1 + 4 + clip.length).order(ByteOrder.LITTLE_ENDIAN);
        b.putLong(voiceId).put((byte) status).putInt(clip.length).put(clip);
        return b.array();
    }

    /** Reads the fields of a message body as the protocol lays them out. */
    static final class Body {
        final ByteBuffer b;

        Body(byte[] bytes) {
            b = ByteBuffer.wrap(bytes).order(ByteOrder.LITTLE_ENDIAN);
        }

        int i8() { return b.get(); }
        int i32() { return b.getInt(); }
        long i64() { return b.getLong(); }
        String string() {
            byte[] s = new byte[b.getShort()];
            b.get(s);
            return new String(s, StandardCharsets.UTF_8);
        }
        byte[] blob() {
            byte[] s = new byte[b.getInt()];
            b.get(s);
            return s;
        }
        int left() { return b.remaining(); }
    }

    /**
     * Runs the game's main-thread work until the server reports a line that
     * starts with the text; its body then, or null after the time-out.
     */
    static String awaitServer(String start) throws InterruptedException {
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(30);
        while (System.nanoTime() < deadline) {
            ChatVoiceProbe.pump();
            String line = events.poll(10, TimeUnit.MILLISECONDS);
            if (line == null) continue;
            seen.add(line);
            if (line.startsWith(start)) return line.contains("body=") ? line.substring(line.indexOf("body=") + 5) : "";
        }
        return null;
    }

    /** Runs the game's main-thread work until Java has played `count` files, within a bound. */
    static boolean awaitPlayed(int count) throws InterruptedException {
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(30);
        while (System.nanoTime() < deadline) {
            ChatVoiceProbe.pump();
            synchronized (VoiceRecorder.class) {
                if (VoiceRecorder.played.size() >= count) return true;
            }
            String line = events.poll(10, TimeUnit.MILLISECONDS);
            if (line != null) seen.add(line);
        }
        return false;
    }

    static int count(String start) {
        int n = 0;
        for (String l : seen) if (l.startsWith(start)) ++n;
        return n;
    }

    public static void main(String[] args) throws Exception {
        final String serverProgram = args[0];
        final String resources = args[1];
        System.loadLibrary("quorvel");
        System.loadLibrary("qvjvmprobe");

        Path sdcard = Files.createTempDirectory("qv-voice-sdcard");
        AppCoreProbe.keepStatisticsLocal();
        new QuorvelRenderer().nativeInit(1138, 640, sdcard.toString());
        check("the root scene runs", true, AppCoreProbe.stepFrame());
        check("chat window, talk window and hero", "", ChatVoiceProbe.setUp(resources, HERO, HERO_NAME, TEAM));
        final String folder = ChatVoiceProbe.voiceFolder();
        check("the voice folder lies on the SD card", true,
                folder.startsWith(sdcard + "/quorvel") && folder.endsWith("/Release_Res/audio/rev_audio/"));
        check("the voice folder is made", true, Files.isDirectory(Path.of(folder)));

        // The server: one connection; it answers the first fetch with the
        // clip, the second with "not available".
        final byte[] teamClip = "team clip \u0000\u0001\u00ff".getBytes(StandardCharsets.ISO_8859_1);
        final byte[] privateClip = "private clip".getBytes(StandardCharsets.ISO_8859_1);
        final byte[] serverClip = new byte[3000];
        for (int i = 0; i < serverClip.length; ++i) serverClip[i] = (byte) (i * 7);
        String script = "accept\n"
                + "wait 816\n"
                + "wait 1399\n"
                + "wait 1403\n"
                + "frame 1402 " + hex(tips(CLIP_ID, 0, serverClip)) + "\n"
                + "flush\n"
                + "wait 1403\n"
                + "frame 1402 " + hex(tips(GONE_ID, -1, new byte[0])) + "\n"
                + "flush\n";
        ProcessBuilder launch = new ProcessBuilder(serverProgram, "-").redirectError(ProcessBuilder.Redirect.DISCARD);
        launch.environment().remove("LD_PRELOAD");  // the VM's signal chain is not the server's
        Process server = launch.start();
        try (OutputStream in = server.getOutputStream()) {
            in.write(script.getBytes(StandardCharsets.US_ASCII));
        }
        Thread reader = new Thread(() -> {
            try (BufferedReader out = new BufferedReader(
                    new InputStreamReader(server.getInputStream(), StandardCharsets.UTF_8))) {
                for (String l; (l = out.readLine()) != null;) events.add(l);
            } catch (java.io.IOException e) {
                events.add("reader: " + e);
            }
        }, "server-output");
        reader.setDaemon(true);
        reader.start();
        String listening = events.poll(30, TimeUnit.SECONDS);
        check("the server listens", "listening", listening == null ? null : listening.replaceAll(" .*", ""));
        if (listening == null || !listening.startsWith("listening 127.0.0.1:")) {
            finish("jvm chat voice", "");
            return;
        }
        check("connected", true, ChatVoiceProbe.connect(Integer.parseInt(listening.substring(20).trim())));
        check("the server took the connection", "", awaitServer("accepted"));

        // The team channel: the talk button held 7.9 s; the recorder pauses
        // the game sound from the Java side while it records.
        ChatVoiceProbe.editChannel(TEAM_CHANNEL);
        VoiceRecorder.clip = teamClip;
        Calls.take();
        ChatVoiceProbe.chatPress(300, 100);
        check("recording into the chat's file", folder + "chatTemp", VoiceRecorder.recording);
        check("recording", 1, ChatVoiceProbe.chatRecordState());
        Java2C2.pauseAllGameSound();
        ChatVoiceProbe.chatFrames(79, 0.1f);
        check("the indicator counts down in red", "recording <C=255,0,0>7</C>", ChatVoiceProbe.indicator());
        ChatVoiceProbe.chatRelease(300, 130);
        check("finished", 4, ChatVoiceProbe.chatRecordState());
        check("the Java calls of a recording", List.of(
                "startRecord " + folder + "chatTemp", "endRecord", "getRecordStatus"), Calls.texts(Calls.take()));
        check("the recording is kept on disk", true, Arrays.equals(teamClip, Files.readAllBytes(Path.of(folder + "chatTemp"))));

        // A recording the Java side reports failed (status 2) sends nothing.
        VoiceRecorder.status = 2;
        ChatVoiceProbe.chatFrames(1, 0.1f);
        ChatVoiceProbe.chatPress(300, 100);
        ChatVoiceProbe.chatFrames(50, 0.1f);
        ChatVoiceProbe.chatRelease(300, 100);
        check("a failed recording", 2, ChatVoiceProbe.chatRecordState());
        VoiceRecorder.status = 0;

        String body = awaitServer("recv id=816 ");
        check("the server received the voice line", true, body != null);
        if (body != null) {
            Body m = new Body(unhex(body));
            check("816 channel", TEAM_CHANNEL, m.i8());
            check("816 sender id", HERO, m.i64());
            check("816 target: the team", TEAM, m.i64());
            check("816 sender name", HERO_NAME, m.string());
            check("816 receiver name", "", m.string());
            check("816 text: whole seconds", "7", m.string());
            check("816 voice flag", 1, m.i8());
            check("816 clip: the recorded file's bytes", hex(teamClip), hex(m.blob()));
            check("816 nothing after", 0, m.left());
        }

        // The private talk window: 2.5 s to a partner.
        VoiceRecorder.clip = privateClip;
        ChatVoiceProbe.talkTo("Partner");
        ChatVoiceProbe.talkFrames(1, 0.1f);
        ChatVoiceProbe.talkPress();
        check("recording into the talk window's file", folder + "tmp", VoiceRecorder.recording);
        ChatVoiceProbe.talkFrames(25, 0.1f);
        ChatVoiceProbe.talkRelease();
        check("private recording finished", 4, ChatVoiceProbe.talkRecordState());
        body = awaitServer("recv id=1399 ");
        check("the server received the private voice message", true, body != null);
        if (body != null) {
            Body m = new Body(unhex(body));
            check("1399 kind", 2, m.i8());
            check("1399 sender id", HERO, m.i64());
            check("1399 receiver id", 0L, m.i64());
            check("1399 sender name", HERO_NAME, m.string());
            check("1399 receiver name", "Partner", m.string());
            check("1399 clip", hex(privateClip), hex(m.blob()));
            check("1399 seconds", 2, m.i32());
            check("1399 nothing after", 0, m.left());
        }
        check("one team voice line only", 1, count("recv id=816 "));

        // A voice line's first play fetches its clip; the reply is stored
        // under the id and played.
        Calls.take();
        ChatVoiceProbe.playChatVoice(Long.toString(CLIP_ID));
        body = awaitServer("recv id=1403 ");
        check("the fetch", true, body != null);
        if (body != null) {
            Body m = new Body(unhex(body));
            check("1403 voice id", CLIP_ID, m.i64());
            check("1403 nothing after", 0, m.left());
        }
        check("the fetched clip is played", true, awaitPlayed(1));
        check("played from the voice folder", List.of(folder + CLIP_ID), VoiceRecorder.played);
        check("the player read the server's clip", true, Arrays.equals(serverClip, VoiceRecorder.heard.get(0)));
        check("the indicator in its playback look", "playing", ChatVoiceProbe.indicator());

        // Playback ends: the Java part resumes the game sound from its own
        // thread; the indicator goes with the next frame on the main thread.
        Thread player = new Thread(Java2C2::resumeAllGameSound, "java-player");
        player.start();
        player.join();
        check("the Java thread touched no window", "playing", ChatVoiceProbe.indicator());
        ChatVoiceProbe.pump();
        check("hidden on the main thread", "hidden", ChatVoiceProbe.indicator());

        // Played again: from the file, no second fetch.
        ChatVoiceProbe.playChatVoice(Long.toString(CLIP_ID));
        check("played again", List.of(folder + CLIP_ID, folder + CLIP_ID), VoiceRecorder.played);

        // A clip the server does not have: nothing stored, nothing played.
        ChatVoiceProbe.playChatVoice(Long.toString(GONE_ID));
        body = awaitServer("recv id=1403 ");
        check("the second fetch asks for the other id", true, body != null && new Body(unhex(body)).i64() == GONE_ID);
        check("the server's answer went out", "", awaitServer("script done"));
        for (int i = 0; i < 30; ++i) ChatVoiceProbe.pump();
        check("nothing played", 2, VoiceRecorder.played.size());
        check("nothing stored", false, Files.exists(Path.of(folder + GONE_ID)));
        check("the Java calls of the plays", List.of("playRecord " + folder + CLIP_ID, "playRecord " + folder + CLIP_ID),
                Calls.texts(Calls.take()));

        ChatVoiceProbe.disconnect();
        check("the server saw the client go", "", awaitServer("client closed"));
        check("two fetches in all", 2, count("recv id=1403 "));
        check("the server ends well", true, server.waitFor(30, TimeUnit.SECONDS) && server.exitValue() == 0);
        if (server.isAlive()) server.destroy();
        for (String l : seen) if (l.startsWith("error")) check("server error line", "", l);

        finish("jvm chat voice", "");
    }
}

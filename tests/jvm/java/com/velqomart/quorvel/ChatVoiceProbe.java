package com.velqomart.quorvel;

/** Natives of the test library that drive the chat's and the private talk window's voice messages. */
public class ChatVoiceProbe {
    /** Layouts from the resource folder, the hero and its team; what is missing, "" when nothing. */
    static native String setUp(String resources, long heroId, String heroName, long teamId);
    static native String voiceFolder();
    /** The game's one socket to a server on 127.0.0.1. */
    static native boolean connect(int port);
    static native void disconnect();
    /** The main-thread work of a frame: what the Java threads posted, then the socket. */
    static native void pump();
    static native void editChannel(int channel);
    static native void chatPress(float x, float y);
    /** The countdown of that many frames, dt seconds each. */
    static native void chatFrames(int frames, float dt);
    static native void chatRelease(float x, float y);
    static native int chatRecordState();
    /** "hidden", "recording TIME-LABEL" or "playing". */
    static native String indicator();
    /** A tap on the voice run of the chat line with that voice id. */
    static native void playChatVoice(String voiceId);
    static native void talkTo(String name);
    static native void talkPress();
    static native void talkFrames(int frames, float dt);
    static native void talkRelease();
    static native int talkRecordState();
}

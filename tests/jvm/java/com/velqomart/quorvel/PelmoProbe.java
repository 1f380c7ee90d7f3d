package com.velqomart.quorvel;

/** Natives of the test library that drive the Pelmo bridge of the loaded library. */
public class PelmoProbe {
    /** On the Pelmo edition: asks the bridge for the friend lists (never from its cache). */
    static native void requestFriends();
    /** Runs the tasks the exports handed to the main thread; their number. */
    static native int runMainTasks();
    /**
     * The friend-list callback's view: "" before it ran, else the list sizes,
     * the first friend's id, nickname and picture address, and whether it ran
     * on the thread that asked.
     */
    static native String friendAnswer();
}

package com.velqomart.quorvel;

/** Natives the app's Java part calls into the library. */
public class Java2C {
    /** The channel's SDK logged out or switched account. */
    static native void ChangeState(int state);
}

package com.velqomart.quorvel;

/** Stands in for the engine's Java renderer: its native initialisation, called when the surface is made. */
public class QuorvelRenderer {
    native void nativeInit(int width, int height, String sdcard);
}

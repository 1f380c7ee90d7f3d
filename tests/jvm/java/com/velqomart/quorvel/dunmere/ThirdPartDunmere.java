package com.velqomart.quorvel.dunmere;

/** Stands in for the platform-8 SDK: its logout callback. */
public class ThirdPartDunmere {
    public static native void logout();
}

package com.velqomart.quorvel.ostrem;

import com.velqomart.quorvel.Calls;

/** Stands in for the agreement box and portal test of platform id 1771. */
public class Quorvel_Ostrem {
    public static void setProtocolCheckFalse(int ticked) {
        Calls.record("setProtocolCheckFalse " + ticked);
    }

    public static int isOstremUser() {
        Calls.record("isOstremUser");
        return 0;
    }
}

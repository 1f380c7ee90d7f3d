package com.velqomart.quorvel.pelmo;

import com.velqomart.quorvel.Calls;

/** Stands in for the Pelmo edition's store. */
public class Quorvel_PeLmo {
    public static void queryOwnedProduct(short loginServer, short gameServer, long userId) {
        Calls.record("Quorvel_PeLmo.queryOwnedProduct " + loginServer + " " + gameServer + " " + userId);
    }
}

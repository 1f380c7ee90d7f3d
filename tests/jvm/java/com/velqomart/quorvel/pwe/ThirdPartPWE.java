package com.velqomart.quorvel.pwe;

import com.velqomart.quorvel.Calls;

/** Stands in for the store of platform id 2111. */
public class ThirdPartPWE {
    public static void queryOwnedProduct(short loginServer, short gameServer, long userId) {
        Calls.record("ThirdPartPWE.queryOwnedProduct " + loginServer + " " + gameServer + " " + userId);
    }
}

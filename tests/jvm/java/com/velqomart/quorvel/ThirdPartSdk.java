package com.velqomart.quorvel;

/** Stands in for the channel SDK facade. */
public class ThirdPartSdk {
    public static void doSdkPay(String user, String account1, String account2, int amount,
                                short loginServer, short gameServer, long userId) {
        Calls.record("doSdkPay " + user + " " + account1 + " " + account2 + " " + amount + " "
                + loginServer + " " + gameServer + " " + userId);
    }
}

package com.velqomart.quorvel;

/** Stands in for the channel SDK facade. */
public class ThirdPartSdk {
    public static void doSdkLogin() {
        Calls.record("doSdkLogin");
    }

    public static void doSdkLoginZyq() {
        Calls.record("doSdkLoginZyq");
    }

    public static void doSdkPay(String user, String account1, String account2, int amount,
                                short loginServer, short gameServer, long userId) {
        Calls.record("doSdkPay " + user + " " + account1 + " " + account2 + " " + amount + " "
                + loginServer + " " + gameServer + " " + userId);
    }

    public static void doSdkPayBrasko(String user, String account1, String account2, int amount,
                                      short loginServer, short gameServer, long userId, int choice) {
        Calls.record("doSdkPayBrasko " + user + " " + account1 + " " + account2 + " " + amount + " "
                + loginServer + " " + gameServer + " " + userId + " " + choice);
    }

    public static void setAppFlyerSendEvent(String name, String value) {
        Calls.record("setAppFlyerSendEvent " + name + " " + value);
    }

    public static void PostMsg(String token, short loginServer, short gameServer, long userId) {
        Calls.record("PostMsg " + token + " " + loginServer + " " + gameServer + " " + userId);
    }

    public static void showLevelPromo(String event, String level) {
        Calls.record("showLevelPromo " + event + " " + level);
    }
}

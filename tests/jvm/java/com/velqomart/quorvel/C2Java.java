package com.velqomart.quorvel;

/** Stands in for the main bridge class. */
public class C2Java {
    public static final String MAC = "02:00:5e:10:00:01";

    public static String getMacAddress() {
        Calls.record("getMacAddress");
        return MAC;
    }

    public static String getIMEI() {
        Calls.record("getIMEI");
        return null;
    }

    public static void exitGame() {
        Calls.record("exitGame");
    }

    public static void setGameRoleNameAndGameLevel(int level, long userId) {
        Calls.record("setGameRoleNameAndGameLevel " + level + " " + userId);
    }

    public static void setSververId(short id) {
        Calls.record("setSververId " + id);
    }

    public static void sendMsg(String friendId, String text) {
        Calls.record("sendMsg " + friendId + " " + text);
    }
}

package com.velqomart.quorvel.fenlo;

import com.velqomart.quorvel.Calls;

/** Stands in for the role report of platform id 3. */
public class ThirdPartFenlo {
    public static void sendData(String playerId, String name, int level, int gameServer, String serverName) {
        Calls.record("sendData " + playerId + " " + name + " " + level + " " + gameServer + " " + serverName);
    }
}

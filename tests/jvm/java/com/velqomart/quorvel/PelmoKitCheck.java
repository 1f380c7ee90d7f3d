package com.velqomart.quorvel;

import static com.velqomart.quorvel.Calls.texts;
import static com.velqomart.quorvel.Checks.check;
import static com.velqomart.quorvel.Checks.finish;

import java.util.List;

/**
 * The Pelmo bridge under a real JVM: the library asks C2Java for the friend
 * lists, the stand-in kit answers through Java2C from a second thread, and the
 * answer reaches the friend-list callback on the thread that runs the game.
 */
public class PelmoKitCheck {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("quorvel");
        System.loadLibrary("qvjvmprobe");
        PelmoKit.install();
        Calls.take();

        PelmoProbe.requestFriends();
        List<Calls.Call> calls = Calls.take();
        check("the bridge asked the kit", List.of("getFriendsList"), texts(calls));
        check("asked on the game's thread", Thread.currentThread().getName(),
                calls.isEmpty() ? "" : calls.get(0).thread);
        check("the kit answered", true, PelmoKit.joinLast());
        check("nothing reaches the lists on the kit's thread", "", PelmoProbe.friendAnswer());
        check("the answer waits for the main thread", 1, PelmoProbe.runMainTasks());
        check("the callback ran with both lists on the game's thread",
                "installed=2 uninstalled=1 first=101 AnnLee http://h/a.png same-thread", PelmoProbe.friendAnswer());
        finish("jvm pelmo kit", "");
    }
}

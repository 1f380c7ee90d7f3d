package com.velqomart.quorvel;

/**
 * Stands for the Pelmo platform's kit behind C2Java: once installed, a friend
 * list request is answered from a thread of its own, as the kit's network
 * callbacks are.
 */
final class PelmoKit {
    static final String INSTALLED =
            "[{\"user_id\":\"101\",\"nickname\":\"Ann Lee\",\"profile_image_url\":\"http:\\/\\/h\\/a.png\"},"
            + "{\"user_id\":\"102\",\"friend_nickname\":\"Bo\"}]";
    static final String NOT_INSTALLED = "[{\"user_id\":\"201\"}]";

    private static volatile boolean installed = false;
    private static Thread last;

    static void install() {
        installed = true;
    }

    static void onGetFriendsList() {
        if (!installed) return;
        Thread t = new Thread(() -> Java2C.setFriendJson(INSTALLED, NOT_INSTALLED), "pelmo-kit");
        synchronized (PelmoKit.class) {
            last = t;
        }
        t.start();
    }

    /** Waits for the thread of the last answer; false when there was none. */
    static boolean joinLast() throws InterruptedException {
        Thread t;
        synchronized (PelmoKit.class) {
            t = last;
        }
        if (t == null) return false;
        t.join(10000);
        return !t.isAlive();
    }

    private PelmoKit() {}
}

package com.velqomart.quorvel;

import java.util.ArrayList;
import java.util.List;

/** What the library called, in order, with the name of the calling thread. */
public final class Calls {
    public static final class Call {
        final String text;
        final String thread;

        Call(String text, String thread) {
            this.text = text;
            this.thread = thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    public static synchronized void record(String text) {
        calls.add(new Call(text, Thread.currentThread().getName()));
    }

    static synchronized List<Call> take() {
        List<Call> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    /** The texts of these calls, in order. */
    static List<String> texts(List<Call> calls) {
        List<String> out = new ArrayList<>();
        for (Call c : calls) out.add(c.text);
        return out;
    }

    private Calls() {}
}

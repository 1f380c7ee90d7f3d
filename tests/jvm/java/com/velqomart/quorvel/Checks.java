package com.velqomart.quorvel;

import java.util.ArrayList;
import java.util.List;

/** The checks of a JVM test program: failures are collected, then reported at the end. */
final class Checks {
    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;

    static void check(String what, Object expected, Object actual) {
        ++checks;
        if (expected == null ? actual != null : !expected.equals(actual)) {
            failures.add(what + ": expected <" + expected + "> got <" + actual + ">");
        }
    }

    /** Prints the failures and exits with 1, or prints "<label>: N checks passed<suffix>". */
    static void finish(String label, String suffix) {
        if (!failures.isEmpty()) {
            for (String f : failures) System.out.println("FAIL " + f);
            System.exit(1);
        }
        System.out.println(label + ": " + checks + " checks passed" + suffix);
    }

    private Checks() {}
}

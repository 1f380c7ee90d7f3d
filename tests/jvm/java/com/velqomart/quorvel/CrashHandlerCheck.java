package com.velqomart.quorvel;

import static com.velqomart.quorvel.Checks.check;
import static com.velqomart.quorvel.Checks.finish;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * The crash handler beside the VM. A second VM, started like this one
 * (ChildVm), sets the handler up through the renderer's initialisation,
 * throws and catches NullPointerExceptions (which the VM raises from
 * SIGSEGV) and then crashes in native code in the library's main loop. The
 * exceptions must leave it running with no dump; the native fault must
 * write one and end the VM with SIGSEGV, before the VM's own fatal-error
 * report.
 */
public class CrashHandlerCheck {
    private static final int SIGSEGV = 11;
    static final int ROUNDS = 200_000;

    static final class Holder {
        final int value;

        Holder(int value) {
            this.value = value;
        }
    }

    /** What the VM's own SIGSEGVs do: "caught NullPointerExceptions: <count> (sum <sum>)". */
    static String catchNullPointers() {
        // Enough rounds for the compilers to take the loop, whose field read
        // then relies on the fault for its null check.
        Holder some = new Holder(1);
        long sum = 0;
        int caught = 0;
        for (int i = 0; i < ROUNDS; ++i) {
            Holder h = i % 2 == 0 ? null : some;
            try {
                sum += h.value;
            } catch (NullPointerException e) {
                ++caught;
            }
            if (i % 50_000 == 0) System.gc();
        }
        return "caught NullPointerExceptions: " + caught + " (sum " + sum + ")";
    }

    /** The second VM: NullPointerExceptions, then the native fault. */
    private static void crashingVm(Path sdcard) throws Exception {
        System.loadLibrary("quorvel");
        System.loadLibrary("qvjvmprobe");
        C2Java2.dumpFolder = sdcard.resolve("dump").toString();
        AppCoreProbe.keepStatisticsLocal();
        new QuorvelRenderer().nativeInit(1280, 720, sdcard.toString());
        System.out.println(catchNullPointers());
        System.out.println("dumps after the exceptions: " + ChildVm.dumpsIn(sdcard.resolve("dump")).size());
        System.out.flush();

        AppCoreProbe.crashInMainLoop();
        System.out.println("the native fault returned");
    }

    private static int u32(ByteBuffer b, int at) {
        return b.getInt(at);
    }

    /** The stream's location in a minidump: {size, rva}, or null. */
    private static int[] stream(ByteBuffer b, int type) {
        int count = u32(b, 8), dir = u32(b, 12);
        for (int i = 0; i < count; ++i) {
            if (u32(b, dir + i * 12) == type) return new int[] {u32(b, dir + i * 12 + 4), u32(b, dir + i * 12 + 8)};
        }
        return null;
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 2 && args[0].equals("crash")) {
            crashingVm(Path.of(args[1]));
            return;
        }
        String preload = System.getenv("LD_PRELOAD");
        check("runs with the VM's signal chain", true, preload != null && preload.contains("libjsig"));

        Path sdcard = Files.createTempDirectory("qv-crash");
        ChildVm vm = ChildVm.run(sdcard, CrashHandlerCheck.class, "crash", sdcard.toString());
        String out = vm.output;
        check("the crashing VM ended by itself", true, vm.ended);
        check("it survived the NullPointerExceptions", true,
                out.contains("caught NullPointerExceptions: " + ROUNDS / 2 + " "));
        check("they wrote no dump", true, out.contains("dumps after the exceptions: 0\n"));
        check("the native fault ended it with SIGSEGV", 128 + SIGSEGV, vm.exitValue);
        check("the VM's fatal-error report did not run", List.of(),
                ChildVm.filesIn(sdcard, n -> n.startsWith("hs_err")));
        List<Path> dumps = ChildVm.dumpsIn(sdcard.resolve("dump"));
        check("one dump", 1, dumps.size());
        if (dumps.size() == 1) {
            String name = dumps.get(0).getFileName().toString();
            check("named from the start and the device", true, name.endsWith("_v60_" + C2Java2.DEVICE + ".dmp"));
            ByteBuffer dump = ByteBuffer.wrap(Files.readAllBytes(dumps.get(0))).order(ByteOrder.LITTLE_ENDIAN);
            check("a minidump", "MDMP", new String(dump.array(), 0, 4, StandardCharsets.US_ASCII));
            int[] exception = stream(dump, 6);
            int[] threads = stream(dump, 3);
            check("of the native fault", SIGSEGV, exception == null ? -1 : u32(dump, exception[1] + 8));
            check("with the VM's threads", true, threads != null && u32(dump, threads[1]) > 5);
        }
        finish("jvm crash handler", "");
    }
}

package com.velqomart.quorvel;

import static com.velqomart.quorvel.Checks.check;
import static com.velqomart.quorvel.Checks.finish;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

/**
 * The crash-signal hook beside the VM and the crash handler. A second VM
 * (ChildVm) installs the hook before or after the crash handler's set-up in
 * the renderer's initialisation, throws and catches NullPointerExceptions
 * (which the VM raises from SIGSEGV and keeps to itself) and then crashes in
 * native code in the library's main loop. The Java part must hear of the
 * native fault once, on the hook's own daemon thread, the dump must be
 * written and the VM must end with SIGSEGV, before its own fatal-error
 * report.
 */
public class CrashReportCheck {
    private static final int SIGSEGV = 11;
    private static final List<String> ORDERS = List.of("hook-after-dump", "hook-before-dump");

    /** The second VM. */
    private static void crashingVm(String order, Path sdcard) throws Exception {
        System.loadLibrary("quorvel");
        System.loadLibrary("qvjvmprobe");
        C2Java2.dumpFolder = sdcard.resolve("dump").toString();
        if (order.equals("hook-before-dump")) ServicesProbe.installCrashReport();
        AppCoreProbe.keepStatisticsLocal();
        new QuorvelRenderer().nativeInit(1280, 720, sdcard.toString());
        if (order.equals("hook-after-dump")) ServicesProbe.installCrashReport();
        System.out.println(CrashHandlerCheck.catchNullPointers());
        System.out.flush();

        AppCoreProbe.crashInMainLoop();
        System.out.println("the native fault returned");
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 3 && args[0].equals("crash")) {
            crashingVm(args[1], Path.of(args[2]));
            return;
        }
        String preload = System.getenv("LD_PRELOAD");
        check("runs with the VM's signal chain", true, preload != null && preload.contains("libjsig"));

        for (String order : ORDERS) {
            Path sdcard = Files.createTempDirectory("qv-crash-report");
            ChildVm vm = ChildVm.run(sdcard, CrashReportCheck.class, "crash", order, sdcard.toString());
            check(order + ": ended by itself", true, vm.ended);
            check(order + ": survived the NullPointerExceptions", true,
                    vm.output.contains("caught NullPointerExceptions: " + CrashHandlerCheck.ROUNDS / 2 + " "));
            check(order + ": Java heard of the native fault once, on the hook's daemon thread",
                    List.of("onNativeCrashed on quorvel-crash-watch (daemon)"), vm.linesStartingWith("onNativeCrashed"));
            check(order + ": ended with SIGSEGV", 128 + SIGSEGV, vm.exitValue);
            check(order + ": the VM's fatal-error report did not run", List.of(),
                    ChildVm.filesIn(sdcard, n -> n.startsWith("hs_err")));
            check(order + ": one dump", 1, ChildVm.dumpsIn(sdcard.resolve("dump")).size());
        }
        finish("jvm crash report", "");
    }
}

package com.velqomart.quorvel;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.function.Predicate;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * A second VM started like this one: -Xcheck:jni, the same library and class
 * paths, and the signal chain through the inherited environment. Its output
 * is printed here, so that its warnings fail a test as this VM's own would.
 */
final class ChildVm {
    final boolean ended;
    final int exitValue;
    final String output;

    private ChildVm(boolean ended, int exitValue, String output) {
        this.ended = ended;
        this.exitValue = exitValue;
        this.output = output;
    }

    /** Runs main of the class with the arguments in the folder; ends it by force after 100 s. */
    static ChildVm run(Path folder, Class<?> main, String... args) throws Exception {
        Path java = Path.of(System.getProperty("java.home"), "bin", "java");
        List<String> command = new ArrayList<>(List.of(java.toString(), "-Xcheck:jni",
                "-Djava.library.path=" + absolute(System.getProperty("java.library.path")),
                "-cp", absolute(System.getProperty("java.class.path")), main.getName()));
        command.addAll(List.of(args));
        ProcessBuilder pb = new ProcessBuilder(command);
        pb.directory(folder.toFile());
        pb.redirectErrorStream(true);
        Process vm = pb.start();
        ByteArrayOutputStream output = new ByteArrayOutputStream();
        Thread reader = new Thread(() -> {
            try (InputStream in = vm.getInputStream()) {
                in.transferTo(output);
            } catch (IOException e) {
                output.writeBytes(("reading the VM's output: " + e).getBytes(StandardCharsets.UTF_8));
            }
        });
        reader.start();
        boolean ended = vm.waitFor(100, TimeUnit.SECONDS);
        if (!ended) vm.destroyForcibly().waitFor();
        reader.join();
        String out = output.toString(StandardCharsets.UTF_8);
        System.out.print(out);
        return new ChildVm(ended, vm.exitValue(), out);
    }

    /** The lines of the output that start with the prefix. */
    List<String> linesStartingWith(String prefix) {
        return output.lines().filter(l -> l.startsWith(prefix)).collect(Collectors.toList());
    }

    /** A path list with every entry made absolute: the second VM runs in another folder. */
    private static String absolute(String paths) {
        return Stream.of(paths.split(File.pathSeparator))
                .map(p -> Path.of(p).toAbsolutePath().toString())
                .collect(Collectors.joining(File.pathSeparator));
    }

    /** Files in the folder whose names pass the filter; none when it does not exist. */
    static List<Path> filesIn(Path folder, Predicate<String> name) throws IOException {
        if (!Files.isDirectory(folder)) return List.of();
        try (Stream<Path> files = Files.list(folder)) {
            return files.filter(f -> name.test(f.getFileName().toString())).collect(Collectors.toList());
        }
    }

    static List<Path> dumpsIn(Path folder) throws IOException {
        return filesIn(folder, n -> n.endsWith(".dmp"));
    }
}

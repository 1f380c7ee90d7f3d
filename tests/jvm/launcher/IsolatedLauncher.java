import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Runs the test's Main from a class loader of its own, as an app's classes are
 * loaded: FindClass on a thread attached from native code cannot see them.
 */
public class IsolatedLauncher {
    public static void main(String[] args) throws Exception {
        URL classes = new File(args[0]).toURI().toURL();
        ClassLoader loader = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader());
        Thread.currentThread().setContextClassLoader(loader);
        Class<?> main = Class.forName("com.velqomart.quorvel.Main", true, loader);
        main.getMethod("main", String[].class).invoke(null, (Object) new String[] {"isolated"});
    }
}

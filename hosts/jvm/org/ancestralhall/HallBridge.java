package org.ancestralhall;

/**
 * The hall as a view a Java host app runs. The host object answers the hall's calls: each call is a
 * public void method of the host named as the call ("GetToken", "CallTocast", "SetProgressFromUlvar",
 * ...) taking String, int and boolean arguments in order; a method the host lacks is skipped.
 *
 * <p>step, run and destroy belong to one thread, and every host call arrives on it. postMessage and
 * stop may be called from any thread; messages reach the hall at its next frame, in order.
 */
public final class HallBridge {
    private HallBridge() {}

    /** Loads libhall from the library path, or from a file when path is not null. */
    public static void load(String path) {
        if (path == null) {
            System.loadLibrary("hall");
        } else {
            System.load(path);
        }
    }

    /** A hall set up from the hall program's command-line words; 0 when they are wrong. */
    public static native long create(String[] args, Object host);

    /** Queues a host message; argument may be null. False for a name the hall does not take. */
    public static native boolean postMessage(long view, String name, String argument);

    /** Runs one frame; false once the hall has finished. */
    public static native boolean step(long view);

    /** Runs frames, paced to 60 a second, until the hall finishes; its exit code. */
    public static native int run(long view);

    /** Asks the hall to finish after its current frame. */
    public static native void stop(long view);

    /** Ends the hall and frees it. */
    public static native void destroy(long view);
}

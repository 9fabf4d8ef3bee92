/** The host side of the JNI round trip: each host call is answered at once with a message. */
public final class BenchHost {
    /** Where the answer goes: into the hall's message queue, as HallBridge.postMessage does. */
    private static native void answer(String name, String text);

    public void CallTocast(String text) {
        answer("UCallStr", text);
    }
}

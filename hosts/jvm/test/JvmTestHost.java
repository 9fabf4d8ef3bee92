import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import org.ancestralhall.HallBridge;

/**
 * A host app on a desktop JVM: it loads libhall, starts the reference backend, answers GetToken,
 * follows the start-up to EnterGame, sends every host message once and asks the hall to leave.
 * It checks the calls it receives (names, arguments, order, thread) and exits 0 when all hold.
 *
 * <p>Usage: JvmTestHost LIBHALL HALL_SERVER CONTENT_DIR
 */
public final class JvmTestHost {
    /** One call the hall made, as it arrived. */
    record Call(String method, List<Object> args, Thread thread) {
        @Override
        public String toString() {
            return method + args;
        }
    }

    private final List<Call> calls = Collections.synchronizedList(new ArrayList<>());
    private final CountDownLatch entered = new CountDownLatch(1);
    private final String backendUrl;
    private final String tokenMessage;
    private long view;

    private JvmTestHost(String backendUrl, String tokenMessage) {
        this.backendUrl = backendUrl;
        this.tokenMessage = tokenMessage;
    }

    private void record(String method, Object... args) {
        calls.add(new Call(method, Arrays.asList(args), Thread.currentThread()));
    }

    // The host methods the hall calls, by name, as on a phone's activity.
    public void GetToken() {
        record("GetToken");
        HallBridge.postMessage(view, "USetURLBase", backendUrl);
        HallBridge.postMessage(view, "USetToken", tokenMessage);
    }

    public void CallTocast(String text) {
        record("CallTocast", text);
    }

    public void Back() {
        record("Back");
    }

    public void EnterGame() {
        record("EnterGame");
        entered.countDown();
    }

    public void SetProgressFromUlvar(String progress, String text) {
        record("SetProgressFromUlvar", progress, text);
    }

    public void NetworkFlowTipFromUlvar(String size, String content) {
        record("NetworkFlowTipFromUlvar", size, content);
    }

    public void StartAlubm(int residue) {
        record("StartAlubm", residue);
    }

    public void StartCamera() {
        record("StartCamera");
    }

    public void OpenKeyboardWithContentFromUlvar(String content, String hint, int selection, int max) {
        record("OpenKeyboardWithContentFromUlvar", content, hint, selection, max);
    }

    public void RequestPayListFromUlvar(int exchangeId) {
        record("RequestPayListFromUlvar", exchangeId);
    }

    public void RequestShareFromUlvar(String group, String st, String title, String content, String user,
                                      boolean flag, String tablet) {
        record("RequestShareFromUlvar", group, st, title, content, user, flag, tablet);
    }

    public void OpenWebViewWithContent(String url) {
        record("OpenWebViewWithContent", url);
    }

    public void CreateTabletSuccessFromUlvar() {
        record("CreateTabletSuccessFromUlvar");
    }

    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean holds, String what) {
        if (!holds) {
            failures.add(what);
        }
    }

    public static void main(String[] argv) throws Exception {
        if (argv.length != 3) {
            System.err.println("usage: JvmTestHost LIBHALL HALL_SERVER CONTENT_DIR");
            System.exit(2);
        }
        String content = argv[2];
        Path work = Files.createTempDirectory("jvm-host");
        File data = work.toFile();
        String token = demoTokenMessage(argv[1]);
        Process server = new ProcessBuilder(argv[1], "--db", new File(data, "server.db").getPath(), "--listen",
                "127.0.0.1:0", "--content", content, "--seed", "demo")
                .redirectError(ProcessBuilder.Redirect.INHERIT).start();
        try {
            BufferedReader out =
                    new BufferedReader(new InputStreamReader(server.getInputStream(), StandardCharsets.UTF_8));
            String url = out.readLine();
            if (url == null) {
                System.err.println("jvm host: the reference backend did not start");
                System.exit(1);
            }
            run(argv[0], url.trim(), content, new File(data, "hall").getPath(), token);
        } finally {
            server.destroy();
            server.waitFor(10, TimeUnit.SECONDS);
            try (var files = Files.walk(work)) {
                files.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
        if (!failures.isEmpty()) {
            failures.forEach(f -> System.err.println("jvm host: " + f));
            System.exit(1);
        }
        System.out.println("jvm host: every check held");
    }

    // The demo family's main user in its own hall, as the reference backend lists it:
    // "main  userType=1  groupId=1  stId=1  token=...".
    private static String demoTokenMessage(String serverProgram) throws Exception {
        Process list = new ProcessBuilder(serverProgram, "--print-demo-tokens").start();
        String line = new BufferedReader(new InputStreamReader(list.getInputStream(), StandardCharsets.UTF_8))
                .readLine();
        list.waitFor(10, TimeUnit.SECONDS);
        java.util.Map<String, String> fields = new java.util.HashMap<>();
        for (String part : line.split("\\s+")) {
            int equals = part.indexOf('=');
            if (equals > 0) {
                fields.put(part.substring(0, equals), part.substring(equals + 1));
            }
        }
        return fields.get("token") + "," + fields.get("groupId") + "," + fields.get("stId") + ",,false";
    }

    private static void run(String library, String url, String content, String data, String token)
            throws Exception {
        HallBridge.load(library);
        JvmTestHost host = new JvmTestHost(url, token);
        host.view = HallBridge.create(
                new String[] {"--host", "jni", "--video", "none", "--content", content, "--data-dir", data}, host);
        check(host.view != 0, "the hall was not created");
        if (host.view == 0) {
            return;
        }
        check(HallBridge.create(new String[] {"--no-such-option"}, host) == 0, "wrong words made a hall");
        Thread frames = Thread.currentThread();
        List<String> refused = new ArrayList<>();
        Thread visitor = new Thread(() -> {
            try {
                if (!host.entered.await(60, TimeUnit.SECONDS)) {
                    failures.add("the hall never entered: " + host.calls);
                } else {
                    sendEveryMessage(host.view, refused);
                }
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            HallBridge.stop(host.view);
        });
        visitor.start();
        int exit = HallBridge.run(host.view);
        visitor.join();
        HallBridge.destroy(host.view);
        check(exit == 0, "run ended with " + exit);
        check(refused.equals(List.of("NoSuchMessage", "")), "refused names: " + refused);

        List<Call> seen = new ArrayList<>(host.calls);
        System.out.println("jvm host: " + seen.size() + " calls: " + seen);
        for (Call call : seen) {
            check(call.thread() == frames, call.method() + " came on " + call.thread().getName());
        }
        check(!seen.isEmpty() && seen.get(0).equals(new Call("GetToken", List.of(), frames)),
                "the first call is not GetToken(): " + seen);
        long tokens = seen.stream().filter(c -> c.method().equals("GetToken")).count();
        check(tokens == 1, "GetToken called " + tokens + " times");
        int enter = -1;
        int lastProgress = -1;
        for (int i = 0; i < seen.size(); ++i) {
            Call call = seen.get(i);
            switch (call.method()) {
                case "EnterGame" -> {
                    check(enter < 0, "EnterGame called twice");
                    check(call.args().isEmpty(), "EnterGame with arguments " + call.args());
                    enter = i;
                }
                case "SetProgressFromUlvar" -> {
                    check(call.args().size() == 2 && call.args().get(0) instanceof String
                                    && ((String) call.args().get(0)).endsWith("%"),
                            "progress not a percentage and a text: " + call.args());
                    lastProgress = i;
                }
                case "GetToken" -> {}
                case "CallTocast" -> check(enter < 0 && call.args().equals(List.of("需要更新资源文件")),
                        "a start-up toasts only that resources need an update: " + call);
                default -> failures.add("a start-up and a visit make no " + call);
            }
        }
        check(enter > 0, "EnterGame never called");
        check(lastProgress > 0 && lastProgress < enter, "start-up progress is not reported before EnterGame");
    }

    // Every message of the host's table not yet sent (USetURLBase and USetToken went at GetToken)
    // once, the payment answers' no-text form, and two names the hall does not take.
    private static void sendEveryMessage(long view, List<String> refused) {
        String[][] messages = {
            {"UCallPhotoPath", "{\"picPaths\":[\"http://127.0.0.1/a.png\"]}"},
            {"UCallContent", "思念 𠀀"}, {"UCallSolarAndLunarTime", "2026-12-24"}, {"UCallStr", "text"},
            {"UCallPaySuccess", "ok"}, {"UCallPayFail", "支付已取消"}, {"UCallShareSuccess", ""},
            {"UCallShareFail", ""}, {"StartUpdateResources", ""}, {"USetDebugger", "false"},
            {"UCallPaySuccess", null}, {"UCallPayFail", null}, {"NoSuchMessage", "x"}, {"", "x"},
        };
        for (String[] message : messages) {
            if (!HallBridge.postMessage(view, message[0], message[1])) {
                refused.add(message[0]);
            }
        }
    }
}

package app.bendrunner.host;

import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A small host for the game on a desktop JVM, the way the phone's host app is written
 * (docs/android-host.md): the game calls call() and readField() on its own thread and
 * the host answers through the native methods from threads of its own.
 *
 * java -cp CLASSES app.bendrunner.host.GameHost LIBRARY SCENARIO GAME-OPTIONS...
 *
 * Scenarios: what the host does with a rewarded video, or beside the game.
 *   reward      answers "Reward" 1.5 s of game frame time later, from a thread of its own
 *   fail        answers a failure, then sends messages the game must refuse
 *   background  goes to the background for 70 s, comes back, answers "Reward" 3 s later
 *   late        answers "Reward" after 70 s, staying in front all the while
 *   flood       four threads post 25,000 messages each while the game runs
 * It prints what it saw on lines starting "host ", then exits with the game's exit code.
 */
public final class GameHost {
    // ---- the game's side: natives of the game's library ----
    public static native void post(String object, String operation, String text);
    public static native void background();
    public static native void foreground();
    public static native double frameSeconds();
    public static native int runGame(String[] args);

    // ---- the host's side: called by the game on its own thread ----
    public static void call(String method, String text) {
        seenOn.add(Thread.currentThread().getName());
        synchronized (calls) {
            calls.add(text == null ? method : method + " " + text);
        }
        if (method.equals("ADShowReward")) answerVideo(frameSeconds());
        if (method.equals("ADShowChaPing")) throw new IllegalStateException("no interstitial on this host");
    }

    public static String readField(String name) {
        seenOn.add(Thread.currentThread().getName());
        synchronized (calls) {
            calls.add("read " + name);
        }
        if (name.equals("platformName")) return "MI";
        if (name.equals("EnableAD")) return "true";
        return null;
    }

    private static final List<String> calls = new ArrayList<>();
    private static final Set<String> seenOn = ConcurrentHashMap.newKeySet();
    private static String scenario = "";

    private static void answerVideo(double askedAt) {
        switch (scenario) {
            case "reward" -> later(() -> {
                waitFor(askedAt + 1.5);
                post("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
            });
            case "fail" -> later(() -> {
                waitFor(askedAt + 1.5);
                post("AdEmpty", "ReceiveRewardFromAndroid", "fail: closed before the end");
                post("GameManager", "AddCoins", "1000");
                post("AdEmpty", "onReward", "");
            });
            case "background" -> later(() -> {
                background();  // the video's own screen covers the game
                waitFor(askedAt + 70);
                foreground();
                waitFor(askedAt + 73);
                post("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
            });
            case "late" -> later(() -> {
                waitFor(askedAt + 70);
                post("AdEmpty", "ReceiveRewardFromAndroid", "Reward");
            });
            default -> {}
        }
    }

    private static void later(Runnable work) {
        Thread t = new Thread(work, "host answer");
        t.setDaemon(true);
        t.start();
    }

    // Until the game's frame time reaches the mark.
    private static void waitFor(double seconds) {
        while (frameSeconds() < seconds) {
            try {
                Thread.sleep(1);
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    private static void flood(Thread game) throws InterruptedException {
        waitFor(0.5);  // the game is running
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < 4; ++t) {
            final int id = t;
            threads.add(new Thread(() -> {
                for (int i = 0; i < 25_000; ++i) post("Flood", "Post", id + ":" + i);
            }, "poster " + t));
        }
        for (Thread t : threads) t.start();
        for (Thread t : threads) t.join();
        if (!game.isAlive()) System.out.println("host posted after the game ended");
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        scenario = args[1];
        String[] options = java.util.Arrays.copyOfRange(args, 2, args.length);
        int[] exit = {-1};
        // The game keeps its own stack: a large one, as SDL's thread has on a phone.
        Thread game = new Thread(null, () -> exit[0] = runGame(options), "game", 256L << 20);
        game.start();
        if (scenario.equals("flood")) flood(game);
        game.join();
        synchronized (calls) {
            for (String c : calls) System.out.println("host " + (c.startsWith("read ") ? c : "call " + c));
        }
        System.out.println("host threads " + String.join(",", seenOn));
        System.out.flush();
        System.exit(exit[0]);
    }
}

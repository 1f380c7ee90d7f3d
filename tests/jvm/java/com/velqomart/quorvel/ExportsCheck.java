package com.velqomart.quorvel;

import static com.velqomart.quorvel.Calls.texts;
import static com.velqomart.quorvel.Checks.check;
import static com.velqomart.quorvel.Checks.finish;

import com.velqomart.quorvel.clipimg.ClipImg;
import com.velqomart.quorvel.dunmere.ThirdPartDunmere;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;

/**
 * Every native the Java part declares and every static method the library
 * calls, checked by name and JNI signature against one table each; every
 * native is called from the Java thread that runs the game and from a second
 * Java thread.
 */
public class ExportsCheck {
    private static final String PKG = "com/velqomart/quorvel/";

    /** The natives: class (under the package), method, JNI signature. */
    static final String[][] EXPORTS = {
        {"Quorvel", "startGame", "(Ljava/lang/String;)V"},
        {"Quorvel", "startGameZyq", "(Ljava/lang/String;)V"},
        {"Quorvel", "exit", "()V"},
        {"Quorvel", "setPercent", "(I)V"},
        {"Quorvel", "setFailTag", "(I)V"},
        {"Quorvel", "setPlatform", "(I)V"},
        {"Quorvel", "setUsedMemory", "(I)V"},
        {"Quorvel", "setFreeMemory", "(I)V"},
        {"dunmere/ThirdPartDunmere", "logout", "()V"},
        {"Java2C", "getIntegerForKey", "(Ljava/lang/String;)I"},
        {"Java2C", "setRepair", "(I)V"},
        {"Java2C", "getHeroLevel", "()I"},
        {"Java2C", "getHeroName", "()Ljava/lang/String;"},
        {"Java2C", "getServerName", "()Ljava/lang/String;"},
        {"Java2C", "ChangeState", "(I)V"},
        {"Java2C", "getGameSverver", "()I"},
        {"Java2C", "buyForAndroid", "(Ljava/lang/String;)V"},
        {"Java2C", "OnBuyResponseForAndroid", "(Ljava/lang/String;ILjava/lang/String;II)V"},
        {"Java2C", "setCheckBox", "(I)V"},
        {"Java2C", "setFriendJson", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"Java2C", "setLeaderboardJson", "(Ljava/lang/String;)V"},
        {"Java2C", "setOnLoginSuccess", "(Ljava/lang/String;)V"},
        {"Java2C", "onInvitedResp", "(Ljava/lang/String;I)V"},
        {"Java2C", "onSendMsgResp", "(Ljava/lang/String;II)V"},
        {"Java2C", "onLogoutResp", "()V"},
        {"Java2C2", "updateBattery", "(II)V"},
        {"Java2C2", "pauseAllGameSound", "()V"},
        {"Java2C2", "resumeAllGameSound", "()V"},
        {"clipimg/ClipImg", "clipSuccess", "(Ljava/lang/String;)V"},
        {"QuorvelRenderer", "nativeInit", "(IILjava/lang/String;)V"},
    };

    /** The static Java methods the library calls: class (under the package), method, JNI signature. */
    static final String[][] JAVA_METHODS = {
        {"C2Java", "exitGame", "()V"},
        {"C2Java", "restartGame", "()V"},
        {"C2Java", "getIMEI", "()Ljava/lang/String;"},
        {"C2Java", "getMacAddress", "()Ljava/lang/String;"},
        {"C2Java", "getUsedSdcardSpace", "()I"},
        {"C2Java", "getChannelID", "()Ljava/lang/String;"},
        {"C2Java", "getPhoneState", "(I)Ljava/lang/String;"},
        {"C2Java", "openWeb", "(Ljava/lang/String;)V"},
        {"C2Java", "openProtocolFile", "(Ljava/lang/String;)V"},
        {"C2Java", "openAccountMgrPage", "()V"},
        {"C2Java", "isTempUser", "()I"},
        {"C2Java", "CreateRole", "()V"},
        {"C2Java", "SetGameInfo", "(Ljava/lang/String;)V"},
        {"C2Java", "setGameRoleNameAndGameLevel", "(IJ)V"},
        {"C2Java", "sendServerName", "(Ljava/lang/String;)V"},
        {"C2Java", "setSververId", "(S)V"},
        {"C2Java", "setLoginServer", "(Ljava/lang/String;S)V"},
        {"C2Java", "CloseFloatWindow", "()V"},
        {"C2Java", "changeCount", "()V"},
        {"C2Java", "CancleCount", "()V"},
        {"C2Java", "hideSprite", "()V"},
        {"C2Java", "canAutoLogin", "()I"},
        {"C2Java", "initKgToolBar", "()V"},
        {"C2Java", "getUid", "(Ljava/lang/String;)V"},
        {"C2Java", "postMoneyAdd", "()V"},
        {"C2Java", "levelMark", "()V"},
        {"C2Java", "sendDataToServerTJ", "(I)V"},
        {"C2Java", "getFriendsList", "()V"},
        {"C2Java", "sendInviteMsg", "(Ljava/lang/String;)V"},
        {"C2Java", "sendMsg", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"C2Java", "postStory", "(Ljava/lang/String;)V"},
        {"C2Java", "logout", "()V"},
        {"C2Java", "onNativeCrashed", "()V"},
        {"C2Java2", "getPlatDump", "()Ljava/lang/String;"},
        {"C2Java2", "createdumpFile", "()V"},
        {"C2Java2", "getDumpPatch", "()Ljava/lang/String;"},
        {"C2Java2", "getSecureKey", "()Ljava/lang/String;"},
        {"C2Java2", "playMusic", "(Ljava/lang/String;)V"},
        {"C2Java2", "stopPlayMusic", "()V"},
        {"C2Java2", "startRecord", "(Ljava/lang/String;)V"},
        {"C2Java2", "endRecord", "()I"},
        {"C2Java2", "playRecord", "(Ljava/lang/String;)V"},
        {"C2Java2", "getRecordStatus", "()I"},
        {"C2Java2", "cancelAudio", "()V"},
        {"Quorvel", "getPlatformID", "()I"},
        {"Quorvel", "getConnectedType", "()I"},
        {"Quorvel", "openWiFiSettingActivity", "()V"},
        {"Quorvel", "setupAPK", "(Ljava/lang/String;)V"},
        {"Quorvel", "clearCoverImage", "()V"},
        {"Quorvel", "startCopyFiles", "()V"},
        {"ThirdPartSdk", "doSdkLogin", "()V"},
        {"ThirdPartSdk", "doSdkLoginZyq", "()V"},
        {"ThirdPartSdk", "doSdkPay", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJ)V"},
        {"ThirdPartSdk", "doSdkPayBrasko", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ISSJI)V"},
        {"ThirdPartSdk", "setAppFlyerSendEvent", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"ThirdPartSdk", "PostMsg", "(Ljava/lang/String;SSJ)V"},
        {"ThirdPartSdk", "showLevelPromo", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"pelmo/Quorvel_PeLmo", "queryOwnedProduct", "(SSJ)V"},
        {"pwe/ThirdPartPWE", "queryOwnedProduct", "(SSJ)V"},
        {"fenlo/ThirdPartFenlo", "sendData", "(Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;)V"},
        {"ostrem/Quorvel_Ostrem", "setProtocolCheckFalse", "(I)V"},
        {"ostrem/Quorvel_Ostrem", "isOstremUser", "()I"},
        {"platformTesma/ThirdPartTesma", "showBBS", "()V"},
        {"platformTesma/ThirdPartTesma", "showSocial", "()V"},
        {"platformTesma/ThirdPartTesma", "feedback", "()V"},
        {"clipimg/ClipImg", "showChoiceDialog", "(Ljava/lang/String;)V"},
    };

    static String descriptor(Class<?> type) {
        if (type == void.class) return "V";
        if (type == int.class) return "I";
        if (type == short.class) return "S";
        if (type == long.class) return "J";
        if (type == boolean.class) return "Z";
        if (type == float.class) return "F";
        if (type == double.class) return "D";
        if (type == byte.class) return "B";
        if (type == char.class) return "C";
        if (type.isArray()) return "[" + descriptor(type.getComponentType());
        return "L" + type.getName().replace('.', '/') + ";";
    }

    static String descriptor(Method m) {
        StringBuilder out = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) out.append(descriptor(p));
        return out.append(')').append(descriptor(m.getReturnType())).toString();
    }

    static Class<?> load(String cls) throws ClassNotFoundException {
        return Class.forName((PKG + cls).replace('/', '.'));
    }

    /** "class method signature" of the table's rows. */
    static Set<String> rows(String[][] table) {
        Set<String> out = new TreeSet<>();
        for (String[] r : table) out.add(r[0] + " " + r[1] + " " + r[2]);
        return out;
    }

    /** "class method signature" of the declared methods of the table's classes, natives or static Java methods. */
    static Set<String> declared(String[][] table, boolean natives) throws ClassNotFoundException {
        Set<String> classes = new TreeSet<>();
        for (String[] r : table) classes.add(r[0]);
        Set<String> out = new TreeSet<>();
        for (String cls : classes) {
            for (Method m : load(cls).getDeclaredMethods()) {
                if (Modifier.isNative(m.getModifiers()) != natives) continue;
                if (!natives && !(Modifier.isStatic(m.getModifiers()) && Modifier.isPublic(m.getModifiers()))) continue;
                out.add(cls + " " + m.getName() + " " + descriptor(m));
            }
        }
        return out;
    }

    /** Calls every native of the table but the renderer's once; what the getters answered. */
    static List<String> callEveryExport() {
        List<String> answers = new ArrayList<>();
        Quorvel.setPlatform(13);
        Quorvel.startGame("acc,tok,x");
        Quorvel.startGameZyq("tok,5,acc");
        Quorvel.exit();
        Quorvel.setPercent(42);
        Quorvel.setFailTag(9);
        Quorvel.setUsedMemory(120);
        Quorvel.setFreeMemory(24);
        ThirdPartDunmere.logout();
        answers.add("key " + Java2C.getIntegerForKey("no-such-key"));
        Java2C.setRepair(1);
        answers.add("level " + Java2C.getHeroLevel());
        answers.add("hero " + Java2C.getHeroName());
        answers.add("server " + Java2C.getServerName());
        Java2C.ChangeState(1);
        answers.add("game server " + Java2C.getGameSverver());
        Java2C.buyForAndroid("product");
        Java2C.OnBuyResponseForAndroid("order \u4f60", 1, "receipt", 2, 3);
        Java2C.setCheckBox(1);
        Java2C.setFriendJson("[]", "[]");
        Java2C.setLeaderboardJson("[]");
        Java2C.setOnLoginSuccess("{}");
        Java2C.onInvitedResp("friend", 0);
        Java2C.onSendMsgResp("friend", 0, 1);
        Java2C.onLogoutResp();
        Java2C2.updateBattery(80, 1);
        Java2C2.pauseAllGameSound();
        Java2C2.resumeAllGameSound();
        ClipImg.clipSuccess("/sdcard/tmpPic");
        return answers;
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("quorvel");
        System.loadLibrary("qvjvmprobe");

        // The tables against the Java declarations.
        check("natives as the table names them", rows(EXPORTS), declared(EXPORTS, true));
        check("static methods as the table names them", rows(JAVA_METHODS), declared(JAVA_METHODS, false));
        for (String[] r : JAVA_METHODS) {
            check("JNI finds " + r[0] + "." + r[1] + r[2], true, ServicesProbe.hasStaticMethod(PKG + r[0], r[1], r[2]));
        }

        // The game starts as the renderer starts it.
        Path sdcard = Files.createTempDirectory("qv-sdcard");
        AppCoreProbe.keepStatisticsLocal();
        new QuorvelRenderer().nativeInit(1280, 720, sdcard.toString());
        check("the root scene runs", true, AppCoreProbe.stepFrame());
        Calls.take();

        // Every native from the game's Java thread, then from a second Java thread.
        List<String> expected = List.of("key 0", "level 0", "hero null", "server ", "game server 0");
        check("answers on the game's thread", expected, callEveryExport());
        final List<List<String>> fromSecond = new ArrayList<>();
        Thread second = new Thread(() -> fromSecond.add(callEveryExport()), "java-second");
        second.start();
        second.join();
        check("answers on a second Java thread", List.of(expected), fromSecond);
        check("work waits for the main thread", true, ServicesProbe.pendingTasks() > 0);
        check("scalars are set at once", 1, AppCoreProbe.changeStateRequest());
        check("memory figures are set at once", "120/24", ServicesProbe.memoryFigures());
        check("nothing ran on the Java threads", List.of(), texts(Calls.take()));
        check("the clipped picture waits for the main thread", "", ServicesProbe.clippedHeadPicture());

        check("the frame runs the work", true, AppCoreProbe.stepFrame());
        check("no work left", 0, ServicesProbe.pendingTasks());
        check("the clipped picture reached the head chooser", "/sdcard/tmpPic", ServicesProbe.clippedHeadPicture());
        check("platform id taken up", 13, AppCoreProbe.scenePlatformId());
        check("logout led to the login state", 4, ServicesProbe.gameState());
        Calls.take();

        // The library's own calls into the Java part, with their arguments.
        ServicesProbe.prepareLogin(0);
        ServicesProbe.driveLibraryCalls();
        check("library calls", List.of(
                "doSdkLogin",
                "doSdkPay hero acc id 600 7 -32536 9876543210",
                "doSdkPayBrasko hero acc id 600 7 -32536 9876543210 2",
                "Quorvel_PeLmo.queryOwnedProduct 7 -32536 9876543210",
                "ThirdPartPWE.queryOwnedProduct 7 -32536 9876543210",
                "doSdkLoginZyq",
                "setAppFlyerSendEvent levelup25 ",
                "PostMsg qvlv10evt3553a7k2m9x4pq 7 -32536 9876543210",
                "exitGame",
                "openWeb https://forum.velqomart.com/t?id=1",
                "openProtocolFile /sdcard/agreement.html",
                "getPhoneState 3"), texts(Calls.take()));

        finish("jvm exports", "");
    }
}

package com.velqomart.quorvel;

/** Stands in for the main bridge class. */
public class C2Java {
    public static final String MAC = "02:00:5e:10:00:01";

    public static void exitGame() {
        Calls.record("exitGame");
    }

    public static void restartGame() {
        Calls.record("restartGame");
    }

    public static String getIMEI() {
        Calls.record("getIMEI");
        return null;
    }

    public static String getMacAddress() {
        Calls.record("getMacAddress");
        return MAC;
    }

    public static int getUsedSdcardSpace() {
        Calls.record("getUsedSdcardSpace");
        return 0;
    }

    public static String getChannelID() {
        Calls.record("getChannelID");
        return "channel";
    }

    public static String getPhoneState(int item) {
        Calls.record("getPhoneState " + item);
        return "state-" + item;
    }

    public static void openWeb(String url) {
        Calls.record("openWeb " + url);
    }

    public static void openProtocolFile(String path) {
        Calls.record("openProtocolFile " + path);
    }

    public static void openAccountMgrPage() {
        Calls.record("openAccountMgrPage");
    }

    public static int isTempUser() {
        Calls.record("isTempUser");
        return 0;
    }

    public static void CreateRole() {
        Calls.record("CreateRole");
    }

    public static void SetGameInfo(String name) {
        Calls.record("SetGameInfo " + name);
    }

    public static void setGameRoleNameAndGameLevel(int level, long userId) {
        Calls.record("setGameRoleNameAndGameLevel " + level + " " + userId);
    }

    public static void sendServerName(String name) {
        Calls.record("sendServerName " + name);
    }

    public static void setSververId(short id) {
        Calls.record("setSververId " + id);
    }

    /** Looked up by the server list on platform id 34, not called. */
    public static void setLoginServer(String name, short id) {
        Calls.record("setLoginServer " + name + " " + id);
    }

    public static void CloseFloatWindow() {
        Calls.record("CloseFloatWindow");
    }

    public static void changeCount() {
        Calls.record("changeCount");
    }

    public static void CancleCount() {
        Calls.record("CancleCount");
    }

    public static void hideSprite() {
        Calls.record("hideSprite");
    }

    public static int canAutoLogin() {
        Calls.record("canAutoLogin");
        return 0;
    }

    public static void initKgToolBar() {
        Calls.record("initKgToolBar");
    }

    public static void getUid(String uid) {
        Calls.record("getUid " + uid);
    }

    public static void postMoneyAdd() {
        Calls.record("postMoneyAdd");
    }

    public static void levelMark() {
        Calls.record("levelMark");
    }

    public static void sendDataToServerTJ(int kind) {
        Calls.record("sendDataToServerTJ " + kind);
    }

    public static void getFriendsList() {
        Calls.record("getFriendsList");
        PelmoKit.onGetFriendsList();
    }

    public static void sendInviteMsg(String friendId) {
        Calls.record("sendInviteMsg " + friendId);
    }

    public static void sendMsg(String friendId, String text) {
        Calls.record("sendMsg " + friendId + " " + text);
    }

    public static void postStory(String text) {
        Calls.record("postStory " + text);
    }

    public static void logout() {
        Calls.record("logout");
    }

    /** Printed at once: the process ends right after the call. */
    public static void onNativeCrashed() {
        Calls.record("onNativeCrashed");
        Thread t = Thread.currentThread();
        System.out.println("onNativeCrashed on " + t.getName() + (t.isDaemon() ? " (daemon)" : ""));
        System.out.flush();
    }
}

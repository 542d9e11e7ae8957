package com.orvantis.Brillamond;

import java.util.List;

// Test harness: the analytics names the Java part reads from the native side.
public final class OVJniUmengHelper {
    public static native String getLevelEventName();
    public static native String getLevelStarEventKey();
    public static native String getLevelFailedKey();
    public static native String getPayEventName();
    public static native String getPayCoinsEventKey();
    public static native String getPayItemsEventKey();
    public static native String getPropEventName();
    public static native String getPropBuyEventKey();
    public static native String getPropUseEventKey();
    public static native String getBonusEventName();
    public static native String getBonusCoinsEventKey();
    public static native String getBonusItemsEventKey();
    public static native String getLevelExitKey();
    public static native String getUmengAppID();
    public static native String getHMSUmengAppID();

    static void callNatives(List<String> out) {
        out.add("getLevelEventName=" + getLevelEventName());
        out.add("getLevelStarEventKey=" + getLevelStarEventKey());
        out.add("getLevelFailedKey=" + getLevelFailedKey());
        out.add("getPayEventName=" + getPayEventName());
        out.add("getPayCoinsEventKey=" + getPayCoinsEventKey());
        out.add("getPayItemsEventKey=" + getPayItemsEventKey());
        out.add("getPropEventName=" + getPropEventName());
        out.add("getPropBuyEventKey=" + getPropBuyEventKey());
        out.add("getPropUseEventKey=" + getPropUseEventKey());
        out.add("getBonusEventName=" + getBonusEventName());
        out.add("getBonusCoinsEventKey=" + getBonusCoinsEventKey());
        out.add("getBonusItemsEventKey=" + getBonusItemsEventKey());
        out.add("getLevelExitKey=" + getLevelExitKey());
        out.add("getUmengAppID=" + getUmengAppID());
        out.add("getHMSUmengAppID=" + getHMSUmengAppID());
    }

    private OVJniUmengHelper() {}
}

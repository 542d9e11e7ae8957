package com.orvantis.Brillamond;

import java.util.List;

// Test harness: the share kit's natives.
public final class OVJniShareKitHelper {
    public static native String getWechatAppID();
    public static native void didShowShareUI();
    public static native void didShare(int platform);
    public static native void didShareFailed(int platform, String message);

    static void callNatives(List<String> out) {
        out.add("getWechatAppID=" + getWechatAppID());
        didShowShareUI();
        out.add("didShowShareUI=void");
        didShare(1);
        out.add("didShare=void");
        didShareFailed(1, "no network");
        out.add("didShareFailed=void");
    }

    private OVJniShareKitHelper() {}
}

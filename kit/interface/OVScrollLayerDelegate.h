#pragma once
// What a scroll layer tells the one who watches it. Not retained by the layer.
namespace orvantis {

class OVScrollLayer;

class OVScrollLayerDelegate {
  public:
    virtual ~OVScrollLayerDelegate() = default;
    // After every change of the container's position.
    virtual void scrollLayerDidScroll(OVScrollLayer* layer) { (void)layer; }
    // At the first move of a taken touch.
    virtual void scrollLayerWillBeginDragging(OVScrollLayer* layer) { (void)layer; }
    // When a dragged touch ends or is cancelled; willDecelerate when the
    // release speed is at least 1 point per second on either axis.
    virtual void scrollLayerDidEndDragging(OVScrollLayer* layer, bool willDecelerate) {
        (void)layer;
        (void)willDecelerate;
    }
};

} // namespace orvantis

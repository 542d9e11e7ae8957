#pragma once
// What a paged scroll layer tells its host: the drag begins and ends, a snap
// to a page starts and arrives, and every step of the pages in between.
namespace orvantis {

class OVScrollPageLayer;

class OVScrollPageLayerDelegate {
  public:
    virtual ~OVScrollPageLayerDelegate() = default;

    virtual void scrollPageLayerWillBeginDragging(OVScrollPageLayer* layer) = 0;
    virtual void scrollPageLayerDidEndDragging(OVScrollPageLayer* layer) = 0;
    // The snap to `page` starts.
    virtual void scrollPageLayerWillScrollToPage(OVScrollPageLayer* layer, int page) = 0;
    // The snap to `page` has arrived; an interrupted snap never reports this.
    virtual void scrollPageLayerDidScrollToPage(OVScrollPageLayer* layer, int page) = 0;
    // The pages moved: a drag step, a layout change, or a tick of a running snap.
    virtual void scrollPageLayerDidScroll(OVScrollPageLayer* layer) { (void)layer; }
};

} // namespace orvantis

#pragma once
// Which rewarded video is a dialog's own. The video reports name no sender,
// and two offers can be open at once (the free prop beneath the opened gift
// box): a dialog takes a ticket when its own start succeeds and pays a
// completion only while no other video has started since.

class VideoStartTicket {
  public:
    // Shows a rewarded video; true (and the ticket taken) when it started.
    bool startVideo();
    // The ticket is spent: later reports are not this dialog's.
    void drop() { held_ = false; }
    // This dialog started the latest video.
    bool isCurrent() const;

  private:
    bool held_ = false;
    unsigned startNumber_ = 0;
};

#pragma once
// The analytics funnel of a new player: the home screen, then every game shown
// and finished, numbered. It runs only in the app's first run.
#include "kit/foundation/OVCoding.h"

class NewUserReport : public orvantis::OVCoding {
  public:
    static NewUserReport* create();

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    // A report read back from the user data is ended: its funnel belonged to the first run.
    void initWithCoder(orvantis::OVCoder* coder) override;

    virtual bool init();

    // "EnterHomeLayer", once, while the funnel has not begun.
    void reportOnHomeLayer();
    // Counts a game shown; "PlayCount<n>" when the count keeps pace with the step.
    void reportOnGameLayer();
    // "FinishCount<n>" for the game of the current step, then the next step.
    void reportOnFinishCount();

    void setEndReport(bool ended) { endReport_ = ended; }
    bool getEndReport() const { return endReport_; }
    int getPlayCountReportStep() const { return playCountReportStep_; }

  protected:
    NewUserReport() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool endReport_ = false;
    int playCountReportStep_ = 0;
    int playCount_ = 0; // games shown in this run; not stored
};

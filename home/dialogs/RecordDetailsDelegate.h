#pragma once
// The host of the record details (the records scene): asked to open the icon
// chooser for the record, and told when the details start to close so that it
// can refresh the record's row.
class GameData;

class RecordDetailsDelegate {
  public:
    virtual ~RecordDetailsDelegate() = default;
    // The icon button was pressed.
    virtual void chooseIconAction(GameData* record) { (void)record; }
    // The dialog starts to close (its dismiss animation has just begun).
    virtual void recordDetailsDismissAction() {}
};

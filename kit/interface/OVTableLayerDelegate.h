#pragma once
// What a table tells the one who reacts to its rows. Not retained by the table.
namespace orvantis {

class OVTableLayer;

class OVTableLayerDelegate {
  public:
    virtual ~OVTableLayerDelegate() = default;
    // A row was tapped: the touch began on its cell and ended without a move.
    virtual void tableLayerDidSelectedRow(OVTableLayer* table, unsigned int row) {
        (void)table;
        (void)row;
    }
};

} // namespace orvantis

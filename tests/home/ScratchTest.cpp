/*
 * Prints the settled records scene for four sample records to standard output, asserting nothing.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "tests/home/support/RecordsStage.h"
TEST(Scratch, Dump) {
    recordstest::RecordsStage r;
    r.setHistory({{1234567, 2}, {500, 3, "Ann"}, {42, 4}, {7, 5}});
    r.openAndSettle();
    std::cout << r.dump() << std::endl;
}

#pragma once
// Goods tests: a small catalogue (two leaf categories under 文具, one under 电器) and the goods list opened
// through its menu name.
#include "basedata/frmjbxx_spgl.h"
#include "catfixture.h"

class frmjbxx_spgl_editsp;

class GoodsTest : public BasedataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // key0001 文具 (WJ) > key00010001 笔 (B), key00010002 纸 (Z); key0002 电器 (DQ) > key00020001 电视 (DS).
    void catalogue();
    frmjbxx_spgl* openList();
    // Selects a node of the list's tree as a click does (the grid follows).
    void clickNode(frmjbxx_spgl* list, const QString& key);
    // The text of every data row's cell under a column key.
    static QStringList cells(FlexGrid* grid, const QString& key);
    // The editor the next modal opening shows, driven by `script`.
    static void onEditor(std::function<void(frmjbxx_spgl_editsp*)> script);
};

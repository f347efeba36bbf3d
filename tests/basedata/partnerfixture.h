#pragma once
// Supplier and customer tests: partner categories of both kinds, partners stored directly, the two lists
// opened through their menu names, and the editor and import driven through the modal seam.
#include <functional>

#include "basedata/frmjbxx_partner.h"
#include "catfixture.h"

class PartnerEditor;
class PartnerImport;
struct PartnerKind;

class PartnerTest : public BasedataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Suppliers: key0001 华东 (HD) > key00010001 上海 (SH), key00010002 江苏 (JS); key0002 华北 (no prefix).
    // Customers: the shipped key0001 零散客户 (LSKH); key0002 批发 (PF) > key00020001 北京 (BJ).
    void categories();
    // A partner of the kind with its initials "X"; returns its id.
    int partner(int dwlx, const QString& lbkey, const QString& code, const QString& name, double qkje = 0);
    int walkInId();
    PartnerList* openList(const PartnerKind& kind);
    // Selects a node of the list's tree as a click does (the grid follows).
    void clickNode(PartnerList* list, const QString& key);
    static QStringList cells(FlexGrid* grid, const QString& key);
    // Selects the grid row whose cell under `key` reads `text`.
    static void selectRow(PartnerList* list, const QString& key, const QString& text);
    // The editor or import the next modal opening shows, driven by `script`.
    static void onEditor(std::function<void(PartnerEditor*)> script);
    static void onImport(std::function<void(PartnerImport*)> script);
    // The category pick dialog the next modal opening shows: picks `key`, or cancels with an empty key.
    static void onPick(const QString& key);
};

#pragma once
// Suppliers (dwlx 1) and customers (dwlx 2): one table, one list, one editor and one import, told apart by
// this description of what differs between the two.
#include <vector>

#include "basedata/baselist.h"
#include "basedata/categorylist.h"

struct CategoryKind;

struct PartnerKind {
    int dwlx;
    const CategoryKind& tree;
    CategoryListKind list;
    const char* what;        // "供应商": the messages and captions of the editor and the import
    const char* editorForm;  // object name of the editor
    const char* importForm;  // object name of the import
    // Usage tests of a delete, in order: documents and balances that name the partner by dwid.
    std::vector<UsageTest> usage;
    bool walkIn;           // the walk-in customer "lskh" lives among these partners
    bool keepDelivery;     // going on adding keeps the delivery address
    bool importTabToFile;  // the import's Tab goes from the last column box to the file box (else the balance)

    QString text(const char* pattern) const;  // pattern with "%1" for `what`

    static const PartnerKind& suppliers();
    static const PartnerKind& customers();
};

// The code of the walk-in customer that retail sales are made out to.
inline const char* kWalkInCode = "lskh";

#pragma once
// The operator's rights: the positions of the rights string, and the test where a command runs.
class QWidget;

namespace Rights {
// Positions of the rights string. Each family has a view position and, but for the reports, an edit position one
// higher; the administration functions test the login name instead.
enum Position : int {
    Administrator = -1,  // the login name "system" (operators, settings, data as a whole)
    SuppliersView = 1,
    SuppliersEdit = 2,
    CustomersView = 3,
    CustomersEdit = 4,
    GoodsView = 5,
    GoodsEdit = 6,
    WarehousesView = 9,
    WarehousesEdit = 10,
    OtherBaseDataView = 11,  // employees, units, accounts, fee items, in/out types
    OtherBaseDataEdit = 12,
    OpeningView = 13,
    OpeningEdit = 14,
    PurchasesView = 21,  // purchase orders, receipts, returns
    PurchasesEdit = 22,
    SalesView = 23,  // sales orders, retail sales, deliveries, returns
    SalesEdit = 24,
    PaymentsView = 29,  // supplier payments, customer receipts
    PaymentsEdit = 30,
    StockChangesView = 31,  // other in/out, losses and overages, borrowing and lending, transfers, assembly
    StockChangesEdit = 32,
    OtherBusinessView = 33,  // other income and expense, deposits and withdrawals
    OtherBusinessEdit = 34,
    PurchaseReports = 41,
    SalesReports = 42,
    DebtReports = 43,
    StockChangeReports = 46,
    AccountReports = 47,  // other income and expense, partner statements
    StockReports = 48,    // stock detail and stock value
};

// Whether the logged-in operator holds the rights position; says "无此权限，请与管理员联系！" over `parent` when not
// ("无此功能权限！" for Administrator).
bool require(int position, QWidget* parent = nullptr);
}  // namespace Rights

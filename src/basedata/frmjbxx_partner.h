#pragma once
// The supplier list ("供应商管理", frmjbxx_gysgl) and the customer list ("客户管理", frmjbxx_khgl): the partner
// category tree beside the grid of partners with their balances, the editor, the delete with its refusals,
// the debt detail, the import, export, print and the grid layout. The grid is filled only by wldwbsql_wgfz.
#include <functional>

#include "basedata/categorylist.h"

struct PartnerKind;

class PartnerList : public CategoryList {
    Q_OBJECT
public:
    const PartnerKind& kind() const { return m_partner; }

    // The statement every fill begins with: the partners of the list's kind with their category's ntext and nkey,
    // joined with the categories of that kind; `params` receives its values. A caller appends " AND ..." and
    // " ORDER BY lbkey".
    QString partnerQuery(QVariantList* params) const;
    // Empties the grid and fills it with the rows of `ssql`, each value written by column key, the balances
    // in the amount format.
    void wldwbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fillGrid(ssql, params); }
    void dwlb_Treefz() { Treefz(); }

    QPushButton *cmdxzdw, *cmdxgdw, *cmdscdw, *cmdczdw;

    // Hooks of other libraries; unset, they do nothing. The search dialog refills the grid through
    // wldwbsql_wgfz; the debt query shows the open documents of the partner `dwid`.
    static inline std::function<void(PartnerList* list, const QString& caption)> openSearch;
    static inline std::function<void(PartnerList* list, qint64 dwid)> openDebt;
    static inline std::function<void(PartnerList* list)> loadBanner;

    void cmdscdw_Click();  // frmjbxx_partner_delete.cpp

protected:
    PartnerList(const PartnerKind& kind, QWidget* parent);
    Format cellFormat(const QString& key, QString* field) const override;
    QString itemsQuery(const QString* categoryKey, QVariantList* params) const override;
    void openAdd() override;
    void openEdit(qint64 id) override;
    void deleteCurrent() override { cmdscdw_Click(); }
    void importItems() override;
    void search() override;
    void debtQuery(qint64 id) override;

private:
    const PartnerKind& m_partner;
};

class frmjbxx_gysgl : public PartnerList {
    Q_OBJECT
public:
    explicit frmjbxx_gysgl(QWidget* parent = nullptr);
};

class frmjbxx_khgl : public PartnerList {
    Q_OBJECT
public:
    explicit frmjbxx_khgl(QWidget* parent = nullptr);
};

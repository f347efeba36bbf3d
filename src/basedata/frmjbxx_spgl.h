#pragma once
// The goods list ("商品管理"): the goods category tree beside the grid of goods, with add, modify, delete,
// search, refresh, import, export, print and the grid layout. The grid is filled only by zcx_spxxbsql_wgfz.
#include <functional>

#include "basedata/categorylist.h"

class frmjbxx_spgl : public CategoryList {
    Q_OBJECT
public:
    explicit frmjbxx_spgl(QWidget* parent = nullptr);

    // The query every fill begins with; a caller appends its condition and order.
    static QString goodsQuery();
    // Empties the grid and fills it with the rows of `ssql` (goods with their category's ntext and nkey),
    // each value written by column key and shown in its number format.
    void zcx_spxxbsql_wgfz(const QString& ssql, const QVariantList& params = {}) { fillGrid(ssql, params); }
    // Rebuilds the category tree.
    void splb_Treefz() { Treefz(); }

    QPushButton *cmdxzsp, *cmdxgsp, *cmdscsp, *cmdczsp;

    // Hooks of other libraries, as on the other base-data lists; unset, they do nothing. The search dialog
    // refills the grid through zcx_spxxbsql_wgfz.
    static inline std::function<void(frmjbxx_spgl* list, const QString& caption)> openSearch;
    static inline std::function<void(frmjbxx_spgl* list)> loadBanner;

    void cmdxzsp_Click() { m_add->click(); }
    void cmdxgsp_Click() { m_modify->click(); }
    void cmdscsp_Click();  // frmjbxx_spgl_delete.cpp

protected:
    Format cellFormat(const QString& key, QString* field) const override;
    QString itemsQuery(const QString* categoryKey, QVariantList* params) const override;
    void openAdd() override;
    void openEdit(qint64 id) override;
    void deleteCurrent() override { cmdscsp_Click(); }
    void importItems() override;
    void search() override;
};

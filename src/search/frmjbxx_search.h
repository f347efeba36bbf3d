#pragma once
// The search dialog of the base-data lists ("frmjbxx_search"): goods, suppliers, customers, warehouses,
// employees, goods units, bank accounts and fee items. It builds the list's query with the keyword as a bound
// value and refills the list through its fill method; with the initials column chosen, five of the lists
// narrow while the user types.
#include "search/docsearch.h"
#include "search/searchdialog.h"

class frmjbxx_search : public SearchDialog {
    Q_OBJECT
public:
    explicit frmjbxx_search(QWidget* parent = nullptr);

    Search::FillFn fill;  // the list's fill method, set by the caller with SourceForm

    void cmdcx_Click() override;

protected:
    void Form_Load() override;
    void txtgjz_Change() override;
};

namespace Search {
// The list forms the dialog serves, by name.
QStringList baseListForms();
// Opens the dialog modally over the list `sourceForm` with its caption ("仓库查询"); each search refills the
// list through `fill`. Returns when the dialog closes.
void openBaseSearch(QWidget* parent, const QString& sourceForm, const QString& caption, FillFn fill);
}  // namespace Search

#pragma once
// The stock movement reports, the stock value and the other in/out reports: configurations of ReportForm.
#include "reports/reportform.h"

class QRadioButton;
class QLabel;
class QLineEdit;

class frmbbcx_kcbdbb_kcbdhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_kcbdbb_kcbdhzb(QWidget* parent = nullptr);
};

class frmbbcx_kcbdbb_kcbdmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_kcbdbb_kcbdmxb(QWidget* parent = nullptr);
};

class frmbbcx_kcjetj : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_kcjetj(QWidget* parent = nullptr);
};

class frmbbcx_crkbb_crkmxb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_crkbb_crkmxb(QWidget* parent = nullptr);
};

// The summary adds the in/out type to the family's choice of all goods or one goods item.
class frmbbcx_crkbb_crkhzb : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_crkbb_crkhzb(QWidget* parent = nullptr);

    QComboBox* cbodjlx;  // the types, then "全部类型"; the item data holds the type id (0 for all)

protected:
    void readLists() override;
};

// The goods ledger of one goods item: a month of the business year, every date, or a range of dates; every change
// re-queries at once. No command opens it: the stock detail sets spid on FormRegistry::instance and shows it.
class frmbbcx_kcmx_cgxs : public ReportForm {
    Q_OBJECT
public:
    explicit frmbbcx_kcmx_cgxs(QWidget* parent = nullptr);

    qint64 spid = 0;  // set by the opener before the window shows

    // Shows the ledger of a goods item, or brings the open window to the front with that item's title and lines,
    // the period as it stands.
    void showGoods(qint64 goodsId);
    QLabel* lblpath;
    QRadioButton* optmonth;
    QComboBox* cmbmonth;  // "一月" ... "十二月", "全部"; the item data holds the month (0 for all)
    QRadioButton* optqz;

    void cmbmonth_Click();
    void optmonth_Click();

protected:
    void readLists() override { loadTitle(); }
    void loadFilters() override;

private:
    void loadTitle();
    bool m_filtersLoaded = false;
};

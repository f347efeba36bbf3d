#pragma once
// The open documents of one supplier or customer: receipts and returns, or deliveries and returns, with their
// signed amounts, the open total and the opening balance; every listed document opens read-only.
#include <QDialog>
#include <QVariantList>

class FlexGrid;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

class frmjbxx_qkcx : public QDialog {
    Q_OBJECT
public:
    explicit frmjbxx_qkcx(QWidget* parent = nullptr);

    qint64 dwid = 0;  // the partner, set by the opener before the load

    QLabel* lbldwmc;
    QRadioButton* optmonth;  // every open document
    QRadioButton* optqz;     // those of the period
    QDateEdit* dtpqsrq;
    QDateEdit* dtpjzrq;
    FlexGrid* VSFlexGrid1;
    QLabel* lblje;
    QLabel* lblqcqk;
    QPushButton *cmddj, *cmdsx, *cmddc, *cmdtc;

    // Name, kind, opening line and the first fill; once per opening.
    void Form_Load();
    // Builds the statement for the partner kind, the option and the dates, and fills the list.
    void qkcxgl_wgfz();
    void qkcxbsql_wgfz(const QString& sql, const QVariantList& params);
    bool isSupplier() const { return m_kind == 1; }
    // The signed sum of the listed open amounts, as "欠款金额：" shows it.
    double total() const { return m_total; }

    void cmddj_Click();
    void cmddc_Click();
    void option_Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int m_kind = 0;  // wldwb.dwlx: 1 supplier, any other the sales side
    double m_total = 0;
    bool m_loaded = false;
};

namespace Reports {
// Opens the debt query of a partner modally.
void openDebtQuery(QWidget* parent, qint64 dwid);
// The partner lists' "欠款明细(&S)" opens it.
void registerDebtQuery();
}  // namespace Reports

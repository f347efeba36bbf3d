#pragma once
// "选择订货单": the open orders of a document's partner within a period, with the lines of the highlighted one and
// what was received or delivered against each; hands back the confirmed order. Writes nothing. One dialog serves
// the purchase receipt and the sales delivery, each under its own form name (its layout rows).
#include <QDialog>

class FlexGrid;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct OrderPickerKind {
    QString formName;        // "frmjxcgl_cgrkd_xzdhd": the GridSet rows of its two grids
    QString partnerCaption;  // "供应商："
};

class OrderPicker : public QDialog {
    Q_OBJECT
public:
    OrderPicker(const OrderPickerKind& kind, QWidget* parent = nullptr);

    bool sfyrdhd = false;  // an order was confirmed
    qint64 dhbid = 0;      // its id

    QLineEdit* txtdwmc;
    QDateEdit* dtpqsrq;
    QDateEdit* dtpjzrq;
    FlexGrid* VSFlexGrid1;
    QPushButton* cmdqd;
    QPushButton* cmdtc;
    QGroupBox* Frame1;
    FlexGrid* VSFlexGrid2;

    // The partner as the document holds it (name, and id in the Tag), then the business day's orders.
    void Form_Load(const QString& partnerName, const QString& partnerId);
    void dhbsql_wgfz(const QString& sql, const QVariantList& params);
    void dhbmxsql_wgfz(const QString& sql, const QVariantList& params);
    void dtpqsrq_Change();
    void VSFlexGrid1_Click();
    void cmdqd_Click();

private:
    void showLines(const QString& tail);
    int m_idCol = -1;
    bool m_loading = false;
};

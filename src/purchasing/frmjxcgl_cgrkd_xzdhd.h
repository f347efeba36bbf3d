#pragma once
// "选择订货单": the open purchase orders of the receipt's supplier within a period, with the lines of the
// highlighted one; hands back the confirmed order. Writes nothing.
#include <QDialog>

class FlexGrid;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmjxcgl_cgrkd_xzdhd : public QDialog {
    Q_OBJECT
public:
    explicit frmjxcgl_cgrkd_xzdhd(QWidget* parent = nullptr);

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

    // The supplier as the receipt holds it (name, and id in the Tag), then the business day's orders.
    void Form_Load(const QString& supplierName, const QString& supplierId);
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

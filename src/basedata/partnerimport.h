#pragma once
// The supplier import ("供应商数据导入", frmjbxx_gysgl_dr) and the customer import ("客户数据导入",
// frmjbxx_khgl_dr): partners from the rows of an Excel sheet into one category, each field from the sheet column
// whose letter the user types. Each row is tested as the editor tests a new partner.
#include <QDialog>
#include <memory>

#include "basedata/sheetimport.h"

struct PartnerKind;
class QLabel;
class QLineEdit;
class QPushButton;

class PartnerImport : public QDialog {
    Q_OBJECT
public:
    static std::unique_ptr<PartnerImport> make(const PartnerKind& kind, QWidget* parent = nullptr);

    QLineEdit* txtwj;
    QPushButton* cmdxzwj;
    QLineEdit* txtqsh;
    QLineEdit *txtdwbh, *txtdwmc, *txtpysz, *txtdz, *txtjhdz, *txtyb, *txtdh, *txtcz, *txtwz, *txtyx, *txtlxr;
    QLineEdit *txtlxrsj, *txtsh, *txtbz, *txtkhyh, *txtyhzh, *Text1, *Text2, *txtqkje;
    QLineEdit* txtlb;
    QPushButton* cmdlb;
    QLabel* lblts;
    QPushButton* cmdqd;
    QPushButton* cmdtc;

    // The sheet column a box names: one Latin letter (blanks around it aside, either case) names A to Z; 0 for
    // anything else.
    static int namedColumn(const QLineEdit* box);

    void cmdxzwj_Click();
    void cmdlb_Click();
    void cmdqd_Click();

signals:
    // A completed import: the list refreshes.
    void Imported();

protected:
    PartnerImport(const PartnerKind& kind, QWidget* parent);

private:
    SheetImport::Result importSheet(int firstRow);
    const PartnerKind& m_kind;
    SheetImport::Form m_form;
};

class frmjbxx_gysgl_dr : public PartnerImport {
    Q_OBJECT
public:
    explicit frmjbxx_gysgl_dr(QWidget* parent = nullptr);
};

class frmjbxx_khgl_dr : public PartnerImport {
    Q_OBJECT
public:
    explicit frmjbxx_khgl_dr(QWidget* parent = nullptr);
};

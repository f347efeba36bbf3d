#pragma once
// The order forms (purchase orders to suppliers, sales orders from customers): a partner with its contact and
// delivery address, a date, a number, the lines with the quantity received or delivered against each so far, the
// total, a handler and a maker. An order posts nothing; it is saved through the posting library in one
// transaction, and locks itself once fulfilment has begun. A member is an OrderFormKind: its posting kind, its
// partner side, its captions and messages, its rights and the register it refreshes.
#include <QString>

#include "core/db.h"
#include "documents/docform.h"
#include "platform/shownvalues.h"

class DropDown;
class IdCombo;
class QComboBox;
class QDateEdit;
struct Document;

struct OrderFormKind {
    DocFormKind form;
    const DocKind* doc = nullptr;  // table, number prefix, kind, the references the save tests
    int partnerType = 1;           // wldwb.dwlx: 1 supplier, 2 customer (its drop-down, pick and checks)
    QString partnerNoun;  // "供应商": "请选择供应商！", "无该供应商，请重新选择供应商！", the printout's "供应商:"
    QString partnerCaption;               // "供 应 商："
    QString noLines;                      // "无订货明细，无法保存!"
    QString started;                      // "本单已开始收货，无法再修改"
    QString signature;                    // the printout's foot text 3, "订货单位(签字)"
    int editRight = 0;                    // saving
    void (*refreshRegister)() = nullptr;  // the register that lists the kind, after a save
};

class OrderForm : public DocForm {
    Q_OBJECT
public:
    qint64 dhbid = 0;  // the stored order ("Edit"); a save in "Add" puts the new id here
    qint64 docVer = 0;  // its version when it was read: a save refuses an order saved elsewhere since

    QLineEdit* txtdwmc;
    QPushButton* cmddwmc;
    QDateEdit* dtpdqrq;
    QLineEdit* txtdjh;
    QLineEdit* txtlxr;
    QLineEdit* txtlxfs;
    QLineEdit* txtjhdz;
    QLineEdit* txtbz;
    QComboBox* cbojbr;
    QLineEdit* txtzdr;
    FlexGrid* VSFlexGrid2;  // the partner drop-down
    QLabel* imgywc;         // the completion stamp

    const OrderFormKind& orderKind() const { return m_ok; }

    void Form_Load();
    void cmdbc_Click();
    void cmddwmc_Click();
    void cmddy_Click();

protected:
    OrderForm(const OrderFormKind& kind, QWidget* parent = nullptr);
    QString referenceName(const QString& field) const override;

private:
    void loadStored();
    bool checks();
    Document document() const;
    Found partnerOnFile() const;
    QString partnerMessage(const char* pattern) const;

    const OrderFormKind& m_ok;
    IdCombo* m_jbr;
    DropDown* m_drop;
    ShownValues m_shown;  // "Edit": the total as stored
};

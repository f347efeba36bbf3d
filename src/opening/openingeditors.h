#pragma once
// The editors of opening data, members of the base-data editor family: the opening payable and receivable
// editors (a partner, an amount, a remark), the opening stock editor (goods, warehouse, quantity, unit cost) and
// the borrowed and lent goods editor (goods by code, quantity, type, remark). Their saves go through the opening
// postings (openingpost.h), each in one transaction.
#include <optional>

#include "basedata/baseeditor.h"
#include "picks/picks.h"

class FlexGrid;
class GoodsBox;
class IdCombo;
class QComboBox;

namespace Opening {
struct BalanceKind;

// An entry its editor opened without: said as it opens, and its OK refused, so that what the user enters there
// never replaces the entry. Only an entry itself gone is advised to be entered anew; one that stands while a row
// its load shows it with (`references`) is gone is said so by that row's name.
inline void withoutRecord(EditorKind& k, std::vector<EditorKind::Reference> references)
{
    k.goneAtLoad = QStringLiteral("该期初记录已被网络其他用户删除！");
    k.withoutRecord = QStringLiteral("该期初记录已被网络其他用户删除，不能保存！请关闭窗口后用“新增”录入。");
    k.references = std::move(references);
    k.recordNoun = QStringLiteral("期初记录");
}
}  // namespace Opening

// ---- opening payables and receivables ----

class BalanceEditor : public BaseEditor {
    Q_OBJECT
public:
    struct Texts {
        const Opening::BalanceKind& post;
        const char* form;
        const char* nameBox;     // "txtgysmc"
        const char* pickButton;  // "cmdgys"
        const char* nameCaption;
        const char* partnerNoun;  // "供应商": the partner as words say it gone
        const char* amountCaption;
        const char* missing;  // "请选择供应商！"
        std::optional<Picks::Partner> (*pick)(QWidget*);
    };
    qint64& qckbid = id;
    QLineEdit* txtje;
    QLineEdit* txtbz;

protected:
    BalanceEditor(const Texts& t, QWidget* parent);
    void proposeNew() override;
    void showRecord(const Recordset& rs) override;
    bool checkEntries() override;
    bool write(bool adding, qint64* savedId, QString* refusal, QWidget** focus) override;
    void clearForNext() override;
    void boxLeft(QLineEdit* box) override;

    QLineEdit* m_name;
    QPushButton* m_pick;

private:
    void pickPartner();
    Texts m_t;
};

class frmjbxx_qcxx_qcyfk_edit : public BalanceEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcyfk_edit(QWidget* parent = nullptr);
    QLineEdit* txtgysmc;
    QPushButton* cmdgys;
};

class frmjbxx_qcxx_qcysk_edit : public BalanceEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcysk_edit(QWidget* parent = nullptr);
    QLineEdit* txtkhmc;
    QPushButton* cmdkh;
};

// ---- opening stock ----

class frmjbxx_qcxx_qckc_edit : public BaseEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qckc_edit(QWidget* parent = nullptr);
    qint64& qckcid = id;
    QLineEdit* txtspmc;
    QPushButton* cmdspmc;
    QLineEdit* txtggxh;
    QComboBox* cbockmc;
    QLineEdit* txtdw;
    QLineEdit* txtsl;
    QLineEdit* txtdj;
    QLineEdit* txthj;
    FlexGrid* VSFlexGrid1;  // the goods drop-down

protected:
    void proposeNew() override;
    void showRecord(const Recordset& rs) override;
    bool checkEntries() override;
    bool write(bool adding, qint64* savedId, QString* refusal, QWidget** focus) override;
    void clearForNext() override;
    void boxLeft(QLineEdit* box) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    GoodsBox* m_goods;
    IdCombo* m_ck;
    QString m_code;
};

// ---- opening borrowed and lent goods ----

class frmjbxx_qcxx_qcjrjc_edit : public BaseEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcjrjc_edit(QWidget* parent = nullptr);
    qint64& qcjhbid = id;
    QLineEdit* txtspmc;
    QPushButton* cmdspmc;
    QLineEdit* txtdw;
    QLineEdit* txtsl;
    QComboBox* cmblx;
    QLineEdit* txtbz;
    QString spbh;  // the chosen goods item's code, shown while the goods box has the focus

protected:
    void proposeNew() override;
    void showRecord(const Recordset& rs) override;
    bool checkEntries() override;
    bool write(bool adding, qint64* savedId, QString* refusal, QWidget** focus) override;
    void clearForNext() override;
    void boxLeft(QLineEdit* box) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cmdspmc_Click();
    void findByCode();
    void clearGoods();
    qint64 m_ver = 0;  // "Edit": the row's version when it was read, which the save tests
};

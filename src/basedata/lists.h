#pragma once
// The six base-data lists of the family and their edit dialogs: warehouses, employees, goods units, fee
// items, in/out types and bank and cash accounts. Documents add a record on the spot through an editor in
// "NewAdd" mode (BaseEditor::runNewAdd) and fill their combo box again afterwards.
#include "basedata/baseeditor.h"
#include "core/db.h"
#include "basedata/baselist.h"

class QCheckBox;
class QComboBox;

// ---- warehouses and employees: code, name, initials, remark and the default flag ----

class CodedEditor : public BaseEditor {
    Q_OBJECT
public:
    QLineEdit* txtpysz;
    QLineEdit* txtbz;

protected:
    struct Texts {
        QString what;  // "仓库"
        QString abbr;  // "ck": txtckbh, txtckmc, lblckbh, lblckmc
        QString table;
        QString listForm;
        QString prefix;
        int digits;
        QString flagBox;  // "chkmrck"
        QString flagCaption;
        int editRight;
        int widthTwips, heightTwips;
    };
    CodedEditor(const Texts& t, QWidget* parent);
    QLineEdit* m_code;
    QLineEdit* m_name;
    QCheckBox* m_flagBox;
};

class frmjbxx_ckgl_edit : public CodedEditor {
    Q_OBJECT
public:
    explicit frmjbxx_ckgl_edit(QWidget* parent = nullptr);
    qint64& ckid = id;
    QLineEdit* txtckbh;
    QLineEdit* txtckmc;
    QCheckBox* chkmrck;
};

class frmjbxx_yggl_edit : public CodedEditor {
    Q_OBJECT
public:
    explicit frmjbxx_yggl_edit(QWidget* parent = nullptr);
    qint64& ygid = id;
    QLineEdit* txtygbh;
    QLineEdit* txtygmc;
    QCheckBox* chkmryg;
};

class frmjbxx_ckgl : public BaseList {
    Q_OBJECT
public:
    explicit frmjbxx_ckgl(QWidget* parent = nullptr);
    void zcx_ckwgfz(const QString& sql, const QVariantList& params = {}) { fill(sql, params); }

protected:
    BaseEditor* newEditor() override { return new frmjbxx_ckgl_edit(this); }
};

class frmjbxx_yggl : public BaseList {
    Q_OBJECT
public:
    explicit frmjbxx_yggl(QWidget* parent = nullptr);
    void zcx_ygwgfz(const QString& sql, const QVariantList& params = {}) { fill(sql, params); }

protected:
    BaseEditor* newEditor() override { return new frmjbxx_yggl_edit(this); }
};

// ---- units, fee items and in/out types: one name (and a direction) ----

class NameEditor : public BaseEditor {
    Q_OBJECT
protected:
    // The name box, required and unique: "<what>名称不允许为空！", "<what>名称已存在，请重新输入！".
    NameEditor(const EditorKind& kind, const QString& caption, const EditorField& name, QWidget* parent);
    static EditorField nameField(const QString& column, const QString& label, const QString& caption,
                                 const QString& what);
    QLineEdit* m_name;
};

class frmjbxx_qtgl_spdw_edit : public NameEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_spdw_edit(QWidget* parent = nullptr);
    qint64& dwid = id;
    QLineEdit* txtdwmc;
};

class frmjbxx_qtgl_fjfy_edit : public NameEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_fjfy_edit(QWidget* parent = nullptr);
    qint64& fyid = id;
    QLineEdit* txtfymc;
};

class frmjbxx_qtgl_crklx_edit : public NameEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_crklx_edit(QWidget* parent = nullptr);
    qint64& lxid = id;
    QLineEdit* txtlxmc;
    QComboBox* cbolx;  // "入库" (lx 0) or "出库" (lx 1); keeps its choice when the user goes on adding

protected:
    void showRecord(const Recordset& rs) override;
    QString checkStored(Connection& db, const Recordset* stored, QWidget** focus) override;
    void values(QStringList& cols, QVariantList& vals, bool adding) override;
};

class frmjbxx_qtgl_spdw : public BaseList {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_spdw(QWidget* parent = nullptr);
    void zcx_spdwwgfz(const QString& sql, const QVariantList& params = {}) { fill(sql, params); }

protected:
    BaseEditor* newEditor() override { return new frmjbxx_qtgl_spdw_edit(this); }
};

class frmjbxx_qtgl_fjfy : public BaseList {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_fjfy(QWidget* parent = nullptr);
    void zcx_fjfywgfz(const QString& sql, const QVariantList& params = {}) { fill(sql, params); }

protected:
    BaseEditor* newEditor() override { return new frmjbxx_qtgl_fjfy_edit(this); }
};

class frmjbxx_qtgl_crklx : public BaseList {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_crklx(QWidget* parent = nullptr);
    void zcx_crklxwgfz(const QString& sql, const QVariantList& params = {}) { fill(sql, params); }

protected:
    BaseEditor* newEditor() override { return new frmjbxx_qtgl_crklx_edit(this); }
    QString cellText(const Recordset& rs, const QString& key) const override;
};

// ---- bank and cash accounts ----

class frmjbxx_qtgl_yhzhgl_edit : public BaseEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_yhzhgl_edit(QWidget* parent = nullptr);
    qint64& yhid = id;
    QLineEdit* txtyhbh;
    QLineEdit* txtyhmc;
    QLineEdit* txtyhzh;
    QLineEdit* txtyhye;
    QLineEdit* txtbz;
    QLabel* lblyhye;

protected:
    void proposeNew() override;
    void showRecord(const Recordset& rs) override;
    bool checkEntries() override;
    QString checkStored(Connection& db, const Recordset* stored, QWidget** focus) override;
    void values(QStringList& cols, QVariantList& vals, bool adding) override;
    void boxLeft(QLineEdit* b) override;

private:
    void openingAmount(bool open);
    bool m_cash = false;  // "Edit" of the cash account: its opening amount may be set
};

class frmjbxx_qtgl_yhzhgl : public BaseList {
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_yhzhgl(QWidget* parent = nullptr);
    void zcx_yhzhwgfz(const QString& sql, const QVariantList& params = {}) { fill(sql, params); }

protected:
    BaseEditor* newEditor() override { return new frmjbxx_qtgl_yhzhgl_edit(this); }
    QString cellText(const Recordset& rs, const QString& key) const override;
    bool mayModify(int row, qint64 id) override;
    bool mayDelete(int row, qint64 id) override;
};

// Whether documents, vouchers or transfers name the account (Failed: a test could not run). Payment and receipt
// vouchers move the balance as much as documents do, so they count too: the cash account's opening amount is then
// settled.
Found yhzh_InUse(Connection& db, qint64 id);

#pragma once
// The operators of the operators database: the administrator's list with its editor, over the base-data list
// family.
#include "basedata/baseeditor.h"
#include "basedata/baselist.h"

class QLineEdit;

namespace Admin {
inline constexpr char kOperatorList[] = "frmxtgl_czygl";
}

class frmxtgl_czygl_edit : public BaseEditor {
    Q_OBJECT
public:
    explicit frmxtgl_czygl_edit(QWidget* parent = nullptr);
    qint64& czyid = id;

    QLineEdit* txtczy;
    QLineEdit* txtkl;
    QLineEdit* txtxm;
    QLineEdit* txtbz;

protected:
    void showRecord(const Recordset& rs) override;
    void values(QStringList& cols, QVariantList& vals, bool adding) override;
};

class frmxtgl_czygl : public BaseList {
    Q_OBJECT
public:
    explicit frmxtgl_czygl(QWidget* parent = nullptr);
    QPushButton* cmdqx;

    void cmdqx_Click();

protected:
    BaseEditor* newEditor() override;
    bool mayDelete(int row, qint64 id) override;
};
